// The interaction layer: point-set chooser, main menu, rotation menu with its
// continuous rotation, and farewell screen.
#pragma once

// Point-set chooser: the two buttons of the title strip.
void text1();
// Point-count prompt: reads digits up to Enter and returns their value
// (0..32767; 0 when Enter comes first).
int citire();

// Main menu: draws its six buttons; runs until EXIT.
void icoane();
void fereastra();

// Rotation menu: draws its six buttons; runs until BACK.
void icoane1();
void fer1();
// Random rotation until a key is pressed (the rotation menu's fifth button).
void rotire_cont();

// Farewell screen: the face, two typed lines, then a wait for a key.
void terminare();
void figura();
void ecran(int m, int k, const char* s, char p);

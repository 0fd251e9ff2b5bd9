// What a run hands out besides its picture, implemented by each backend:
// text files kept beside the pictures, texts for a page to show, and the
// message a program ends with.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A text file the run keeps beside its pictures, such as the numbers of the
// construction. The script backend writes it into its output directory,
// whole or not at all; the window and web backends keep none.
void write_output(const char* name, const std::string& text);
// The same for a text made a line at a time, so that it is never held
// whole: begin_output, append_output as often as needed, end_output. The
// script backend writes it under a temporary name and puts it in place at
// end_output; the window and web backends keep none.
void begin_output(const char* name);
void append_output(std::string_view text);
void end_output();

// A file the user saves, named STEM-N.EXT with N the first from 1 that is
// free, never over an existing file: the window writes it in the working
// directory, the script backend in its output directory, the web backend
// hands it to the page to download. Returns the name, or "" with the reason
// in why.
std::string save_user_file(std::string_view stem, std::string_view extension, const std::string& text,
                           std::string& why);

// A text for a page to show beside the picture, by name (the step screen's
// "step", "lists" and "work", the comparison's "compare", "ended" with the
// name of a screen left, "keys" with the keys awaited: "digits", "any" or
// none, "words" with the small texts on the screen, screen_words.h, "build"
// with "asking", "building" or "built" around a long build): the
// web backend hands it to the page, the others show none.
void publish(const char* name, const std::string& text);

// The program is about to end with a message for the user (a degenerate
// point set), already written on standard output. A backend whose user may
// have no terminal shows it too: the window, when the program has no
// controlling terminal (started from the desktop), in a message box over
// its window, until it is dismissed. The others do nothing.
void show_end_message(const char* text);

}  // namespace platform

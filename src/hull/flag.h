// The two-valued flag of the hull records, also the loop flag of the menus.
#pragma once

// The plain name is taken by the language.
enum Bool : unsigned char { FALSE = 0, TRUE = 1 };

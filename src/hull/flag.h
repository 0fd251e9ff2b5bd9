// The two-valued flag of the hull records.
#pragma once

// The plain name is taken by the language.
enum Bool : unsigned char { FALSE = 0, TRUE = 1 };

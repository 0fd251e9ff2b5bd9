// What a C library's failed allocation becomes: the same end as a failed new,
// through the program's new-handler (which ends the program), or bad_alloc
// when none is set.
#pragma once

#include <new>

namespace script {

[[noreturn]] inline void allocation_failed() {
    if (const std::new_handler handler = std::get_new_handler()) handler();
    throw std::bad_alloc();
}

}  // namespace script

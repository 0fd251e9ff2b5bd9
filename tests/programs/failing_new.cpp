// Preloaded into a program, makes every new fail from the first one on, as an
// exhausted heap would: the program's new-handler is called, and without one
// bad_alloc is thrown.
#include <cstddef>
#include <new>

void* operator new(std::size_t) {
    for (;;) {
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void* operator new[](std::size_t size) { return ::operator new(size); }

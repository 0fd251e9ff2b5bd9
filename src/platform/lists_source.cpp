/*
 * Holds one global callback, null at start; each set replaces it.
 */
#include "platform/lists_source.h"

namespace platform {
namespace {
ListsSource source = nullptr;
}

void set_lists_source(ListsSource s) { source = s; }

ListsSource lists_source() { return source; }

}  // namespace platform

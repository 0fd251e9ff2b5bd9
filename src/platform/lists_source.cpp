#include "platform/lists_source.h"

#include <utility>

namespace platform {
namespace {
ListsSource source;
}

void set_lists_source(ListsSource s) { source = std::move(s); }

ListsSource lists_source() { return source; }

}  // namespace platform

// Where a script's `lists NAME` takes its text: the screen that shows the
// engine's lists sets a source while it runs, and clears it when it ends.
#pragma once

#include <functional>
#include <string>

namespace platform {

using ListsSource = std::function<std::string()>;
void set_lists_source(ListsSource source);
// Empty when no screen offers lists.
ListsSource lists_source();

}  // namespace platform

#include "platform/page_requests.h"

#include <deque>

namespace platform {
namespace {
// A page asks one thing at a time; more than this many waiting are dropped,
// oldest first, so a page that floods the queue cannot grow it without end.
constexpr size_t MAX_WAITING = 256;
std::deque<PageRequest> waiting;
}  // namespace

void push_page_request(const PageRequest& request) {
    if (waiting.size() >= MAX_WAITING) waiting.pop_front();
    waiting.push_back(request);
}

bool take_page_request(PageRequest& request) {
    if (waiting.empty()) return false;
    request = waiting.front();
    waiting.pop_front();
    return true;
}

void clear_page_requests() { waiting.clear(); }

}  // namespace platform

// What a page's own controls ask of the step screen (jump to a step, point
// at a record in the lists, show the lists), queued by the web backend and
// taken by the screen; and what the screen hands back for the page to show.
// The other backends queue none and show nothing.
#pragma once

#include <string>

namespace platform {

enum class PageRequestKind { GoToStep = 0, Highlight = 1, ShowLists = 2, PageShown = 3 };

// GoToStep: a = the step's number among those shown, from 0, b = the page's
// number for the jump, handed back once served (of jumps waiting together
// only the last is served). Highlight:
// a = the list (0 vertex, 1 edge, 2 face, -1 none), b = the position in it.
// ShowLists: a = 1 to have the lists handed out at every step, 0 not.
// PageShown: a page shows the screen's texts (platform::publish).
struct PageRequest {
    PageRequestKind kind;
    int a, b;
};

void push_page_request(const PageRequest& request);
// False when none is waiting.
bool take_page_request(PageRequest& request);
// Back to none waiting (tests).
void clear_page_requests();

}  // namespace platform

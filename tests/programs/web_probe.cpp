// The backend contract's probe on the web backend: commands come from the
// page (Module.probeCommands, pushed by tests/web/contract_test.mjs) and the
// answers go back to it (Module.probeReplies), one string each.
#include <emscripten.h>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "support/backend_probe.h"

// clang-format off
EM_JS(int, probe_take_command, (char* buf, int size), {
  var q = Module['probeCommands'];
  if (!q || q.length === 0) return 0;
  stringToUTF8(q.shift(), buf, size);
  return 1;
});

EM_JS(void, probe_reply, (const char* text), {
  Module['probeReplies'].push(UTF8ToString(text));
});

EM_JS(int, probe_cursor_shown, (), {
  return Module['canvas'].style.cursor === 'none' ? 0 : 1;
});
// clang-format on

namespace {
bool cursor_shown() { return probe_cursor_shown() != 0; }
}  // namespace

int main() {
    platform::start(platform::CommandLine{});
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    mouse_call(0);
    probe_reply(cursor_shown() ? "ready cursor 1" : "ready cursor 0");
    char command[256];
    for (;;) {
        if (probe_take_command(command, sizeof command)) probe_reply(probe_answer(command, cursor_shown).c_str());
        mouse_call(3);  // a menu's busy poll, which gives the browser its turns
    }
}

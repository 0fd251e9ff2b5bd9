// The probe's side of the backend contract (tests/programs/backend_contract.tsv):
// one command of the table answered through the core alone, so the same
// answers come from every backend it is linked with.
//   pos          -> "pos X Y BUTTONS"   (function 3, after a menu's 50 ms of polling)
//   rel          -> "rel LEFT RIGHT"    (function 6 for buttons 0 and 1, likewise)
//   show | hide  -> "cursor 0|1"        (function 1 | 2, then the pointer as shown)
//   keys N       -> "keys C1 .. CN"     (N getch calls)
//   delay MS     -> "delay ELAPSED_MS"  (the program's time)
//   tone HZ MS   -> "tone done"         (sound, delay, nosound)
#pragma once

#include <sstream>
#include <string>

#include "platform/backend.h"
#include "platform/dos_intr.h"
#include "platform/runtime.h"
#include "support/mouse_call.h"

// A menu's busy loop: position queries for ms of the program's time.
inline void probe_poll_for(unsigned ms) {
    const uint64_t end = platform::now_ms() + ms;
    while (platform::now_ms() < end) mouse_call(3);
}

// pointer_shown tells whether the backend shows its pointer now.
inline std::string probe_answer(const std::string& command, bool (*pointer_shown)()) {
    std::istringstream in(command);
    std::string verb;
    in >> verb;
    if (verb == "pos") {
        probe_poll_for(50);
        const REGPACK r = mouse_call(3);
        return "pos " + std::to_string(r.r_cx) + " " + std::to_string(r.r_dx) + " " + std::to_string(r.r_bx);
    }
    if (verb == "rel") {
        probe_poll_for(50);
        const unsigned left = mouse_call(6, 0).r_bx;
        const unsigned right = mouse_call(6, 1).r_bx;
        return "rel " + std::to_string(left) + " " + std::to_string(right);
    }
    if (verb == "show" || verb == "hide") {
        mouse_call(verb == "show" ? 1 : 2);
        return std::string("cursor ") + (pointer_shown() ? "1" : "0");
    }
    if (verb == "keys") {
        int n = 0;
        in >> n;
        std::string codes = "keys";
        for (int i = 0; i < n; ++i) {
            codes += ' ';
            codes += std::to_string(getch());
        }
        return codes;
    }
    if (verb == "delay") {
        unsigned ms = 0;
        in >> ms;
        const uint64_t t0 = platform::now_ms();
        delay(ms);
        return "delay " + std::to_string(platform::now_ms() - t0);
    }
    if (verb == "tone") {
        unsigned hz = 0, ms = 0;
        in >> hz >> ms;
        sound(hz);
        delay(ms);
        nosound();
        return "tone done";
    }
    return "unknown " + verb;
}

// Whether a reply meets the table's answer: equal, or for "delay A..B" an
// elapsed time from A to B.
inline bool probe_reply_meets(const std::string& reply, const std::string& answer) {
    const std::string delay = "delay ";
    const auto dots = answer.find("..");
    if (answer.rfind(delay, 0) != 0 || dots == std::string::npos || reply.rfind(delay, 0) != 0) return reply == answer;
    const long low = std::stol(answer.substr(delay.size(), dots - delay.size()));
    const long high = std::stol(answer.substr(dots + 2));
    const long got = std::stol(reply.substr(delay.size()));
    return got >= low && got <= high;
}

// Web backend (WebAssembly with Asyncify): the frame buffer goes to a
// 640 x 480 canvas, the mouse, touch and keyboard come from the page's
// events, tones from a Web Audio square-wave oscillator. The program's
// blocking loops give the browser its turn in web_wait_event, so the page
// stays responsive.
//
// The page (web/index.html) provides a canvas with id "screen" and receives
// the program's output and exit through Module.print and Module.onExit.
#include "platform/backend.h"

#include "platform/frame_pacing.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/run_outputs.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// ---------------------------------------------------------------------------
// Page side. Events are queued by the listeners and drained by the program
// when it queries input, into the input path's queue: the listeners never
// call into the module, which may be suspended in a sleep while they run.

// clang-format off
EM_JS(int, web_open_canvas, (int width, int height), {
  var canvas = Module['canvas'] || document.getElementById('screen');
  if (!canvas || !canvas.getContext) return 0;
  var ctx = canvas.getContext('2d', { alpha: false });
  if (!ctx) return 0;
  canvas.width = width;
  canvas.height = height;
  // The program takes the keys while its canvas has the focus: the canvas
  // can take it with Tab, and has it at start.
  if (canvas.tabIndex < 0) canvas.tabIndex = 0;
  canvas.focus({ preventScroll: true });
  var web = {
    canvas: canvas, ctx: ctx, events: [], held: 0, audio: null, osc: null,
    gain: null, hz: 0, tones: {}, closed: false,
  };
  Module['hulldemoWeb'] = web;
  // Queues an event and wakes a program that waits for one; it resumes once
  // this listener has returned.
  web.queue = function(e) {
    web.events.push(e);
    if (web.wake) web.wake();
  };

  // Client coordinates to screen pixels, clamped like the mouse driver's
  // limits: the canvas may be scaled by CSS to any size.
  function pixel(e) {
    var r = canvas.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * width / r.width);
    var y = Math.floor((e.clientY - r.top) * height / r.height);
    return [Math.min(width - 1, Math.max(0, x)), Math.min(height - 1, Math.max(0, y))];
  }
  // Browsers allow audio only after a gesture on the page.
  function unlockAudio() {
    try {
      if (!web.audio) {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return;
        web.audio = new AC();
        web.gain = web.audio.createGain();
        web.gain.gain.value = 0;
        web.gain.connect(web.audio.destination);
        web.osc = web.audio.createOscillator();
        web.osc.type = 'square';
        web.osc.connect(web.gain);
        web.osc.start();
        web.setTone(web.hz);
      }
      if (web.audio.state === 'suspended') web.audio.resume();
    } catch (err) {
      web.audio = null;
    }
  }
  web.setTone = function(hz) {
    web.hz = hz;
    if (hz > 0) web.tones[hz] = (web.tones[hz] || 0) + 1;  // read by the browser test
    if (!web.audio) return;
    var t = web.audio.currentTime;
    if (hz > 0) web.osc.frequency.setValueAtTime(hz, t);
    web.gain.gain.setValueAtTime(hz > 0 ? 0.08 : 0, t);
  };
  // Once the program has ended, the page's keys and mouse are the browser's again.
  function live() {
    return !web.closed && !(typeof ABORT !== 'undefined' && ABORT);
  }
  // Driver buttons: 0 left, 1 right, 2 middle; the browser's: 0, 2, 1.
  var driverButton = [0, 2, 1];

  // Queued events: [1, x, y, 0] the pointer moved; [2, x, y, button * 2 +
  // down] a button changed with the pointer at (x, y); [5, x, y, down] a
  // finger touched or left the screen at (x, y).
  //
  // A surface is an element of the page whose mouse and touch are the
  // program's: the canvas, or one that shows a rectangle of the frame (the
  // comparison's panels). point(e) gives an event's place in screen pixels;
  // active() whether the surface takes events now. Every surface posts
  // through here, so all keep the same rules.
  web.surfaces = [];
  web.holder = null;  // the surface a held button was pressed on
  web.attach = function(element, point, active) {
    var s = { element: element, point: point, active: active || function() { return true; } };
    web.surfaces.push(s);
    element.addEventListener('mousedown', function(e) {
      if (!live() || !s.active()) return;
      unlockAudio();
      if (e.button > 2) return;
      e.preventDefault();  // no text selection, no drag; so the focus is given here
      canvas.focus({ preventScroll: true });
      var p = s.point(e);
      web.queue([2, p[0], p[1], driverButton[e.button] * 2 + 1]);
      web.held |= 1 << e.button;
      web.holder = s;
    });
    // Touch: one finger is the left button, put down and lifted where it
    // touches; taken here, the browser makes no mouse events of it.
    function onTouch(e, down) {
      if (!live() || !s.active()) return;
      e.preventDefault();
      if (down) canvas.focus({ preventScroll: true });
      else unlockAudio();
      var t = e.changedTouches[0];
      if (!t) return;
      var p = s.point(t);
      web.queue([5, p[0], p[1], down ? 1 : 0]);
    }
    element.addEventListener('touchstart', function(e) { onTouch(e, true); }, { passive: false });
    element.addEventListener('touchend', function(e) { onTouch(e, false); }, { passive: false });
    element.addEventListener('touchcancel', function(e) { onTouch(e, false); }, { passive: false });
    element.addEventListener('touchmove', function(e) {
      if (!live() || !s.active()) return;
      e.preventDefault();
      var t = e.changedTouches[0];
      if (t) web.queue([1].concat(s.point(t), [0]));
    }, { passive: false });
    element.addEventListener('contextmenu', function(e) { if (live()) e.preventDefault(); });
  };
  // Moves over a surface, or anywhere while a button pressed on one is held.
  window.addEventListener('mousemove', function(e) {
    if (!live()) return;
    var s = web.held ? web.holder : null;
    for (var i = 0; !s && i < web.surfaces.length; ++i)
      if (web.surfaces[i].element === e.target && web.surfaces[i].active()) s = web.surfaces[i];
    if (!s) return;
    var p = s.point(e);
    web.queue([1, p[0], p[1], 0]);
  });
  // Releases are taken anywhere once the press was on a surface, so a drag
  // off it does not leave a button held.
  window.addEventListener('mouseup', function(e) {
    if (!live() || e.button > 2 || !(web.held & (1 << e.button))) return;
    web.held &= ~(1 << e.button);
    var p = web.holder.point(e);
    web.queue([2, p[0], p[1], driverButton[e.button] * 2]);
  });
  web.attach(canvas, pixel);

  // Named keys: e.key to [event kind, code], and the script's names to
  // e.key, filled from the keyboard's table by web_name_key.
  web.keys = {};
  web.scriptKeys = {};
  // Queues a key named as KeyboardEvent.key names it; false for a key the
  // program has no code for.
  function pushKey(key) {
    if (web.keys.hasOwnProperty(key)) {
      web.queue([web.keys[key][0], web.keys[key][1], 0, 0]);
    } else if (key.length === 1 && key.charCodeAt(0) >= 32 && key.charCodeAt(0) < 127) {
      web.queue([3, key.charCodeAt(0), 0, 0]);
    } else {
      return false;
    }
    return true;
  }
  // Keys are the program's while its canvas has the focus. Shortcuts stay
  // the browser's; Tab and the function keys reach both, so that Tab moves
  // the focus on and F5 reloads.
  window.addEventListener('keydown', function(e) {
    if (!live() || e.target !== canvas) return;
    unlockAudio();
    if (e.metaKey) return;  // leave shortcuts to the browser
    if (e.ctrlKey && !e.altKey) {
      // Only the chords the program names (undo and redo); the others are
      // the browser's.
      var chord = 'Ctrl+' + e.key.toUpperCase();
      if (e.key.length === 1 && web.keys.hasOwnProperty(chord) && pushKey(chord)) e.preventDefault();
      return;
    }
    if (pushKey(e.key) && e.key !== 'Tab' && !/^F[0-9]+$/.test(e.key)) e.preventDefault();
  });
  // The page's key pad: a key by the same name, so it sends the keyboard's code.
  web.pressKey = function(key) {
    if (!live()) return;
    unlockAudio();
    pushKey(key);
  };
  return 1;
});

// One row of the keyboard's table: the page's name for the key, and the
// script's (the browser tests read them as the one table).
EM_JS(void, web_name_key, (const char* name, int length, const char* script, int script_length, int kind, int code), {
  var web = Module['hulldemoWeb'];
  var key = UTF8ToString(name, length);
  web.keys[key] = [kind, code];
  web.scriptKeys[UTF8ToString(script, script_length)] = key;
});

// Takes the oldest queued event: returns its kind (0 when there is none) and
// writes its three values to out[0..2].
EM_JS(int, web_next_event, (int* out), {
  var web = Module['hulldemoWeb'];
  if (!web || web.events.length === 0) return 0;
  var e = web.events.shift();
  HEAP32[out >> 2] = e[1];
  HEAP32[(out >> 2) + 1] = e[2];
  HEAP32[(out >> 2) + 2] = e[3];
  return e[0];
});

// Sleeps until an event is queued or timeout_ms have passed (an Asyncify
// import, see CMakeLists.txt). The program resumes through callUserCallback, as
// from the run time's own sleep, so that its exit there ends the run as
// usual; after an event, once the listener that queued it has returned.
EM_JS(void, web_wait_event, (int timeout_ms), {
  Asyncify.handleSleep(function(wakeUp) {
    var web = Module['hulldemoWeb'];
    if (!web || web.events.length) {
      wakeUp();
      return;
    }
    var timer = 0;
    function resume() {
      clearTimeout(timer);
      web.wake = null;
      callUserCallback(wakeUp);
    }
    timer = setTimeout(resume, timeout_ms);
    web.wake = function() {
      web.wake = null;
      queueMicrotask(resume);
    };
  });
});

EM_JS(void, web_put_image, (const void* rgba, int width, int height), {
  var web = Module['hulldemoWeb'];
  if (!web) return;
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  web.ctx.putImageData(new ImageData(pixels, width, height), 0, 0);
  // A page that shows parts of the frame elsewhere copies them now.
  if (web.painted) web.painted();
});

EM_JS(void, web_set_cursor, (int shown), {
  var web = Module['hulldemoWeb'];
  if (web) web.canvas.style.cursor = shown ? 'default' : 'none';
});

// A text for the page: kept by name in Module.hulldemoWeb.published, and
// announced to the page with a "hulldemo-publish" event on window.
EM_JS(void, web_publish, (const char* name, const char* text, int length), {
  var web = Module['hulldemoWeb'];
  if (!web) return;
  var key = UTF8ToString(name);
  web.published = web.published || {};
  web.published[key] = UTF8ToString(text, length);
  window.dispatchEvent(new CustomEvent('hulldemo-publish', { detail: key }));
});

EM_JS(void, web_tone, (int hz), {
  var web = Module['hulldemoWeb'];
  if (web) web.setTone(hz);
});

EM_JS(void, web_close_canvas, (), {
  var web = Module['hulldemoWeb'];
  if (!web) return;
  web.setTone(0);
  web.closed = true;
  web.events.length = 0;
  web.canvas.style.cursor = 'default';
});
// clang-format on

// ---------------------------------------------------------------------------

namespace {

// EV_WHEEL: [6, clicks, 0, 0] (> 0 away from the user), EV_CONTROL: [7,
// control, a, b] from the page's own controls (input::Control).
enum EventKind {
    EV_NONE = 0,
    EV_MOTION = 1,
    EV_BUTTON = 2,
    EV_CHAR = 3,
    EV_EXTENDED = 4,
    EV_TOUCH = 5,
    EV_WHEEL = 6,
    EV_CONTROL = 7
};

// The page's side of the program: whether the canvas is open, when the
// program started, and the canvas pixels of the last frame shown.
struct Page {
    bool display_open = false;
    double start_time = 0.0;
    uint32_t rgba[SCREEN_WIDTH * SCREEN_HEIGHT] = {};
};
Page page;

// Posts the page's queued events into the input path; true when there was
// any.
bool take_events() {
    bool any = false;
    int values[3];
    for (;;) {
        int kind = web_next_event(values);
        if (kind == EV_NONE) break;
        any = true;
        switch (kind) {
            case EV_MOTION: input::post_pointer(values[0], values[1]); break;
            case EV_BUTTON: input::post_button(values[2] >> 1, (values[2] & 1) != 0, values[0], values[1]); break;
            case EV_TOUCH: input::post_button(0, values[2] != 0, values[0], values[1], true); break;
            case EV_CHAR: input::post_char(static_cast<unsigned char>(values[0])); break;
            case EV_EXTENDED: input::post_extended(static_cast<unsigned char>(values[0])); break;
            case EV_WHEEL: input::post_wheel(values[0]); break;
            case EV_CONTROL:
                if (values[0] >= 0 && values[0] < input::CONTROL_KINDS) {
                    input::ControlRequest control;
                    control.kind = static_cast<input::Control>(values[0]);
                    control.a = values[1];
                    control.b = values[2];
                    input::post_control(control);
                }
                break;
            default: break;
        }
    }
    return any;
}

void present() {
    if (!page.display_open) return;
    const uint8_t* fb = framebuffer();
    uint32_t lut[16];
    for (int i = 0; i < 16; ++i) {
        // Canvas pixels are R, G, B, A bytes in memory order.
        const Rgb c = palette_rgb(i);
        lut[i] = 0xFF000000u | uint32_t{c.b} << 16 | uint32_t{c.g} << 8 | c.r;
    }
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) page.rgba[i] = lut[fb[i] & 15];
    web_put_image(page.rgba, SCREEN_WIDTH, SCREEN_HEIGHT);
}

}  // namespace

namespace platform {

const BackendCommandLine& backend_command_line() {
    static const BackendCommandLine line{
        "hulldemo",
        "An interactive demonstrator of the three-dimensional convex hull, built point by point, in a web page.",
        {},
        "",
        0,
        0,
        ""};
    return line;
}

void start(const CommandLine&) { page.start_time = emscripten_get_now(); }

void open_display() {
    if (!web_open_canvas(SCREEN_WIDTH, SCREEN_HEIGHT)) {
        std::fprintf(stderr, "hulldemo: this page has no usable 640 x 480 canvas\n");
        std::exit(255);
    }
    for (const keyboard::NamedKey& k : keyboard::named_keys())
        web_name_key(k.web.data(), static_cast<int>(k.web.size()), k.script.data(), static_cast<int>(k.script.size()),
                     k.extended ? EV_EXTENDED : EV_CHAR, k.code);
    page.display_open = true;
    frame_pacing::mark_dirty();
    input::show(true);
}

void close_display() {
    input::show(true);
    page.display_open = false;
    web_close_canvas();
}

const frame_pacing::Policy& pacing() { return frame_pacing::PAGE; }

bool present_frame() {
    present();
    return true;
}

bool frame_seen_until(uint64_t) { return true; }

// Gives the browser its turn until it queues an event, or until: one sleep
// that a listener ends once it has returned.
void wait_event(uint64_t until) {
    if (take_events()) return;
    const uint64_t now = now_ms();
    if (until <= now) return;
    web_wait_event(static_cast<int>(std::min<uint64_t>(until - now, INT32_MAX)));
    take_events();
}

uint64_t now_ms() { return static_cast<uint64_t>(emscripten_get_now() - page.start_time); }

long calendar_time() { return static_cast<long>(std::time(nullptr)); }

void tone(unsigned hz) { web_tone(static_cast<int>(hz)); }

void pointer_visibility(bool shown) { web_set_cursor(shown ? 1 : 0); }

void write_output(const char*, const std::string&) {}
void begin_output(const char*) {}
void append_output(std::string_view) {}
void end_output() {}

void publish(const char* name, const std::string& text) {
    web_publish(name, text.data(), static_cast<int>(text.size()));
}

// The page offers the file as a download ("saved": the name, a line, then
// the text), numbered by the saves of this visit.
std::string save_user_file(std::string_view stem, std::string_view extension, const std::string& text, std::string&) {
    static int saves = 0;
    const std::string name = std::string(stem) + '-' + std::to_string(++saves) + std::string(extension);
    publish("saved", name + '\n' + text);
    return name;
}

// The page shows the program's output when it ends.
void show_end_message(const char*) {}

}  // namespace platform

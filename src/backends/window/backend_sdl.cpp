// Window backend: shows the frame buffer in an SDL2 window, posts the
// window's events into the input path, and plays tones as a square wave
// through SDL audio.
//
// The window is 640 x 480 times the largest whole factor that fits the
// desktop; it can be resized, and the picture keeps its aspect (letterboxed)
// with nearest-neighbour scaling. SDL maps pointer events to the 640 x 480
// logical screen, so the driver always sees screen pixels.

#include "platform/backend.h"

#include "backends/window/lost_display.h"
#include "platform/frame_pacing.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/output_file.h"
#include "platform/run_outputs.h"

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <string>
#include <thread>

namespace {

// The window and what draws into it; shutdown_sdl returns it to this start.
// When to show a frame and when a poll is idle is the core's.
struct Display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};
Display display;

// --- Sound -------------------------------------------------------------------

constexpr int SAMPLE_RATE = 44100;
constexpr float AMPLITUDE = 0.2f * 32767.0f;
// Gain change per sample: about 2 ms from silence to full volume, so starting
// and stopping a tone does not click.
constexpr float RAMP_STEP = 1.0f / (0.002f * SAMPLE_RATE);

std::atomic<unsigned> tone_hz{0};

struct Voice {
    double phase = 0.0;  // 0..1 within the current period
    unsigned hz = 0;     // frequency being played (kept while fading out)
    float gain = 0.0f;   // 0..1
};
Voice voice;  // touched only by the audio thread

void audio_callback(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<Sint16*>(stream);
    const int count = len / static_cast<int>(sizeof(Sint16));
    const unsigned wanted = tone_hz.load(std::memory_order_relaxed);
    // Keep the phase running across frequency changes; while fading out the
    // last frequency goes on.
    if (wanted != 0) voice.hz = wanted;
    const float target = wanted != 0 ? 1.0f : 0.0f;
    for (int i = 0; i < count; ++i) {
        if (voice.gain < target)
            voice.gain = std::min(target, voice.gain + RAMP_STEP);
        else if (voice.gain > target)
            voice.gain = std::max(target, voice.gain - RAMP_STEP);
        float sample = 0.0f;
        if (voice.gain > 0.0f && voice.hz != 0) {
            sample = (voice.phase < 0.5 ? AMPLITUDE : -AMPLITUDE) * voice.gain;
            voice.phase += static_cast<double>(voice.hz) / SAMPLE_RATE;
            voice.phase -= std::floor(voice.phase);
        } else {
            voice.phase = 0.0;
        }
        out[i] = static_cast<Sint16>(sample);
    }
}

// ALSA prints its own errors on standard error (eight lines on a machine
// without a sound card), none of which a user can act on. Its handler is
// replaced by one that prints nothing; SDL loads the same library.
void quiet_alsa_handler(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = SDL_LoadObject("libasound.so.2");
    if (alsa == nullptr) return;
    auto set_handler = reinterpret_cast<int (*)(Handler)>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
    if (set_handler != nullptr) set_handler(quiet_alsa_handler);
    // The library stays loaded, so the handler stays in place.
}

// Opening the audio device can take more than a tenth of a second, so it is
// opened on a thread of its own once the window shows its first picture; a
// tone asked for before it is ready sounds from the moment it is. Without
// sound the program runs silently and says so in one line.
//
// Between tones the device is paused and held locked, so that SDL's audio
// thread, which otherwise wakes for every buffer even when paused, sleeps on
// the device's lock while the program waits: the main thread resumes it with
// a tone and stops it again once the tone has faded out.
constexpr uint64_t FADE_OUT_MS = 50;  // the 2 ms ramp and the buffers still playing
struct Audio {
    std::thread opener;
    SDL_AudioDeviceID device = 0;     // set by the opener; read after joining it
    bool started = false;             // an opener was started for this window
    std::atomic<bool> opened{false};  // the opener is done
    bool held = false;                // main thread: it holds the device's lock
    uint64_t quiet_since = 0;         // main thread: when the last tone stopped
};
Audio audio;

void open_audio_device_here() {
    silence_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "hulldemo: no sound: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = audio_callback;
    SDL_AudioSpec have{};
    audio.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio.device == 0) {
        std::fprintf(stderr, "hulldemo: no sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device opens paused. A tone asked for meanwhile starts it here;
    // `opened` is set first, so that a tone asked for after this look sees
    // it and starts the device itself.
    const SDL_AudioDeviceID device = audio.device;
    audio.opened.store(true);
    if (tone_hz.load() != 0) SDL_PauseAudioDevice(device, 0);
}

// SDL keeps per-thread state (its error text) that it frees only for its own
// threads; this one is not, so it frees it before it ends.
void open_audio_device() {
    open_audio_device_here();
    audio.opened.store(true);
    SDL_TLSCleanup();
}

void start_audio() {
    if (audio.started) return;
    audio.started = true;
    try {
        audio.opener = std::thread(open_audio_device);
    } catch (const std::system_error& e) {
        // No thread to open it on (the system's thread limit): silence.
        std::fprintf(stderr, "hulldemo: no sound: cannot start the audio thread: %s\n", e.what());
    }
}

void close_audio() {
    if (audio.opener.joinable()) audio.opener.join();
    // Closing waits for SDL's audio thread, which must not be held.
    if (audio.held) SDL_UnlockAudioDevice(audio.device);
    audio.held = false;
    if (audio.device != 0) SDL_CloseAudioDevice(audio.device);
    audio.device = 0;
    audio.started = false;
    audio.opened.store(false);
    audio.quiet_since = 0;
}

// Main thread: the device resumed while a tone sounds or fades, paused
// otherwise.
void follow_tone() {
    if (audio.opener.joinable() && audio.opened.load()) audio.opener.join();
    if (audio.opener.joinable() || audio.device == 0) return;
    const bool wanted = tone_hz.load() != 0 || SDL_GetTicks64() < audio.quiet_since + FADE_OUT_MS;
    // (The opener may have resumed it for a tone asked for while it opened.)
    const bool running = SDL_GetAudioDeviceStatus(audio.device) == SDL_AUDIO_PLAYING;
    if (wanted == running && wanted != audio.held) return;
    if (wanted) {
        if (audio.held) SDL_UnlockAudioDevice(audio.device);
        audio.held = false;
        SDL_PauseAudioDevice(audio.device, 0);
    } else {
        SDL_PauseAudioDevice(audio.device, 1);
        if (!audio.held) SDL_LockAudioDevice(audio.device);
        audio.held = true;
    }
}

// --- Window ------------------------------------------------------------------

void shutdown_sdl() {
    close_audio();
    if (display.texture) SDL_DestroyTexture(display.texture);
    if (display.renderer) SDL_DestroyRenderer(display.renderer);
    if (display.window) SDL_DestroyWindow(display.window);
    display = Display{};
    SDL_Quit();
}

[[noreturn]] void fail(const char* what, const char* reason) {
    std::fprintf(stderr, "hulldemo: cannot open a window: %s: %s\n", what, reason);
    shutdown_sdl();
    std::exit(255);
}

[[noreturn]] void fail(const char* what) { fail(what, SDL_GetError()); }

// Closing the window and Ctrl+C in it are the input path's Quit (status 0);
// a signal ends the program here.
[[noreturn]] void quit(int status) {
    shutdown_sdl();
    std::exit(status);
}

// SIGINT and SIGTERM end it as well, with status 128 + the signal's number,
// so that a run that was killed never reports success. SDL's own handlers
// turn them into the quit event of a closed window, so they are off. While
// the program waits for events the signal is noted and the wait ends the
// program, closing the window and the sound device; while it works (a hull
// being built, a large picture drawn) it ends at once, from the handler,
// with nothing more written: its temporary files go and none is put in
// place. A signal ignored at start (a background job's SIGINT) stays ignored.
volatile std::sig_atomic_t caught_signal = 0;
std::atomic<bool> waiting_for_events{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void note_signal(int sig) {
    caught_signal = sig;
    if (!waiting_for_events.load()) {
        platform::stop_writing();
        ::_exit(128 + sig);
    }
}

void catch_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (const int sig : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = note_signal;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}

void end_on_signal() {
    if (caught_signal == 0) return;
    platform::stop_writing();
    quit(128 + caught_signal);
}

// Marks the wait for events, in which a signal is only noted; a signal that
// came during it ends the program as the wait ends.
class WaitingForEvents {
public:
    WaitingForEvents() {
        waiting_for_events.store(true);
        end_on_signal();
    }
    ~WaitingForEvents() {
        waiting_for_events.store(false);
        end_on_signal();
    }
    WaitingForEvents(const WaitingForEvents&) = delete;
    WaitingForEvents& operator=(const WaitingForEvents&) = delete;
};

// With no display SDL falls back to a driver that shows nothing; a program
// that nobody can see or reach would wait for input for ever. Such a driver
// is only taken when asked for by name.
bool invisible_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !(asked && SDL_strcasecmp(asked, driver) == 0);
}

int window_scale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    const int factor = std::min(usable.w / SCREEN_WIDTH, usable.h / SCREEN_HEIGHT);
    return std::max(1, factor);
}

bool upload_frame() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(display.texture, nullptr, &pixels, &pitch) != 0) return false;
    uint32_t argb[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = palette_rgb(i);
        argb[i] = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    }
    const uint8_t* fb = framebuffer();
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        const uint8_t* src = fb + y * SCREEN_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; ++x) row[x] = argb[src[x] & 15];
    }
    SDL_UnlockTexture(display.texture);
    return true;
}

// Shows the frame buffer, letterboxed; false when the texture could not be
// locked (it keeps its old picture).
bool present() {
    if (!display.renderer) return true;
    const bool uploaded = upload_frame();
    SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
    SDL_RenderClear(display.renderer);
    SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
    SDL_RenderPresent(display.renderer);
    // Only now, so that its libraries do not slow down the first picture.
    start_audio();
    return uploaded;
}

// --- Events ------------------------------------------------------------------

int screen_x(int x) { return std::clamp(x, 0, SCREEN_WIDTH - 1); }
int screen_y(int y) { return std::clamp(y, 0, SCREEN_HEIGHT - 1); }

int driver_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Keys without text: the keyboard's named keys by SDL's name for them, and
// the keypad's (its cursor keys only while Num Lock is off). Printable keys
// come as text.
void key_down(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const Uint16 mod = key.keysym.mod;
    if ((mod & KMOD_CTRL) && sym == SDLK_c) {
        input::post(input::Kind::Quit);
        return;
    }
    const char* name = SDL_GetKeyName(sym);
    const keyboard::NamedKey* named = keyboard::find_key(&keyboard::NamedKey::sdl, name);
    // Ctrl and a letter the table names as a chord (undo, redo).
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT))
        if (const keyboard::NamedKey* chord =
                keyboard::find_key(&keyboard::NamedKey::sdl, std::string("Ctrl+") + name)) {
            input::post_char(chord->code);
            return;
        }
    if (named == nullptr) {
        named = keyboard::find_key(&keyboard::NamedKey::sdl_keypad, name);
        if (named != nullptr && named->extended && (mod & KMOD_NUM)) return;
    }
    if (named == nullptr || named->typed_as_text()) return;
    if (named->extended)
        input::post_extended(named->code);
    else
        input::post_char(named->code);
}

// Printable ASCII characters go to the key buffer; others have no code in
// the character set the program knows and are dropped.
void text_input(const char* text) {
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x7F) input::post_char(c);
    }
}

void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: input::post(input::Kind::Quit); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: input::post(input::Kind::Quit); break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: input::post(input::Kind::Resize); break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION: input::post_pointer(screen_x(e.motion.x), screen_y(e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int which = driver_button(e.button.button);
            if (which < 0) break;
            input::post_button(which, e.type == SDL_MOUSEBUTTONDOWN, screen_x(e.button.x), screen_y(e.button.y));
            break;
        }
        case SDL_MOUSEWHEEL:
            // Away from the user is > 0 whichever way the system scrolls.
            input::post_wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_KEYDOWN: key_down(e.key); break;
        case SDL_TEXTINPUT: text_input(e.text.text); break;
        default: break;
    }
}

// Posts every pending event; true if there was any.
bool pump() {
    end_on_signal();
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e);
        any = true;
    }
    return any;
}

void sleep_ms(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

namespace platform {

const BackendCommandLine& backend_command_line() {
    static const BackendCommandLine line{
        "hulldemo",
        "An interactive demonstrator of the three-dimensional convex hull, built point by point, in a window.",
        {},
        "",
        0,
        0,
        ""};
    return line;
}

void start(const CommandLine&) { catch_signals(); }

void open_display() {
    if (display.window) {
        frame_pacing::mark_dirty();
        input::show(true);
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("video");
    if (invisible_driver()) fail("video", "no display found (is DISPLAY set?)");
    static const bool shutdown_registered = std::atexit(shutdown_sdl) == 0;
    (void)shutdown_registered;
    const int scale = window_scale();
    display.window = SDL_CreateWindow("hulldemo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH * scale,
                                      SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
    if (!display.window) fail("window");
    // A 640 x 480 picture of 16 colours needs no graphics card: the software
    // renderer starts faster and takes a fraction of the memory of a GL one.
    display.renderer = SDL_CreateRenderer(display.window, -1, SDL_RENDERER_SOFTWARE);
    if (!display.renderer) fail("renderer");
    if (SDL_RenderSetLogicalSize(display.renderer, SCREEN_WIDTH, SCREEN_HEIGHT) != 0) fail("renderer");
    display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!display.texture) fail("texture");
    window_backend::end_when_display_is_lost();
    SDL_StartTextInput();
    // The first picture shown is the program's first drawing, at its first
    // query or wait.
    frame_pacing::mark_dirty();
}

void close_display() {
    if (!display.window) return;
    shutdown_sdl();
}

const frame_pacing::Policy& pacing() { return frame_pacing::WINDOW; }

bool present_frame() { return present(); }

bool frame_seen_until(uint64_t) { return true; }

// Blocks in SDL's event wait, 100 ms at a time so that a signal noted
// meanwhile ends the program soon, until an event comes or the ticks reach
// until. While a tone fades out, a round ends when it has faded, so that the
// device is stopped then and not at the wait's end. Without a window nothing
// can come: it only sleeps.
void wait_event(uint64_t until) {
    const WaitingForEvents waiting;
    if (!display.window) {
        end_on_signal();
        const uint64_t now = SDL_GetTicks64();
        if (until > now) sleep_ms(static_cast<unsigned>(std::min<uint64_t>(until - now, 100)));
        return;
    }
    follow_tone();
    if (pump()) return;
    for (;;) {
        const uint64_t now = SDL_GetTicks64();
        if (now >= until) return;
        uint64_t round = std::min<uint64_t>(until - now, 100);
        const uint64_t faded = audio.quiet_since + FADE_OUT_MS;
        if (!audio.held && tone_hz.load() == 0 && faded > now) round = std::min(round, faded - now);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(round))) {
            handle(e);
            pump();
            return;
        }
        end_on_signal();
        follow_tone();
    }
}

uint64_t now_ms() { return SDL_GetTicks64(); }

long calendar_time() { return static_cast<long>(std::time(nullptr)); }

void tone(unsigned hz) {
    if (hz == 0 && tone_hz.load() != 0) audio.quiet_since = SDL_GetTicks64();
    tone_hz.store(hz);
    follow_tone();
}

void pointer_visibility(bool shown) {
    if (display.window) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void write_output(const char*, const std::string&) {}
void begin_output(const char*) {}
void append_output(std::string_view) {}
void end_output() {}
void publish(const char*, const std::string&) {}

std::string save_user_file(std::string_view stem, std::string_view extension, const std::string& text,
                           std::string& why) {
    std::string name;
    why = write_new_numbered_file(".", stem, extension, text, name);
    return why.empty() ? name : "";
}

void show_end_message(const char* text) {
    // Opening the controlling terminal fails only for a program started
    // without one, as from the desktop, whose output nobody reads.
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty >= 0) {
        ::close(tty);
        return;
    }
    if (!display.window) return;
    std::string line = text;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "hulldemo", line.c_str(), display.window);
}

}  // namespace platform

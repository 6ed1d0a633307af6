/*
 * Turns SDL input into comparable records: tests push SDL events addressed by WindowId, then
 * compare what Drain returns with values built by Plain, Key and Button. The pushed events enter
 * SDL's own queue while Drain reads app.Events(), so the application has to take them in between
 * the two steps. Drain leaves that queue empty, so a second call shows only what arrived since.
 */
#pragma once

// What the application and input tests share: a drained view of the event queue and SDL events
// to push at the window.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/input_event.h"
#include "platform/os_window.h"

namespace app_test {

// The builders below fill these members by position, so a change of their order has to be made
// there too.
struct Seen {
    uint32_t type;
    int64_t x = 0;  // whole pixels
    int64_t y = 0;
    uint32_t code = 0;
    std::u16string text;
    bool repeat = false;
    bool input = false;  // an InputEvent

    // The input flag takes part, so a plain event never equals an input event, even with code 0
    // and no text.
    bool operator==(const Seen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "{type " << s.type << " at " << s.x << "," << s.y;
    if (s.input) {
        out << " code " << s.code << " text";
        // Prints UTF-16 units, so a surrogate pair shows as two values; std::dec undoes std::hex,
        // which would otherwise stick to the stream.
        for (char16_t c : s.text) out << " U+" << std::hex << static_cast<int>(c) << std::dec;
        out << (s.repeat ? " repeat" : "");
    }
    return out << "}";
}

inline Seen Plain(uint32_t type, int64_t x = 0, int64_t y = 0) {
    return {type, x, y, 0, u"", false, false};
}
// Expects position 0,0, so a key event that carries a position does not match.
inline Seen Key(uint32_t type, uint32_t code, std::u16string text, bool repeat = false) {
    return {type, 0, 0, code, std::move(text), repeat, true};
}
inline Seen Button(uint32_t type, uint32_t code, int64_t x, int64_t y) {
    return {type, x, y, code, u"", false, true};
}

// Takes every event off the front of the queue, as the game does.
inline std::vector<Seen> Drain(torvane::Application& app) {
    std::vector<Seen> seen;
    auto& events = app.Events();
    while (!events.empty()) {
        torvane::EventPtr event = std::move(events.front());
        events.pop_front();
        // The coordinates have 16 fraction bits and the shift rounds down: 1.5 gives 1, but -1.5
        // gives -2.
        Seen s = Plain(event->type, event->x.raw >> 16, event->y.raw >> 16);
        if (auto* input = dynamic_cast<torvane::InputEvent*>(event.get())) {
            s.code = input->code;
            s.text.assign(input->text.data(), input->text.size());
            s.repeat = input->repeat;
            s.input = true;
        }
        seen.push_back(s);
    }
    return seen;
}

inline uint32_t WindowId(const torvane::Application& app) {
    return SDL_GetWindowID(platform::SdlWindowOf(app.GetWindow()));
}

inline void PushWindowEvent(uint32_t id, uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = what;
    SDL_PushEvent(&e);
}

// A text event of up to its 32 bytes; one of 32 has no terminator. The
// event's other bytes are not zero, so a read past the text shows.
inline void PushText(uint32_t id, std::string_view typed) {
    SDL_Event t;
    SDL_memset(&t, '#', sizeof t);
    t.type = SDL_TEXTINPUT;
    t.text.windowID = id;
    const size_t size = std::min(typed.size(), sizeof t.text.text);
    SDL_memcpy(t.text.text, typed.data(), size);
    // "ab" gets its terminator at index 2 and keeps '#' from index 3 to 31.
    if (size < sizeof t.text.text) t.text.text[size] = '\0';
    SDL_PushEvent(&t);
}

inline void PushKey(uint32_t id, SDL_Scancode scancode, bool down, uint16_t mod = 0, bool repeat = false,
                    const char* typed = nullptr) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = id;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    // The text is queued after its key event. An empty string still pushes a text event; only null
    // pushes none.
    if (typed != nullptr) PushText(id, typed);
}

inline void PushMotion(uint32_t id, int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

inline void PushButton(uint32_t id, uint8_t button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Even a quick second press is reported as a single click.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

inline void PushWheel(uint32_t id, int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

}  // namespace app_test

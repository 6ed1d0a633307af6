/*
 * Turns SDL events into window messages and delivers them to window procedures. PeekMessage feeds
 * events through Convert until a message is queued, and on the way Convert updates the key table,
 * the window fields and the state that input devices read. Key messages carry their text along:
 * TranslateMessage remembers it and ToUnicode hands it out, so they must be called in that order.
 * Painting is not queued but kept as a flag on the window until the queue is empty. All windows
 * share the queue, the key table and the remembered key.
 */
#include "platform/os_messages.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>

#include "platform/input_state.h"
#include "platform/keys.h"
#include "platform/os_text.h"
#include "platform/os_window_internal.h"

namespace platform {

namespace {

std::deque<Message>& Queue() {
    static auto* queue = new std::deque<Message>();
    return *queue;
}

// Indexed by virtual key, with 0x80 for a held one. It changes when an event is converted, not
// when its message is dispatched.
uint8_t keyboardState[256];

// No UTF-8 text has more UTF-16 units than bytes.
static_assert(SDL_TEXTINPUTEVENT_TEXT_SIZE <= kMessageTextCapacity);

struct KeyText {
    char16_t units[kMessageTextCapacity] = {};
    int length = 0;
};

// Text joined to the key each SDL scancode last pressed, for its release.
KeyText pressedText[SDL_NUM_SCANCODES];
// Tells a first press from a repeat, by SDL scancode.
bool physicallyDown[SDL_NUM_SCANCODES];
bool altGrDown = false;

// The key message last given to TranslateMessage, which ToUnicode answers from.
struct TranslatedKey {
    uint32_t virtualKey = 0;
    KeyText text;
} translated;

// The text is copied into the message, so the caller's KeyText can go afterwards. A null window is
// allowed, and PostQuitMessage relies on that.
void Post(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam,
          const KeyText* text = nullptr) {
    Message m;
    m.window = window;
    m.message = message;
    m.wparam = wparam;
    m.lparam = lparam;
    if (text != nullptr) {
        std::copy(text->units, text->units + text->length, m.text);
        m.textLength = text->length;
    }
    Queue().push_back(m);
}

Window* TargetOf(uint32_t windowId) {
    Window* window = FindWindowBySdlId(windowId);
    // Input whose window id is unknown goes to the first window instead of being lost. Callers
    // still check for null, for when there is no window at all.
    return window != nullptr ? window : FirstWindow();
}

// The characters of control keys, which SDL types nothing for.
KeyText ControlText(uint32_t virtualKey) {
    KeyText text;
    switch (virtualKey) {
        case kVkReturn:
            text.units[0] = u'\r';
            break;
        case kVkBack:
            text.units[0] = u'\b';
            break;
        case kVkEscape:
            text.units[0] = u'\x1b';
            break;
        case kVkTab:
            text.units[0] = u'\t';
            break;
        default:
            return text;
    }
    text.length = 1;
    return text;
}

// All of a text event; its bytes need not end in a terminator.
KeyText TextOf(const SDL_TextInputEvent& event) {
    const std::u16string units =
        Utf8ToUtf16(std::string_view(event.text, strnlen(event.text, sizeof event.text)));
    KeyText text;
    // The length fits the array, thanks to the assertion on the event's text size above.
    text.length = static_cast<int>(units.size());
    std::copy(units.begin(), units.end(), text.units);
    return text;
}

// The text SDL typed for the key just pressed comes as the next event.
KeyText TypedText(uint32_t virtualKey) {
    SDL_Event next;
    // Only a peek, because an event of another type must stay for Convert. SDL_PeepEvents does not
    // gather new input, so text counts only if it is already waiting right behind the key.
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
        next.type == SDL_TEXTINPUT) {
        // Takes the peeked event off the queue. Left there, it would reach ConvertText and be
        // typed a second time.
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        return TextOf(next.text);
    }
    return ControlText(virtualKey);
}

// Text with no key before it (an input method commits whole words so) is typed all the same:
// a press of the packet key that carries it. It has no release, as no key went down.
void ConvertText(const SDL_TextInputEvent& event) {
    Window* window = TargetOf(event.windowID);
    const KeyText text = TextOf(event);
    if (window == nullptr || text.length == 0) return;
    Post(window, kMsgKeyDown, kVkPacket, 1 | static_cast<intptr_t>(MapVirtualKeyToScanCode(kVkPacket) << 16),
         &text);
}

// Makes one key message from one SDL key event. The tables are updated before alt and control are
// worked out, so a modifier's own press already counts. A key that KeyCodesOf does not know
// changes nothing here, and text that follows it arrives through ConvertText.
void ConvertKey(const SDL_KeyboardEvent& key) {
    Window* window = TargetOf(key.windowID);
    KeyCodes codes;
    if (window == nullptr || !KeyCodesOf(key.keysym.scancode, key.keysym.sym, &codes)) return;
    const bool down = key.type == SDL_KEYDOWN;
    // Read before it is overwritten, as the old value decides kKeyWasDown below.
    const bool wasDown = physicallyDown[key.keysym.scancode];
    physicallyDown[key.keysym.scancode] = down;
    // The table has 256 entries, so KeyCodesOf must give virtual keys below 256.
    keyboardState[codes.virtualKey] = down ? 0x80 : 0;
    input_state::KeyChanged(codes.deviceCode, down);

    // The last case is for the release of Alt itself: its table entry is already 0 by now, yet the
    // release should still count as an Alt key.
    const bool alt = (keyboardState[kVkMenu] & 0x80) != 0 || (key.keysym.mod & KMOD_ALT) != 0 ||
                     (codes.virtualKey == kVkMenu && !down);
    // AltGr (SDL's mode key) is Ctrl+Alt, as layouts that type with it expect.
    if (key.keysym.sym == SDLK_MODE) altGrDown = down;
    const bool control = (keyboardState[kVkControl] & 0x80) != 0 ||
                         (key.keysym.mod & (KMOD_CTRL | KMOD_MODE)) != 0 || altGrDown;
    // Keys pressed with Alt (but not with Ctrl+Alt), and F10, are system keys.
    const bool system = (alt && !control) || codes.virtualKey == kVkF10;

    // The low 16 bits hold a repeat count of 1 and the scan code starts at bit 16, so scan code
    // 0x1C gives 0x1C0001.
    intptr_t data = 1 | static_cast<intptr_t>(codes.scanCode << 16);
    if (codes.extended) data |= kKeyExtended;
    if (alt && codes.virtualKey != kVkMenu) data |= kKeyAltDown;
    // Alt's own press carries the flag and its release does not, unlike other keys, which carry it
    // both ways while Alt is held.
    if (codes.virtualKey == kVkMenu && down) data |= kKeyAltDown;
    // Clear only on a first press. Releases and repeats set it.
    if (!down || wasDown || key.repeat) data |= kKeyWasDown;
    if (!down) data |= kKeyReleased;

    KeyText text;
    if (down) {
        text = TypedText(codes.virtualKey);
        pressedText[key.keysym.scancode] = text;
    } else {
        // A release types nothing, so it gets the text stored by the last press of the same
        // scancode.
        text = pressedText[key.keysym.scancode];
    }
    const uint32_t message =
        down ? (system ? kMsgSysKeyDown : kMsgKeyDown) : (system ? kMsgSysKeyUp : kMsgKeyUp);
    Post(window, message, codes.virtualKey, data, &text);
}

uintptr_t ButtonFlags(uint32_t sdlButtons) {
    uintptr_t flags = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) flags |= kMouseLeft;
    if (sdlButtons & SDL_BUTTON_RMASK) flags |= kMouseRight;
    if (sdlButtons & SDL_BUTTON_MMASK) flags |= kMouseMiddle;
    // Shift and Ctrl come from the key table, so mouse messages agree with the key events
    // converted so far.
    if (keyboardState[kVkShift] & 0x80) flags |= kMouseShift;
    if (keyboardState[kVkControl] & 0x80) flags |= kMouseControl;
    return flags;
}

uint32_t heldButtons = 0;  // SDL button mask, from the button events seen

void Activate(Window* window, bool active) {
    // Losing focus and being minimized can both be reported for one change, and this lets a single
    // message through.
    if (window->active == active) return;
    window->active = active;
    if (!active) {
        // Releases that happen while the window is inactive may not be reported to it. Without
        // this reset such a key or button would seem held after the return.
        std::memset(keyboardState, 0, sizeof keyboardState);
        std::memset(physicallyDown, 0, sizeof physicallyDown);
        altGrDown = false;
        heldButtons = 0;
        input_state::Released();
    }
    Post(window, kMsgActivate, active ? kActive : kInactive, 0);
}

void ConvertWindowEvent(const SDL_WindowEvent& event) {
    // There is no fallback to the first window here, as a close or focus event must not act on a
    // window it was not meant for.
    Window* window = FindWindowBySdlId(event.windowID);
    if (window == nullptr) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Post(window, kMsgClose, 0, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            window->needsPaint = true;  // painted once the queue is empty
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Activate(window, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            Activate(window, false);
            break;
        case SDL_WINDOWEVENT_MOVED:
            // Only windows with the full caption style follow the reported position. Size is taken
            // before the corner moves, then added back: if FrameLeft() were 8, a move to x = 100
            // would put left at 92 and right at 92 + width.
            if ((window->style & kStyleCaption) == kStyleCaption) {
                const int width = window->frame.right - window->frame.left;
                const int height = window->frame.bottom - window->frame.top;
                window->frame.left = event.data1 - FrameLeft();
                window->frame.top = event.data2 - FrameTop();
                window->frame.right = window->frame.left + width;
                window->frame.bottom = window->frame.top + height;
            }
            break;
        case SDL_WINDOWEVENT_ENTER:
            window->mouseInside = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            window->mouseInside = false;
            break;
        default:
            break;
    }
}

void Convert(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Asked from outside (a signal): the same request as the close box.
            if (Window* window = FirstWindow()) Post(window, kMsgClose, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            ConvertWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ConvertKey(event.key);
            break;
        case SDL_TEXTINPUT:
            ConvertText(event.text);
            break;
        case SDL_MOUSEMOTION: {
            Window* window = TargetOf(event.motion.windowID);
            if (window == nullptr) break;
            window->mouseX = event.motion.x;
            window->mouseY = event.motion.y;
            WindowToClient(window, &window->mouseX, &window->mouseY);
            // Recorded before the exclusive check, so the input device gets motion that the window
            // is not told about.
            input_state::MouseMoved(event.motion.xrel, event.motion.yrel);
            if (input_state::MouseHeldExclusively()) break;
            Post(window, kMsgMouseMove, ButtonFlags(heldButtons),
                 PackPosition(window->mouseX, window->mouseY));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Window* window = TargetOf(event.button.windowID);
            if (window == nullptr) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const int index = event.button.button == SDL_BUTTON_LEFT     ? 0
                              : event.button.button == SDL_BUTTON_RIGHT  ? 1
                              : event.button.button == SDL_BUTTON_MIDDLE ? 2
                              : event.button.button == SDL_BUTTON_X1     ? 3
                                                                         : -1;
            // Further buttons are ignored before they can touch heldButtons or the window's mouse
            // position.
            if (index < 0) break;
            const uint32_t mask = SDL_BUTTON(event.button.button);
            // Updated before the flags are built: pressing left alone sends kMouseLeft, and
            // releasing it sends the flags without it.
            heldButtons = down ? (heldButtons | mask) : (heldButtons & ~mask);
            window->mouseX = event.button.x;
            window->mouseY = event.button.y;
            WindowToClient(window, &window->mouseX, &window->mouseY);
            input_state::ButtonChanged(index, down);
            // The first extra button exists only in the device state. The message tables below
            // have three entries, so index 3 must not reach them.
            if (input_state::MouseHeldExclusively() || index == 3) break;
            static constexpr uint32_t kDown[] = {kMsgLeftButtonDown, kMsgRightButtonDown,
                                                 kMsgMiddleButtonDown};
            static constexpr uint32_t kUp[] = {kMsgLeftButtonUp, kMsgRightButtonUp, kMsgMiddleButtonUp};
            Post(window, down ? kDown[index] : kUp[index], ButtonFlags(heldButtons),
                 PackPosition(window->mouseX, window->mouseY));
            break;
        }
        case SDL_MOUSEWHEEL:
            // SDL reports flipped scrolling with the sign reversed, which is undone here. The
            // wheel goes only to the device state, with no window message.
            input_state::WheelTurned(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                     : event.wheel.y);
            break;
        default:
            break;
    }
}

}  // namespace

// Removes the message it returns, and false means there is nothing to do. Queued messages go out
// before more SDL events are read. An event may yield no message, so conversion goes on until one
// does or SDL runs dry.
bool PeekMessage(Message* message) {
    SDL_Event event;
    while (Queue().empty() && SDL_WasInit(SDL_INIT_EVENTS) && SDL_PollEvent(&event)) Convert(event);
    if (Queue().empty()) {
        // A repaint waits until nothing else does, so many exposures make one paint.
        Window* waiting = WindowNeedingPaint();
        if (waiting == nullptr) return false;
        *message = Message();
        // The flag is not cleared here, so the same window gets kMsgPaint again until ValidateRect
        // is called for it.
        message->window = waiting;
        message->message = kMsgPaint;
        return true;
    }
    *message = Queue().front();
    Queue().pop_front();
    return true;
}

// Other messages return false and leave the remembered key as it was.
bool TranslateMessage(const Message& message) {
    if (message.message != kMsgKeyDown && message.message != kMsgKeyUp && message.message != kMsgSysKeyDown &&
        message.message != kMsgSysKeyUp) {
        return false;
    }
    translated.virtualKey = static_cast<uint32_t>(message.wparam);
    // Messages are plain data that a caller can fill in, so the length is held within the array
    // before copying.
    translated.text.length = std::clamp(message.textLength, 0, kMessageTextCapacity);
    std::copy(message.text, message.text + translated.text.length, translated.text.units);
    return true;
}

intptr_t DispatchMessage(const Message& message) {
    // kMsgQuit is posted without a window and so ends here with 0. A message loop has to look for
    // it before dispatching.
    if (message.window == nullptr || message.window->procedure == nullptr) return 0;
    return message.window->procedure(message.window, message.message, message.wparam, message.lparam);
}

// Calls the procedure at once, ahead of anything in the queue, and returns its answer.
intptr_t SendMessage(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (window == nullptr || window->procedure == nullptr) return 0;
    return window->procedure(window, message, wparam, lparam);
}

bool PostMessage(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    Post(window, message, wparam, lparam);
    return true;
}

void PostQuitMessage(int exitCode) {
    // The code travels in wparam, and casting that back to int restores negative values too.
    Post(nullptr, kMsgQuit, static_cast<uintptr_t>(exitCode), 0);
}

intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
        case kMsgSysKeyDown:
            // Alt+F4 is sent as a close message and does not destroy the window directly, so the
            // window's own procedure can still turn it down.
            if (wparam == kVkF4 && (lparam & kKeyAltDown) != 0) SendMessage(window, kMsgClose, 0, 0);
            return 0;
        case kMsgClose:
            DestroyAppWindow(window);
            return 0;
        case kMsgPaint:
            // Clears the flag for procedures that do not paint themselves. Otherwise PeekMessage
            // would return paint messages without end.
            ValidateRect(window);
            return 0;
        default:
            return 0;
    }
}

bool GetUpdateRect(const Window* window) {
    return window != nullptr && window->needsPaint;
}

bool ValidateRect(Window* window) {
    if (window == nullptr) return false;
    window->needsPaint = false;
    return true;
}

bool GetKeyboardState(uint8_t state[256]) {
    std::memcpy(state, keyboardState, sizeof keyboardState);
    return true;
}

// Ignores the scan code, key state and flags passed in, since the text was settled when the key
// event was converted. Nothing is used up, so a repeated call gives the same text.
int ToUnicode(uint32_t virtualKey, uint32_t, const uint8_t*, char16_t* buffer, int capacity, uint32_t) {
    if (virtualKey != translated.virtualKey || capacity <= 0) return 0;
    // Text beyond capacity is cut off: two units with room for one give the first unit and a
    // return of 1.
    const int count = std::min(translated.text.length, capacity);
    std::copy(translated.text.units, translated.text.units + count, buffer);
    return count;
}

}  // namespace platform

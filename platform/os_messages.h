#pragma once

#include <cstdint>

#include "platform/handles.h"

namespace platform {

// The most UTF-16 units one key message types: a whole text event of SDL's (32 bytes of UTF-8
// at most, and no UTF-8 text has fewer bytes than UTF-16 units).
constexpr int kMessageTextCapacity = 32;

// One window message, as the pump hands it out. Key messages carry the whole text the key typed,
// which TranslateMessage makes the answer of ToUnicode. Text typed without a key (an input
// method's commit) comes as a key-down message of kVkPacket.
struct Message {
    Window* window = nullptr;
    uint32_t message = 0;
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
    char16_t text[kMessageTextCapacity] = {};
    int textLength = 0;
};

// Takes the next message off the queue, turning waiting SDL events into messages first; false when
// there is none. Never waits.
bool PeekMessage(Message* message);

// Makes a key message's text the answer of ToUnicode for its key; true for key messages.
bool TranslateMessage(const Message& message);

// Hands a message to its window's procedure; the procedure's result.
intptr_t DispatchMessage(const Message& message);

// Calls the window's procedure at once.
intptr_t SendMessage(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Appends a message to the queue.
bool PostMessage(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
void PostQuitMessage(int exitCode);

// What a message gets that its procedure does not handle: a system F4 press with Alt down closes
// the window (kMsgClose), a close destroys it, a paint validates it.
intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Whether part of the window waits to be repainted, and marking it all repainted.
bool GetUpdateRect(const Window* window);
bool ValidateRect(Window* window);

// 256 bytes by virtual key; high bit for keys that are down.
bool GetKeyboardState(uint8_t state[256]);

// The characters a key types: the text of the last translated key message when it was for this
// key, else none; as much of it as `capacity` holds. Returns the number of units written.
int ToUnicode(uint32_t virtualKey, uint32_t scanCode, const uint8_t state[256], char16_t* buffer,
              int capacity, uint32_t flags);

}  // namespace platform

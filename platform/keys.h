#pragma once

#include <cstdint>

namespace platform {

// Virtual-key codes the engine and the game name.
constexpr uint32_t kVkLeftButton = 0x01;
constexpr uint32_t kVkRightButton = 0x02;
constexpr uint32_t kVkBack = 0x08;
constexpr uint32_t kVkTab = 0x09;
constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkControl = 0x11;
constexpr uint32_t kVkMenu = 0x12;  // Alt
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkSpace = 0x20;
constexpr uint32_t kVkF1 = 0x70;
constexpr uint32_t kVkF4 = 0x73;
constexpr uint32_t kVkF10 = 0x79;
constexpr uint32_t kVkF11 = 0x7A;
// Stands for no key: it carries text typed without one, such as an input method's commit.
constexpr uint32_t kVkPacket = 0xE7;

// Keyboard-device key codes (the index into the 256-byte keyboard state).
constexpr uint8_t kDikEscape = 0x01;
constexpr uint8_t kDikReturn = 0x1C;
constexpr uint8_t kDikLeftAlt = 0x38;
constexpr uint8_t kDikSpace = 0x39;
constexpr uint8_t kDikF1 = 0x3B;
constexpr uint8_t kDikF4 = 0x3E;
constexpr uint8_t kDikRightAlt = 0xB8;

// What one physical key stands for.
struct KeyCodes {
    uint32_t virtualKey;
    uint32_t scanCode;  // set-1 make code, without the extended prefix
    bool extended;      // sent with the extended prefix
    uint8_t deviceCode;
};

// The codes of an SDL key (scancode and keycode); letters and digits follow the keyboard layout.
// False for a key the tables do not know.
bool KeyCodesOf(int sdlScancode, int sdlKeycode, KeyCodes* codes);

// The scan code of a virtual key, 0 for a virtual key that no key produces. kVkPacket has one of
// its own, so that the text it carries makes a key event like any key's.
uint32_t MapVirtualKeyToScanCode(uint32_t virtualKey);

}  // namespace platform

/*
 * Translates between SDL keys and the virtual-key, scan and device codes used elsewhere, with one
 * constant table behind both directions. KeyCodesOf goes from a physical key to its codes, and
 * MapVirtualKeyToScanCode goes from a virtual key back to a scan code. Both let the current
 * keyboard layout decide where letters and digits sit and fall back on the table's own values.
 * Nothing here keeps changing state, but the order of the table's rows matters to the reverse
 * lookup.
 */
#include "platform/keys.h"

#include <SDL.h>

namespace platform {

namespace {

// One physical key and its codes. Each scancode has a single row, while a virtual key may appear
// in several, such as 0x10 for both Shift keys.
struct KeyRow {
    SDL_Scancode scancode;
    // For letters and digits this is only the default, used when the layout puts some other
    // character on the key.
    uint8_t virtualKey;
    uint8_t scanCode;
    // Tells apart keys that share a scan code: Enter and keypad Enter are both 0x1C, and only the
    // keypad one is extended.
    bool extended;
    // Usually scanCode, plus 0x80 when extended: right Alt is 0x38 and 0xB8. Pause and Num Lock
    // break that pattern (both have scan code 0x45, but Pause is 0xC5 without being extended and
    // Num Lock is 0x45 although it is), so the code is stored, not computed.
    uint8_t deviceCode;
};

// Letters and digits first: their virtual keys follow the layout (see KeyCodesOf).
constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_A, 'A', 0x1E, false, 0x1E},
    {SDL_SCANCODE_B, 'B', 0x30, false, 0x30},
    {SDL_SCANCODE_C, 'C', 0x2E, false, 0x2E},
    {SDL_SCANCODE_D, 'D', 0x20, false, 0x20},
    {SDL_SCANCODE_E, 'E', 0x12, false, 0x12},
    {SDL_SCANCODE_F, 'F', 0x21, false, 0x21},
    {SDL_SCANCODE_G, 'G', 0x22, false, 0x22},
    {SDL_SCANCODE_H, 'H', 0x23, false, 0x23},
    {SDL_SCANCODE_I, 'I', 0x17, false, 0x17},
    {SDL_SCANCODE_J, 'J', 0x24, false, 0x24},
    {SDL_SCANCODE_K, 'K', 0x25, false, 0x25},
    {SDL_SCANCODE_L, 'L', 0x26, false, 0x26},
    {SDL_SCANCODE_M, 'M', 0x32, false, 0x32},
    {SDL_SCANCODE_N, 'N', 0x31, false, 0x31},
    {SDL_SCANCODE_O, 'O', 0x18, false, 0x18},
    {SDL_SCANCODE_P, 'P', 0x19, false, 0x19},
    {SDL_SCANCODE_Q, 'Q', 0x10, false, 0x10},
    {SDL_SCANCODE_R, 'R', 0x13, false, 0x13},
    {SDL_SCANCODE_S, 'S', 0x1F, false, 0x1F},
    {SDL_SCANCODE_T, 'T', 0x14, false, 0x14},
    {SDL_SCANCODE_U, 'U', 0x16, false, 0x16},
    {SDL_SCANCODE_V, 'V', 0x2F, false, 0x2F},
    {SDL_SCANCODE_W, 'W', 0x11, false, 0x11},
    {SDL_SCANCODE_X, 'X', 0x2D, false, 0x2D},
    {SDL_SCANCODE_Y, 'Y', 0x15, false, 0x15},
    {SDL_SCANCODE_Z, 'Z', 0x2C, false, 0x2C},
    {SDL_SCANCODE_1, '1', 0x02, false, 0x02},
    {SDL_SCANCODE_2, '2', 0x03, false, 0x03},
    {SDL_SCANCODE_3, '3', 0x04, false, 0x04},
    {SDL_SCANCODE_4, '4', 0x05, false, 0x05},
    {SDL_SCANCODE_5, '5', 0x06, false, 0x06},
    {SDL_SCANCODE_6, '6', 0x07, false, 0x07},
    {SDL_SCANCODE_7, '7', 0x08, false, 0x08},
    {SDL_SCANCODE_8, '8', 0x09, false, 0x09},
    {SDL_SCANCODE_9, '9', 0x0A, false, 0x0A},
    {SDL_SCANCODE_0, '0', 0x0B, false, 0x0B},
    {SDL_SCANCODE_RETURN, 0x0D, 0x1C, false, 0x1C},
    {SDL_SCANCODE_ESCAPE, 0x1B, 0x01, false, 0x01},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E, false, 0x0E},
    {SDL_SCANCODE_TAB, 0x09, 0x0F, false, 0x0F},
    {SDL_SCANCODE_SPACE, 0x20, 0x39, false, 0x39},
    {SDL_SCANCODE_MINUS, 0xBD, 0x0C, false, 0x0C},
    {SDL_SCANCODE_EQUALS, 0xBB, 0x0D, false, 0x0D},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0x1A, false, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0x1B, false, 0x1B},
    {SDL_SCANCODE_BACKSLASH, 0xDC, 0x2B, false, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0xDC, 0x2B, false, 0x2B},
    {SDL_SCANCODE_SEMICOLON, 0xBA, 0x27, false, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0xDE, 0x28, false, 0x28},
    {SDL_SCANCODE_GRAVE, 0xC0, 0x29, false, 0x29},
    {SDL_SCANCODE_COMMA, 0xBC, 0x33, false, 0x33},
    {SDL_SCANCODE_PERIOD, 0xBE, 0x34, false, 0x34},
    {SDL_SCANCODE_SLASH, 0xBF, 0x35, false, 0x35},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2, 0x56, false, 0x56},
    {SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A, false, 0x3A},
    {SDL_SCANCODE_F1, 0x70, 0x3B, false, 0x3B},
    {SDL_SCANCODE_F2, 0x71, 0x3C, false, 0x3C},
    {SDL_SCANCODE_F3, 0x72, 0x3D, false, 0x3D},
    {SDL_SCANCODE_F4, 0x73, 0x3E, false, 0x3E},
    {SDL_SCANCODE_F5, 0x74, 0x3F, false, 0x3F},
    {SDL_SCANCODE_F6, 0x75, 0x40, false, 0x40},
    {SDL_SCANCODE_F7, 0x76, 0x41, false, 0x41},
    {SDL_SCANCODE_F8, 0x77, 0x42, false, 0x42},
    {SDL_SCANCODE_F9, 0x78, 0x43, false, 0x43},
    {SDL_SCANCODE_F10, 0x79, 0x44, false, 0x44},
    {SDL_SCANCODE_F11, 0x7A, 0x57, false, 0x57},
    {SDL_SCANCODE_F12, 0x7B, 0x58, false, 0x58},
    {SDL_SCANCODE_F13, 0x7C, 0x64, false, 0x64},
    {SDL_SCANCODE_F14, 0x7D, 0x65, false, 0x65},
    {SDL_SCANCODE_F15, 0x7E, 0x66, false, 0x66},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C, 0x37, true, 0xB7},
    {SDL_SCANCODE_SCROLLLOCK, 0x91, 0x46, false, 0x46},
    {SDL_SCANCODE_PAUSE, 0x13, 0x45, false, 0xC5},
    {SDL_SCANCODE_INSERT, 0x2D, 0x52, true, 0xD2},
    {SDL_SCANCODE_HOME, 0x24, 0x47, true, 0xC7},
    {SDL_SCANCODE_PAGEUP, 0x21, 0x49, true, 0xC9},
    {SDL_SCANCODE_DELETE, 0x2E, 0x53, true, 0xD3},
    {SDL_SCANCODE_END, 0x23, 0x4F, true, 0xCF},
    {SDL_SCANCODE_PAGEDOWN, 0x22, 0x51, true, 0xD1},
    {SDL_SCANCODE_RIGHT, 0x27, 0x4D, true, 0xCD},
    {SDL_SCANCODE_LEFT, 0x25, 0x4B, true, 0xCB},
    {SDL_SCANCODE_DOWN, 0x28, 0x50, true, 0xD0},
    {SDL_SCANCODE_UP, 0x26, 0x48, true, 0xC8},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0x45, true, 0x45},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x35, true, 0xB5},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37, false, 0x37},
    {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A, false, 0x4A},
    {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E, false, 0x4E},
    {SDL_SCANCODE_KP_ENTER, 0x0D, 0x1C, true, 0x9C},
    {SDL_SCANCODE_KP_1, 0x61, 0x4F, false, 0x4F},
    {SDL_SCANCODE_KP_2, 0x62, 0x50, false, 0x50},
    {SDL_SCANCODE_KP_3, 0x63, 0x51, false, 0x51},
    {SDL_SCANCODE_KP_4, 0x64, 0x4B, false, 0x4B},
    {SDL_SCANCODE_KP_5, 0x65, 0x4C, false, 0x4C},
    {SDL_SCANCODE_KP_6, 0x66, 0x4D, false, 0x4D},
    {SDL_SCANCODE_KP_7, 0x67, 0x47, false, 0x47},
    {SDL_SCANCODE_KP_8, 0x68, 0x48, false, 0x48},
    {SDL_SCANCODE_KP_9, 0x69, 0x49, false, 0x49},
    {SDL_SCANCODE_KP_0, 0x60, 0x52, false, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x6E, 0x53, false, 0x53},
    {SDL_SCANCODE_APPLICATION, 0x5D, 0x5D, true, 0xDD},
    {SDL_SCANCODE_LCTRL, 0x11, 0x1D, false, 0x1D},
    {SDL_SCANCODE_LSHIFT, 0x10, 0x2A, false, 0x2A},
    {SDL_SCANCODE_LALT, 0x12, 0x38, false, 0x38},
    {SDL_SCANCODE_LGUI, 0x5B, 0x5B, true, 0xDB},
    {SDL_SCANCODE_RCTRL, 0x11, 0x1D, true, 0x9D},
    {SDL_SCANCODE_RSHIFT, 0x10, 0x36, false, 0x36},
    {SDL_SCANCODE_RALT, 0x12, 0x38, true, 0xB8},
    {SDL_SCANCODE_RGUI, 0x5C, 0x5C, true, 0xDC},
};

// Not the make code of any key.
constexpr uint32_t kScanPacket = 0x7F;

// Linear search by physical position. The result points into the constant table, so it stays valid
// and must not be freed.
const KeyRow* RowOf(int scancode) {
    for (const KeyRow& row : kKeys) {
        if (row.scancode == scancode) return &row;
    }
    return nullptr;
}

}  // namespace

bool KeyCodesOf(int sdlScancode, int sdlKeycode, KeyCodes* codes) {
    const KeyRow* row = RowOf(sdlScancode);
    // On failure *codes is left untouched, so callers must check the result before reading it.
    if (row == nullptr) return false;
    uint32_t virtualKey = row->virtualKey;
    // Letters and digits are named by what the layout puts on the key; other keys by their place.
    if (sdlKeycode >= 'a' && sdlKeycode <= 'z') {
        // SDL keycodes for letters are lower case, virtual keys upper case. On a French layout the
        // key at SDL_SCANCODE_Q types 'a' and becomes 'A', keeping scan code 0x10. Without the
        // shift, 'q' (0x71) would pass for F2.
        virtualKey = static_cast<uint32_t>(sdlKeycode - 'a' + 'A');
    } else if (sdlKeycode >= '0' && sdlKeycode <= '9') {
        // Digits have the same value in both sets. Keypad digits don't come this way, as their SDL
        // keycodes lie far above '9', so they keep 0x60 to 0x69.
        virtualKey = static_cast<uint32_t>(sdlKeycode);
    }
    *codes = {virtualKey, row->scanCode, row->extended, row->deviceCode};
    return true;
}

uint32_t MapVirtualKeyToScanCode(uint32_t virtualKey) {
    // No row has this virtual key, so without this line the search below would end in 0.
    if (virtualKey == kVkPacket) return kScanPacket;
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        // Undoes the case change of KeyCodesOf. Digits sort below 'A', so one comparison separates
        // the two ranges.
        const SDL_Keycode key =
            static_cast<SDL_Keycode>(virtualKey >= 'A' ? virtualKey - 'A' + 'a' : virtualKey);
        // Asks the layout which key types the character, so on a French layout 'A' gives 0x10,
        // matching KeyCodesOf. If no key types it directly, no row is found and the table's
        // default position serves instead.
        const KeyRow* row = RowOf(SDL_GetScancodeFromKey(key));
        if (row != nullptr) return row->scanCode;
    }
    for (const KeyRow& row : kKeys) {
        // The first matching row wins, so Shift (0x10) gives the left key's 0x2A and not the right
        // key's 0x36; keep the left row first. Other repeated virtual keys share one scan code.
        if (row.virtualKey == virtualKey) return row.scanCode;
    }
    // No row uses scan code 0, so it can't be mistaken for a key. Mouse button codes end here.
    return 0;
}

}  // namespace platform

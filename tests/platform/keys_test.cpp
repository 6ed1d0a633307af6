/*
 * Checks the translation from SDL keys to Windows-style virtual keys and keyboard scan codes, and
 * from virtual keys back to scan codes. The tables hold ordinary keys beside the ones that break
 * the pattern. Keys without a counterpart are refused in one direction and give 0 in the other.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

// Letters take their virtual key from the layout's keycode, but scan codes follow the physical
// key. The digit row stays a digit even where the layout puts '&' there. For extended keys the
// device code is the scan code with 0x80 added, as in 0x1C to 0x9C. Num Lock and Pause go the
// other way round: Num Lock is extended yet keeps 0x45, and Pause is not extended yet gives 0xC5.
TEST(PlatformKeys, ScancodesGiveVirtualKeyScanCodeAndDeviceCode) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        platform::KeyCodes expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, {'A', 0x1E, false, 0x1E}},
        {SDL_SCANCODE_Q, SDLK_a, {'A', 0x10, false, 0x10}},  // a layout with A where Q is
        {SDL_SCANCODE_1, SDLK_AMPERSAND, {'1', 0x02, false, 0x02}},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, {0x0D, 0x1C, false, 0x1C}},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, {0x0D, 0x1C, true, 0x9C}},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, {0x1B, 0x01, false, 0x01}},
        {SDL_SCANCODE_LALT, SDLK_LALT, {0x12, 0x38, false, 0x38}},
        {SDL_SCANCODE_RALT, SDLK_RALT, {0x12, 0x38, true, 0xB8}},
        {SDL_SCANCODE_F4, SDLK_F4, {0x73, 0x3E, false, 0x3E}},
        {SDL_SCANCODE_F11, SDLK_F11, {0x7A, 0x57, false, 0x57}},
        {SDL_SCANCODE_UP, SDLK_UP, {0x26, 0x48, true, 0xC8}},
        {SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, {0x90, 0x45, true, 0x45}},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, {0x13, 0x45, false, 0xC5}},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, {0x67, 0x47, false, 0x47}},
    };
    for (const Case& c : cases) {
        platform::KeyCodes codes{};
        ASSERT_TRUE(platform::KeyCodesOf(c.scancode, c.keycode, &codes)) << c.scancode;
        EXPECT_EQ(codes.virtualKey, c.expected.virtualKey) << c.scancode;
        EXPECT_EQ(codes.scanCode, c.expected.scanCode) << c.scancode;
        EXPECT_EQ(codes.extended, c.expected.extended) << c.scancode;
        EXPECT_EQ(codes.deviceCode, c.expected.deviceCode) << c.scancode;
    }
    platform::KeyCodes codes{};
    EXPECT_FALSE(platform::KeyCodesOf(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, &codes));
    EXPECT_FALSE(platform::KeyCodesOf(SDL_SCANCODE_AUDIONEXT, SDLK_AUDIONEXT, &codes));
}

// The result has no extended flag, so the one Alt virtual key gives 0x38, the code both Alt keys
// share above. Mouse buttons and unassigned values have no scan code and give 0.
TEST(PlatformKeys, VirtualKeysMapToTheirScanCodes) {
    struct Case {
        uint32_t virtualKey;
        uint32_t scanCode;
    };
    const Case cases[] = {
        {'A', 0x1E},
        {'Z', 0x2C},
        {'0', 0x0B},
        {platform::kVkReturn, 0x1C},
        {platform::kVkMenu, 0x38},
        {platform::kVkShift, 0x2A},
        {platform::kVkF1, 0x3B},
        {platform::kVkEscape, 0x01},
        {platform::kVkLeftButton, 0},
        {platform::kVkRightButton, 0},
        {0xFF, 0},
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MapVirtualKeyToScanCode(c.virtualKey), c.scanCode) << c.virtualKey;
}

}  // namespace

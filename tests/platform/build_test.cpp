/*
 * Checks that the environment names a video driver and that SDL starts with one that opens no
 * window on a screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

// The headless environment every test relies on.
TEST(TestEnvironment, RunsHeadlessOnDummyDrivers) {
    ASSERT_NE(std::getenv("SDL_VIDEODRIVER"), nullptr);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(std::string(SDL_GetCurrentVideoDriver()) == "dummy" ||
                std::string(SDL_GetCurrentVideoDriver()) == "offscreen");
    SDL_Quit();
}

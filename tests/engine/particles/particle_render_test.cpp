/*
 * Draws particle systems into an 80 by 40 back buffer and checks the pixels that come out. Helpers
 * build the image in memory and a description that yields one particle; a test then makes a
 * Bitmap, a SpriteStrip over it and a ParticleSystem over that, calls Update before Render, and
 * reads the result with Frame. The fixture opens the frame in SetUp, so a test can draw straight
 * away into a black buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/sprite_strip.h"
#include "engine/video/bitmap.h"
#include "engine/video/video_device.h"
#include "tests/support/byte_buffers.h"
#include "tests/support/graphics_support.h"

namespace torvane {
namespace {

constexpr int Width = 80;
constexpr int Height = 40;
constexpr uint32_t Red = 0xFFFF0000u;  // ARGB
constexpr uint32_t Green = 0xFF00FF00u;
constexpr uint32_t Black = 0xFF000000u;

// An uncompressed 32-bit TGA stored top row first.
SharedBuffer Tga(int width, int height, const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;
    // Just the low byte of each size is written, so images here must stay below 256 pixels a side.
    bytes[12] = static_cast<uint8_t>(width);
    bytes[14] = static_cast<uint8_t>(height);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (uint32_t p : argb) {
        for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<uint8_t>(p >> shift));
    }
    return test::BufferOf(bytes);
}

// Two 4 x 4 frames: red above green.
SharedBuffer TwoFrames() {
    std::vector<uint32_t> pixels(32, Red);
    std::fill(pixels.begin() + 16, pixels.end(), Green);
    return Tga(4, 8, pixels);
}

SharedBuffer OneParticle(const std::string& extra) {
    // An update of 0.125 s at 8 particles a second yields 8 * 0.125 = 1 particle. The system's own
    // life of 0.1 s is over by then, but the particle lives 10 s and has no speed, so it is there
    // to be drawn.
    return test::BufferOf(
        "<?xml version=\"1.0\"?><p emission=\"8\" lifetime=\"0.1\">"
        "<particle_lifetime base=\"10\"/><speed base=\"0\" spread=\"0\"/>" +
        extra + "</p>");
}

class ParticleDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(device_.Create(window_.get(), Width, Height, true));
        ASSERT_TRUE(device_.BeginFrame(true));
    }

    std::vector<uint32_t> Frame() {
        device_.Flush();
        return test_support::ReadBackBuffer(*device_.GetDevice());
    }

    // Every pixel of the square is `inside`, and the pixels around it are black.
    static void ExpectSquare(const std::vector<uint32_t>& pixels, int left, int top, int side,
                             uint32_t inside) {
        // Goes one pixel beyond each side to catch a square that is too big or shifted. The index
        // isn't checked, so a square must lie at least one pixel inside the buffer.
        for (int y = top - 1; y <= top + side; ++y) {
            for (int x = left - 1; x <= left + side; ++x) {
                bool in = x >= left && x < left + side && y >= top && y < top + side;
                EXPECT_EQ(pixels[y * Width + x], in ? inside : Black) << x << ", " << y;
            }
        }
    }

    // Declared before device_ and so destroyed after it, because the device is created on this
    // window.
    test_support::SdlWindow window_{Width, Height};
    VideoDevice device_;
};

TEST_F(ParticleDrawing, ParticlesDrawTheirFrameSizeAndAlphaCentredOnTheirPlace) {
    Bitmap bitmap(TwoFrames());
    const std::string twoFrames = "<animation><frames count=\"2\" spread=\"0\"/>";
    struct Case {
        std::string extra;
        int x;
    } cases[] = {
        {twoFrames + "<speed value=\"0\" spread=\"0\"/></animation>", 10},
        // Eight frames per second: the second frame after an eighth of a second, twice the size.
        {twoFrames + "<speed value=\"8\" spread=\"0\"/></animation>"
                     "<size><start base=\"2\"/><end base=\"2\"/></size>",
         30},
        {twoFrames + "<speed value=\"0\" spread=\"0\"/></animation>"
                     "<alpha><start base=\"0.5\"/><end base=\"0.5\"/></alpha>",
         60},
    };
    std::vector<std::unique_ptr<SpriteStrip>> strips;
    std::vector<std::unique_ptr<ParticleSystem>> systems;
    for (const Case& c : cases) {
        strips.push_back(std::make_unique<SpriteStrip>(&bitmap));
        systems.push_back(std::make_unique<ParticleSystem>(
            OneParticle(c.extra), FixedVector(Fixed(c.x), Fixed(20)), strips.back().get()));
        EXPECT_EQ(strips.back()->GetFrameHeight(), 4u);
        systems.back()->Update(Fixed(0.125));
        systems.back()->Render();
    }
    std::vector<uint32_t> pixels = Frame();
    // Four pixels about (10, 20) start at 10 - 2 = 8 and 20 - 2 = 18. The doubled square spans
    // eight about (30, 20): 30 - 4 = 26 and 20 - 4 = 16, each moved on by one whole pixel to 27
    // and 17.
    ExpectSquare(pixels, 8, 18, 4, Red);
    // The half-pixel shift comes before the local transform, so it doubles too.
    ExpectSquare(pixels, 27, 17, 8, Green);
    // Pixel (59, 20) lies inside the third square. The mask leaves out red, which half alpha over
    // black brings to about 0x80; the tolerance of 2 allows for rounding in the blend.
    uint32_t half = pixels[20 * Width + 59];
    EXPECT_EQ(half & 0xFF00FFFFu, Black);
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 0x80, 2);
    // The local transform is left as every other quad expects it.
    Matrix identity;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(device_.LocalTransform().At(row, column), identity.At(row, column));
}

TEST_F(ParticleDrawing, NegativeStartFrameKeepsTheStripsFrame) {
    Bitmap bitmap(TwoFrames());
    SpriteStrip strip(&bitmap);
    // With this seed the particle's start frame is drawn as about -1.2.
    SeedRandom(1);
    ParticleSystem system(OneParticle("<animation><frames count=\"2\" spread=\"2\"/>"
                                      "<speed value=\"0\" spread=\"0\"/></animation>"),
                          FixedVector(Fixed(10), Fixed(20)), &strip);
    // Frame 1 is green and frame 0 red, so a green square shows that the negative frame was not
    // taken as 0.
    strip.SetCurrentFrame(1);
    system.Update(Fixed(0.125));
    // Guards the chosen seed: should the random sequence change, the test stops here instead of
    // passing without a negative frame.
    ASSERT_LT(system.GetParticles().Front()->frame, Fixed());
    system.Render();
    ExpectSquare(Frame(), 8, 18, 4, Green);
}

TEST_F(ParticleDrawing, NothingIsDrawnWithoutATexture) {
    Bitmap bitmap(test::BufferOf("not an image"));
    SpriteStrip strip(&bitmap);
    // Bytes that are no image leave the strip with frames of height 0, and drawing one returns
    // false.
    EXPECT_EQ(strip.GetFrameHeight(), 0u);
    EXPECT_FALSE(strip.DrawFrame(FixedVector(), Fixed(1)));
    ParticleSystem system(OneParticle(""), FixedVector(Fixed(10), Fixed(20)), &strip);
    system.Update(Fixed(0.125));
    system.Render();
    for (uint32_t p : Frame()) ASSERT_EQ(p, Black);
}

}  // namespace
}  // namespace torvane

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/video/matrix.h"
#include "engine/video/tint.h"
#include "tests/engine/video/video_fixture.h"
#include "tests/support/run_in_child.h"

namespace torvane {
namespace {

using Drawing = VideoTest;

constexpr uint32_t kBlack = 0xFF000000u;

// Texel 0 is 0xFF1405C8. The lowest byte, 200 - i modulo 256, differs for up to 256 texels, which
// keeps them distinct even where the larger sums spill into the next channel; the alpha is already
// 0xFF, so a spill cannot change it.
std::vector<uint32_t> DistinctTexels(uint32_t count) {
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < count; ++i)
        texels.push_back(0xFF000000u | (i * 37 + 20) << 16 | (i * 11 + 5) << 8 | (200 - i));
    return texels;
}

TEST_F(Drawing, UntransformedImageShowsEveryTexelOnceAtItsPixel) {
    ASSERT_TRUE(Open());
    std::vector<uint32_t> texels = DistinctTexels(4 * 3);
    TexturePtr texture = MakeTexture(4, 3, texels);
    ASSERT_TRUE(video->BeginFrame(true));
    ASSERT_TRUE(video->DrawSpriteAt(Fixed(5), Fixed(7), texture.get(), 0, 0, 4, 3, Fixed(1)));
    ASSERT_TRUE(video->EndFrame());
    std::vector<uint32_t> frame = Frame();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool inside = x >= 5 && x < 9 && y >= 7 && y < 10;
            // Pixel (6,8) must show texels[1 * 4 + 1], the second texel of the second row; an
            // image moved by a pixel or blurred would fail here.
            uint32_t expected = inside ? texels[(y - 7) * 4 + (x - 5)] : kBlack;
            ASSERT_EQ(frame[y * kWidth + x], expected) << "pixel " << x << "," << y;
        }
    }
}

// Channel c of an ARGB pixel.
uint32_t Channel(uint32_t argb, int c) {
    return (argb >> (16 - 8 * c)) & 0xFF;
}

TEST_F(Drawing, TintColourAndAlphaBlendOverTheFrame) {
    ASSERT_TRUE(Open());
    // Left texel opaque, right texel half transparent.
    TexturePtr texture = MakeTexture(2, 1, {0xFFC08040u, 0x80FFFFFFu});
    Tint tint;
    tint.SetColour(0xFF2080FFu);  // red 0xFF, green 0x80, blue 0x20
    tint.ScaleAlpha(Fixed(0.5));
    ASSERT_TRUE(video->BeginFrame(true));
    // A grey background to blend over.
    TexturePtr grey = MakeTexture(1, 1, {0xFF606060u});
    // One grey texel scaled to the frame's size covers it; it has to be drawn first for the tinted
    // image to blend over it.
    Matrix stretch;
    stretch.Scale(Fixed(kWidth), Fixed(kHeight));
    ASSERT_TRUE(video->DrawImage(grey.get(), stretch, Tint()));
    ASSERT_TRUE(video->DrawImage(texture.get(), Matrix().SetTranslation(Fixed(3), Fixed(4)), tint));
    ASSERT_TRUE(video->EndFrame());
    std::vector<uint32_t> frame = Frame();

    const uint32_t tintRgb[3] = {0xFF, 0x80, 0x20};
    const struct {
        int x;
        uint32_t texel;
    } cases[] = {{3, 0xFFC08040u}, {4, 0x80FFFFFFu}};
    for (const auto& c : cases) {
        // texel colour x tint colour, texel alpha x the alpha factor (127), over grey.
        double a = (c.texel >> 24) / 255.0 * 127 / 255.0;
        // Left texel, red: 192 x 255 / 255 = 192, a = 127 / 255 = 0.498, so 192 x 0.498 + 96 x
        // 0.502 gives about 143.8. The tolerance of 1.5 leaves room for rounding to bytes.
        for (int ch = 0; ch < 3; ++ch) {
            double source = Channel(c.texel, ch) * tintRgb[ch] / 255.0;
            double expected = source * a + 0x60 * (1 - a);
            EXPECT_NEAR(Channel(frame[4 * kWidth + c.x], ch), expected, 1.5)
                << "x " << c.x << " channel " << ch;
        }
    }
    EXPECT_EQ(frame[4 * kWidth + 5], 0xFF606060u);
}

TEST_F(Drawing, MirroredQuadIsNotDrawn) {
    ASSERT_TRUE(Open());
    TexturePtr texture = MakeTexture(1, 1, {0xFFFFFFFFu});
    for (Fixed sx : {Fixed(-4), Fixed(4)}) {
        for (Fixed sy : {Fixed(-4), Fixed(4)}) {
            ASSERT_TRUE(video->BeginFrame(true));
            Matrix m;
            m.Scale(sx, sy).Translate(Fixed(8), Fixed(8));
            ASSERT_TRUE(video->DrawImage(texture.get(), m, Tint()));
            ASSERT_TRUE(video->EndFrame());
            std::vector<uint32_t> frame = Frame();
            size_t lit = std::count(frame.begin(), frame.end(), 0xFFFFFFFFu);
            // One negative scale reverses the order of the corners and the quad leaves no pixel,
            // though DrawImage succeeds. Two make a half turn, which keeps the order, so all 4 x 4
            // pixels are lit.
            bool mirrored = (sx.raw < 0) != (sy.raw < 0);
            EXPECT_EQ(lit, mirrored ? 0u : 16u) << "scale " << sx.raw << "," << sy.raw;
        }
    }
}

// Quads turned by quarter turns, whole or from part of their texture and
// stretched, drawn one per frame: each pixel centre, taken back through the
// quad's transform and its half-pixel step, names the one texel it must show.
// (Stretches are odd, so that no edge runs through pixel centres.)
class TurnedQuads : public VideoTest {
protected:
    static constexpr int kSide = 32;
    static constexpr uint32_t kTexWidth = 8, kTexHeight = 4;

    // Draws the source rectangle of an image of distinct texels, stretched
    // along x, turned and moved to the frame's middle, alone in a frame; then
    // tells each pixel where its centre falls in the source, in texels, and
    // what the pixel shows. False when the frame could not be drawn.
    using PixelCheck = std::function<void(int x, int y, double u, double v, uint32_t pixel)>;
    bool DrawAndWalk(double angle, double stretch, const FrameRect& rect, const PixelCheck& check) {
        if (!texture_) texture_ = MakeTexture(kTexWidth, kTexHeight, texels_);
        Matrix m;
        m.Scale(Fixed(stretch), Fixed(1)).Rotate(Fixed(angle)).Translate(Fixed(16), Fixed(16));
        if (!video->BeginFrame(true) || !video->DrawSprite(texture_.get(), m, Tint(), rect) ||
            !video->EndFrame())
            return false;
        std::vector<uint32_t> frame = Frame();
        Matrix back = m.Inverse();
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                FixedVector p{Fixed(x), Fixed(y)};
                back.TransformPoint(p);
                check(x, y, p.x.raw / 65536.0 + 0.5, p.y.raw / 65536.0 + 0.5, frame[y * kSide + x]);
            }
        }
        return true;
    }
    uint32_t Texel(int u, int v) const { return texels_[v * kTexWidth + u]; }

    // What differs from that, one line per pixel; empty when all agree.
    std::string Mismatches() {
        const struct {
            const char* what;
            double angle, stretch;
            int left, top, right, bottom;  // the source rectangle, in texels
        } cases[] = {
            {"90", M_PI / 2, 1, 0, 0, 8, 4},
            {"180", M_PI, 1, 0, 0, 8, 4},
            {"270", 3 * M_PI / 2, 1, 0, 0, 8, 4},
            {"90 stretched", M_PI / 2, 3, 0, 0, 8, 4},
            {"270 from the middle", 3 * M_PI / 2, 1, 2, 1, 7, 3},
            {"90 from the middle stretched", M_PI / 2, 3, 1, 1, 6, 4},
        };
        std::string out;
        for (const auto& c : cases) {
            const FrameRect rect(Fixed(c.left), Fixed(c.top), Fixed(c.right), Fixed(c.bottom));
            const bool drawn =
                DrawAndWalk(c.angle, c.stretch, rect, [&](int x, int y, double u, double v, uint32_t pixel) {
                    bool inside = u > 0 && v > 0 && u < c.right - c.left && v < c.bottom - c.top;
                    uint32_t expected =
                        inside ? Texel(c.left + static_cast<int>(u), c.top + static_cast<int>(v)) : kBlack;
                    if (pixel != expected) {
                        char line[160];
                        std::snprintf(line, sizeof line, "%s: pixel %d,%d is %08x, not %08x\n", c.what, x, y,
                                      pixel, expected);
                        out += line;
                    }
                });
            if (!drawn) return std::string(c.what) + ": not drawn\n";
        }
        return out;
    }

    std::vector<uint32_t> texels_ = DistinctTexels(kTexWidth * kTexHeight);
    TexturePtr texture_;
};

TEST_F(TurnedQuads, ShowTheTexelEachPixelCentreFallsIn) {
    ASSERT_TRUE(Open(kSide, kSide));
    EXPECT_EQ(Mismatches(), "");
}

// The same on the OpenGL renderer, where a display offers one.
TEST_F(TurnedQuads, ShowTheSameTexelsOnOpenGl) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        GTEST_SKIP() << "no display";
    }
    // Differs from 0 (frames agree) and 1 (frames differ), so that a missing renderer can be told
    // from a failure.
    constexpr int kNoOpenGl = 77;
    const int code = test_support::RunInChild([this] {
        // Set before Open, because SDL reads them when it starts video and creates the renderer;
        // the child keeps them away from the other tests.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
        try {
            if (!Open(kSide, kSide)) return kNoOpenGl;
        } catch (const std::exception&) {  // no window on that display
            return kNoOpenGl;
        }
        SDL_RendererInfo info;
        // SDL may fall back to another renderer in spite of the request, which would not test
        // OpenGL.
        if (SDL_GetRendererInfo(video->GetDevice()->renderer(), &info) != 0 ||
            std::strcmp(info.name, "opengl") != 0)
            return kNoOpenGl;
        const std::string mismatches = Mismatches();
        std::fputs(mismatches.c_str(), stderr);
        return mismatches.empty() ? 0 : 1;
    });
    if (code == kNoOpenGl) {
        GTEST_SKIP() << "no OpenGL renderer on this display";
    }
    EXPECT_EQ(code, 0) << "the frames differ (listed above)";
}

// Turned by other angles the software renderer is aimed within a texel of
// the pixel centre's, and pixels of the last column or row can ask for the
// texel one past the image: they still show the image's edge, as clamped
// addressing does.
TEST_F(TurnedQuads, PixelsAtTheLastColumnAndRowShowTheImagesEdgeAtAnyAngle) {
    ASSERT_TRUE(Open(kSide, kSide));
    const struct {
        int degrees;
        double stretch;
        int left, top;  // the source runs to the image's right and bottom edges
    } cases[] = {{20, 2, 0, 0}, {11, 3, 3, 1}, {12, 3, 3, 1}, {112, 1, 3, 1}};
    for (const auto& c : cases) {
        const int w = static_cast<int>(kTexWidth) - c.left, h = static_cast<int>(kTexHeight) - c.top;
        const FrameRect rect(Fixed(c.left), Fixed(c.top), Fixed(static_cast<int>(kTexWidth)),
                             Fixed(static_cast<int>(kTexHeight)));
        ASSERT_TRUE(DrawAndWalk(
            c.degrees * M_PI / 180, c.stretch, rect, [&](int x, int y, double u, double v, uint32_t pixel) {
                // Half a texel inside the quad's edges, where these quads cover every pixel.
                if (u < 0.5 || v < 0.5 || u > w - 0.5 || v > h - 0.5) return;
                bool near = false;
                for (int du = -1; du <= 1; ++du) {
                    for (int dv = -1; dv <= 1; ++dv) {
                        near = near || pixel == Texel(c.left + std::clamp(static_cast<int>(u) + du, 0, w - 1),
                                                      c.top + std::clamp(static_cast<int>(v) + dv, 0, h - 1));
                    }
                }
                EXPECT_TRUE(near) << c.degrees << " degrees, stretched " << c.stretch << ": pixel " << x
                                  << "," << y << " is " << std::hex << pixel;
            }));
    }
}

TEST_F(Drawing, SwappedCornersDrawTheSameQuad) {
    ASSERT_TRUE(Open());
    // Makes the hooks keep the vertices of the last draw; a quad has 6, three per triangle.
    hooks().recordVertices = true;
    TexturePtr texture = MakeTexture(16, 16, DistinctTexels(256));
    std::vector<std::vector<platform::gfx::VertexRecord>> drawn;
    for (const FrameRect& rect : {FrameRect(Fixed(0), Fixed(0), Fixed(10), Fixed(10)),
                                  FrameRect(Fixed(10), Fixed(10), Fixed(0), Fixed(0))}) {
        ASSERT_TRUE(video->BeginFrame(true));
        ASSERT_TRUE(video->DrawSprite(texture.get(), Matrix(), Tint(), rect));
        ASSERT_TRUE(video->EndFrame());
        drawn.push_back(hooks().lastDrawnVertices);
    }
    ASSERT_EQ(drawn[0].size(), 6u);
    // Compared byte for byte: swapping the corners neither mirrors nor turns the quad.
    EXPECT_EQ(std::memcmp(drawn[0].data(), drawn[1].data(), 6 * sizeof(platform::gfx::VertexRecord)), 0);
}

TEST_F(Drawing, CopyOfTheBackBufferHoldsTheFrame) {
    ASSERT_TRUE(Open());
    std::vector<uint32_t> texels = DistinctTexels(9);
    TexturePtr texture = MakeTexture(3, 3, texels);
    ASSERT_TRUE(video->BeginFrame(true));
    ASSERT_TRUE(video->DrawSpriteAt(Fixed(2), Fixed(1), texture.get(), 0, 0, 3, 3, Fixed(1)));
    ASSERT_TRUE(video->EndFrame());
    TexturePtr copy = video->CopyBackBuffer();
    ASSERT_TRUE(copy && copy->DeviceTexture());
    EXPECT_EQ(copy->Width(), 16u);
    EXPECT_EQ(copy->Height(), 16u);
    platform::gfx::LockedRect locked;
    ASSERT_EQ(copy->DeviceTexture()->LockRect(0, &locked, nullptr, 0), platform::kOk);
    std::vector<uint32_t> frame = Frame();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t texel;
            // Rows lie pitch bytes apart, which may be more than width x 4.
            std::memcpy(&texel, static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
            ASSERT_EQ(texel, frame[y * kWidth + x]) << x << "," << y;
        }
    copy->DeviceTexture()->UnlockRect(0);
    // Guards against two blank images agreeing: the sprite's first texel lies at pixel (2,1).
    EXPECT_EQ(frame[1 * kWidth + 2], texels[0]);
}

}  // namespace
}  // namespace torvane

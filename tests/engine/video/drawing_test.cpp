#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/video/matrix.h"
#include "engine/video/tint.h"
#include "tests/engine/video/video_fixture.h"

namespace torvane {
namespace {

using Drawing = VideoTest;

constexpr uint32_t kBlack = 0xFF000000u;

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
            bool mirrored = (sx.raw < 0) != (sy.raw < 0);
            EXPECT_EQ(lit, mirrored ? 0u : 16u) << "scale " << sx.raw << "," << sy.raw;
        }
    }
}

TEST_F(Drawing, RotatedQuadLandsWhereTheMatrixSays) {
    ASSERT_TRUE(Open());
    std::vector<uint32_t> texels = DistinctTexels(4 * 2);
    TexturePtr texture = MakeTexture(4, 2, texels);
    for (double angle : {M_PI / 2, M_PI, 3 * M_PI / 2}) {
        Matrix m;
        m.Rotate(Fixed(angle)).Translate(Fixed(8), Fixed(8));
        ASSERT_TRUE(video->BeginFrame(true));
        ASSERT_TRUE(video->DrawImage(texture.get(), m, Tint()));
        ASSERT_TRUE(video->EndFrame());
        std::vector<uint32_t> frame = Frame();
        // Each pixel centre, taken back through the quad's transform and its
        // half-pixel step, names the texel it shows.
        Matrix back = m.Inverse();
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                FixedVector p{Fixed(x), Fixed(y)};
                back.TransformPoint(p);
                double u = p.x.raw / 65536.0 + 0.5, v = p.y.raw / 65536.0 + 0.5;
                uint32_t pixel = frame[y * kWidth + x];
                // Centres this close to an edge may go either way.
                double margin = std::min({u, v, 4 - u, 2 - v});
                if (std::fabs(margin) < 0.05) continue;
                if (margin < 0) {
                    EXPECT_EQ(pixel, kBlack) << "angle " << angle << " pixel " << x << "," << y;
                    continue;
                }
                // The software renderer's sampler may pick a neighbouring texel
                // off upright quads.
                auto it = std::find(texels.begin(), texels.end(), pixel);
                ASSERT_NE(it, texels.end()) << "angle " << angle << " pixel " << x << "," << y;
                int index = static_cast<int>(it - texels.begin());
                EXPECT_LE(std::abs(index % 4 - static_cast<int>(u)), 1) << angle << " " << x << "," << y;
                EXPECT_LE(std::abs(index / 4 - static_cast<int>(v)), 1) << angle << " " << x << "," << y;
            }
        }
    }
}

TEST_F(Drawing, SwappedCornersDrawTheSameQuad) {
    ASSERT_TRUE(Open());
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
            std::memcpy(&texel, static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * 4, 4);
            ASSERT_EQ(texel, frame[y * kWidth + x]) << x << "," << y;
        }
    copy->DeviceTexture()->UnlockRect(0);
    EXPECT_EQ(frame[1 * kWidth + 2], texels[0]);
}

}  // namespace
}  // namespace torvane

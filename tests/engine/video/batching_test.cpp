/*
 * Checks when the renderer gathers quads into one draw call and when it must flush them, by
 * reading the triangle count that the test hooks record for each call. A quad is two triangles.
 * Quads wait in a batch until the texture or alpha changes, the next quad no longer fits or the
 * frame ends, so the tests clear the record before the steps they count.
 */
#include <gtest/gtest.h>

#include "engine/video/matrix.h"
#include "engine/video/tint.h"
#include "tests/engine/video/video_fixture.h"

namespace torvane {
namespace {

using Batching = VideoTest;

TEST_F(Batching, QuadsShareADrawUntilTextureOrAlphaChanges) {
    // Alphas 0.5 and 0.5005 differ by less than 0.001 and share one draw of 4 triangles; 0.502 is
    // 0.002 away and splits it into two draws of 2.
    const struct {
        const char* name;
        bool sameTexture;
        double alpha1, alpha2;
        std::vector<uint32_t> draws;
    } cases[] = {
        {"same texture, alphas within 0.001", true, 0.5, 0.5005, {4}},
        {"same texture, alphas apart", true, 0.5, 0.502, {2, 2}},
        {"another texture", false, 0.5, 0.5, {2, 2}},
    };
    ASSERT_TRUE(Open());
    TexturePtr a = MakeTexture(1, 1, {0xFFFFFFFFu});
    TexturePtr b = MakeTexture(1, 1, {0xFFFFFFFFu});
    for (const auto& c : cases) {
        hooks().drawCallTriangles.clear();
        ASSERT_TRUE(video->BeginFrame(true));
        ASSERT_TRUE(video->DrawSpriteAt(Fixed(0), Fixed(0), a.get(), 0, 0, 1, 1, Fixed(c.alpha1)));
        ASSERT_TRUE(video->DrawSpriteAt(Fixed(2), Fixed(0), c.sameTexture ? a.get() : b.get(), 0, 0, 1, 1,
                                        Fixed(c.alpha2)));
        ASSERT_TRUE(video->EndFrame());
        EXPECT_EQ(hooks().drawCallTriangles, c.draws) << c.name;
    }
}

TEST_F(Batching, QuadBeyondTheCapacityFlushesTheFullBatchFirst) {
    // The capacity counts triangles: 1024 here, or the device's primitive limit where that is
    // lower.
    const struct {
        uint32_t maxPrimitives;
        uint32_t capacity;
    } cases[] = {{65535, 1024}, {600, 600}};
    for (const auto& c : cases) {
        platform::gfx::Caps caps = platform::gfx::CurrentCaps();
        caps.maxPrimitiveCount = c.maxPrimitives;
        hooks().caps = caps;
        ASSERT_TRUE(Open());
        EXPECT_EQ(video->GetCapacity(), c.capacity);
        TexturePtr texture = MakeTexture(1, 1, {0xFFFFFFFFu});
        hooks().drawCallTriangles.clear();
        ASSERT_TRUE(video->BeginFrame(true));
        for (uint32_t i = 0; i < c.capacity / 2; ++i)
            ASSERT_TRUE(video->DrawSpriteAt(Fixed(0), Fixed(0), texture.get(), 0, 0, 1, 1, Fixed(1)));
        // Filling the batch exactly draws nothing yet; only the next quad, which no longer fits,
        // sends it off and starts a new batch of 2.
        EXPECT_TRUE(hooks().drawCallTriangles.empty());
        ASSERT_TRUE(video->DrawSpriteAt(Fixed(0), Fixed(0), texture.get(), 0, 0, 1, 1, Fixed(1)));
        EXPECT_EQ(hooks().drawCallTriangles, std::vector<uint32_t>{c.capacity});
        ASSERT_TRUE(video->EndFrame());
        EXPECT_EQ(hooks().drawCallTriangles, (std::vector<uint32_t>{c.capacity, 2}));
        // The next case opens a device with other limits, so the texture goes first, then the
        // video and its window.
        texture.reset();
        video.reset();
        window.reset();
    }
}

TEST_F(Batching, AlphaReachesTheTextureFactor) {
    ASSERT_TRUE(Open());
    TexturePtr texture = MakeTexture(1, 1, {0xFFFFFFFFu});
    // The alpha byte is alpha x 255 truncated: 0.5 gives 127 (0x7F), 0.25 gives 63 (0x3F).
    // Neighbouring cases differ by more than the batching tolerance, so each draw has to set the
    // factor anew.
    const struct {
        double alpha;
        uint32_t factor;
    } cases[] = {{0.5, 0x7FFFFFFFu}, {1.0, 0xFFFFFFFFu}, {0.0, 0x00FFFFFFu}, {0.25, 0x3FFFFFFFu}};
    ASSERT_TRUE(video->BeginFrame(true));
    for (const auto& c : cases) {
        ASSERT_TRUE(video->DrawSpriteAt(Fixed(0), Fixed(0), texture.get(), 0, 0, 1, 1, Fixed(c.alpha)));
        uint32_t factor = 0;
        video->GetDevice()->GetRenderState(platform::gfx::RenderState::TextureFactor, &factor);
        EXPECT_EQ(factor, c.factor) << c.alpha;
    }
    ASSERT_TRUE(video->EndFrame());
}

TEST_F(Batching, FailedDrawKeepsTheBatchAndDropsTheQuad) {
    ASSERT_TRUE(Open());
    TexturePtr a = MakeTexture(1, 1, {0xFFFFFFFFu});
    TexturePtr b = MakeTexture(1, 1, {0xFFFFFFFFu});
    ASSERT_TRUE(video->BeginFrame(true));
    ASSERT_TRUE(video->DrawSpriteAt(Fixed(0), Fixed(0), a.get(), 0, 0, 1, 1, Fixed(1)));
    hooks().Fail(platform::gfx::Call::DrawPrimitive, platform::kErrorInvalidCall);
    // The texture change needs a flush, which fails: the new quad is dropped.
    EXPECT_FALSE(video->DrawSpriteAt(Fixed(0), Fixed(0), b.get(), 0, 0, 1, 1, Fixed(1)));
    hooks().Fail(platform::gfx::Call::DrawPrimitive, platform::kOk);
    hooks().Fail(platform::gfx::Call::LockVertexBuffer, platform::kErrorInvalidCall);
    // Same texture and alpha, so no flush is needed; here it is writing the quad's vertices that
    // fails.
    EXPECT_FALSE(video->DrawSpriteAt(Fixed(0), Fixed(0), a.get(), 0, 0, 1, 1, Fixed(1)));
    hooks().Fail(platform::gfx::Call::LockVertexBuffer, platform::kOk);
    hooks().drawCallTriangles.clear();
    ASSERT_TRUE(video->EndFrame());
    // Two triangles: the first quad outlived both failures and neither dropped quad got in.
    EXPECT_EQ(hooks().drawCallTriangles, std::vector<uint32_t>{2});
}

}  // namespace
}  // namespace torvane

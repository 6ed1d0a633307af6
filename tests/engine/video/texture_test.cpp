/*
 * Checks how textures are made, filled and released on a device whose limits and failures the
 * hooks set before or after Open. A texture's sides round up to powers of two, so the image may
 * fill only part of it. Two kinds of failure are kept apart: a size or image that cannot be used
 * gives a null texture and no message box, while a refusal by the device makes CreateTexture
 * return an object without a device texture, and shows a box.
 */
#include <gtest/gtest.h>

#include "engine/video/bitmap.h"
#include "engine/video/shared_texture.h"
#include "tests/engine/video/video_fixture.h"
#include "tests/support/byte_buffers.h"

namespace torvane {
namespace {

namespace gfx = platform::gfx;
using Textures = VideoTest;

// An uncompressed top-down 32-bit TGA of one colour.
SharedBuffer Tga(uint16_t width, uint16_t height, uint32_t argb) {
    std::vector<uint8_t> bytes(18, 0);
    // Type 2 is uncompressed true colour; width and height are stored low byte first, and 0x28
    // marks the top row first with 8 alpha bits.
    bytes[2] = 2;
    bytes[12] = width & 0xFF;
    bytes[13] = width >> 8;
    bytes[14] = height & 0xFF;
    bytes[15] = height >> 8;
    bytes[16] = 32;
    bytes[17] = 0x28;
    // Widened first, because the product of two 16-bit sides can exceed a signed int. Each pixel
    // goes out as blue, green, red, alpha.
    for (uint32_t i = 0; i < uint32_t{width} * height; ++i)
        for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<uint8_t>(argb >> shift));
    return test::BufferOf(bytes);
}

TEST_F(Textures, SidesArePowersOfTwoAndTheImageItsCorner) {
    // 100 x 37 becomes 128 x 64, or 128 x 128 when only squares are allowed, and the image ends at
    // 100/128 and 37/64 or 37/128. A width of 0 still gets a side of 1. Dividing by a power of two
    // is exact in float here, hence the plain equality.
    const struct {
        uint32_t width, height;
        bool squareOnly;
        uint32_t textureWidth, textureHeight;
        float uEnd, vEnd;
    } cases[] = {
        {1, 1, false, 1, 1, 1.0f, 1.0f},
        {256, 256, false, 256, 256, 1.0f, 1.0f},
        {257, 10, false, 512, 16, 257 / 512.0f, 10 / 16.0f},
        {257, 10, true, 512, 512, 257 / 512.0f, 10 / 512.0f},
        {100, 37, false, 128, 64, 0.78125f, 0.578125f},
        {100, 37, true, 128, 128, 0.78125f, 0.2890625f},
        {0, 3, false, 1, 4, 0.0f, 0.75f},
    };
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        Texture texture(c.width, c.height, video->GetDevice(), c.squareOnly, gfx::Format::A8R8G8B8);
        ASSERT_NE(texture.DeviceTexture(), nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(texture.DeviceTexture()->width(), c.textureWidth);
        EXPECT_EQ(texture.DeviceTexture()->height(), c.textureHeight);
        EXPECT_EQ(texture.Width(), c.width);
        EXPECT_EQ(texture.Height(), c.height);
        EXPECT_EQ(texture.UStart(), 0.0f);
        EXPECT_EQ(texture.VStart(), 0.0f);
        EXPECT_EQ(texture.UEnd(), c.uEnd);
        EXPECT_EQ(texture.VEnd(), c.vEnd);
    }
}

TEST_F(Textures, SquareOnlyDeviceMakesSquareTextures) {
    gfx::Caps caps = gfx::CurrentCaps();
    caps.textureCaps |= gfx::kTextureCapsSquareOnly;
    hooks().caps = caps;
    ASSERT_TRUE(Open());
    EXPECT_TRUE(video->IsSquareOnly());
    TexturePtr texture = video->CreateTexture(100, 37);
    ASSERT_TRUE(texture && texture->DeviceTexture());
    EXPECT_EQ(texture->DeviceTexture()->width(), 128u);
    EXPECT_EQ(texture->DeviceTexture()->height(), 128u);
}

TEST_F(Textures, SizesBeyondTheDeviceLimitGiveNoTexture) {
    gfx::Caps caps = gfx::CurrentCaps();
    caps.maxTextureWidth = 64;
    caps.maxTextureHeight = 32;
    hooks().caps = caps;
    ASSERT_TRUE(Open());
    EXPECT_NE(video->CreateTexture(64, 32), nullptr);
    // One texel beyond either limit is enough for null; a size exactly at the limits still works.
    EXPECT_EQ(video->CreateTexture(65, 32), nullptr);
    EXPECT_EQ(video->CreateTexture(64, 33), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Textures, TextureTheDeviceCannotMakeFailsEverything) {
    ASSERT_TRUE(Open());
    hooks().Fail(gfx::Call::CreateTexture, platform::kErrorOutOfVideoMemory);
    TexturePtr texture = video->CreateTexture(8, 8);
    // The object exists but has no device texture, so a null check alone does not show the
    // failure; blits and draws with it return false.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->DeviceTexture(), nullptr);
    EXPECT_EQ(boxes, std::vector<std::u16string>{u"Can't create texture. (D3DERR_OUTOFVIDEOMEMORY)"});
    const uint8_t coverage[4] = {255, 255, 255, 255};
    EXPECT_FALSE(video->BlitGlyph(texture.get(), 0, 0, 0xFFFFFF, coverage, 2, 2, 2));
    // An image whose texture cannot be made gives none.
    EXPECT_EQ(video->CreateTextureFromImage(Tga(2, 2, 0xFFFFFFFFu)), nullptr);
    ASSERT_TRUE(video->BeginFrame(true));
    EXPECT_FALSE(video->DrawSpriteAt(Fixed(0), Fixed(0), texture.get(), 0, 0, 8, 8, Fixed(1)));
    EXPECT_FALSE(video->DrawImage(texture.get(), Matrix(), Tint()));
    hooks().drawCallTriangles.clear();
    ASSERT_TRUE(video->EndFrame());
    EXPECT_TRUE(hooks().drawCallTriangles.empty());
}

TEST_F(Textures, GlyphBlitWritesCoverageInTheDeviceForm) {
    // The coverage becomes the alpha. On a 16-bit desktop each channel keeps its upper four bits:
    // coverage 0xFF with red 0xF0, green 0xA0, blue 0x30 gives 0xFFA3. On a 32-bit one red and
    // blue trade places, 0x563412 becoming 0x123456.
    const struct {
        gfx::Format desktop;
        uint8_t coverage;
        uint32_t colour;  // red in the lowest byte
        uint32_t texel;
    } cases[] = {
        {gfx::Format::R5G6B5, 0x80, 0x0000FF, 0x8F00},
        {gfx::Format::R5G6B5, 0xFF, 0x30A0F0, 0xFFA3},
        {gfx::Format::X8R8G8B8, 0x80, 0x0000FF, 0x80FF0000u},
        {gfx::Format::X8R8G8B8, 0x7F, 0x563412, 0x7F123456u},
    };
    for (const auto& c : cases) {
        hooks().desktopFormat = c.desktop;
        ASSERT_TRUE(Open());
        TexturePtr texture = video->CreateTexture(8, 8);
        // The third byte of each row is padding; with the pitch ignored, its 0 would show up
        // inside the glyph.
        const uint8_t coverage[6] = {c.coverage, c.coverage, 0, c.coverage, c.coverage, 0};  // 2x2, pitch 3
        ASSERT_TRUE(video->BlitGlyph(texture.get(), 5, 6, c.colour, coverage, 3, 2, 2));
        gfx::LockedRect locked;
        ASSERT_EQ(texture->DeviceTexture()->LockRect(0, &locked, nullptr, 0), platform::kOk);
        const uint32_t bpp = c.desktop == gfx::Format::R5G6B5 ? 2 : 4;
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) {
                uint32_t texel = 0;
                std::memcpy(&texel, static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * bpp, bpp);
                // The 2x2 glyph ends exactly at the texture's lower edge, so y needs no upper
                // bound; every other texel must still be 0.
                bool inside = x >= 5 && x < 7 && y >= 6;
                EXPECT_EQ(texel, inside ? c.texel : 0u) << x << "," << y;
            }
        texture->DeviceTexture()->UnlockRect(0);
        // Outside the texture, or empty: nothing is written.
        EXPECT_FALSE(video->BlitGlyph(texture.get(), 7, 7, c.colour, coverage, 3, 2, 2));
        EXPECT_FALSE(video->BlitGlyph(texture.get(), 0, 0, c.colour, coverage, 3, 0, 2));
        // 0xFFFFFFFF + 2 wraps round to 1 in 32 bits, so a bounds check on the plain sum would let
        // it through.
        EXPECT_FALSE(video->BlitGlyph(texture.get(), 0xFFFFFFFFu, 0, c.colour, coverage, 3, 2, 2));
        texture.reset();
        video.reset();
        window.reset();
    }
}

TEST_F(Textures, ImageBecomesATextureOfItsSize) {
    ASSERT_TRUE(Open());
    TexturePtr texture = video->CreateTextureFromImage(Tga(3, 2, 0xFF123456u));
    ASSERT_TRUE(texture && texture->DeviceTexture());
    EXPECT_EQ(texture->Width(), 3u);
    EXPECT_EQ(texture->Height(), 2u);
    EXPECT_EQ(texture->DeviceTexture()->width(), 4u);
    ASSERT_TRUE(video->BeginFrame(true));
    ASSERT_TRUE(video->DrawImage(texture.get(), Matrix(), Tint()));
    ASSERT_TRUE(video->EndFrame());
    std::vector<uint32_t> frame = Frame();
    // The image's last pixel is (2,1). The texture is 4 wide, but its spare column must not be
    // drawn, so (3,1) stays black.
    EXPECT_EQ(frame[1 * kWidth + 2], 0xFF123456u);
    EXPECT_EQ(frame[1 * kWidth + 3], 0xFF000000u);

    const struct {
        const char* name;
        SharedBuffer bytes;
    } refused[] = {
        {"no bytes", SharedBuffer()},
        {"no width", Tga(0, 2, 0)},
        {"no height", Tga(2, 0, 0)},
        {"header cut short",
         test::BufferOf(std::string_view(reinterpret_cast<const char*>(Tga(2, 2, 0).data()), 10))},
        {"undecodable",
         [] {
             SharedBuffer b = Tga(2, 2, 0);
             b.data()[2] = 1;  // colour-mapped
             return b;
         }()},
    };
    for (const auto& c : refused) EXPECT_EQ(video->CreateTextureFromImage(c.bytes), nullptr) << c.name;
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Textures, BitmapWithoutTextureTriesAgainAtEachUse) {
    gfx::Caps caps = gfx::CurrentCaps();
    caps.maxTextureWidth = caps.maxTextureHeight = 8;
    hooks().caps = caps;
    ASSERT_TRUE(Open());
    Bitmap bitmap(Tga(9, 1, 0xFFFFFFFFu));
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
    // An earlier failure is not kept: new data of the permitted width 8 gives a texture, and later
    // data of width 9 takes it away again.
    bitmap.SetData(Tga(8, 1, 0xFFFFFFFFu));
    Texture* texture = bitmap.GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 8u);
    bitmap.SetData(Tga(9, 1, 0));
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
    Bitmap deferred(Tga(2, 2, 0), true);
    EXPECT_NE(deferred.GetTexture(), nullptr);
}

TEST(SharedTexture, LastHolderDestroysTheTexture) {
    // Textures without a device are enough to count holders.
    SharedTexture first(new Texture(1, 1, nullptr, false, gfx::Format::A8R8G8B8));
    Texture* held = first.get();
    SharedTexture second = first;
    EXPECT_EQ(first.count(), 2u);
    second.Assign(first);  // the same texture: nothing changes
    EXPECT_EQ(first.count(), 2u);
    // Taking the pointer as a new one would start a second count for the same texture, and both
    // holders would end up deleting it.
    first.Reset(held);  // resetting to the held texture keeps it
    EXPECT_EQ(second.count(), 2u);
    // Empties this holder only; the texture lives on with the second, whose count falls to 1.
    first.Release();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second.get(), held);
    EXPECT_EQ(second.count(), 1u);
    second.Reset(nullptr);
    EXPECT_TRUE(second.empty());
    second.Release();
}

}  // namespace
}  // namespace torvane

#pragma once

#include <cstdint>

// Values shared by the graphics interface, its device and its resources. The
// numbers are the ones callers and data rely on.
namespace platform::gfx {

enum class Format : uint32_t {
    Unknown = 0,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A4R4G4B4 = 26,
};

// Bytes per pixel of the formats above (0 for Unknown).
uint32_t BytesPerPixel(Format format);
// Formats a display (and so a back buffer) can have, and those of textures.
bool IsDisplayFormat(Format format);
bool IsTextureFormat(Format format);

// Capability bits.
constexpr uint32_t kTextureCapsAlpha = 0x4;
constexpr uint32_t kTextureCapsSquareOnly = 0x20;
constexpr uint32_t kBlendCapsSrcAlpha = 0x10;
constexpr uint32_t kBlendCapsInvSrcAlpha = 0x20;

struct Caps {
    uint32_t textureCaps = 0;
    uint32_t srcBlendCaps = 0;
    uint32_t destBlendCaps = 0;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
    uint32_t maxPrimitiveCount = 0;
};

struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    Format format = Format::Unknown;
};

// Device creation flags.
constexpr uint32_t kCreateSoftwareVertexProcessing = 0x20;
constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;

enum class SwapEffect : uint32_t { Discard = 1 };
constexpr uint32_t kPresentIntervalDefault = 0;
constexpr uint32_t kPresentIntervalOne = 1;

struct PresentParams {
    uint32_t backBufferWidth = 0;  // 0 x 0 in a window: the window's client area
    uint32_t backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    uint32_t backBufferCount = 0;
    SwapEffect swapEffect = SwapEffect::Discard;
    bool windowed = false;
    uint32_t fullScreenRefreshRate = 0;
    uint32_t fullScreenPresentationInterval = kPresentIntervalDefault;
};

struct Colour {
    float r, g, b, a;
};

struct Material {
    Colour diffuse;
    Colour ambient;
    Colour specular;
    Colour emissive;
    float power;
};

enum class TransformKind : uint32_t { View = 2, Projection = 3, World = 256 };

enum class RenderState : uint32_t {
    ZEnable = 7,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    SpecularEnable = 29,
    TextureFactor = 60,
    Lighting = 137,
};

constexpr uint32_t kBlendSrcAlpha = 5;
constexpr uint32_t kBlendInvSrcAlpha = 6;
constexpr uint32_t kCullNone = 1;
constexpr uint32_t kCullClockwise = 2;
constexpr uint32_t kCullCounterClockwise = 3;

enum class StageState : uint32_t {
    ColorOp = 1,
    ColorArg1 = 2,
    ColorArg2 = 3,
    AlphaOp = 4,
    AlphaArg1 = 5,
    AlphaArg2 = 6,
    AddressU = 13,
    AddressV = 14,
    MagFilter = 16,
    MinFilter = 17,
};

constexpr uint32_t kTopModulate = 4;
constexpr uint32_t kArgDiffuse = 0;
constexpr uint32_t kArgTexture = 2;
constexpr uint32_t kArgTextureFactor = 3;
constexpr uint32_t kFilterPoint = 1;
constexpr uint32_t kAddressClamp = 3;

// Vertex format of the one stream: position, diffuse colour, one coordinate pair.
constexpr uint32_t kFvfXyz = 0x002;
constexpr uint32_t kFvfDiffuse = 0x040;
constexpr uint32_t kFvfTex1 = 0x100;

struct VertexRecord {
    float x, y, z;
    uint32_t diffuse;  // ARGB
    float u, v;
    uint32_t unused[2];
};
static_assert(sizeof(VertexRecord) == 32);

constexpr uint32_t kUsageWriteOnly = 0x8;
constexpr uint32_t kUsageDynamic = 0x200;
enum class Pool : uint32_t { Default = 0, Managed = 1 };

constexpr uint32_t kLockNoOverwrite = 0x1000;
constexpr uint32_t kLockDiscard = 0x2000;

constexpr uint32_t kClearTarget = 0x1;

enum class PrimitiveType : uint32_t { TriangleList = 4 };

struct Rect {
    int32_t left, top, right, bottom;
};

struct SurfaceDesc {
    Format format = Format::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
};

struct LockedRect {
    int32_t pitch = 0;
    void* bits = nullptr;
};

}  // namespace platform::gfx

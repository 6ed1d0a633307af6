/*
 * Turns sprite requests into batched Direct3D triangles. Create checks the adapter, picks
 * back-buffer and texture formats, then builds the device, the vertex buffer and the fixed state
 * in that order. Each draw ends in DrawSprite, which transforms four corners on the CPU, lets
 * PrepareBatch settle texture, alpha and room, and appends two triangles to the shared buffer.
 * Flush draws what has gathered, when state changes, when the buffer fills or when the frame ends.
 * The pending count, lock flags and remembered texture and alpha must stay in step with the
 * device, so a reset rebuilds them through CreateVertexBuffer and Configure.
 */
#include "engine/video/video_device.h"

#include <cmath>
#include <cstring>

#include "engine/app/application.h"
#include "engine/app/show_directx_error.h"
#include "engine/image/image_decoder.h"
#include "engine/video/texture.h"
#include "platform/graphics_device.h"
#include "platform/graphics_interface.h"
#include "platform/graphics_surface.h"
#include "platform/graphics_texture.h"
#include "platform/graphics_vertex_buffer.h"
#include "platform/math_matrix.h"
#include "platform/os_message_box.h"
#include "platform/os_time.h"
#include "platform/os_window.h"

namespace torvane {

namespace gfx = platform::gfx;
using platform::Failed;
using platform::Result;
using platform::Succeeded;

namespace {

// Counted in triangles, as are capacity_ and pending_. A sprite takes two, so a full buffer of
// 1024 holds 512 sprites.
constexpr uint32_t kMaxCapacity = 1024;
constexpr uint32_t kBytesPerTriangle = 3 * sizeof(gfx::VertexRecord);
constexpr uint32_t kVertexFormat = gfx::kFvfXyz | gfx::kFvfDiffuse | gfx::kFvfTex1;

// Adapters whose hardware vertex processing is not to be trusted.
struct AdapterId {
    uint32_t vendor;
    uint32_t device;
};
constexpr AdapterId kSoftwareVertexAdapters[] = {
    {0x8086, 0x2572},
    {0x8086, 0x3582},
    {0x8086, 0x2562},
    {0x8086, 0x3577},
};

// The texture factor's alpha byte: the low 8 bits of alpha x 255 truncated.
uint32_t FactorAlpha(float alpha) {
    // The cast truncates and the mask wraps, with no clamping: 0.5 gives 127.5 and so 127, 1.0
    // gives 255, but 2.0 gives 510, whose low byte is 254.
    float product = alpha * 255.0f;
    // Converting a float that does not fit an int is undefined, so the test comes before the cast.
    // It is written negated because a comparison with NaN is false, which sends NaN down the same
    // path.
    if (!(std::fabs(product) < 2147483648.0f)) return 0;  // NaN or beyond any int
    return static_cast<uint32_t>(static_cast<int32_t>(product)) & 0xFF;
}

}  // namespace

VideoDevice* VideoDevice::instance_ = nullptr;

VideoDevice::VideoDevice() {
    interface_ = gfx::Interface::Create();
    instance_ = this;
}

VideoDevice::~VideoDevice() {
    // A newer device may have taken over the pointer, so only the current holder clears it.
    if (instance_ == this) instance_ = nullptr;
    // The device holds the bound texture; let it go so the device can end.
    if (device_) device_->SetTexture(0, nullptr);
    vertexBuffer_.reset();
    device_.reset();
}

bool VideoDevice::Fail(Result result, const char16_t* message) {
    ShowDirectXError(result, message);
    return false;
}

// Create must call this first: it proves interface_ is not null before other code uses it, and
// sets the size limits and the batch capacity that CreateVertexBuffer needs. An adapter that
// reports 500 primitives per call gets a capacity of 500, one that reports 65535 gets 1024.
bool VideoDevice::CheckCaps() {
    gfx::Caps caps;
    Result r = interface_ ? interface_->GetDeviceCaps(&caps) : platform::kErrorNotAvailable;
    if (Failed(r)) {
        ShowDirectXError(r, u"Can't retrieve device-specific information about a device.");
        return false;
    }
    maxTextureWidth_ = caps.maxTextureWidth;
    maxTextureHeight_ = caps.maxTextureHeight;
    capacity_ = caps.maxPrimitiveCount < kMaxCapacity ? caps.maxPrimitiveCount : kMaxCapacity;
    squareOnly_ = (caps.textureCaps & gfx::kTextureCapsSquareOnly) != 0;
    // Sprites need textures with alpha, and blending by source alpha over its inverse. Configure
    // turns these on without a fallback, so an adapter that misses one is refused here.
    return (caps.textureCaps & gfx::kTextureCapsAlpha) && (caps.srcBlendCaps & gfx::kBlendCapsSrcAlpha) &&
           (caps.destBlendCaps & gfx::kBlendCapsInvSrcAlpha);
}

bool VideoDevice::Create(platform::Window* window, int width, int height, bool windowed) {
    return Create(platform::SdlWindowOf(window), width, height, windowed);
}

bool VideoDevice::Create(SDL_Window* window, int width, int height, bool windowed) {
    if (!CheckCaps()) {
        platform::ShowMessageBox(u"Torvane DirectX Subsystem Error", u"Invalid capabilities",
                                 platform::BoxIcon::kError);
        return false;
    }
    gfx::DisplayMode desktop;
    Result r = interface_->GetAdapterDisplayMode(&desktop);
    if (Failed(r)) return Fail(r, u"Can't get adapter display mode.");

    window_ = window;
    width_ = static_cast<uint32_t>(width);
    height_ = static_cast<uint32_t>(height);
    windowed_ = windowed ? 1 : 0;

    backBufferFormat_ = gfx::Format::Unknown;
    // A windowed back buffer takes the desktop's own format. If the adapter refuses that, the mode
    // silently becomes full screen, so windowed_ can differ from what the caller asked for.
    if (windowed_) {
        if (Succeeded(interface_->CheckDeviceType(desktop.format, desktop.format, true)))
            backBufferFormat_ = desktop.format;
        else
            windowed_ = 0;
    }
    if (!windowed_) {
        // The 32-bit format is tried first and the 16-bit one is the fallback. If both fail, r
        // still holds the last error for the message.
        for (gfx::Format f : {gfx::Format::X8R8G8B8, gfx::Format::R5G6B5}) {
            r = interface_->CheckDeviceType(f, f, false);
            if (Succeeded(r)) {
                backBufferFormat_ = f;
                break;
            }
        }
        if (backBufferFormat_ == gfx::Format::Unknown)
            return Fail(r, u"Can't detect appropriate device mode.");
    }

    textureFormat_ = gfx::Format::Unknown;
    // Gives the message below an error to show when the desktop format matches neither branch and
    // no check is run.
    r = platform::kErrorNotAvailable;
    // The texture format follows the depth of the back buffer: 8 bits a channel with the 32-bit
    // format, 4 bits with the 16-bit one. BlitGlyph later chooses its texel layout by this.
    if (backBufferFormat_ == gfx::Format::X8R8G8B8) {
        r = interface_->CheckDeviceFormat(gfx::Format::X8R8G8B8, 0, gfx::Format::A8R8G8B8);
        if (Succeeded(r)) textureFormat_ = gfx::Format::A8R8G8B8;
    } else if (backBufferFormat_ == gfx::Format::R5G6B5) {
        r = interface_->CheckDeviceFormat(gfx::Format::R5G6B5, 0, gfx::Format::A4R4G4B4);
        if (Succeeded(r)) textureFormat_ = gfx::Format::A4R4G4B4;
    }
    if (textureFormat_ == gfx::Format::Unknown) return Fail(r, u"Can't detect appropriate texture format.");

    r = CreateDevice();
    if (Failed(r)) return Fail(r, u"Can't create a device to represent the display adapter.");
    r = CreateVertexBuffer();
    if (Failed(r)) return Fail(r, u"Can't create a vertex buffer.");
    r = Configure();
    if (Failed(r)) return Fail(r, u"Can't configure DirectX device.");
    return true;
}

// Used for both creation and reset, so the two agree on the mode. Windowed mode leaves the
// back-buffer size at the structure's defaults; full screen must name the exact size.
gfx::PresentParams VideoDevice::Presentation() const {
    gfx::PresentParams p;
    p.swapEffect = gfx::SwapEffect::Discard;
    p.backBufferFormat = backBufferFormat_;
    if (windowed_) {
        p.windowed = true;
    } else {
        p.windowed = false;
        p.backBufferWidth = width_;
        p.backBufferHeight = height_;
        p.backBufferCount = 1;
        p.fullScreenRefreshRate = 0;
        p.fullScreenPresentationInterval = gfx::kPresentIntervalOne;
    }
    return p;
}

// A listed adapter goes straight to software vertex processing. Others try hardware first and fall
// back to software on any failure, in which case the second result is the one the caller sees.
Result VideoDevice::CreateDevice() {
    gfx::PresentParams params = Presentation();
    uint32_t vendor = 0, device = 0;
    Result r = interface_->GetAdapterIdentifier(&vendor, &device);
    if (Failed(r)) return r;
    for (const AdapterId& id : kSoftwareVertexAdapters) {
        if (id.vendor == vendor && id.device == device)
            return interface_->CreateDevice(window_, gfx::kCreateSoftwareVertexProcessing, params, &device_);
    }
    r = interface_->CreateDevice(window_, gfx::kCreateHardwareVertexProcessing, params, &device_);
    if (Succeeded(r)) return r;
    return interface_->CreateDevice(window_, gfx::kCreateSoftwareVertexProcessing, params, &device_);
}

Result VideoDevice::CreateVertexBuffer() {
    // Default-pool memory does not survive a device reset, so ResetDevice comes back here. A new
    // buffer is empty: the pending count restarts at zero, and the first lock has nothing to
    // discard.
    Result r =
        device_->CreateVertexBuffer(capacity_ * kBytesPerTriangle, gfx::kUsageWriteOnly | gfx::kUsageDynamic,
                                    kVertexFormat, gfx::Pool::Default, &vertexBuffer_);
    if (Failed(r)) return r;
    pending_ = 0;
    lockFlags_ = gfx::kLockNoOverwrite;
    return r;
}

Result VideoDevice::Configure() {
    namespace math = platform::math;
    Result r;
    gfx::Material material{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, 0};
    if (Failed(r = device_->SetMaterial(material))) return r;

    math::Matrix4 view;
    math::MatrixLookAtLH(&view, {0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    if (Failed(r = device_->SetTransform(gfx::TransformKind::View, view))) return r;

    // Back-buffer pixels (origin top left, y down) to a centred space with y up.
    math::Matrix4 world{};
    // Vectors are rows, so the translation sits in row 3. At 800 x 600 the pixel (800, 600)
    // becomes (400, -300), which the projection below scales to (1, -1), the bottom right of clip
    // space; pixel (0, 0) ends at (-1, 1).
    world.m[0][0] = 1;
    world.m[1][1] = -1;
    world.m[2][2] = 1;
    world.m[3][3] = 1;
    world.m[3][0] = -static_cast<float>(width_) / 2;
    world.m[3][1] = static_cast<float>(height_) / 2;
    if (Failed(r = device_->SetTransform(gfx::TransformKind::World, world))) return r;

    math::Matrix4 projection{};
    projection.m[0][0] = 2 / static_cast<float>(width_);
    projection.m[1][1] = 2 / static_cast<float>(height_);
    projection.m[2][2] = 1;
    projection.m[3][3] = 1;
    if (Failed(r = device_->SetTransform(gfx::TransformKind::Projection, projection))) return r;

    // Depth testing is off, so overlapping sprites cover each other purely in draw order, and
    // batching must keep that order.
    const std::pair<gfx::RenderState, uint32_t> states[] = {
        {gfx::RenderState::ZEnable, 0},
        {gfx::RenderState::DitherEnable, 1},
        {gfx::RenderState::SpecularEnable, 0},
        {gfx::RenderState::AlphaBlendEnable, 1},
        {gfx::RenderState::SrcBlend, gfx::kBlendSrcAlpha},
        {gfx::RenderState::DestBlend, gfx::kBlendInvSrcAlpha},
        {gfx::RenderState::Lighting, 0},
        {gfx::RenderState::CullMode, gfx::kCullCounterClockwise},
        {gfx::RenderState::TextureFactor, 0xFFFFFFFFu},
    };
    for (const auto& [state, value] : states)
        if (Failed(r = device_->SetRenderState(state, value))) return r;

    // Colour is texture times vertex colour, because the second colour argument keeps its default,
    // which at stage 0 is the diffuse colour. Alpha is texture alpha times the texture factor, so
    // the alpha bits of the vertex colour play no part and a new sprite alpha needs a render state
    // change.
    const std::pair<gfx::StageState, uint32_t> stage[] = {
        {gfx::StageState::ColorOp, gfx::kTopModulate},        {gfx::StageState::ColorArg1, gfx::kArgTexture},
        {gfx::StageState::AlphaOp, gfx::kTopModulate},        {gfx::StageState::AlphaArg1, gfx::kArgTexture},
        {gfx::StageState::AlphaArg2, gfx::kArgTextureFactor}, {gfx::StageState::MagFilter, gfx::kFilterPoint},
        {gfx::StageState::MinFilter, gfx::kFilterPoint},      {gfx::StageState::AddressU, gfx::kAddressClamp},
        {gfx::StageState::AddressV, gfx::kAddressClamp},
    };
    for (const auto& [state, value] : stage)
        if (Failed(r = device_->SetTextureStageState(0, state, value))) return r;

    if (Failed(r = device_->SetVertexShader(kVertexFormat))) return r;
    // The stride is the whole record, including the trailing pair that the vertex format does not
    // describe.
    if (Failed(r = device_->SetStreamSource(0, vertexBuffer_.get(), sizeof(gfx::VertexRecord)))) return r;
    // These match the state just set: no texture chosen yet, and a texture factor of full alpha. A
    // stale value would make PrepareBatch skip a change that the device needs.
    currentTexture_ = nullptr;
    currentAlpha_ = 1.0f;
    return platform::kOk;
}

bool VideoDevice::ResetDevice() {
    // Direct3D refuses to reset while a default-pool resource is alive, so the buffer goes first.
    // Triangles still pending in it are lost.
    vertexBuffer_.reset();
    Result r = device_->Reset(Presentation());
    if (Failed(r)) return Fail(r, u"Can't reset video device");
    // A success code other than plain OK also counts as not ready, but shows no error box.
    if (r != platform::kOk) return false;
    r = CreateVertexBuffer();
    if (Failed(r)) return Fail(r, u"Can't restore vertex buffer");
    Configure();
    return true;
}

bool VideoDevice::Restore() {
    if (!device_) return false;
    Result r = device_->TestCooperativeLevel();
    if (r == platform::kOk) return true;
    // A lost device cannot be reset yet. The short sleep keeps a caller that retries every frame
    // from spinning; a later call sees the not-reset code and does the rebuild.
    if (r == platform::kErrorDeviceLost) {
        platform::Sleep(10);
        return false;
    }
    if (r == platform::kErrorDeviceNotReset) return ResetDevice();
    return false;
}

bool VideoDevice::BeginFrame(bool clear) {
    if (!Restore()) return false;
    if (clear && Failed(device_->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0))) return false;
    return Succeeded(device_->BeginScene());
}

bool VideoDevice::EndFrame() {
    if (!device_) return false;
    // Pending triangles must be drawn while the scene is still open, hence before EndScene.
    if (!Flush()) return false;
    if (Failed(device_->EndScene())) return false;
    Result r = device_->Present();
    // When the device is lost during presenting, the result tells whether it is usable again, not
    // whether this frame was shown.
    if (r == platform::kErrorDeviceLost) return Restore();
    return Succeeded(r);
}

void VideoDevice::SetWindowed(bool windowed) {
    uint32_t value = windowed ? 1 : 0;
    if (value == windowed_) return;
    windowed_ = value;
    // The window takes its new style before the device is reset for the new mode. With no device
    // yet, only the flag and the style change.
    if (Application* app = Application::Instance()) app->SetWindowStyle(windowed);
    if (device_) ResetDevice();
}

TexturePtr VideoDevice::CreateTexture(uint32_t width, uint32_t height) {
    if (!device_ || width > maxTextureWidth_ || height > maxTextureHeight_) return nullptr;
    return std::make_unique<Texture>(width, height, device_, squareOnly_, textureFormat_);
}

TexturePtr VideoDevice::CreateTextureFromImage(const SharedBuffer& bytes) {
    if (!device_) return nullptr;
    SharedPtr<ImageDecoder> decoder = ImageDecoder::Create(bytes);
    if (!decoder) return nullptr;
    uint32_t width = 0, height = 0;
    if (!decoder->ReadHeader(bytes, width, height)) return nullptr;
    // The header's size is checked before a texture is made, so an empty or oversized image costs
    // no device memory. Fill then continues with the same decoder.
    if (width == 0 || height == 0 || width > maxTextureWidth_ || height > maxTextureHeight_) return nullptr;
    TexturePtr texture = std::make_unique<Texture>(width, height, device_, squareOnly_, textureFormat_);
    if (!texture->Fill(*decoder)) return nullptr;
    return texture;
}

TexturePtr VideoDevice::CopyBackBuffer() {
    if (!device_) return nullptr;
    std::unique_ptr<gfx::Surface> surface;
    if (Failed(device_->GetBackBuffer(0, &surface))) return nullptr;
    return std::make_unique<Texture>(device_, *surface, squareOnly_, textureFormat_);
}

bool VideoDevice::DrawSprite(const Texture* texture, const Matrix& matrix, const Tint& tint,
                             const FrameRect& rect) {
    // A texture without a device texture draws nothing (it would come out as
    // an untextured box).
    if (!device_ || !vertexBuffer_ || !texture || !texture->DeviceTexture()) return false;
    // Takes a copy, since multiplying the returned reference itself would spoil the cached product
    // for later sprites.
    Matrix m = HalfPixelThenLocal();
    m.Multiply(matrix);

    // The quad starts at the local origin, not at the rectangle's corner: a source from 32 to 48
    // covers 0 to 16 before the transform. The rectangle's position only selects texels.
    float w = Matrix::ToFloat(rect.GetWidth());
    float h = Matrix::ToFloat(rect.GetHeight());
    platform::math::Vector4 corner[4];
    const float cx[4] = {0, w, 0, w};
    const float cy[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) platform::math::Vec4Transform(&corner[i], {cx[i], cy[i], 0, 1}, m.Raw());

    // Texture coordinate per image pixel. If 100 pixels span 0.5 of u, su is 0.005 and pixel 40
    // maps to 0.2.
    float su = (texture->UEnd() - texture->UStart()) / static_cast<float>(texture->Width());
    float sv = (texture->VEnd() - texture->VStart()) / static_cast<float>(texture->Height());
    FixedVector topLeft = rect.GetTopLeft();
    FixedVector bottomRight = rect.GetBottomRight();
    float uL = Matrix::ToFloat(topLeft.x) * su;
    float uR = Matrix::ToFloat(bottomRight.x) * su;
    float vT = Matrix::ToFloat(topLeft.y) * sv;
    float vB = Matrix::ToFloat(bottomRight.y) * sv;

    auto record = [&](int c, float u, float v) {
        return gfx::VertexRecord{corner[c].x, corner[c].y, 0.0f, tint.colour, u, v, {0, 0}};
    };
    // Clockwise on the screen unless the transform mirrors the quad.
    const gfx::VertexRecord quad[6] = {
        record(0, uL, vT), record(3, uR, vB), record(2, uL, vB),
        record(0, uL, vT), record(1, uR, vT), record(3, uR, vB),
    };

    // This must come before the lock, because it may flush, which changes both pending_ and
    // lockFlags_.
    if (!PrepareBatch(texture->DeviceTexture(), Matrix::ToFloat(tint.alpha), 2)) return false;
    void* data = nullptr;
    if (Failed(vertexBuffer_->Lock(pending_ * kBytesPerTriangle, sizeof(quad), &data, lockFlags_)))
        return false;
    std::memcpy(data, quad, sizeof(quad));
    if (Failed(vertexBuffer_->Unlock())) return false;
    // Counted only after the unlock succeeds, so a failed write is never drawn; the next sprite
    // reuses its place. Later locks must not discard, or the triangles already gathered would be
    // thrown away.
    pending_ += 2;
    lockFlags_ = gfx::kLockNoOverwrite;
    return true;
}

const Matrix& VideoDevice::HalfPixelThenLocal() {
    // The local transform changes seldom between quads: the product is kept
    // until it does.
    if (!halfPixelValid_ ||
        std::memcmp(&cachedLocal_.Raw(), &localTransform_.Raw(), sizeof(cachedLocal_.Raw())) != 0) {
        // The raw value -32768 is -0.5, as 65536 is one. Direct3D of this generation puts pixel
        // centres on whole coordinates, so the shift lines texels up with pixels under point
        // filtering.
        halfPixelLocal_.SetTranslation(Fixed::FromRaw(-32768), Fixed::FromRaw(-32768));
        halfPixelLocal_.Multiply(localTransform_);
        cachedLocal_ = localTransform_;
        halfPixelValid_ = true;
    }
    return halfPixelLocal_;
}

bool VideoDevice::DrawSpriteAt(Fixed x, Fixed y, const Texture* texture, uint32_t sourceX, uint32_t sourceY,
                               uint32_t sourceWidth, uint32_t sourceHeight, Fixed alpha) {
    FrameRect rect(Fixed(sourceX), Fixed(sourceY), Fixed(sourceX + sourceWidth),
                   Fixed(sourceY + sourceHeight));
    Tint tint;
    tint.ScaleAlpha(alpha);
    Matrix matrix;
    matrix.SetTranslation(x, y);
    return DrawSprite(texture, matrix, tint, rect);
}

bool VideoDevice::DrawImage(const Texture* texture, const Matrix& matrix, const Tint& tint) {
    if (!texture) return false;
    return DrawSprite(texture, matrix, tint,
                      FrameRect(Fixed(0), Fixed(0), Fixed(texture->Width()), Fixed(texture->Height())));
}

// Pending triangles must be drawn under the state they were gathered for, so each change flushes
// first. The remembered value is updated only after the device accepts the new one, so a failed
// change is tried again.
bool VideoDevice::PrepareBatch(gfx::Texture* texture, float alpha, uint32_t needed) {
    if (texture != currentTexture_) {
        if (!Flush()) return false;
        if (Failed(device_->SetTexture(0, texture))) return false;
        currentTexture_ = texture;
    }
    // The tolerance is finer than one alpha step of 1/255, about 0.0039. Skipped values are not
    // remembered, so a slow fade is still noticed once it has drifted far enough from the alpha in
    // use.
    if (std::fabs(alpha - currentAlpha_) > 0.001f) {
        if (!Flush()) return false;
        // An alpha of 0.5 gives 0x7FFFFFFF: 127 in the top byte, with the colour bits left white.
        if (Failed(device_->SetRenderState(gfx::RenderState::TextureFactor,
                                           FactorAlpha(alpha) << 24 | 0x00FFFFFFu)))
            return false;
        currentAlpha_ = alpha;
    }
    // With a capacity of 1024 and 1023 pending, one place is left for a quad that needs two, so
    // the batch is drawn first.
    if (capacity_ - pending_ < needed) return Flush();
    return true;
}

bool VideoDevice::Flush() {
    if (pending_ == 0) return true;
    if (Failed(device_->DrawPrimitive(gfx::PrimitiveType::TriangleList, 0, pending_))) return false;
    // The card may still be reading the vertices just submitted. Discarding at the next lock gets
    // fresh memory instead of waiting, and filling restarts at offset zero.
    lockFlags_ = gfx::kLockDiscard;
    pending_ = 0;
    return true;
}

bool VideoDevice::BlitGlyph(Texture* texture, uint32_t x, uint32_t y, uint32_t colour,
                            const uint8_t* coverage, int32_t pitch, uint32_t width, uint32_t height) {
    if (!texture || !texture->DeviceTexture() || !coverage) return false;
    const bool sixteen = textureFormat_ == gfx::Format::A4R4G4B4;
    // A form wider than the texture's texels would write past the locked rows.
    if (gfx::BytesPerPixel(texture->DeviceTexture()->format()) != (sixteen ? 2u : 4u)) return false;
    if (width == 0 || height == 0) return false;
    // The sums are made in 64 bits so that they cannot wrap before being compared with the
    // rectangle's signed range.
    if (uint64_t{x} + width > INT32_MAX || uint64_t{y} + height > INT32_MAX) return false;
    gfx::Rect area{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + width),
                   static_cast<int32_t>(y + height)};
    gfx::LockedRect locked;
    if (Failed(texture->DeviceTexture()->LockRect(0, &locked, &area, 0))) return false;
    const uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    // The locked pointer already stands at the area's top left, so x and y are not added again.
    auto* row = static_cast<uint8_t*>(locked.bits);
    const uint8_t* source = coverage;
    for (uint32_t j = 0; j < height; ++j) {
        if (sixteen) {
            auto* texel = reinterpret_cast<uint16_t*>(row);
            // Keeps the top four bits of each channel. Red 0xFF, green 0x80 and blue 0x40 give
            // 0xF84, and coverage 0xC0 makes the texel 0xCF84. Coverage replaces the old alpha;
            // nothing is blended.
            const uint32_t rgb = (red & 0xF0) << 4 | (green & 0xF0) | blue >> 4;
            for (uint32_t i = 0; i < width; ++i)
                texel[i] = static_cast<uint16_t>((source[i] & 0xF0) << 8 | rgb);
        } else {
            auto* texel = reinterpret_cast<uint32_t*>(row);
            const uint32_t rgb = red << 16 | green << 8 | blue;
            for (uint32_t i = 0; i < width; ++i) texel[i] = uint32_t{source[i]} << 24 | rgb;
        }
        // Both pitches are in bytes and may exceed the row's width; the source pitch is signed, so
        // rows stored bottom up work too.
        source += pitch;
        row += locked.pitch;
    }
    return Succeeded(texture->DeviceTexture()->UnlockRect(0));
}

}  // namespace torvane

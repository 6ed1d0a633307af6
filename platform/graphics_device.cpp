/*
 * Runs a fixed-function style 3D device on SDL's 2D renderer. The state setters only record
 * values; DrawPrimitive reads them together, transforms and culls triangles on the CPU into
 * screen_, and passes the survivors to SDL as geometry or, for textured draws on a software
 * renderer, turns upright quads into blits. Drawing lands in target_, which Apply creates and
 * Present scales into the window. Draws must sit between BeginScene and EndScene. Once SDL reports
 * its textures lost, draws succeed without effect and Present fails until a Reset succeeds.
 */
#include "platform/graphics_device.h"

#include "platform/frame_fit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/graphics_interface.h"
#include "platform/graphics_surface.h"
#include "platform/graphics_test_hooks.h"
#include "platform/graphics_texture.h"
#include "platform/graphics_vertex_buffer.h"

namespace platform::gfx {

namespace {

// The one vertex layout accepted; DrawPrimitive copies raw buffer bytes into VertexRecord on the
// strength of it.
constexpr uint32_t kVertexFormat = kFvfXyz | kFvfDiffuse | kFvfTex1;
constexpr uint32_t kStride = sizeof(VertexRecord);
// Coordinates beyond this are dropped rather than handed to the rasteriser,
// whose fixed-point set-up would overflow.
constexpr float kCoordinateLimit = 16777216.0f;
// Grid steps per pixel: 10.99999 * 256 is about 2815.997, which rounds to 2816 and so back to
// exactly 11.
constexpr float kSnap = 256.0f;

constexpr uint32_t kBlendZero = 1;
constexpr uint32_t kBlendOne = 2;
constexpr uint32_t kTopSelectArg1 = 2;
constexpr uint32_t kArgCurrent = 1;
constexpr uint32_t kAddressWrap = 1;

float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // NaN included
    return v < 1.0f ? v : 1.0f;
}

}  // namespace

// The device takes over the renderer and destroys it at the end, but the window stays the
// caller's. The event watch holds this object's address until the destructor removes it.
Device::Device(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SetDefaultState();
    SDL_AddEventWatch(&Device::EventWatch, this);
}

Device::~Device() {
    // The watch goes first, so that no event reaches an object being torn down.
    SDL_DelEventWatch(&Device::EventWatch, this);
    // Letting go of the bound texture may destroy it, so this comes before the walk over
    // textures_.
    texture_.reset();
    for (Texture* t : textures_) {
        // SDL textures belong to the renderer and have to go before it does. Callers may hold
        // textures and buffers longer than the device, hence the cleared back pointers.
        t->DropRendererTexture();
        t->device_ = nullptr;
    }
    for (VertexBuffer* b : vertexBuffers_) b->device_ = nullptr;
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
}

int Device::EventWatch(void* self, SDL_Event* event) {
    // The renderer lost its textures: they come back from their pixel copies
    // once the owner resets the device.
    if (event->type == SDL_RENDER_DEVICE_RESET) static_cast<Device*>(self)->resetPending_ = true;
    return 0;
}

bool Device::Lost() const {
    // Asking here does not use up a simulated loss; only TestCooperativeLevel counts those down.
    return TestHooks::Get().lostAnswers > 0 || resetPending_;
}

// Both state arrays are indexed by enum value, zeroed and then given their non-zero defaults. The
// bindings go too: with no stream and a vertex format of 0, DrawPrimitive refuses until the caller
// sets them again.
void Device::SetDefaultState() {
    math::MatrixIdentity(&world_);
    math::MatrixIdentity(&view_);
    math::MatrixIdentity(&projection_);
    std::fill(std::begin(renderStates_), std::end(renderStates_), 0u);
    std::fill(std::begin(stageStates_), std::end(stageStates_), 0u);
    auto rs = [this](RenderState s, uint32_t v) { renderStates_[static_cast<uint32_t>(s)] = v; };
    rs(RenderState::CullMode, kCullCounterClockwise);
    rs(RenderState::SrcBlend, kBlendOne);
    rs(RenderState::DestBlend, kBlendZero);
    rs(RenderState::TextureFactor, 0xFFFFFFFFu);
    rs(RenderState::Lighting, 1);
    auto ss = [this](StageState s, uint32_t v) { stageStates_[static_cast<uint32_t>(s)] = v; };
    ss(StageState::ColorOp, kTopModulate);
    ss(StageState::ColorArg1, kArgTexture);
    ss(StageState::ColorArg2, kArgCurrent);
    ss(StageState::AlphaOp, kTopSelectArg1);
    ss(StageState::AlphaArg1, kArgTexture);
    ss(StageState::AlphaArg2, kArgCurrent);
    ss(StageState::AddressU, kAddressWrap);
    ss(StageState::AddressV, kAddressWrap);
    ss(StageState::MagFilter, kFilterPoint);
    ss(StageState::MinFilter, kFilterPoint);
    vertexFormat_ = 0;
    stream_ = nullptr;
    stride_ = 0;
    texture_.reset();
}

Result Device::Apply(const PresentParams& params) {
    if (!IsDisplayFormat(params.backBufferFormat)) return kErrorInvalidCall;
    int width = static_cast<int>(params.backBufferWidth);
    int height = static_cast<int>(params.backBufferHeight);
    // In a window, a zero dimension takes the window's own: 0x480 in an 800x600 window gives
    // 800x480. Full screen has no such fallback and is refused.
    if (params.windowed && (width == 0 || height == 0)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (width == 0) width = w;
        if (height == 0) height = h;
    }
    if (width <= 0 || height <= 0) return kErrorInvalidCall;
    // The parameters are checked before this point, so a bad call leaves the old target intact.
    // From here on the old one is gone, and a failed creation leaves target_ null.
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) return kErrorOutOfVideoMemory;
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    // The target stays bound after this call; drawing, clearing and GetBackBuffer rely on that,
    // and Present binds it again.
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // A new target texture has undefined contents until it is cleared.
    SDL_RenderClear(renderer_);
    // Full screen waits for the retrace; a window presents at once.
    SDL_RenderSetVSync(renderer_,
                       !params.windowed && params.fullScreenPresentationInterval == kPresentIntervalOne);
    backBufferWidth_ = static_cast<uint32_t>(width);
    backBufferHeight_ = static_cast<uint32_t>(height);
    backBufferFormat_ = params.backBufferFormat;
    inScene_ = false;
    SetDefaultState();
    return kOk;
}

Result Device::TestCooperativeLevel() {
    TestHooks& hooks = TestHooks::Get();
    // With lostAnswers at 2, two calls report a lost device; after that the answer depends on
    // resetPending_, and "not reset" tells the owner to call Reset.
    if (hooks.lostAnswers > 0) {
        --hooks.lostAnswers;
        return kErrorDeviceLost;
    }
    return resetPending_ ? kErrorDeviceNotReset : kOk;
}

// Each check runs only while r is still success, so the first failure wins. Any refusal, even one
// over a live vertex buffer, leaves the device pending, and nothing is drawn or presented until a
// later call succeeds.
Result Device::Reset(const PresentParams& params) {
    Result r = TestHooks::Get().FailureOf(Call::Reset);
    if (!r && TestHooks::Get().lostAnswers > 0) r = kErrorDeviceLost;
    // The caller has to destroy its vertex buffers before a reset; textures may stay, since their
    // pixels are kept outside the renderer.
    if (!r && !vertexBuffers_.empty()) r = kErrorInvalidCall;
    if (!r) {
        // Only after a real loss are the SDL textures stale. Dropping them is enough here, because
        // DrawPrimitive calls Upload before it uses a texture.
        if (resetPending_) {
            for (Texture* t : textures_) t->DropRendererTexture();
        }
        r = Apply(params);
    }
    // A device whose reset failed waits for another one.
    resetPending_ = Failed(r);
    return r;
}

Result Device::SetMaterial(const Material&) {
    // The material itself is ignored, as DrawPrimitive computes no lighting.
    return TestHooks::Get().FailureOf(Call::SetMaterial);
}

static math::Matrix4* TransformSlot(TransformKind kind, math::Matrix4& world, math::Matrix4& view,
                                    math::Matrix4& projection) {
    switch (kind) {
        case TransformKind::World:
            return &world;
        case TransformKind::View:
            return &view;
        case TransformKind::Projection:
            return &projection;
    }
    // A value outside the enum ends up here, and both callers turn the null into an invalid call.
    return nullptr;
}

Result Device::SetTransform(TransformKind kind, const math::Matrix4& matrix) {
    // A failure set by the tests returns before anything is stored, so the previous matrix
    // survives. The other setters with this check behave the same way.
    if (Result r = TestHooks::Get().FailureOf(Call::SetTransform)) return r;
    math::Matrix4* slot = TransformSlot(kind, world_, view_, projection_);
    if (!slot) return kErrorInvalidCall;
    *slot = matrix;
    return kOk;
}

Result Device::GetTransform(TransformKind kind, math::Matrix4* matrix) const {
    // The cast lets one helper serve both directions; nothing is written through it here.
    auto* self = const_cast<Device*>(this);
    math::Matrix4* slot = TransformSlot(kind, self->world_, self->view_, self->projection_);
    if (!slot || !matrix) return kErrorInvalidCall;
    *matrix = *slot;
    return kOk;
}

Result Device::SetRenderState(RenderState state, uint32_t value) {
    if (Result r = TestHooks::Get().FailureOf(Call::SetRenderState)) return r;
    uint32_t index = static_cast<uint32_t>(state);
    // The index is checked but the value is not: DrawPrimitive compares against the few values it
    // knows and treats others as its default case.
    if (index >= std::size(renderStates_)) return kErrorInvalidCall;
    renderStates_[index] = value;
    return kOk;
}

Result Device::GetRenderState(RenderState state, uint32_t* value) const {
    uint32_t index = static_cast<uint32_t>(state);
    if (index >= std::size(renderStates_) || !value) return kErrorInvalidCall;
    *value = renderStates_[index];
    return kOk;
}

Result Device::SetTextureStageState(uint32_t stage, StageState state, uint32_t value) {
    if (Result r = TestHooks::Get().FailureOf(Call::SetTextureStageState)) return r;
    uint32_t index = static_cast<uint32_t>(state);
    // There is a single texture stage, so any other number is an error.
    if (stage != 0 || index >= std::size(stageStates_)) return kErrorInvalidCall;
    stageStates_[index] = value;
    return kOk;
}

Result Device::SetVertexShader(uint32_t vertexFormat) {
    if (vertexFormat != kVertexFormat) return kErrorInvalidCall;
    vertexFormat_ = vertexFormat;
    return kOk;
}

Result Device::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride) {
    // Null unbinds the stream. Only a plain pointer is kept, unlike the shared reference that
    // SetTexture takes.
    if (stream != 0 || (buffer && buffer->device_ != this)) return kErrorInvalidCall;
    stream_ = buffer;
    stride_ = stride;
    return kOk;
}

Result Device::SetTexture(uint32_t stage, Texture* texture) {
    if (Result r = TestHooks::Get().FailureOf(Call::SetTexture)) return r;
    if (stage != 0 || (texture && texture->device_ != this)) return kErrorInvalidCall;
    // The shared reference keeps a bound texture alive even when the caller lets go of it.
    texture_ = texture ? texture->shared_from_this() : nullptr;
    return kOk;
}

Result Device::CreateVertexBuffer(uint32_t length, uint32_t /*usage*/, uint32_t /*vertexFormat*/, Pool pool,
                                  std::unique_ptr<VertexBuffer>* buffer) {
    if (Result r = TestHooks::Get().FailureOf(Call::CreateVertexBuffer)) return r;
    if (!buffer || length == 0 || pool != Pool::Default) return kErrorInvalidCall;
    // The trailing parentheses zero the bytes, and the nothrow form turns a failed allocation into
    // an error code rather than an exception.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[length]());
    if (!bytes) return kErrorOutOfMemory;
    std::unique_ptr<VertexBuffer> created(new VertexBuffer(this, length, std::move(bytes)));
    // The set lets Reset see that a buffer still exists and lets the destructor detach it;
    // ownership goes to the caller.
    vertexBuffers_.insert(created.get());
    *buffer = std::move(created);
    return kOk;
}

Result Device::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t /*usage*/,
                             Format format, Pool pool, std::shared_ptr<Texture>* texture) {
    if (Result r = TestHooks::Get().FailureOf(Call::CreateTexture)) return r;
    if (!texture || levels != 1 || pool != Pool::Managed || !IsTextureFormat(format))
        return kErrorInvalidCall;
    Caps caps = CurrentCaps();
    if (width == 0 || height == 0 || width > caps.maxTextureWidth || height > caps.maxTextureHeight)
        return kErrorInvalidCall;
    if ((caps.textureCaps & kTextureCapsSquareOnly) && width != height) return kErrorInvalidCall;
    std::vector<uint8_t> pixels;
    try {
        // Widening before the product keeps it out of 32-bit arithmetic. New pixels start as zero.
        pixels.resize(static_cast<size_t>(width) * height * BytesPerPixel(format));
    } catch (const std::bad_alloc&) {
        return kErrorOutOfMemory;
    }
    std::shared_ptr<Texture> created(new Texture(this, width, height, format, std::move(pixels)));
    textures_.insert(created.get());
    *texture = std::move(created);
    return kOk;
}

Result Device::Clear(uint32_t flags, uint32_t colour, float, uint32_t) {
    if (Result r = TestHooks::Get().FailureOf(Call::Clear)) return r;
    if (!(flags & kClearTarget)) return kErrorInvalidCall;
    // A lost device accepts the call without effect; the caller learns of the loss from Present or
    // TestCooperativeLevel.
    if (Lost()) return kOk;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The colour is packed as ARGB: 0x80FF2010 gives red FF, green 20, blue 10 and alpha 80.
    SDL_SetRenderDrawColor(renderer_, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                           colour >> 24);
    return SDL_RenderClear(renderer_) == 0 ? kOk : kErrorFail;
}

Result Device::BeginScene() {
    if (Result r = TestHooks::Get().FailureOf(Call::BeginScene)) return r;
    // Scenes do not nest; a second begin without an end is an error.
    if (inScene_) return kErrorInvalidCall;
    inScene_ = true;
    return kOk;
}

Result Device::EndScene() {
    if (Result r = TestHooks::Get().FailureOf(Call::EndScene)) return r;
    if (!inScene_) return kErrorInvalidCall;
    inScene_ = false;
    return kOk;
}

// Validates the call, records it for tests, gathers the state, then projects each triangle to
// pixels and keeps the visible ones at the front of screen_. The surviving triangles stay in
// submission order, which blending depends on.
Result Device::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    TestHooks& hooks = TestHooks::Get();
    if (Result r = hooks.FailureOf(Call::DrawPrimitive)) return r;
    if (type != PrimitiveType::TriangleList || !inScene_ || !stream_ || stride_ != kStride ||
        vertexFormat_ != kVertexFormat || stream_->locked_)
        return kErrorInvalidCall;
    // Counted in 64 bits: 1500000000 triangles need 4500000000 vertices, which would wrap in 32
    // bits and slip past the length check.
    uint64_t vertices = static_cast<uint64_t>(primitiveCount) * 3;
    if ((startVertex + vertices) * kStride > stream_->length()) return kErrorInvalidCall;
    if (hooks.recordDrawCalls) hooks.drawCallTriangles.push_back(primitiveCount);
    const auto* records = reinterpret_cast<const uint8_t*>(stream_->bytes()) + startVertex * kStride;
    // Recording comes before the lost check, so tests see the submitted vertices even when nothing
    // is drawn.
    if (hooks.recordVertices) {
        hooks.lastDrawnVertices.resize(vertices);
        std::memcpy(hooks.lastDrawnVertices.data(), records, vertices * kStride);
    }
    if (Lost() || primitiveCount == 0) return kOk;

    SDL_Texture* sdlTexture = nullptr;
    if (texture_) {
        // sdl_ is read only after Upload succeeds, since a reset may have dropped the earlier one.
        if (!texture_->Upload()) return kErrorOutOfVideoMemory;
        sdlTexture = texture_->sdl_;
    }

    math::Matrix4 worldView, transform;
    // Combined once per draw, in world, view, projection order, so that each vertex needs a single
    // transform.
    math::MatrixMultiply(&worldView, world_, view_);
    math::MatrixMultiply(&transform, worldView, projection_);
    const float halfWidth = 0.5f * static_cast<float>(backBufferWidth_);
    const float halfHeight = 0.5f * static_cast<float>(backBufferHeight_);

    const uint32_t* rs = renderStates_;
    const uint32_t factor = rs[static_cast<uint32_t>(RenderState::TextureFactor)];
    const bool modulateColour = stageStates_[static_cast<uint32_t>(StageState::ColorOp)] == kTopModulate;
    // Alpha comes from the texture factor or is opaque: a factor of 0x80FFFFFF gives 128 under
    // this pairing and 255 otherwise. The alpha byte of the vertex colour is not used.
    const bool alphaFromFactor =
        stageStates_[static_cast<uint32_t>(StageState::AlphaOp)] == kTopModulate &&
        stageStates_[static_cast<uint32_t>(StageState::AlphaArg2)] == kArgTextureFactor;
    const uint8_t alpha = alphaFromFactor ? static_cast<uint8_t>(factor >> 24) : 255;
    const uint32_t cull = rs[static_cast<uint32_t>(RenderState::CullMode)];
    // Only the usual source-alpha pairing blends; any other combination replaces what is there.
    const bool blend = rs[static_cast<uint32_t>(RenderState::AlphaBlendEnable)] != 0 &&
                       rs[static_cast<uint32_t>(RenderState::SrcBlend)] == kBlendSrcAlpha &&
                       rs[static_cast<uint32_t>(RenderState::DestBlend)] == kBlendInvSrcAlpha;

    // Sized for the case where every triangle survives, so the pointers taken in the loop stay
    // valid.
    screen_.resize(vertices);
    size_t kept = 0;
    for (uint32_t t = 0; t < primitiveCount; ++t) {
        // Each triangle is written at the kept position, which advances only when it passes every
        // test; a rejected one is overwritten by the next.
        ScreenVertex* out = &screen_[kept];
        bool usable = true;
        for (int i = 0; i < 3; ++i) {
            VertexRecord rec;
            // Copied because the buffer is plain bytes; reading a record in place would assume its
            // type and alignment.
            std::memcpy(&rec, records + (t * 3 + i) * kStride, kStride);
            math::Vector4 clip;
            math::Vec4Transform(&clip, {rec.x, rec.y, rec.z, 1.0f}, transform);
            // With w at 1 the divide would change nothing. A w of 0 gives infinity or NaN, which
            // the coordinate limit below rejects.
            if (clip.w != 1.0f) {
                clip.x /= clip.w;
                clip.y /= clip.w;
            }
            // Viewport, then the half-pixel step between the two pixel-centre
            // conventions.
            float x = (clip.x + 1.0f) * halfWidth + 0.5f;
            // Clip space has y upwards and the screen downwards, hence the subtraction. On a
            // 480-high target, clip y 1 lands at 0.5 and clip y 0 at 240.5.
            float y = (1.0f - clip.y) * halfHeight + 0.5f;
            // Written as a negated "less than" so that NaN fails as well. One bad corner drops the
            // whole triangle, as it is not clipped.
            if (!(std::fabs(x) < kCoordinateLimit && std::fabs(y) < kCoordinateLimit)) usable = false;
            // The rasteriser truncates positions to its coarse sub-pixel grid,
            // so rounding noise of the transforms (10.99999 for 11) would move
            // an edge by a whole step: snap to a finer grid first.
            x = std::nearbyint(x * kSnap) / kSnap;
            y = std::nearbyint(y * kSnap) / kSnap;
            out[i].x = x;
            out[i].y = y;
            if (modulateColour) {
                out[i].r = static_cast<uint8_t>(rec.diffuse >> 16);
                out[i].g = static_cast<uint8_t>(rec.diffuse >> 8);
                out[i].b = static_cast<uint8_t>(rec.diffuse);
            } else {
                // White leaves the texture's colours as they are when modulation is off.
                out[i].r = out[i].g = out[i].b = 255;
            }
            out[i].a = alpha;
            out[i].u = Clamp01(rec.u);
            out[i].v = Clamp01(rec.v);
        }
        if (!usable) continue;
        // Screen y runs down, so a positive cross product is a clockwise turn.
        float cross =
            (out[1].x - out[0].x) * (out[2].y - out[0].y) - (out[1].y - out[0].y) * (out[2].x - out[0].x);
        // A triangle without area covers no pixel.
        if (cross == 0.0f) continue;
        // The state names the winding to remove. Corners (0,0), (10,0), (10,10) give +100, a
        // clockwise turn, so they survive the default setting.
        if (cull == kCullCounterClockwise && cross < 0.0f) continue;
        if (cull == kCullClockwise && cross > 0.0f) continue;
        kept += 3;
    }
    if (kept == 0) return kOk;

    if (TestHooks::Get().skipPixels) return kOk;
    SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    // SDL takes the blend mode of textured geometry from the texture and of plain geometry from
    // the renderer's draw state.
    if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (software_ && sdlTexture) return DrawOnSoftware(*texture_, kept) ? kOk : kErrorFail;
    return Geometry(sdlTexture, 0, kept, false) ? kOk : kErrorFail;
}

// Draws count vertices of screen_ from first on, pointing SDL at the position, colour and texture
// fields inside the interleaved records.
bool Device::Geometry(SDL_Texture* texture, size_t first, size_t count, bool separate) {
    if (count == 0) return true;
    const int stride = static_cast<int>(sizeof(ScreenVertex));
    const ScreenVertex* v = &screen_[first];
    // Indices that share no vertex keep the renderer from taking pairs of
    // triangles for rectangles.
    const int* indices = nullptr;
    if (separate) {
        // The list is 0, 1, 2 and so on, and only ever grows. It needs no offset for first,
        // because v already points there.
        if (separateIndices_.size() < count) {
            size_t had = separateIndices_.size();
            separateIndices_.resize(count);
            for (size_t i = had; i < count; ++i) separateIndices_[i] = static_cast<int>(i);
        }
        indices = separateIndices_.data();
    }
    return SDL_RenderGeometryRaw(renderer_, texture, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r),
                                 stride, &v->u, stride, static_cast<int>(count), indices,
                                 indices ? static_cast<int>(count) : 0, sizeof(int)) == 0;
}

namespace {

// The texel a texture coordinate starts, with rounding noise of the
// coordinate's making (2.9999998 texels for 3) taken as the whole texel.
int TexelAt(float u, uint32_t size) {
    const float t = u * static_cast<float>(size);
    const float whole = std::nearbyint(t);
    // The tolerance is about 0.0039 texel: 3.998 counts as 4, while 3.99 is floored to 3. A
    // coordinate of 1 gives size itself, one past the last texel.
    return static_cast<int>(std::fabs(t - whole) < 1.0f / 256 ? whole : std::floor(t));
}

// The corner of a rectangle a vertex sits on: bit 0 right, bit 1 bottom.
int CornerOf(float x, float y, float right, float bottom) {
    // Exact comparison works because right and bottom were copied from the vertices themselves.
    // The corners number 0 top left, 1 top right, 2 bottom left and 3 bottom right.
    return (x == right ? 1 : 0) | (y == bottom ? 2 : 0);
}

}  // namespace

// Decides whether six vertices are two halves of one axis-aligned, single-coloured rectangle, and
// if so describes it as a blit. On false the outputs are not written and the caller draws
// triangles.
bool Device::UprightQuad(const ScreenVertex* v, uint32_t width, uint32_t height, SDL_Rect* source,
                         SDL_FRect* destination, int* flip) const {
    float left = v[0].x, right = v[0].x, top = v[0].y, bottom = v[0].y;
    for (int i = 1; i < 6; ++i) {
        left = std::min(left, v[i].x);
        right = std::max(right, v[i].x);
        top = std::min(top, v[i].y);
        bottom = std::max(bottom, v[i].y);
    }
    // Minus one marks a side not seen yet, which cannot clash with real values since DrawPrimitive
    // clamps them to 0..1.
    float u[2] = {-1, -1}, w[2] = {-1, -1};  // u at the left and right, v at the top and bottom
    int corners[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        // A vertex off the bounding box's corners means a slanted or uneven shape.
        if ((v[i].x != left && v[i].x != right) || (v[i].y != top && v[i].y != bottom)) return false;
        if (std::memcmp(&v[i].r, &v[0].r, 4) != 0) return false;  // one colour, as a blit takes
        const int column = v[i].x == right ? 1 : 0, row = v[i].y == bottom ? 1 : 0;
        // The texture must run along the screen's axes: u by column, v by row.
        if (u[column] < 0) u[column] = v[i].u;
        if (w[row] < 0) w[row] = v[i].v;
        if (u[column] != v[i].u || w[row] != v[i].v) return false;
        // i / 3 picks the triangle, and each corner sets one bit: corners 0, 1 and 2 make the mask
        // 0111, which lacks corner 3.
        corners[i / 3] |= 1 << CornerOf(v[i].x, v[i].y, right, bottom);
    }
    // Each triangle on three corners, the two leaving out opposite ones: the
    // halves of one rectangle on either side of a diagonal.
    auto missing = [](int mask) {
        for (int c = 0; c < 4; ++c)
            if (mask == (0xF & ~(1 << c))) return c;
        return -1;
    };
    const int a = missing(corners[0]), b = missing(corners[1]);
    // Opposite corners are 0 with 3 and 1 with 2, and both pairs XOR to 3. Two triangles lacking
    // the same or adjacent corners would overlap and are refused.
    if (a < 0 || b < 0 || (a ^ b) != 3) return false;

    // A mirrored quad has its larger texel on the left or at the top. The source rectangle is
    // always given with positive size, and the flip flags carry the mirroring.
    const int u0 = TexelAt(u[0], width), u1 = TexelAt(u[1], width);
    const int v0 = TexelAt(w[0], height), v1 = TexelAt(w[1], height);
    // Both edges in the same texel would make an empty source, so such a quad stays as triangles.
    if (u0 == u1 || v0 == v1) return false;
    *source = {std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
    *destination = {left, top, right - left, bottom - top};
    *flip = (u0 > u1 ? SDL_FLIP_HORIZONTAL : 0) | (v0 > v1 ? SDL_FLIP_VERTICAL : 0);
    return true;
}

// Rewrites the three texture coordinates in place, so it must run once per triangle and after any
// test that needs the original values.
void Device::AimSoftwareSampler(ScreenVertex* v, uint32_t width, uint32_t height) {
    // The software rasteriser interpolates whole texel numbers between the
    // corners and takes one off wherever a triangle's largest number is, so
    // that an unscaled quad shows its texels shifted by one over half its
    // side. Adding that one back here makes the interpolated number the very
    // texel each pixel centre falls in; the texture's extra row and column
    // (a copy of the last) hold the numbers one past the image.
    const float paddedWidth = static_cast<float>(width + 1), paddedHeight = static_cast<float>(height + 1);
    auto aim = [](float* c0, float* c1, float* c2, uint32_t size, float padded) {
        // For a 64-texel side with corners at 0 and 64, the numbers become 0 and 65; divided by
        // the padded 65 they end as 0.5/65 and, after the cap, 1.
        int n[3] = {TexelAt(*c0, size), TexelAt(*c1, size), TexelAt(*c2, size)};
        const int top = std::max({n[0], n[1], n[2]}), low = std::min({n[0], n[1], n[2]});
        float* c[3] = {c0, c1, c2};
        for (int i = 0; i < 3; ++i) {
            // Where all three corners share one number the side has no largest corner to correct.
            if (top > low && n[i] == top) ++n[i];
            // The middle of the wanted texel number, so that the renderer's
            // truncation lands on it.
            *c[i] = std::min(1.0f, (static_cast<float>(n[i]) + 0.5f) / padded);
        }
    };
    aim(&v[0].u, &v[1].u, &v[2].u, width, paddedWidth);
    aim(&v[0].v, &v[1].v, &v[2].v, height, paddedHeight);
}

// Walks the triangles in order, gathering those that are not quads into a run. The run is drawn
// before each blit and once more at the end, so overlapping shapes keep their order.
bool Device::DrawOnSoftware(const Texture& texture, size_t count) {
    SDL_Texture* sdl = texture.sdl_;
    size_t run = 0;  // first vertex of the triangles not yet handed on
    uint32_t modulation = 0;
    bool modulated = false;
    for (size_t t = 0; t < count;) {
        SDL_Rect source;
        SDL_FRect destination;
        int flip = 0;
        // Six vertices must remain before a quad can be tested, or the test would read past the
        // kept ones.
        if (t + 6 <= count &&
            UprightQuad(&screen_[t], texture.width_, texture.height_, &source, &destination, &flip)) {
            // An upright quad is a blit: exact, and far cheaper than two triangles.
            if (!Geometry(sdl, run, t - run, true)) return false;
            const ScreenVertex& c = screen_[t];
            uint32_t rgba;
            std::memcpy(&rgba, &c.r, 4);
            // The modulation is state of the texture, so it is sent only when the colour changes.
            // The flag forces the first one, whatever an earlier draw left behind.
            if (!modulated || rgba != modulation) {
                SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(sdl, c.a);
                modulation = rgba;
                modulated = true;
            }
            int rc = flip ? SDL_RenderCopyExF(renderer_, sdl, &source, &destination, 0.0, nullptr,
                                              static_cast<SDL_RendererFlip>(flip))
                          : SDL_RenderCopyF(renderer_, sdl, &source, &destination);
            if (rc != 0) return false;
            t += 6;
            // The next run starts after the blitted quad.
            run = t;
            continue;
        }
        // Only this triangle is adjusted; the next one is still untouched when the quad test
        // reaches it.
        AimSoftwareSampler(&screen_[t], texture.width_, texture.height_);
        t += 3;
    }
    // Draws whatever is left; an empty run counts as success.
    return Geometry(sdl, run, count - run, true);
}

Result Device::Present() {
    if (Result r = TestHooks::Get().FailureOf(Call::Present)) return r;
    if (Lost()) return kErrorDeviceLost;
    if (TestHooks::Get().skipPixels) return kOk;
    // Null selects the window itself in place of the back buffer texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The clear paints the bars around a frame whose proportions differ from the window's.
    SDL_RenderClear(renderer_);
    int outW = 0, outH = 0;
    // Asked in pixels of the renderer, which can differ from the window's size on high-density
    // displays.
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Keep the frame's proportions inside the window.
    const FrameFit fit =
        FitFrame(static_cast<int>(backBufferWidth_), static_cast<int>(backBufferHeight_), outW, outH);
    SDL_Rect dst{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderCopy(renderer_, target_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    // Without this, the next frame's drawing would go to the window rather than the back buffer.
    SDL_SetRenderTarget(renderer_, target_);
    return kOk;
}

// Returns a copy in the back buffer's format, so writing to the surface does not change what is
// shown.
Result Device::GetBackBuffer(uint32_t index, std::unique_ptr<Surface>* surface) {
    if (Result r = TestHooks::Get().FailureOf(Call::GetBackBuffer)) return r;
    if (index != 0 || !surface) return kErrorInvalidCall;
    std::unique_ptr<Surface> s(new Surface());
    uint32_t w = backBufferWidth_, h = backBufferHeight_;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    // Reads whichever target is bound, which is the back buffer outside Present. The pixels arrive
    // as 32-bit ARGB and are converted below.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                             static_cast<int>(w * 4)) != 0)
        return kErrorFail;
    s->desc_ = {backBufferFormat_, w, h};
    uint32_t bpp = BytesPerPixel(backBufferFormat_);
    s->pitch_ = w * bpp;
    s->pixels_.resize(static_cast<size_t>(s->pitch_) * h);
    for (size_t i = 0; i < argb.size(); ++i) {
        uint32_t p = argb[i];
        if (bpp == 4) {
            // Alpha is forced to opaque, whatever blending left in the target.
            uint32_t x = p | 0xFF000000u;
            std::memcpy(&s->pixels_[i * 4], &x, 4);
        } else {
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Low bits are cut off to fit: FF8040 in 5-6-5 becomes 31, 32 and 8, packed as 0xFC08.
            // The other form keeps five bits per colour and sets the top bit.
            uint16_t x = backBufferFormat_ == Format::R5G6B5
                             ? static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
                             : static_cast<uint16_t>(0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
            std::memcpy(&s->pixels_[i * 2], &x, 2);
        }
    }
    *surface = std::move(s);
    return kOk;
}

// Copies the whole source to the top left of a texture's pixels. The destination must be a texture
// level of this device, while the source may also be a surface with its own pixels.
Result Device::CopyRects(const Surface& source, Surface& destination) {
    if (Result r = TestHooks::Get().FailureOf(Call::CopyRects)) return r;
    Texture* dst = destination.level_.get();
    // Equal formats let the rows be copied as raw bytes, and the size test keeps them inside the
    // destination.
    if (!dst || dst->device_ != this || source.desc_.format != dst->format_ ||
        source.desc_.width > dst->width_ || source.desc_.height > dst->height_)
        return kErrorInvalidCall;
    const uint8_t* from = source.level_ ? source.level_->pixels_.data() : source.pixels_.data();
    uint32_t rowBytes = source.desc_.width * BytesPerPixel(source.desc_.format);
    // Copied row by row because the two pitches may differ.
    for (uint32_t y = 0; y < source.desc_.height; ++y)
        std::memcpy(dst->pixels_.data() + static_cast<size_t>(y) * dst->pitch_,
                    from + static_cast<size_t>(y) * source.pitch_, rowBytes);
    // Only the pixel copy has changed so far; the marked area records that for the Upload at the
    // next draw.
    dst->MarkDirty(
        {0, 0, static_cast<int32_t>(source.desc_.width), static_cast<int32_t>(source.desc_.height)});
    return kOk;
}

}  // namespace platform::gfx

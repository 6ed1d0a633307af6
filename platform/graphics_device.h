#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/graphics_types.h"
#include "platform/math_matrix.h"
#include "platform/result_codes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
union SDL_Event;

namespace platform::gfx {

class Surface;
class Texture;
class VertexBuffer;

// A drawing device on one window. Each frame is drawn into a target of the
// back buffer's size, which Present copies to the window.
//
// Coordinates: a transformed vertex lands on pixel (x, y) when x and y are
// whole, pixel centres sitting on whole coordinates; the device converts to
// the renderer's convention, whose centres sit at half coordinates.
class Device : public std::enable_shared_from_this<Device> {
public:
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    Result TestCooperativeLevel();
    // Fails while any default-pool resource (a vertex buffer) is alive.
    Result Reset(const PresentParams& params);

    Result SetMaterial(const Material& material);
    Result SetTransform(TransformKind kind, const math::Matrix4& matrix);
    Result GetTransform(TransformKind kind, math::Matrix4* matrix) const;
    Result SetRenderState(RenderState state, uint32_t value);
    Result GetRenderState(RenderState state, uint32_t* value) const;
    Result SetTextureStageState(uint32_t stage, StageState state, uint32_t value);
    Result SetVertexShader(uint32_t vertexFormat);
    Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t stride);
    Result SetTexture(uint32_t stage, Texture* texture);

    Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat, Pool pool,
                              std::unique_ptr<VertexBuffer>* buffer);
    Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                         Pool pool, std::shared_ptr<Texture>* texture);

    Result Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil);
    Result BeginScene();
    Result EndScene();
    Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount);
    Result Present();

    // A copy of the back buffer as it is now.
    Result GetBackBuffer(uint32_t index, std::unique_ptr<Surface>* surface);
    // Copies the whole source into the destination's top-left corner; same format.
    Result CopyRects(const Surface& source, Surface& destination);

    uint32_t backBufferWidth() const { return backBufferWidth_; }
    uint32_t backBufferHeight() const { return backBufferHeight_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // SDL's software renderer, whose sampler needs the care of DrawOnSoftware.
    bool software() const { return software_; }

private:
    friend class Interface;
    friend class Texture;
    friend class VertexBuffer;

    Device(SDL_Window* window, SDL_Renderer* renderer);
    Result Apply(const PresentParams& params);
    void SetDefaultState();
    bool Lost() const;
    static int EventWatch(void* self, SDL_Event* event);

    struct ScreenVertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    // Hands count of the screen vertices from first to the renderer as
    // triangles; separate ones are never taken two by two for rectangles.
    bool Geometry(SDL_Texture* texture, size_t first, size_t count, bool separate);
    // The software renderer's way: upright quads as blits, every other
    // triangle with texture coordinates aimed at its sampler.
    bool DrawOnSoftware(const Texture& texture, size_t count);
    // Whether the six vertices are two triangles of an axis-aligned rectangle
    // showing the texture upright or flipped; if so the blit that draws it.
    bool UprightQuad(const ScreenVertex* v, uint32_t width, uint32_t height, SDL_Rect* source,
                     SDL_FRect* destination, int* flip) const;
    static void AimSoftwareSampler(ScreenVertex* triangle, uint32_t width, uint32_t height);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Texture* target_ = nullptr;
    uint32_t backBufferWidth_ = 0;
    uint32_t backBufferHeight_ = 0;
    Format backBufferFormat_ = Format::Unknown;
    bool resetPending_ = false;
    bool inScene_ = false;

    std::set<Texture*> textures_;
    std::set<VertexBuffer*> vertexBuffers_;

    // Device state.
    math::Matrix4 world_, view_, projection_;
    uint32_t renderStates_[256];
    uint32_t stageStates_[32];
    uint32_t vertexFormat_ = 0;
    VertexBuffer* stream_ = nullptr;
    uint32_t stride_ = 0;
    std::shared_ptr<Texture> texture_;  // held while set, like any bound resource

    std::vector<ScreenVertex> screen_;
    std::vector<int> separateIndices_;  // 0, 1, 2, ...
};

}  // namespace platform::gfx

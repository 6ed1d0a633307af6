#include "platform/graphics_interface.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/graphics_device.h"
#include "platform/graphics_test_hooks.h"

namespace platform::gfx {

namespace {

// The software renderer reports no limit; textures stay within a size every
// renderer takes.
constexpr uint32_t kDefaultMaxTextureSize = 4096;

// The render driver SDL will pick: the hinted one, else the first.
int ChosenRenderDriver() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    int count = SDL_GetNumRenderDrivers();
    if (hint) {
        for (int i = 0; i < count; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcasecmp(info.name, hint) == 0) return i;
        }
    }
    return count > 0 ? 0 : -1;
}

// SDL's software renderer on a window draws into the window's framebuffer,
// which SDL by default backs with a texture of an accelerated renderer: on a
// machine without a GPU driver every frame then goes through a software GL.
// The window's own framebuffer is far cheaper. SDL reads the choice when it
// makes the framebuffer, that is while the software renderer is created.
void PreferWindowFramebuffer() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// A renderer with the given flags; tests learn the framebuffer choice SDL
// read while making it.
SDL_Renderer* MakeRenderer(SDL_Window* window, uint32_t flags) {
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    std::string seen = hint ? hint : "";
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer) TestHooks::Get().framebufferHintAtRenderer = std::move(seen);
    return renderer;
}

// The renderer SDL picks for what the device needs, with the window's own
// framebuffer whenever that is the software renderer: the one asked for, or
// the last resort when no accelerated renderer can be made.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && SDL_strcasecmp(asked, "software") == 0) {
        PreferWindowFramebuffer();
        return MakeRenderer(window, SDL_RENDERER_TARGETTEXTURE);
    }
    if (SDL_Renderer* accelerated =
            MakeRenderer(window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE))
        return accelerated;
    PreferWindowFramebuffer();
    return MakeRenderer(window, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

Caps CurrentCaps() {
    const TestHooks& hooks = TestHooks::Get();
    if (hooks.caps) return *hooks.caps;
    Caps caps;
    caps.textureCaps = kTextureCapsAlpha;
    caps.srcBlendCaps = kBlendCapsSrcAlpha;
    caps.destBlendCaps = kBlendCapsInvSrcAlpha;
    caps.maxPrimitiveCount = 65535;
    caps.maxTextureWidth = caps.maxTextureHeight = kDefaultMaxTextureSize;
    int driver = ChosenRenderDriver();
    SDL_RendererInfo info;
    if (driver >= 0 && SDL_GetRenderDriverInfo(driver, &info) == 0) {
        if (info.max_texture_width > 0) caps.maxTextureWidth = static_cast<uint32_t>(info.max_texture_width);
        if (info.max_texture_height > 0)
            caps.maxTextureHeight = static_cast<uint32_t>(info.max_texture_height);
    }
    return caps;
}

std::unique_ptr<Interface> Interface::Create() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    return std::unique_ptr<Interface>(new Interface());
}

Interface::~Interface() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Result Interface::GetDeviceCaps(Caps* caps) const {
    if (!caps) return kErrorInvalidCall;
    if (Result r = TestHooks::Get().FailureOf(Call::GetDeviceCaps)) return r;
    *caps = CurrentCaps();
    return kOk;
}

Result Interface::GetAdapterDisplayMode(DisplayMode* mode) const {
    if (!mode) return kErrorInvalidCall;
    const TestHooks& hooks = TestHooks::Get();
    if (Result r = hooks.FailureOf(Call::GetAdapterDisplayMode)) return r;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return kErrorNotAvailable;
    mode->width = static_cast<uint32_t>(desktop.w);
    mode->height = static_cast<uint32_t>(desktop.h);
    mode->refreshRate = static_cast<uint32_t>(desktop.refresh_rate);
    switch (desktop.format) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            mode->format = Format::X8R8G8B8;
            break;
        case SDL_PIXELFORMAT_RGB565:
            mode->format = Format::R5G6B5;
            break;
        case SDL_PIXELFORMAT_RGB555:
            mode->format = Format::X1R5G5B5;
            break;
        default:
            mode->format = Format::Unknown;
            break;
    }
    if (hooks.desktopFormat) mode->format = *hooks.desktopFormat;
    return kOk;
}

Result Interface::CheckDeviceType(Format adapterFormat, Format backBufferFormat, bool windowed) const {
    if (!IsDisplayFormat(adapterFormat) || !IsDisplayFormat(backBufferFormat)) return kErrorNotAvailable;
    if (windowed) return adapterFormat == backBufferFormat ? kOk : kErrorNotAvailable;
    // Full-screen modes exist in the two formats the renderer scales from.
    return backBufferFormat == Format::X1R5G5B5 ? kErrorNotAvailable : kOk;
}

Result Interface::CheckDeviceFormat(Format adapterFormat, uint32_t usage, Format textureFormat) const {
    if (usage != 0 || !IsDisplayFormat(adapterFormat)) return kErrorInvalidCall;
    return IsTextureFormat(textureFormat) ? kOk : kErrorNotAvailable;
}

Result Interface::GetAdapterIdentifier(uint32_t* vendorId, uint32_t* deviceId) const {
    const TestHooks& hooks = TestHooks::Get();
    if (Result r = hooks.FailureOf(Call::GetAdapterIdentifier)) return r;
    if (vendorId) *vendorId = hooks.vendorId;
    if (deviceId) *deviceId = hooks.deviceId;
    return kOk;
}

Result Interface::CreateDevice(SDL_Window* window, uint32_t flags, const PresentParams& params,
                               std::shared_ptr<Device>* device) const {
    TestHooks& hooks = TestHooks::Get();
    hooks.createDeviceFlags.push_back(flags);
    if (!window || !device) return kErrorInvalidCall;
    bool software = (flags & kCreateSoftwareVertexProcessing) != 0;
    bool hardware = (flags & kCreateHardwareVertexProcessing) != 0;
    if (software == hardware) return kErrorInvalidCall;
    if (Result r = hooks.FailureOf(Call::CreateDevice)) return r;
    if (hardware)
        if (Result r = hooks.FailureOf(Call::CreateDeviceHardware)) return r;
    SDL_Renderer* renderer = CreateRenderer(window);
    if (!renderer) return kErrorNotAvailable;
    std::shared_ptr<Device> created(new Device(window, renderer));
    if (Result r = created->Apply(params); Failed(r)) return r;
    *device = std::move(created);
    return kOk;
}

}  // namespace platform::gfx

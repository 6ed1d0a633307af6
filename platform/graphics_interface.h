#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics_types.h"
#include "platform/result_codes.h"

struct SDL_Window;

namespace platform::gfx {

class Device;

// The graphics system: what the default adapter can do, and device creation.
class Interface {
public:
    // Null when the video subsystem cannot start.
    static std::unique_ptr<Interface> Create();
    ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    Result GetDeviceCaps(Caps* caps) const;
    Result GetAdapterDisplayMode(DisplayMode* mode) const;
    Result CheckDeviceType(Format adapterFormat, Format backBufferFormat, bool windowed) const;
    Result CheckDeviceFormat(Format adapterFormat, uint32_t usage, Format textureFormat) const;
    Result GetAdapterIdentifier(uint32_t* vendorId, uint32_t* deviceId) const;
    Result CreateDevice(SDL_Window* window, uint32_t flags, const PresentParams& params,
                        std::shared_ptr<Device>* device) const;

private:
    Interface() = default;
};

// The capabilities every device of this machine has (test answers included).
Caps CurrentCaps();

}  // namespace platform::gfx

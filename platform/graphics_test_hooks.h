#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_types.h"
#include "platform/result_codes.h"

namespace platform::gfx {

// Calls a test can make fail.
enum class Call {
    GetDeviceCaps,
    GetAdapterDisplayMode,
    GetAdapterIdentifier,
    CreateDeviceHardware,  // creation with hardware vertex processing only
    CreateDevice,          // every creation
    CreateVertexBuffer,
    CreateTexture,
    SetMaterial,
    SetTransform,
    SetRenderState,
    SetTextureStageState,
    SetTexture,
    LockVertexBuffer,
    LockTexture,
    UnlockTexture,
    DrawPrimitive,
    Clear,
    BeginScene,
    EndScene,
    Present,
    Reset,
    GetBackBuffer,
    CopyRects,
    Count,
};

// Answers this machine cannot give, set by tests. Everything else runs on the
// real renderer.
struct TestHooks {
    std::optional<Caps> caps;
    std::optional<Format> desktopFormat;
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    Result failures[static_cast<int>(Call::Count)] = {};

    // Counters and records of what the device did.
    std::vector<uint32_t> createDeviceFlags;  // flags of each creation attempt
    // The framebuffer hint ("" when unset) as the last renderer was made.
    std::optional<std::string> framebufferHintAtRenderer;
    bool recordDrawCalls = false;             // off, so that a long run does not pile them up
    std::vector<uint32_t> drawCallTriangles;  // triangles of each draw call, when asked
    bool recordVertices = false;
    std::vector<VertexRecord> lastDrawnVertices;  // records of the last draw call, when asked

    // For runs of the whole program that follow game time rather than pictures: draws and
    // presents are checked and transformed as ever, but write no pixel.
    bool skipPixels = false;

    void Fail(Call call, Result result) { failures[static_cast<int>(call)] = result; }
    Result FailureOf(Call call) const { return failures[static_cast<int>(call)]; }

    // The device reports itself lost for `lostAnswers` readiness checks, then
    // asks for a reset, as after a real device loss.
    void LoseDevice(int lostAnswers);
    int lostAnswers = 0;

    static TestHooks& Get();
    static void Clear();
};

}  // namespace platform::gfx

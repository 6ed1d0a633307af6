#pragma once

// Opaque handles the platform layer hands to the engine.
namespace platform {
struct Window;
struct Cursor;
struct Icon;
struct Mutex;
}  // namespace platform

#include "platform/os_resources.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/os_test_hooks.h"
#include "platform/os_window_internal.h"

namespace platform {

struct Icon {
    SDL_Surface* surface = nullptr;
};

struct Cursor {
    SDL_Cursor* sdl = nullptr;  // null where the video driver has no cursors; the handle still works
    int resource = 0;           // 0 for the system arrow
};

namespace {

// 16 x 16 pictures scaled by 2: '#' outline, '+' fill, 'o' highlight, anything else transparent.
constexpr const char* kCursorNormal[16] = {
    "#               ", "##              ", "#+#             ", "#++#            ",
    "#+++#           ", "#++++#          ", "#+++++#         ", "#++++++#        ",
    "#+++++++#       ", "#++++++++#      ", "#+++++#####     ", "#++#++#         ",
    "#+# #++#        ", "##  #++#        ", "#    #++#       ", "     ####       ",
};
// The shape of kCursorNormal with 'o' in place of '+'. Draw reads 16 characters from each of 16
// rows without checking, so edits must keep that size.
constexpr const char* kCursorHighlight[16] = {
    "#               ", "##              ", "#o#             ", "#oo#            ",
    "#ooo#           ", "#oooo#          ", "#ooooo#         ", "#oooooo#        ",
    "#ooooooo#       ", "#oooooooo#      ", "#ooooo#####     ", "#oo#oo#         ",
    "#o# #oo#        ", "##  #oo#        ", "#    #oo#       ", "     ####       ",
};
constexpr const char* kIconProgram[16] = {
    "      ####      ", "    ##++++##    ", "   #++++++++#   ", "  #++oooooo++#  ",
    " #++oo####oo++# ", " #+oo#    #oo+# ", "#++o#  ##  #o++#", "#+oo# #oo# #oo+#",
    "#+oo# #oo# #oo+#", "#++o#  ##  #o++#", " #+oo#    #oo+# ", " #++oo####oo++# ",
    "  #++oooooo++#  ", "   #++++++++#   ", "    ##++++##    ", "      ####      ",
};

// Colours are ARGB with alpha in the top byte. Each character covers 2 x 2 pixels: x = 6, y = 7
// reads column 3 of row 3, which is '#' in kCursorNormal. The caller must free the surface; null
// when SDL cannot create it.
SDL_Surface* Draw(const char* const* rows, uint32_t fill, uint32_t highlight) {
    constexpr int kScale = 2;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 16 * kScale, 16 * kScale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    for (int y = 0; y < 16 * kScale; ++y) {
        // The pitch counts bytes, so the row's address is worked out on a byte pointer before the
        // cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 16 * kScale; ++x) {
            const char c = rows[y / kScale][x / kScale];
            row[x] = c == '#' ? 0xFF101010u : c == '+' ? fill : c == 'o' ? highlight : 0x00000000u;
        }
    }
    return surface;
}

Cursor* MakeCursor(int resource, const char* const* rows, uint32_t fill, uint32_t highlight) {
    SDL_Surface* surface = Draw(rows, fill, highlight);
    if (surface == nullptr) return nullptr;
    auto cursor = std::make_unique<Cursor>();
    cursor->resource = resource;
    // The hot spot is (0, 0), the arrow's tip. A null result is kept, and the handle still carries
    // its resource number for CursorResourceOf.
    cursor->sdl = SDL_CreateColorCursor(surface, 0, 0);
    SDL_FreeSurface(surface);
    return cursor.release();
}

}  // namespace

Icon* LoadIconResource(int id) {
    // An unknown number is refused before anything is allocated.
    if (id != kResourceIconProgram) return nullptr;
    SDL_Surface* surface = Draw(kIconProgram, 0xFF2060C0u, 0xFFF0C020u);
    if (surface == nullptr) return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->surface = surface;
    return icon.release();
}

Cursor* LoadCursorResource(int id) {
    switch (id) {
        case kResourceCursorNormal:
            // The same colour is passed twice because each cursor picture uses only one of '+' and
            // 'o'.
            return MakeCursor(id, kCursorNormal, 0xFFF0F0F0u, 0xFFF0F0F0u);
        case kResourceCursorHighlight:
            return MakeCursor(id, kCursorHighlight, 0xFFF0C020u, 0xFFF0C020u);
        default:
            return nullptr;
    }
}

Cursor* LoadSystemArrowCursor() {
    // SDL creates cursors through its video driver, so this has to come before the call below.
    EnsureVideo();
    auto cursor = std::make_unique<Cursor>();
    cursor->sdl = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return cursor.release();
}

void DestroyIcon(Icon* icon) {
    if (icon == nullptr) return;
    std::unique_ptr<Icon> owned(icon);
    SDL_FreeSurface(owned->surface);
}

void DestroyCursor(Cursor* cursor) {
    if (cursor == nullptr) return;
    std::unique_ptr<Cursor> owned(cursor);
    // Runs while the handle is still alive. The SDL cursor is freed next, and the Cursor itself
    // last, when `owned` goes out of scope.
    ForgetCursor(cursor);
    if (owned->sdl != nullptr) SDL_FreeCursor(owned->sdl);
}

namespace test_hooks {
int CursorResourceOf(const Cursor* cursor) {
    return cursor != nullptr ? cursor->resource : -1;
}
}  // namespace test_hooks

// Null means either no handle or a handle for which SDL made no cursor; CursorResourceOf tells the
// two apart.
SDL_Cursor* SdlCursorOf(const Cursor* cursor) {
    return cursor != nullptr ? cursor->sdl : nullptr;
}

bool IsSystemArrow(const Cursor* cursor) {
    return cursor != nullptr && cursor->resource == 0;
}

void SetWindowIconFromHandle(SDL_Window* window, const Icon* icon) {
    // Without a picture the window keeps the icon it has.
    if (icon != nullptr && icon->surface != nullptr) SDL_SetWindowIcon(window, icon->surface);
}

}  // namespace platform

#include "engine/font/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace torvane {

namespace {

// Static storage: the library is destroyed at exit, after every font that a
// scope owned has gone.
std::unique_ptr<FontLibrary> instance;

}  // namespace

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontLibrary::~FontLibrary() {
    if (library_) FT_Done_FreeType(library_);
}

FontLibrary* FontLibrary::Acquire() {
    if (!instance) {
        auto library = std::make_unique<FontLibrary>();
        if (library->GetLibrary()) instance = std::move(library);
    }
    return instance.get();
}

FontLibrary* FontLibrary::Get() {
    return instance.get();
}

}  // namespace torvane

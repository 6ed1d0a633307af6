#pragma once

#include <cstdint>

#include "engine/core/shared_buffer.h"
#include "engine/font/atlas_cursor.h"
#include "engine/font/font.h"
#include "engine/font/glyph_map.h"
#include "engine/video/shared_texture.h"

struct FT_FaceRec_;
struct FT_Size_Metrics_;

namespace torvane {

// A font over one FreeType face read from a font file in memory, at one point
// size. Each (character, colour) pair is rendered once into an atlas page and
// drawn afterwards as a quad from it.
class VectorFont : public Font {
public:
    VectorFont();
    ~VectorFont() override;
    VectorFont(const VectorFont&) = delete;
    VectorFont& operator=(const VectorFont&) = delete;

    // The size is in points at 96 dpi; colour is the font's own (DrawDefault).
    bool Load(const SharedBuffer& bytes, int32_t pointSize, uint32_t colour);

    void Measure(TextSize& size, const char16_t* text) override;
    bool Draw(Fixed x, Fixed y, const char16_t* text, uint32_t colour, Fixed alpha) override;
    bool DrawDefault(Fixed x, Fixed y, const char16_t* text, Fixed alpha) override;

    bool IsLoaded() const { return face_ != nullptr; }
    // 26.6 pixels; 0 when nothing is loaded.
    int64_t GetLineHeight() const;
    int64_t GetAscender() const;
    // The face's size metrics (pixels per em, 26.6 ascender and line height),
    // null when nothing is loaded.
    const FT_Size_Metrics_* GetSizeMetrics() const { return metrics_; }
    uint32_t GetPageSide() const { return pageSide_; }
    uint32_t GetColour() const { return colour_; }
    const GlyphMap& GetGlyphCache() const { return cache_; }
    const AtlasCursor& GetCursor() const { return cursor_; }
    const SharedTexture& GetPage() const { return page_; }

private:
    enum class Render { Done, Failed, TooLarge };

    bool Unload();
    Render RenderGlyph(uint32_t index);
    bool NewPage();
    // Renders the glyph of (character, index, colour) into the atlas and
    // caches it; false when it cannot be rendered or placed.
    bool CacheGlyph(char16_t character, uint32_t index, uint32_t colour);

    SharedBuffer bytes_;  // FreeType reads the face from these while it exists
    FT_FaceRec_* face_ = nullptr;
    const FT_Size_Metrics_* metrics_ = nullptr;
    SharedTexture page_;  // where new glyphs go
    uint32_t pageSide_ = 0;
    AtlasCursor cursor_;
    uint32_t colour_;
    GlyphMap cache_;
};

}  // namespace torvane

/*
 * Loads a font from memory through FreeType, measures UTF-16 text and draws it as sprites cut from
 * texture pages. Load sets up the face, its metrics and the page side, which the other methods
 * work from. Draw looks up each character and colour in cache_; on a miss CacheGlyph renders the
 * glyph, reads it as 8-bit coverage, reserves a place with cursor_ and blits it into page_. The
 * face has one glyph slot, which RenderGlyph overwrites, so metrics and bitmap must be used before
 * the next glyph is rendered.
 */
#include "engine/font/vector_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <limits>

#include "engine/font/font_library.h"
#include "engine/video/texture.h"
#include "engine/video/video_device.h"

namespace torvane {

namespace {

// Pages are 128 texels square for lines below 32 pixels, else 256.
constexpr FT_Pos SmallPageLineHeight = 32 * 64;
constexpr uint32_t SmallPageSide = 128;
constexpr uint32_t LargePageSide = 256;
// Outlines wider or taller than this are not rendered: no page could hold
// them, and a corrupt font could otherwise ask for a bitmap of any size.
constexpr FT_Pos MaxRenderedSide = 2 * LargePageSide * 64;

constexpr char16_t LineFeed = 10;

// Rounds down and clamps to the range of uint32_t: 95 (just under 1.5 pixels) gives 1, and a
// negative value gives 0.
uint32_t WholePixels(int64_t value26_6) {
    if (value26_6 <= 0) return 0;
    return static_cast<uint32_t>(std::min<int64_t>(value26_6 >> 6, std::numeric_limits<uint32_t>::max()));
}

// A 26.6 value as a Fixed, exactly (x / 64 with its fraction kept).
Fixed From26_6(int64_t value) {
    // Goes from 6 to 16 fraction bits: 96 (1.5 pixels) becomes 98304, which is 1.5 * 65536.
    // Shifting as unsigned keeps negative values intact without a signed overflow.
    return Fixed::FromRaw(static_cast<int64_t>(static_cast<uint64_t>(value) << 10));
}

// 8-bit coverage with 0 transparent and 255 opaque, whatever FreeType gave
// (embedded bitmaps may be 1-bit or colour).
class Coverage {
public:
    // A source that is already 256-level grey is used in place, so this object must not be used
    // after the glyph slot is loaded again.
    Coverage(FT_Library library, const FT_Bitmap& source) : library_(library) {
        FT_Bitmap_Init(&converted_);
        if (source.pixel_mode == FT_PIXEL_MODE_GRAY && source.num_grays == 256 && source.pitch >= 0) {
            bitmap_ = &source;
            return;
        }
        if (FT_Bitmap_Convert(library_, &source, &converted_, 1) != 0 || converted_.pitch < 0) return;
        // Converted levels run from 0 to num_grays - 1.
        unsigned levels = converted_.num_grays > 1 ? converted_.num_grays - 1u : 1u;
        for (unsigned row = 0; row < converted_.rows; ++row) {
            unsigned char* line = converted_.buffer + static_cast<size_t>(row) * converted_.pitch;
            // A 1-bit source has 2 levels, so 1 becomes 1 * 255 / 1 = 255; with 4 levels, 2
            // becomes 2 * 255 / 3 = 170.
            for (unsigned column = 0; column < converted_.width; ++column)
                line[column] = static_cast<unsigned char>(std::min(255u, line[column] * 255u / levels));
        }
        bitmap_ = &converted_;
    }
    ~Coverage() { FT_Bitmap_Done(library_, &converted_); }
    // A copy would free the buffer of converted_ a second time, and its bitmap_ could point into
    // the other object.
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;

    // Null when the glyph's bitmap could not be read as coverage.
    const FT_Bitmap* Get() const { return bitmap_; }

private:
    FT_Library library_;
    FT_Bitmap converted_;
    const FT_Bitmap* bitmap_ = nullptr;
};

}  // namespace

VectorFont::VectorFont() : colour_(0xFF000000u) {}

VectorFont::~VectorFont() {
    // A face that FreeType refuses to close stays with the library.
    Unload();
}

bool VectorFont::Unload() {
    if (!face_) return true;
    // The face is closed before bytes_ is released, as FreeType may read them until then. metrics_
    // points into the face and has to go with it. When closing fails, nothing is changed.
    if (FT_Done_Face(face_) != 0) return false;
    cache_.Clear();
    page_.Release();
    face_ = nullptr;
    metrics_ = nullptr;
    bytes_.Release();
    return true;
}

bool VectorFont::Load(const SharedBuffer& bytes, int32_t pointSize, uint32_t colour) {
    FontLibrary* library = FontLibrary::Acquire();
    // Unloading comes first, so a load that fails further down leaves no font rather than the
    // previous one.
    if (!Unload() || !library) return false;
    bytes_ = bytes;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library->GetLibrary(), bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0,
                           &face) != 0) {
        bytes_.Release();
        return false;
    }
    face_ = face;
    // A width of 0 means the same as the height. At 96 dpi, 12 points make 12 * 96 / 72 = 16
    // pixels per em.
    if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(pointSize) * 64, 96, 96) != 0) {
        Unload();
        return false;
    }
    metrics_ = &face_->size->metrics;
    // A line height of 2047 (just under 32 pixels) gives side 128, and 2048 gives 256.
    pageSide_ = metrics_->height < SmallPageLineHeight ? SmallPageSide : LargePageSide;
    colour_ = colour;
    return true;
}

int64_t VectorFont::GetLineHeight() const {
    return metrics_ ? metrics_->height : 0;
}
int64_t VectorFont::GetAscender() const {
    return metrics_ ? metrics_->ascender : 0;
}

VectorFont::Render VectorFont::RenderGlyph(uint32_t index) {
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0) return Render::Failed;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // Checked before rendering, because rendering allocates the bitmap; the limit is 2 * 256 =
        // 512 pixels each way. The slot's metrics are already loaded, so callers can still use the
        // advance of a glyph that is too large.
        if (box.xMax - box.xMin > MaxRenderedSide || box.yMax - box.yMin > MaxRenderedSide)
            return Render::TooLarge;
    }
    return FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 ? Render::Done : Render::Failed;
}

void VectorFont::Measure(TextSize& size, const char16_t* text) {
    size = {};
    if (!face_ || !text) return;
    int64_t line = metrics_->height;
    // Height starts at one line, so an empty text is one line high, and each line feed adds
    // another.
    int64_t height = line, width = 0, running = 0;
    for (const char16_t* c = text; *c != 0; ++c) {
        if (*c == LineFeed) {
            height += line;
            running = 0;
            continue;
        }
        // Kerning is not applied: kerned text draws slightly narrower.
        if (RenderGlyph(FT_Get_Char_Index(face_, *c)) == Render::Failed) continue;
        // A glyph too large to render still counts, as Draw moves the pen past it too.
        running += face_->glyph->metrics.horiAdvance;
        width = std::max(width, running);
    }
    size.width = WholePixels(width);
    size.height = WholePixels(height);
}

bool VectorFont::NewPage() {
    VideoDevice* device = VideoDevice::Instance();
    if (!device) return false;
    TexturePtr texture = device->CreateTexture(pageSide_, pageSide_);
    if (!texture) return false;
    // The old page lives on while cached glyphs refer to it.
    page_.Reset(texture.release());
    // The cursor describes page_, so the two have to start over together.
    cursor_.StartPage();
    return true;
}

bool VectorFont::CacheGlyph(char16_t character, uint32_t index, uint32_t colour) {
    Render rendered = RenderGlyph(index);
    if (rendered == Render::Failed) return false;
    FT_GlyphSlot slot = face_->glyph;
    GlyphEntry entry;
    entry.bearingX = slot->metrics.horiBearingX;
    entry.bearingY = slot->metrics.horiBearingY;
    entry.advance = slot->metrics.horiAdvance;
    if (rendered == Render::Done) {
        Coverage coverage(FontLibrary::Get()->GetLibrary(), slot->bitmap);
        const FT_Bitmap* bitmap = coverage.Get();
        if (!bitmap) return false;
        uint32_t width = bitmap->width, rows = bitmap->rows;
        switch (cursor_.Reserve(width, rows, pageSide_)) {
            case AtlasCursor::Fit::TooLarge:
                // Skipped: it could only be written outside the page.
                break;
            case AtlasCursor::Fit::NewPage:
                if (!NewPage()) return false;
                [[fallthrough]];
            case AtlasCursor::Fit::CurrentPage: {
                // After NewPage this is (0, 0); otherwise Reserve has already moved the cursor to
                // a new row if one was needed.
                uint32_t x = cursor_.GetX(), y = cursor_.GetRowTop();
                // A glyph without pixels (a space) blits nothing, which is fine.
                VideoDevice::Instance()->BlitGlyph(page_.get(), x, y, colour, bitmap->buffer, bitmap->pitch,
                                                   width, rows);
                entry.page = page_;
                entry.left = x;
                entry.top = y;
                entry.right = x + width;
                entry.bottom = y + rows;
                cursor_.Commit(width, rows);
                break;
            }
        }
    }
    // A glyph without a page is cached too, so that its advance is known and it is not rendered
    // again on the next draw.
    cache_.Insert(GlyphKey{character, colour}, std::move(entry));
    return true;
}

bool VectorFont::Draw(Fixed x, Fixed y, const char16_t* text, uint32_t colour, Fixed alpha) {
    VideoDevice* device = VideoDevice::Instance();
    if (!face_ || !text || !device) return false;
    if (page_.empty() && !NewPage()) return false;
    // 26.6 pens; the first baseline lies one ascender below the top.
    const FT_Pos startX = x.raw >> 10;
    FT_Pos penX = startX;
    FT_Pos penY = (y.raw >> 10) + metrics_->ascender;
    FT_UInt previous = 0;
    const bool kerning = FT_HAS_KERNING(face_);
    for (const char16_t* c = text; *c != 0; ++c) {
        if (*c == LineFeed) {
            penX = startX;
            penY += metrics_->height;
            previous = 0;
            continue;
        }
        FT_UInt index = FT_Get_Char_Index(face_, *c);
        GlyphKey key{*c, colour};
        auto it = cache_.Find(key);
        if (it.IsEnd()) {
            // When a failure ends the text here, the glyphs before this one have already been
            // drawn.
            if (!CacheGlyph(*c, index, colour)) return false;
            it = cache_.Find(key);
        }
        // Index 0 stands for a character the font lacks, which is not kerned; in previous it also
        // marks the start of a line.
        if (kerning && previous != 0 && index != 0) {
            FT_Vector delta;
            if (FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &delta) == 0) penX += delta.x;
        }
        const GlyphEntry& glyph = it.GetValue();
        if (!glyph.page.empty()) {
            // The bearings lead from the pen to the image's top left. bearingY counts upwards
            // while screen y grows downwards, hence the subtraction.
            device->DrawSpriteAt(From26_6(penX + glyph.bearingX), From26_6(penY - glyph.bearingY),
                                 glyph.page.get(), glyph.left, glyph.top, glyph.right - glyph.left,
                                 glyph.bottom - glyph.top, alpha);
        }
        penX += glyph.advance;
        previous = index;
    }
    return true;
}

bool VectorFont::DrawDefault(Fixed x, Fixed y, const char16_t* text, Fixed alpha) {
    return Draw(x, y, text, colour_, alpha);
}

}  // namespace torvane

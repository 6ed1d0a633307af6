#pragma once

#include <cstdint>

#include "engine/core/hash_map.h"
#include "engine/video/shared_texture.h"

namespace torvane {

// A glyph is cached per character and colour: the same character drawn in two
// colours is two atlas entries.
struct GlyphKey {
    char16_t character = 0;
    uint32_t colour = 0;  // bytes red, green, blue, alpha
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

// Where a rendered glyph sits in its atlas page, and how it is placed on the
// pen (26.6 pixels). A glyph larger than a page has no page and draws nothing.
struct GlyphEntry {
    SharedTexture page;
    uint32_t left = 0, top = 0, right = 0, bottom = 0;
    int64_t bearingX = 0, bearingY = 0, advance = 0;
};

struct GlyphHasher {
    uint32_t operator()(const GlyphKey& key) const { return key.character; }
};

class GlyphMap : public HashMap<GlyphKey, GlyphEntry, GlyphHasher> {
public:
    static constexpr uint32_t Buckets = 127;
    GlyphMap() : HashMap(Buckets) {}
};

}  // namespace torvane

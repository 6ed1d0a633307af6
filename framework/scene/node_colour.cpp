/*
 * Stores the colour factors by key and turns them into what the renderer takes. Set, Get and Load
 * work on the same four fields; MakeTint packs the three colours into bytes and passes
 * transparency separately as an alpha factor.
 */
#include "framework/scene/node_colour.h"

#include "framework/loader/xml_values.h"
#include "framework/scene/scene_keys.h"
#include "framework/scene/scene_xml.h"

namespace torvane {

namespace {

// floor(value * 255) cut to a byte, as ((raw * 0xFF0000) >> 16) >> 16 on 64
// bits; the product wraps rather than overflowing for absurd values.
uint32_t ChannelByte(Fixed value) {
    // A factor of 1 gives 255 and 0.5 gives 127. Values above 1 wrap in the final mask instead of
    // clamping: 1.5 gives 382, which is cut to 126.
    const uint64_t product = static_cast<uint64_t>(value.raw) * 0xFF0000u;
    return static_cast<uint32_t>(static_cast<int64_t>(product) >> 32) & 0xFFu;
}

}  // namespace

Fixed* NodeColour::Field(const WString& key) {
    if (key == Key(SceneKey::Transparency)) return &transparency;
    if (key == Key(SceneKey::Red)) return &red;
    if (key == Key(SceneKey::Green)) return &green;
    if (key == Key(SceneKey::Blue)) return &blue;
    return nullptr;
}

bool NodeColour::Set(const WString& key, Fixed value) {
    Fixed* field = Field(key);
    if (!field) return false;
    *field = value;
    return true;
}

bool NodeColour::Get(const WString& key, Fixed& value) const {
    const Fixed* field = const_cast<NodeColour*>(this)->Field(key);
    if (!field) return false;
    value = *field;
    return true;
}

void NodeColour::Load(const XmlElement& element) {
    ReadFixedAttribute(element, Key(SceneKey::Transparency), transparency);
    ReadFixedAttribute(element, Key(SceneKey::Red), red);
    ReadFixedAttribute(element, Key(SceneKey::Green), green);
    ReadFixedAttribute(element, Key(SceneKey::Blue), blue);
}

uint32_t NodeColour::Rgba() const {
    // The alpha byte is fixed at 255, since transparency travels in the tint's own alpha.
    return ChannelByte(red) | ChannelByte(green) << 8 | ChannelByte(blue) << 16 | 0xFFu << 24;
}

Tint NodeColour::MakeTint() const {
    Tint tint;
    tint.SetColour(Rgba());
    // Transparency is the reverse of alpha: 0.25 gives 0.75.
    tint.alpha = Fixed(1) - transparency;
    return tint;
}

}  // namespace torvane

/*
 * Copies XML attributes into integer and fixed-point fields. ReadCollisionBox reads each
 * coordinate through ReadFixedKey, which converts with TextToFixed, so an element may override one
 * side of a box and keep the rest.
 */
#include "game/play/objects/kind_keys.h"

#include "engine/xml/xml_element.h"

namespace vendrask {

bool ReadIntKey(const torvane::XmlElement& element, const char16_t* name, int32_t& field) {
    torvane::WString value;
    if (!element.GetAttribute(name, value)) return false;
    field = torvane::ParseInt(value);
    return true;
}

void ReadFixedKey(const torvane::XmlElement& element, const char16_t* name, torvane::Fixed& field) {
    torvane::WString value;
    if (element.GetAttribute(name, value)) field = TextToFixed(value);
}

void ReadCollisionBox(const torvane::XmlElement& element, torvane::FrameRect& box) {
    ReadFixedKey(element, u"CollisionPosX", box.first.x);
    ReadFixedKey(element, u"CollisionPosY", box.first.y);
    ReadFixedKey(element, u"CollisionSizeX", box.second.x);
    ReadFixedKey(element, u"CollisionSizeY", box.second.y);
}

torvane::Fixed TextToFixed(const torvane::WString& text) {
    // ParseFixed's outcome is not examined; whatever it leaves in this fresh local is the result.
    torvane::Fixed value;
    torvane::ParseFixed(text, value);
    return value;
}

}  // namespace vendrask

#include "framework/scene/scene_xml.h"

#include "engine/core/fixed.h"
#include "engine/xml/xml_element.h"

namespace torvane {

bool ReadCountAttribute(const XmlElement& element, SceneKey key, uint32_t& field) {
    WString text;
    if (!element.GetAttribute(Key(key), text)) return false;
    const int32_t value = ParseInt(text);
    // Negated in unsigned arithmetic so that the most negative value stays defined.
    field = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return true;
}

}  // namespace torvane

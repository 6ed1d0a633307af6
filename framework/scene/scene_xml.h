#pragma once

#include <cstdint>

#include "framework/scene/scene_keys.h"

namespace torvane {

class XmlElement;

// An integer attribute made positive by taking its absolute value; the field
// changes only when the attribute is present, and the result says whether it was.
bool ReadCountAttribute(const XmlElement& element, SceneKey key, uint32_t& field);

}  // namespace torvane

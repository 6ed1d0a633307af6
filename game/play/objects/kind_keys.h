#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

// Readers of the keys that the creature kinds share. An absent attribute
// leaves the field as it was, so a level file's element overrides only what it
// names; text that is no number reads as 0. True when the attribute was there.
bool ReadIntKey(const torvane::XmlElement& element, const char16_t* name, int32_t& field);
void ReadFixedKey(const torvane::XmlElement& element, const char16_t* name, torvane::Fixed& field);
// "CollisionPosX", "CollisionPosY" (the centre), "CollisionSizeX", "CollisionSizeY".
void ReadCollisionBox(const torvane::XmlElement& element, torvane::FrameRect& box);
torvane::Fixed TextToFixed(const torvane::WString& text);

}  // namespace vendrask

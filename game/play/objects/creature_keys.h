#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "engine/xml/xml_element.h"

namespace torvane {
class Animation;
class Node;
class Path;
}  // namespace torvane

namespace vendrask {

class Level;

// The key reads that the creature kinds share. A present key replaces the
// field and an absent one leaves it, so a level file's element can override a
// prototype's values by loading over a clone.

// A child element whose text is a file or prototype name.
struct TextKey {
    const char16_t* name;
    torvane::WString* field;
};

// The texts of the children with these names (compared exactly); other
// children are skipped, and a name given twice takes the later text.
void ReadTextChildren(const torvane::XmlElement& element, std::initializer_list<TextKey> keys);

// A "Path" element: its first child element names a path-library entry, whose
// clone replaces `path` and then loads that child. False without a child
// element, without the library or the entry, or when the clone's load fails.
bool LoadPathElement(const torvane::XmlElement& element, std::unique_ptr<torvane::Path>& path);

// Every "Path" child through LoadPathElement; false at the first that fails.
bool LoadPathChildren(const torvane::XmlElement& element, std::unique_ptr<torvane::Path>& path);

// The animation file loaded into `animation` (replacing what it held) and
// bound to `node`; null when the file does not load, loaded but unbound when
// there is no node.
void LoadBoundAnimation(const torvane::WString& file, torvane::Node* node,
                        std::unique_ptr<torvane::Animation>& animation);

// Moves a scene node (null is ignored) to a level position.
void MoveNode(torvane::Node* node, const torvane::FixedVector& position);

// Hangs a node (null is ignored) under the level's object layer, where the
// environment's camera draws it among the scenery.
void AttachToLevel(Level* level, torvane::Node* node);

}  // namespace vendrask

/*
 * Answers a time with one key's value, that of the key Locate picks; with keys at 0, 2 and 5, t =
 * 2 still gives the key at 0.
 */
#include "framework/anim/envelope_bool.h"

#include "framework/loader/xml_values.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

bool EnvelopeBool::Evaluate(Fixed t) const {
    if (keys_.empty()) return false;
    if (keys_.size() == 1) return keys_[0].value;
    // "LINEAR" holds the end key's value, as "CONSTANT" does.
    return keys_[Locate(t).index].value;
}

void EnvelopeBool::AddKey(const XmlElement& element) {
    BoolKey key;
    ReadFixedAttribute(element, Key(SceneKey::Time), key.time);
    ReadBoolAttribute(element, Key(SceneKey::Value), key.value);
    keys_.push_back(key);
}

}  // namespace torvane

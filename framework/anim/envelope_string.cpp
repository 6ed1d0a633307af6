/*
 * Answers a time with the text of the key that Locate picks, without blending, and gives empty
 * text while there are no keys.
 */
#include "framework/anim/envelope_string.h"

#include "framework/loader/xml_values.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

WString EnvelopeString::Evaluate(Fixed t) const {
    if (keys_.empty()) return WString();
    // A lone key holds for every time, whatever the behaviours say.
    if (keys_.size() == 1) return keys_[0].value;
    return keys_[Locate(t).index].value;
}

void EnvelopeString::AddKey(const XmlElement& element) {
    StringKey key;
    ReadFixedAttribute(element, Key(SceneKey::Time), key.time);
    element.GetAttribute(Key(SceneKey::Value), key.value);
    keys_.push_back(std::move(key));
}

}  // namespace torvane

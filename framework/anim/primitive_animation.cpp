/*
 * Loads the parts common to each kind of track and looks up its node; the envelope is read through
 * MutableEnvelope, so the derived kind decides which keys are built.
 */
#include "framework/anim/primitive_animation.h"

#include "framework/loader/xml_values.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

bool PrimitiveAnimation::Load(const XmlElement& element) {
    element.GetAttribute(Key(SceneKey::Target), target_);
    element.GetAttribute(Key(SceneKey::Param), param_);
    const XmlElement* envelope = FindChildElement(element, Key(SceneKey::Envelope));
    return envelope != nullptr && MutableEnvelope().Load(*envelope);
}

bool PrimitiveAnimation::Bind(PropertyObject* node, bool recursive) {
    // A failed lookup also drops an earlier binding.
    node_ = node == nullptr ? nullptr : node->FindChild(target_, recursive);
    return node_ != nullptr;
}

}  // namespace torvane

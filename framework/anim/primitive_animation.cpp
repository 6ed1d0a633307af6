#include "framework/anim/primitive_animation.h"

#include "framework/scene/scene_keys.h"

namespace torvane {

bool PrimitiveAnimation::Load(const XmlElement& element) {
    element.GetAttribute(Key(SceneKey::Target), target_);
    element.GetAttribute(Key(SceneKey::Param), param_);
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() == Key(SceneKey::Envelope)) return MutableEnvelope().Load(*child);
    }
    return false;
}

bool PrimitiveAnimation::Bind(PropertyObject* node, bool recursive) {
    node_ = node == nullptr ? nullptr : node->FindChild(target_, recursive);
    return node_ != nullptr;
}

}  // namespace torvane

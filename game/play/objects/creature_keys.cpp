/*
 * Shared helpers that read a creature's texts and paths from XML, load its animation, and place
 * its node in the level. Missing nodes, levels or layers are tolerated, while path problems are
 * reported through the return value.
 */
#include "game/play/objects/creature_keys.h"

#include "engine/core/frame_rect.h"
#include "framework/anim/animation.h"
#include "framework/loader/xml_values.h"
#include "framework/motion/path.h"
#include "framework/motion/path_library.h"
#include "framework/scene/node.h"
#include "framework/scene/scene_keys.h"
#include "game/play/level/level.h"

namespace vendrask {

using torvane::Fixed;
using torvane::WString;
using torvane::XmlElement;

void ReadTextChildren(const XmlElement& element, std::initializer_list<TextKey> keys) {
    for (const auto& child : element.GetChildren()) {
        // The scan goes on after a match, so two keys with the same name both receive the text.
        for (const TextKey& key : keys) {
            if (child->GetName() == key.name) *key.field = child->GetText();
        }
    }
}

bool LoadPathElement(const XmlElement& element, std::unique_ptr<torvane::Path>& path) {
    const XmlElement* entry = torvane::FirstChildElement(element);
    torvane::PathLibrary* library = torvane::PathLibrary::Instance();
    if (entry == nullptr || library == nullptr) return false;
    std::unique_ptr<torvane::Path> clone = library->Find(entry->GetName());
    if (clone == nullptr) return false;
    // The old path survives a failed lookup but not a failed load: by then the new clone has
    // already taken its place.
    path = std::move(clone);
    return path->Load(*entry);
}

bool LoadPathChildren(const XmlElement& element, std::unique_ptr<torvane::Path>& path) {
    for (const auto& child : element.GetChildren()) {
        // With several "Path" children the last one loaded remains; with none, the path is left
        // alone and the result is true.
        if (child->GetName() == u"Path" && !LoadPathElement(*child, path)) return false;
    }
    return true;
}

void LoadBoundAnimation(const WString& file, torvane::Node* node,
                        std::unique_ptr<torvane::Animation>& animation) {
    animation = torvane::LoadAnimationFile(file);
    if (animation != nullptr && node != nullptr) animation->Bind(node, true);
}

void MoveNode(torvane::Node* node, const torvane::FixedVector& position) {
    if (node == nullptr) return;
    node->SetFixed(torvane::Key(torvane::SceneKey::Xpos), position.x);
    node->SetFixed(torvane::Key(torvane::SceneKey::Ypos), position.y);
}

void AttachToLevel(Level* level, torvane::Node* node) {
    if (level == nullptr || node == nullptr) return;
    torvane::Node* layer = level->GetObjectLayer();
    // A level that has no object layer leaves the node as it was.
    if (layer != nullptr) layer->AddChild(node);
}

}  // namespace vendrask

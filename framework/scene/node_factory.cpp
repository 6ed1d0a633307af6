/*
 * Compares an element name with the known node kinds and creates the one that matches. The parent
 * is passed to the constructor, which attaches the node, so the caller gets a pointer to something
 * the parent already owns.
 */
#include "framework/scene/node_factory.h"

#include "framework/scene/camera.h"
#include "framework/scene/image.h"
#include "framework/scene/image_sequence.h"
#include "framework/scene/ps.h"
#include "framework/scene/scene_keys.h"
#include "framework/scene/text.h"
#include "framework/sound/sound.h"

namespace torvane {

Node* CreateNode(Node* parent, const WString& elementName, const WString& nodeName) {
    if (elementName == Key(SceneKey::Node)) return new Node(nodeName, parent);
    if (elementName == Key(SceneKey::Image)) return new Image(nodeName, parent);
    if (elementName == Key(SceneKey::ImageSequence)) return new ImageSequence(nodeName, parent);
    if (elementName == Key(SceneKey::Camera)) return new Camera(nodeName, parent);
    if (elementName == Key(SceneKey::Ps)) return new Ps(nodeName, parent);
    if (elementName == Key(SceneKey::Text)) return new Text(nodeName, parent);
    if (elementName == Key(SceneKey::Sound)) return new Sound(nodeName, parent);
    // Null is an ordinary answer: Node::Load passes over such elements and goes on.
    return nullptr;
}

}  // namespace torvane

#include "framework/scene/ps.h"

#include "engine/particles/particle_system.h"
#include "engine/particles/sprite_strip.h"
#include "engine/xml/xml_element.h"
#include "framework/loader/loader.h"
#include "framework/render/scene_renderer.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

Ps::Ps(const WString& name, Node* parent) : Node(name, parent) {}

// The system goes first: it borrows the strip, which borrows the bitmap.
Ps::~Ps() {
    system_.reset();
}

void Ps::SetSource(const WString& name) {
    // The system borrows the strip, which borrows the bitmap: both go before
    // the bitmap is given back, so a second "Source" neither leaks the first
    // bitmap nor leaves anything pointing at it.
    system_.reset();
    strip_.reset();
    source_.Take(name);
    Bitmap* bitmap = source_.GetBitmap();
    if (!bitmap) return;
    strip_ = std::make_unique<SpriteStrip>(bitmap);
    strip_->SetFrameCount(1);
}

void Ps::BuildSystem() {
    system_.reset();
    system_ = std::make_unique<ParticleSystem>(description_, GetPosition(), strip_.get());
}

bool Ps::Load(const XmlElement& element) {
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() == Key(SceneKey::Source)) {
            SetSource(child->GetText());
        } else if (child->GetName() == Key(SceneKey::SourcePS)) {
            description_ = Loader::Instance()->LoadFile(child->GetText());
        }
    }
    if (!source_.GetBitmap() || !description_.data() || description_.size() == 0) return false;
    // Built at the position the node had before its own attributes are read.
    BuildSystem();
    return Node::Load(element);
}

bool Ps::SetBool(const WString& key, bool value) {
    // Only a system that loaded is rebuilt.
    if (key == Key(SceneKey::Visibility) && !value && IsVisible() && system_) BuildSystem();
    return Node::SetBool(key, value);
}

void Ps::Update(Fixed dt) {
    if (IsVisible() && system_) system_->Update(dt);
}

void Ps::Draw(SceneRenderer& renderer) {
    if (!system_) return;
    system_->SetPosition(renderer.SceneToScreen(renderer.GetCamera(), GetWorldPosition()));
    system_->Render();
}

}  // namespace torvane

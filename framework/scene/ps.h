#pragma once

#include <memory>

#include "engine/core/shared_buffer.h"
#include "framework/scene/bitmap_source.h"
#include "framework/scene/node.h"
#include "framework/update/updatable.h"

namespace torvane {

class ParticleSystem;
class SpriteStrip;

// Holds one particle system built from a description and an image, advances
// it every frame while the node itself is visible and draws it at the node's
// screen position, at screen scale. Cloning gives a plain node.
class Ps : public Node, public Updatable {
public:
    Ps(const WString& name, Node* parent);
    ~Ps() override;

    // Hiding a visible node rebuilds its system, so each showing starts afresh.
    bool SetBool(const WString& key, bool value) override;
    // Needs a "Source" image that loads and a non-empty "SourcePS" description.
    bool Load(const XmlElement& element) override;
    void Draw(SceneRenderer& renderer) override;
    void Update(Fixed dt) override;

    Bitmap* GetBitmap() const { return source_.GetBitmap(); }
    ParticleSystem* GetParticleSystem() const { return system_.get(); }

private:
    void SetSource(const WString& name);
    void BuildSystem();

    BitmapSource source_;
    std::unique_ptr<SpriteStrip> strip_;
    SharedBuffer description_;
    std::unique_ptr<ParticleSystem> system_;  // declared last: it borrows the strip
};

}  // namespace torvane

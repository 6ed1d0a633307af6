#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"

namespace torvane {
class XmlElement;
}

namespace vendrask {

class Heroes;

// The heroes' gun: a small scene on their platform that turns the firing
// flag into bullets. Its Shot animation paces the shots; Hit and Win, while
// they play, hold the shots back.
class Weapon {
public:
    explicit Weapon(const torvane::WString& name);
    // A fresh, unattached copy of a prototype's data.
    Weapon(const Weapon& other);
    Weapon& operator=(const Weapon&) = delete;
    // Takes the node back from the platform first.
    ~Weapon();

    // The texts of the children "Scene", "Shot", "Hit" and "Win".
    bool Load(const torvane::XmlElement& element);
    // Loads the scene and animations and hangs the node under the heroes'
    // platform.
    void Attach(Heroes* heroes);
    // Not firing, every animation at its end.
    void Reset();
    // One frame: fires whenever Shot has run out while the flag is set.
    void Update(torvane::Fixed dt);
    // One bullet of the bullet kind at the start point, into the heroes' level.
    void Fire();

    void SetFiring(bool firing) { firing_ = firing; }
    bool IsFiring() const { return firing_; }
    torvane::WString GetName() const { return name_; }
    const torvane::WString& GetBulletKind() const { return bulletKind_; }
    void SetBulletKind(const torvane::WString& kind) { bulletKind_ = kind; }
    // Plays Hit again, unless it is still playing.
    void RewindHitIfDone();
    void RewindWin(bool rewind);

    torvane::Node* GetNode() const { return node_; }
    torvane::Animation* GetShot() const { return shot_.get(); }
    torvane::Animation* GetHit() const { return hit_.get(); }
    torvane::Animation* GetWin() const { return win_.get(); }

private:
    torvane::WString name_;
    torvane::WString bulletKind_;
    Heroes* owner_ = nullptr;
    bool firing_ = false;
    torvane::WString sceneFile_;
    torvane::WString shotFile_;
    torvane::WString hitFile_;
    torvane::WString winFile_;
    torvane::Scene root_;
    torvane::Node* node_ = nullptr;
    std::unique_ptr<torvane::Animation> shot_;
    std::unique_ptr<torvane::Animation> hit_;
    std::unique_ptr<torvane::Animation> win_;
};

}  // namespace vendrask

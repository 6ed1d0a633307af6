#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "engine/core/frame_rect.h"
#include "engine/core/wstring.h"
#include "framework/anim/animation.h"
#include "framework/scene/scene.h"
#include "game/play/objects/game_object.h"
#include "game/shell/state/state_machine.h"
#include "game/shell/widgets/button.h"
#include "game/shell/widgets/button_listener.h"
#include "game/shell/widgets/pointer_source.h"

namespace platform {
struct MouseState;
}

namespace vendrask {

class GameInfo;
class Weapon;

// The player's object for the whole run: a column with a platform carrying
// the weapon and a tradleman, steered by an in-game cursor that the mouse
// moves. Every level borrows it; between levels it rests in its idle state
// with its nodes under its own root.
class Heroes : public GameObject, public StateMachine<Heroes>, public PointerSource, public ButtonListener {
public:
    static constexpr int IdleState = 0;
    static constexpr int IntroState = 1;
    static constexpr int PlayState = 2;
    static constexpr int GriefState = 3;
    static constexpr int FinishState = 4;

    // Reads the file; heroes whose file does not load rest idle and cannot
    // play (they have no nodes to show).
    explicit Heroes(const torvane::WString& fileName);
    ~Heroes() override;
    // Whether the file was read whole; heroes without it can only lose.
    bool IsLoaded() const { return loaded_; }

    // False at the first missing or unusable value, leaving what was read.
    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    // The heroes are never a prototype.
    GameObject* Clone() override { return nullptr; }
    bool IsAlive() override { return life_ != 0; }
    void OnAddedToLevel() override;
    const torvane::FrameRect* GetCollisionBox() override { return &collisionBox_; }
    void Collide(GameObject* other, const torvane::FixedVector* position) override;
    void OnCollideBullet(GameObject* other, const torvane::FixedVector* position) override;

    // Damage, weapon and bullet messages count only while playing.
    bool OnDamage(Message* message) override;
    bool OnSetBullet(Message* message) override;
    bool OnSetWeapon(Message* message) override;

    // The cursor's place while playing, else (0, 0).
    void GetPointerPosition(torvane::FixedVector& out) override;
    void OnHighlight(Control* control) override;
    void OnUnhighlight(Control* control) override;

    int32_t GetScore() const { return score_; }
    void AddScore(int32_t points);
    // Never below 0.
    void AddBombs(int32_t count);
    int32_t GetBombs() const { return bombs_; }
    int32_t GetLife() const { return life_; }
    int32_t GetMaxLife() const { return maxLife_; }
    bool IsFinished() const { return finished_; }
    torvane::Node* GetPlatformNode() const { return platformNode_; }
    // With won, plays the win; otherwise nothing.
    void Finish(bool won);
    // Back to rest, out of the level.
    void Reset();

    // A weapon name the table does not hold leaves the heroes without one.
    void SetWeapon(const torvane::WString& name, torvane::Fixed timeLeft, torvane::Fixed timeTotal);
    // Ignored without a weapon and for the super bomb's prototype.
    void SetBullet(const torvane::WString& name, torvane::Fixed timeLeft, torvane::Fixed timeTotal);
    // Into and out of the active profile.
    void StoreProgress();
    void RestoreProgress();

    void DispatchMouseButtons(const platform::MouseState& state);
    void OnFireButton(bool pressed);
    void OnBombButton(bool pressed);
    void MoveCursor(const torvane::FixedVector& delta);

    int GetStateId() const;
    Weapon* GetWeapon() const { return weapon_.get(); }
    Button* GetMenuButton() const { return menuButton_.get(); }
    torvane::Scene* GetRoot() { return &root_; }
    torvane::Node* GetCursorNode() const { return cursorNode_; }
    torvane::Node* GetHeroesNode() const { return heroesNode_; }
    bool IsWeaponAtDefault() const { return weaponAtDefault_; }
    bool IsBulletAtDefault() const { return bulletAtDefault_; }
    torvane::Fixed GetWeaponTimeLeft() const { return weaponTimeLeft_; }
    torvane::Fixed GetBulletTimeLeft() const { return bulletTimeLeft_; }
    bool IsFireHeld() const { return fireHeld_; }

protected:
    std::unique_ptr<State<Heroes>> CreateState(const int& id) override;

private:
    friend class HeroesIdleState;
    friend class HeroesIntroState;
    friend class HeroesPlayState;
    friend class HeroesGriefState;
    friend class HeroesFinishState;

    struct MouseButtonBinding {
        int32_t button;
        uint8_t last;
        void (Heroes::*handler)(bool pressed);
    };

    GameInfo* Display() const;
    // life / maxLife as a 16.16 fraction.
    torvane::Fixed LifeFraction(int32_t life) const;
    void SetCursorVisible(bool visible);
    // The three nodes that show the heroes, under the given parent.
    void AttachNodes(torvane::Node* parent);

    int32_t score_ = 0;
    int32_t maxLife_ = 0;
    int32_t life_ = 0;
    torvane::FrameRect collisionBox_;
    torvane::WString superBulletKind_;
    torvane::WString defaultWeapon_;
    torvane::WString defaultBullet_;
    torvane::WString explosionOnDamage_;
    torvane::WString explosionOnFly_;
    torvane::FrameRect columnBox_;
    bool bulletAtDefault_ = true;
    torvane::Fixed bulletTimeLeft_;
    torvane::Fixed bulletTimeTotal_;
    bool weaponAtDefault_ = true;
    torvane::Fixed weaponTimeLeft_;
    torvane::Fixed weaponTimeTotal_;
    int32_t bombs_ = 0;
    bool fireHeld_ = false;
    bool finished_ = false;
    torvane::Scene root_;
    torvane::Fixed minRange_;
    torvane::Fixed maxRange_;
    torvane::Fixed defaultShift_;
    torvane::Fixed platformAnimKoef_;
    torvane::Fixed tradlemanAnimKoef_;
    torvane::FixedVector platformHome_;
    torvane::Node* heroesNode_ = nullptr;
    torvane::Node* platformNode_ = nullptr;
    torvane::Node* tradlemanNode_ = nullptr;
    torvane::Node* cursorNode_ = nullptr;
    torvane::Node* menuAnchorNode_ = nullptr;
    // Everything below drives nodes of the root and goes before it.
    std::unique_ptr<Weapon> weapon_;
    std::unique_ptr<Button> menuButton_;
    std::unique_ptr<torvane::Animation> intro_;
    std::unique_ptr<torvane::Animation> platform_;
    std::unique_ptr<torvane::Animation> tradleman_;
    std::unique_ptr<torvane::Animation> lifeBar_;
    std::unique_ptr<torvane::Animation> hit_;
    std::unique_ptr<torvane::Animation> win_;
    std::unique_ptr<torvane::Animation> dieColumn_;
    std::unique_ptr<torvane::Animation> diePlatform_;
    std::vector<MouseButtonBinding> bindings_;
    bool loaded_ = false;
};

}  // namespace vendrask

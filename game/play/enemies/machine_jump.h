#pragma once

#include <memory>

#include "game/play/enemies/machine.h"
#include "game/shell/state/state_machine.h"

namespace vendrask {

// A machine that hops along x over its ground line y = posY, each hop a half
// sine of the given length and height followed by a landing, stopping at
// random places and firing at every stop.
class MachineJump : public Machine, public StateMachine<MachineJump> {
public:
    // Pi in 16.16 (the single-precision value, truncated).
    static constexpr int64_t PiRaw = 205887;

    MachineJump();
    ~MachineJump() override;

    // Reads the keys, then derives the hop's angular rate from them.
    bool Load(const torvane::XmlElement* element) override;
    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    void OnAddedToLevel() override;
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    void TakeStep() override { UseStep(); }

    torvane::Fixed GetPosY() const { return pos_y_; }
    torvane::Fixed GetLength() const { return length_; }
    torvane::Fixed GetHeight() const { return height_; }
    torvane::Fixed GetAngularRate() const { return angular_rate_; }
    torvane::Fixed GetPhase() const { return phase_; }
    const torvane::WString& GetMoveDownFile() const { return move_down_file_; }
    const torvane::WString& GetFlyFile() const { return fly_file_; }
    torvane::Animation* GetMoveDown() const { return move_down_.get(); }
    torvane::Animation* GetFly() const { return fly_.get(); }

protected:
    std::unique_ptr<State<MachineJump>> CreateState(const int& id) override;
    void LoadKindChild(const torvane::WString& name, const torvane::XmlElement& child) override;
    void LoadKindAnimations() override;
    void BindAnimations(torvane::Node* node) override;

private:
    class MoveState;

    MachineJump(const MachineJump& other);
    // Lands on `y` where it stands along x; the scene follows on the next move.
    void SetY(torvane::Fixed y) {
        const torvane::FixedVector at(position_.x, y);
        GameObject::SetPosition(&at);
    }

    torvane::WString move_down_file_;
    torvane::WString fly_file_;
    std::unique_ptr<torvane::Animation> move_down_;
    std::unique_ptr<torvane::Animation> fly_;
    torvane::Fixed length_;
    torvane::Fixed height_;
    torvane::Fixed pos_y_;
    torvane::Fixed phase_;
    torvane::Fixed angular_rate_;
};

}  // namespace vendrask

#pragma once

#include <memory>

#include "game/play/enemies/machine.h"
#include "game/shell/state/state_machine.h"

namespace vendrask {

// A machine on wheels that drives along its road y = posY, stopping at random
// places and firing at every stop, and finally drives out of the field.
class MachineGround : public Machine, public StateMachine<MachineGround> {
public:
    MachineGround();
    ~MachineGround() override;

    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    void OnAddedToLevel() override;
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    void SetPosition(const torvane::FixedVector& position) override;
    void TakeStep() override { UseStep(); }

    torvane::Fixed GetPosY() const { return pos_y_; }
    torvane::Fixed GetWheelKoef() const { return wheel_koef_; }
    const torvane::WString& GetMoveFile() const { return move_file_; }
    torvane::Animation* GetMove() const { return move_.get(); }

protected:
    std::unique_ptr<State<MachineGround>> CreateState(const int& id) override;
    void LoadKindChild(const torvane::WString& name, const torvane::XmlElement& child) override;
    void LoadKindAnimations() override;
    void BindAnimations(torvane::Node* node) override;

private:
    class MoveState;

    MachineGround(const MachineGround& other);

    torvane::WString move_file_;
    std::unique_ptr<torvane::Animation> move_;
    torvane::Fixed pos_y_;
    torvane::Fixed wheel_koef_;
    // Signed: negative while driving towards smaller x.
    torvane::Fixed pending_distance_;
};

}  // namespace vendrask

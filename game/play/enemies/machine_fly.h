#pragma once

#include <memory>

#include "game/play/enemies/machine.h"
#include "game/shell/state/state_machine.h"

namespace vendrask {

// A machine that flies in at the birth point, then travels up and down the
// line x = homeX, stopping at random heights and firing only at the stops that
// lie in its fire band, and finally climbs out of the field.
class MachineFly : public Machine, public StateMachine<MachineFly> {
public:
    MachineFly();
    ~MachineFly() override;

    void Update(torvane::Fixed dt) override;
    GameObject* Clone() override;
    void OnAddedToLevel() override;
    void Collide(GameObject* other, const torvane::FixedVector* position) override;

    void SetPosition(const torvane::FixedVector& position) override;

    torvane::Fixed GetHomeX() const { return home_x_; }
    torvane::Fixed GetMinY() const { return min_y_; }
    torvane::Fixed GetMaxY() const { return max_y_; }
    torvane::Fixed GetFireMinY() const { return fire_min_y_; }
    torvane::Fixed GetFireMaxY() const { return fire_max_y_; }
    torvane::Fixed GetFlyKoef() const { return fly_koef_; }
    const torvane::WString& GetMoveFile() const { return move_file_; }
    torvane::Animation* GetMove() const { return move_.get(); }

protected:
    std::unique_ptr<State<MachineFly>> CreateState(const int& id) override;
    void LoadKindChild(const torvane::WString& name, const torvane::XmlElement& child) override;
    void LoadKindAnimations() override;
    void BindAnimations(torvane::Node* node) override;

private:
    friend class Machine;
    class MoveState;

    MachineFly(const MachineFly& other);

    torvane::WString move_file_;
    std::unique_ptr<torvane::Animation> move_;
    torvane::Fixed home_x_;
    torvane::Fixed min_y_;
    torvane::Fixed max_y_;
    torvane::Fixed fire_min_y_;
    torvane::Fixed fire_max_y_;
    torvane::Fixed fly_koef_;
    torvane::Fixed pending_distance_;
};

}  // namespace vendrask

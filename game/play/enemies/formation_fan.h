#pragma once

#include "engine/core/hash_map.h"
#include "game/play/enemies/formation.h"

namespace vendrask {

// A group that flies along +x as one point, spreads the survivors evenly over
// a half fan facing +x, and then flies on along +x in parallel, at the path's
// speed throughout.
class FormationFan : public Formation {
public:
    // Stages of the flight.
    static constexpr int32_t StageAsOne = 0;
    static constexpr int32_t StageFanning = 1;
    static constexpr int32_t StageAfter = 2;

    FormationFan() = default;

    bool Load(const torvane::XmlElement* element) override;
    GameObject* Clone() override;
    void Spawn() override;
    void Move(torvane::Fixed dt) override;

    int32_t GetStage() const { return stage_; }
    // The creature's direction of flight in the fanning stage.
    torvane::FixedVector GetDirection(GameObject* creature) { return directions_[creature]; }

private:
    FormationFan(const FormationFan& other);

    // Each creature by its direction at the path's speed.
    void Fly(torvane::Fixed speed, torvane::Fixed dt, bool alongX);
    void Spread();

    torvane::Fixed timer_;
    torvane::Fixed timeAsOne_;
    torvane::Fixed timeFan_;
    int32_t stage_ = StageAsOne;
    torvane::PointerHashMap<torvane::FixedVector> directions_{20};
};

}  // namespace vendrask

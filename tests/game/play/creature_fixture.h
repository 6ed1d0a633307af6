#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/motion/path_library.h"
#include "framework/motion/speed_library.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/game_object.h"
#include "game/shell/data/constants.h"
#include "tests/framework/framework_test_env.h"

namespace vendrask::testing {

// The framework's singletons plus what every creature reads at start-up: the
// constants, a speed and a path library, and a creature registry built from
// the prototypes a test gives.
//
// Constants: a 800 x 600 screen, the monster field 900 x 700 and the bullet
// field 1000 x 800 (both centred on the origin), the birth x at 500.
// Paths: "still" (no speed), "right" and "left" (10 units a second along x).
class CreatureFixture : public torvane::testing::FrameworkTest {
protected:
    CreatureFixture();
    ~CreatureFixture() override;

    // Writes "house_creature.xml" with these root children and builds the
    // registry from it.
    CreatureHouse& House(const std::string& prototypes);

    // A level without objects on scenery that shows nothing, with no heroes,
    // display or menu: a place for objects to join. Until it is updated it
    // stays in its first state, where moves meet nothing.
    Level& MakeLevel();
    // A clone of the named prototype added to the level; null when the
    // registry has none.
    GameObject* Add(const char16_t* name, torvane::FixedVector position = {});

    // The level's objects of exactly this class, in list order.
    template <class Kind>
    std::vector<Kind*> All() const {
        std::vector<Kind*> found;
        for (GameObject* object : level_->GetObjects()) {
            if (object != nullptr && typeid(*object) == typeid(Kind))
                found.push_back(static_cast<Kind*>(object));
        }
        return found;
    }

    std::unique_ptr<Constants> constants_;
    std::unique_ptr<torvane::SpeedLibrary> speeds_;
    std::unique_ptr<torvane::PathLibrary> paths_;
    std::unique_ptr<CreatureHouse> house_;
    std::unique_ptr<Level> level_;
};

// An animation file whose one track runs `param` of `target` (empty: the node
// the animation is bound to) from 0 at time 0 to 100 at `seconds`.
std::string Ramp(const std::string& target, const std::string& param, double seconds);

// A fixed value as a double, for readable expectations.
double D(torvane::Fixed value);

}  // namespace vendrask::testing

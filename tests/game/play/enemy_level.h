#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/play/creature_house.h"
#include "game/play/game_object.h"
#include "game/play/level.h"
#include "tests/game/play/enemy_world.h"
#include "tests/game/play/level_fixture.h"

namespace vendrask::testing {

// A level in play (kept there by a probe that never goes) with the enemies'
// data and a registry of the given prototypes.
class EnemyLevel : public LevelFixture {
protected:
    EnemyLevel() : enemy_data_(data_) {}

    void UseCreatures(const std::string& prototypes) {
        data_.Write("house_creature.xml", "<house>" + prototypes + "</house>");
        house_ = std::make_unique<CreatureHouse>(u"house_creature.xml");
    }
    // A clone of the prototype added to the level.
    template <class Kind>
    Kind* Add(Level& level, const char16_t* prototype) {
        std::unique_ptr<GameObject> object = CreateCreature(prototype);
        EXPECT_NE(object, nullptr) << "no prototype";
        auto* kind = static_cast<Kind*>(object.get());
        level.AddObject(object.release());
        return kind;
    }
    // The level's objects of one class, in list order.
    template <class Kind>
    static std::vector<Kind*> All(const Level& level) {
        std::vector<Kind*> found;
        for (GameObject* object : level.GetObjects()) {
            if (auto* kind = dynamic_cast<Kind*>(object)) found.push_back(kind);
        }
        return found;
    }

    EnemyData enemy_data_;
    std::unique_ptr<CreatureHouse> house_;
};

}  // namespace vendrask::testing

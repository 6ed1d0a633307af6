#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scene/node.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/game_object.h"
#include "tests/game/play/enemies/enemy_world.h"
#include "tests/game/play/level_fixture.h"

namespace vendrask::testing {

// A level in play (kept there by a probe that never goes) with the enemies'
// data and a registry of the given prototypes, besides the heroes' bullets
// "Good" (damage 1) and "Good2" (damage 2), the enemies' "Bad" (damage 5),
// the floating score "S" and the explosions "Boom" and "Puff".
class EnemyLevel : public LevelFixture {
protected:
    EnemyLevel() : enemy_data_(data_) {}

    void UseCreatures(const std::string& prototypes) {
        data_.Write("house_creature.xml",
                    "<house><Good><Bullet Owner=\"Good\" Damage=\"1\"/></Good>"
                    "<Good2><Bullet Owner=\"Good\" Damage=\"2\"/></Good2><Bad><Bullet Owner=\"Bad\" "
                    "Damage=\"5\"/></Bad>"
                    "<S><FlyScore/></S><Boom><Explosion/></Boom><Puff><Explosion/></Puff>" +
                        prototypes + "</house>");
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
    // A bullet of the prototype at `from` meets the object, which is to
    // stand at `place`; the bullet itself stays out of the level.
    static void Shoot(GameObject& target, const char16_t* bullet, torvane::FixedVector place,
                      torvane::FixedVector from = {}) {
        std::unique_ptr<GameObject> shot = CreateCreature(bullet);
        ASSERT_NE(shot, nullptr);
        shot->SetPosition(&from);
        target.OnCollideBullet(shot.get(), &place);
    }
    // World positions come from the last draw: this stands in for one.
    static void UpdateWorld(Level& level) { UpdateWorld(*level.GetObjectLayer(), torvane::Matrix()); }
    static void UpdateWorld(torvane::Node& node, const torvane::Matrix& parent) {
        const torvane::Matrix world = node.UpdateWorldMatrix(parent);
        for (torvane::Node* child : node.GetChildren()) UpdateWorld(*child, world);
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

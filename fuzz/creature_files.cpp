// The creature registry and the weapon table over arbitrary bytes: every
// prototype the input names is made, loaded again from the same file as a
// level's objects and run through a level's frames; every weapon is attached
// and fired.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/fixed.h"
#include "framework/loader/loader.h"
#include "framework/motion/path_library.h"
#include "framework/motion/speed_library.h"
#include "framework/scene/scene_keys.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"
#include "game/play/weapons/weapon_table.h"
#include "game/shell/data/constants.h"
#include "game/shell/view/view_manager.h"

#include "fuzz/support/data_folder.h"

using namespace torvane;
using namespace vendrask;

namespace {

using fuzz_support::Write;

// Builds one track that rises from 0 at time 0 to 1 at time length. The arguments go into the
// attributes unescaped, so they must hold no quotes or markup.
std::string Animation(const char* target, const char* param, const char* length) {
    return std::string("<anim><fixed_type><PrimitiveAnimation Target=\"") + target + "\" Param=\"" + param +
           "\"><Envelope><Keys><Key Time=\"0\" Value=\"0\" Linear=\"1\"/><Key Time=\"" + length +
           "\" Value=\"1\"/></Keys></Envelope></PrimitiveAnimation></fixed_type></anim>";
}

// Made on the first input and kept for the whole run. The files are written before the loader is
// made, and the loader before the tables that open their files through it by bare name.
struct Folder {
    Folder() {
        root = fuzz_support::MakeTempFolder("vendrask-fuzz-creatures");
        // The bullets' bounds lie 50 outside the monsters' on each side, for example -500 to 500
        // against -450 to 450 in X.
        Write(root, "constants.xml",
              "<C><ScreenWidth>800</ScreenWidth><ScreenHeight>600</ScreenHeight><MonstersBirthX>500</"
              "MonstersBirthX>"
              "<MonstersXmin>-450</MonstersXmin><MonstersXmax>450</MonstersXmax><MonstersYmin>-350</"
              "MonstersYmin>"
              "<MonstersYmax>350</MonstersYmax><BulletsXmin>-500</BulletsXmin><BulletsXmax>500</BulletsXmax>"
              "<BulletsYmin>-400</BulletsYmin><BulletsYmax>400</BulletsYmax></C>");
        // Both paths below refer to this speed by its element name, fast, so renaming it here
        // means renaming it there.
        Write(root, "house_speed.xml", "<S><fast><SpeedAcceleration Speed=\"200\"/></fast></S>");
        Write(root, "house_path.xml",
              "<P><right><PathLine DirectionX=\"1\"><Speed><fast/></Speed></PathLine></right>"
              "<left><PathLine DirectionX=\"-1\"><Speed><fast/></Speed></PathLine></left></P>");
        Write(root, "m.scene",
              "<Scene><Node Name=\"monster\"><Node Name=\"fire_position_0\"/></Node><Node Name=\"bullet\"/>"
              "<Node Name=\"explosion\"/><Node Name=\"fly_score\"><Node Name=\"fly_score_shadow\"/></Node>"
              "<Node Name=\"weapon\"><Node Name=\"bullet_start_point\"/></Node></Scene>");
        Write(root, "a.anim", Animation("", "Depth", "0.5"));
        Write(root, "env.xml", "<E DayTime=\"1\" NightTime=\"1\"/>");
        loader = std::make_unique<Loader>(WString(root.c_str()));
        constants = std::make_unique<Constants>(u"constants.xml");
        speeds = std::make_unique<SpeedLibrary>(u"house_speed.xml");
        paths = std::make_unique<PathLibrary>(u"house_path.xml");
    }
    // Takes things down in the reverse order of their making, the loader after its users and the
    // folder last. The error_code form of remove_all reports a failure without throwing out of the
    // destructor.
    ~Folder() {
        paths.reset();
        speeds.reset();
        constants.reset();
        loader.reset();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    std::string root;
    SceneKeys keys;
    std::unique_ptr<Loader> loader;
    // Holds the camera list that is counted at the end of each input.
    ViewManager views;
    std::unique_ptr<Constants> constants;
    std::unique_ptr<SpeedLibrary> speeds;
    std::unique_ptr<PathLibrary> paths;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    // Only this file changes between inputs. Passing the size keeps zero bytes in the data from
    // cutting the text short.
    Write(folder.root, "input.xml", std::string(reinterpret_cast<const char*>(data), size));
    {
        WeaponTable weapons(u"input.xml");
        for (const char16_t* name : {u"Weapon_Singly", u"Weapon_Automatic"}) {
            // Declared inside the loop, so each weapon is destroyed before the table that made it.
            // Create gives null for some names, and those are skipped.
            std::unique_ptr<Weapon> weapon = weapons.Create(name);
            if (weapon == nullptr) continue;
            weapon->SetBulletKind(u"Bullet");
            weapon->Attach(nullptr);
            weapon->SetFiring(true);
            weapon->RewindHitIfDone();
            // Ten steps of 0.25 keep the trigger held for a time of 2.5.
            for (int i = 0; i < 10; ++i) weapon->Update(Fixed(0.25));
        }
    }
    {
        // Declared before the level, so the prototypes outlive the objects cloned from them.
        CreatureHouse house(u"input.xml");
        // The same file as a level: its root's children are clones of the
        // prototypes, loaded again from their own elements.
        Level level(u"input.xml", nullptr, nullptr, nullptr);
        // Forty steps make a time of 10. At the fast speed of 200 that is a distance of 2000, well
        // beyond the 900 between the monsters' X bounds.
        for (int i = 0; i < 40; ++i) level.Update(Fixed(0.25));
    }
    // Both blocks have closed by now, so a camera still counted here was left behind by an object
    // already destroyed.
    if (folder.views.GetCameras().Count() != 0) __builtin_trap();
    return 0;
}

// The in-game display's and the heroes' files over arbitrary bytes, with a
// small scene and animations of the data folder around them; the heroes are
// run through their states, the cursor, the timers and damage.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/fixed.h"
#include "framework/loader/loader.h"
#include "framework/scene/scene_keys.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_info.h"
#include "game/play/objects/damage_message.h"
#include "game/play/weapons/weapon_table.h"
#include "game/shell/data/constants.h"
#include "game/shell/view/view_manager.h"

#include "fuzz/support/data_folder.h"

using namespace torvane;
using namespace vendrask;

namespace {

using fuzz_support::Write;

// A length of "0" puts both keys at time 0, which gives an envelope with no duration.
std::string Animation(const char* target, const char* length) {
    return std::string("<anim><fixed_type><PrimitiveAnimation Target=\"") + target +
           "\" Param=\"Xpos\"><Envelope><Keys><Key Time=\"0\" Value=\"0\" Linear=\"1\"/>"
           "<Key Time=\"" +
           length + "\" Value=\"1\"/></Keys></Envelope></PrimitiveAnimation></fixed_type></anim>";
}

// One folder serves all inputs. The loader must exist before the constants and the weapon table,
// which name their files relative to it.
struct Folder {
    Folder() {
        root = fuzz_support::MakeTempFolder("vendrask-fuzz-hud");
        // The node m stands under both heroes and W, so an animation that targets m has something
        // to find in either branch.
        Write(
            root, "s.scene",
            "<Scene><Camera Name=\"camera\"/><Node Name=\"heroes\"><Node Name=\"m\"/><Node Name=\"platform\">"
            "<Node Name=\"tradleman\"/></Node><Node Name=\"heroes_grief\"/></Node><Node Name=\"cursor\"/>"
            "<Node Name=\"menu_button_anchor\"><Node Name=\"menu_button\"/></Node>"
            "<Node Name=\"super_bomb_slot\"/><Node Name=\"W\"><Node Name=\"m\"/></Node></Scene>");
        Write(root, "a.anim", Animation("m", "1"));
        // The zero-length case: an input that names this file makes the player deal with a span of
        // 0 between two keys.
        Write(root, "z.anim", Animation("m", "0"));
        Write(root, "w.scene",
              "<Scene><Node Name=\"weapon\"><Node Name=\"bullet_start_point\"/></Node></Scene>");
        // The element W is the name that the calls below pass to SetWeapon and the timers. Shot,
        // Hit and Win share one animation file.
        Write(root, "house_weapon.xml",
              "<T><W><D><Scene>w.scene</Scene><Shot>a.anim</Shot><Hit>a.anim</Hit><Win>a.anim</Win></D></W></"
              "T>");
        Write(root, "constants.xml", "<C><ScreenWidth>800</ScreenWidth><ScreenHeight>600</ScreenHeight></C>");
        loader = std::make_unique<Loader>(WString(root.c_str()));
        constants = std::make_unique<Constants>(u"constants.xml");
        weapons = std::make_unique<WeaponTable>(u"house_weapon.xml");
    }
    // The weapon table and constants go before the loader they were read through, and the files go
    // last.
    ~Folder() {
        weapons.reset();
        constants.reset();
        loader.reset();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    std::string root;
    SceneKeys keys;
    std::unique_ptr<Loader> loader;
    ViewManager views;
    std::unique_ptr<Constants> constants;
    std::unique_ptr<WeaponTable> weapons;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    Write(folder.root, "input.xml", std::string(reinterpret_cast<const char*>(data), size));
    {
        GameInfo info(u"input.xml");
        // The loop below removes four monsters, one more than this count, so the display also
        // meets a removal with none left.
        info.SetMonsterCount(3);
        info.AddScore(123456, false);
        info.StartWeaponTime(u"W", Fixed(1), Fixed(2));
        info.StartBulletTime(u"W", Fixed(), Fixed());
        // The loop below advances 4 * 0.5 = 2, which is as long as the longest time started here,
        // so the timers also run out.
        info.StartSlowTime(Fixed(1));
        for (int i = 0; i < 4; ++i) {
            info.MonsterRemoved();
            // The raw values are 0, 20000, 40000 and 60000, so life starts empty and then rises.
            info.SetLife(Fixed::FromRaw(i * 20000));
            info.SetBombs(i);
            info.Update(Fixed(0.5));
        }
    }
    {
        Heroes heroes(u"input.xml");
        // Each state gets 3 * 0.5 = 1.5, longer than the 1 that a.anim lasts, so its end is passed
        // before the next change.
        for (int id : {Heroes::IntroState, Heroes::PlayState}) {
            heroes.ChangeState(id);
            for (int i = 0; i < 3; ++i) heroes.Update(Fixed(0.5));
        }
        // Both moves go beyond the 800 by 600 screen, in opposite directions on each axis, so the
        // cursor is driven towards all four edges.
        heroes.MoveCursor(FixedVector(Fixed(1000), Fixed(-1000)));
        heroes.MoveCursor(FixedVector(Fixed(-3), Fixed(2000)));
        heroes.SetWeapon(u"W", Fixed(0.25), Fixed(1));
        // The button is never released, so damage, finish and reset all happen with fire held.
        heroes.OnFireButton(true);
        for (int i = 0; i < 3; ++i) heroes.Update(Fixed(0.5));
        // A single hit worth the full life, whatever maximum the input set. The message is a local
        // that lasts to the end of the block, beyond the updates after the hit.
        DamageMessage damage(heroes.GetMaxLife());
        heroes.OnDamage(&damage);
        // A time of 10 for whatever the hit started to play out before Finish is called on top of
        // it.
        for (int i = 0; i < 40; ++i) heroes.Update(Fixed(0.25));
        heroes.Finish(true);
        for (int i = 0; i < 10; ++i) heroes.Update(Fixed(0.5));
        heroes.Reset();
    }
    // Checked only after the display and heroes are destroyed, since a camera they own may rightly
    // be listed before that.
    if (folder.views.GetCameras().Count() != 0) __builtin_trap();
    return 0;
}

// Level and scenery files over arbitrary bytes: the scenery through its
// day and night cycle and effects, the level through its states, with a small
// scene and animations of the data folder around them.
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
#include "game/play/level/environment.h"
#include "game/play/level/level.h"
#include "game/shell/view/view_manager.h"

#include "fuzz/support/data_folder.h"

using namespace torvane;
using namespace vendrask;

namespace {

using fuzz_support::Write;

// The envelope repeats after its last key, so playback goes on past length instead of stopping at
// 1.
std::string Animation(const char* target, const char* length) {
    return std::string("<anim><fixed_type><PrimitiveAnimation Target=\"") + target +
           "\" Param=\"Xpos\"><Envelope PostBehave=\"REPEAT\"><Keys><Key Time=\"0\" Value=\"0\" "
           "Linear=\"1\"/>"
           "<Key Time=\"" +
           length + "\" Value=\"1\"/></Keys></Envelope></PrimitiveAnimation></fixed_type></anim>";
}

// The level and scenery files are written first, then the loader is opened on the folder. It stays
// for the whole run.
struct Folder {
    Folder() {
        root = fuzz_support::MakeTempFolder("vendrask-fuzz-play");
        Write(root, "s.scene", "<Scene><Camera Name=\"camera\"/><Node Name=\"sky\"/></Scene>");
        Write(root, "t.anim", Animation("sky", "1"));
        Write(root, "e.anim", Animation("sky", "0.5"));
        // A complete scenery file under a fixed name, for a level in the input to refer to while
        // input.xml itself is the level.
        Write(root, "env.xml",
              "<E DayTime=\"1\" NightTime=\"1\" TransitionTime=\"0.5\"><Scene>s.scene</Scene>"
              "<Transition>t.anim</Transition></E>");
        // These names have folders in them, so Write is relied on to create level and
        // level/animation.
        Write(root, "level/level.scene",
              "<Scene><Camera Name=\"camera\"/><Node Name=\"end_good_continue\"/></Scene>");
        for (const char* name : {"intro", "finish_good", "finish_bad", "shake_small", "shake_big"}) {
            Write(root, std::string("level/animation/") + name + ".anim", Animation("", "0.5"));
        }
        loader = std::make_unique<Loader>(WString(root.c_str()));
    }
    // The loader is closed before its files are deleted. The error_code is ignored, so a failed
    // removal only leaves the folder behind.
    ~Folder() {
        loader.reset();
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    std::string root;
    SceneKeys keys;
    std::unique_ptr<Loader> loader;
    ViewManager views;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    Write(folder.root, "input.xml", std::string(reinterpret_cast<const char*>(data), size));
    // The same bytes are read twice, once for each starting half of the cycle. Each environment is
    // destroyed before the next is made, and each runs for 30 * 0.25 = 7.5.
    for (bool night : {false, true}) {
        Environment environment(u"input.xml", night);
        for (int i = 0; i < 30; ++i) environment.Update(Fixed(0.25));
    }
    {
        Level level(u"input.xml", nullptr, nullptr, nullptr);
        // The 7.5 played here is fifteen times the 0.5 length of the level's animations, so their
        // wrap is crossed many times.
        for (int i = 0; i < 30; ++i) level.Update(Fixed(0.25));
    }
    // The count must be back to zero once the environments and the level are gone, or cameras
    // would pile up from input to input.
    if (folder.views.GetCameras().Count() != 0) __builtin_trap();
    return 0;
}

// Animation, speed and path files: whatever the XML holds, loading it, binding
// it and playing it over a range of times must stay in bounds and end.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/xml/memory_stream.h"
#include "engine/xml/xml_document.h"
#include "framework/anim/animation.h"
#include "framework/loader/loader.h"
#include "framework/motion/path.h"
#include "framework/motion/prototype_library.h"
#include "framework/motion/speed_controller.h"
#include "framework/motion/speed_library.h"
#include "framework/scene/scene_keys.h"

using namespace torvane;

namespace {

// Answers every name with itself and takes every key, so that every track and
// command binds and applies.
class AnyNode : public PropertyObject {
public:
    PropertyObject* FindChild(const WString&, bool) override { return this; }
    bool SetFixed(const WString&, Fixed) override { return true; }
    bool SetString(const WString&, const WString&) override { return true; }
    bool SetBool(const WString&, bool) override { return true; }
    bool Command(const WString&) override { return true; }
};

// A speed library of every kind, so that paths naming "a", "b" or "c" move.
void OpenSpeedLibrary() {
    char folder[] = "/tmp/fuzz-anim-data-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    const std::string root = std::string(folder) + "/";
    std::ofstream(root + "house_speed.xml")
        << "<s><a><SpeedAcceleration Speed=\"3\" Acceleration=\"-40\"/></a>"
           "<b><SpeedSegment><Segment TimeDuration=\"0.5\" Speed=\"9\"/>"
           "<Segment TimeDuration=\"1\" Acceleration=\"7\"/></SpeedSegment></b>"
           "<c><SpeedSegment/></c></s>";
    static Loader loader{WString(root.c_str())};
    static SpeedLibrary speeds{WString("house_speed.xml")};
    std::remove((root + "house_speed.xml").c_str());
    std::remove(folder);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SceneKeys keys;
    static bool opened = (OpenSpeedLibrary(), true);
    (void)opened;
    std::vector<uint8_t> bytes(data, data + size);
    MemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    Utf8Reader reader(stream);
    XmlDocument document;
    if (!document.Parse(reader)) return 0;
    const XmlElement& root = *document.GetRoot();

    Animation animation;
    animation.Load(root);
    AnyNode node;
    animation.Bind(&node, true);
    const Fixed steps[] = {Fixed(0.3), Fixed(-1.7), Fixed(1000), Fixed::FromRaw(1), Fixed(-100000)};
    for (Fixed step : steps) {
        animation.AdvanceClamped(step);
        animation.Advance(step);
        animation.SetProgress(step);
    }

    PrototypeLibrary<SpeedController> speeds;
    speeds.Read(root, CreateSpeedController);
    PrototypeLibrary<Path> paths;
    paths.Read(root, CreatePath);
    for (const WString& name : speeds.GetNames()) {
        auto speed = speeds.Find(name);
        for (Fixed step : steps) speed->Advance(step);
    }
    for (const WString& name : paths.GetNames()) {
        auto path = paths.Find(name);
        for (Fixed step : steps) path->Update(step);
    }
    return 0;
}

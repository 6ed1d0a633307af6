#pragma once

#include <cstdint>

#include "engine/core/wstring.h"

namespace torvane {

// Every name that scene files, animation files and the property protocol use,
// in table order. The envelope behaviours sit between PostBehave and Keys and
// are reached through SceneKeys::Behaviour.
enum class SceneKey : uint32_t {
    Node,
    Camera,
    Image,
    ImageSequence,
    Ps,
    Text,
    Sound,
    Width,
    Height,
    Name,
    Xpos,
    Ypos,
    Rotation,
    ScaleX,
    ScaleY,
    Depth,
    Visibility,
    Transparency,
    Red,
    Green,
    Blue,
    Source,
    Frame,
    Frames,
    Type,
    Linear,
    Quadratic,
    Vertical,
    CellWidth,
    CellHeight,
    SourcePS,
    FixedType,   // "fixed_type" track kind
    StringType,  // "string" track kind
    BoolType,    // "bool" track kind
    PreBehave,
    PostBehave,
    Keys,
    Key,
    Time,
    Value,
    Cubic,
    Envelope,
    Target,
    Param,
    PrimitiveAnimation,
    String,
    Font,
    Size,
    LeftTop,
    Volume,
    Pan,
    Continuous,
    Play,
    Stop,
    CommandsType,  // "commands" track kind
    Command,
    Action,
    Forward,
    Backward,
    Count
};

// The process-wide table of scene key strings, published while it exists.
class SceneKeys {
public:
    static constexpr uint32_t BehaviourCount = 5;

    SceneKeys();
    ~SceneKeys();
    SceneKeys(const SceneKeys&) = delete;
    SceneKeys& operator=(const SceneKeys&) = delete;

    static SceneKeys* Instance() { return instance_; }

    const WString& Get(SceneKey key) const { return keys_[static_cast<uint32_t>(key)]; }
    // "CONSTANT", "LINEAR", "REPEAT", "OSCILLATE", "OFFSET" for 0 to 4.
    const WString& Behaviour(uint32_t number) const { return behaviours_[number]; }

private:
    static inline SceneKeys* instance_ = nullptr;

    WString keys_[static_cast<uint32_t>(SceneKey::Count)];
    WString behaviours_[BehaviourCount];
};

// The key's text from the published table.
inline const WString& Key(SceneKey key) {
    return SceneKeys::Instance()->Get(key);
}

}  // namespace torvane

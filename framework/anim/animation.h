#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "engine/xml/xml_element.h"
#include "framework/anim/command_list.h"
#include "framework/anim/track_list.h"
#include "framework/scene/property_object.h"

namespace torvane {

// Tracks and commands on one timeline, bound to a scene tree by node names.
// Nothing advances an animation but its owner; the nodes it drives must
// outlive every call that applies it.
class Animation {
public:
    Animation() = default;
    ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Reads the root element of an animation file; true when every part loaded.
    bool Load(const XmlElement& root);
    // True when every track and command found its node under `node`.
    bool Bind(PropertyObject* node, bool recursive);
    // Applies the tracks at t without firing commands.
    void SetTime(Fixed t);
    void SetProgress(Fixed fraction);
    // Within [0, duration]; returns the part of the step that did not fit.
    Fixed AdvanceClamped(Fixed dt);
    // Unbounded; returns the time left to the next whole multiple of the duration.
    Fixed Advance(Fixed dt);

    Fixed GetTime() const { return time_; }
    Fixed GetDuration() const { return duration_; }
    Fixed GetProgress() const;
    bool IsBound() const { return bound_; }

    const TrackListBool& GetBoolTracks() const { return bool_tracks_; }
    const TrackListString& GetStringTracks() const { return string_tracks_; }
    const TrackListFixed& GetFixedTracks() const { return fixed_tracks_; }
    const CommandList& GetCommands() const { return commands_; }

private:
    TrackListBool bool_tracks_;
    TrackListString string_tracks_;
    TrackListFixed fixed_tracks_;
    CommandList commands_;
    bool bound_ = false;
    Fixed duration_;
    Fixed time_;
    Fixed previous_time_;
};

// Reads an animation file through the loader; null when it yields no bytes,
// does not parse or does not load. The caller owns and binds the result.
std::unique_ptr<Animation> LoadAnimationFile(const WString& name);

}  // namespace torvane

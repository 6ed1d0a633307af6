#pragma once

#include <vector>

#include "framework/anim/load_each.h"
#include "framework/anim/primitive_animation.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

// The tracks of one kind, in file order.
template <class Track>
class TrackList {
public:
    TrackList() = default;
    virtual ~TrackList() = default;
    TrackList(const TrackList&) = delete;
    TrackList& operator=(const TrackList&) = delete;

    // Appends a track per "PrimitiveAnimation" child that loads; false when
    // any failed (those are dropped, the others still read).
    virtual bool Load(const XmlElement& element) {
        return LoadEach(element, Key(SceneKey::PrimitiveAnimation), tracks_);
    }
    bool Bind(PropertyObject* node, bool recursive) { return BindEach(tracks_, node, recursive); }
    void Apply(Fixed t) const {
        for (const Track& track : tracks_) track.Apply(t);
    }
    // The largest last-key time; a track without keys counts 0.
    Fixed GetDuration() const {
        Fixed duration;
        for (const Track& track : tracks_) {
            if (track.GetEnvelope().GetLastKeyTime() > duration)
                duration = track.GetEnvelope().GetLastKeyTime();
        }
        return duration;
    }
    const std::vector<Track>& GetTracks() const { return tracks_; }

private:
    std::vector<Track> tracks_;
};

using TrackListBool = TrackList<PrimitiveAnimationBool>;
using TrackListString = TrackList<PrimitiveAnimationString>;
using TrackListFixed = TrackList<PrimitiveAnimationFixed>;

}  // namespace torvane

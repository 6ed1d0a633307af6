/*
 * Loads bool, string, fixed and command tracks from XML, binds them to a node and plays them
 * against one clock. Setting the time applies the three value tracks; commands fire in the two
 * advance methods, over the step from the previous time to the new one. The longest track sets the
 * duration.
 */
#include "framework/anim/animation.h"

#include "framework/loader/xml_file.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

bool Animation::Load(const XmlElement& root) {
    bool all = true;
    for (const auto& child : root.GetChildren()) {
        const WString& name = child->GetName();
        if (name == Key(SceneKey::BoolType)) {
            // Load stands before `&& all` so that one failed track does not keep the later ones
            // from loading.
            all = bool_tracks_.Load(*child) && all;
        } else if (name == Key(SceneKey::StringType)) {
            all = string_tracks_.Load(*child) && all;
        } else if (name == Key(SceneKey::FixedType)) {
            all = fixed_tracks_.Load(*child) && all;
        } else if (name == Key(SceneKey::CommandsType)) {
            all = commands_.Load(*child) && all;
        }
    }
    for (Fixed end : {bool_tracks_.GetDuration(), string_tracks_.GetDuration(), fixed_tracks_.GetDuration(),
                      commands_.GetDuration()}) {
        if (end > duration_) duration_ = end;
    }
    return all;
}

bool Animation::Bind(PropertyObject* node, bool recursive) {
    bool all = bool_tracks_.Bind(node, recursive);
    all = string_tracks_.Bind(node, recursive) && all;
    all = fixed_tracks_.Bind(node, recursive) && all;
    all = commands_.Bind(node, recursive) && all;
    bound_ = all;
    return all;
}

void Animation::SetTime(Fixed t) {
    time_ = t;
    bool_tracks_.Apply(t);
    fixed_tracks_.Apply(t);
    string_tracks_.Apply(t);
}

void Animation::SetProgress(Fixed fraction) {
    previous_time_ = time_;
    SetTime(Fixed::Multiply(duration_, fraction));
}

// With duration 2, time 1.5 and dt 1, the time stops at 2 and 0.5 is returned; stepping back past
// zero returns a negative rest.
Fixed Animation::AdvanceClamped(Fixed dt) {
    previous_time_ = time_;
    Fixed time = time_ + dt;
    Fixed rest;
    if (time > duration_) {
        rest = time - duration_;
        time = duration_;
    }
    if (time < Fixed()) {
        rest = time;
        time = Fixed();
    }
    SetTime(time);
    commands_.Fire(previous_time_, time_);
    return rest;
}

Fixed Animation::Advance(Fixed dt) {
    if (duration_ <= Fixed()) return Fixed();
    previous_time_ = time_;
    SetTime(time_ + dt);
    commands_.Fire(previous_time_, time_);
    // time_ itself is not wrapped: at time 5 with duration 2, whole is 2 and passed is 4, so the
    // result is 2 - (5 - 4) = 1, the time left in the current round.
    int64_t whole = Fixed::Divide(time_, duration_).raw >> 16;
    Fixed passed = Fixed::FromRaw(
        static_cast<int64_t>(static_cast<uint64_t>(whole) * static_cast<uint64_t>(duration_.raw)));
    return duration_ - (time_ - passed);
}

Fixed Animation::GetProgress() const {
    if (duration_ == Fixed()) return Fixed();
    return Fixed::Divide(time_, duration_);
}

std::unique_ptr<Animation> LoadAnimationFile(const WString& name) {
    auto animation = std::make_unique<Animation>();
    bool loaded = false;
    if (!ReadXmlFile(name, [&](const XmlElement& root) { loaded = animation->Load(root); }) || !loaded)
        return nullptr;
    return animation;
}

}  // namespace torvane

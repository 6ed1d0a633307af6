/*
 * Reads an envelope's keys and decides which key or segment answers for a time. Locate sends times
 * outside the keys to that side's behaviour and the rest straight to the segment search. Repeating
 * behaviours first wrap the time into the keys' span, then use the same search.
 */
#include "framework/anim/envelope.h"

#include "framework/loader/xml_values.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

namespace {

void ReadBehaviour(const XmlElement& element, SceneKey key, int32_t& behaviour) {
    WString text;
    if (!element.GetAttribute(Key(key), text)) return;
    for (uint32_t i = 0; i < SceneKeys::BehaviourCount; ++i) {
        if (text == SceneKeys::Instance()->Behaviour(i)) {
            behaviour = static_cast<int32_t>(i);
            return;
        }
    }
}

}  // namespace

bool Envelope::Load(const XmlElement& element) {
    ReadBehaviour(element, SceneKey::PreBehave, pre_behaviour_);
    ReadBehaviour(element, SceneKey::PostBehave, post_behaviour_);
    const XmlElement* keys = FindChildElement(element, Key(SceneKey::Keys));
    if (keys == nullptr) return false;
    for (const auto& key : keys->GetChildren()) {
        if (key->GetName() == Key(SceneKey::Key)) AddKey(*key);
    }
    return true;
}

Envelope::Place Envelope::Locate(Fixed t) const {
    if (t < KeyTime(0)) return Behave(pre_behaviour_, t, true);
    // The last key's own time belongs to the post behaviour, so Repeat shows the first key there.
    if (t >= KeyTime(KeyCount() - 1)) return Behave(post_behaviour_, t, false);
    return SegmentAt(t, 0);
}

Envelope::Place Envelope::SegmentAt(Fixed t, int32_t count) const {
    // The first segment that ends at or after the time. Unordered keys may
    // leave none; the last segment then stands, so no key past the array is read.
    size_t last_segment = KeyCount() - 2;
    for (size_t k = 0; k < last_segment; ++k) {
        if (t <= KeyTime(k + 1)) return {Place::Segment, k, t, count};
    }
    return {Place::Segment, last_segment, t, count};
}

Envelope::Place Envelope::Behave(int32_t behaviour, Fixed t, bool before) const {
    size_t last = KeyCount() - 1;
    if (behaviour == Constant)
        return {Place::Segment, before ? 0 : last, before ? KeyTime(0) : KeyTime(last), 0};
    if (behaviour == Linear) return {before ? Place::Before : Place::After, before ? 0 : last, t, 0};

    // Wrap into the keys' span: c whole repetitions, t' in [first, last).
    Fixed first = KeyTime(0);
    Fixed span = KeyTime(last) - first;
    int32_t count = 0;
    Fixed wrapped = first;
    // Avoids dividing by zero when the first and last key share a time.
    if (span != Fixed()) {
        // The shift rounds down, also below zero: with keys from 0 to 4, t = 10 gives 2
        // repetitions and wraps to 2, while t = -1 gives -1 and wraps to 3.
        count = static_cast<int32_t>(Fixed::Divide(t - first, span).raw >> 16);
        uint64_t whole = static_cast<uint64_t>(static_cast<int64_t>(count)) * static_cast<uint64_t>(span.raw);
        wrapped = t - Fixed::FromRaw(static_cast<int64_t>(whole));
    }
    // Odd repetitions run backwards: over keys from 0 to 4, t = 5 wraps to 1 and is mirrored to 3.
    if (behaviour == Oscillate && (count & 1) != 0) wrapped = first + KeyTime(last) - wrapped;
    return SegmentAt(wrapped, behaviour == Offset ? count : 0);
}

}  // namespace torvane

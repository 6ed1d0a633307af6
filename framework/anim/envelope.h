#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/fixed.h"
#include "engine/xml/xml_element.h"

namespace torvane {

// The timeline of one animated property: keys in file order and what the
// property shows before the first key and at or after the last one. The kinds
// hold their own key records; the base decides where a time falls.
class Envelope {
public:
    // Numbered as in the scene keys' behaviour table.
    enum Behaviour : int32_t { Constant = 0, Linear = 1, Repeat = 2, Oscillate = 3, Offset = 4 };

    Envelope() = default;
    virtual ~Envelope() = default;

    // Reads "PreBehave", "PostBehave" and every "Key" under the first "Keys"
    // child; false only when there is no "Keys" child.
    virtual bool Load(const XmlElement& element);

    int32_t GetPreBehaviour() const { return pre_behaviour_; }
    int32_t GetPostBehaviour() const { return post_behaviour_; }
    // The time of the last key in the array, 0 without keys.
    virtual Fixed GetLastKeyTime() const = 0;

protected:
    Envelope(const Envelope&) = default;
    Envelope& operator=(const Envelope&) = default;

    // Appends one key read from a "Key" element.
    virtual void AddKey(const XmlElement& key) = 0;
    virtual size_t KeyCount() const = 0;
    virtual Fixed KeyTime(size_t index) const = 0;

    // Where a time falls among two or more keys (callers answer fewer keys
    // themselves): on a segment starting at a
    // key (with a repetition count that only "OFFSET" keeps), or, for the
    // "LINEAR" behaviour, on the continuation of the first or last key.
    struct Place {
        enum Kind { Segment, Before, After } kind;
        size_t index;
        Fixed time;
        int32_t count;
    };
    Place Locate(Fixed t) const;

private:
    Place Behave(int32_t behaviour, Fixed t, bool before) const;
    Place SegmentAt(Fixed t, int32_t count) const;

    int32_t pre_behaviour_ = Constant;
    int32_t post_behaviour_ = Constant;
};

// The key array shared by the three kinds.
template <class KeyRecord>
class KeyedEnvelope : public Envelope {
public:
    using KeyType = KeyRecord;

    Fixed GetLastKeyTime() const override { return keys_.empty() ? Fixed() : keys_.back().time; }
    const std::vector<KeyRecord>& GetKeys() const { return keys_; }

protected:
    size_t KeyCount() const override { return keys_.size(); }
    Fixed KeyTime(size_t index) const override { return keys_[index].time; }

    std::vector<KeyRecord> keys_;
};

}  // namespace torvane

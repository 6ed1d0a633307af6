/*
 * Evaluates a numeric envelope: Locate finds the segment or continuation for a time, and the key
 * there supplies the polynomial to compute.
 */
#include "framework/anim/envelope_fixed.h"

#include "framework/loader/xml_values.h"
#include "framework/scene/scene_keys.h"

namespace torvane {

Fixed EnvelopeFixed::Evaluate(Fixed t) const {
    if (keys_.empty()) return Fixed();
    if (keys_.size() == 1) return keys_[0].value;
    Place place = Locate(t);
    const FixedKey& key = keys_[place.index];
    if (place.kind != Place::Segment) return key.value + Fixed::Multiply(key.linear, t - key.time);

    Fixed d = place.time - key.time;
    // Nested form of the cubic: value 1, linear 2, quadratic 3 and cubic 1 at d = 2 give 1 + 2 *
    // (2 + 2 * (3 + 2 * 1)) = 25.
    Fixed value =
        key.value +
        Fixed::Multiply(d, key.linear + Fixed::Multiply(d, key.quadratic + Fixed::Multiply(d, key.cubic)));
    // Each repetition adds the rise from first to last key: values 1 to 4 with count 2 add 6; a
    // negative count subtracts.
    if (place.count != 0)
        value += Fixed::Multiply(keys_.back().value - keys_.front().value, Fixed(place.count));
    return value;
}

void EnvelopeFixed::AddKey(const XmlElement& element) {
    FixedKey key;
    auto read = [&](SceneKey name, Fixed& field) { ReadFixedAttribute(element, Key(name), field); };
    read(SceneKey::Time, key.time);
    read(SceneKey::Value, key.value);
    read(SceneKey::Linear, key.linear);
    read(SceneKey::Quadratic, key.quadratic);
    read(SceneKey::Cubic, key.cubic);
    keys_.push_back(key);
}

}  // namespace torvane

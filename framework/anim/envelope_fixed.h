#pragma once

#include "framework/anim/envelope.h"

namespace torvane {

// The segment from this key to the next: at a distance d after the key's time
// the value is value + linear d + quadratic d^2 + cubic d^3. Absent attributes
// read as 0.
struct FixedKey {
    Fixed time;
    Fixed value;
    Fixed linear;
    Fixed quadratic;
    Fixed cubic;
};

class EnvelopeFixed : public KeyedEnvelope<FixedKey> {
public:
    Fixed Evaluate(Fixed t) const;

protected:
    void AddKey(const XmlElement& key) override;
};

}  // namespace torvane

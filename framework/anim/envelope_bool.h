#pragma once

#include "framework/anim/envelope.h"

namespace torvane {

struct BoolKey {
    Fixed time;
    bool value = false;
};

// Step values: a key's value holds from just after its time to the next key's.
class EnvelopeBool : public KeyedEnvelope<BoolKey> {
public:
    bool Evaluate(Fixed t) const;

protected:
    void AddKey(const XmlElement& key) override;
};

}  // namespace torvane

#pragma once

#include "engine/core/wstring.h"
#include "framework/anim/envelope.h"

namespace torvane {

struct StringKey {
    Fixed time;
    WString value;
};

// Step values, as the bool envelope's.
class EnvelopeString : public KeyedEnvelope<StringKey> {
public:
    WString Evaluate(Fixed t) const;

protected:
    void AddKey(const XmlElement& key) override;
};

}  // namespace torvane

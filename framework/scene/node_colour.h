#pragma once

#include <cstdint>

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "engine/video/tint.h"

namespace torvane {

class XmlElement;

// The colour factors and transparency that the drawing nodes share. Factors
// are meant to lie between 0 and 1; transparency 0 is opaque.
struct NodeColour {
    explicit NodeColour(Fixed channel) : red(channel), green(channel), blue(channel) {}

    // "Transparency", "Red", "Green", "Blue"; false for any other key.
    bool Set(const WString& key, Fixed value);
    bool Get(const WString& key, Fixed& value) const;
    void Load(const XmlElement& element);

    // Opaque colour bytes R, G, B, A in memory order (red lowest).
    uint32_t Rgba() const;
    // The colour above with alpha factor 1 - transparency.
    Tint MakeTint() const;

    Fixed transparency;
    Fixed red;
    Fixed green;
    Fixed blue;

private:
    Fixed* Field(const WString& key);
};

}  // namespace torvane

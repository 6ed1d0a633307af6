#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vendrask::demodata {

// What a particle description says, in the units the files use: seconds, pixels
// per second, radians (a direction of 0 points up the screen, pi down), scale
// factors and alphas from 0 to 1.
struct ParticleRecipe {
    int emission = 0;      // particles per second
    double lifetime = -1;  // the emitter's; -1 never runs out
    double lifeBase = 1, lifeSpread = 0;
    double direction = 0, directionWidth = 0;
    double speedBase = 0, speedSpread = 0;
    double gravityX = 0, gravityY = 0;
    double radialBase = 0, radialSpread = 0;
    double tangentialBase = 0, tangentialSpread = 0;
    double sizeStart = 1, sizeEnd = 1, sizeEndSpread = 0;
    double spinStart = 0, spinEnd = 0, spinEndSpread = 0;
    double alphaStart = 1, alphaEnd = 1, alphaEndSpread = 0;
    // An emitter line of this size in pixels, from the node's point to the right
    // and downwards; 0 by 0 emits from the point.
    int lineX = 0, lineY = 0;
};

// The XML form.
std::string ParticleXml(const ParticleRecipe& recipe);
// The long binary form: a record of 132 bytes.
std::vector<uint8_t> ParticleRecord(const ParticleRecipe& recipe);

}  // namespace vendrask::demodata

/*
 * Turns a ParticleRecipe into either of two forms, an XML document or a binary record of fixed
 * size. ParticleXml builds a tree of elements from small helpers, while ParticleRecord writes the
 * same values at fixed offsets. The two share no table of fields, so a field added to the recipe
 * has to be added to both by hand.
 */
#include "tools/demodata/particle_file.h"

#include <cstring>

#include "tools/demodata/xml_element.h"

namespace vendrask::demodata {

namespace {

XmlElement Pair(const std::string& name, double base, double spread) {
    XmlElement element(name);
    element.Attr("base", base).Attr("spread", spread);
    return element;
}

// The start gets a spread of 0 because the recipe has no field for one; only the end can vary.
XmlElement Range(const std::string& name, double start, double end, double endSpread) {
    XmlElement element(name);
    element.Add(Pair("start", start, 0));
    element.Add(Pair("end", end, endSpread));
    return element;
}

// Copies the bytes in the machine's own order. The offset isn't checked, so four bytes from there
// on must lie inside the buffer.
void PutInt(std::vector<uint8_t>& out, size_t offset, int32_t value) {
    std::memcpy(out.data() + offset, &value, 4);
}

// The record holds 4-byte floats, so the recipe's double is narrowed first.
void PutFloat(std::vector<uint8_t>& out, size_t offset, double value) {
    const float f = static_cast<float>(value);
    std::memcpy(out.data() + offset, &f, 4);
}

}  // namespace

std::string ParticleXml(const ParticleRecipe& recipe) {
    XmlElement root("particles");
    root.Attr("emission", recipe.emission).Attr("lifetime", recipe.lifetime);
    root.Add(Pair("particle_lifetime", recipe.lifeBase, recipe.lifeSpread));
    root.Add(Pair("direction", recipe.direction, recipe.directionWidth));
    root.Add(Pair("speed", recipe.speedBase, recipe.speedSpread));
    root.Add("gravity").Attr("x", recipe.gravityX).Attr("y", recipe.gravityY);
    XmlElement& acceleration = root.Add("acceleration");
    acceleration.Add(Pair("radial", recipe.radialBase, recipe.radialSpread));
    acceleration.Add(Pair("tangential", recipe.tangentialBase, recipe.tangentialSpread));
    root.Add(Range("size", recipe.sizeStart, recipe.sizeEnd, recipe.sizeEndSpread));
    root.Add(Range("spin", recipe.spinStart, recipe.spinEnd, recipe.spinEndSpread));
    root.Add(Range("alpha", recipe.alphaStart, recipe.alphaEnd, recipe.alphaEndSpread));
    // One length is enough for a line: dust sets only lineY = 420 and still gets type 1. The
    // element with the lengths is left out for a point.
    const bool line = recipe.lineX != 0 || recipe.lineY != 0;
    XmlElement& emitter = root.Add("emitter").Attr("type", line ? 1 : 0);
    if (line) emitter.Add("line").Attr("x", recipe.lineX).Attr("y", recipe.lineY);
    XmlElement& animation = root.Add("animation");
    animation.Add("frames").Attr("count", 1).Attr("spread", 0);
    animation.Add("speed").Attr("value", 0).Attr("spread", 0);
    return root.Document();
}

std::vector<uint8_t> ParticleRecord(const ParticleRecipe& recipe) {
    // Starting from zeros matters: offsets 64, 80, 96 and 120 to 131 are not written below and
    // stay 0.
    std::vector<uint8_t> out(132, 0);
    PutInt(out, 0, recipe.emission);
    PutFloat(out, 4, recipe.lifetime);
    PutFloat(out, 8, recipe.lifeBase);
    PutFloat(out, 12, recipe.lifeSpread);
    PutFloat(out, 16, recipe.direction);
    PutFloat(out, 20, recipe.directionWidth);
    PutFloat(out, 24, recipe.speedBase);
    PutFloat(out, 28, recipe.speedSpread);
    PutFloat(out, 32, recipe.gravityX);
    PutFloat(out, 36, recipe.gravityY);
    PutFloat(out, 40, recipe.radialBase);
    PutFloat(out, 44, recipe.radialSpread);
    PutFloat(out, 48, recipe.tangentialBase);
    PutFloat(out, 52, recipe.tangentialSpread);
    PutFloat(out, 56, recipe.sizeStart);
    PutFloat(out, 60, recipe.sizeEnd);
    PutFloat(out, 68, recipe.sizeEndSpread);
    PutFloat(out, 72, recipe.spinStart);
    PutFloat(out, 76, recipe.spinEnd);
    // Offset 80 is also read as the start spreads of size and alpha: none here.
    PutFloat(out, 84, recipe.spinEndSpread);
    PutFloat(out, 88, recipe.alphaStart);
    PutFloat(out, 92, recipe.alphaEnd);
    PutFloat(out, 100, recipe.alphaEndSpread);
    const bool line = recipe.lineX != 0 || recipe.lineY != 0;
    PutInt(out, 104, line ? 1 : 0);
    PutInt(out, 108, recipe.lineX);
    PutInt(out, 112, recipe.lineY);
    PutInt(out, 116, 1);  // one frame
    return out;
}

}  // namespace vendrask::demodata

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

XmlElement Range(const std::string& name, double start, double end, double endSpread) {
    XmlElement element(name);
    element.Add(Pair("start", start, 0));
    element.Add(Pair("end", end, endSpread));
    return element;
}

void PutInt(std::vector<uint8_t>& out, size_t offset, int32_t value) {
    std::memcpy(out.data() + offset, &value, 4);
}

void PutFloat(std::vector<uint8_t>& out, size_t offset, double value) {
    const float f = static_cast<float>(value);
    std::memcpy(out.data() + offset, &f, 4);
}

}  // namespace

std::string ParticleXml(const ParticleSpec& spec) {
    XmlElement root("particles");
    root.Attr("emission", spec.emission).Attr("lifetime", spec.lifetime);
    root.Add(Pair("particle_lifetime", spec.lifeBase, spec.lifeSpread));
    root.Add(Pair("direction", spec.direction, spec.directionWidth));
    root.Add(Pair("speed", spec.speedBase, spec.speedSpread));
    root.Add("gravity").Attr("x", spec.gravityX).Attr("y", spec.gravityY);
    XmlElement& acceleration = root.Add("acceleration");
    acceleration.Add(Pair("radial", spec.radialBase, spec.radialSpread));
    acceleration.Add(Pair("tangential", spec.tangentialBase, spec.tangentialSpread));
    root.Add(Range("size", spec.sizeStart, spec.sizeEnd, spec.sizeEndSpread));
    root.Add(Range("spin", spec.spinStart, spec.spinEnd, spec.spinEndSpread));
    root.Add(Range("alpha", spec.alphaStart, spec.alphaEnd, spec.alphaEndSpread));
    const bool line = spec.lineX != 0 || spec.lineY != 0;
    XmlElement& emitter = root.Add("emitter").Attr("type", line ? 1 : 0);
    if (line) emitter.Add("line").Attr("x", spec.lineX).Attr("y", spec.lineY);
    XmlElement& animation = root.Add("animation");
    animation.Add("frames").Attr("count", 1).Attr("spread", 0);
    animation.Add("speed").Attr("value", 0).Attr("spread", 0);
    return root.Document();
}

std::vector<uint8_t> ParticleRecord(const ParticleSpec& spec) {
    std::vector<uint8_t> out(132, 0);
    PutInt(out, 0, spec.emission);
    PutFloat(out, 4, spec.lifetime);
    PutFloat(out, 8, spec.lifeBase);
    PutFloat(out, 12, spec.lifeSpread);
    PutFloat(out, 16, spec.direction);
    PutFloat(out, 20, spec.directionWidth);
    PutFloat(out, 24, spec.speedBase);
    PutFloat(out, 28, spec.speedSpread);
    PutFloat(out, 32, spec.gravityX);
    PutFloat(out, 36, spec.gravityY);
    PutFloat(out, 40, spec.radialBase);
    PutFloat(out, 44, spec.radialSpread);
    PutFloat(out, 48, spec.tangentialBase);
    PutFloat(out, 52, spec.tangentialSpread);
    PutFloat(out, 56, spec.sizeStart);
    PutFloat(out, 60, spec.sizeEnd);
    PutFloat(out, 68, spec.sizeEndSpread);
    PutFloat(out, 72, spec.spinStart);
    PutFloat(out, 76, spec.spinEnd);
    // Offset 80 is also read as the start spreads of size and alpha: none here.
    PutFloat(out, 84, spec.spinEndSpread);
    PutFloat(out, 88, spec.alphaStart);
    PutFloat(out, 92, spec.alphaEnd);
    PutFloat(out, 100, spec.alphaEndSpread);
    const bool line = spec.lineX != 0 || spec.lineY != 0;
    PutInt(out, 104, line ? 1 : 0);
    PutInt(out, 108, spec.lineX);
    PutInt(out, 112, spec.lineY);
    PutInt(out, 116, 1);  // one frame
    return out;
}

}  // namespace vendrask::demodata

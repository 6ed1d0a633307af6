/*
 * Fills a particle description from a file in one of three forms: XML, a 128-byte record, or a
 * record of at least 132 bytes. ReadParticleDescription picks the form by the leading text and
 * then by size, and each reader converts its fields to the same fixed-point units, so users need
 * not know the source. The returned AnimationUpdate concerns the animation values alone. Fields
 * that a form does not carry keep what the caller had put into the description.
 */
#include "engine/particles/particle_description.h"

#include <cmath>
#include <cstring>

#include "engine/xml/memory_stream.h"
#include "engine/xml/utf8_reader.h"
#include "engine/xml/xml_document.h"

namespace torvane {

namespace {

// A lifetime below -1.0 + 0.001 marks an emitter that never runs out.
constexpr int64_t EndlessMarginRaw = 65;
// A quarter turn, subtracted so that a direction of 0 points up the screen.
constexpr int64_t QuarterTurnRaw = 102943;
// The same angle for the XML path, which subtracts in double before converting; the records
// subtract after converting, so the two can differ in the last raw bit.
constexpr double QuarterTurn = 1.5707963267948966;

// The highest field read in each form ends exactly at its size: 124 + 4 = 128 and 128 + 4 = 132.
constexpr uint32_t ShortRecordSize = 128;
constexpr uint32_t LongRecordSize = 132;

// Little-endian fields of the binary records.
class Record {
public:
    explicit Record(const uint8_t* data) : data_(data) {}

    // Does no bounds check: the caller must have matched the size to the form first. Going byte by
    // byte makes it independent of alignment and of the machine's byte order.
    uint32_t U32(uint32_t offset) const {
        const uint8_t* p = data_ + offset;
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    int32_t I32(uint32_t offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(uint32_t offset) const {
        uint32_t bits = U32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // The float widened to double, times 65536, truncated.
    Fixed Value(uint32_t offset) const { return Fixed(static_cast<double>(F32(offset))); }

private:
    const uint8_t* data_;
};

Fixed Direction(Fixed angle) {
    return angle - Fixed::FromRaw(QuarterTurnRaw);
}
// Halves in double before the conversion, so the halving itself loses no fixed-point bit.
Fixed HalfOf(float value) {
    return Fixed(static_cast<double>(value) * 0.5);
}

// A base and spread given as the two ends of a range: the difference is
// rounded to single precision first.
void FromMinMax(float min, float max, Fixed& base, Fixed& spread) {
    float difference = max - min;
    // The base is the middle of the range and the spread its full width: 2 to 6 gives base 4 and
    // spread 4.
    base = Fixed(static_cast<double>(difference) * 0.5 + static_cast<double>(min));
    spread = Fixed(static_cast<double>(difference));
}

void ReadShortRecord(const Record& r, ParticleDescription& d) {
    d.emission = r.I32(4);
    d.SetLifetime(r.Value(8));
    FromMinMax(r.F32(12), r.F32(16), d.particleLifetimeBase, d.particleLifetimeSpread);
    d.directionBase = Direction(r.Value(20));
    d.directionSpread = HalfOf(r.F32(24));
    // Speeds in this form are fiftieths, made whole pixels per second.
    float speedMin = r.F32(32), speedMax = r.F32(36);
    float speedDifference = speedMax - speedMin;
    // Speeds of 1.0 to 2.0 give (0.5 + 1.0) * 50 = 75 as base and 50 as spread. Fractions are cut
    // off, so 75.5 would also become 75.
    d.speedBase = Fixed(
        std::trunc((static_cast<double>(speedDifference) * 0.5 + static_cast<double>(speedMin)) * 50.0));
    d.speedSpread = Fixed(std::trunc(static_cast<double>(speedDifference) * 50.0));
    d.gravityX = Fixed();
    // The mean of the two ends; this form has neither a spread nor a horizontal part for gravity.
    d.gravityY = HalfOf(r.F32(40) + r.F32(44));
    FromMinMax(r.F32(48), r.F32(52), d.radialBase, d.radialSpread);
    FromMinMax(r.F32(56), r.F32(60), d.tangentialBase, d.tangentialSpread);
    // The third value is the start spread, which this form lacks, so it is zero here and in the
    // two ranges below.
    d.size = {r.Value(64), r.Value(68), Fixed(), r.Value(72)};
    d.spin = {r.Value(76), r.Value(80), Fixed(), r.Value(84)};
    d.alpha = {r.Value(100), r.Value(116), Fixed(), r.Value(124)};
}

void ReadLongRecord(const Record& r, ParticleDescription& d) {
    d.animation = {r.U32(116), r.I32(120), r.Value(124), r.Value(128)};
    d.emission = r.I32(0);
    d.SetLifetime(r.Value(4));
    d.particleLifetimeBase = r.Value(8);
    d.particleLifetimeSpread = r.Value(12);
    d.directionBase = Direction(r.Value(16));
    // Halved as in the other two forms, while the other spreads of this record are taken as they
    // stand.
    d.directionSpread = HalfOf(r.F32(20));
    d.speedBase = r.Value(24);
    d.speedSpread = r.Value(28);
    d.gravityX = r.Value(32);
    d.gravityY = r.Value(36);
    d.radialBase = r.Value(40);
    d.radialSpread = r.Value(44);
    d.tangentialBase = r.Value(48);
    d.tangentialSpread = r.Value(52);
    // One field serves as the start spread of spin, size and alpha alike.
    Fixed startSpread = r.Value(80);
    d.size = {r.Value(56), r.Value(60), startSpread, r.Value(68)};
    d.spin = {r.Value(72), r.Value(76), startSpread, r.Value(84)};
    d.alpha = {r.Value(88), r.Value(92), startSpread, r.Value(100)};
    // With another value here the area spreads already in the description stay. The two fields are
    // whole numbers, not floats.
    if (r.I32(104) == 1) {
        d.areaSpreadX = Fixed(static_cast<int64_t>(r.U32(108)));
        d.areaSpreadY = Fixed(static_cast<int64_t>(r.U32(112)));
    }
}

// XML attributes: a missing one reads as empty text, which parses as 0.
Fixed FloatAttribute(const XmlElement* element, const char16_t* name) {
    return Fixed(static_cast<double>(ParseFloat(element->GetAttributeValue(name))));
}
int32_t IntAttribute(const XmlElement* element, const char16_t* name) {
    return ParseInt(element->GetAttributeValue(name));
}

// A missing element keeps the values it would have carried.
void ReadPair(const XmlElement* element, const char16_t* first, const char16_t* second, Fixed& a, Fixed& b) {
    // Accepting null lets callers pass the result of FindChildElement without a test.
    if (!element) return;
    a = FloatAttribute(element, first);
    b = FloatAttribute(element, second);
}

void ReadRange(const XmlElement* parent, const char16_t* name, ParticleRange& range) {
    const XmlElement* element = FindChildElement(parent, name);
    if (!element) return;
    // Start and end are independent: a range with only one of them changes only that half.
    ReadPair(FindChildElement(element, u"start"), u"base", u"spread", range.startBase, range.startSpread);
    ReadPair(FindChildElement(element, u"end"), u"base", u"spread", range.endBase, range.endSpread);
}

AnimationUpdate ReadXml(const XmlElement* root, ParticleDescription& d) {
    // Unlike the element values below, these two are always overwritten. A missing lifetime
    // becomes 0, which is not endless.
    d.emission = IntAttribute(root, u"emission");
    d.SetLifetime(FloatAttribute(root, u"lifetime"));
    ReadPair(FindChildElement(root, u"particle_lifetime"), u"base", u"spread", d.particleLifetimeBase,
             d.particleLifetimeSpread);
    if (const XmlElement* direction = FindChildElement(root, u"direction")) {
        float base = ParseFloat(direction->GetAttributeValue(u"base"));
        float spread = ParseFloat(direction->GetAttributeValue(u"spread"));
        // A base of 0 becomes about -1.5708, and a spread of 1.0 is stored as 0.5.
        d.directionBase = Fixed(static_cast<double>(base) - QuarterTurn);
        d.directionSpread = HalfOf(spread);
    }
    ReadPair(FindChildElement(root, u"speed"), u"base", u"spread", d.speedBase, d.speedSpread);
    ReadPair(FindChildElement(root, u"gravity"), u"x", u"y", d.gravityX, d.gravityY);
    if (const XmlElement* acceleration = FindChildElement(root, u"acceleration")) {
        ReadPair(FindChildElement(acceleration, u"radial"), u"base", u"spread", d.radialBase, d.radialSpread);
        ReadPair(FindChildElement(acceleration, u"tangential"), u"base", u"spread", d.tangentialBase,
                 d.tangentialSpread);
    }
    ReadRange(root, u"size", d.size);
    ReadRange(root, u"spin", d.spin);
    ReadRange(root, u"alpha", d.alpha);
    if (const XmlElement* emitter = FindChildElement(root, u"emitter")) {
        const XmlElement* line = FindChildElement(emitter, u"line");
        // Both the type and the line element are needed; otherwise the area spreads are left
        // alone.
        if (IntAttribute(emitter, u"type") == 1 && line) {
            d.areaSpreadX = Fixed(static_cast<int64_t>(IntAttribute(line, u"x")));
            d.areaSpreadY = Fixed(static_cast<int64_t>(IntAttribute(line, u"y")));
        }
    }
    const XmlElement* animation = FindChildElement(root, u"animation");
    // None is no failure here: everything read above has already been stored.
    if (!animation) return AnimationUpdate::None;
    if (const XmlElement* frames = FindChildElement(animation, u"frames")) {
        d.animation.frameCount = static_cast<uint32_t>(IntAttribute(frames, u"count"));
        d.animation.frameSpread = IntAttribute(frames, u"spread");
    }
    if (const XmlElement* speed = FindChildElement(animation, u"speed")) {
        // Read as integers, whereas the long record holds these speeds as floats.
        d.animation.speedBase = Fixed(static_cast<int64_t>(IntAttribute(speed, u"value")));
        d.animation.speedSpread = Fixed(static_cast<int64_t>(IntAttribute(speed, u"spread")));
    }
    return AnimationUpdate::FromDescription;
}

bool StartsAsXml(const uint8_t* data, uint32_t size) {
    // The size test comes first so that the comparison stays within short data.
    return size >= 5 && std::memcmp(data, "<?xml", 5) == 0;
}

}  // namespace

// Lifetimes should be set through here, which keeps endless in step with the value.
void ParticleDescription::SetLifetime(Fixed value) {
    lifetime = value;
    // A lifetime of -1 gives a raw sum of 0, below 65, and so is endless, as is anything lower;
    // -0.5 gives 32768 and is not.
    endless = (lifetime + Fixed(1)).raw < EndlessMarginRaw;
}

// Looks at direct children only and returns the first match, which the document still owns. A null
// element gives null, so lookups can be chained.
const XmlElement* FindChildElement(const XmlElement* element, const char16_t* name) {
    if (!element) return nullptr;
    for (const auto& child : element->GetChildren()) {
        if (child->GetName() == name) return child;
    }
    return nullptr;
}

AnimationUpdate ReadParticleDescription(const SharedBuffer& bytes, ParticleDescription& description) {
    const uint8_t* data = bytes.data();
    uint32_t size = bytes.size();
    if (!data || size == 0) return AnimationUpdate::None;
    // Tested before the sizes, since an XML text may happen to be 128 bytes long.
    if (StartsAsXml(data, size)) {
        XmlDocument document;
        MemoryStream stream(data, size);
        Utf8Reader reader(stream);
        // A failed parse leaves the description untouched. On success only numbers are taken out,
        // so the document can go at the end of this block.
        if (!document.ParseChecked(reader) || !document.GetRoot()) return AnimationUpdate::None;
        return ReadXml(document.GetRoot(), description);
    }
    // Must match exactly: 129 to 131 bytes are rejected below, while anything from 132 up is read
    // as the long form and its extra bytes are ignored.
    if (size == ShortRecordSize) {
        ReadShortRecord(Record(data), description);
        return AnimationUpdate::StripFrames;
    }
    // Shorter records are not descriptions.
    if (size < LongRecordSize) return AnimationUpdate::None;
    ReadLongRecord(Record(data), description);
    return AnimationUpdate::FromDescription;
}

}  // namespace torvane

/*
 * Builds a short tune from a style and turns a song into the bytes of a module. ComposeTune draws
 * six instruments from formulas, then lets Composer fill four patterns bar by bar, with drums,
 * bass, melody and arpeggio each writing to their own channel. Of these parts only Melody moves
 * the random state, so the other three can change without altering its notes. EncodeMod writes
 * headers, order table, patterns and sample data in that sequence, because the format finds each
 * block by its position.
 */
#include "tools/demodata/tracker_module.h"

#include <algorithm>
#include <cmath>

namespace vendrask::demodata {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Amiga periods of C-1 .. B-3.
constexpr int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                              428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                              214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// Module headers store 16-bit values high byte first. Lengths count two-byte words: the kick's
// 2486 bytes are 1243 words, written as 04 DB.
void Put16Be(std::vector<uint8_t>& out, size_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutText(std::vector<uint8_t>& out, const std::string& text, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// Samples are drawn as floats in -1..1 and stored as 8-bit signed values.
using Wave = std::vector<float>;

// Clamping before the scaling keeps a wave that peaks above 1 from wrapping round in eight bits.
// An odd length gets a zero at the end since the file counts words: the snare's 1823 samples
// become 1824.
ModSample ToSample(const std::string& name, const Wave& wave, int volume) {
    ModSample sample;
    sample.name = name;
    sample.volume = volume;
    for (float v : wave) sample.data.push_back(static_cast<int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127)));
    if (sample.data.size() % 2) sample.data.push_back(0);
    return sample;
}

Wave Drawn(double seconds) {
    return Wave(static_cast<size_t>(seconds * kModSampleRate));
}

struct Noise {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the wrapped state give a value from -1 up to just below 1.
        return static_cast<double>(state >> 8) / (1 << 24) * 2 - 1;
    }
};

Wave Kick() {
    Wave w = Drawn(0.3);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = i / kModSampleRate;
        // The pitch falls from 150 Hz towards 40 Hz, so the phase is summed step by step; sin of
        // frequency times time would distort the sweep.
        phase += 2 * kPi * (40 + 110 * std::exp(-t * 25)) / kModSampleRate;
        w[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 9));
    }
    return w;
}

Wave Snare() {
    Wave w = Drawn(0.22);
    Noise noise{77};
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = i / kModSampleRate;
        w[i] = static_cast<float>(noise.Next() * 0.75 * std::exp(-t * 16) +
                                  std::sin(2 * kPi * 185 * t) * 0.5 * std::exp(-t * 30));
    }
    return w;
}

Wave Hat() {
    Wave w = Drawn(0.06);
    Noise noise{91};
    double last = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = i / kModSampleRate;
        const double n = noise.Next();
        w[i] = static_cast<float>((n - last) * 0.5 * std::exp(-t * 55));
        last = n;
    }
    return w;
}

// A tone whose cycle is `cycle` samples long, with a quick attack and a decay.
template <class Shape>
Wave Tone(double seconds, int cycle, double decay, Shape shape) {
    Wave w = Drawn(seconds);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = i / kModSampleRate;
        // The shape receives its place in the cycle, from 0 to just under 1. A 32-sample cycle
        // played at C-2 sounds at about 259 Hz, near C-4.
        const double p = static_cast<double>(i % cycle) / cycle;
        const double envelope = std::min(1.0, t * 300) * std::exp(-t * decay);
        w[i] = static_cast<float>(shape(p) * envelope);
    }
    return w;
}

// Sounds an octave below C-4 at C-2: a bass.
Wave Bass() {
    return Tone(0.55, 64, 3.5, [](double p) {
        const double saw = 2 * p - 1;
        return 0.75 * saw + 0.25 * std::sin(2 * kPi * p);
    });
}

Wave Lead() {
    return Tone(0.5, 32, 4.5, [](double p) { return (p < 0.3 ? 0.7 : -0.7) + 0.2 * std::sin(2 * kPi * p); });
}

Wave Arp() {
    return Tone(0.3, 32, 9, [](double p) { return p < 0.5 ? 4 * p - 1 : 3 - 4 * p; });
}

// These are one-based sample numbers and must keep the order of song.samples in ComposeTune,
// because 0 in a cell means no sample.
enum Instrument { kKick = 1, kSnare, kHat, kBass, kLead, kArp };

ModCell Note(int sample, int note, int effect = 0, int param = 0) {
    ModCell cell;
    cell.sample = sample;
    // kPeriods has 36 entries, so the clamp keeps EncodeMod's lookup in range.
    cell.note = std::clamp(note, 0, 35);
    cell.effect = effect;
    cell.param = param;
    return cell;
}

struct Composer {
    const TuneStyle& style;
    uint32_t state;

    int Roll(int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 12) % static_cast<uint32_t>(n));
    }

    const std::vector<int>& Scale() const {
        static const std::vector<int> minor = {0, 2, 3, 5, 7, 8, 10};
        static const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
        return style.minor ? minor : major;
    }

    bool InScale(int semitone) const {
        const std::vector<int>& scale = Scale();
        return std::find(scale.begin(), scale.end(), ((semitone % 12) + 12) % 12) != scale.end();
    }

    // chordRoots needs at least one entry, since its size is the divisor.
    int Root(int bar) const { return style.chordRoots[static_cast<size_t>(bar) % style.chordRoots.size()]; }
    // The triad on a root: its third is the one the scale holds.
    std::array<int, 3> Chord(int bar) const {
        const int root = Root(bar);
        // In minor, root 0 gives 0, 3, 7, but root 8 gives 8, 12, 15, because 11 is outside the
        // scale.
        return {root, root + (InScale(root + 3) ? 3 : 4), root + 7};
    }

    void Drums(ModPattern& pattern, int bar, bool busy, bool sparse) {
        for (int step = 0; step < 16; ++step) {
            ModCell& cell = pattern[static_cast<size_t>(bar * 16 + step)][0];
            if (step == 0 || step == 8 || (busy && step == 10)) {
                cell = Note(kKick, 12);
            } else if (!sparse && (step == 4 || step == 12)) {
                cell = Note(kSnare, 12);
            } else if (step % 2 == 0 || (busy && step % 2 == 1 && step > 12)) {
                // Effect C sets the volume: 20 of 64 in a sparse bar, otherwise 36.
                cell = Note(kHat, 12, 0xC, sparse ? 0x14 : 0x24);
            }
        }
    }

    // The chord's root as a note of the lowest octave.
    int Base(int bar) const { return (style.key + Root(bar)) % 12; }

    void Bassline(ModPattern& pattern, int bar) {
        const int root = Base(bar);
        const int steps[] = {0, 4, 6, 8, 12, 14};
        const int offsets[] = {0, 0, 12, 0, 7, 12};
        for (int i = 0; i < 6; ++i) {
            pattern[static_cast<size_t>(bar * 16 + steps[i])][1] = Note(kBass, root + offsets[i]);
        }
    }

    void Arpeggio(ModPattern& pattern, int bar, int every) {
        const std::array<int, 3> chord = Chord(bar);
        for (int step = 0, k = 0; step < 16; step += every, ++k) {
            // Subtracting chord[0] leaves intervals above the base. A minor chord climbs 0, 3, 7,
            // 12, 15, 19 and starts again; the highest tone, 11 + 7 + 12 = 30, still fits the note
            // range.
            const int tone = Base(bar) + chord[static_cast<size_t>(k % 3)] - chord[0] + (k % 6 >= 3 ? 12 : 0);
            pattern[static_cast<size_t>(bar * 16 + step)][3] = Note(kArp, tone, 0xC, 0x16);
        }
    }

    // A phrase of one bar: a walk over the scale that starts on a chord tone.
    void Melody(ModPattern& pattern, int bar, int rhythm) {
        static const std::vector<std::vector<int>> rhythms = {
            {0, 4, 6, 8, 12}, {0, 2, 4, 8, 10, 12, 14}, {0, 6, 8, 14}, {0, 3, 6, 8, 10, 12}};
        const std::vector<int>& scale = Scale();
        const std::array<int, 3> chord = Chord(bar);
        int degree = 0;
        // Start on the scale degree nearest the chord's root or third.
        const int start = chord[static_cast<size_t>(Roll(2))];
        for (size_t i = 0; i < scale.size(); ++i) {
            // The scale ascends, so the last match is the highest degree not above the start: in
            // minor, 8 picks degree 5 and 12 wraps to degree 0.
            if (scale[i] <= start % 12) degree = static_cast<int>(i);
        }
        degree += 7;  // the upper octave of the lead
        for (int step : rhythms[static_cast<size_t>(rhythm) % rhythms.size()]) {
            const int note = style.key + 12 * (degree / 7) + scale[static_cast<size_t>(degree % 7)];
            pattern[static_cast<size_t>(bar * 16 + step)][2] = Note(kLead, note);
            // Each move is -2 to 2 degrees. The limit of 13 keeps a key up to 11 in range: 11 + 12
            // + 11 = 34 in major.
            degree = std::clamp(degree + Roll(5) - 2, 3, 13);
        }
    }
};

}  // namespace

std::vector<uint8_t> EncodeMod(const ModSong& song) {
    std::vector<uint8_t> out;
    PutText(out, song.title, 20);
    for (size_t s = 0; s < 31; ++s) {
        const ModSample* sample = s < song.samples.size() ? &song.samples[s] : nullptr;
        PutText(out, sample ? sample->name : "", 22);
        Put16Be(out, sample ? sample->data.size() / 2 : 0);
        out.push_back(0);  // finetune
        out.push_back(static_cast<uint8_t>(sample ? sample->volume : 0));
        Put16Be(out, sample ? sample->loopStart / 2 : 0);
        // A loop length of one word is the format's way to say no loop, so empty slots and
        // unlooped samples get 1.
        Put16Be(out, sample && sample->loopLength > 0 ? sample->loopLength / 2 : 1);
    }
    out.push_back(static_cast<uint8_t>(song.order.size()));
    out.push_back(127);
    for (size_t i = 0; i < 128; ++i) out.push_back(static_cast<uint8_t>(i < song.order.size() ? song.order[i] : 0));
    PutText(out, "M.K.", 4);
    for (const ModPattern& pattern : song.patterns) {
        for (const auto& row : pattern) {
            for (const ModCell& cell : row) {
                const int period = cell.note >= 0 ? kPeriods[cell.note] : 0;
                // The sample number is split over two bytes. Sample 4 at note 0 (period 856, hex
                // 358) with effect F and parameter 125 gives 03 58 4F 7D.
                out.push_back(static_cast<uint8_t>((cell.sample & 0xF0) | ((period >> 8) & 0x0F)));
                out.push_back(static_cast<uint8_t>(period & 0xFF));
                out.push_back(static_cast<uint8_t>(((cell.sample & 0x0F) << 4) | (cell.effect & 0x0F)));
                out.push_back(static_cast<uint8_t>(cell.param));
            }
        }
    }
    // Sample data has no markers: a reader walks it by the header lengths, so it must follow slot
    // order.
    for (const ModSample& sample : song.samples) {
        for (int8_t v : sample.data) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

ModSong ComposeTune(const TuneStyle& style) {
    ModSong song;
    song.title = "vendrask";
    song.samples = {ToSample("kick", Kick(), 64), ToSample("snare", Snare(), 48), ToSample("hat", Hat(), 40),
                    ToSample("bass", Bass(), 56), ToSample("lead", Lead(), 38),  ToSample("arp", Arp(), 40)};
    Composer composer{style, style.seed ? style.seed : 1};
    // Pattern 0 states the tune, 1 varies it, 2 drops the drums back under the
    // arpeggio, 3 returns with busier drums.
    for (int p = 0; p < 4; ++p) {
        ModPattern pattern{};
        const uint32_t phrase = composer.state;
        if (p == 3) composer.state = style.seed;  // the last pattern brings the first melody back
        for (int bar = 0; bar < 4; ++bar) {
            composer.Drums(pattern, bar, style.busyDrums || p == 3, p == 2);
            composer.Bassline(pattern, bar);
            composer.Arpeggio(pattern, bar, p == 2 ? 1 : 2);
            // The sparse pattern has no melody. The last bar takes the four-note rhythm 2; in
            // pattern 1 the bars use 1, 2, 3, 2.
            if (p != 2) composer.Melody(pattern, bar, bar == 3 ? 2 : (p + bar) % 4);
        }
        if (p == 3) composer.state = phrase;
        song.patterns.push_back(pattern);
    }
    // The speed and tempo ride on the first row's kick and bass notes.
    song.patterns[0][0][0].effect = 0xF;
    // Effect F below 32 sets ticks per row, and from 32 up the tempo. Six ticks at tempo 125 make
    // a 120 ms row, so four rows are one beat of 0.48 s.
    song.patterns[0][0][0].param = 6;
    song.patterns[0][0][1].effect = 0xF;
    // The lower clamp stops a slow tempo from being read as a tick count, and the upper one keeps
    // it in a byte.
    song.patterns[0][0][1].param = std::clamp(style.bpm, 32, 255);
    song.order = {0, 1, 2, 3};
    return song;
}

}  // namespace vendrask::demodata

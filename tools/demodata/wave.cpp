/*
 * Synthesises sound effects, chimes and looping tunes as float samples, and packs such samples
 * into the bytes of a WAV file. Chime and Tune add their notes into one zeroed buffer, so
 * overlapping notes mix by summing, while Effect writes each sample once. Sums are not limited on
 * the way; EncodeWav clamps as it converts, so it comes last.
 */
#include "tools/demodata/wave.h"

#include <algorithm>
#include <cmath>

namespace vendrask::demodata {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first makes the value little-endian, as WAV requires: 0x12345678 comes out as 78 56 34
// 12.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

double NoteHz(int semitones) {
    return 110.0 * std::pow(2.0, semitones / 12.0);
}

// Adds one plucked note: a square-ish wave with a fast attack and an exponential decay.
void Pluck(Samples& out, size_t start, double seconds, double hz, double level, double brightness) {
    const size_t length = static_cast<size_t>(seconds * kSampleRate);
    for (size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double phase = 2 * kPi * hz * t;
        const double wave =
            std::sin(phase) + brightness * std::sin(3 * phase) / 3 + brightness * std::sin(5 * phase) / 5;
        // After a 5 ms attack the decay falls to e^-4, about 2%, at the note's end whatever its
        // length, so the cut there stays quiet.
        const double envelope = std::min(1.0, t * 200) * std::exp(-t * 4 / seconds);
        out[start + i] += static_cast<float>(wave * envelope * level);
    }
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Samples& samples) {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 of the 44 header bytes: 100 samples give 200 data
    // bytes, 236 here and a 244-byte file.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (float s : samples) {
        const int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    return out;
}

Samples Effect(double seconds, double startHz, double endHz, double noise, uint32_t seed) {
    Samples out(static_cast<size_t>(seconds * kSampleRate));
    uint32_t state = seed ? seed : 1;
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / out.size();
        // Here t is the fraction of the whole effect, not seconds. The phase is summed because the
        // frequency can change at each sample.
        const double hz = startHz + (endHz - startHz) * t;
        phase += 2 * kPi * hz / kSampleRate;
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / (1 << 24) * 2 - 1;
        const double envelope = std::min(1.0, i / 100.0) * std::pow(1 - t, 2);
        out[i] = static_cast<float>(((1 - noise) * std::sin(phase) + noise * white) * envelope * 0.7);
    }
    return out;
}

Samples Chime(const std::vector<double>& hz, double noteSeconds, double level) {
    const double ring = noteSeconds * 3;
    // Each note rings for three note lengths. Four notes of 0.1 s get a 0.7 s buffer, and the last
    // one starts at 0.3 s and ends at 0.6 s.
    Samples out(static_cast<size_t>((noteSeconds * static_cast<double>(hz.size()) + ring) * kSampleRate));
    for (size_t n = 0; n < hz.size(); ++n) {
        const size_t start = static_cast<size_t>(noteSeconds * static_cast<double>(n) * kSampleRate);
        for (size_t i = 0; i < static_cast<size_t>(ring * kSampleRate) && start + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double tone = std::sin(2 * kPi * hz[n] * t) + 0.3 * std::sin(4 * kPi * hz[n] * t);
            out[start + i] += static_cast<float>(tone * std::min(1.0, t * 400) * std::exp(-t * 3 / ring) * level);
        }
    }
    return out;
}

Samples Tune(int bars, double bpm, const std::vector<int>& chordRoots, uint32_t seed) {
    const double beat = 60.0 / bpm;
    // Cutting to whole samples once keeps the beats equally long; 120 bpm gives 11025.
    const size_t beatSamples = static_cast<size_t>(beat * kSampleRate);
    Samples out(beatSamples * 4 * static_cast<size_t>(bars));
    uint32_t state = seed ? seed : 1;
    constexpr int kScale[] = {0, 3, 5, 7, 10, 12, 15};
    for (int bar = 0; bar < bars; ++bar) {
        const int root = chordRoots[static_cast<size_t>(bar) % chordRoots.size()];
        for (int b = 0; b < 4; ++b) {
            const size_t at = (static_cast<size_t>(bar) * 4 + b) * beatSamples;
            // The bass alternates root and fifth: root 0 gives 55 Hz on beats 0 and 2, about 82 Hz
            // on 1 and 3. Lasting 0.9 of a beat, it ends before the loop point.
            Pluck(out, at, beat * 0.9, NoteHz(root - 12 + (b % 2 ? 7 : 0)), 0.28, 0.6);
            for (int half = 0; half < 2; ++half) {
                state = state * 1664525u + 1013904223u;
                // The state moves on before this test, so a rest also uses up one step. About a
                // quarter of the half beats stay silent.
                if ((state >> 20) % 4 == 0) continue;
                const int note = root + 12 + kScale[(state >> 12) % 7];
                Pluck(out, at + half * beatSamples / 2, beat * 0.45, NoteHz(note), 0.16, 0.3);
            }
        }
    }
    return out;
}

}  // namespace vendrask::demodata

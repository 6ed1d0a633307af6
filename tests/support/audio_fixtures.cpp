/*
 * Makes 16-bit sounds and modules in memory and examines what SDL mixed from them. Square and Ramp
 * give interleaved samples, which Wav16 wraps by hand and Encode passes through libsndfile, whose
 * callbacks share one Writer. DiskAudio points SDL's disk driver at a file through environment
 * variables, so it has to exist before the output opens. Its Read gives stereo samples in which
 * FirstSound, FirstSilence and FindGap work by frame index, not sample index.
 */
#include "tests/support/audio_fixtures.h"

#include <SDL.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio_output.h"

namespace test_audio {

std::vector<std::int16_t> Square(int frames, int period, std::int16_t amplitude, int channels) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) {
        // An odd period gives the extra frame to the low half: with period 5, frames 0 and 1 are
        // high and 2 to 4 low.
        for (int c = 0; c < channels; ++c) s.push_back(i % period < period / 2 ? amplitude : -amplitude);
    }
    return s;
}

std::vector<std::int16_t> Ramp(int frames, int channels) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) {
        // Starting at 1 keeps frame 0 from counting as silence in FirstSound. Values name their
        // frame exactly for up to 32767 frames.
        for (int c = 0; c < channels; ++c) s.push_back(static_cast<std::int16_t>(i + 1));
    }
    return s;
}

namespace {
void Put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutText(Bytes& b, const char* text) {
    b.insert(b.end(), text, text + std::strlen(text));
}
// Module headers store words high byte first, unlike the RIFF fields written by Put16.
void Put16Be(Bytes& b, unsigned v) {
    b.push_back((v >> 8) & 0xFF);
    b.push_back(v & 0xFF);
}

// libsndfile writing into a growing byte vector.
struct Writer {
    Bytes bytes;
    sf_count_t pos = 0;
};
sf_count_t WLength(void* u) {
    return static_cast<sf_count_t>(static_cast<Writer*>(u)->bytes.size());
}
sf_count_t WSeek(sf_count_t off, int whence, void* u) {
    Writer& w = *static_cast<Writer*>(u);
    // Any other whence counts from the end: with 100 bytes, an offset of -4 gives position 96.
    sf_count_t base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? w.pos
                                           : static_cast<sf_count_t>(w.bytes.size());
    w.pos = base + off;
    return w.pos;
}
sf_count_t WRead(void* p, sf_count_t n, void* u) {
    Writer& w = *static_cast<Writer*>(u);
    sf_count_t avail = static_cast<sf_count_t>(w.bytes.size()) - w.pos;
    // A position at or past the end leaves nothing available, so the read returns 0 and does not
    // move.
    if (n > avail) n = avail;
    if (n <= 0) return 0;
    std::memcpy(p, w.bytes.data() + w.pos, static_cast<size_t>(n));
    w.pos += n;
    return n;
}
sf_count_t WWrite(const void* p, sf_count_t n, void* u) {
    Writer& w = *static_cast<Writer*>(u);
    // Grows only when the write ends past the last byte. After a seek back, the bytes are replaced
    // in place, so a header can be rewritten without losing the audio behind it.
    if (w.bytes.size() < static_cast<size_t>(w.pos + n)) w.bytes.resize(static_cast<size_t>(w.pos + n));
    std::memcpy(w.bytes.data() + w.pos, p, static_cast<size_t>(n));
    w.pos += n;
    return n;
}
sf_count_t WTell(void* u) {
    return static_cast<Writer*>(u)->pos;
}
}  // namespace

Bytes Wav16(const std::vector<std::int16_t>& samples, int rate, int channels) {
    const unsigned data = static_cast<unsigned>(samples.size() * 2);
    Bytes b;
    PutText(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, a size of
    // 236 and a file of 244.
    Put32(b, 36 + data);
    PutText(b, "WAVEfmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * 2);
    Put16(b, channels * 2);
    Put16(b, 16);
    PutText(b, "data");
    Put32(b, data);
    // The unsigned cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
    return b;
}

Bytes Encode(int format, const std::vector<std::int16_t>& samples, int rate, int channels) {
    Writer w;
    // The callbacks are matched by position: length, seek, read, write, tell.
    SF_VIRTUAL_IO io = {WLength, WSeek, WRead, WWrite, WTell};
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &w);
    // A format, rate or channel count that libsndfile refuses gives an empty result.
    if (f == nullptr) return {};
    // Written as floats, so that every subtype gets the same normalised signal.
    std::vector<float> normal(samples.begin(), samples.end());
    for (float& v : normal) v /= 32768.0f;
    // The count is in frames, so 200 stereo samples are written as 100.
    sf_writef_float(f, normal.data(), static_cast<sf_count_t>(samples.size() / channels));
    // Closing completes the file through the callbacks, so it must come before the bytes are
    // returned, while w still exists.
    sf_close(f);
    return w.bytes;
}

Bytes SquareMod(int rows) {
    constexpr int kSampleBytes = 64;
    Bytes b(20, 0);  // title
    // All 31 sample headers are present at 30 bytes each, even though one is used; this puts the
    // tag at offset 1080, where players look for it.
    for (int s = 0; s < 31; ++s) {
        Bytes name(22, 0);
        b.insert(b.end(), name.begin(), name.end());
        const bool used = s == 0;
        Put16Be(b, used ? kSampleBytes / 2 : 0);  // length in words
        b.push_back(0);                           // finetune
        b.push_back(used ? 64 : 0);               // volume
        Put16Be(b, 0);                            // loop start
        Put16Be(b, used ? kSampleBytes / 2 : 1);  // loop length: the whole sample loops
    }
    b.push_back(1);    // song length
    b.push_back(127);  // restart
    Bytes orders(128, 0);
    b.insert(b.end(), orders.begin(), orders.end());
    PutText(b, "M.K.");
    for (int row = 0; row < 64; ++row) {
        for (int ch = 0; ch < 4; ++ch) {
            std::uint8_t cell[4] = {0, 0, 0, 0};
            if (ch == 0 && row == 0) {
                // 428 is 0x1AC, so the cell starts with the bytes 01 and AC.
                const unsigned period = 428;
                cell[0] = static_cast<std::uint8_t>(period >> 8);  // sample 1: high nibble 0
                cell[1] = period & 0xFF;
                cell[2] = 0x10;  // sample 1 low nibble, no effect
            }
            // The break sits on channel 1 so that it cannot overwrite the note when rows is 1. For
            // rows 16 it lands on row index 15.
            if (ch == 1 && row == rows - 1) cell[2] = 0x0D;  // pattern break: the song ends
            b.insert(b.end(), cell, cell + 4);
        }
    }
    for (int i = 0; i < kSampleBytes; ++i)
        b.push_back(i < kSampleBytes / 2 ? 100 : static_cast<std::uint8_t>(-100));
    return b;
}

DiskAudio::DiskAudio() {
    char name[64];
    std::snprintf(name, sizeof name, "/tmp/vendrask-audio-%d.raw", static_cast<int>(getpid()));
    path_ = name;
    // An output an earlier test left open plays elsewhere; the recording needs its own.
    platform::audio::Quit();
    // The last argument overwrites the dummy driver that the test program's main sets as a
    // default.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
}

DiskAudio::~DiskAudio() {
    std::remove(path_.c_str());
}

std::vector<std::int16_t> DiskAudio::Read() const {
    std::ifstream in(path_, std::ios::binary);
    Bytes raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> out(raw.size() / 2);
    if (!out.empty()) std::memcpy(out.data(), raw.data(), out.size() * 2);
    // Drops a left-over single sample so that the result holds whole stereo frames: 7 samples
    // become 6.
    out.resize(out.size() / 2 * 2);
    return out;
}

bool WaitForImpl(bool (*done)(void*), void* context, int ms) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(ms);
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // wait of 0 ms.
    while (!done(context)) {
        if (SDL_GetTicks64() >= end) return false;
        SDL_Delay(2);
    }
    return true;
}

void SleepMs(int ms) {
    SDL_Delay(static_cast<Uint32>(ms));
}

long FirstSound(const std::vector<std::int16_t>& stereo, long from) {
    for (long i = from; i < static_cast<long>(stereo.size() / 2); ++i) {
        if (stereo[2 * i] != 0 || stereo[2 * i + 1] != 0) return i;
    }
    return -1;
}

long FirstSilence(const std::vector<std::int16_t>& stereo, long from) {
    for (long i = from; i < static_cast<long>(stereo.size() / 2); ++i) {
        // One frame with both sides at zero is enough, so a sound that passes through zero would
        // show a gap. Square with a non-zero amplitude never does.
        if (stereo[2 * i] == 0 && stereo[2 * i + 1] == 0) return i;
    }
    return -1;
}

SoundGapSound FindGap(const std::vector<std::int16_t>& stereo) {
    SoundGapSound r{FirstSound(stereo), -1, -1};
    // Each search starts where the last one ended, and a failed one leaves the later fields at -1.
    // Frames 0, 0, 5, 5, 0, 7 give first 2, gap 4 and second 5.
    if (r.first >= 0) r.gap = FirstSilence(stereo, r.first);
    if (r.gap >= 0) r.second = FirstSound(stereo, r.gap);
    return r;
}

}  // namespace test_audio

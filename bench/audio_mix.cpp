// CPU time the mixer spends per second of audio, for 32 looping channels, beside libopenmpt rendering
// the same module on its own.
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/audio_module_source.h"
#include "platform/audio_stream_source.h"

namespace audio = platform::audio;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Length of audio mixed in one iteration. Report divides by the same constant, so the counter
// stays per second of audio if this changes.
constexpr int kSeconds = 10;
constexpr int kDeviceFrames = 1024;  // what the device asks for per callback

// Little-endian, `n` bytes.
void Put(Bytes& b, unsigned v, int n) {
    // The lowest byte goes first, so Put(b, 0x1234, 2) appends 0x34 and then 0x12. Bytes of v
    // above the n-th are dropped.
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One second of a tone as a 16-bit WAV file.
Bytes Wav(int rate, int channels, double hz) {
    const int frames = rate;
    Bytes b;
    const unsigned data = static_cast<unsigned>(frames * channels * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // A RIFF size leaves out the 8 bytes of the tag and the size itself, so it is the other 36
    // header bytes plus the samples.
    Put(b, 36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    Put(b, rate * channels * 2, 4);
    Put(b, channels * 2, 2);
    Put(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, data, 4);
    for (int i = 0; i < frames; ++i) {
        // Each hz passed in is a whole number, so one second holds whole cycles and the loop joins
        // without a step.
        const auto s = static_cast<std::int16_t>(3000 * std::sin(2 * M_PI * hz * i / rate));
        for (int c = 0; c < channels; ++c) Put(b, static_cast<std::uint16_t>(s), 2);
    }
    return b;
}

// A busy 4-channel module: four looping samples, four patterns with a note on every channel and row,
// with vibrato and volume slides.
Bytes BusyMod() {
    // The layout is fixed by position: a 20-byte title, 31 sample headers of 30 bytes each, the
    // order list, the tag, the patterns, then the sample data. One byte too many or too few shifts
    // everything after it.
    Bytes b(20, 0);
    constexpr int kSampleBytes = 256;
    for (int s = 0; s < 31; ++s) {
        b.insert(b.end(), 22, 0);
        const bool used = s < 4;
        // Lengths are big-endian counts of 2-byte words, so 256 bytes are stored as 0 and 128.
        b.push_back(0);
        b.push_back(used ? kSampleBytes / 2 : 0);
        b.push_back(0);
        b.push_back(used ? 64 : 0);
        b.push_back(0);
        b.push_back(0);
        b.push_back(0);
        // The loop covers the whole sample. An unused slot gets a loop length of one word, the
        // format's way of saying that it does not loop.
        b.push_back(used ? kSampleBytes / 2 : 1);
    }
    b.push_back(4);
    b.push_back(0);
    // The order list takes 128 bytes however few are played; the 4 pushed above limits the song to
    // patterns 0 to 3.
    for (int i = 0; i < 128; ++i) b.push_back(static_cast<std::uint8_t>(i < 4 ? i : 0));
    b.insert(b.end(), {'M', '.', 'K', '.'});
    static const unsigned periods[] = {856, 762, 678, 640, 570, 508, 453, 428, 381, 339, 320, 285};
    // A fixed seed gives every run the same module, so timings can be compared between runs.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int p = 0; p < 4; ++p) {
        for (int row = 0; row < 64; ++row) {
            for (int ch = 0; ch < 4; ++ch) {
                const unsigned period = periods[next() % 12];
                // The samples rotate by one channel per pattern: channel 0 plays sample 1 in
                // pattern 0 and sample 2 in pattern 1. Numbers start at 1, since 0 means no
                // sample.
                const unsigned sample = 1 + (ch + p) % 4;
                const unsigned effect = row % 2 ? 0x4 : 0xA;
                const unsigned param = row % 2 ? 0x46 : 0x01;
                // The sample number is split over the high halves of the first and third bytes.
                // Period 856 (0x358) with sample 2, effect 0xA and parameter 0x01 becomes 03 58 2A
                // 01.
                b.push_back(static_cast<std::uint8_t>((sample & 0xF0) | (period >> 8)));
                b.push_back(period & 0xFF);
                b.push_back(static_cast<std::uint8_t>(((sample & 0x0F) << 4) | effect));
                b.push_back(static_cast<std::uint8_t>(param));
            }
        }
    }
    // Sample data must follow in header order. The waves of the first three samples repeat every
    // 32 or 64 bytes, which divide 256, so they loop evenly; the noise draws on from the generator
    // that chose the notes.
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < kSampleBytes; ++i) {
            int v = 0;
            switch (s) {
                case 0:
                    v = i % 32 < 16 ? 90 : -90;
                    break;
                case 1:
                    v = (i % 64) * 3 - 96;
                    break;
                case 2:
                    v = static_cast<int>(100 * std::sin(2 * M_PI * i / 64));
                    break;
                default:
                    v = static_cast<int>(next() % 160) - 80;
                    break;
            }
            b.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(v)));
        }
    }
    return b;
}

// CPU seconds per second of audio (0.01 is 1% of one core).
void Report(benchmark::State& state) {
    // The rate divides the audio seconds by the CPU time, and the inversion turns that over: 10
    // iterations in 1 CPU second are 100 seconds of audio, which reports 0.01.
    state.counters["cpu_per_audio_s"] =
        benchmark::Counter(static_cast<double>(kSeconds) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Channels that all loop; `streams` of them are sound files (mono and stereo, at 44100 and 22050 Hz),
// the rest modules.
void MixChannels(benchmark::State& state, int streams, int modules) {
    // Static, so the files are built once although the library may call the benchmark several
    // times, and their bytes outlive every mixer made here.
    static const Bytes files[] = {Wav(44100, 1, 440), Wav(44100, 2, 330), Wav(22050, 1, 550),
                                  Wav(22050, 2, 220)};
    static const Bytes mod = BusyMod();
    audio::AudioMixer mixer;
    for (int i = 0; i < streams; ++i) {
        const Bytes& f = files[i % 4];
        const audio::Handle h =
            mixer.Add(audio::AudioStreamSource::Open(f.data(), f.size()), audio::ChannelKind::kStream);
        mixer.SetLooping(h, true);
        // The last argument spreads the channels out: -100 for the first, -87 for the second,
        // wrapping after the sixteenth, which gets 95.
        mixer.SetAttributes(h, 20, (i * 13) % 201 - 100);
        mixer.Play(h);
    }
    for (int i = 0; i < modules; ++i) {
        const audio::Handle h =
            mixer.Add(audio::AudioModuleSource::Open(mod.data(), mod.size()), audio::ChannelKind::kModule);
        mixer.SetLooping(h, true);
        mixer.Play(h);
    }
    std::vector<std::int16_t> out(2 * kDeviceFrames);
    for (auto _ : state) {
        // Whole blocks only, so the last may run past kSeconds. At a rate of 44100 that would be
        // 431 blocks, or 441344 frames for 441000. BM_OpenmptAlone uses the same loop and so does
        // the same amount.
        for (int done = 0; done < kSeconds * audio::kOutputRate; done += kDeviceFrames) {
            mixer.Mix(out.data(), kDeviceFrames);
        }
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}

void BM_Mix32Streams(benchmark::State& state) {
    MixChannels(state, 32, 0);
}
// Still 32 channels in all, so the difference from BM_Mix32Streams is what a module costs in place
// of a sound file.
void BM_Mix31StreamsAndAModule(benchmark::State& state) {
    MixChannels(state, 31, 1);
}
void BM_MixModule(benchmark::State& state) {
    MixChannels(state, 0, 1);
}

// The peer: libopenmpt rendering the same module by itself, in the same blocks.
void BM_OpenmptAlone(benchmark::State& state) {
    static const Bytes mod = BusyMod();
    openmpt_module* module =
        openmpt_module_create_from_memory2(mod.data(), mod.size(), openmpt_log_func_silent, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr);
    // Repeats without end. Otherwise the song would finish and later reads would render nothing,
    // which would make the peer look faster than it is.
    openmpt_module_set_repeat_count(module, -1);
    std::vector<float> out(2 * kDeviceFrames);
    for (auto _ : state) {
        for (int done = 0; done < kSeconds * audio::kOutputRate; done += kDeviceFrames) {
            openmpt_module_read_interleaved_float_stereo(module, audio::kOutputRate, kDeviceFrames,
                                                         out.data());
        }
        benchmark::DoNotOptimize(out.data());
    }
    openmpt_module_destroy(module);
    Report(state);
}

}  // namespace

BENCHMARK(BM_Mix32Streams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix31StreamsAndAModule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixModule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenmptAlone)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

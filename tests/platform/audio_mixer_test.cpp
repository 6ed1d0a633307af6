/*
 * Checks how encoded sound held in memory becomes 16-bit stereo output. Stream and module sources
 * are first opened directly, to see what each accepts and which samples come out. The remaining
 * tests go through a rig that gives a source to the mixer in exchange for a handle and then pulls
 * frames by hand, so playback advances only when a test asks for frames. Ramp inputs count up from
 * 1, so an output value tells which source frame was heard. A new channel is silent until it is
 * played.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/audio_module_source.h"
#include "platform/audio_stream_source.h"
#include "tests/support/audio_fixtures.h"

using platform::audio::AudioMixer;
using platform::audio::AudioModuleSource;
using platform::audio::AudioStreamSource;
using platform::audio::ChannelKind;
using platform::audio::ChannelState;
using platform::audio::Handle;
using test_audio::Bytes;

namespace {

// The peak of 16000 stays inside the 16-bit range, so the cast cannot overflow. At 441 Hz and a
// rate of 44100 one period is exactly 100 frames.
std::vector<std::int16_t> Sine(int frames, double hz, int rate) {
    std::vector<std::int16_t> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * hz * i / rate));
    return s;
}

// A mixer fed directly, without a device, so that every frame it mixes can be checked.
struct Rig {
    AudioMixer mixer;
    // Bytes must keep its buffer in place when moved: growing this vector moves the elements while
    // sources still point into them.
    std::vector<Bytes> files;  // the sources read these in place

    // Takes the bytes by value and stores them before opening, since the source is given a pointer
    // to the stored copy. Input that cannot be opened gives handle 0, which tests check for where
    // opening is the point.
    Handle Stream(Bytes bytes) {
        files.push_back(std::move(bytes));
        auto source = AudioStreamSource::Open(files.back().data(), files.back().size());
        return source ? mixer.Add(std::move(source), ChannelKind::kStream) : 0;
    }
    std::vector<std::int16_t> Mix(int frames) {
        // Two interleaved samples per frame, left first, so frame i is at 2 * i and 2 * i + 1.
        std::vector<std::int16_t> out(2 * frames);
        mixer.Mix(out.data(), frames);
        return out;
    }
    // The left side of the next `frames` frames.
    std::vector<int> Left(int frames) {
        std::vector<std::int16_t> out = Mix(frames);
        std::vector<int> left;
        for (int i = 0; i < frames; ++i) left.push_back(out[2 * i]);
        return left;
    }
};

// Both ends are included: Range(101, 150) holds 50 values, as many as the Left(50) it is compared
// with.
std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

}  // namespace

// Each format libsndfile is built with here decodes from memory to the tone that was encoded, and none
// of them passes for a tracker module.
TEST(AudioStreamSource, DecodesEveryBuiltInFormatFromMemory) {
    struct Case {
        const char* name;
        int format;
    };
    const Case cases[] = {
        {"wav pcm16", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"wav pcm u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
        {"wav float", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {"wav ima adpcm", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM},
        {"wav ms adpcm", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM},
        {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
        {"ogg vorbis", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
        {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
    };
    constexpr int kFrames = 22050;
    // Half a second of 441 Hz is 220.5 periods with two sign changes each, hence about 441
    // crossings below.
    const std::vector<std::int16_t> tone = Sine(kFrames, 441, 44100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = test_audio::Encode(c.format, tone, 44100, 1);
        ASSERT_FALSE(file.empty());
        // The module reader has to refuse the file too, or a caller trying both readers could take
        // a sound for a song.
        EXPECT_EQ(AudioModuleSource::Open(file.data(), file.size()), nullptr);
        auto source = AudioStreamSource::Open(file.data(), file.size());
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->Frequency(), 44100);
        // Read counts frames, and each frame fills two floats. The 8192 spare frames let one call
        // run past the tone and show any padding the codec adds.
        std::vector<float> out(2 * (kFrames + 8192));
        const int n = source->Read(out.data(), kFrames + 8192);
        // Block codecs pad the end, MP3 adds its decoder delay.
        EXPECT_GE(n, kFrames - 1200);
        EXPECT_LE(n, kFrames + 4000);
        // Sign changes with hysteresis, so that codec noise near zero is not counted.
        int crossings = 0;
        int sign = 0;
        float peak = 0;
        for (int i = 1; i < n; ++i) {
            // A sample between -0.1 and 0.1 keeps the previous sign. The values 0.2, 0.05, -0.05,
            // -0.2 give signs 1, 1, 1, -1 and so one crossing, not several around zero.
            const int now = out[2 * i] > 0.1f ? 1 : out[2 * i] < -0.1f ? -1 : sign;
            // A sign of 0 means no sample has yet passed the threshold, so the first loud sample
            // is not counted as a change.
            crossings += sign != 0 && now != sign;
            sign = now;
            peak = std::max(peak, std::fabs(out[2 * i]));
            ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "mono heard on both sides";
        }
        EXPECT_NEAR(crossings, 441, 20);  // 441 Hz for half a second
        // 16000 / 32768 is about 0.488. The wide tolerance leaves room for lossy codecs and 8-bit
        // samples.
        EXPECT_NEAR(peak, 16000.0 / 32768, 0.1);
    }
}

TEST(AudioStreamSource, RefusesWhatItCannotDecode) {
    Bytes garbage(4096);
    // A fixed pattern, 3, 10, 17 and so on modulo 256, so the input is the same on every run.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7 + 3);
    Bytes truncated = test_audio::Wav16(test_audio::Square(100, 10, 1000), 44100, 1);
    // Twenty bytes end right after the size field of the "fmt " chunk, before any of the format
    // itself.
    truncated.resize(20);
    Bytes no_rate = test_audio::Wav16(test_audio::Square(100, 10, 1000), 44100, 1);
    // The sample rate sits at byte 24 of a plain WAV header: 12 bytes of RIFF header, 8 of chunk
    // header, then 2 each for format tag and channel count.
    std::memset(no_rate.data() + 24, 0, 4);
    const Bytes module = test_audio::SquareMod(4);
    const Bytes* cases[] = {&garbage, &truncated, &no_rate, &module};
    for (const Bytes* bytes : cases)
        EXPECT_EQ(AudioStreamSource::Open(bytes->data(), bytes->size()), nullptr);
    EXPECT_EQ(AudioStreamSource::Open(nullptr, 0), nullptr);
    EXPECT_EQ(AudioModuleSource::Open(garbage.data(), garbage.size()), nullptr);
    // The same module bytes open here, so their refusal as a stream is about their kind and not
    // about damage.
    EXPECT_NE(AudioModuleSource::Open(module.data(), module.size()), nullptr);
}

// At half the output rate every second output frame lies halfway between two source frames.
TEST(AudioStreamSource, ResamplesLinearlyToTheOutputRate) {
    Rig rig;
    const Handle h = rig.Stream(test_audio::Wav16(test_audio::Ramp(100), 22050, 1));
    ASSERT_TRUE(rig.mixer.Play(h));
    const std::vector<int> left = rig.Left(300);
    // Odd frames round halves to even: 1.5 and 2.5 both give 2, and 3.5 gives 4. The loop ends at
    // k = 98 because frame 197 is the last one with a source frame on both sides.
    for (int k = 0; k < 99; ++k) {
        ASSERT_EQ(left[2 * k], k + 1);
        ASSERT_EQ(left[2 * k + 1], static_cast<int>(std::nearbyint(k + 1.5))) << k;
    }
    // The last source frame falls on output frame 198. Nothing follows it to blend with, so the
    // remaining 101 frames are silent.
    EXPECT_EQ(std::vector<int>(left.begin() + 199, left.end()), std::vector<int>(101, 0));
    EXPECT_EQ(rig.mixer.State(h), ChannelState::kStopped);
}

// Play goes on where the channel stands; only a channel that played to its end starts over.
TEST(AudioMixer, PlayResumesWhereStoppedAndStartsOverAfterTheEnd) {
    Rig rig;
    const Handle h = rig.Stream(test_audio::Wav16(test_audio::Ramp(300), 44100, 1));
    EXPECT_EQ(rig.mixer.State(h), ChannelState::kStopped);
    EXPECT_EQ(rig.Left(10), std::vector<int>(10, 0)) << "a new channel is stopped";
    ASSERT_TRUE(rig.mixer.Play(h));
    EXPECT_EQ(rig.mixer.State(h), ChannelState::kPlaying);
    EXPECT_EQ(rig.Left(100), Range(1, 100));
    ASSERT_TRUE(rig.mixer.Stop(h));
    EXPECT_EQ(rig.Left(10), std::vector<int>(10, 0));
    ASSERT_TRUE(rig.mixer.Play(h));
    EXPECT_EQ(rig.Left(50), Range(101, 150));
    ASSERT_TRUE(rig.mixer.Play(h));
    EXPECT_EQ(rig.Left(50), Range(151, 200)) << "play on a playing channel does not restart it";
    // Stop alone keeps the position, so it takes Rewind to hear the ramp from 1 again.
    ASSERT_TRUE(rig.mixer.Stop(h));
    ASSERT_TRUE(rig.mixer.Rewind(h));
    ASSERT_TRUE(rig.mixer.Play(h));
    // The ramp is 300 frames long, so the last 100 of the 400 pulled are silence.
    std::vector<int> expected = Range(1, 300);
    expected.resize(400, 0);
    EXPECT_EQ(rig.Left(400), expected);
    EXPECT_EQ(rig.mixer.State(h), ChannelState::kStopped);
    // No Rewind here: reaching the end is enough to make the next Play start from the first frame.
    ASSERT_TRUE(rig.mixer.Play(h));
    EXPECT_EQ(rig.Left(20), Range(1, 20)) << "after its end a channel plays from the start";
}

TEST(AudioMixer, LoopingStreamRunsOnAndStopsLoopingWhenTold) {
    Rig rig;
    const Handle h = rig.Stream(test_audio::Wav16(test_audio::Ramp(100), 44100, 1));
    ASSERT_TRUE(rig.mixer.SetLooping(h, true));
    ASSERT_TRUE(rig.mixer.Play(h));
    std::vector<int> expected;
    // Ten whole passes plus the 50 frames added below. All 1050 are pulled in one call, so the
    // wrap must leave no gap inside a single mix.
    for (int r = 0; r < 10; ++r) {
        std::vector<int> once = Range(1, 100);
        expected.insert(expected.end(), once.begin(), once.end());
    }
    expected.resize(1050, 0);
    // The temporary range lives until the end of this statement, long enough for the copy.
    std::copy_n(Range(1, 50).begin(), 50, expected.begin() + 1000);
    EXPECT_EQ(rig.Left(1050), expected);
    // The channel stands at frame 50 of its pass. Clearing the flag lets that pass finish, 51 to
    // 100, and then 100 silent frames follow.
    ASSERT_TRUE(rig.mixer.SetLooping(h, false));
    expected = Range(51, 100);
    expected.resize(150, 0);
    EXPECT_EQ(rig.Left(150), expected);
}

// A file with no frames at all must not spin the mixing thread when asked to loop.
TEST(AudioMixer, LoopingEmptyStreamEnds) {
    Rig rig;
    const Handle h = rig.Stream(test_audio::Wav16({}, 44100, 1));
    // A valid header without samples still opens and gets a channel, so the loop case is reached.
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(rig.mixer.SetLooping(h, true));
    ASSERT_TRUE(rig.mixer.Play(h));
    EXPECT_EQ(rig.Left(1000), std::vector<int>(1000, 0));
    EXPECT_EQ(rig.mixer.State(h), ChannelState::kStopped);
}

// Out-of-range sums and the raw values a float file may carry are clipped; NaN becomes silence.
TEST(AudioMixer, ClipsSafely) {
    Rig rig;
    // With the stream over after these five, the sixth frame pulled below is 0. The 0.5 comes out
    // as 16384, which shows that an ordinary value after a NaN is unharmed.
    const float values[] = {4.0f, -4.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f,
                            std::numeric_limits<float>::infinity()};
    Bytes wav;
    {
        // A mono IEEE-float WAVE file written by hand, so that the odd values survive.
        auto put = [&](const void* p, size_t n) {
            const auto* b = static_cast<const std::uint8_t*>(p);
            wav.insert(wav.end(), b, b + n);
        };
        // Writes the host's byte order, which is what RIFF expects on a little-endian host.
        auto u32 = [&](std::uint32_t v) { put(&v, 4); };
        auto u16 = [&](std::uint16_t v) { put(&v, 2); };
        put("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data header make 36, plus 20 bytes of samples.
        u32(36 + sizeof values);
        put("WAVEfmt ", 8);
        u32(16);
        // The format fields in order: tag 3 for IEEE float, one channel, rate, bytes per second,
        // bytes per frame, bits per sample.
        u16(3);
        u16(1);
        u32(44100);
        u32(44100 * 4);
        u16(4);
        u16(32);
        put("data", 4);
        u32(sizeof values);
        put(values, sizeof values);
    }
    const Handle h = rig.Stream(wav);
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(rig.mixer.Play(h));
    EXPECT_EQ(rig.Left(6), (std::vector<int>{32767, -32768, 0, 16384, 32767, 0}));

    // Each sound fits on its own, but two add up to 60000 and must be held at 32767 rather than
    // wrap negative. The first channel has already ended and adds nothing.
    const std::vector<std::int16_t> loud(100, 30000);
    const Handle a = rig.Stream(test_audio::Wav16(loud, 44100, 1));
    const Handle b = rig.Stream(test_audio::Wav16(loud, 44100, 1));
    ASSERT_TRUE(rig.mixer.Play(a));
    ASSERT_TRUE(rig.mixer.Play(b));
    EXPECT_EQ(rig.Left(3), std::vector<int>(3, 32767));
}

// Removal needs both a live handle and the matching kind. Once it succeeds, the handle is dead:
// Remove and Play refuse it, while State still answers kStopped, so State alone cannot tell a
// removed channel from an idle one.
TEST(AudioMixer, FreesOnlyTheRightKind) {
    Rig rig;
    const Handle h = rig.Stream(test_audio::Wav16(test_audio::Ramp(10), 44100, 1));
    EXPECT_FALSE(rig.mixer.Remove(h, ChannelKind::kModule));
    EXPECT_TRUE(rig.mixer.Play(h)) << "a refused free leaves the channel";
    EXPECT_TRUE(rig.mixer.Remove(h, ChannelKind::kStream));
    EXPECT_FALSE(rig.mixer.Remove(h, ChannelKind::kStream));
    EXPECT_FALSE(rig.mixer.Play(h));
    EXPECT_EQ(rig.mixer.State(h), ChannelState::kStopped);
    EXPECT_FALSE(rig.mixer.Play(0));
}

TEST(AudioMixer, AttributesReadAndSet) {
    Rig rig;
    const Handle h = rig.Stream(test_audio::Wav16(test_audio::Ramp(10), 22050, 1));
    // The starting values differ from the expected ones, so each read has to write its result.
    int frequency = 0, volume = 0, pan = 1;
    ASSERT_TRUE(rig.mixer.GetAttributes(h, &frequency, &volume, &pan));
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(volume, 100);
    EXPECT_EQ(pan, 0);
    struct Case {
        int volume, pan;
        bool ok;
        int volume_after, pan_after;
    };
    // The rows build on each other, as they share one channel. A volume of -1 or a pan of -101
    // leaves that attribute alone. Anything else out of range refuses the whole call: {50, 101}
    // does not apply the valid 50 either.
    const Case cases[] = {
        {40, -30, true, 40, -30},     {-1, 70, true, 40, 70},       {0, -101, true, 0, 70},
        {100, -100, true, 100, -100}, {101, 0, false, 100, -100},   {-2, 0, false, 100, -100},
        {50, 101, false, 100, -100},  {50, -102, false, 100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
        EXPECT_EQ(rig.mixer.SetAttributes(h, c.volume, c.pan), c.ok);
        // Each output pointer may be null, so a caller can ask for one attribute.
        ASSERT_TRUE(rig.mixer.GetAttributes(h, nullptr, &volume, nullptr));
        ASSERT_TRUE(rig.mixer.GetAttributes(h, nullptr, nullptr, &pan));
        EXPECT_EQ(volume, c.volume_after);
        EXPECT_EQ(pan, c.pan_after);
    }
    EXPECT_FALSE(rig.mixer.SetAttributes(h + 1, 50, 0));
    EXPECT_FALSE(rig.mixer.GetAttributes(h + 1, &frequency, &volume, &pan));
}

// Pausing the output changes the reported state of playing channels only; a stopped one stays
// stopped. Mixing while paused yields silence without using up source frames, which is why the
// ramp goes on at 11 and not at 21.
TEST(AudioMixer, PausedOutputHoldsPlayingChannels) {
    Rig rig;
    const Handle h = rig.Stream(test_audio::Wav16(test_audio::Ramp(100), 44100, 1));
    const Handle idle = rig.Stream(test_audio::Wav16(test_audio::Ramp(100), 44100, 1));
    ASSERT_TRUE(rig.mixer.Play(h));
    EXPECT_EQ(rig.Left(10), Range(1, 10));
    rig.mixer.SetOutputPaused(true);
    EXPECT_EQ(rig.mixer.State(h), ChannelState::kPaused);
    EXPECT_EQ(rig.mixer.State(idle), ChannelState::kStopped);
    EXPECT_EQ(rig.Left(10), std::vector<int>(10, 0));
    rig.mixer.SetOutputPaused(false);
    EXPECT_EQ(rig.mixer.State(h), ChannelState::kPlaying);
    EXPECT_EQ(rig.Left(10), Range(11, 20));
}

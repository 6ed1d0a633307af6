/*
 * Plays sounds through the public audio interface on an opened device and judges them by the
 * samples that were output. The usual path is Init, create a handle, set it up, Play, let real
 * time pass, Quit, and only then read the captured output back. Because the device runs on its own
 * clock, the tests first find where sound begins and measure from there. Square waves make both
 * level and phase easy to check at each frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "tests/support/audio_fixtures.h"

namespace audio = platform::audio;
using audio::ChannelState;
using audio::Handle;
using test_audio::Bytes;
using test_audio::DiskAudio;
using test_audio::WaitFor;

namespace {

// Also true for a handle that names no channel, so a wait on a bad handle would end at once. Check
// the handle first.
bool Stopped(Handle h) {
    return audio::GetState(h) == ChannelState::kStopped;
}

// True when frames [from, from + count) of the output are the square wave of `period` frames, scaled by
// the two gains, with its phase continuing from frame `from` at `phase`.
::testing::AssertionResult IsSquare(const std::vector<std::int16_t>& out, long from, long count, int period,
                                    int amplitude, double left, double right, long phase = 0) {
    // Guards the indexing below: a search that found nothing gives a negative start, and a short
    // capture holds too few frames.
    if (from < 0 || static_cast<long>(out.size() / 2) < from + count) {
        return ::testing::AssertionFailure() << "only " << out.size() / 2 << " frames";
    }
    for (long i = 0; i < count; ++i) {
        // With a period of 100 and phase 0, frames 0 to 49 are high and 50 to 99 low. A phase of
        // 60 would begin in the low half.
        const int s = (phase + i) % period < period / 2 ? amplitude : -amplitude;
        const long l = std::lrint(s * left), r = std::lrint(s * right);
        // One step of difference is allowed on each side for rounding in the mixer.
        if (std::abs(out[2 * (from + i)] - l) > 1 || std::abs(out[2 * (from + i) + 1] - r) > 1) {
            return ::testing::AssertionFailure() << "frame " << from + i << ": " << out[2 * (from + i)] << ","
                                                 << out[2 * (from + i) + 1] << " for " << l << "," << r;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// A short sound at each volume and pan plays whole, at those levels, and then the output falls silent.
TEST(AudioOutput, SoundPlaysAtItsVolumeAndPanThenStops) {
    DiskAudio disk;
    struct Case {
        int volume, pan;
        double left, right;
    };
    // Pan lowers only the side it moves away from, and volume scales both. Volume 50 with pan 50
    // gives 0.5 * 0.5 = 0.25 on the left and 0.5 on the right.
    const Case cases[] = {{100, 0, 1, 1}, {50, 50, 0.25, 0.5}, {80, -100, 0.8, 0}, {100, -25, 1, 0.75}};
    constexpr int kFrames = 2205, kPeriod = 100, kAmplitude = 8000;
    const Bytes wav = test_audio::Wav16(test_audio::Square(kFrames, kPeriod, kAmplitude), 44100, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        ASSERT_TRUE(audio::Init(audio::kFirstDevice));
        const Handle h = audio::CreateStream(wav.data(), wav.size());
        ASSERT_NE(h, 0u);
        ASSERT_TRUE(audio::SetAttributes(h, audio::kUnchangedFrequency, c.volume, c.pan));
        ASSERT_TRUE(audio::Play(h));
        // 2205 frames last 50 ms, so the three seconds are only a limit for a slow machine.
        EXPECT_TRUE(WaitFor([&] { return Stopped(h); }, 3000));
        test_audio::SleepMs(60);  // some silence after it
        audio::Quit();
        const std::vector<std::int16_t> out = disk.Read();
        const long start = test_audio::FirstSound(out);
        ASSERT_GE(start, 0);
        EXPECT_TRUE(IsSquare(out, start, kFrames, kPeriod, kAmplitude, c.left, c.right));
        EXPECT_EQ(test_audio::FirstSound(out, start + kFrames), -1) << "nothing after the end";
        // Output must exist beyond the sound; otherwise the search for later sound would pass with
        // nothing to look at.
        EXPECT_GT(static_cast<long>(out.size() / 2), start + kFrames);
    }
}

TEST(AudioOutput, LoopedSoundPlaysOnPastItsEnd) {
    DiskAudio disk;
    ASSERT_TRUE(audio::Init(audio::kFirstDevice));
    constexpr int kFrames = 1000, kPeriod = 100, kAmplitude = 5000;
    const Bytes wav = test_audio::Wav16(test_audio::Square(kFrames, kPeriod, kAmplitude), 44100, 1);
    const Handle h = audio::CreateStream(wav.data(), wav.size());
    ASSERT_TRUE(audio::SetFlags(h, audio::kFlagLoop));
    ASSERT_TRUE(audio::Play(h));
    // One pass of 1000 frames takes about 23 ms, so this is some 17 passes, well above the five
    // compared below.
    test_audio::SleepMs(400);  // many times its length
    EXPECT_EQ(audio::GetState(h), ChannelState::kPlaying);
    audio::Quit();
    const std::vector<std::int16_t> out = disk.Read();
    const long start = test_audio::FirstSound(out);
    ASSERT_GE(start, 0);
    // The length is a multiple of the period, so the wave continues in phase over each wrap and
    // one comparison can span all five passes.
    EXPECT_TRUE(IsSquare(out, start, 5 * kFrames, kPeriod, kAmplitude, 1, 1));
}

// Pausing the whole output silences it and holds every channel where it is; starting goes on from there.
TEST(AudioOutput, PauseSilencesAndStartResumes) {
    DiskAudio disk;
    ASSERT_TRUE(audio::Init(audio::kFirstDevice));
    constexpr int kPeriod = 100, kAmplitude = 4000;
    const Bytes wav = test_audio::Wav16(test_audio::Square(44100, kPeriod, kAmplitude), 44100, 1);
    const Handle h = audio::CreateStream(wav.data(), wav.size());
    // Looping keeps the one-second sound from ending, however late the sleeps return.
    ASSERT_TRUE(audio::SetFlags(h, audio::kFlagLoop));
    ASSERT_TRUE(audio::Play(h));
    test_audio::SleepMs(150);
    ASSERT_TRUE(audio::Pause());
    EXPECT_EQ(audio::GetState(h), ChannelState::kPaused);
    test_audio::SleepMs(200);
    ASSERT_TRUE(audio::Start());
    EXPECT_EQ(audio::GetState(h), ChannelState::kPlaying);
    test_audio::SleepMs(150);
    audio::Quit();
    const std::vector<std::int16_t> out = disk.Read();
    const auto [first, gap, second] = test_audio::FindGap(out);
    ASSERT_GE(first, 0);
    ASSERT_GT(gap, first);
    ASSERT_GT(second, gap);
    // The 200 ms pause is about 8820 frames; the bound is much lower because sound already
    // buffered and thread timing shift the edges.
    EXPECT_GE(second - gap, 1024) << "silent while paused: at least one whole device buffer";
    // The number of frames heard before the gap becomes the phase after it. If the pause had
    // dropped or repeated frames, the second comparison would be out of step.
    const long before = gap - first;
    EXPECT_TRUE(IsSquare(out, first, before, kPeriod, kAmplitude, 1, 1));
    EXPECT_TRUE(IsSquare(out, second, 1000, kPeriod, kAmplitude, 1, 1, before)) << "resumes where it stood";
}

// A module renders on the output; it ends at the end of its song unless it loops.
TEST(AudioOutput, ModulePlaysToTheEndOfItsSongOrLoops) {
    DiskAudio disk;
    ASSERT_TRUE(audio::Init(audio::kFirstDevice));
    const Bytes mod = test_audio::SquareMod(2);  // two rows: 0.24 s at the default speed
    const Handle once = audio::LoadModule(mod.data(), mod.size());
    ASSERT_NE(once, 0u);
    // The handle kinds stay apart in both directions: module data makes no stream, and a module
    // cannot be freed as a stream.
    EXPECT_EQ(audio::CreateStream(mod.data(), mod.size()), 0u);
    EXPECT_FALSE(audio::FreeStream(once));
    int frequency = 0, volume = 0;
    ASSERT_TRUE(audio::GetAttributes(once, &frequency, &volume, nullptr));
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(volume, 100);
    ASSERT_TRUE(audio::Play(once));
    EXPECT_TRUE(WaitFor([&] { return Stopped(once); }, 3000));
    const Handle looped = audio::LoadModule(mod.data(), mod.size());
    ASSERT_TRUE(audio::SetFlags(looped, audio::kFlagLoop));
    ASSERT_TRUE(audio::Play(looped));
    // About two and a half times the length of the song, so a channel still playing must have
    // looped.
    test_audio::SleepMs(600);
    EXPECT_EQ(audio::GetState(looped), ChannelState::kPlaying);
    EXPECT_TRUE(audio::FreeModule(once));
    EXPECT_TRUE(audio::FreeModule(looped));
    // The handle died with the first free, so a second one reports failure.
    EXPECT_FALSE(audio::FreeModule(looped));
    audio::Quit();
    const std::vector<std::int16_t> out = disk.Read();
    const long start = test_audio::FirstSound(out);
    ASSERT_GE(start, 0);
    long loud = 0;
    // Looks at the first 0.2 s, which fits inside the 0.24 s song. More than half of those 8820
    // frames must be loud on the left.
    for (long i = start; i < start + 44100 / 5 && i < static_cast<long>(out.size() / 2); ++i) {
        loud += std::abs(out[2 * i]) > 1000;
    }
    EXPECT_GT(loud, 44100 / 10) << "the module's note sounds";
}

// Without a usable device the silent one still loads and plays everything, in real time.
TEST(AudioOutput, SilentDeviceStillPlays) {
    // The last argument replaces a driver already set in the environment, so opening the first
    // device has to fail.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(audio::Init(audio::kFirstDevice));
    // A failed Init must leave things so that another Init can succeed; a successful one blocks
    // the next until Quit.
    ASSERT_TRUE(audio::Init(audio::kSilentDevice));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    EXPECT_FALSE(audio::Init(audio::kSilentDevice)) << "already open";
    const Bytes wav = test_audio::Wav16(test_audio::Square(4410, 100, 1000), 44100, 1);
    const Handle h = audio::CreateStream(wav.data(), wav.size());
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(audio::Play(h));
    EXPECT_EQ(audio::GetState(h), ChannelState::kPlaying);
    // The sound is 0.1 s long and ends only if the silent device keeps asking for samples.
    EXPECT_TRUE(WaitFor([&] { return Stopped(h); }, 3000));
    EXPECT_TRUE(audio::FreeStream(h));
    audio::Quit();
}

// Without an open device each call fails quietly with 0, false or kStopped. In a process shared
// with the tests above, this relies on their having called Quit.
TEST(AudioOutput, NothingWorksBeforeInit) {
    const Bytes wav = test_audio::Wav16(test_audio::Square(100, 10, 1000), 44100, 1);
    EXPECT_EQ(audio::CreateStream(wav.data(), wav.size()), 0u);
    EXPECT_FALSE(audio::Start());
    EXPECT_FALSE(audio::Pause());
    EXPECT_EQ(audio::GetState(1), ChannelState::kStopped);
}

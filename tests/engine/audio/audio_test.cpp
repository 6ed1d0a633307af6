/*
 * Checks sound and music from the byte buffers they load from to the samples that leave the
 * output. Audio's static calls create, play and stop; SoundHandle and MusicHandle own what they
 * load. Ownership is watched from outside, by the reference count of the SharedBuffer and by
 * asking the platform layer whether a handle still exists. OpenAudio is declared ahead of the
 * sounds in a test, so that they are destroyed while the output is still open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/music.h"
#include "engine/audio/music_handle.h"
#include "engine/audio/sound_handle.h"
#include "engine/audio/sound_stream.h"
#include "platform/audio_output.h"
#include "tests/support/audio_fixtures.h"

namespace audio = platform::audio;
using test_audio::Bytes;
using test_audio::DiskAudio;
using test_audio::WaitFor;
using torvane::Audio;
using torvane::Music;
using torvane::MusicHandle;
using torvane::SharedBuffer;
using torvane::SoundHandle;
using torvane::SoundStream;

namespace {

// Copies the bytes into a block the buffer owns, with a count of 1; empty input gives a buffer
// that holds nothing and counts 0.
SharedBuffer Buffer(const Bytes& bytes) {
    SharedBuffer b;
    if (bytes.empty()) return b;
    auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::memcpy(data.get(), bytes.data(), bytes.size());
    b.Reset(std::move(data), static_cast<std::uint32_t>(bytes.size()));
    return b;
}

// The pattern is fixed, 5, 18, 31 and so on, wrapping at 256, so a run can be repeated exactly;
// the tests rely on its not decoding as sound.
Bytes Garbage() {
    Bytes g(3000);
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<std::uint8_t>(i * 13 + 5);
    return g;
}

// Only success matters, so no attributes are asked for; a freed handle gives false.
bool Known(audio::Handle h) {
    return audio::GetAttributes(h, nullptr, nullptr, nullptr);
}

// An output that is open for the test and closed after it.
struct OpenAudio {
    Audio audio;
    OpenAudio() { audio.Init(nullptr); }
    // The output closes before the audio member is destroyed, since a destructor's body runs ahead
    // of its members' destructors.
    ~OpenAudio() { audio::Quit(); }
};

}  // namespace

TEST(Audio, PublishesItselfWhileItLives) {
    EXPECT_EQ(Audio::Instance(), nullptr);
    {
        Audio a;
        EXPECT_EQ(Audio::Instance(), &a);
    }
    EXPECT_EQ(Audio::Instance(), nullptr);
}

// No data means nothing is made; bytes that decode as nothing make nothing either.
TEST(Audio, CreatesNothingFromEmptyOrUndecodableBytes) {
    EXPECT_EQ(Audio::CreateSound(SharedBuffer()), nullptr) << "before the output opens";
    OpenAudio open;
    const Bytes garbage = Garbage();
    // The null entry stands for a buffer without data.
    const Bytes* cases[] = {nullptr, &garbage};
    for (const Bytes* bytes : cases) {
        const SharedBuffer b = bytes != nullptr ? Buffer(*bytes) : SharedBuffer();
        EXPECT_EQ(Audio::CreateSound(b), nullptr);
        EXPECT_EQ(Audio::CreateMusic(b), nullptr);
        EXPECT_EQ(b.count(), bytes != nullptr ? 1u : 0u) << "no reference is kept";
    }
}

// Without any device Init still succeeds, and sounds load and play to their end on the silent output.
TEST(Audio, InitFallsBackToTheSilentOutput) {
    // Has to be set before OpenAudio, whose constructor opens the output.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    OpenAudio open;
    auto sound = Audio::CreateSound(Buffer(test_audio::Wav16(test_audio::Square(2205, 100, 1000), 44100, 1)));
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(Audio::PlaySound(sound.get(), false));
    EXPECT_TRUE(
        WaitFor([&] { return audio::GetState(sound->handle()) == audio::ChannelState::kStopped; }, 3000));
}

// A module loads as one; other sound files load as streams; the right kind is freed either way.
TEST(Music, LoadsModulesAndFallsBackToStreams) {
    OpenAudio open;
    const Bytes mod = test_audio::SquareMod(4);
    const Bytes wav = test_audio::Wav16(test_audio::Square(4410, 100, 1000), 44100, 1);
    struct Case {
        const Bytes* bytes;
        bool module;
    } cases[] = {{&mod, true}, {&wav, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module ? "module" : "stream");
        SharedBuffer bytes = Buffer(*c.bytes);
        auto music = Audio::CreateMusic(bytes);
        ASSERT_NE(music, nullptr);
        // Kept aside because Free sets the track's own handle to 0.
        const audio::Handle h = music->handle();
        EXPECT_EQ(bytes.count(), 2u) << "the bytes are kept while the track exists";
        // Freeing as the other kind is refused, so this probes the kind and leaves the track.
        EXPECT_FALSE(c.module ? audio::FreeStream(h) : audio::FreeModule(h));
        ASSERT_TRUE(Audio::PlayMusic(music.get(), true));
        EXPECT_EQ(audio::GetState(h), audio::ChannelState::kPlaying);
        ASSERT_TRUE(Audio::StopMusic(music.get()));
        // Free must end both the platform handle and the reference to the bytes, though the Music
        // object itself lives on until the end of the loop body.
        music->Free();
        EXPECT_EQ(music->handle(), 0u);
        EXPECT_FALSE(Known(h));
        EXPECT_EQ(bytes.count(), 1u);
    }
    EXPECT_EQ(Audio::CreateSound(Buffer(mod)), nullptr) << "a module is no sound effect";
}

// The holders replace what they hold only with something that loaded.
TEST(SoundHandle, FailedLoadKeepsWhatItHeld) {
    OpenAudio open;
    const SharedBuffer first = Buffer(test_audio::Wav16(test_audio::Square(441, 10, 1000), 44100, 1));
    const SharedBuffer second = Buffer(test_audio::Wav16(test_audio::Square(441, 20, 1000), 22050, 1));
    const SharedBuffer garbage = Buffer(Garbage());
    SoundHandle sound;
    EXPECT_EQ(sound.stream(), nullptr);
    EXPECT_FALSE(sound.Load(garbage));
    EXPECT_EQ(sound.stream(), nullptr);
    ASSERT_TRUE(sound.Load(first));
    SoundStream* held = sound.stream();
    const audio::Handle old = held->handle();
    EXPECT_FALSE(sound.Load(garbage));
    EXPECT_FALSE(sound.Load(SharedBuffer()));
    EXPECT_EQ(sound.stream(), held);
    EXPECT_TRUE(Audio::PlaySound(sound.stream(), false));
    ASSERT_TRUE(sound.Load(second));
    EXPECT_FALSE(Known(old)) << "the replaced stream is freed";
    EXPECT_EQ(first.count(), 1u);
    // One reference is the test's and one the stream's; the MusicHandle below adds the third.
    EXPECT_EQ(second.count(), 2u);

    MusicHandle music;
    ASSERT_TRUE(music.Load(Buffer(test_audio::SquareMod(4))));
    Music* track = music.music();
    EXPECT_FALSE(music.Load(garbage));
    EXPECT_EQ(music.music(), track);
    ASSERT_TRUE(music.Load(second));
    EXPECT_NE(music.music(), nullptr);
    EXPECT_EQ(second.count(), 3u);
}

TEST(SoundHandle, DestructionFreesTheStream) {
    OpenAudio open;
    const SharedBuffer bytes = Buffer(test_audio::Wav16(test_audio::Square(441, 10, 1000), 44100, 1));
    audio::Handle h = 0;
    {
        SoundHandle sound;
        ASSERT_TRUE(sound.Load(bytes));
        h = sound.stream()->handle();
        // Left looping, so the stream is still playing when its holder goes.
        ASSERT_TRUE(Audio::PlaySound(sound.stream(), true));
    }
    EXPECT_FALSE(Known(h));
    EXPECT_EQ(bytes.count(), 1u);
}

// Playing again does not restart a playing sound; stopping rewinds it, so the next play starts over.
TEST(Audio, StopRewindsAndPlayDoesNotRestart) {
    // Declared outside the inner block, so the output is closed before the recording is read.
    DiskAudio disk;
    constexpr int kFrames = 20000;
    {
        OpenAudio open;
        // Frame i of the ramp has the value i + 1, so each recorded sample tells which frame it
        // came from. 20000 frames last about 450 ms, well beyond the stop after about 100 ms.
        auto sound = Audio::CreateSound(Buffer(test_audio::Wav16(test_audio::Ramp(kFrames), 44100, 1)));
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(Audio::PlaySound(sound.get(), false));
        test_audio::SleepMs(50);
        ASSERT_TRUE(Audio::PlaySound(sound.get(), false));
        test_audio::SleepMs(50);
        ASSERT_TRUE(Audio::StopSound(sound.get()));
        // Silence between the two plays, long enough to be found as the gap.
        test_audio::SleepMs(60);
        ASSERT_TRUE(Audio::PlaySound(sound.get(), false));
        EXPECT_TRUE(
            WaitFor([&] { return audio::GetState(sound->handle()) == audio::ChannelState::kStopped; }, 3000));
    }
    const std::vector<std::int16_t> out = disk.Read();
    // The positions count frames; the recording holds two channels side by side, so frame i is at
    // out[2 * i].
    const auto [first, gap, second] = test_audio::FindGap(out);
    ASSERT_GE(first, 0);
    ASSERT_GT(gap, first);
    ASSERT_GT(second, gap);
    // A first run shorter than the ramp proves that stopping cut it off.
    EXPECT_LT(gap - first, kFrames);
    for (long i = first; i < gap; ++i)
        ASSERT_EQ(out[2 * i], i - first + 1) << "one unbroken run from the start";
    for (long i = 0; i < kFrames; ++i)
        ASSERT_EQ(out[2 * (second + i)], i + 1) << "played again from the start";
    // Nothing may follow the second run; -1 means no further sound.
    EXPECT_EQ(test_audio::FirstSound(out, second + kFrames), -1);
}

// The loop flag stays once set: a later play without it still loops.
TEST(Audio, LoopFlagOutlivesAPlayWithoutIt) {
    OpenAudio open;
    auto sound = Audio::CreateSound(Buffer(test_audio::Wav16(test_audio::Square(2205, 100, 1000), 44100, 1)));
    ASSERT_TRUE(Audio::PlaySound(sound.get(), true));
    ASSERT_TRUE(Audio::StopSound(sound.get()));
    ASSERT_TRUE(Audio::PlaySound(sound.get(), false));
    test_audio::SleepMs(250);  // five times its length
    EXPECT_EQ(audio::GetState(sound->handle()), audio::ChannelState::kPlaying);
    // Null is refused with false instead of being used.
    SoundStream* none = nullptr;
    EXPECT_FALSE(Audio::PlaySound(none, true));
    EXPECT_FALSE(Audio::StopSound(none));
}

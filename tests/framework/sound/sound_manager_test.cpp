/*
 * Drives the sound manager frame by frame against a real output and checks fade levels, volumes
 * and the lifetime of sounds. SoundWorld sets up the files, output, loader and manager; Step then
 * calls Update with a fixed frame time and compares the music's output volume with the fade level
 * times the music volume. A change of track first fades the old one to 0 and frees it, then fades
 * the new one up to 255. Effects are opened and closed by handle, and a closed one may stay parked
 * until a later Update frees it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "framework/loader/loader.h"
#include "framework/sound/channel.h"
#include "framework/sound/sound_manager.h"
#include "platform/audio_output.h"
#include "tests/framework/framework_test_env.h"
#include "tests/framework/sound/channel_probe.h"
#include "tests/support/audio_fixtures.h"

using namespace torvane;
namespace audio = platform::audio;
using channel_probe::OutputVolume;
using channel_probe::Text;

namespace {

// What a level set on a channel reads back as through the output's scale.
int OutputVolumeOf(Fixed level) {
    // The shift drops the fraction and the division truncates again: 127.5 becomes 127, and 127 *
    // 100 / 255 gives 49, not 50.
    return static_cast<int>((level.raw >> 16) * 100 / 255);
}

// An open output, a loader on a folder with two tunes, a short and a long
// sound, and the sound manager.
struct SoundWorld {
    explicit SoundWorld(Fixed fade_time) {
        folder.Write("music/a.mod", Text(test_audio::SquareMod(64)));
        folder.Write("music/b.mod", Text(test_audio::SquareMod(64)));
        // 2205 samples at 44100 a second last 0.05 s; the 441000 of the long sound last 10 s.
        folder.Write("short.wav", Text(test_audio::Wav16(test_audio::Square(2205, 100, 8000), 44100, 1)));
        folder.Write("long.wav", Text(test_audio::Wav16(test_audio::Square(441000, 100, 8000), 44100, 1)));
        output.Init(nullptr);
        loader = std::make_unique<Loader>(folder.Root());
        manager = std::make_unique<SoundManager>(fade_time);
    }
    ~SoundWorld() {
        // The manager goes first, while the output that its channels play on is still open.
        manager.reset();
        audio::Quit();
    }

    torvane::testing::DataFolder folder;
    Audio output;
    std::unique_ptr<Loader> loader;
    std::unique_ptr<SoundManager> manager;
};

constexpr Fixed kFrame = Fixed::FromRaw(0x2000);  // 1/8 s: a fade of 2 s takes 16 frames exactly

// The fade level, and the music's output volume, after each of `frames` updates.
std::vector<Fixed> Step(SoundManager& manager, int frames) {
    std::vector<Fixed> levels;
    for (int i = 0; i < frames; ++i) {
        manager.Update(kFrame);
        levels.push_back(manager.GetFadeLevel());
        // There is no music once the old track is freed or when its file is missing; such a frame
        // records its level but checks no volume.
        if (Music* music = manager.GetMusic()) {
            EXPECT_EQ(OutputVolume(music),
                      OutputVolumeOf(Fixed::Multiply(levels.back(), manager.GetMusicVolume())))
                << "frame " << i;
        }
    }
    return levels;
}

TEST(SoundManager, ChangeFadesOutThenInAcrossTheFadeTime) {
    // Declared outside the inner scope, so that what was played is read only after the world has
    // closed its output.
    test_audio::DiskAudio disk;
    {
        SoundWorld world(Fixed(2));
        SoundManager& manager = *world.manager;
        EXPECT_EQ(SoundManager::Instance(), &manager);
        // 255 levels over 2 s are 127.5 a second, so a frame of 1/8 s moves the level by 15.9375.
        // That is 255 / 16, which 16.16 holds exactly, so the loops below can compare for
        // equality.
        EXPECT_EQ(manager.GetFadeStep(), Fixed(127.5));

        manager.PlayMusic(u"music/a.mod");
        std::vector<Fixed> in = Step(manager, 16);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(in[i], Fixed(15.9375) * Fixed(i + 1)) << i;
        EXPECT_FALSE(manager.IsChanging());
        Music* first = manager.GetMusic();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(GetChannelState(first), kChannelPlaying);
        test_audio::SleepMs(100);

        manager.PlayMusic(u"music/b.mod");
        std::vector<Fixed> out = Step(manager, 16);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], Fixed(255) - Fixed(15.9375) * Fixed(i + 1)) << i;
        EXPECT_EQ(manager.GetMusic(), nullptr) << "the old track is stopped and freed";
        // The level is 0 but the change is only half done: the new track comes in over the next 16
        // frames.
        EXPECT_TRUE(manager.IsChanging());

        std::vector<Fixed> back = Step(manager, 16);
        EXPECT_EQ(back.front(), Fixed(15.9375));
        EXPECT_EQ(back.back(), Fixed(255));
        EXPECT_FALSE(manager.IsChanging());
        EXPECT_EQ(OutputVolume(manager.GetMusic()), 100);
        test_audio::SleepMs(100);
    }
    EXPECT_GE(test_audio::FirstSound(disk.Read()), 0) << "the music reached the output";
}

TEST(SoundManager, AskingAgainForTheIncomingMusicKeepsTheChange) {
    SoundWorld world(Fixed(2));
    SoundManager& manager = *world.manager;
    manager.PlayMusic(u"music/a.mod");
    Step(manager, 5);
    manager.PlayMusic(u"music/a.mod");
    EXPECT_TRUE(manager.IsChanging());
    // Five frames reached 79.6875 and eleven more add 175.3125, which makes 255. Had the second
    // request started the fade over, the level would still be short of it here.
    std::vector<Fixed> rest = Step(manager, 11);
    EXPECT_EQ(rest.back(), Fixed(255));
    EXPECT_FALSE(manager.IsChanging());
}

TEST(SoundManager, SilenceFadesOutAndReleasesTheMusic) {
    SoundWorld world(Fixed(1));
    SoundManager& manager = *world.manager;
    manager.PlayMusic(u"music/a.mod");
    Step(manager, 8);
    ASSERT_NE(manager.GetMusic(), nullptr);
    manager.PlayMusic(u"");
    std::vector<Fixed> out = Step(manager, 8);
    EXPECT_EQ(out.back(), Fixed());
    EXPECT_EQ(manager.GetMusic(), nullptr);
    // Silence has nothing to fade in, so the change ends in the same update that reaches 0, unlike
    // a change to another track.
    EXPECT_FALSE(manager.IsChanging());
}

TEST(SoundManager, FadeTimeOfZeroOrBelowSwitchesAtOnce) {
    for (Fixed fade_time : {Fixed(), Fixed(-1)}) {
        SoundWorld world(fade_time);
        SoundManager& manager = *world.manager;
        manager.PlayMusic(u"music/a.mod");
        // A frame time of zero still completes the fade, so the jump does not come from a step
        // multiplied by the time.
        manager.Update(Fixed());
        EXPECT_EQ(manager.GetFadeLevel(), Fixed(255));
        EXPECT_FALSE(manager.IsChanging());
        manager.PlayMusic(u"music/b.mod");
        manager.Update(kFrame);
        // A switch between two tracks takes two updates even so: the first drops the old one, the
        // second brings the level to 255.
        EXPECT_EQ(manager.GetMusic(), nullptr);
        manager.Update(kFrame);
        EXPECT_EQ(manager.GetFadeLevel(), Fixed(255));
        EXPECT_FALSE(manager.IsChanging());
    }
}

TEST(SoundManager, MissingMusicStillRunsItsTiming) {
    SoundWorld world(Fixed(1));
    SoundManager& manager = *world.manager;
    manager.PlayMusic(u"music/none.mod");
    // A fade time of 1 s moves the level by 31.875 a frame, so 8 frames reach 255 with or without
    // a track.
    std::vector<Fixed> in = Step(manager, 8);
    EXPECT_EQ(in.back(), Fixed(255));
    EXPECT_EQ(manager.GetMusic(), nullptr);
    EXPECT_FALSE(manager.IsChanging());
}

TEST(SoundManager, VolumesScaleMusicAndEffects) {
    SoundWorld world(Fixed(1));
    SoundManager& manager = *world.manager;
    manager.PlayMusic(u"music/a.mod");
    Step(manager, 8);
    manager.SetMusicVolume(Fixed(0.5));
    EXPECT_EQ(OutputVolume(manager.GetMusic()), 49);

    SoundHandle* sound = manager.OpenSound(u"short.wav");
    ASSERT_NE(sound->stream(), nullptr);
    EXPECT_EQ(OutputVolume(sound->stream()), 100);
    manager.SetEffectsVolume(Fixed(0.5));
    EXPECT_EQ(OutputVolume(sound->stream()), 49);
    // A sound opened later gets the effects volume too.
    SoundHandle* later = manager.OpenSound(u"long.wav");
    EXPECT_EQ(OutputVolume(later->stream()), 49);

    // During a change the music volume waits for the next fade step.
    manager.PlayMusic(u"music/b.mod");
    manager.SetMusicVolume(Fixed(1));
    EXPECT_EQ(OutputVolume(manager.GetMusic()), 49);
    manager.Update(kFrame);
    // One step down from 255 is 223.125, and with the music volume back at 1 that reads 223 * 100
    // / 255 = 87.
    EXPECT_EQ(OutputVolume(manager.GetMusic()), OutputVolumeOf(Fixed(255) - Fixed(31.875)));
}

TEST(SoundManager, ParkedSoundFinishesBeforeItIsFreed) {
    SoundWorld world(Fixed(1));
    SoundManager& manager = *world.manager;
    SoundHandle* shot = manager.OpenSound(u"short.wav");
    SoundHandle* hum = manager.OpenSound(u"long.wav");
    SoundHandle* missing = manager.OpenSound(u"none.wav");
    EXPECT_EQ(missing->stream(), nullptr);
    EXPECT_EQ(manager.GetSoundCount(), 3u);

    ASSERT_TRUE(Audio::PlaySound(shot->stream(), false));
    ASSERT_TRUE(Audio::PlaySound(hum->stream(), true));
    // Closing with false parks a sound that still plays: its handle stays counted and its stream
    // can still be asked for its state. Closing with true, as for the looping hum below, frees the
    // sound at once.
    manager.CloseSound(shot, false);
    manager.CloseSound(shot, false);  // parked once only
    EXPECT_EQ(manager.GetParkedCount(), 1u);
    manager.CloseSound(hum, true);
    manager.CloseSound(missing, false);  // an empty handle does not play
    EXPECT_EQ(manager.GetSoundCount(), 1u);

    manager.Update(kFrame);
    EXPECT_EQ(manager.GetParkedCount(), 1u) << "still playing";
    ASSERT_TRUE(
        test_audio::WaitFor([&] { return GetChannelState(shot->stream()) != kChannelPlaying; }, 3000));
    // This update finds the stream ended and frees the handle, so shot must not be used after it.
    manager.Update(kFrame);
    EXPECT_EQ(manager.GetParkedCount(), 0u);
    EXPECT_EQ(manager.GetSoundCount(), 0u);
}

}  // namespace

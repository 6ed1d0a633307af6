#pragma once

#include <memory>

#include "engine/audio/music_handle.h"
#include "engine/audio/sound_handle.h"
#include "engine/core/fixed.h"
#include "engine/core/list.h"
#include "engine/core/wstring.h"

namespace torvane {

// The one owner of music and sound effects: one music track at a time,
// changed by fading the old one out and then the new one in; the effects that
// sound nodes use, scaled by the effects volume; and effects still playing
// after their node has gone, which finish before they are freed.
class SoundManager {
public:
    // A fade time of 0 or below makes every change switch at once.
    explicit SoundManager(Fixed fade_time);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    static SoundManager* Instance() { return instance_; }

    void SetEffectsVolume(Fixed volume);
    void SetMusicVolume(Fixed volume);
    Fixed GetEffectsVolume() const { return effects_volume_; }
    Fixed GetMusicVolume() const { return music_volume_; }

    // Asks for the named music; an empty name asks for silence. Asking for
    // the music already asked for changes nothing.
    void PlayMusic(const WString& name);
    // Opens a sound effect through the loader; a file that cannot be had
    // gives an empty handle, which is still listed. The manager owns it
    // until it is closed.
    SoundHandle* OpenSound(const WString& name);
    // Takes the sound's channel level as its base and applies the effects volume.
    void ResetSoundVolume(SoundHandle* handle);
    // Closes at once, or, when the sound plays and `force` is false, lets it
    // finish and frees it in the first update after it has stopped.
    void CloseSound(SoundHandle* handle, bool force);
    void Update(Fixed frame_time);

    bool IsChanging() const { return changing_; }
    Fixed GetFadeLevel() const { return fade_level_; }
    Fixed GetFadeStep() const { return fade_step_; }
    const WString& GetMusicName() const { return music_name_; }
    Music* GetMusic() const { return music_ ? music_->music() : nullptr; }
    uint32_t GetSoundCount() const { return sounds_.Count(); }
    uint32_t GetParkedCount() const { return parked_.Count(); }

private:
    struct SoundEntry {
        std::unique_ptr<SoundHandle> handle;
        Fixed base;  // the sound's own level, 0 to 255, before the effects volume
    };

    List<SoundEntry>::Position FindSound(const SoundHandle* handle) const;
    void ApplyEffectsVolume(const SoundEntry& entry) const;
    void ApplyMusicLevel() const;
    void FadeOut(Fixed frame_time);
    void FadeIn(Fixed frame_time);

    static inline SoundManager* instance_ = nullptr;

    bool changing_ = false;
    bool fading_out_ = false;
    bool fading_in_ = false;
    WString music_name_;
    Fixed fade_level_;
    Fixed fade_step_;
    bool instant_fade_ = false;
    Fixed effects_volume_ = Fixed(1);
    Fixed music_volume_ = Fixed(1);
    std::unique_ptr<MusicHandle> music_;
    List<SoundEntry> sounds_;
    List<SoundHandle*> parked_;
};

}  // namespace torvane

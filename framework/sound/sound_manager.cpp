/*
 * Runs music changes step by step and keeps the list of open effects. PlayMusic only records the
 * name and sets flags; Update then lowers the fade level to 0, drops the old track, loads the new
 * one and raises the level to 255. Each effect has a base level, which is multiplied by the
 * effects volume before it goes to the channel. Closing a playing effect without force parks it
 * until Update finds it no longer playing, so both music changes and parked sounds depend on
 * regular updates.
 */
#include "framework/sound/sound_manager.h"

#include "engine/audio/audio.h"
#include "framework/loader/loader.h"
#include "framework/sound/channel.h"

namespace torvane {

namespace {

constexpr Fixed kFullLevel = Fixed(255);

// The integer part that every level sent to a channel is.
int64_t Level(Fixed value) {
    return value.raw >> 16;
}

SharedBuffer ReadFile(const WString& name) {
    Loader* loader = Loader::Instance();
    return loader != nullptr ? loader->LoadFile(name) : SharedBuffer();
}

}  // namespace

SoundManager::SoundManager(Fixed fade_time) {
    // The test also keeps zero out of the division. A fade time of 2 has raw value 131072 and
    // gives a step of 127.5 levels per second.
    if (fade_time > Fixed()) {
        // 255 * 2^32 / raw time: level units per second as a fixed value.
        fade_step_ = Fixed::FromRaw((int64_t{255} << 32) / fade_time.raw);
    } else {
        // The step stays unset in this case, so both fades test this flag and jump to their end
        // level.
        instant_fade_ = true;
    }
    instance_ = this;
}

SoundManager::~SoundManager() {
    if (instance_ == this) instance_ = nullptr;
    // The parked list points at handles that the other list owns, so it goes first.
    parked_.Clear();
    sounds_.Clear();
}

void SoundManager::SetEffectsVolume(Fixed volume) {
    effects_volume_ = volume;
    for (const SoundEntry& entry : sounds_) ApplyEffectsVolume(entry);
}

void SoundManager::SetMusicVolume(Fixed volume) {
    music_volume_ = volume;
    // During a change the next fade step applies the new volume; sending the full level now would
    // break into the fade.
    if (!changing_ && GetMusic() != nullptr)
        SetChannelVolume(GetMusic(), Level(Fixed::Multiply(kFullLevel, volume)));
}

void SoundManager::PlayMusic(const WString& name) {
    // The same music asked for again (the menus and the map share a theme)
    // must not stop a change that is bringing it in.
    if (name == music_name_) return;
    changing_ = fading_out_ = fading_in_ = false;
    music_name_ = name;
    if (music_) {
        fading_out_ = true;
        fade_level_ = kFullLevel;
    }
    if (name.size() != 0) {
        fading_in_ = true;
        // With a track loaded, the fade-out brings the level down to 0 itself before the fade-in
        // starts.
        if (!music_) fade_level_ = Fixed();
    }
    changing_ = fading_out_ || fading_in_;
}

SoundHandle* SoundManager::OpenSound(const WString& name) {
    auto handle = std::make_unique<SoundHandle>();
    handle->Load(ReadFile(name));
    SoundHandle* opened = handle.get();
    SoundEntry& entry = *sounds_.PushBack({std::move(handle), Fixed()});
    // Has to be read before the effects volume is applied, because that overwrites the same
    // channel level.
    entry.base = Fixed(GetChannelVolume(opened->stream()));
    ApplyEffectsVolume(entry);
    return opened;
}

// The caller must have put the unscaled level on the channel, or the effects volume would be
// applied twice. An unknown handle is ignored.
void SoundManager::ResetSoundVolume(SoundHandle* handle) {
    auto it = FindSound(handle);
    if (it == sounds_.End()) return;
    it->base = Fixed(GetChannelVolume(handle->stream()));
    ApplyEffectsVolume(*it);
}

void SoundManager::CloseSound(SoundHandle* handle, bool force) {
    auto it = FindSound(handle);
    if (it == sounds_.End()) return;
    if (!force && GetChannelState(handle->stream()) == kChannelPlaying) {
        // Parked once only: a second entry would outlive the handle.
        for (SoundHandle* parked : parked_) {
            if (parked == handle) return;
        }
        parked_.PushBack(handle);
        return;
    }
    if (SoundStream* stream = handle->stream()) {
        SetChannelVolume(stream, 0);
        Audio::StopSound(stream);
    }
    // Has to precede the erase, which destroys the handle; a pointer left parked would be read in
    // the next update.
    parked_.Remove(handle);
    sounds_.Erase(it);
}

void SoundManager::Update(Fixed frame_time) {
    for (auto it = parked_.Begin(); it != parked_.End();) {
        SoundHandle* handle = *it;
        // Moves on first, because the close removes this handle's entry from the list being
        // walked.
        ++it;
        // Paused and stalled sounds are freed here too, since neither counts as playing.
        if (GetChannelState(handle->stream()) != kChannelPlaying) CloseSound(handle, true);
    }
    if (!changing_) return;
    // One phase runs per update, so the new track is loaded no earlier than the update after the
    // old one is dropped.
    if (fading_out_) {
        FadeOut(frame_time);
    } else if (fading_in_) {
        FadeIn(frame_time);
    }
}

void SoundManager::FadeOut(Fixed frame_time) {
    fade_level_ = instant_fade_ ? Fixed() : fade_level_ - Fixed::Multiply(fade_step_, frame_time);
    if (fade_level_ <= Fixed()) fade_level_ = Fixed();
    ApplyMusicLevel();
    if (fade_level_ > Fixed()) return;
    fading_out_ = false;
    // When silence was asked for, no fade-in is pending and the change ends here.
    changing_ = fading_in_;
    if (music_) Audio::StopMusic(music_->music());
    music_.reset();
}

void SoundManager::FadeIn(Fixed frame_time) {
    // The handle is kept even when the file yields no music, so loading is tried once and the fade
    // still runs to its end.
    if (!music_) {
        music_ = std::make_unique<MusicHandle>();
        music_->Load(ReadFile(music_name_));
        if (Music* music = music_->music()) {
            SetChannelVolume(music, 0);
            Audio::PlayMusic(music, true);
        }
    }
    fade_level_ = instant_fade_ ? kFullLevel : fade_level_ + Fixed::Multiply(fade_step_, frame_time);
    // The clamp makes the equality test below certain to succeed once the level reaches or passes
    // 255.
    if (fade_level_ >= kFullLevel) fade_level_ = kFullLevel;
    ApplyMusicLevel();
    if (fade_level_ == kFullLevel) fading_in_ = changing_ = false;
}

List<SoundManager::SoundEntry>::Position SoundManager::FindSound(const SoundHandle* handle) const {
    for (auto it = sounds_.Begin(); it != sounds_.End(); ++it) {
        if (it->handle.get() == handle) return it;
    }
    return sounds_.End();
}

void SoundManager::ApplyEffectsVolume(const SoundEntry& entry) const {
    if (SoundStream* stream = entry.handle->stream()) {
        SetChannelVolume(stream, Level(Fixed::Multiply(entry.base, effects_volume_)));
    }
}

// Half-way through a fade, at level 127.5, a music volume of 0.5 sends 63 to the channel.
void SoundManager::ApplyMusicLevel() const {
    if (GetMusic() != nullptr)
        SetChannelVolume(GetMusic(), Level(Fixed::Multiply(fade_level_, music_volume_)));
}

}  // namespace torvane

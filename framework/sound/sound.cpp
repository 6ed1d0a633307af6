/*
 * Stores the wanted source, volume and pan in the node and carries them over to a handle that the
 * sound manager owns. A new source closes the old handle, opens another and applies the stored
 * levels to it. Play and Stop act on the handle's stream directly, while a volume change also goes
 * through the manager, which scales it by the effects volume. Without a stream the settings are
 * kept and nothing plays.
 */
#include "framework/sound/sound.h"

#include "engine/audio/audio.h"
#include "engine/xml/xml_element.h"
#include "framework/loader/xml_values.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/channel.h"
#include "framework/sound/sound_manager.h"

namespace torvane {

namespace {

// Gives a whole level, rounded down: 0.5 becomes 127.5 and then 127, while -0.5 becomes -128.
int64_t Scaled255(Fixed value) {
    return Fixed::Multiply(value, Fixed(255)).raw >> 16;
}

SoundStream* StreamOf(const SoundHandle* handle) {
    return handle != nullptr ? handle->stream() : nullptr;
}

}  // namespace

Sound::Sound(const WString& name, Node* parent) : Node(name, parent) {}

Sound::Sound(const Sound& other)
    : Node(other),
      volume_(other.volume_),
      pan_(other.pan_),
      continuous_(other.continuous_),
      source_(other.source_) {
    Open();
    SetVolume(volume_);
    SetPan(pan_);
}

// A looping sound would never end by itself, so it is closed by force.
Sound::~Sound() {
    Close(continuous_);
}

void Sound::Open() {
    SoundManager* manager = SoundManager::Instance();
    handle_ = manager != nullptr ? manager->OpenSound(source_) : nullptr;
}

// The handle is forgotten in every case: the manager may free it during the call, and a manager
// that is gone has freed its sounds already.
void Sound::Close(bool force) {
    SoundManager* manager = SoundManager::Instance();
    if (handle_ != nullptr && manager != nullptr) manager->CloseSound(handle_, force);
    handle_ = nullptr;
}

void Sound::SetVolume(Fixed volume) {
    volume_ = volume;
    if (handle_ == nullptr) return;
    // The channel must get the unscaled level first, because the manager reads it back as the
    // sound's base. With volume and effects volume both 0.5, level 127 is stored as 49 percent,
    // read back as 124 and scaled to 62.
    if (SoundStream* stream = handle_->stream()) SetChannelVolume(stream, Scaled255(volume));
    if (SoundManager* manager = SoundManager::Instance()) manager->ResetSoundVolume(handle_);
}

void Sound::SetPan(Fixed pan) {
    pan_ = pan;
    ApplyPan();
}

void Sound::ApplyPan() const {
    if (SoundStream* stream = StreamOf(handle_)) SetChannelPan(stream, Scaled255(pan_));
}

bool Sound::SetFixed(const WString& key, Fixed value) {
    if (key == Key(SceneKey::Volume)) {
        SetVolume(value);
        return true;
    }
    if (key == Key(SceneKey::Pan)) {
        SetPan(value);
        return true;
    }
    return Node::SetFixed(key, value);
}

bool Sound::SetString(const WString& key, const WString& value) {
    // Other string keys are refused here and do not reach Node.
    if (key != Key(SceneKey::Source)) return false;
    source_ = value;
    // Forced, so that a sound still playing from the old source stops now and is not parked.
    Close(true);
    Open();
    SetPan(pan_);
    SetVolume(volume_);
    return true;
}

bool Sound::SetBool(const WString& key, bool value) {
    if (key != Key(SceneKey::Continuous)) return Node::SetBool(key, value);
    // Takes effect at the next Play, and decides whether the destructor forces the close.
    continuous_ = value;
    return true;
}

// Answers with the stored values, so neither the effects volume nor the rounding of the channel
// shows.
bool Sound::GetFixed(const WString& key, Fixed& value) const {
    if (key == Key(SceneKey::Volume)) {
        value = volume_;
        return true;
    }
    if (key == Key(SceneKey::Pan)) {
        value = pan_;
        return true;
    }
    return Node::GetFixed(key, value);
}

bool Sound::GetString(const WString& key, WString& value) const {
    if (key != Key(SceneKey::Source)) return false;
    value = source_;
    return true;
}

bool Sound::GetBool(const WString& key, bool& value) const {
    if (key != Key(SceneKey::Continuous)) return Node::GetBool(key, value);
    value = continuous_;
    return true;
}

// Play and Stop count as handled even when there is no stream to act on.
bool Sound::Command(const WString& action) {
    if (action == Key(SceneKey::Play)) {
        // The output keeps a loop flag once set; a one-shot play must clear
        // it, or a parked sound would loop with no node left to stop it.
        if (SoundStream* stream = StreamOf(handle_)) {
            SetChannelLooping(stream, continuous_);
            Audio::PlaySound(stream, continuous_);
        }
        return true;
    }
    if (action == Key(SceneKey::Stop)) {
        if (SoundStream* stream = StreamOf(handle_)) Audio::StopSound(stream);
        return true;
    }
    return false;
}

Node* Sound::Clone() const {
    return new Sound(*this);
}

bool Sound::Load(const XmlElement& element) {
    // Read before the source is opened, so that the new sound gets these values straight away.
    ReadFixedAttribute(element, Key(SceneKey::Volume), volume_);
    ReadFixedAttribute(element, Key(SceneKey::Pan), pan_);
    ReadBoolAttribute(element, Key(SceneKey::Continuous), continuous_);
    const XmlElement* source = FindChildElement(element, Key(SceneKey::Source));
    if (source != nullptr) {
        source_ = source->GetText();
        Close(true);
        Open();
        SetVolume(volume_);
        ApplyPan();
    }
    // The manager returns a handle even for a file it cannot get, so null here means that no sound
    // was opened, for want of a source or of a manager.
    if (handle_ == nullptr) return false;
    return Node::Load(element);
}

void Sound::Draw(SceneRenderer&) {}

}  // namespace torvane

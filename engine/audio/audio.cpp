#include "engine/audio/audio.h"

#include "engine/audio/music.h"
#include "engine/audio/sound_stream.h"
#include "platform/audio_output.h"

namespace torvane {

namespace {

bool Play(platform::audio::Handle handle, bool loop) {
    if (loop && !platform::audio::SetFlags(handle, platform::audio::kFlagLoop)) return false;
    return platform::audio::Play(handle);
}

bool Stop(platform::audio::Handle handle) {
    if (!platform::audio::Stop(handle)) return false;
    platform::audio::Rewind(handle);
    return true;
}

// Creation shared by sounds and music: nothing is asked of the output for bytes without data.
template <class T>
std::unique_ptr<T> Create(const SharedBuffer& bytes) {
    if (bytes.empty()) return nullptr;
    auto object = std::make_unique<T>();
    if (!object->Load(bytes)) return nullptr;
    return object;
}

}  // namespace

Audio* Audio::instance_ = nullptr;

Audio::Audio() {
    instance_ = this;
}

// The output stays open until the process ends.
Audio::~Audio() {
    instance_ = nullptr;
}

bool Audio::Init(platform::Window*) {
    // The output's volume and pan are linear already.
    if (!platform::audio::Init(platform::audio::kFirstDevice))
        platform::audio::Init(platform::audio::kSilentDevice);
    return true;
}

std::unique_ptr<SoundStream> Audio::CreateSound(const SharedBuffer& bytes) {
    return Create<SoundStream>(bytes);
}

std::unique_ptr<Music> Audio::CreateMusic(const SharedBuffer& bytes) {
    return Create<Music>(bytes);
}

// A missing stream (an empty holder) plays and stops nothing.
bool Audio::PlaySound(SoundStream* stream, bool loop) {
    return stream != nullptr && Play(stream->handle(), loop);
}

bool Audio::PlayMusic(Music* music, bool loop) {
    return music != nullptr && Play(music->handle(), loop);
}

bool Audio::StopSound(SoundStream* stream) {
    return stream != nullptr && Stop(stream->handle());
}

bool Audio::StopMusic(Music* music) {
    return music != nullptr && Stop(music->handle());
}

}  // namespace torvane

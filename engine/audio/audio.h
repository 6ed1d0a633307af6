#pragma once

#include <memory>

#include "engine/core/shared_buffer.h"
#include "platform/handles.h"

namespace torvane {

class Music;
class SoundStream;

// The sound output: opens it and plays and stops channels. It keeps no state but the process-wide
// pointer, so its operations need no instance.
class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio* Instance() { return instance_; }

    // Opens the first output device, or the silent one when there is none. Always true.
    bool Init(platform::Window* window);

    // Null when the bytes hold no data or do not decode.
    static std::unique_ptr<SoundStream> CreateSound(const SharedBuffer& bytes);
    static std::unique_ptr<Music> CreateMusic(const SharedBuffer& bytes);

    // Plays without restarting: a playing channel goes on, a stopped one starts where it stands.
    // `loop` true sets the loop flag; false leaves it as it was.
    static bool PlaySound(SoundStream* stream, bool loop);
    static bool PlayMusic(Music* music, bool loop);
    // Stops and rewinds to the start.
    static bool StopSound(SoundStream* stream);
    static bool StopMusic(Music* music);

private:
    static Audio* instance_;
};

}  // namespace torvane

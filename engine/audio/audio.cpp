#include "engine/audio/audio.h"

namespace torvane {

Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::Init(platform::Window*) { return true; }

}  // namespace torvane

#pragma once

#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "game/shell/data/player_file.h"

namespace vendrask {

// The player's options, kept in a player file; written again whenever the
// object goes. Published from construction on; loaded afterwards.
class Settings : public PlayerFile {
public:
    explicit Settings(const torvane::WString& fileName);
    // Saves.
    ~Settings() override;

    static Settings* Instance() { return instance_; }

    void Read(const torvane::XmlElement& root) override;
    void WriteTo(PlayerFileWriter& writer) const override;

    torvane::Fixed VolumeMusic;
    torvane::Fixed VolumeSound;
    // The in-game cursor factor itself.
    torvane::Fixed MouseSensivity;
    bool FullScreen = false;
    bool AdvancedCursor = false;
    bool ShowTutorial = false;

private:
    static inline Settings* instance_ = nullptr;
};

}  // namespace vendrask

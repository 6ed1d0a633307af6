#pragma once

#include "engine/audio/sound_handle.h"
#include "engine/core/fixed.h"
#include "engine/core/wstring.h"
#include "framework/scene/node.h"

namespace torvane {

// A sound effect in a scene tree: its source, volume (0 to 1), pan (-1 to 1)
// and whether it loops, started and stopped by the commands "Play" and
// "Stop". The sound manager opens, scales and closes the sound; a one-shot
// sound still playing when its node goes finishes on its own.
class Sound : public Node {
public:
    Sound(const WString& name, Node* parent);
    // Opens a sound of its own with the copied source, volume and pan.
    Sound(const Sound& other);
    ~Sound() override;

    bool SetFixed(const WString& key, Fixed value) override;
    bool SetString(const WString& key, const WString& value) override;
    bool SetBool(const WString& key, bool value) override;
    bool GetFixed(const WString& key, Fixed& value) const override;
    bool GetString(const WString& key, WString& value) const override;
    bool GetBool(const WString& key, bool& value) const override;
    bool Command(const WString& action) override;

    Node* Clone() const override;
    // False without a "Source" child.
    bool Load(const XmlElement& element) override;
    void Draw(SceneRenderer& renderer) override;

    SoundHandle* GetHandle() const { return handle_; }

private:
    void SetVolume(Fixed volume);
    void SetPan(Fixed pan);
    void ApplyPan() const;
    // Gives the held sound back, stopping it at once when `force` is set.
    void Close(bool force);
    void Open();

    Fixed volume_;
    Fixed pan_;
    bool continuous_ = false;
    WString source_;
    SoundHandle* handle_ = nullptr;  // the sound manager's
};

}  // namespace torvane

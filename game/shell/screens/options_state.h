#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "game/shell/events/event_listener.h"
#include "game/shell/screens/menu_screen_state.h"
#include "game/shell/widgets/slider.h"
#include "game/shell/widgets/switch.h"

namespace vendrask {

class Settings;

// The player's options: every change applies at once and is written to the
// settings file straight away, so leaving by the close button loses nothing.
class OptionsState : public MenuScreenState, public EventListener {
public:
    enum SwitchIndex : int { kFullScreen, kAdvancedCursor, kShowTutorial, kSwitchCount };
    enum SliderIndex : int { kMusicVolume, kSoundVolume, kMouseSensivity, kSliderCount };

    explicit OptionsState(GameInterface* owner);
    ~OptionsState() override;

    void Update(torvane::Fixed dt) override;
    int GetNext() override;
    void OnPress(Control* control) override;
    void OnEvent(torvane::EventPtr event) override;

    Button* GetCloseButton() const { return buttons_.front().get(); }
    Switch* GetSwitch(int index) const { return switches_[index].get(); }
    Slider* GetSlider(int index) const { return sliders_[index].get(); }

    // The stored cursor factor for a slider position in 0 to 1.0, and back,
    // over the constants' range.
    static torvane::Fixed SensivityFromValue(torvane::Fixed value);
    static torvane::Fixed ValueFromSensivity(torvane::Fixed sensivity);

private:
    // The mouse slider's factor into the settings, when it stands for one.
    void StoreSensivity(Settings& settings) const;

    std::unique_ptr<Switch> switches_[kSwitchCount];
    std::unique_ptr<Slider> sliders_[kSliderCount];
};

}  // namespace vendrask

#pragma once

#include <string>
#include <vector>

#include "tools/demodata/xml_element.h"

namespace vendrask::demodata {

// The one font every text of the data uses.
inline const char* const kFont = "fonts/main.ttf";

struct Rgb {
    double r = 1, g = 1, b = 1;
};

inline const Rgb kGold{1.0, 0.85, 0.35};
inline const Rgb kPale{0.85, 0.9, 1.0};

// Scene nodes as ".scene" elements.
XmlElement SceneRoot();
XmlElement Group(const std::string& name, double x = 0, double y = 0);
XmlElement Picture(const std::string& name, const std::string& source, double x = 0, double y = 0);
XmlElement Label(const std::string& name, const std::string& text, int size, double x = 0, double y = 0,
                 Rgb colour = {});
XmlElement Camera();
// A text with a dark twin named NAME_shadow a little behind it, both under one group.
void AddShadowedLabel(XmlElement& parent, const std::string& name, const std::string& text, int size,
                      double x, double y, Rgb colour = {});
// The slider bar's length, which the options and the pause menu give their sliders' tracks.
inline constexpr double kSliderLength = 136;

// Widgets' nodes: a button's picture and label; a switch's box with its "mark" and
// its label left of it; a slider's bar with its "fill" and its thumb NAME_track.
XmlElement MenuButton(const std::string& name, const std::string& text, double x, double y, bool big = false,
                      bool small = false);
// A button 180 x 35, as the pause menu's.
XmlElement WideButton(const std::string& name, const std::string& text, double x, double y);
XmlElement SwitchNode(const std::string& name, const std::string& text, double label_x, double box_x,
                      double y);
XmlElement SliderNode(const std::string& name, const std::string& text, double label_x, double track_x,
                      double y);
// The settings' three sliders and three switches, as the options screen and the pause menu show them.
void AddSettingsControls(XmlElement& panel);
XmlElement SoundNode(const std::string& name, const std::string& source, double volume, bool loop = false);
XmlElement Frames(const std::string& name, const std::string& source, int frames, double x = 0, double y = 0);

// Animation files: tracks are added one by one.
struct FixedKey {
    double time;
    double value;
    double linear = 0;
};

struct BoolKey {
    double time;
    bool value;
};

class AnimationFile {
public:
    AnimationFile& Fixed(const std::string& target, const std::string& param,
                         const std::vector<FixedKey>& keys, const std::string& post = "CONSTANT",
                         const std::string& pre = "CONSTANT");
    // A straight run from one value to another over [t0, t1].
    AnimationFile& Ramp(const std::string& target, const std::string& param, double t0, double v0, double t1,
                        double v1, const std::string& post = "CONSTANT");
    AnimationFile& Bool(const std::string& target, const std::string& param, const std::vector<BoolKey>& keys,
                        const std::string& post = "CONSTANT");
    AnimationFile& String(const std::string& target, const std::string& param, double time,
                          const std::string& value);
    AnimationFile& Command(const std::string& target, const std::string& action, double time,
                           bool forward = true, bool backward = false);
    std::string Document() const;

private:
    std::vector<XmlElement> fixed_;
    std::vector<XmlElement> bools_;
    std::vector<XmlElement> strings_;
    std::vector<XmlElement> commands_;
};

}  // namespace vendrask::demodata

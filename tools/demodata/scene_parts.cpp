/*
 * Builds the XML elements from which demo scenes and animation files are put together. Small
 * builders each return one node by value; the widget builders nest those nodes in named groups,
 * and code that attaches a control finds it by the group's name. AnimationFile works separately:
 * its chained calls sort finished elements into four lists, which Document joins under one root.
 * The free functions keep no state between calls.
 */
#include "tools/demodata/scene_parts.h"

namespace vendrask::demodata {

XmlElement SceneRoot() {
    return XmlElement("Scene");
}

// Draws nothing itself. Widgets put their position here and give their parts offsets from it, so a
// whole widget moves by changing one pair of numbers.
XmlElement Group(const std::string& name, double x, double y) {
    XmlElement node("Node");
    node.Attr("Name", name).Attr("Xpos", x).Attr("Ypos", y);
    return node;
}

XmlElement Picture(const std::string& name, const std::string& source, double x, double y) {
    XmlElement node("Image");
    node.Attr("Name", name).Attr("Xpos", x).Attr("Ypos", y);
    node.Child("Source", source);
    return node;
}

// The colour goes out as three separate factors, where 1 is full strength; the default Rgb gives
// white.
XmlElement Label(const std::string& name, const std::string& text, int size, double x, double y, Rgb colour) {
    XmlElement node("Text");
    node.Attr("Name", name).Attr("Xpos", x).Attr("Ypos", y).Attr("String", text).Attr("Size", size);
    node.Attr("Red", colour.r).Attr("Green", colour.g).Attr("Blue", colour.b);
    node.Child("Font", kFont);
    return node;
}

XmlElement Camera() {
    XmlElement node("Camera");
    node.Attr("Name", "camera");
    return node;
}

void AddShadowedLabel(XmlElement& parent, const std::string& name, const std::string& text, int size,
                      double x, double y, Rgb colour) {
    // Depth is set on the shadow alone, which puts it behind the label added next. Both carry the
    // same string, so code that replaces the text at run time has to set it on the "_shadow" twin
    // as well.
    parent.Add(Label(name + "_shadow", text, size, x + 2, y - 2, {0.05, 0.05, 0.1})).Attr("Depth", 0.5);
    parent.Add(Label(name, text, size, x, y, colour));
}

XmlElement SoundNode(const std::string& name, const std::string& source, double volume, bool loop) {
    XmlElement node("Sound");
    node.Attr("Name", name).Attr("Volume", volume);
    // Without looping the attribute is left out altogether, not written as "false".
    if (loop) node.Attr("Continuous", "true");
    node.Child("Source", source);
    return node;
}

XmlElement Frames(const std::string& name, const std::string& source, int frames, double x, double y) {
    XmlElement node("ImageSequence");
    node.Attr("Name", name).Attr("Xpos", x).Attr("Ypos", y);
    // The frame count and layout belong to the Source element, not to the sequence node; Text puts
    // the path inside that same element.
    node.Add("Source").Attr("Type", "Linear").Attr("Frames", frames).Attr("Vertical", "false").Text(source);
    return node;
}

namespace {

// Shared by the menu and wide buttons. The group bears the plain name, and its parts add suffixes
// to it, so a lookup by the button's name finds just the group.
XmlElement Button(const std::string& name, const std::string& text, double x, double y, const char* picture,
                  int size, Rgb colour) {
    XmlElement node = Group(name, x, y);
    node.Add(Picture(name + "_back", picture)).Attr("Depth", 0.2);
    node.Add(Label(name + "_label", text, size, 0, 1, colour));
    // The press animation plays it.
    node.Add(SoundNode("click", "sounds/click.wav", 0.6));
    return node;
}

}  // namespace

// If both flags are set, big wins in the picture as well as in the size: 24 and gold. Small alone
// gives 14 and pale, neither gives 15 and pale.
XmlElement MenuButton(const std::string& name, const std::string& text, double x, double y, bool big,
                      bool small) {
    return Button(name, text, x, y,
                  big     ? "menu/button_big.png"
                  : small ? "menu/button_small.png"
                          : "menu/button.png",
                  big ? 24 : small ? 14 : 15, big ? kGold : kPale);
}

XmlElement WideButton(const std::string& name, const std::string& text, double x, double y) {
    return Button(name, text, x, y, "menu/button_wide.png", 15, kPale);
}

// The plain name goes to the inner box group, so a control built on it covers the box and mark but
// not the label, which hangs on the "_row" group.
XmlElement SwitchNode(const std::string& name, const std::string& text, double label_x, double box_x, double y) {
    XmlElement row = Group(name + "_row", 0, y);
    row.Add(Label(name + "_label", text, 17, label_x, 0, kPale));
    XmlElement box = Group(name, box_x, 0);
    box.Add(Picture(name + "_box", "menu/check_box.png")).Attr("Depth", 0.1);
    // Starts hidden until the switch is turned on. The name "mark" is the same in every switch, so
    // it must be looked up beneath its own box group.
    box.Add(Picture("mark", "menu/check_mark.png")).Attr("Visibility", "false");
    row.Add(box);
    return row;
}

// As with a switch, the plain name belongs to the inner group, which holds bar, fill and thumb.
// "fill" repeats in every slider and can be told apart only by its ancestors.
XmlElement SliderNode(const std::string& name, const std::string& text, double label_x, double track_x,
                      double y) {
    XmlElement row = Group(name + "_row", 0, y);
    row.Add(Label(name + "_label", text, 17, label_x, 0, kPale));
    XmlElement track = Group(name, track_x, 0);
    track.Add(Picture(name + "_bar", "menu/slider_bar.png")).Attr("Depth", 0.2);
    // As long as the bar and centred on it at full scale; the slide animation
    // stretches it from the bar's left end.
    track.Add(Picture("fill", "menu/slider_fill.png")).Attr("Depth", 0.1);
    track.Add(Picture(name + "_track", "menu/slider_thumb.png"));
    row.Add(track);
    return row;
}

void AddSettingsControls(XmlElement& panel) {
    // Two columns on a 460 x 260 panel: the labels centred on the left one, the bars
    // and boxes right of them, each box under the left end of the bars; the third
    // switch to the right, so that the panel's buttons keep the bottom row.
    const double labels = -130;
    const double bars = 75;
    // Positions are centres: the bars' left end is 75 - 136 / 2 = 7, and half of a 30 wide box
    // brings the centre to 22, so both left edges line up at 7.
    const double boxes = bars - kSliderLength / 2 + 15;
    panel.Add(SliderNode("volume_music", "Music", labels, bars, 64));
    panel.Add(SliderNode("volume_sound", "Sound", labels, bars, 36));
    // Names here are lookup keys, so this spelling has to match wherever the control is fetched.
    panel.Add(SliderNode("mouse_sensivity", "Mouse", labels, bars, 8));
    panel.Add(SwitchNode("full_screen", "Full screen", labels, boxes, -24));
    panel.Add(SwitchNode("advanced_cursor", "Game cursor", labels, boxes, -60));
    // Shares the row of "full_screen" at -24, with a label and box position of its own.
    panel.Add(SwitchNode("show_tutorial", "Tutorial", 110, 188, -24));
}

namespace {

// One property track; an empty target drives the node the animation is bound to.
XmlElement Track(const std::string& target, const std::string& param, const std::string& post,
                 const XmlElement& keys, const std::string& pre = "CONSTANT") {
    XmlElement envelope("Envelope");
    envelope.Attr("PreBehave", pre).Attr("PostBehave", post).Add(keys);
    XmlElement out("PrimitiveAnimation");
    if (!target.empty()) out.Attr("Target", target);
    out.Attr("Param", param).Add(envelope);
    return out;
}

XmlElement Wrap(const char* name, const std::vector<XmlElement>& items) {
    XmlElement list(name);
    for (const XmlElement& item : items) list.Add(item);
    return list;
}

}  // namespace

AnimationFile& AnimationFile::Fixed(const std::string& target, const std::string& param,
                                    const std::vector<FixedKey>& keys, const std::string& post,
                                    const std::string& pre) {
    XmlElement keyList("Keys");
    for (const FixedKey& key : keys) {
        XmlElement& k = keyList.Add("Key").Attr("Time", key.time).Attr("Value", key.value);
        // With the higher terms at zero, a segment is the key's value plus Linear times the time
        // since that key. A key whose linear is left at 0 therefore holds its value until the next
        // one.
        k.Attr("Linear", key.linear).Attr("Quadratic", 0.0).Attr("Cubic", 0.0);
    }
    fixed_.push_back(Track(target, param, post, keyList, pre));
    return *this;
}

AnimationFile& AnimationFile::Ramp(const std::string& target, const std::string& param, double t0, double v0,
                                   double t1, double v1, const std::string& post) {
    // The slope is change per unit of time: from 0 to 1 over 0 to 0.5 it is 2. When t1 is not
    // after t0 it becomes 0, which avoids dividing by zero; both keys are still written.
    const double slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0;
    // The last key has slope 0, so the value stays at v1 instead of running on past it.
    return Fixed(target, param, {{t0, v0, slope}, {t1, v1, 0}}, post);
}

AnimationFile& AnimationFile::Bool(const std::string& target, const std::string& param,
                                   const std::vector<BoolKey>& keys, const std::string& post) {
    XmlElement keyList("Keys");
    for (const BoolKey& key : keys)
        keyList.Add("Key").Attr("Time", key.time).Attr("Value", key.value ? "true" : "false");
    bools_.push_back(Track(target, param, post, keyList));
    return *this;
}

AnimationFile& AnimationFile::String(const std::string& target, const std::string& param, double time,
                                     const std::string& value) {
    XmlElement keyList("Keys");
    keyList.Add("Key").Attr("Time", time).Attr("Value", value);
    strings_.push_back(Track(target, param, "CONSTANT", keyList));
    return *this;
}

// Commands have no envelope or keys; the time sits on the element. Unlike in a track, Target is
// written even when empty.
AnimationFile& AnimationFile::Command(const std::string& target, const std::string& action, double time,
                                      bool forward, bool backward) {
    XmlElement command("Command");
    command.Attr("Target", target).Attr("Action", action).Attr("Time", time);
    command.Attr("Forward", forward ? "true" : "false").Attr("Backward", backward ? "true" : "false");
    commands_.push_back(command);
    return *this;
}

// Lists come out in this fixed order whatever the order of the calls, while elements within a list
// keep theirs. Empty lists are omitted, and since nothing is cleared, more tracks can be added
// afterwards and the document written again.
std::string AnimationFile::Document() const {
    XmlElement root("Animation");
    if (!bools_.empty()) root.Add(Wrap("bool", bools_));
    if (!strings_.empty()) root.Add(Wrap("string", strings_));
    if (!fixed_.empty()) root.Add(Wrap("fixed_type", fixed_));
    if (!commands_.empty()) root.Add(Wrap("commands", commands_));
    return root.Document();
}

}  // namespace vendrask::demodata

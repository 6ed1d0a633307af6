// Every menu screen and panel of the demo data, drawn as the game shows it (screen
// animations played to their end, controls built on their nodes, texts the game fills
// in), and judged by its picture: what a panel holds stands inside it, nothing touches
// its neighbour, labels fit their buttons, sliders fill from their left end up to the
// thumb, faces have no hard band across them, and every text stands on plain,
// contrasting ground. Each screen is written to a PNG beside this program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/wstring.h"
#include "framework/scene/image.h"
#include "framework/scene/image_sequence.h"
#include "framework/scene/node.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "framework/scene/text.h"
#include "game/shell/widgets/button.h"
#include "game/shell/widgets/slider.h"
#include "game/shell/widgets/switch.h"
#include "platform/os_test_hooks.h"
#include "tools/demodata/demo_data.h"
#include "tools/preview/png_image.h"
#include "tools/preview/stage.h"

namespace {

namespace fs = std::filesystem;
using torvane::Fixed;
using torvane::Key;
using torvane::Node;
using torvane::SceneKey;
using torvane::WString;
using vendrask::preview::Image;
using vendrask::preview::ScreenBox;
using vendrask::preview::Stage;

// How far content keeps from the edge of its panel (whose frame is 3 pixels wide), a
// button's label from the edge of its button, and any two things from each other.
constexpr double kPanelMargin = 8;
constexpr double kLabelMarginX = 8;
constexpr double kLabelMarginY = 5;
constexpr double kGap = 2;

std::string Narrow(const WString& text) {
    std::string out;
    for (uint32_t i = 0; i < text.size(); ++i) out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool Draws(const Node& node) {
    return dynamic_cast<const torvane::Image*>(&node) || dynamic_cast<const torvane::Text*>(&node) ||
           dynamic_cast<const torvane::ImageSequence*>(&node);
}

// On the screen: the node and its ancestors visible, and not wholly transparent.
bool Shown(const Node& node) {
    for (const Node* n = &node; n; n = n->GetParent())
        if (!n->IsVisible()) return false;
    Fixed transparency;
    return !node.GetFixed(Key(SceneKey::Transparency), transparency) || transparency < Fixed(1);
}

void Walk(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    for (Node* child : node.GetChildren()) Walk(*child, visit);
}

ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool Inside(const ScreenBox& inner, const ScreenBox& outer, double mx, double my) {
    return inner.left >= outer.left + mx && inner.right <= outer.right - mx && inner.top >= outer.top + my &&
           inner.bottom <= outer.bottom - my;
}

// Closer than `gap` on both axes, or overlapping.
bool Near(const ScreenBox& a, const ScreenBox& b, double gap) {
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom + gap &&
           b.top < a.bottom + gap;
}

std::string Describe(const ScreenBox& b) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f,%.1f)-(%.1f,%.1f)", b.left, b.top, b.right, b.bottom);
    return text;
}

// Relative luminance (as for contrast ratios) of colour factors and of a pixel.
double Luminance(double r, double g, double b) {
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 255);
}
double Luminance(uint32_t p) {
    return Luminance(Channel(p, 16) / 255.0, Channel(p, 8) / 255.0, Channel(p, 0) / 255.0);
}
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The pixels of a frame within a box.
std::vector<uint32_t> PixelsIn(const Image& frame, const ScreenBox& box) {
    std::vector<uint32_t> out;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.top)));
    const int x1 = std::min(static_cast<int>(frame.width), static_cast<int>(std::ceil(box.right)));
    const int y1 = std::min(static_cast<int>(frame.height), static_cast<int>(std::ceil(box.bottom)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.push_back(frame.pixels[static_cast<size_t>(y) * frame.width + x]);
    return out;
}

enum class Kind { Button, Switch, Slider };

// A control as its screen builds it on a node, with the hit box it gives it.
struct Control {
    Kind kind;
    std::string node;
    double width;
    double height;
    std::string thumb = {};
    bool pictured = true;  // its picture is the box the player aims at
};

struct Layer {
    std::string scene;
    std::vector<std::pair<std::string, double>> animations;  // each played for that many seconds
    bool content = true;                                     // false: only the ground below the screen
};

struct Screen {
    std::string name;
    std::vector<Layer> layers;
    std::vector<std::string> groups;  // what the screen shows; none: the content layers in full
    std::string panel;                // the picture the groups stand on; none: the screen
    std::vector<Control> controls;
    std::map<std::string, std::string> texts = {};  // strings the game puts in, by node name
    std::vector<std::string> hidden = {};           // nodes the game hides in this state
    std::vector<std::string> shown = {};            // and the ones it shows
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

Control Small(const std::string& node) {
    return {Kind::Button, node, 110, 35};
}
Control Toggle(const std::string& node) {
    return {Kind::Switch, node, 30, 30};
}
Control Slide(const std::string& track) {
    return {Kind::Slider, track, 136, 40, track + "_track"};
}

std::vector<Control> SettingsControls() {
    return {Slide("volume_music"), Slide("volume_sound"),     Slide("mouse_sensivity"),
            Toggle("full_screen"), Toggle("advanced_cursor"), Toggle("show_tutorial")};
}

std::vector<Screen> AllScreens() {
    const std::string menu = "menu/menu.scene";
    auto screenOf = [&](const std::string& anim) {
        return Layer{menu, {{"menu/animation/" + anim + ".anim", 1}}};
    };
    std::vector<Control> options = SettingsControls();
    options.push_back(Small("options_close"));
    std::vector<Control> pause = SettingsControls();
    pause.push_back({Kind::Button, "return_to_game", 180, 35});
    pause.push_back({Kind::Button, "return_to_menu", 180, 35});
    std::vector<Screen> screens = {
        {"main",
         {screenOf("main")},
         {"main_group"},
         "",
         {{Kind::Button, "main_play", 180, 50},
          {Kind::Button, "main_players", 130, 35},
          {Kind::Button, "main_options", 130, 35},
          {Kind::Button, "main_highscore", 130, 35},
          {Kind::Button, "main_help", 130, 35},
          {Kind::Button, "main_exit", 130, 35},
          {Kind::Button, "rank_text_4", 220, 30, "", false}},
         {{"rank_text_2", "Captain"}, {"rank_text_3", "Wilhelmina"}}},
        {"game_type",
         {screenOf("game_type")},
         {"game_type_group"},
         "game_type_panel",
         {Small("game_type_new"), Small("game_type_continue"), Small("game_type_close")}},
        {"players",
         {screenOf("players")},
         {"players_group"},
         "players_panel",
         {Small("players_create"), Small("players_delete"), Small("players_close"), Small("players_apply"),
          Small("players_cancel")},
         {{"profile_0", "Wilhelmina"}, {"profile_1", "Bert"}, {"profile_2", "Ann"}}},
        {"players_delete",
         {{menu, {{"menu/animation/players.anim", 1}, {"menu/animation/profile_yesno.anim", 1}}}},
         {"profile_yesno"},
         "profile_yesno_panel",
         {Small("players_yes"), Small("players_no")}},
        {"players_taken",
         {{menu, {{"menu/animation/players.anim", 1}, {"menu/animation/profile_ok.anim", 1}}}},
         {"profile_ok"},
         "profile_ok_panel",
         {Small("players_ok")}},
        {"options", {screenOf("options")}, {"options_group"}, "options_panel", options},
        {"highscore",
         {screenOf("highscore")},
         {"highscore_group"},
         "highscore_panel",
         {Small("highscore_personal"),
          Small("highscore_online"),
          Small("highscore_close"),
          {Kind::Button, "highscore_slider_up", 21, 21},
          {Kind::Button, "highscore_slider_down", 21, 21},
          {Kind::Slider, "highscore_slider_anchor", 20, 184, "highscore_slider", false}},
         {{"highscore_number", "100"},
          {"highscore_rank", "Marshal"},
          {"highscore_name", "Wilhelmina"},
          {"highscore_score_date", "9999999  (12/31/99)"}}},
        {"help",
         {screenOf("help")},
         {"help_group"},
         "help_panel",
         {Small("help_prev"), Small("help_next"), Small("help_close")}},
        {"history",
         {{"map/map_1.scene", {{"map/animation/history.anim", 1}}}},
         {"history"},
         "history_panel",
         {Small("map_continue")}},
        {"tutorial",
         // The three pages at once, under the controls; the icons at their widest.
         {{"tutorial/tutorial_01.scene", {{"tutorial/animation/tutorial_01.anim", 0.5}}},
          {"tutorial/tutorial_02.scene", {{"tutorial/animation/tutorial_02.anim", 0.5}}},
          {"tutorial/tutorial_03.scene", {{"tutorial/animation/tutorial_03.anim", 0.5}}},
          {"tutorial/tutorial.scene", {}}},
         {},
         "",
         {Small("button_ok"), Toggle("options_show")}},
        {"loading", {{"loading/loading.scene", {}}}, {}, "", {}},
        {"splash_end", {{"splash/splash_end.scene", {}}}, {}, "", {}},
    };
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        screens.push_back({"map_" + n,
                           {{"map/map_" + n + ".scene", {{"map/animation/map_" + n + ".anim", 0.25}}}},
                           {},
                           "",
                           {Small("map_start"), Small("map_menu")},
                           {},
                           {"history"}});
        // Over the running level: its sky behind the panel.
        screens.push_back({"pause_" + n,
                           {{"environments/env_" + n + ".scene", {}, false},
                            {"game_info/game_menu.scene", {{"game_info/animation/game_menu.anim", 1}}}},
                           {"game_menu"},
                           "game_menu_panel",
                           pause});
        screens.push_back({"splash_" + n, {{"splash/location_" + n + ".scene", {}}}, {}, "", {}});
    }
    for (const std::string end : {"good", "bad"}) {
        screens.push_back(
            {"end_" + end,
             {{"environments/env_2.scene", {}, false},
              {"level/level.scene",
               {{"level/animation/intro.anim", 3}, {"level/animation/finish_" + end + ".anim", 1}}}},
             {"end_" + end, "end_stats"},
             "end_" + end + "_back",
             end == "good" ? std::vector<Control>{Small("end_good_continue"), Small("end_good_restart")}
                           : std::vector<Control>{Small("end_bad_main_menu"), Small("end_bad_restart")},
             {{"monsters_destroyed_count", "24  ( 30 )"},
              {"bonuses_collected_count", "3  ( 4 )"},
              {"hit_percentage_count", "69%"},
              {"total_score_count", "1234567"},
              {"rank_text_5", "Captain"}},
             // The level number has gone with the intro; the rank stayed the same, so
             // "Rank:" shows and "New rank:" does not; the counts have been shown.
             {"level_number", "rank_text_1", "rank_text_2"},
             {"monsters_destroyed_count", "bonuses_collected_count", "hit_percentage_count",
              "total_score_count"}});
    }
    return screens;
}

// One thing on the screen as a player sees it: a control with its pictures and its
// label, or a picture or a text (with its shadow) by itself.
struct Item {
    std::string name;
    Node* node = nullptr;
    const Control* control = nullptr;
    ScreenBox box;
    bool boxed = false;

    void Add(const ScreenBox& b) {
        box = boxed ? Union(box, b) : b;
        boxed = true;
    }
};

// A screen loaded and drawn in a stage of its own.
class Shot {
public:
    Shot(const Screen& screen, const std::string& folder) : screen_(screen), stage_(folder, 800, 600) {}

    void Build() {
        std::string error;
        ASSERT_TRUE(stage_.IsOpen(&error)) << error;
        for (const char* pack : {"config.pak", "loading.pak", "resources.pak"})
            ASSERT_TRUE(stage_.Mount(pack, &error)) << error;
        for (const Layer& layer : screen_.layers) {
            torvane::Scene* root = stage_.Load(layer.scene, &error);
            ASSERT_NE(root, nullptr) << error;
            for (const auto& [animation, seconds] : layer.animations)
                ASSERT_TRUE(stage_.Animate(*root, animation, seconds, &error)) << error;
            roots_.push_back(root);
            if (layer.content) content_.push_back(root);
        }
        for (const auto& [name, text] : screen_.texts) {
            for (Node* node : Named(name)) node->SetString(Key(SceneKey::String), WString(text.c_str()));
            for (Node* node : Named(name + "_shadow"))
                node->SetString(Key(SceneKey::String), WString(text.c_str()));
        }
        auto show = [&](const std::string& name, bool on) {
            for (Node* node : Named(name)) node->SetBool(Key(SceneKey::Visibility), on);
            for (Node* node : Named(name + "_shadow")) node->SetBool(Key(SceneKey::Visibility), on);
        };
        for (const std::string& name : screen_.hidden) show(name, false);
        for (const std::string& name : screen_.shown) show(name, true);
        ASSERT_NO_FATAL_FAILURE(BuildControls());
        ASSERT_TRUE(stage_.Draw(&frame_, &error)) << error;
        CollectItems();
    }

    // Every node of that name in the screen's scenes.
    std::vector<Node*> Named(const std::string& name) {
        std::vector<Node*> found;
        for (torvane::Scene* root : roots_)
            Walk(*root, [&](Node& node) {
                if (Narrow(node.GetName()) == name) found.push_back(&node);
            });
        return found;
    }
    Node* One(const std::string& name) {
        const std::vector<Node*> found = Named(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? nullptr : found[0];
    }

    // The frame drawn again with only the drawing nodes that `keep` accepts.
    Image DrawOnly(const std::function<bool(Node&)>& keep) {
        std::vector<Node*> hidden;
        for (torvane::Scene* root : roots_)
            Walk(*root, [&](Node& node) {
                if (Draws(node) && node.IsVisible() && !keep(node)) {
                    node.SetBool(Key(SceneKey::Visibility), false);
                    hidden.push_back(&node);
                }
            });
        Image frame;
        std::string error;
        EXPECT_TRUE(stage_.Draw(&frame, &error)) << error;
        for (Node* node : hidden) node->SetBool(Key(SceneKey::Visibility), true);
        return frame;
    }

    bool Box(const Node& node, ScreenBox* box) const { return Shown(node) && stage_.DrawnBox(node, box); }

    // The drawing nodes under a node, itself included, that are on the screen.
    std::vector<Node*> DrawnUnder(Node& top) {
        std::vector<Node*> out;
        ScreenBox box;
        Walk(top, [&](Node& node) {
            if (Draws(node) && Box(node, &box)) out.push_back(&node);
        });
        return out;
    }

    const std::vector<Item>& Items() const { return items_; }
    const Image& Frame() const { return frame_; }
    vendrask::Slider* SliderOn(const std::string& track) const {
        auto it = sliders_.find(track);
        return it == sliders_.end() ? nullptr : it->second;
    }
    vendrask::Button* ButtonOn(const std::string& node) const {
        auto it = buttons_.find(node);
        return it == buttons_.end() ? nullptr : it->second;
    }
    // What a node and everything under it covered in the last draw.
    bool BoxUnder(Node& top, ScreenBox* box) {
        bool any = false;
        ScreenBox part;
        for (Node* node : DrawnUnder(top)) {
            if (!Box(*node, &part)) continue;
            *box = any ? Union(*box, part) : part;
            any = true;
        }
        return any;
    }

private:
    void BuildControls() {
        for (const Control& c : screen_.controls) {
            Node* node = One(c.node);
            ASSERT_NE(node, nullptr) << c.node;
            const Fixed w(c.width);
            const Fixed h(c.height);
            if (c.kind == Kind::Button) {
                auto button = std::make_unique<vendrask::Button>(nullptr, nullptr, node, w, h,
                                                                 u"menu/animation/button_highlight",
                                                                 u"menu/animation/button_press", WString());
                buttons_[c.node] = button.get();
                controls_.push_back(std::move(button));
            } else if (c.kind == Kind::Switch) {
                auto toggle = std::make_unique<vendrask::Switch>(nullptr, nullptr, node, w, h,
                                                                 u"menu/animation/button_switch");
                // One switch on, so that a mark shows as it does in the game.
                toggle->SetChecked(c.node == "full_screen" || c.node == "options_show", true);
                controls_.push_back(std::move(toggle));
            } else {
                const bool vertical = c.height > c.width;
                auto slider = std::make_unique<vendrask::Slider>(
                    nullptr, nullptr, node, One(c.thumb), w, h, vertical,
                    vertical ? WString() : WString(u"menu/animation/button_slide"));
                slider->SetValue(Fixed(0.3));
                sliders_[c.node] = slider.get();
                controls_.push_back(std::move(slider));
            }
        }
    }

    void CollectItems() {
        std::vector<Node*> groups;
        for (const std::string& name : screen_.groups) groups.push_back(One(name));
        if (screen_.groups.empty()) groups.assign(content_.begin(), content_.end());
        const Node* panel = screen_.panel.empty() ? nullptr : One(screen_.panel);
        std::function<void(Node&)> collect = [&](Node& node) {
            for (Node* child : node.GetChildren()) {
                if (!child->IsVisible() || child == panel) continue;
                const std::string name = Narrow(child->GetName());
                const Control* control = nullptr;
                for (const Control& c : screen_.controls)
                    if (c.node == name) control = &c;
                // A picture over the whole screen is the ground, not a thing on it.
                ScreenBox whole;
                if (!control && Draws(*child) && Box(*child, &whole) && whole.Width() >= 800 &&
                    whole.Height() >= 600)
                    continue;
                if (!control && !Draws(*child)) {
                    collect(*child);
                    continue;
                }
                Item item{name, child, control, {}, false};
                item.boxed = BoxUnder(*child, &item.box);
                if (item.boxed) items_.push_back(item);
            }
        };
        for (Node* group : groups)
            if (group) collect(*group);
        // A shadow belongs to the text it darkens.
        for (Item& shadow : items_) {
            if (!EndsWith(shadow.name, "_shadow")) continue;
            const std::string owner = shadow.name.substr(0, shadow.name.size() - 7);
            for (Item& item : items_)
                if (item.name == owner && item.node->GetParent() == shadow.node->GetParent())
                    item.Add(shadow.box);
            shadow.boxed = false;
        }
        std::erase_if(items_, [](const Item& i) { return !i.boxed; });
    }

    const Screen& screen_;
    Stage stage_;
    std::vector<torvane::Scene*> roots_;
    std::vector<torvane::Scene*> content_;
    std::vector<std::unique_ptr<vendrask::Control>> controls_;
    std::map<std::string, vendrask::Slider*> sliders_;
    std::map<std::string, vendrask::Button*> buttons_;
    Image frame_;
    std::vector<Item> items_;
};

class Screens : public ::testing::TestWithParam<Screen> {
protected:
    static void SetUpTestSuite() {
        folder_ =
            new fs::path(fs::temp_directory_path() / ("vendrask_screens_" + std::to_string(::getpid())));
        vendrask::demodata::DataSet data;
        std::string error;
        ASSERT_TRUE(vendrask::demodata::BuildDemoData(vendrask::demodata::kDefaultFontPath, data, &error))
            << error;
        ASSERT_TRUE(vendrask::demodata::WriteDataFolder(data, folder_->string(), &error)) << error;
        fs::create_directories(VENDRASK_SCREENS_DIR);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder_);
        delete folder_;
    }

    void SetUp() override {
        // Every case opens a window of its own.
        platform::test_hooks::ForgetWindowClasses();
        shot_ = std::make_unique<Shot>(GetParam(), folder_->string());
        ASSERT_NO_FATAL_FAILURE(shot_->Build());
        std::string error;
        // Each case of a screen writes the same picture, maybe at the same time: each
        // writes its own file and renames it into place.
        const std::string png = std::string(VENDRASK_SCREENS_DIR) + "/" + GetParam().name + ".png";
        const std::string part = png + "." + std::to_string(::getpid());
        EXPECT_TRUE(vendrask::preview::WritePng(part, shot_->Frame(), &error)) << error;
        std::error_code renamed;
        fs::rename(part, png, renamed);
        EXPECT_FALSE(renamed) << renamed.message();
    }

    // The panel's picture, or the screen.
    ScreenBox Ground() {
        ScreenBox ground{0, 0, 800, 600};
        if (!GetParam().panel.empty()) {
            Node* panel = shot_->One(GetParam().panel);
            EXPECT_TRUE(panel && shot_->Box(*panel, &ground)) << GetParam().panel;
        }
        return ground;
    }

    static inline fs::path* folder_ = nullptr;
    std::unique_ptr<Shot> shot_;
};

TEST_P(Screens, EverythingStandsInsideItsPanelApartFromItsNeighbours) {
    const ScreenBox ground = Ground();
    const double margin = GetParam().panel.empty() ? 4 : kPanelMargin;
    const std::vector<Item>& items = shot_->Items();
    EXPECT_GE(items.size(), 1u);
    for (const Item& item : items)
        EXPECT_TRUE(Inside(item.box, ground, margin, margin))
            << item.name << " at " << Describe(item.box) << " is not inside " << Describe(ground);
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(Near(items[i].box, items[j].box, kGap))
                << items[i].name << " at " << Describe(items[i].box) << " touches " << items[j].name << " at "
                << Describe(items[j].box);
}

// A highlighted button grows; it still keeps inside its panel and clear of the rest.
TEST_P(Screens, HighlightedButtonsStillKeepClear) {
    const ScreenBox ground = Ground();
    const double margin = GetParam().panel.empty() ? 4 : kPanelMargin;
    const std::vector<Item>& items = shot_->Items();
    for (const Item& item : items) {
        vendrask::Button* button = item.control ? shot_->ButtonOn(item.control->node) : nullptr;
        if (!button) continue;
        button->SetHighlight(true, true);
        shot_->DrawOnly([](Node&) { return true; });
        ScreenBox grown;
        ASSERT_TRUE(shot_->BoxUnder(*item.node, &grown)) << item.name;
        EXPECT_TRUE(Inside(grown, ground, margin, margin))
            << item.name << " highlighted at " << Describe(grown) << " is not inside " << Describe(ground);
        for (const Item& other : items)
            EXPECT_TRUE(&other == &item || !Near(grown, other.box, kGap))
                << item.name << " highlighted at " << Describe(grown) << " touches " << other.name << " at "
                << Describe(other.box);
        button->SetHighlight(false, true);
    }
    shot_->DrawOnly([](Node&) { return true; });
}

// A control's picture is where the player clicks, and its label fits inside it.
TEST_P(Screens, ControlsAreDrawnAsLargeAsTheyAnswerAndTheirLabelsFit) {
    for (const Item& item : shot_->Items()) {
        if (!item.control) continue;
        const Control& c = *item.control;
        ScreenBox picture;
        bool pictured = false;
        std::vector<const Node*> labels;
        for (Node* node : shot_->DrawnUnder(*item.node)) {
            ScreenBox box;
            shot_->Box(*node, &box);
            if (dynamic_cast<torvane::Text*>(node)) {
                labels.push_back(node);
            } else if (c.kind != Kind::Slider || Narrow(node->GetName()) == c.node + "_bar") {
                picture = pictured ? Union(picture, box) : box;
                pictured = true;
            }
        }
        if (c.pictured && c.kind != Kind::Slider) {
            ASSERT_TRUE(pictured) << c.node;
            EXPECT_NEAR(picture.Width(), c.width, 2) << c.node << " answers clicks " << c.width << " wide";
            EXPECT_NEAR(picture.Height(), c.height, 2) << c.node << " answers clicks " << c.height << " high";
        }
        if (c.kind == Kind::Slider && c.pictured) {
            ASSERT_TRUE(pictured) << c.node;
            EXPECT_NEAR(picture.Width(), c.width, 2) << c.node << "'s bar against its track";
        }
        for (const Node* label : labels) {
            ScreenBox box;
            shot_->Box(*label, &box);
            if (!pictured) continue;
            EXPECT_TRUE(Inside(box, picture, kLabelMarginX, kLabelMarginY))
                << Narrow(label->GetName()) << " at " << Describe(box) << " does not fit inside " << c.node
                << " at " << Describe(picture);
        }
    }
}

// The fill runs from the bar's left end to the middle of the thumb, at any value.
TEST_P(Screens, SlidersFillFromTheirLeftEndToTheThumb) {
    for (const Control& c : GetParam().controls) {
        if (c.kind != Kind::Slider || !c.pictured) continue;
        vendrask::Slider* slider = shot_->SliderOn(c.node);
        ASSERT_NE(slider, nullptr);
        Node* bar = shot_->One(c.node + "_bar");
        Node* thumb = shot_->One(c.thumb);
        std::vector<Node*> fills;
        for (Node* node : shot_->Named("fill"))
            for (Node* up = node; up; up = up->GetParent())
                if (Narrow(up->GetName()) == c.node) fills.push_back(node);
        ASSERT_TRUE(bar && thumb && fills.size() == 1) << c.node;
        for (double value : {0.1, 0.3, 0.75, 1.0}) {
            slider->SetValue(Fixed(value));
            shot_->DrawOnly([](Node&) { return true; });
            ScreenBox barBox, thumbBox, fillBox;
            ASSERT_TRUE(shot_->Box(*bar, &barBox) && shot_->Box(*thumb, &thumbBox)) << c.node;
            ASSERT_TRUE(shot_->Box(*fills[0], &fillBox)) << c.node << " shows no fill at " << value;
            EXPECT_NEAR(fillBox.left, barBox.left, 1) << c.node << " at " << value;
            EXPECT_NEAR(fillBox.right, (thumbBox.left + thumbBox.right) / 2, 1.5)
                << c.node << " at " << value;
        }
    }
}

// Panels and buttons are lit evenly from top to bottom: no light band ends across
// their face, where it would cut through what stands on them.
TEST_P(Screens, FacesHaveNoEdgeAcrossThem) {
    std::vector<Node*> faces;
    if (!GetParam().panel.empty()) faces.push_back(shot_->One(GetParam().panel));
    for (const Item& item : shot_->Items()) {
        if (!item.control || item.control->kind != Kind::Button || !item.control->pictured) continue;
        for (Node* node : shot_->DrawnUnder(*item.node))
            if (dynamic_cast<torvane::Image*>(node)) faces.push_back(node);
    }
    for (Node* face : faces) {
        ASSERT_NE(face, nullptr);
        ScreenBox box;
        ASSERT_TRUE(shot_->Box(*face, &box));
        const Image alone = shot_->DrawOnly([face](Node& node) { return &node == face; });
        // Inside the frame and clear of the rounded corners.
        const int x0 = static_cast<int>(box.left) + 14;
        const int x1 = static_cast<int>(box.right) - 14;
        const int y0 = static_cast<int>(box.top) + 5;
        const int y1 = static_cast<int>(box.bottom) - 5;
        int worst = 0;
        int worstRow = 0;
        for (int y = std::max(y0, 0) + 1; y < std::min(y1, 600); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, 800); x += 4) {
                const uint32_t a = alone.pixels[static_cast<size_t>(y - 1) * 800 + x];
                const uint32_t b = alone.pixels[static_cast<size_t>(y) * 800 + x];
                for (int shift : {0, 8, 16}) {
                    const int step = std::abs(Channel(a, shift) - Channel(b, shift));
                    if (step > worst) {
                        worst = step;
                        worstRow = y;
                    }
                }
            }
        }
        EXPECT_LE(worst, 4) << Narrow(face->GetName()) << " at " << Describe(box) << " changes by " << worst
                            << " from one row to the next at y " << worstRow;
    }
}

// Nothing drawn runs through a text (no river under a map's names, no band's edge, no
// sky behind a label that leaves its panel), and its colour stands out from the
// ground it is drawn on.
TEST_P(Screens, TextsStandOnPlainContrastingGround) {
    const Image ground = shot_->DrawOnly([](Node& node) { return !dynamic_cast<torvane::Text*>(&node); });
    for (const Item& item : shot_->Items()) {
        for (Node* node : shot_->DrawnUnder(*item.node)) {
            const auto* text = dynamic_cast<torvane::Text*>(node);
            if (!text || EndsWith(Narrow(node->GetName()), "_shadow")) continue;
            ScreenBox box;
            shot_->Box(*node, &box);
            std::vector<uint32_t> pixels = PixelsIn(ground, box);
            ASSERT_FALSE(pixels.empty()) << Narrow(node->GetName());
            // Compared with the ground's middle colour, channel by channel.
            std::vector<uint32_t> middle(3);
            for (int c = 0; c < 3; ++c) {
                std::vector<int> values;
                for (uint32_t p : pixels) values.push_back(Channel(p, c * 8));
                std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
                middle[c] = static_cast<uint32_t>(values[values.size() / 2]);
            }
            size_t stray = 0;
            for (uint32_t p : pixels) {
                int far = 0;
                for (int c = 0; c < 3; ++c)
                    far = std::max(far, std::abs(Channel(p, c * 8) - static_cast<int>(middle[c])));
                if (far > 40) ++stray;
            }
            const std::string name = Narrow(node->GetName());
            EXPECT_LE(stray, pixels.size() * 3 / 100)
                << name << " at " << Describe(box) << ": " << stray << " of " << pixels.size()
                << " pixels of its ground stand out";
            // The ground pixels nearest the text's own brightness, but for a few specks.
            const torvane::NodeColour& colour = text->GetColour();
            const double own =
                Luminance(colour.red.raw / 65536.0, colour.green.raw / 65536.0, colour.blue.raw / 65536.0);
            std::vector<double> contrasts;
            for (uint32_t p : pixels) contrasts.push_back(Contrast(own, Luminance(p)));
            std::sort(contrasts.begin(), contrasts.end());
            const double worst = contrasts[contrasts.size() / 20];
            EXPECT_GE(worst, 4.5) << name << " at " << Describe(box) << " stands out from its ground only "
                                  << worst << " to 1";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DemoData, Screens, ::testing::ValuesIn(AllScreens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace

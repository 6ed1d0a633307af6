/*
 * Fills a DataSet with everything the demo game needs around its levels: menu, loading, map,
 * tutorial and splash scenes, their animations and drawn images, the rank, constant and level
 * lists, and the music. AddShellData is the way in; it runs the Add functions in turn on one
 * DataSet and stops at the first image that fails. Scenes, animations and images are tied together
 * by strings alone, so a renamed node or path must change wherever it is written. Scene positions
 * count from the screen's centre with y upwards, while Canvas drawing counts from the top left
 * with y downwards.
 */
#include "tools/demodata/shell_data.h"

#include <cmath>
#include <vector>

#include "tools/demodata/scene_parts.h"
#include "tools/demodata/tracker_module.h"

namespace vendrask::demodata {

namespace {

// Sizes the full-screen canvases and is written out as the screen constants. Scene positions are
// plain numbers fitted to half of this size, 400 by 300, so changing it does not move them.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Length of a screen's animation. ScreenAnimation uses the first half for the slide and holds the
// group still for the second half.
constexpr double kSlide = 0.4;

// The screens that share the menu scene, each with its own group of nodes.
const char* const kMenuGroups[] = {"main_group",    "game_type_group", "players_group",
                                   "options_group", "highscore_group", "help_group"};

// One place on the map. The titles appear on both the map and the splash screens, the two sky
// colours tint the splash image, and the arrow position places the flag, with the name and marker
// offset from it.
struct Location {
    const char* anim;
    const char* title;
    uint32_t sky_top;
    uint32_t sky_bottom;
    double arrow_x;
    double arrow_y;
};

// The order is the order of play: index i gives the number i + 1 in file and node names. Map
// scenes, map animations, splash screens and the level sequence all loop over this table, so one
// row feeds all four.
const Location kLocations[] = {
    {"location_1", "Green Valley", Argb(255, 70, 140, 220), Argb(255, 170, 220, 150), -220, -60},
    {"location_2", "Dust Canyon", Argb(255, 200, 120, 60), Argb(255, 240, 210, 140), 30, 90},
    {"location_3", "Frozen Peak", Argb(255, 40, 50, 110), Argb(255, 190, 210, 240), 240, -120},
};

// Each page has exactly three lines, the count MenuScene loops over. A page's index names both its
// node and its animation, help_page_0 onwards, so a new row gets both without further changes.
const char* const kHelpPages[][3] = {
    {"Move the mouse up and down: the platform", "follows it. Hold the left button to fire;", "the right one drops a super bomb."},
    {"Monsters fly in from the left. Each one", "that gets past the column hurts it;", "when its life is gone the column falls."},
    {"Catch the bonuses with the platform:", "life, super bombs, score, slow time,", "faster weapons and stronger shots."},
    {"Machines fly, drive and hop in and blow", "bubbles that stop your shots.", "Burst them, or shoot past them."},
    {"A boss waits at the end of every", "location. Hurt it and it changes its", "attack. Escape pauses the game."},
};

// Each screen's animation slides its own group in from the right and hides the others.
std::string ScreenAnimation(const std::string& own) {
    AnimationFile anim;
    // Every group gets a key, not just the one shown, so the screen before it is switched off
    // whichever it was. The comparison is by text because own is a std::string; a name that is not
    // in the list would hide all six groups.
    for (const char* group : kMenuGroups) {
        anim.Bool(group, "Visibility", {{0, group == own}});
    }
    // A key holds time, value and rate of change until the next key. The group starts 820 to the
    // right, beyond the 800 wide screen, and moves at -820 / 0.4 * 2 = -4100 a second, so after
    // 0.2 it is at 820 - 4100 * 0.2 = 0 and rests there.
    anim.Fixed(own, "Xpos", {{0, 820, -820 / kSlide * 2}, {kSlide / 2, 0, 0}, {kSlide, 0, 0}});
    return anim.Document();
}

XmlElement Background(const std::string& image) {
    XmlElement node = Picture("background", image);
    // A larger depth lies further back: 100 puts the picture behind the menu's decoration at 50
    // and the panels at 1.
    node.Attr("Depth", 100);
    return node;
}

// Puts all six screens into one scene, each as a group around the centre that can slide as a
// whole. The groups overlap, and it is the screen animations that leave just one visible, so each
// name in kMenuGroups needs its group here.
std::string MenuScene() {
    XmlElement root = SceneRoot();
    root.Add(Camera());
    root.Add(Background("menu/background.png"));
    XmlElement deco = Group("decoration");
    deco.Attr("Depth", 50);
    deco.Add(Picture("orb_1", "menu/orb.png", -300, 170));
    // Add hands back the node just added, so the attributes chained after it go to the orb and not
    // to the decoration group.
    deco.Add(Picture("orb_2", "menu/orb.png", 310, -130)).Attr("ScaleX", 0.6).Attr("ScaleY", 0.6);
    deco.Add(Picture("ring", "menu/ring.png", 300, 180));
    root.Add(deco);
    AddShadowedLabel(root, "title", "VENDRASK", 56, 0, 235, kGold);

    XmlElement main = Group("main_group");
    main.Add(MenuButton("main_play", "Play", 0, 120, true));
    const char* names[] = {"main_players", "main_options", "main_highscore", "main_help", "main_exit"};
    const char* texts[] = {"Players", "Options", "Highscores", "Help", "Exit"};
    // Steps of 48 put the five buttons at y = 50, 2, -46, -94 and -142, under the Play button at
    // 120 and above the rank line at -220.
    for (int i = 0; i < 5; ++i) main.Add(MenuButton(names[i], texts[i], 0, 50 - i * 48));
    // The player's name gets the middle of the line: the name entry lets it grow to
    // about 240 pixels at this size.
    XmlElement rank = Group("rank_line", 0, -220);
    rank.Add(Picture("rank_picture", "ranks/rank_1_small.png", -366, 0));
    rank.Add(Label("rank_text_1", "Rank:", 16, -317, 0, kPale));
    AddShadowedLabel(rank, "rank_text_2", "-", 18, -225, 0, kGold);
    AddShadowedLabel(rank, "rank_text_3", "No player", 17, -30, 0);
    XmlElement change = Group("rank_text_4", 250, 0);
    change.Add(Label("rank_text_4_label", "[ change player ]", 16, 0, 0, kPale));
    rank.Add(change);
    main.Add(rank);
    root.Add(main);

    XmlElement gameType = Group("game_type_group");
    // Depth 1 keeps the panel behind the labels and buttons of its own group; the other screens'
    // panels do the same.
    gameType.Add(Picture("game_type_panel", "menu/panel.png")).Attr("Depth", 1);
    AddShadowedLabel(gameType, "game_type_title", "New game or continue?", 22, 0, 90, kGold);
    gameType.Add(MenuButton("game_type_new", "New", 0, 30, false, true));
    gameType.Add(MenuButton("game_type_continue", "Continue", 0, -20, false, true));
    gameType.Add(MenuButton("game_type_close", "Back", 0, -70, false, true));
    root.Add(gameType);

    XmlElement players = Group("players_group");
    players.Add(Picture("players_panel", "menu/panel.png")).Attr("Depth", 1);
    AddShadowedLabel(players, "players_title", "Players", 24, 0, 100, kGold);
    // Six rows at y = 62 down to -78. The step of 28 leaves 3 pixels between the highlights, which
    // are 25 high.
    for (int i = 0; i < 6; ++i) {
        XmlElement profile = Label("profile_" + std::to_string(i), "", 17, -75, 62 - i * 28, kPale);
        // The highlight is always in the row but starts at transparency 1, the same value from
        // which profile_switch.anim fades it in to 0.2. Its depth of 0.1 keeps it behind the name.
        profile.Add(Picture("profile_highlight", "menu/profile_highlight.png"))
            .Attr("Transparency", 1)
            .Attr("Depth", 0.1);
        players.Add(profile);
    }
    // One column of buttons right of the list, the panel's frame 8 pixels clear.
    const char* playerButtons[][2] = {
        {"players_create", "Create"}, {"players_delete", "Delete"}, {"players_apply", "Apply"},
        {"players_cancel", "Cancel"}, {"players_close", "Close"}};
    // Steps of 41 give y = 64, 23, -18, -59 and -100, which keeps the last button inside the
    // panel, whose lower edge is at -130.
    for (int i = 0; i < 5; ++i)
        players.Add(MenuButton(playerButtons[i][0], playerButtons[i][1], 155, 64 - i * 41, false, true));
    XmlElement yesNo = Group("profile_yesno", 0, 0);
    // Both dialogs start hidden and are shown by the animation that bears their name. They share
    // the centre with the player list, so their panels have depth -1 and their texts and buttons
    // -1.5, which draws them over the rows and in the right order among themselves.
    yesNo.Attr("Visibility", "false");
    yesNo.Add(Picture("profile_yesno_panel", "menu/dialog.png")).Attr("Depth", -1);
    yesNo.Add(Label("profile_yesno_text", "Delete this player?", 18, 0, 30, kGold)).Attr("Depth", -1.5);
    yesNo.Add(MenuButton("players_yes", "Yes", -65, -25, false, true)).Attr("Depth", -1.5);
    yesNo.Add(MenuButton("players_no", "No", 65, -25, false, true)).Attr("Depth", -1.5);
    players.Add(yesNo);
    XmlElement ok = Group("profile_ok", 0, 0);
    ok.Attr("Visibility", "false");
    ok.Add(Picture("profile_ok_panel", "menu/dialog.png")).Attr("Depth", -1);
    ok.Add(Label("profile_ok_text", "That name is taken.", 18, 0, 30, kGold)).Attr("Depth", -1.5);
    ok.Add(MenuButton("players_ok", "Ok", 0, -25, false, true)).Attr("Depth", -1.5);
    players.Add(ok);
    root.Add(players);

    XmlElement options = Group("options_group");
    options.Add(Picture("options_panel", "menu/panel.png")).Attr("Depth", 1);
    AddShadowedLabel(options, "options_title", "Options", 24, 0, 100, kGold);
    AddSettingsControls(options);
    options.Add(MenuButton("options_close", "Close", 0, -100, false, true));
    root.Add(options);

    XmlElement highscore = Group("highscore_group");
    highscore.Add(Picture("highscore_panel", "menu/panel_wide.png")).Attr("Depth", 1);
    AddShadowedLabel(highscore, "highscore_title", "Highscores", 24, 0, 150, kGold);
    // Five rows at y = 100, 55, 10, -35 and -80. The nodes inside have the same names in each row,
    // so only the row's own name, highscore_0 to highscore_4, tells them apart.
    for (int i = 0; i < 5; ++i) {
        // The name gets the most room: a name at the entry's limit is about 240
        // pixels wide at this size.
        XmlElement row = Group("highscore_" + std::to_string(i), 0, 100 - i * 45);
        row.Add(Label("highscore_number", "1", 18, -302, 0, kGold));
        row.Add(Picture("highscore_picture", "ranks/rank_1_small.png", -258, 0));
        row.Add(Label("highscore_rank", "", 14, -200, 0, kPale));
        row.Add(Label("highscore_name", "", 16, -25, 0));
        row.Add(Label("highscore_score_date", "", 14, 192, 0, kPale));
        highscore.Add(row);
    }
    // The anchor's height of 10 is that of the middle row. The bar is 184 high and so reaches from
    // -82 to 102; the arrows at 118 and -98 are each 108 from the anchor, which leaves 5.5 pixels
    // between the bar and the 21 pixel arrows.
    XmlElement anchor = Group("highscore_slider_anchor", 315, 10);
    anchor.Add(Picture("highscore_slider_bar", "menu/slider_bar_vertical.png")).Attr("Depth", 0.1);
    anchor.Add(Picture("highscore_slider", "menu/slider_thumb.png"));
    highscore.Add(anchor);
    highscore.Add(Group("highscore_slider_up", 315, 118))
        .Add(Picture("highscore_up_arrow", "menu/arrow_up.png"));
    highscore.Add(Group("highscore_slider_down", 315, -98))
        .Add(Picture("highscore_down_arrow", "menu/arrow_down.png"));
    highscore.Add(MenuButton("highscore_personal", "Personal", -140, -150, false, true));
    highscore.Add(MenuButton("highscore_online", "Online", 0, -150, false, true));
    highscore.Add(MenuButton("highscore_close", "Close", 140, -150, false, true));
    root.Add(highscore);

    XmlElement help = Group("help_group");
    help.Add(Picture("help_panel", "menu/panel_wide.png")).Attr("Depth", 1);
    AddShadowedLabel(help, "help_title", "Help", 24, 0, 150, kGold);
    for (size_t i = 0; i < std::size(kHelpPages); ++i) {
        XmlElement page = Group("help_page_" + std::to_string(i), 0, 40);
        // Only the first page is visible at the start, since all pages lie in the same place. The
        // page animations switch the others on.
        page.Attr("Visibility", i == 0 ? "true" : "false");
        for (int line = 0; line < 3; ++line)
            page.Add(Label("help_line_" + std::to_string(line), kHelpPages[i][line], 18, 0, 40 - line * 35));
        help.Add(page);
    }
    help.Add(MenuButton("help_prev", "Previous", -140, -150, false, true));
    help.Add(MenuButton("help_next", "Next", 0, -150, false, true));
    help.Add(MenuButton("help_close", "Close", 140, -150, false, true));
    root.Add(help);
    return root.Document();
}

// Draws the pictures that the menu scene names and adds them to the pack. Many sizes here are tied
// to positions in MenuScene, so a picture that grows can run into its neighbours there.
bool AddMenuImages(DataSet& data, std::string* error) {
    Canvas background(kWidth, kHeight);
    background.VerticalGradient(Argb(255, 20, 24, 60), Argb(255, 90, 40, 90));
    background.Speckle(Argb(200, 255, 255, 230), 140, 7);
    // Hills along the bottom edge, below the rank line.
    for (int i = 0; i < 5; ++i) background.Circle(120 + i * 150, 680, 120, Argb(255, 30 + i * 5, 20, 50));
    Canvas orb(96, 96);
    orb.Circle(48, 48, 44, Argb(255, 240, 150, 40));
    orb.Circle(38, 38, 20, Argb(120, 255, 255, 210));
    Canvas ring(120, 120);
    ring.Ring(60, 60, 56, 6, Argb(180, 140, 200, 255));
    ring.Triangle(60, 8, 52, 24, 68, 24, Argb(220, 140, 200, 255));
    // Panels and buttons differ only in size and face colour; the shared border comes from here,
    // so they change together.
    auto panel = [](int w, int h, uint32_t face) {
        Canvas c(w, h);
        c.Panel(face, Argb(255, 230, 190, 90), 12, 3);
        return c;
    };
    Canvas check(30, 30);
    check.Panel(Argb(255, 30, 40, 70), Argb(255, 200, 210, 240), 5, 2);
    Canvas mark(30, 30);
    // The two triangles share the edge from (12, 24) to (13, 17), so together they form one tick:
    // a short stroke on the left and a long one on the right.
    mark.Triangle(6, 15, 12, 24, 13, 17, Argb(255, 120, 240, 120));
    mark.Triangle(12, 24, 25, 6, 13, 17, Argb(255, 120, 240, 120));
    // The bar and the fill both take their width from kSliderLength, which button_slide.anim also
    // uses, so the drawn length and the animated length cannot drift apart.
    const auto slider = static_cast<uint32_t>(kSliderLength);
    Canvas bar(slider, 10);
    bar.Panel(Argb(255, 20, 25, 40), Argb(255, 160, 170, 200), 4, 1);
    // Drawn at full length and one pixel inside the bar; button_slide.anim narrows it. For a
    // length L and a value of 0.25 it is scaled to 0.25 L and centred at -0.375 L, so it runs from
    // -0.5 L, the bar's left end, to -0.25 L, where the thumb stands.
    Canvas fill(slider, 10);
    fill.RoundRect(1, 1, kSliderLength - 1, 9, 4, Argb(120, 120, 220, 255));
    Canvas thumb(18, 24);
    thumb.Panel(Argb(255, 240, 200, 90), Argb(255, 120, 80, 20), 4, 2);
    Canvas vbar(10, 184);
    vbar.Panel(Argb(255, 20, 25, 40), Argb(255, 160, 170, 200), 4, 1);
    Canvas up(21, 21);
    up.Triangle(10.5, 3, 3, 17, 18, 17, Argb(255, 240, 200, 90));
    Canvas down(21, 21);
    down.Triangle(10.5, 18, 3, 4, 18, 4, Argb(255, 240, 200, 90));
    // The width of 247 around a row's x of -75 reaches from -198.5 to 48.5, inside the 460 wide
    // panel and left of the buttons centred at 155.
    Canvas highlight(247, 25);
    highlight.RoundRect(0, 0, 247, 25, 6, Argb(110, 250, 210, 100));
    struct Item {
        const char* name;
        Canvas canvas;
    };
    // The names must match the image paths used in the scenes letter for letter.
    const Item items[] = {
        {"menu/background.png", background},
        {"menu/orb.png", orb},
        {"menu/ring.png", ring},
        {"menu/button_big.png", panel(180, 50, Argb(255, 110, 40, 40))},
        {"menu/button.png", panel(130, 35, Argb(255, 40, 60, 120))},
        {"menu/button_small.png", panel(110, 35, Argb(255, 40, 90, 100))},
        {"menu/button_wide.png", panel(180, 35, Argb(255, 40, 90, 100))},
        // Nearly opaque, so that a sky behind the pause menu does not show through.
        {"menu/panel.png", panel(460, 260, Argb(240, 20, 28, 55))},
        {"menu/panel_wide.png", panel(680, 360, Argb(240, 20, 28, 55))},
        {"menu/dialog.png", panel(300, 130, Argb(245, 60, 30, 40))},
        {"menu/check_box.png", check},
        {"menu/check_mark.png", mark},
        {"menu/slider_bar.png", bar},
        {"menu/slider_fill.png", fill},
        {"menu/slider_thumb.png", thumb},
        {"menu/slider_bar_vertical.png", vbar},
        {"menu/arrow_up.png", up},
        {"menu/arrow_down.png", down},
        {"menu/profile_highlight.png", highlight},
    };
    // Stops at the first failure, and the pictures added before it stay in the data set.
    for (const Item& item : items) {
        if (!data.AddPng(kResourcesPack, item.name, item.canvas, error)) return false;
    }
    return true;
}

// Adds the menu's animations: the moving decoration, one per screen, the ones for widgets, and
// those that open the dialogs and help pages.
void AddMenuAnimations(DataSet& data) {
    const std::string dir = "menu/animation/";
    // Each repeating track ends where it began, so the loop has no jump: 6.2832 is one full turn,
    // and orb_1 goes from 170 to 170 + 10 * 2 = 190 and back. The first values are also the
    // positions in MenuScene, so nothing leaps when the animation starts.
    data.Add(kResourcesPack, dir + "menu.anim",
             AnimationFile()
                 .Ramp("orb_1", "Rotation", 0, 0, 8, 6.2832, "REPEAT")
                 .Fixed("orb_1", "Ypos", {{0, 170, 10}, {2, 190, -10}, {4, 170, 0}}, "REPEAT")
                 .Ramp("ring", "Rotation", 0, 0, 6, -6.2832, "REPEAT")
                 .Fixed("orb_2", "Xpos", {{0, 310, -8}, {3, 286, 8}, {6, 310, 0}}, "REPEAT")
                 .Document());
    // One animation for each entry of kMenuGroups; a new screen needs its name there, its group in
    // MenuScene and a line here.
    data.Add(kResourcesPack, dir + "main.anim", ScreenAnimation("main_group"));
    data.Add(kResourcesPack, dir + "game_type.anim", ScreenAnimation("game_type_group"));
    data.Add(kResourcesPack, dir + "players.anim", ScreenAnimation("players_group"));
    data.Add(kResourcesPack, dir + "options.anim", ScreenAnimation("options_group"));
    data.Add(kResourcesPack, dir + "highscore.anim", ScreenAnimation("highscore_group"));
    data.Add(kResourcesPack, dir + "help.anim", ScreenAnimation("help_group"));

    // Widgets bind these to their own node: an empty target is that node.
    data.Add(
        kResourcesPack, dir + "button_highlight.anim",
        AnimationFile().Ramp("", "ScaleX", 0, 1, 0.12, 1.12).Ramp("", "ScaleY", 0, 1, 0.12, 1.12).Document());
    data.Add(
        kResourcesPack, dir + "text_highlight.anim",
        AnimationFile().Ramp("", "ScaleX", 0, 1, 0.12, 1.15).Ramp("", "ScaleY", 0, 1, 0.12, 1.15).Document());
    // Shrinks to 1 - 1 * 0.1 = 0.9 and returns to 1 at 0.2. Both axes share the keys, so the
    // button keeps its shape.
    const std::vector<FixedKey> press = {{0, 1, -1}, {0.1, 0.9, 1}, {0.2, 1, 0}};
    data.Add(kResourcesPack, dir + "button_press.anim",
             AnimationFile()
                 .Fixed("", "ScaleX", press)
                 .Fixed("", "ScaleY", press)
                 .Command("click", "Play", 0)
                 .Document());
    // Visible at both keys, so nothing changes on screen; the second key just makes the track run
    // to 0.1.
    data.Add(kResourcesPack, dir + "empty_press.anim",
             AnimationFile().Bool("", "Visibility", {{0, true}, {0.1, true}}).Document());
    // Goes from 1 to 1, so the button keeps its size while the track still runs for 0.1.
    data.Add(kResourcesPack, dir + "button_disable.anim",
             AnimationFile().Ramp("", "ScaleX", 0, 1, 0.1, 1).Document());
    // Switches: the mark of the node shows once the switch is on.
    data.Add(kResourcesPack, dir + "button_switch.anim",
             AnimationFile().Bool("mark", "Visibility", {{0, false}, {0.1, true}}).Document());
    // Starts from the transparency that MenuScene gives the highlight and stops at 0.2, so a
    // little of the panel shows through the chosen row.
    data.Add(kResourcesPack, dir + "profile_switch.anim",
             AnimationFile().Ramp("", "Transparency", 0, 1, 0.15, 0.2).Document());
    // A slider's value is this animation's progress. The fill scales about its centre,
    // so it moves right by half of what it grows: its left end stays on the bar's
    // and its right end is where the thumb stands, (value - 0.5) x the length.
    data.Add(kResourcesPack, dir + "button_slide.anim",
             AnimationFile()
                 .Ramp("fill", "ScaleX", 0, 0, 1, 1)
                 .Ramp("fill", "Xpos", 0, -kSliderLength / 2, 1, 0)
                 .Document());
    // The key at 0 matches the hidden state in the scene; from 0.01 on the dialog is visible and
    // unfolds from a fifth of its height. The dialog below works in the same way.
    data.Add(kResourcesPack, dir + "profile_yesno.anim",
             AnimationFile()
                 .Bool("profile_yesno", "Visibility", {{0, false}, {0.01, true}})
                 .Ramp("profile_yesno", "ScaleY", 0, 0.2, 0.2, 1)
                 .Document());
    data.Add(kResourcesPack, dir + "profile_ok.anim",
             AnimationFile()
                 .Bool("profile_ok", "Visibility", {{0, false}, {0.01, true}})
                 .Ramp("profile_ok", "ScaleY", 0, 0.2, 0.2, 1)
                 .Document());
    // Runs over the same table as MenuScene, so each page node has an animation named after it.
    for (size_t i = 0; i < std::size(kHelpPages); ++i) {
        const std::string page = "help_page_" + std::to_string(i);
        data.Add(kResourcesPack, dir + page + ".anim",
                 AnimationFile()
                     .Bool(page, "Visibility", {{0, false}, {0.01, true}})
                     .Ramp(page, "ScaleX", 0, 0.6, 0.25, 1)
                     .Ramp(page, "ScaleY", 0, 0.6, 0.25, 1)
                     .Document());
    }
}

// Everything here goes into the loading pack, images included, so this scene does not draw on
// pictures from the resources pack. The result comes back through ok, which is always written and
// must not be null.
void AddLoading(DataSet& data, std::string* error, bool* ok) {
    XmlElement root = SceneRoot();
    root.Add(Camera());
    root.Add(Background("loading/background.png"));
    AddShadowedLabel(root, "loading_title", "VENDRASK", 64, 0, 90, kGold);
    root.Add(Picture("loading_orb", "loading/orb.png", 0, -40));
    AddShadowedLabel(root, "loading_press", "Press any key", 24, 0, -150, kPale);
    data.Add(kLoadingPack, "loading/loading.scene", root.Document());
    // The text fades from 0 to 0.8 * 0.75 = 0.6 and back by 1.5, and the orb makes one full turn
    // in 3, so both loops close without a jump.
    data.Add(
        kLoadingPack, "loading/animation/loading.anim",
        AnimationFile()
            .Ramp("loading_orb", "Rotation", 0, 0, 3, -6.2832, "REPEAT")
            .Fixed("loading_press", "Transparency", {{0, 0, 0.8}, {0.75, 0.6, -0.8}, {1.5, 0, 0}}, "REPEAT")
            .Document());
    Canvas background(kWidth, kHeight);
    background.VerticalGradient(Argb(255, 10, 10, 30), Argb(255, 40, 20, 60));
    background.Speckle(Argb(255, 255, 255, 255), 90, 3);
    Canvas orb(80, 80);
    orb.Ring(40, 40, 36, 8, Argb(255, 240, 180, 60));
    // The dot sits off the centre, on the ring; a plain ring would look the same at every angle
    // and its turning would not be seen.
    orb.Circle(40, 8, 7, Argb(255, 255, 250, 220));
    *ok = data.AddPng(kLoadingPack, "loading/background.png", background, error) &&
          data.AddPng(kLoadingPack, "loading/orb.png", orb, error);
}

// Builds the map as it looks when the given location is the current one. The index counts from
// zero and must be within kLocations, because it is used unchecked for the marker.
std::string MapScene(size_t location) {
    XmlElement root = SceneRoot();
    root.Add(Camera());
    root.Add(Background("map/map.png"));
    for (size_t i = 0; i < std::size(kLocations); ++i) {
        const Location& place = kLocations[i];
        // Flags up to and including the current location are coloured and later ones grey: for
        // index 1 the first two are coloured and the third is grey.
        XmlElement arrow =
            Picture("arrow_stat_0" + std::to_string(i + 1),
                    i <= location ? "map/flag.png" : "map/flag_grey.png", place.arrow_x, place.arrow_y);
        root.Add(arrow);
        root.Add(Label("map_name_" + std::to_string(i + 1), place.title, 16, place.arrow_x,
                       place.arrow_y - 45, kPale));
    }
    // The marker hangs 50 above the flag and the name stands 45 below it, so neither covers the
    // flag.
    root.Add(
        Picture("marker", "map/marker.png", kLocations[location].arrow_x, kLocations[location].arrow_y + 50));
    AddShadowedLabel(root, "location_level", "Location :1  Level :1", 24, 0, 250, kGold);
    root.Add(MenuButton("map_start", "Start", 280, -250, false, true));
    root.Add(MenuButton("map_menu", "Menu", -280, -250, false, true));
    XmlElement history = Group("history");
    // The story panel lies hidden over the map and is switched on by history.anim. Its negative
    // depths bring it in front of the flags and names.
    history.Attr("Visibility", "false");
    history.Add(Picture("history_panel", "menu/panel.png")).Attr("Depth", -1);
    const char* story[] = {"The column stands alone in the valley.", "Waves of monsters are coming.",
                           "Hold them back, location by location."};
    for (int i = 0; i < 3; ++i)
        history.Add(Label("history_" + std::to_string(i), story[i], 17, 0, 70 - i * 32)).Attr("Depth", -1.5);
    history.Add(MenuButton("map_continue", "Continue", 0, -80, false, true)).Attr("Depth", -1.5);
    root.Add(history);
    return root.Document();
}

// Adds one map scene and two animations for each location, then the story animation and the
// pictures that all the maps share.
bool AddMap(DataSet& data, std::string* error) {
    for (size_t i = 0; i < std::size(kLocations); ++i) {
        data.Add(kResourcesPack, "map/map_" + std::to_string(i + 1) + ".scene", MapScene(i));
        // The marker bobs from 50 above the flag to 50 + 30 * 0.5 = 65 and back. Its first value
        // must stay equal to the offset in MapScene, or the marker would jump at the start.
        data.Add(kResourcesPack, "map/animation/map_" + std::to_string(i + 1) + ".anim",
                 AnimationFile()
                     .Fixed("marker", "Ypos",
                            {{0, kLocations[i].arrow_y + 50, 30},
                             {0.5, kLocations[i].arrow_y + 65, -30},
                             {1, kLocations[i].arrow_y + 50, 0}},
                            "REPEAT")
                     .Document());
        const std::string arrow = "arrow_stat_0" + std::to_string(i + 1);
        // The file is named by the location's anim field, which AddLevelSequence also writes to
        // the level list. It makes the flag swell from 1 to 1 + 0.6 * 0.5 = 1.3 and back.
        data.Add(kResourcesPack, std::string("map/animation/") + kLocations[i].anim + ".anim",
                 AnimationFile()
                     .Fixed(arrow, "ScaleX", {{0, 1, 0.6}, {0.5, 1.3, -0.6}, {1, 1, 0}}, "REPEAT")
                     .Fixed(arrow, "ScaleY", {{0, 1, 0.6}, {0.5, 1.3, -0.6}, {1, 1, 0}}, "REPEAT")
                     .Document());
    }
    data.Add(kResourcesPack, "map/animation/history.anim",
             AnimationFile()
                 .Bool("history", "Visibility", {{0, false}, {0.01, true}})
                 .Ramp("history", "ScaleX", 0, 0.3, 0.3, 1)
                 .Ramp("history", "ScaleY", 0, 0.3, 0.3, 1)
                 .Document());
    Canvas map(kWidth, kHeight);
    // Ground dark enough for pale names; the river winds down the left third, clear of
    // the level line at the top, the first location's flag and name, and the buttons.
    map.VerticalGradient(Argb(255, 40, 80, 50), Argb(255, 95, 90, 55));
    map.Speckle(Argb(90, 30, 60, 30), 400, 11);
    // In canvas pixels, from top to bottom. The first and last points lie 20 pixels outside the
    // picture, so the river runs off both edges and its ends are not seen.
    const double river[][2] = {{150, -20}, {165, 110}, {235, 215}, {285, 330}, {300, 460}, {290, 620}};
    // A smooth curve through the points (Catmull-Rom), in short strokes.
    const size_t last = std::size(river) - 1;
    double px = river[0][0];
    double py = river[0][1];
    for (size_t i = 0; i < last; ++i) {
        // A segment runs from p1 to p2, and the outer points p0 and p3 only shape the bend. At
        // both ends of the river there is no outer point, so the end point is used twice, which
        // also keeps the index in range.
        const double* p0 = river[i > 0 ? i - 1 : 0];
        const double* p1 = river[i];
        const double* p2 = river[i + 1];
        const double* p3 = river[std::min(i + 2, last)];
        // Step 0 is left out because it is the end of the segment before. At t = 1 the formula
        // gives exactly p2, so the segments join; halfway down the first one, y is about 38.4,
        // between -20 and 110.
        for (int step = 1; step <= 12; ++step) {
            const double t = step / 12.0;
            auto at = [&](int c) {
                return 0.5 * (2 * p1[c] + (p2[c] - p0[c]) * t + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t * t +
                              (3 * p1[c] - p0[c] - 3 * p2[c] + p3[c]) * t * t * t);
            };
            // Each stroke starts where the last one ended, so px and py may move on only after the
            // line is drawn.
            map.Line(px, py, at(0), at(1), 44, Argb(255, 50, 95, 150));
            px = at(0);
            py = at(1);
        }
    }
    // A dotted trail: 40 steps of 0.157 make about one full turn, so x goes from 730 to 70 and
    // back. The 3 pixels added per dot move the way back below the way out, and the sine adds a
    // small wave.
    for (int i = 0; i < 40; ++i)
        map.Circle(400 + 330 * std::cos(i * 0.157), 300 + 10 * std::sin(i * 0.9) + i * 3, 4,
                   Argb(150, 120, 90, 50));
    Canvas flag(40, 50);
    flag.Rect(6, 2, 9, 50, Argb(255, 80, 60, 40));
    flag.Triangle(9, 3, 38, 12, 9, 22, Argb(255, 230, 60, 50));
    // Same shape as the coloured flag, so a flag changes colour from one map to the next without
    // moving.
    Canvas grey(40, 50);
    grey.Rect(6, 2, 9, 50, Argb(255, 90, 90, 90));
    grey.Triangle(9, 3, 38, 12, 9, 22, Argb(255, 150, 150, 150));
    // The tip is at the bottom, so the marker points down at the flag beneath it.
    Canvas marker(30, 30);
    marker.Triangle(15, 28, 2, 4, 28, 4, Argb(255, 255, 230, 80));
    return data.AddPng(kResourcesPack, "map/map.png", map, error) &&
           data.AddPng(kResourcesPack, "map/flag.png", flag, error) &&
           data.AddPng(kResourcesPack, "map/flag_grey.png", grey, error) &&
           data.AddPng(kResourcesPack, "map/marker.png", marker, error);
}

// Adds the tutorial's frame and its three pages, then a splash screen for each location and one
// for the end of the game. Any image that fails ends the function with false.
bool AddTutorialAndSplash(DataSet& data, std::string* error) {
    XmlElement root = SceneRoot();
    root.Add(Camera());
    root.Add(MenuButton("button_ok", "Ok", 250, -250, false, true));
    XmlElement show = SwitchNode("options_show", "Do not show again", -210, -40, -250);
    root.Add(show);
    data.Add(kResourcesPack, "tutorial/tutorial.scene", root.Document());
    const char* lines[] = {"Move the mouse up and down; hold the left button to fire.",
                           "Catch bonuses with the platform: they heal and arm you.",
                           "The right button drops a super bomb."};
    for (int i = 1; i <= 3; ++i) {
        const std::string n = "0" + std::to_string(i);
        XmlElement page = SceneRoot();
        page.Add(Camera());
        // Only the first page has a background, so a later page laid over it would not cover what
        // is already there.
        if (i == 1) page.Add(Background("tutorial/background.png"));
        // Each page sits 110 lower than the one before: the lines are at 160, 50 and -60 and the
        // icons 50 below them, so the three pages can be seen together without overlapping.
        page.Add(Label("tutorial_line", lines[i - 1], 18, 0, 160 - (i - 1) * 110, kPale));
        page.Add(Picture("tutorial_icon", "tutorial/icon.png", 0, 110 - (i - 1) * 110));
        data.Add(kResourcesPack, "tutorial/tutorial_" + n + ".scene", page.Document());
        data.Add(kResourcesPack, "tutorial/animation/tutorial_" + n + ".anim",
                 AnimationFile()
                     .Fixed("tutorial_icon", "ScaleX", {{0, 1, 0.4}, {0.5, 1.2, -0.4}, {1, 1, 0}}, "REPEAT")
                     .Document());
    }
    Canvas tutorial(kWidth, kHeight);
    tutorial.VerticalGradient(Argb(255, 15, 35, 55), Argb(255, 35, 70, 90));
    Canvas icon(48, 48);
    icon.Circle(24, 24, 20, Argb(255, 250, 200, 80));
    icon.Circle(24, 24, 8, Argb(255, 200, 60, 40));
    if (!data.AddPng(kResourcesPack, "tutorial/background.png", tutorial, error) ||
        !data.AddPng(kResourcesPack, "tutorial/icon.png", icon, error))
        return false;

    // Makes one splash screen: the scene first, then the picture it names. The scene is already in
    // the data set if the picture fails.
    auto splash = [&](const std::string& file, const std::string& image, const std::string& title,
                      const std::string& line, uint32_t top, uint32_t bottom) {
        XmlElement scene = SceneRoot();
        scene.Add(Camera());
        scene.Add(Background(image));
        AddShadowedLabel(scene, "splash_title", title, 40, 0, 60, kGold);
        AddShadowedLabel(scene, "splash_line", line, 20, 0, -10);
        AddShadowedLabel(scene, "splash_click", "Click to go on", 18, 0, -220, kPale);
        data.Add(kResourcesPack, file, scene.Document());
        // The location's colours, darkened so that the pale lines read on them.
        const uint32_t dusk = Argb(255, 10, 12, 30);
        Canvas c(kWidth, kHeight);
        c.VerticalGradient(Mix(top, dusk, 0.55), Mix(bottom, dusk, 0.6));
        // The last number is the length of the scene's path, 23 for all four splash screens, so it
        // depends on nothing that changes between runs.
        c.Speckle(Argb(120, 255, 255, 255), 60, static_cast<uint32_t>(file.size()));
        return data.AddPng(kResourcesPack, image, c, error);
    };
    for (size_t i = 0; i < std::size(kLocations); ++i) {
        const std::string n = std::to_string(i + 1);
        // The scene path is the one that AddLevelSequence writes as the location's Splash
        // attribute, so both must be built alike.
        if (!splash("splash/location_" + n + ".scene", "splash/location_" + n + ".png", kLocations[i].title,
                    "Location cleared!", kLocations[i].sky_top, kLocations[i].sky_bottom))
            return false;
    }
    if (!splash("splash/splash_end.scene", "splash/splash_end.png", "Victory",
                "Every location is safe again.", Argb(255, 90, 30, 20), Argb(255, 240, 190, 80)))
        return false;
    data.Add(kResourcesPack, "splash/animation/splash.anim",
             AnimationFile()
                 .Fixed("splash_click", "Transparency", {{0, 0, 1}, {0.6, 0.6, -1}, {1.2, 0, 0}}, "REPEAT")
                 .Document());
    return true;
}

// Writes the rank list and draws a big and a small badge for each rank. The menu scene uses the
// small picture of rank 1 in its rank line and score rows, so the naming must stay in step with
// it.
bool AddRanks(DataSet& data, std::string* error) {
    struct RankInfo {
        int score;
        const char* name;
        uint32_t colour;
    };
    // Sorted by rising score, starting at 0, so a player without points also has a rank. The
    // position sets the number in the file names and the number of marks on the badge.
    const RankInfo ranks[] = {{0, "Recruit", Argb(255, 160, 120, 80)},
                              {1000, "Gunner", Argb(255, 180, 180, 190)},
                              {5000, "Captain", Argb(255, 240, 200, 60)},
                              {20000, "Marshal", Argb(255, 120, 220, 255)}};
    XmlElement root("Ranks");
    for (size_t i = 0; i < std::size(ranks); ++i) {
        const std::string n = std::to_string(i + 1);
        root.Add("Rank")
            .Attr("Name", ranks[i].name)
            .Attr("Score", ranks[i].score)
            .Attr("ImageBig", "ranks/rank_" + n + "_big.png")
            .Attr("ImageSmall", "ranks/rank_" + n + "_small.png");
        for (int big = 0; big < 2; ++big) {
            const double size = big ? 96 : 32;
            Canvas c(static_cast<uint32_t>(size), static_cast<uint32_t>(size));
            c.Circle(size / 2, size / 2, size / 2 - 1, Argb(255, 30, 30, 50));
            // All measures are fractions of the size, so both badges come from the same code: the
            // coloured disc has a radius of 38.4 in the big one and 12.8 in the small one.
            c.Circle(size / 2, size / 2, size / 2 - size / 10, ranks[i].colour);
            for (size_t star = 0; star <= i; ++star) {
                // Centres the i + 1 marks on the badge. For the fourth rank at size 96 the offsets
                // are -1.5, -0.5, 0.5 and 1.5 times 19.2, which gives x = 19.2, 38.4, 57.6 and
                // 76.8. Dividing by 2.0 keeps the half steps that an even number of marks needs.
                const double x = size / 2 + (static_cast<double>(star) - i / 2.0) * size / 5;
                c.Triangle(x, size * 0.3, x - size / 12, size * 0.62, x + size / 12, size * 0.62,
                           Argb(255, 40, 30, 20));
            }
            if (!data.AddPng(kResourcesPack, "ranks/rank_" + n + (big ? "_big.png" : "_small.png"), c, error))
                return false;
        }
    }
    data.Add(kConfigPack, "ranks.xml", root.Document());
    return true;
}

// Writes the game's constants as text. Positions use scene coordinates, in which the visible area
// reaches 400 to each side and 300 up and down.
void AddConstants(DataSet& data) {
    XmlElement root("Constants");
    root.Child("ScreenWidth", std::to_string(kWidth)).Child("ScreenHeight", std::to_string(kHeight));
    root.Child("CursorKoefMin", "0.5").Child("CursorKoefMax", "2");
    // Monsters are born on the left, inside the field but off the screen, where a
    // waiting boss stays out of sight; flying machines drop in from above.
    root.Child("MonstersBirthX", "-500").Child("MonstersBirthY", "340");
    // The birth point must lie inside these limits: -500 is within -520, and 340 is within 380,
    // yet both are outside the visible area.
    root.Child("MonstersXmin", "-520").Child("MonstersXmax", "520");
    root.Child("MonstersYmin", "-380").Child("MonstersYmax", "380");
    // The limits for bullets are 40 beyond the screen on each side, tighter than those for
    // monsters.
    root.Child("BulletsXmin", "-440").Child("BulletsXmax", "440");
    root.Child("BulletsYmin", "-340").Child("BulletsYmax", "340");
    root.Child("StatisticItemTime", "0.8").Child("MusicShuffleTime", "1");
    // Modules, and one stream: both kinds of music play.
    root.Child("MenuTheme", "music/menu.mod").Child("BossTheme", "music/boss.mod");
    // These paths, and the two above, must match the names under which AddMusic stores the tunes.
    root.Child("GameTheme01", "music/game_1.mod").Child("GameTheme02", "music/game_2.wav");
    data.Add(kConfigPack, "constants.xml", root.Document());
}

// Lists the locations in order, each with its animation, splash scene and levels.
void AddLevelSequence(DataSet& data) {
    XmlElement root("LevelSequence");
    for (size_t i = 0; i < std::size(kLocations); ++i) {
        const std::string n = std::to_string(i + 1);
        // Holds on to the new node by reference so that the levels go inside it; nothing is added
        // to root while the reference is in use.
        XmlElement& location = root.Add("Location")
                                   .Attr("Anim", kLocations[i].anim)
                                   .Attr("Splash", "splash/location_" + n + ".scene");
        // The loop counts from 1 but LevelFileName expects a count from zero, hence level - 1.
        // MapType names the map scene and map animation that AddMap stores for the location.
        for (int level = 1; level <= kLevelsPerLocation; ++level) {
            location.Add("Level")
                .Attr("Name", LevelFileName(static_cast<int>(i), level - 1))
                .Attr("MapType", "map_" + n);
        }
    }
    data.Add(kConfigPack, "level_sequence.xml", root.Document());
}

void AddMusic(DataSet& data) {
    // Composes a tune from its style, encodes it as a module and stores the bytes; nothing is read
    // from disk.
    auto module = [&](const std::string& name, const TuneStyle& style) {
        data.Add(kResourcesPack, name, EncodeMod(ComposeTune(style)));
    };
    module("music/menu.mod", {100, 9, {0, 8, 3, 10}, true, 1, false});
    module("music/game_1.mod", {132, 2, {0, 5, 7, 5}, false, 2, true});
    module("music/boss.mod", {150, 4, {0, 1, 0, 6}, true, 4, true});
    data.AddWav(kResourcesPack, "music/game_2.wav", Tune(8, 140, {3, 5, 0, 10}, 3));
}

}  // namespace

// Both numbers count from zero and are raised by one in the name, so (0, 0) gives
// levels/level_1_1.xml. Going through this function keeps the level list and the level files to
// one naming.
std::string LevelFileName(int location, int level) {
    return "levels/level_" + std::to_string(location + 1) + "_" + std::to_string(level + 1) + ".xml";
}

// Returns false as soon as an image cannot be added, with error handed down to the calls that may
// fail. What was added up to then stays in the data set, so the caller should not use it as
// complete.
bool AddShellData(DataSet& data, std::string* error) {
    AddConstants(data);
    AddLevelSequence(data);
    bool ok = true;
    AddLoading(data, error, &ok);
    // AddLoading reports through ok, so that is tested first, and the rest are skipped after the
    // first failure.
    if (!ok || !AddRanks(data, error) || !AddMenuImages(data, error) || !AddMap(data, error) ||
        !AddTutorialAndSplash(data, error))
        return false;
    // The steps from here on have no result to check, so reaching them means that all images are
    // in place.
    data.Add(kResourcesPack, "menu/menu.scene", MenuScene());
    AddMenuAnimations(data);
    AddMusic(data);
    return true;
}

}  // namespace vendrask::demodata

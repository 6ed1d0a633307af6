// Whole games on the demo data, played through the event queue as a player plays them, on a
// clock that advances 1/60 s a frame. Each run is a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/wstring.h"
#include "engine/xml/memory_stream.h"
#include "engine/xml/utf8_reader.h"
#include "engine/xml/xml_document.h"
#include "framework/sound/sound_manager.h"
#include "game/game_main.h"
#include "game/game_state.h"
#include "game/play/heroes/heroes.h"
#include "game/play/hud/game_menu.h"
#include "game/play/level/level.h"
#include "game/play/weapons/bullet.h"
#include "game/play/weapons/weapon.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/ranks.h"
#include "game/shell/screens/game_interface.h"
#include "game/shell/widgets/button.h"
#include "platform/os_text.h"
#include "tests/support/run_in_child.h"
#include "tools/demodata/aiming_player.h"
#include "tools/demodata/game_player.h"

namespace vendrask::demodata {
namespace {

namespace fs = std::filesystem;
using Screens = GameInterface;
using torvane::FixedVector;

fs::path DataFolder() {
    return fs::canonical("/proc/self/exe").parent_path() / "data";
}

std::string ReadFile(const std::string& name) {
    std::ifstream in(DataFolder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(DataFolder() / name, std::ios::binary) << text;
}

std::string Utf8(const torvane::WString& text) {
    return platform::Utf16ToUtf8(std::u16string_view(text.data(), text.size()));
}

// The player files as the game writes them: tab indents and CR LF line ends, numbers as
// single-precision values printed with "%.3f" (settings) or "%.1f" (profiles).
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string Decimals(torvane::Fixed value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals,
                  static_cast<double>(static_cast<float>(value.raw) / 65536.0f));
    return text;
}

const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n\n";

struct SettingsValues {
    torvane::Fixed music;
    torvane::Fixed sound;
    torvane::Fixed mouse;
    bool fullScreen = false;
    bool advancedCursor = false;
    bool showTutorial = false;
};

std::string SettingsFile(const SettingsValues& s) {
    auto flag = [](bool on) { return on ? "true" : "false"; };
    return Crlf(std::string(kDeclaration) + "<Settings>\n\n" +                           //
                "\t<VolumeMusic>" + Decimals(s.music, 3) + "</VolumeMusic>\n" +          //
                "\t<VolumeSound>" + Decimals(s.sound, 3) + "</VolumeSound>\n" +          //
                "\t<MouseSensivity>" + Decimals(s.mouse, 3) + "</MouseSensivity>\n" +    //
                "\t<FullScreen>" + flag(s.fullScreen) + "</FullScreen>\n" +              //
                "\t<AdvancedCursor>" + flag(s.advancedCursor) + "</AdvancedCursor>\n" +  //
                "\t<ShowTutorial>" + flag(s.showTutorial) + "</ShowTutorial>\n\n" + "</Settings>\n");
}

struct ProfileValues {
    std::string name;
    int life = -1;
    int score = 0;
    int level = 0;
    std::string weapon;
    std::string bullet;
    int bombs = 0;
};

// A profile as the players screen creates it and the end of a game leaves it.
ProfileValues Fresh(const std::string& name) {
    ProfileValues values;
    values.name = name;
    return values;
}

std::string ProfilesFile(int active, const std::vector<ProfileValues>& profiles) {
    std::string text = std::string(kDeclaration) + "<Profiles Active=\"" + std::to_string(active) + "\">\n";
    for (const ProfileValues& p : profiles) {
        // The weapon and bullet times are those of the weapon the heroes were given by a
        // bonus; these runs collect none, so they are 0.
        text += "\t<Profile>\n\t\t<Life>" + std::to_string(p.life) + "</Life>\n\t\t<Score>" +
                std::to_string(p.score) + "</Score>\n\t\t<Level>" + std::to_string(p.level) +
                "</Level>\n\t\t<Name>" + p.name + "</Name>\n\t\t<Weapon>" + p.weapon +
                "</Weapon>\n\t\t<WeaponTime>0.0</WeaponTime>\n\t\t<WeaponTimeTotal>0.0</WeaponTimeTotal>\n"
                "\t\t<Bullet>" +
                p.bullet +
                "</Bullet>\n\t\t<BulletTime>0.0</BulletTime>\n\t\t<BulletTimeTotal>0.0</BulletTimeTotal>\n"
                "\t\t<SuperBomb>" +
                std::to_string(p.bombs) + "</SuperBomb>\n\t</Profile>\n";
    }
    return Crlf(text + "</Profiles>\n");
}

struct HighscoreValues {
    std::string name;
    int score;
    std::string date;
};

std::string HighscoresFile(const std::vector<HighscoreValues>& items) {
    std::string text = std::string(kDeclaration) + "<Highscores>\n";
    for (const HighscoreValues& item : items) {
        text += "\t<Item>\n\t\t<Name>" + item.name + "</Name>\n\t\t<Score>" + std::to_string(item.score) +
                "</Score>\n\t\t<Date>" + item.date + "</Date>\n\t</Item>\n";
    }
    return Crlf(text + "</Highscores>\n");
}

// The day the fixed calendar clock starts on, as the highscores date it in UTC.
const char* const kToday = "11/14/23";

// The strict parse: every delimiter, quote, entity and end tag checked.
bool WellFormed(const std::string& text) {
    torvane::MemoryStream stream(reinterpret_cast<const uint8_t*>(text.data()),
                                 static_cast<uint32_t>(text.size()));
    torvane::Utf8Reader reader(stream);
    torvane::XmlDocument document;
    return document.ParseChecked(reader);
}

std::string ScreenName(int id) {
    static const char* const names[] = {"exit",      "main menu", "map",    "game", "options",  "players",
                                        "game type", "highscore", "splash", "help", "tutorial", "loading"};
    return id >= 0 && id < 12 ? names[id] : std::to_string(id);
}

std::vector<std::string> Names(const std::vector<int>& ids) {
    std::vector<std::string> names;
    for (int id : ids) names.push_back(ScreenName(id));
    return names;
}

GameState* GameScreen(GamePlayer& p) {
    return p.Screen() == Screens::kGameScreen ? static_cast<GameState*>(p.Screens()->GetState()) : nullptr;
}

Level* LevelOf(GamePlayer& p) {
    return p.GameLevel();
}

int LevelState(GamePlayer& p) {
    Level* level = LevelOf(p);
    return level && level->GetState() ? level->GetState()->GetId() : -1;
}

// What the heroes carry into the profile when a level is won.
ProfileValues Progress(GamePlayer& p, const std::string& name, int nextLevel) {
    Heroes* heroes = LevelOf(p)->GetHeroes();
    ProfileValues values;
    values.name = name;
    values.life = heroes->GetLife();
    values.score = heroes->GetScore();
    values.level = nextLevel;
    EXPECT_TRUE(heroes->IsWeaponAtDefault() && heroes->IsBulletAtDefault());
    values.weapon = Utf8(heroes->GetWeapon()->GetName());
    values.bullet = Utf8(heroes->GetWeapon()->GetBulletKind());
    values.bombs = heroes->GetBombs();
    return values;
}

std::string LevelLabel(int location, int level) {
    return "Location :" + std::to_string(location + 1) + "  Level :" + std::to_string(level + 1);
}

class DemoPlay : public ::testing::Test {
protected:
    DemoPlay() {
        // The single-instance lock lives in the runtime folder: one of the test's own keeps
        // other games on this machine out of the way.
        char folder[] = "/tmp/vendrask-play-XXXXXX";
        runtime_ = mkdtemp(folder);
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        // The highscores date their entries in local time.
        setenv("TZ", "UTC", 1);
        tzset();
        for (const char* name : {"settings.xml", "profiles.xml", "highscores.xml"})
            fs::remove(DataFolder() / name);
    }
    ~DemoPlay() override {
        unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(runtime_);
    }

    // Runs a game, or games, in a process of its own, which must end well: no failure, no crash, no
    // sanitizer report.
    static void InChild(const std::function<void()>& games) {
        const int code = test_support::RunInChild([&] {
            games();
#if defined(__SANITIZE_ADDRESS__)
            // The process ends without the exit-time leak check: the game's own goes here.
            if (__lsan_do_recoverable_leak_check() != 0) return 2;
#endif
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
        EXPECT_EQ(code, 0) << "the game's process failed (see above) or crashed";
    }

    // One game in a process of its own. Pixels cost most of a frame; one run draws them.
    void Play(uint64_t frameLimit, const std::function<void(GamePlayer&)>& script) {
        InChild([&] {
            GamePlayer player(frameLimit);
            player.DrawPixels(pixels_);
            player.Play(script);
        });
    }

    // From the loading screen to the main menu, as a fresh start shows it.
    static void Start(GamePlayer& p) {
        ASSERT_TRUE(p.AwaitScreen(Screens::kLoadingScreen));
        p.Frames(10);
        p.Key(SDL_SCANCODE_SPACE);
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
    }

    // The name entry of the players screen: rubs out what it shows and types `name`.
    static void TypeName(GamePlayer& p, const std::string& node, const std::string& name) {
        while (p.Text(node).size() > 1) {
            p.Key(SDL_SCANCODE_BACKSPACE);
            p.NextFrame();
        }
        EXPECT_EQ(p.Text(node), "_");
        // The cursor alone is not rubbed out.
        p.Key(SDL_SCANCODE_BACKSPACE);
        p.NextFrame();
        EXPECT_EQ(p.Text(node), "_");
        p.Type(name);
        EXPECT_EQ(p.Text(node), name + "_");
    }

    std::string runtime_;
    bool pixels_ = false;
};

// A fresh install: the first player is named, every level of every location is won (the
// first by destroying everything with F11, the others with F1; the second and the last once
// more after a restart), the splashes lead on, and the end of the game enters the
// highscore and starts the profile over.
TEST_F(DemoPlay, ACampaignFromAFreshInstallToTheEndSplash) {
    const SettingsValues settings{
        torvane::Fixed(0.5), torvane::Fixed(0.25), torvane::Fixed(1), false, false, true};
    WriteFile("settings.xml", SettingsFile(settings));
    Play(40000, [&](GamePlayer& p) {
        Start(p);
        // No profile yet: the menu sends the player to create one, named "Player" until renamed.
        ASSERT_TRUE(p.AwaitScreen(Screens::kPlayersScreen));
        EXPECT_EQ(p.Text("profile_0"), "Player_");
        TypeName(p, "profile_0", "Ada");
        p.Key(SDL_SCANCODE_RETURN);
        p.NextFrame();
        EXPECT_EQ(p.Text("profile_0"), "Ada");
        EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(0, {Fresh("Ada")}));
        p.Click("players_close");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        EXPECT_EQ(p.Text("rank_text_3"), "Ada");

        // A profile without progress has no game to continue: the map follows at once, with
        // the story of the first level.
        p.Click("main_play");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMapScreen));
        EXPECT_EQ(p.Text("location_level"), LevelLabel(0, 0));
        ASSERT_TRUE(p.Await([&] { return p.Shown("map_continue"); }, 300, "the story"));
        p.Click("map_continue");
        p.Frames(30);
        p.Click("map_start");
        // The settings ask for the tutorial; its ok keeps it on.
        ASSERT_TRUE(p.AwaitScreen(Screens::kTutorialScreen));
        p.Click("button_ok");
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameScreen));
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(settings));

        const LevelSequence& sequence = *LevelSequence::Instance();
        const int count = sequence.GetCount();
        std::vector<int> expectedScreens = {Screens::kLoadingScreen,  Screens::kMainMenuScreen,
                                            Screens::kPlayersScreen,  Screens::kMainMenuScreen,
                                            Screens::kGameTypeScreen, Screens::kMapScreen,
                                            Screens::kTutorialScreen};
        ProfileValues progress = Fresh("Ada");
        std::vector<HighscoreValues> scores;
        bool replayed = false;
        for (int index = 0; index < count; ++index) {
            ASSERT_TRUE(
                p.Await([&] { return LevelOf(p) && LevelOf(p)->IsInProgress(); }, 600, "the level's intro"));
            expectedScreens.push_back(Screens::kGameScreen);
            const int location = sequence.GetCurrentLocation();
            EXPECT_EQ(sequence.GetCurrent(), index);
            EXPECT_EQ(LevelOf(p)->GetHeroes()->GetScore(), progress.score);
            EXPECT_EQ(p.Text("level_number_text"),
                      LevelLabel(location, sequence.GetCurrentLevelInLocation()));
            if (index == 0) {
                // Everything on the level is destroyed, as often as it comes, until nothing is left.
                ASSERT_TRUE(p.Await(
                    [&] {
                        if (p.Frame() % 30 == 0) p.Key(SDL_SCANCODE_F11);
                        return LevelState(p) == Level::EndPanelState;
                    },
                    120 * GamePlayer::kFramesPerSecond, "the level to be cleared"));
                EXPECT_GT(LevelOf(p)->GetHeroes()->GetScore(), 0);
                // The panel counts its lines up one after the other; no bullet was fired.
                const std::string total = std::to_string(LevelOf(p)->GetHeroes()->GetScore());
                ASSERT_TRUE(
                    p.Await([&] { return p.Text("total_score_count") == total; }, 600, "the score line"));
                EXPECT_EQ(p.Text("hit_percentage_count"), "0%");
                const std::string monsters = p.Text("monsters_destroyed_count");
                int killed = -1;
                int all = -1;
                EXPECT_EQ(std::sscanf(monsters.c_str(), "%d  ( %d )", &killed, &all), 2) << monsters;
                EXPECT_EQ(monsters, std::to_string(killed) + "  ( " + std::to_string(all) + " )");
                EXPECT_GT(killed, 0);
            } else {
                p.Key(SDL_SCANCODE_F1);
            }
            ASSERT_TRUE(
                p.Await([&] { return p.Shown("end_good_continue"); }, 600, "the end panel of a won level"));
            EXPECT_TRUE(LevelOf(p)->IsWon());
            EXPECT_FALSE(p.Shown("end_bad_restart"));
            const bool last = sequence.IsLast();
            const int score = LevelOf(p)->GetHeroes()->GetScore();
            if ((index == 1 || last) && !replayed) {
                // Played again from the panel: from the profile as the level began; only the
                // end of the game enters the score.
                replayed = true;
                p.Click("end_good_restart");
                ASSERT_TRUE(
                    p.Await([&] { return LevelState(p) == Level::StartState; }, 600, "the level again"));
                EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(0, {progress}));
                if (last) {
                    scores.push_back({"Ada", score, kToday});
                    EXPECT_EQ(ReadFile("highscores.xml"), HighscoresFile(scores));
                } else {
                    EXPECT_FALSE(fs::exists(DataFolder() / "highscores.xml"));
                }
                --index;
                continue;
            }
            replayed = false;
            if (!last) progress = Progress(p, "Ada", index + 1);
            p.Click("end_good_continue");
            ASSERT_TRUE(p.Await(
                [&] { return p.Screen() != Screens::kGameScreen || LevelState(p) == Level::StartState; }, 600,
                "the panel to close"));
            if (last) {
                // The location's splash, then the closing one, each until a left click.
                for (const char* scene : {"location", "end"}) {
                    SCOPED_TRACE(scene);
                    ASSERT_EQ(p.Screen(), Screens::kSplashScreen);
                    expectedScreens.push_back(Screens::kSplashScreen);
                    p.Frames(30);
                    // Keys and the right button do not end a splash.
                    p.Key(SDL_SCANCODE_SPACE);
                    p.Button(SDL_BUTTON_RIGHT, true);
                    p.Button(SDL_BUTTON_RIGHT, false);
                    p.Frames(2);
                    EXPECT_EQ(p.Screen(), Screens::kSplashScreen);
                    p.ClickAt(400, 300);
                    ASSERT_TRUE(p.Await([&] { return p.ScreenHistory().size() > expectedScreens.size(); }, 60,
                                        "the next screen"));
                }
                ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
                expectedScreens.push_back(Screens::kMainMenuScreen);
                scores.insert(scores.begin(), {"Ada", score, kToday});
                EXPECT_EQ(ReadFile("highscores.xml"), HighscoresFile(scores));
                EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(0, {Fresh("Ada")}));
                break;
            }
            EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(0, {progress}));
            EXPECT_FALSE(fs::exists(DataFolder() / "highscores.xml"));
            if (p.Screen() == Screens::kSplashScreen) {
                // A location is done: its splash, then the map of the next one, which starts
                // the level at once although the tutorial is still asked for.
                expectedScreens.push_back(Screens::kSplashScreen);
                EXPECT_NE(sequence.GetCurrentLocation(), location);
                p.Frames(30);
                p.ClickAt(400, 300);
                ASSERT_TRUE(p.AwaitScreen(Screens::kMapScreen));
                expectedScreens.push_back(Screens::kMapScreen);
                EXPECT_EQ(p.Text("location_level"), LevelLabel(sequence.GetCurrentLocation(), 0));
                EXPECT_FALSE(p.Shown("map_continue"));
                p.Click("map_start");
                ASSERT_TRUE(p.AwaitScreen(Screens::kGameScreen));
            } else {
                EXPECT_EQ(sequence.GetCurrentLocation(), location);
            }
        }
        // The profile starts over: the rank line shows the player without the points. The
        // effects the end panel silenced sound again.
        EXPECT_EQ(p.Text("rank_text_3"), "Ada");
        EXPECT_EQ(p.Text("rank_text_2"), Utf8(Ranks::Instance()->GetName(0)));
        EXPECT_EQ(torvane::SoundManager::Instance()->GetEffectsVolume(), settings.sound);
        // The table shows the game's score with its rank.
        p.Frames(30);
        p.Click("main_highscore");
        ASSERT_TRUE(p.AwaitScreen(Screens::kHighscoreScreen));
        expectedScreens.push_back(Screens::kHighscoreScreen);
        p.Frames(30);
        for (size_t row = 0; row < scores.size(); ++row) {
            const std::string node = "highscore_" + std::to_string(row);
            EXPECT_EQ(p.Text("highscore_name", node), "Ada");
            EXPECT_EQ(p.Text("highscore_score_date", node),
                      std::to_string(scores[row].score) + "  (" + kToday + ")");
            EXPECT_EQ(p.Text("highscore_rank", node), Utf8(Ranks::Instance()->GetName(scores[row].score)));
        }
        EXPECT_FALSE(p.Shown("highscore_" + std::to_string(scores.size())));
        p.Key(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        expectedScreens.push_back(Screens::kMainMenuScreen);
        p.Click("main_exit");
        EXPECT_TRUE(p.AwaitExit(300));
        expectedScreens.push_back(Screens::kExitScreen);
        EXPECT_EQ(Names(p.ScreenHistory()), Names(expectedScreens));
    });
    EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(settings));
}

// One player, active, a level into the game.
ProfileValues Ada() {
    ProfileValues ada = Fresh("Ada");
    ada.life = 70;
    ada.score = 1200;
    ada.level = 1;
    return ada;
}

TEST_F(DemoPlay, PauseFreezesTheLevelAndItsMenuButtonLeavesWithoutATrace) {
    const SettingsValues settings{
        torvane::Fixed(0.5), torvane::Fixed(0.25), torvane::Fixed(1), false, false, false};
    WriteFile("settings.xml", SettingsFile(settings));
    const std::string profiles = ProfilesFile(0, {Ada()});
    WriteFile("profiles.xml", profiles);
    Play(6000, [&](GamePlayer& p) {
        Start(p);
        p.Frames(30);
        p.Click("main_play");
        // A profile with progress is asked whether to go on; Escape there goes back.
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameTypeScreen));
        p.Frames(30);
        p.Key(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        p.Click("main_play");
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameTypeScreen));
        p.Click("game_type_continue");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMapScreen));
        EXPECT_EQ(p.Text("location_level"), LevelLabel(0, 1));
        // The location's arrow on the map starts the level like the start button.
        p.Click("arrow_stat_01");
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameScreen));
        GameMenu* menu = GameScreen(p)->GetGameMenu();
        // Escape does nothing while the level waits for its transition.
        ASSERT_EQ(LevelState(p), Level::StartState);
        p.Key(SDL_SCANCODE_ESCAPE);
        p.NextFrame();
        EXPECT_FALSE(menu->IsShown());
        ASSERT_TRUE(p.Await([&] { return LevelState(p) == Level::IntroState; }, 300, "the intro"));
        EXPECT_EQ(LevelOf(p)->GetHeroes()->GetScore(), 1200);
        EXPECT_EQ(LevelOf(p)->GetHeroes()->GetLife(), 70);

        torvane::Animation* intro = LevelOf(p)->GetIntro();
        p.Key(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(p.Await([&] { return menu->IsShown(); }, 10, "the pause menu"));
        const torvane::Fixed frozen = intro->GetTime();
        p.Frames(60);
        EXPECT_EQ(intro->GetTime(), frozen);
        EXPECT_EQ(LevelState(p), Level::IntroState);
        // Back to the game: the level goes on.
        p.Click("return_to_game");
        ASSERT_TRUE(p.Await([&] { return !menu->IsShown(); }, 120, "the pause menu to close"));
        p.Frames(10);
        EXPECT_GT(intro->GetTime(), frozen);

        // In play, the mouse moves the in-game cursor; a click on the heroes' menu button
        // opens the pause menu too.
        ASSERT_TRUE(p.Await([&] { return LevelState(p) == Level::PlayState; }, 600, "the play"));
        torvane::Node* cursor = LevelOf(p)->GetHeroes()->GetCursorNode();
        torvane::Node* menuButton = p.Find("menu_button");
        ASSERT_TRUE(cursor && menuButton);
        Button* button = LevelOf(p)->GetHeroes()->GetMenuButton();
        for (int step = 0; step < 60 && !button->IsHovered(); ++step) {
            // About a unit of the scene for a pixel of motion at the settings' sensitivity of 1;
            // the mouse's downward motion lowers the cursor. The heroes read the motion in the
            // next frame's update.
            const torvane::FixedVector target = menuButton->GetWorldPosition();
            const int dx = static_cast<int>((target.x - cursor->GetX()).raw / 65536);
            const int dy = static_cast<int>((cursor->GetY() - target.y).raw / 65536);
            p.PointTo(p.PointerX() + std::clamp(dx, -40, 40), p.PointerY() + std::clamp(dy, -40, 40));
            p.Frames(2);
        }
        // The button takes a click once its highlight has grown.
        ASSERT_TRUE(p.Await([&] { return button->IsHighlightShown(); }, 60, "the menu button's highlight"));
        p.Button(SDL_BUTTON_LEFT, true);
        ASSERT_TRUE(p.Await([&] { return menu->IsShown(); }, 10, "the pause menu from the menu button"));
        p.Button(SDL_BUTTON_LEFT, false);

        // The pause menu edits the settings like the options screen.
        ASSERT_TRUE(p.Await([&] { return p.Shown("return_to_menu"); }, 60, "the pause menu"));
        p.Click("show_tutorial");
        SettingsValues changed = settings;
        changed.showTutorial = true;
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        p.Click("return_to_menu");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen, 120));
        // Leaving by the pause menu keeps no score and no progress.
        EXPECT_EQ(ReadFile("profiles.xml"), profiles);
        EXPECT_FALSE(fs::exists(DataFolder() / "highscores.xml"));

        // The tutorial asked for in the pause menu comes before the next game started from
        // the menus; its switch turns it off again.
        p.Click("main_play");
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameTypeScreen));
        p.Click("game_type_continue");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMapScreen));
        p.Click("map_start");
        ASSERT_TRUE(p.AwaitScreen(Screens::kTutorialScreen));
        // Escape does nothing on the tutorial.
        p.Key(SDL_SCANCODE_ESCAPE);
        p.Frames(2);
        EXPECT_EQ(p.Screen(), Screens::kTutorialScreen);
        p.Click("options_show");
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        p.Click("button_ok");
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameScreen));
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(settings));
        EXPECT_EQ(Names(p.ScreenHistory()),
                  Names({Screens::kLoadingScreen, Screens::kMainMenuScreen, Screens::kGameTypeScreen,
                         Screens::kMainMenuScreen, Screens::kGameTypeScreen, Screens::kMapScreen,
                         Screens::kGameScreen, Screens::kMainMenuScreen, Screens::kGameTypeScreen,
                         Screens::kMapScreen, Screens::kTutorialScreen, Screens::kGameScreen}));
    });
}

TEST_F(DemoPlay, OptionsAreSavedAtEachChangeAndShownAgainWhenReopened) {
    const SettingsValues settings{
        torvane::Fixed(0.5), torvane::Fixed(0.25), torvane::Fixed(1), false, false, false};
    WriteFile("settings.xml", SettingsFile(settings));
    WriteFile("profiles.xml", ProfilesFile(0, {Ada()}));
    SettingsValues changed = settings;
    Play(4000, [&](GamePlayer& p) {
        Start(p);
        p.Frames(30);
        p.Click("main_options");
        ASSERT_TRUE(p.AwaitScreen(Screens::kOptionsScreen));
        p.Frames(30);
        p.Click("advanced_cursor");
        changed.advancedCursor = true;
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        p.Click("show_tutorial");
        changed.showTutorial = true;
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        // Sliders dragged past their ends stand at their ends.
        p.Drag("volume_music_track", 200, 0);
        changed.music = torvane::Fixed(1);
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        p.Drag("volume_sound_track", -200, 0);
        changed.sound = torvane::Fixed(0);
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        p.Drag("mouse_sensivity_track", 200, 0);
        changed.mouse = Constants::Instance()->CursorKoefMax;
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        // Full screen and back: the controls are found where the fitted frame shows them.
        p.Click("full_screen");
        changed.fullScreen = true;
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        p.Frames(10);
        p.Click("full_screen");
        changed.fullScreen = false;
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        p.Click("options_close");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));

        // Reopened, the screen reads the file again: the thumbs stand where they were left.
        p.Click("main_options");
        ASSERT_TRUE(p.AwaitScreen(Screens::kOptionsScreen));
        p.Frames(30);
        EXPECT_EQ(p.Find("volume_music_track")->GetX(), torvane::Fixed(68));
        EXPECT_EQ(p.Find("volume_sound_track")->GetX(), torvane::Fixed(-68));
        EXPECT_EQ(p.Find("mouse_sensivity_track")->GetX(), torvane::Fixed(68));
        // Escape keeps the sliders' values and closes.
        p.Key(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
        p.Click("main_exit");
        ASSERT_TRUE(p.AwaitExit(300));
        // Written once more as the game ends, unchanged.
        EXPECT_EQ(ReadFile("settings.xml"), SettingsFile(changed));
    });
}

TEST_F(DemoPlay, HelpPagesTurnAndStandStillAtEitherEnd) {
    WriteFile("profiles.xml", ProfilesFile(0, {Ada()}));
    Play(3000, [&](GamePlayer& p) {
        Start(p);
        p.Frames(30);
        p.Click("main_help");
        ASSERT_TRUE(p.AwaitScreen(Screens::kHelpScreen));
        p.Frames(30);
        int pages = 0;
        while (p.Find("help_page_" + std::to_string(pages))) ++pages;
        ASSERT_GE(pages, 2);
        auto shownPages = [&] {
            std::string shown;
            for (int i = 0; i < pages; ++i) shown += p.Shown("help_page_" + std::to_string(i)) ? '#' : '.';
            return shown;
        };
        auto only = [&](int page) {
            std::string shown(static_cast<size_t>(pages), '.');
            shown[static_cast<size_t>(page)] = '#';
            return shown;
        };
        EXPECT_EQ(shownPages(), only(0));
        p.Click("help_prev");
        EXPECT_EQ(shownPages(), only(0));
        for (int page = 1; page < pages; ++page) {
            p.Click("help_next");
            EXPECT_EQ(shownPages(), only(page));
        }
        p.Click("help_next");
        EXPECT_EQ(shownPages(), only(pages - 1));
        p.Click("help_prev");
        EXPECT_EQ(shownPages(), only(pages - 2));
        p.Click("help_close");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        // Opened again, on the first page; Escape leaves.
        p.Click("main_help");
        ASSERT_TRUE(p.AwaitScreen(Screens::kHelpScreen));
        p.Frames(30);
        EXPECT_EQ(shownPages(), only(0));
        p.Key(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        // Alt+F4 ends the game on any screen.
        p.KeyDown(SDL_SCANCODE_LALT, true);
        p.KeyDown(SDL_SCANCODE_F4, true);
        EXPECT_TRUE(p.AwaitExit(10));
    });
}

TEST_F(DemoPlay, HighscoresShowFiveEntriesAPageAndScroll) {
    WriteFile("profiles.xml", ProfilesFile(0, {Ada()}));
    // Twelve entries, out of order: the table sorts them, best first.
    std::vector<HighscoreValues> items;
    for (int i = 0; i < 12; ++i)
        items.push_back(
            {"P" + std::to_string(i), ((i * 7) % 12 + 1) * 500, "01/0" + std::to_string(i % 9 + 1) + "/24"});
    WriteFile("highscores.xml", HighscoresFile(items));
    std::vector<HighscoreValues> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    Play(3000, [&](GamePlayer& p) {
        Start(p);
        p.Frames(30);
        p.Click("main_highscore");
        ASSERT_TRUE(p.AwaitScreen(Screens::kHighscoreScreen));
        p.Frames(30);
        auto page = [&](int first) {
            for (int row = 0; row < 5; ++row) {
                const std::string node = "highscore_" + std::to_string(row);
                const HighscoreValues& item = sorted[static_cast<size_t>(first + row)];
                SCOPED_TRACE(node);
                EXPECT_TRUE(p.Shown(node));
                EXPECT_EQ(p.Text("highscore_number", node), std::to_string(first + row + 1));
                EXPECT_EQ(p.Text("highscore_name", node), item.name);
                EXPECT_EQ(p.Text("highscore_score_date", node),
                          std::to_string(item.score) + "  (" + item.date + ")");
            }
        };
        page(0);
        // One step down of the seven rows that scroll: a tenth of the way, rounded.
        p.Click("highscore_slider_down");
        page(1);
        p.Click("highscore_slider_up");
        page(0);
        p.Drag("highscore_slider", 0, 300);
        page(7);
        // The personal and online buttons only play their press.
        p.Click("highscore_online");
        p.Click("highscore_personal");
        page(7);
        p.Click("highscore_close");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        // Opened again at the top; Escape leaves.
        p.Click("main_highscore");
        ASSERT_TRUE(p.AwaitScreen(Screens::kHighscoreScreen));
        p.Frames(30);
        page(0);
        p.Key(SDL_SCANCODE_ESCAPE);
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
    });
    EXPECT_EQ(ReadFile("highscores.xml"), HighscoresFile(items));
}

TEST_F(DemoPlay, PlayersAreCreatedNamedRefusedATakenNameSelectedAndDeleted) {
    ProfileValues ada = Ada();
    WriteFile("profiles.xml", ProfilesFile(0, {ada}));
    // This run draws its pixels too.
    pixels_ = true;
    Play(6000, [&](GamePlayer& p) {
        Start(p);
        p.Frames(30);
        EXPECT_EQ(p.Text("rank_text_3"), "Ada");
        p.Click("rank_text_4");
        ASSERT_TRUE(p.AwaitScreen(Screens::kPlayersScreen));
        p.Frames(30);
        EXPECT_EQ(p.Text("profile_0"), "Ada");
        EXPECT_FALSE(p.Shown("players_apply"));

        p.Click("players_create");
        EXPECT_TRUE(p.Shown("players_apply"));
        EXPECT_FALSE(p.Shown("players_create"));
        TypeName(p, "profile_1", "Bob");
        p.Click("players_apply");
        EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(1, {ada, Fresh("Bob")}));

        // A name already taken opens the message; after it the entry goes on.
        p.Click("players_create");
        TypeName(p, "profile_2", "Ada");
        p.Click("players_apply");
        EXPECT_TRUE(p.Shown("players_ok"));
        p.Key(SDL_SCANCODE_RETURN);
        p.NextFrame();
        EXPECT_TRUE(p.Shown("players_ok"));
        p.Click("players_ok");
        EXPECT_FALSE(p.Shown("players_ok"));
        EXPECT_EQ(p.Text("profile_2"), "Ada_");
        // Typed characters other than letters, digits, blanks and "_" are ignored.
        TypeName(p, "profile_2", "Cy");
        p.Type("!-");
        EXPECT_EQ(p.Text("profile_2"), "Cy_");
        p.Key(SDL_SCANCODE_RETURN);
        p.NextFrame();
        EXPECT_EQ(p.Text("profile_2"), "Cy");
        EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(2, {ada, Fresh("Bob"), Fresh("Cy")}));

        // Choosing a profile is written with the next save only.
        p.Click("profile_highlight", "profile_0");
        EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(2, {ada, Fresh("Bob"), Fresh("Cy")}));
        p.Click("players_delete");
        EXPECT_TRUE(p.Shown("players_yes"));
        p.Click("players_no");
        EXPECT_FALSE(p.Shown("players_yes"));
        EXPECT_EQ(p.Text("profile_0"), "Ada");
        p.Click("players_delete");
        p.Click("players_yes");
        EXPECT_EQ(p.Text("profile_0"), "Bob");
        EXPECT_EQ(p.Text("profile_2"), "");
        EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(0, {Fresh("Bob"), Fresh("Cy")}));

        // A profile being created is given up by Escape; the one before it is active then.
        p.Click("players_create");
        p.Type("Dee");
        p.Key(SDL_SCANCODE_ESCAPE);
        p.NextFrame();
        EXPECT_EQ(p.Text("profile_2"), "");
        EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(1, {Fresh("Bob"), Fresh("Cy")}));
        // The profile chosen last is the main menu's, and is not written until the next save.
        p.Click("profile_highlight", "profile_0");
        p.Click("players_close");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        EXPECT_EQ(p.Text("rank_text_3"), "Bob");
        EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(1, {Fresh("Bob"), Fresh("Cy")}));
    });
}

// The heroes die: the lost panel, the entry in the highscore table and the profile left as
// it was; a restart plays the level again from the profile, and its second loss leads back
// to the main menu.
TEST_F(DemoPlay, ALostLevelEntersTheScoreAndLeavesTheProfile) {
    WriteFile("settings.xml", SettingsFile({torvane::Fixed(0.5), torvane::Fixed(0.5), torvane::Fixed(1),
                                            false, false, false}));
    const std::string profiles = ProfilesFile(0, {Ada()});
    WriteFile("profiles.xml", profiles);
    const std::vector<HighscoreValues> table = {{"Bob", 900000, "01/02/24"}, {"Cy", 300, "01/03/24"}};
    WriteFile("highscores.xml", HighscoresFile(table));
    Play(40000, [&](GamePlayer& p) {
        Start(p);
        p.Frames(30);
        p.Click("main_play");
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameTypeScreen));
        p.Click("game_type_continue");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMapScreen));
        p.Click("map_start");
        std::vector<HighscoreValues> scores = table;
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            ASSERT_TRUE(p.AwaitScreen(Screens::kGameScreen));
            ASSERT_TRUE(
                p.Await([&] { return LevelOf(p) && LevelOf(p)->IsInProgress(); }, 600, "the level's intro"));
            // The level starts from the profile, whatever the last attempt gained.
            EXPECT_EQ(LevelOf(p)->GetHeroes()->GetScore(), 1200);
            EXPECT_EQ(LevelOf(p)->GetHeroes()->GetLife(), 70);
            // The heroes never fire.
            ASSERT_TRUE(p.Await([&] { return p.Shown("end_bad_restart"); },
                                300 * GamePlayer::kFramesPerSecond, "the heroes to fall"));
            EXPECT_FALSE(LevelOf(p)->IsWon());
            EXPECT_EQ(LevelOf(p)->GetHeroes()->GetLife(), 0);
            EXPECT_TRUE(p.Shown("end_bad_main_menu"));
            EXPECT_FALSE(p.Shown("end_good_continue"));
            EXPECT_FALSE(p.Shown("end_good_restart"));
            scores.push_back({"Ada", LevelOf(p)->GetHeroes()->GetScore(), kToday});
            std::stable_sort(scores.begin(), scores.end(),
                             [](const auto& a, const auto& b) { return a.score > b.score; });
            p.Click(attempt == 0 ? "end_bad_restart" : "end_bad_main_menu");
            ASSERT_TRUE(p.Await(
                [&] { return p.Screen() != Screens::kGameScreen || LevelState(p) == Level::StartState; }, 600,
                "the panel to close"));
            EXPECT_EQ(ReadFile("highscores.xml"), HighscoresFile(scores));
            EXPECT_EQ(ReadFile("profiles.xml"), profiles);
        }
        ASSERT_TRUE(p.AwaitScreen(Screens::kMainMenuScreen));
        // The effects the end panel silenced sound again.
        EXPECT_EQ(torvane::SoundManager::Instance()->GetEffectsVolume(), torvane::Fixed(0.5));
        // A new game instead: the profile starts over before the map of the first level,
        // which tells the story.
        p.Click("main_play");
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameTypeScreen));
        p.Click("game_type_new");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMapScreen));
        EXPECT_EQ(ReadFile("profiles.xml"), ProfilesFile(0, {Fresh("Ada")}));
        EXPECT_EQ(p.Text("location_level"), LevelLabel(0, 0));
        EXPECT_TRUE(p.Await([&] { return p.Shown("map_continue"); }, 300, "the story"));
        EXPECT_EQ(Names(p.ScreenHistory()),
                  Names({Screens::kLoadingScreen, Screens::kMainMenuScreen, Screens::kGameTypeScreen,
                         Screens::kMapScreen, Screens::kGameScreen, Screens::kGameScreen,
                         Screens::kMainMenuScreen, Screens::kGameTypeScreen, Screens::kMapScreen}));
    });
}

// The left button pressed before a level starts (while the screen changes) or during its
// intro and then held: nothing fires before the heroes play; then the shots leave the
// platform at once and keep coming at the weapon's pace, one each time its Shot animation
// has run out (the rest of that frame is dropped, so the pace is the animation's length
// rounded up to whole frames).
TEST_F(DemoPlay, AFireButtonHeldFromBeforePlayFiresAtTheWeaponsPace) {
    WriteFile("settings.xml", SettingsFile({torvane::Fixed(0.5), torvane::Fixed(0.5), torvane::Fixed(1),
                                            false, false, false}));
    WriteFile("profiles.xml", ProfilesFile(0, {Fresh("Ada")}));
    Play(8000, [&](GamePlayer& p) {
        Start(p);
        p.Frames(30);
        p.Click("main_play");
        ASSERT_TRUE(p.AwaitScreen(Screens::kMapScreen));
        ASSERT_TRUE(p.Await([&] { return p.Shown("map_continue"); }, 300, "the story"));
        p.Click("map_continue");
        p.Frames(30);
        p.Click("map_start");
        ASSERT_TRUE(p.AwaitScreen(Screens::kGameScreen));
        // The third level follows a win with the button still held: the heroes let
        // go of nothing they saw, yet a press in the next intro must fire too.
        enum Pressed { kBeforeStart, kDuringIntro, kDuringIntroAfterAHeldWin };
        for (const Pressed pressed : {kBeforeStart, kDuringIntro, kDuringIntroAfterAHeldWin}) {
            const bool beforeStart = pressed == kBeforeStart;
            SCOPED_TRACE(beforeStart              ? "pressed before the level starts"
                         : pressed == kDuringIntro ? "pressed during the intro"
                                                   : "pressed during the intro after a win with it held");
            ASSERT_TRUE(p.Await([&] { return LevelOf(p) != nullptr; }, 60, "the level"));
            if (beforeStart) {
                ASSERT_EQ(LevelState(p), Level::StartState);
            } else {
                ASSERT_TRUE(p.Await([&] { return LevelState(p) == Level::IntroState; }, 600, "the intro"));
                p.Frames(30);
            }
            p.Button(SDL_BUTTON_LEFT, true);
            Heroes* heroes = LevelOf(p)->GetHeroes();
            HeroShots shots;
            bool early = false;
            ASSERT_TRUE(p.Await(
                [&] {
                    early = early || !shots.Look(*LevelOf(p)).empty();
                    return heroes->GetStateId() == Heroes::PlayState;
                },
                600, "the heroes to play"));
            EXPECT_FALSE(early) << "a shot before the heroes play";
            EXPECT_EQ(LevelState(p), Level::PlayState);
            const uint64_t play = p.Frame();
            std::vector<uint64_t> fired;
            while (p.Frame() < play + 8 * GamePlayer::kFramesPerSecond) {
                p.NextFrame();
                const FixedVector platform = *heroes->GetPosition();
                for (const FixedVector& at : shots.Look(*LevelOf(p))) {
                    // From the gun on the platform, which stands at the column.
                    EXPECT_LT(std::abs((at.x - platform.x).raw), 120 << 16) << fired.size();
                    EXPECT_LT(std::abs((at.y - platform.y).raw), 30 << 16) << fired.size();
                    fired.push_back(p.Frame());
                }
            }
            ASSERT_FALSE(fired.empty()) << "the held button never fired";
            EXPECT_LE(fired.front() - play, 2u) << "the first shot came late";
            // The fewest frames, each 1/60 s as the game measures it, that make up the Shot.
            const torvane::Fixed frame = MeasureFrameTime(1, 1.0f / GamePlayer::kFramesPerSecond);
            const int64_t shot = heroes->GetWeapon()->GetShot()->GetDuration().raw;
            const uint64_t pace = static_cast<uint64_t>((shot + frame.raw - 1) / frame.raw);
            for (size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], pace) << i;
            EXPECT_GE(fired.size(), 8 * GamePlayer::kFramesPerSecond / pace);
            std::printf("%zu shots in 8 s, one each %llu frames\n", fired.size(),
                        static_cast<unsigned long long>(pace));
            // Win the level, letting go in play or, before the last case, only once
            // the end panel shows; the next one is pressed for during its intro.
            const bool holdThroughTheWin = pressed == kDuringIntro;
            if (!holdThroughTheWin) {
                p.Button(SDL_BUTTON_LEFT, false);
                p.NextFrame();
            }
            p.Key(SDL_SCANCODE_F1);
            ASSERT_TRUE(p.Await([&] { return p.Shown("end_good_continue"); }, 600, "the end panel"));
            if (pressed == kDuringIntroAfterAHeldWin) break;
            if (holdThroughTheWin) {
                p.Button(SDL_BUTTON_LEFT, false);
                p.NextFrame();
            }
            p.Click("end_good_continue");
            ASSERT_TRUE(p.Await([&] { return LevelState(p) == Level::StartState; }, 600, "the next level"));
        }
    });
}

// One level of a scripted campaign: where it is, the life the heroes began it with, how
// long it was played (from the start of play to the end panel, in game seconds) and the
// life they left it with.
struct LevelRun {
    int location = 0;
    int level = 0;
    int lifeBefore = 0;
    double seconds = 0;
    int life = 0;
    bool won = false;
};

// A fresh install played from the first level on by the scripted player, each level from
// the life the last one left, without the debug keys, until a level is lost or the last
// one is won. Starts on the main menu.
std::vector<LevelRun> PlayCampaign(GamePlayer& p, AimingPlayer& player) {
    std::vector<LevelRun> runs;
    p.Frames(30);
    p.Click("main_play");
    if (!p.AwaitScreen(Screens::kMapScreen)) return runs;
    p.Await([&] { return p.Shown("map_continue"); }, 300, "the story");
    p.Click("map_continue");
    p.Frames(30);
    p.Click("map_start");
    const LevelSequence& sequence = *LevelSequence::Instance();
    for (;;) {
        if (!p.AwaitScreen(Screens::kGameScreen) ||
            !p.Await([&] { return LevelState(p) == Level::PlayState; }, 600, "the play"))
            break;
        LevelRun run;
        run.location = sequence.GetCurrentLocation();
        run.level = sequence.GetCurrentLevelInLocation();
        run.lifeBefore = LevelOf(p)->GetHeroes()->GetLife();
        const uint64_t start = p.Frame();
        if (!player.PlayLevel(p, 300 * GamePlayer::kFramesPerSecond)) break;
        const Level& level = *LevelOf(p);
        run.seconds = static_cast<double>(p.Frame() - start) / GamePlayer::kFramesPerSecond;
        run.won = level.IsWon();
        run.life = level.GetHeroes()->GetLife();
        runs.push_back(run);
        const int shots = level.GetHeroBulletsHit() + level.GetHeroBulletsMissed();
        std::printf(
            "Level %d-%d: %s after %.1f s, life %d -> %d; %d of %d enemies destroyed, %d%% of %d shots hit\n",
            run.location + 1, run.level + 1, run.won ? "won" : "lost", run.seconds, run.lifeBefore, run.life,
            level.GetMonstersKilled(), level.GetMonstersTotal(),
            level.GetHeroBulletsHit() * 100 / std::max(shots, 1), shots);
        if (!run.won || sequence.IsLast()) break;
        p.Click("end_good_continue");
        p.Await([&] { return p.Screen() != Screens::kGameScreen || LevelState(p) == Level::StartState; }, 600,
                "the panel to close");
        if (p.Screen() == Screens::kSplashScreen) {
            // A location is done: its splash, then the map of the next one.
            p.Frames(30);
            p.ClickAt(400, 300);
            if (!p.AwaitScreen(Screens::kMapScreen)) break;
            p.Click("map_start");
        }
    }
    return runs;
}

// A scripted player plays the campaign from a fresh install as a new player would: it
// aims at the enemy nearest to the platform after a reaction time of about 250 ms (a
// normal spread of 50 ms, drawn for each new target), with an aim that is off by a normal
// spread of 16 pixels (drawn again for each shot), so that a quarter to two fifths of
// its shots miss; it holds the left button while there is an enemy on the screen, catches the
// bonuses that come close and drops its super bombs when the screen fills up. At that
// rate it wins all nine levels, each from the life the last one left; firing at half the
// weapon's pace, the same player falls in the second or the third location.
TEST_F(DemoPlay, AScriptedPlayerWinsTheCampaignAtAFairRateAndLosesItAtHalf) {
    struct Case {
        const char* name;
        double fireRate;
        bool winsAll;
    };
    for (const Case& c : {Case{"the fair rate", 1.0, true}, Case{"half the rate", 0.5, false}}) {
        SCOPED_TRACE(c.name);
        WriteFile("settings.xml", SettingsFile({torvane::Fixed(0.5), torvane::Fixed(0.5), torvane::Fixed(1),
                                                false, false, false}));
        WriteFile("profiles.xml", ProfilesFile(0, {Fresh("Ada")}));
        Play(9 * 300 * GamePlayer::kFramesPerSecond, [&](GamePlayer& p) {
            AimingPlayer::Manner manner;
            manner.fireRate = c.fireRate;
            AimingPlayer player(20231114, manner);
            Start(p);
            const std::vector<LevelRun> runs = PlayCampaign(p, player);
            ASSERT_FALSE(runs.empty());
            for (size_t i = 0; i < runs.size(); ++i) {
                SCOPED_TRACE(i);
                // Each level goes on with the life the last one left; the first has it all.
                EXPECT_EQ(runs[i].lifeBefore,
                          i == 0 ? LevelOf(p)->GetHeroes()->GetMaxLife() : runs[i - 1].life);
                // Every level but the last one played is won.
                if (i + 1 < runs.size()) {
                    EXPECT_TRUE(runs[i].won);
                }
            }
            const LevelRun& last = runs.back();
            if (c.winsAll) {
                EXPECT_EQ(static_cast<int>(runs.size()), LevelSequence::Instance()->GetCount());
                EXPECT_TRUE(last.won);
                EXPECT_GT(last.life, 0);
            } else {
                EXPECT_FALSE(last.won);
                EXPECT_EQ(last.life, 0);
                EXPECT_GE(last.location, 1) << "lost in the first location";
            }
        });
    }
}

#ifndef VENDRASK_SOAK_SECONDS
#define VENDRASK_SOAK_SECONDS 180
#endif

// Every control of the game's screens, the exit of the main menu left out so that the soak
// keeps playing.
const char* const kControls[] = {"main_play",
                                 "main_players",
                                 "main_options",
                                 "main_highscore",
                                 "main_help",
                                 "rank_text_4",
                                 "game_type_new",
                                 "game_type_continue",
                                 "game_type_close",
                                 "map_start",
                                 "map_menu",
                                 "map_continue",
                                 "players_close",
                                 "players_create",
                                 "players_delete",
                                 "players_apply",
                                 "players_cancel",
                                 "players_yes",
                                 "players_no",
                                 "players_ok",
                                 "options_close",
                                 "full_screen",
                                 "advanced_cursor",
                                 "show_tutorial",
                                 "highscore_close",
                                 "highscore_personal",
                                 "highscore_online",
                                 "highscore_slider_up",
                                 "highscore_slider_down",
                                 "help_next",
                                 "help_prev",
                                 "help_close",
                                 "button_ok",
                                 "options_show",
                                 "return_to_game",
                                 "return_to_menu",
                                 "end_good_continue",
                                 "end_good_restart",
                                 "end_bad_restart",
                                 "end_bad_main_menu"};

const SDL_Scancode kSoakKeys[] = {
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_F1,
    SDL_SCANCODE_F2,     SDL_SCANCODE_F3,    SDL_SCANCODE_F4,     SDL_SCANCODE_F5,        SDL_SCANCODE_F6,
    SDL_SCANCODE_F7,     SDL_SCANCODE_F8,    SDL_SCANCODE_F11,    SDL_SCANCODE_A,         SDL_SCANCODE_7,
    SDL_SCANCODE_LEFT,   SDL_SCANCODE_TAB};

// Minutes of game time of a seeded random player: pointer moves, clicks on whatever is there
// or on the controls shown, keys and typed text. Nothing crashes, and the player files stay
// files that the strict parse takes.
TEST_F(DemoPlay, ASoakOfRandomInputKeepsThePlayerFilesWellFormed) {
    WriteFile("settings.xml", SettingsFile({torvane::Fixed(0.5), torvane::Fixed(0.5), torvane::Fixed(1),
                                            false, false, true}));
    WriteFile("profiles.xml", ProfilesFile(0, {Fresh("Ada")}));
    const uint64_t frames = VENDRASK_SOAK_SECONDS * GamePlayer::kFramesPerSecond;
    auto wellFormed = [&](uint64_t frame) {
        for (const char* name : {"settings.xml", "profiles.xml", "highscores.xml"}) {
            if (!fs::exists(DataFolder() / name)) continue;
            EXPECT_TRUE(WellFormed(ReadFile(name))) << name << " at frame " << frame;
        }
    };
    // A click that lands on the main menu's exit ends a game; the next one, a process of its
    // own with a random stream of its own, reads what the last one wrote.
    const fs::path playedFile = fs::path(runtime_) / "played";
    int games = 0;
    for (uint64_t played = 0; played < frames; ++games) {
        fs::remove(playedFile);
        InChild([&] {
            std::mt19937 random(20231114 + games);
            auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
            GamePlayer player(frames - played + 600);
            player.AllowExit(true);
            player.Play([&](GamePlayer& p) {
                Start(p);
                while (played + p.Frame() < frames) {
                    if (chance(35))
                        p.PointTo(static_cast<int>(random() % 800), static_cast<int>(random() % 600));
                    if (chance(12)) p.Button(random() % 4 == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT, true);
                    if (chance(12)) {
                        p.Button(SDL_BUTTON_LEFT, false);
                        p.Button(SDL_BUTTON_RIGHT, false);
                    }
                    if (chance(4)) {
                        const char* control = kControls[random() % std::size(kControls)];
                        int x = 0;
                        int y = 0;
                        if (p.WindowPoint(control, &x, &y)) p.ClickAt(x, y);
                    }
                    if (chance(3)) p.Key(kSoakKeys[random() % std::size(kSoakKeys)]);
                    if (chance(1)) p.Type(random() % 2 ? "Zed 9" : "\xc3\xa9");
                    if (p.Frame() % 1200 == 0) wellFormed(played + p.Frame());
                    p.NextFrame();
                }
            });
            std::ofstream(playedFile) << std::max<uint64_t>(player.Frame(), 1);
        });
        uint64_t frame = 0;
        if (!(std::ifstream(playedFile) >> frame)) break;
        played += frame;
        wellFormed(played);
    }
    std::printf("The soak played %d games\n", games);
    for (const char* name : {"settings.xml", "profiles.xml"}) EXPECT_TRUE(WellFormed(ReadFile(name))) << name;
}

}  // namespace
}  // namespace vendrask::demodata

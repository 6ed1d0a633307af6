/*
 * Builds a LoadingState over small data files and checks what it mounts, shows, reports and
 * answers as the next screen. Mounting and checking run inside the constructor, so a test first
 * writes its archives and loose files, then builds the state and reads the results. Events go in
 * through the dispatcher, and GetNext turns them into a screen; heroes are made there and not when
 * the key arrives. The heroes maker is replaced by one that records its calls in two globals,
 * which the fixture resets. Message boxes are seen only after WatchBoxes.
 */
#include "game/shell/screens/loading_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/loader/loader.h"
#include "platform/os_test_hooks.h"
#include "tests/engine/files/pak_fixture.h"
#include "tests/game/shell/screens/screen_fixture.h"
#include "tests/game/shell/widgets/widget_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;
using torvane::kEventDown;
using torvane::kEventUp;

// The heroes cannot be made in this library; a marker stands in for them and
// its deletion is counted.
char heroesMarker;
// Global because MakeMarker is a plain function with no access to the fixture. Several tests run
// in one process, so what one leaves here would be seen by the next without the reset in the
// constructor.
std::vector<torvane::WString> heroesFiles;
int heroesDeleted = 0;

// The pointer is only ever compared, never followed: it points at a single char. The deleter
// therefore must not free it and just counts, which lets a test see when an owner lets go.
GameInterface::HeroesPtr MakeMarker(const torvane::WString& file) {
    heroesFiles.push_back(file);
    return GameInterface::HeroesPtr(reinterpret_cast<Heroes*>(&heroesMarker),
                                    [](Heroes*) { ++heroesDeleted; });
}

// Fills the loading picture, so finding it at the middle pixel (32, 24) proves that the scene was
// really drawn and not merely loaded.
constexpr uint32_t kBlue = 0xFF2040E0;
constexpr const char* kScene = "<Scene><Camera Name=\"camera\"/></Scene>";
// A display file that reads without complaint; the table of broken files below starts from it in
// every round.
constexpr const char* kGameInfo = "<GameInfo ScoreSpeed='1' ScoreLength='6'/>";

class LoadingStateTest : public testing::ScreenTest {
protected:
    // The loose files written here are those LoadingState insists on, so a test that adds nothing
    // gets no message box. The maker has to be set before a state is asked for its next screen
    // after a key.
    LoadingStateTest() {
        heroesFiles.clear();
        heroesDeleted = 0;
        LoadingState::SetHeroesMaker(MakeMarker);
        // The maps of the fixture's sequence, and the in-game display's file.
        for (const char* map : {"map/hill.scene", "map/lake.scene"})
            data_.Write(map, "<Scene><Camera Name=\"camera\"/></Scene>");
        data_.Write("game_info.xml", kGameInfo);
        for (const char* scene : {"level/level.scene", "game_info/game_menu.scene"})
            data_.Write(scene, kScene);
    }
    // The box observer captures this fixture, so it must be taken off before the fixture is gone.
    // The maker is static to LoadingState and would otherwise stay replaced for tests elsewhere.
    ~LoadingStateTest() override {
        LoadingState::SetHeroesMaker(nullptr);
        platform::test_hooks::SetMessageBoxObserver(nullptr);
    }

    // The animation moves the node "bar" from 0 to 8 along x in one second, which the animation
    // test relies on. Both archives are readable; Damage can then replace either of them.
    void WritePacks() {
        data_.WritePak(
            "loading.pak",
            {{"loading/loading.scene",
              "<Scene><Camera Name=\"camera\"/><Node Name=\"bar\"/>"
              "<Image><Source>loading/blue.png</Source></Image></Scene>"},
             {"loading/blue.png", torvane::testing::SolidPng(kWidth, kHeight, kBlue)},
             {"loading/animation/loading.anim", testing::LinearAnimation("Xpos", 0, 8, 1, "bar")}});
        data_.WritePak("resources.pak", {{"heroes.xml", "<Heroes/>"}});
    }
    // Copies the view manager's list into a vector so that it can be compared whole, which checks
    // count, order and identity in one step.
    std::vector<torvane::Camera*> Listed() const {
        std::vector<torvane::Camera*> cameras;
        for (torvane::Camera* camera : views_.GetCameras()) cameras.push_back(camera);
        return cameras;
    }

    // Notes the text of every message box in boxes_.
    void WatchBoxes() {
        platform::test_hooks::SetMessageBoxObserver([this](const std::u16string&, const std::u16string& text,
                                                           platform::BoxIcon) { boxes_.push_back(text); });
    }
    // Overwrites the archive, so it has to come after WritePacks, which would put a good one back.
    // The entry is the same for either archive name.
    void Damage(const std::string& archive, torvane::testing::PakDamage damage) const {
        torvane::testing::WriteDamagedPak((data_.Path() / archive).string(), {{"heroes.xml", "<Heroes/>"}},
                                          damage);
    }

    // On the exit screen: the test builds the loading screen itself.
    testing::TestScreens interface_{GameInterface::kExitScreen};
    // Stays empty until WatchBoxes is called, so an empty list means "nothing told" only after
    // that call. Loops clear it at the start of each round.
    std::vector<std::u16string> boxes_;
};

TEST_F(LoadingStateTest, DamagedLoadingArchiveIsToldAndEndsTheRunAtOnce) {
    WatchBoxes();
    for (auto damage : torvane::testing::kPakDamages) {
        SCOPED_TRACE(torvane::testing::DamageName(damage));
        boxes_.clear();
        WritePacks();
        Damage("loading.pak", damage);
        LoadingState loading(&interface_);
        // Comparing the whole vector also catches a second box, for instance one about a scene
        // that could not be found after the archive had failed.
        EXPECT_EQ(boxes_, std::vector<std::u16string>{u"Can not read loading.pak."});
        // Neither its scene from loose files nor the long mount that follows.
        EXPECT_EQ(loader_->GetPackCount(), 0u);
        EXPECT_TRUE(Listed().empty());
        // A key press normally leads on to the menu and makes the heroes. After a failed archive
        // it must change nothing.
        dispatcher_.Dispatch(testing::Key(kEventDown, 'A'));
        EXPECT_EQ(loading.GetNext(), GameInterface::kExitScreen);
        EXPECT_TRUE(heroesFiles.empty());
    }
}

TEST_F(LoadingStateTest, DamagedResourcesArchiveIsToldOverTheLoadingSceneAndEndsTheRun) {
    WatchBoxes();
    for (auto damage : torvane::testing::kPakDamages) {
        SCOPED_TRACE(torvane::testing::DamageName(damage));
        boxes_.clear();
        WritePacks();
        Damage("resources.pak", damage);
        LoadingState loading(&interface_);
        EXPECT_EQ(boxes_, std::vector<std::u16string>{u"Can not read resources.pak."});
        // loading.pak is intact here, so its picture is on screen although the second archive
        // failed. This is the difference from a damaged loading.pak, where no camera is listed.
        EXPECT_EQ(At(Frame(), 32, 24), kBlue);
        // No key was sent, so the exit can only come from the failed mount.
        EXPECT_EQ(loading.GetNext(), GameInterface::kExitScreen);
    }
}

// A map scene that cannot be read is told once the archives are mounted,
// and the run ends without waiting for the key; one in an archive will do.
TEST_F(LoadingStateTest, TheScenesOfEveryScreenAndTheDisplaysFileMustRead) {
    WatchBoxes();
    const std::string map = "<Scene><Camera Name=\"camera\"/></Scene>";
    // Keeps the menu scene already in the folder, because two of the cases destroy it and the
    // following rounds need it back.
    std::ifstream menuFile(data_.Path() / "menu/menu.scene", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string menu((std::istreambuf_iterator<char>(menuFile)), std::istreambuf_iterator<char>());
    // With an empty text each round would restore a broken menu scene, and the cases would fail
    // for the wrong reason.
    ASSERT_FALSE(menu.empty());
    struct Case {
        const char* what;
        const char* file;   // written with `bytes`, or removed when they are null
        const char* bytes;
        bool archived;      // the hill's scene only in the resources archive
        // Null when no box is expected; the state then has to go on waiting for the key.
        const char16_t* told;
    };
    const Case cases[] = {
        {"a missing map", "map/lake.scene", nullptr, false, u"Can not read map/lake.scene."},
        {"a map that does not parse", "map/hill.scene", "<Scene>", false, u"Can not read map/hill.scene."},
        {"a map in the archive", "map/hill.scene", nullptr, true, nullptr},
        {"every map loose", nullptr, nullptr, false, nullptr},
        {"no menu scene", "menu/menu.scene", nullptr, false, u"Can not read menu/menu.scene."},
        {"a cut menu scene", "menu/menu.scene", "<Scene><Camera", false, u"Can not read menu/menu.scene."},
        {"no level scene", "level/level.scene", nullptr, false, u"Can not read level/level.scene."},
        {"an empty pause menu scene", "game_info/game_menu.scene", "", false,
         u"Can not read game_info/game_menu.scene."},
        {"no display file", "game_info.xml", nullptr, false, u"Can not read game_info.xml."},
        {"an empty display file", "game_info.xml", "", false, u"Can not read game_info.xml."},
        {"a cut display file", "game_info.xml", "<GameInfo ScoreSpeed='1'", false,
         u"Can not read game_info.xml."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round first puts all the files back, since the round before may have removed or
        // cut one. Exactly one file is then wrong, and the box must name that one.
        boxes_.clear();
        for (const char* name : {"map/hill.scene", "map/lake.scene"}) data_.Write(name, map);
        data_.Write("game_info.xml", kGameInfo);
        data_.Write("menu/menu.scene", menu);
        for (const char* scene : {"level/level.scene", "game_info/game_menu.scene"})
            data_.Write(scene, kScene);
        // An archive left by the archived case would still hold the hill's scene and could hide
        // its absence in a later round.
        std::filesystem::remove(data_.Path() / "resources.pak");
        if (c.archived) data_.WritePak("resources.pak", {{"heroes.xml", "<Heroes/>"}, {"map/hill.scene", map}});
        if (c.file != nullptr) {
            // Removing comes first, so null bytes leave the file missing, while "" is not null and
            // leaves an empty file. Both must be told in the same words.
            std::filesystem::remove(data_.Path() / c.file);
            if (c.bytes != nullptr) data_.Write(c.file, c.bytes);
        }
        LoadingState loading(&interface_);
        const std::vector<std::u16string> told =
            c.told ? std::vector<std::u16string>{c.told} : std::vector<std::u16string>{};
        EXPECT_EQ(boxes_, told);
        // No key is sent in this test: the exit answer comes from the failed check alone, and
        // without a failure the screen stays.
        EXPECT_EQ(loading.GetNext(), c.told ? GameInterface::kExitScreen : GameInterface::kLoadingScreen);
    }
}

TEST_F(LoadingStateTest, ShowsItsSceneAtOnceAndMountsBothArchives) {
    WritePacks();
    LoadingState loading(&interface_);
    EXPECT_EQ(loader_->GetPackCount(), 2u);
    ASSERT_NE(loading.GetCamera(), nullptr);
    // The fixture's own machine stands on the exit screen and lists no camera, so the one found
    // must belong to the loading screen.
    EXPECT_EQ(Listed(), std::vector<torvane::Camera*>{loading.GetCamera()});
    EXPECT_EQ(At(Frame(), 32, 24), kBlue);
    EXPECT_EQ(loading.GetRoot()->GetName(), torvane::WString(u"LoadingState: root"));
}

TEST_F(LoadingStateTest, AnimationPlaysOnWithoutEnd) {
    WritePacks();
    LoadingState loading(&interface_);
    torvane::Node* bar = loading.GetRoot()->FindByName(u"bar", true);
    // Half of the one second run from 0 to 8 puts the bar at 4.
    loading.Update(Fixed(0.5));
    EXPECT_EQ(bar->GetX(), Fixed(4));
    // The total is now 1.5 seconds, past the end of the animation; time alone must not end the
    // wait.
    loading.Update(Fixed(1));
    EXPECT_EQ(loading.GetNext(), GameInterface::kLoadingScreen);
}

TEST_F(LoadingStateTest, AnyKeyOrButtonGoingDownEndsTheWait) {
    struct Case {
        torvane::EventPtr event;
        bool ends;
    };
    const Case cases[] = {
        {testing::Key(kEventDown, 'A'), true},
        {testing::MouseButton(kEventDown, 1), true},
        {testing::MouseButton(kEventDown, 2), true},
        {testing::Key(kEventUp, 'A'), false},
        {testing::MouseButton(kEventUp, 1), false},
        {testing::MouseMove(), false},
        {torvane::EventPtr(new torvane::Event(torvane::kEventActivate)), false},
    };
    // A key ends the wait for good, so every event needs a new state, and the recorded files are
    // cleared with it.
    for (const Case& c : cases) {
        heroesFiles.clear();
        auto loading = std::make_unique<LoadingState>(&interface_);
        EXPECT_EQ(loading->GetNext(), GameInterface::kLoadingScreen);
        dispatcher_.Dispatch(c.event);
        EXPECT_EQ(loading->GetNext(),
                  c.ends ? GameInterface::kMainMenuScreen : GameInterface::kLoadingScreen);
        // The file is asked for once when the wait ends, and not at all while it goes on.
        EXPECT_EQ(heroesFiles,
                  c.ends ? std::vector<torvane::WString>{u"heroes.xml"} : std::vector<torvane::WString>{});
    }
}

TEST_F(LoadingStateTest, HeroesGoToTheMachineReplacingAnyItHeld) {
    LoadingState loading(&interface_);
    dispatcher_.Dispatch(testing::Key(kEventDown, 'A'));
    EXPECT_EQ(loading.GetNext(), GameInterface::kMainMenuScreen);
    EXPECT_EQ(interface_.GetHeroes(), reinterpret_cast<Heroes*>(&heroesMarker));
    // Still 0, so the heroes were handed to the machine and not dropped after being made.
    EXPECT_EQ(heroesDeleted, 0);
    // After the key, every GetNext makes heroes again. The second set replaces the first in the
    // machine, and the first is deleted: one deletion.
    loading.GetNext();
    EXPECT_EQ(heroesDeleted, 1);
}

TEST_F(LoadingStateTest, QuitEndsTheRunWithoutHeroes) {
    LoadingState loading(&interface_);
    dispatcher_.Dispatch(testing::Key(kEventDown, 'A'));
    // Quit is set after the key but before GetNext. The heroes are made in GetNext, and quit is
    // decided ahead of that, so none are made.
    interface_.SetQuit(true);
    EXPECT_EQ(loading.GetNext(), GameInterface::kExitScreen);
    EXPECT_TRUE(heroesFiles.empty());
    EXPECT_EQ(interface_.GetHeroes(), nullptr);
}

// A missing archive is not an error, unlike a damaged one: there is no box and no exit, and Update
// has to cope without a scene.
TEST_F(LoadingStateTest, MissingArchivesAndSceneStillWaitForAKey) {
    WatchBoxes();
    LoadingState loading(&interface_);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(loader_->GetPackCount(), 0u);
    EXPECT_EQ(loading.GetCamera(), nullptr);
    EXPECT_TRUE(Listed().empty());
    loading.Update(Fixed(1));
    EXPECT_EQ(loading.GetNext(), GameInterface::kLoadingScreen);
}

TEST_F(LoadingStateTest, LeavesTheDrawListAndTheDispatcherWhenDestroyed) {
    WritePacks();
    // Taken before the state exists, so listeners that others have registered do not matter; the
    // state adds exactly one and takes it away again.
    const uint32_t listeners = dispatcher_.Count();
    auto loading = std::make_unique<LoadingState>(&interface_);
    EXPECT_EQ(dispatcher_.Count(), listeners + 1);
    loading.reset();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(dispatcher_.Count(), listeners);
}

TEST_F(LoadingStateTest, TheScreenMachineStartsHereAndMovesToTheMainMenu) {
    WritePacks();
    // Without a profile the main menu would send the player on to the players screen.
    AddProfile("Ann");
    // The real machine with its default start, not the TestScreens that the other tests place on a
    // chosen screen.
    GameInterface screens;
    ASSERT_NE(screens.GetState(), nullptr);
    EXPECT_EQ(screens.GetState()->GetId(), GameInterface::kLoadingScreen);
    EXPECT_EQ(At(Frame(), 32, 24), kBlue);
    screens.Update(Fixed(0.1));
    EXPECT_EQ(screens.GetState()->GetId(), GameInterface::kLoadingScreen);
    dispatcher_.Dispatch(testing::MouseButton(kEventDown, 2));
    // The first short frame left the screen as it was; with the press in between, one more frame
    // is enough to reach the menu.
    screens.Update(Fixed(0.1));
    EXPECT_EQ(screens.GetState()->GetId(), GameInterface::kMainMenuScreen);
    EXPECT_EQ(screens.GetHeroes(), reinterpret_cast<Heroes*>(&heroesMarker));
}

}  // namespace
}  // namespace vendrask

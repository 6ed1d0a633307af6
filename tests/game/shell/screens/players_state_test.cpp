/*
 * Drives the profile screen of the menu with key events and direct button presses, then compares
 * the shown labels, the enabled buttons, the profile list in memory and the text of profiles.xml.
 * A test first sets up the menu scene and the profiles, then opens the screen, because the screen
 * works on what exists by then. A name being entered is already a profile in the list, with a
 * trailing "_" as its cursor, so many checks expect that underscore until the entry is accepted.
 * Accepting strips it and writes the file, while giving up removes the profile again if others
 * remain.
 */
#include "game/shell/screens/players_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/shell/screens/front_end_fixture.h"

namespace vendrask {
namespace {

using testing::LinearAnimation;
using torvane::Fixed;
using Names = std::vector<std::string>;

class PlayersStateTest : public testing::FrontEndTest {
protected:
    PlayersStateTest() {
        // Both dialog animations run from 0 to 10 in half a second, a slope of 20 per second. They
        // are on disk before a screen is opened.
        data_.Write("menu/animation/profile_yesno.anim", LinearAnimation("Xpos", 0, 10, 0.5));
        data_.Write("menu/animation/profile_ok.anim", LinearAnimation("Ypos", 0, 10, 0.5));
        MakePlayersMenu();
    }
    // The profile list and every button but the one named.
    void MakePlayersMenu(const std::string& without = "") {
        std::string nodes;
        // Six name nodes, profile_0 to profile_5, one for each profile the screen can hold.
        for (int i = 0; i < 6; ++i)
            nodes += TextNode("profile_" + std::to_string(i), "<Node Name=\"profile_highlight\"/>");
        // An empty name equals none of these, so the default argument leaves all eight buttons in
        // the scene.
        for (const char* button : {"close", "create", "delete", "apply", "cancel", "yes", "no", "ok"}) {
            if (button != without) nodes += std::string("<Node Name=\"players_") + button + "\"/>";
        }
        MakeMenu(nodes);
    }
    std::unique_ptr<PlayersState> Open() { return std::make_unique<PlayersState>(&owner_); }
    std::string Shown(int index) const { return Text(Find(("profile_" + std::to_string(index)).c_str())); }
    // The key code stays 'A' whatever the text is, so a "7" or a space appearing in the entry can
    // only come from the event's text.
    void Type(const char16_t* text) { Send(KeyDown('A', text)); }
    // Hands the button straight to the screen's handler, with no pointer position or mouse event
    // involved.
    void Press(PlayersState& screen, int button) { screen.OnPress(screen.GetButton(button)); }
    // Which of the eight buttons are enabled, as a string of 0 and 1.
    static std::string Enabled(const PlayersState& screen) {
        // The flags follow the numeric order of the button constants, so those must stay
        // consecutive from kClose to kOk and in the order of the legend below. A button whose node
        // is missing from the scene still has an object here and is counted like the others.
        std::string flags;
        for (int i = PlayersState::kClose; i <= PlayersState::kOk; ++i)
            flags += screen.GetButton(i)->IsEnabled() ? '1' : '0';
        return flags;
    }
    //                                      close create delete apply cancel yes no ok
    static constexpr const char* kBrowsing = "11100000";
    // Naming a profile leaves only apply and cancel enabled. The dialogs have masks of their own:
    // 00000110 for the question and 00000001 for the message.
    static constexpr const char* kEntry = "00011000";
};

TEST_F(PlayersStateTest, WithoutProfilesTheEntryOpensOnPlayerAndAcceptingStoresIt) {
    MakeProfiles({}, -1);
    auto screen = Open();
    EXPECT_TRUE(screen->IsEditing());
    EXPECT_EQ(Shown(0), "Player_");
    EXPECT_EQ(Enabled(*screen), kEntry);
    // Key 13 is Enter and accepts like the apply button: "Player_" loses its cursor and becomes
    // "Player" in the list, on the label and in the file.
    Send(KeyDown(13));
    EXPECT_FALSE(screen->IsEditing());
    EXPECT_EQ(Enabled(*screen), kBrowsing);
    EXPECT_EQ(ProfileNames(), Names{"Player"});
    EXPECT_EQ(Shown(0), "Player");
    EXPECT_NE(ReadData("profiles.xml").find("<Name>Player</Name>"), std::string::npos);
}

// A menu scene without the profile list would leave the first profile's
// entry with nothing to accept; the stored name is accepted instead.
TEST_F(PlayersStateTest, WithoutNameNodesTheFirstProfileIsAcceptedAsPlayer) {
    // Enter and the apply button are separate ways to accept, so each gets a fresh menu, profile
    // list and screen.
    for (const bool enter : {true, false}) {
        std::string nodes;
        for (const char* button : {"close", "create", "delete", "apply", "cancel", "yes", "no", "ok"})
            nodes += std::string("<Node Name=\"players_") + button + "\"/>";
        // Has to come before Open, so that the screen is built on this scene and not on the full
        // one from the constructor.
        MakeMenu(nodes);
        MakeProfiles({}, -1);
        auto screen = Open();
        ASSERT_TRUE(screen->IsEditing());
        if (enter) {
            Send(KeyDown(13));
        } else {
            Press(*screen, PlayersState::kApply);
        }
        EXPECT_FALSE(screen->IsEditing()) << enter;
        EXPECT_EQ(Enabled(*screen), kBrowsing) << enter;
        EXPECT_EQ(ProfileNames(), Names{"Player"}) << enter;
        EXPECT_NE(ReadData("profiles.xml").find("<Name>Player</Name>"), std::string::npos) << enter;
    }
}

TEST_F(PlayersStateTest, TypedNameIsStoredWithoutTheCursor) {
    MakeProfiles({"Ann"}, 0);
    auto screen = Open();
    EXPECT_EQ(Enabled(*screen), kBrowsing);
    // There is one switch per profile, and the checked one marks the active profile.
    EXPECT_EQ(screen->GetSwitchCount(), 1);
    EXPECT_TRUE(screen->GetSwitch(0)->IsChecked());
    Press(*screen, PlayersState::kCreate);
    EXPECT_EQ(Shown(1), "_");
    EXPECT_EQ(Enabled(*screen), kEntry);
    Type(u"B");
    Type(u"o");
    EXPECT_EQ(Shown(1), "Bo_");
    Press(*screen, PlayersState::kApply);
    EXPECT_EQ(ProfileNames(), (Names{"Ann", "Bo"}));
    // The new profile, at index 1 behind Ann, is the active one after it is accepted.
    EXPECT_EQ(profiles_->GetActive(), 1);
    EXPECT_NE(ReadData("profiles.xml").find("<Name>Bo</Name>"), std::string::npos);
}

// The comparison leaves the cursor out: the entry reads "Ann_" but still collides with the stored
// "Ann".
TEST_F(PlayersStateTest, TakenNameOpensTheMessageAndOkGoesBackToTheEntry) {
    MakeProfiles({"Ann"}, 0);
    auto screen = Open();
    Press(*screen, PlayersState::kCreate);
    for (const char16_t* key : {u"A", u"n", u"n"}) Type(key);
    Send(KeyDown(13));
    EXPECT_TRUE(screen->IsOkShown());
    EXPECT_EQ(Enabled(*screen), "00000001");
    // Typing waits while the message is open.
    Type(u"x");
    EXPECT_EQ(Shown(1), "Ann_");
    Press(*screen, PlayersState::kOk);
    EXPECT_FALSE(screen->IsOkShown());
    EXPECT_TRUE(screen->IsEditing());
    EXPECT_EQ(Enabled(*screen), kEntry);
    EXPECT_EQ(Shown(1), "Ann_");
    // Names compare with case.
    Send(KeyDown(8));
    // Backspace has turned "Ann_" into "An_", so this gives "AnN", which differs from the taken
    // name in case alone.
    Type(u"N");
    Press(*screen, PlayersState::kApply);
    EXPECT_EQ(ProfileNames(), (Names{"Ann", "AnN"}));
}

TEST_F(PlayersStateTest, OnlyLettersDigitsUnderscoresAndSpacesAreTyped) {
    // Input is UTF-16 as key events carry it, and the expected label is UTF-8 with the cursor at
    // its end. A typed underscore is an ordinary character, hence "__". The last row is a
    // surrogate pair, and neither of its two units counts as a letter.
    const struct {
        const char16_t* typed;
        const char* shown;
    } cases[] = {
        {u"!", "_"},
        {u"-", "_"},
        {u"7", "7_"},
        {u"_", "__"},
        {u" ", " _"},
        {u"\u00e9", "\u00e9_"},
        {u"\u0436", "\u0436_"},
        {u"", "_"},
        // Several units at once keep only the acceptable ones, so nothing
        // else reaches the profiles file.
        {u"a\u0001<b", "ab_"},
        {u"-a", "a_"},
        {u"\U0001F600", "_"},
    };
    // Every row starts from a new list and a new screen, so the entry is a bare "_" before the
    // text arrives.
    for (const auto& c : cases) {
        MakeProfiles({"Ann"}, 0);
        auto screen = Open();
        Press(*screen, PlayersState::kCreate);
        Type(c.typed);
        EXPECT_EQ(Shown(1), c.shown) << testing::Narrow(c.typed);
    }
}

// On an empty entry there is nothing before the cursor, and the cursor itself must survive. With
// "xy_" the y goes and "x_" is left.
TEST_F(PlayersStateTest, BackspaceRemovesTheCharacterBeforeTheCursor) {
    MakeProfiles({"Ann"}, 0);
    auto screen = Open();
    Press(*screen, PlayersState::kCreate);
    Send(KeyDown(8));
    EXPECT_EQ(Shown(1), "_");
    Type(u"x");
    Type(u"y");
    Send(KeyDown(8));
    EXPECT_EQ(Shown(1), "x_");
}

TEST_F(PlayersStateTest, NameWiderThanTheLimitTakesNoMoreCharacters) {
    MakeProfiles({"Ann"}, 0);
    auto screen = Open();
    Press(*screen, PlayersState::kCreate);
    torvane::Node* node = Find("profile_1");
    Fixed width;
    // Stops after the first W that takes the label past the limit. The bound of 200 ends the loop
    // even if the width never grows, and the assertion below then fails.
    for (int i = 0; i < 200 && width <= PlayersState::kMaxNameWidth; ++i) {
        Type(u"W");
        node->GetFixed(torvane::Key(torvane::SceneKey::Width), width);
    }
    // The width is tested before a character is added, so the accepted name may end up wider than
    // the limit by its last character. Only the next one is refused.
    ASSERT_GT(width, PlayersState::kMaxNameWidth);
    const std::string full = Shown(1);
    Type(u"W");
    EXPECT_EQ(Shown(1), full);
    Send(KeyDown(8));
    // A full entry can still be shortened. W is one byte in UTF-8, so the size drops by exactly
    // one.
    EXPECT_EQ(Shown(1).size(), full.size() - 1);
}

// An input method can commit many characters in one event; the limit holds
// for each of them as if typed one by one.
TEST_F(PlayersStateTest, ACommitOfManyCharactersStopsAtTheLimit) {
    MakeProfiles({"Ann"}, 0);
    auto screen = Open();
    Press(*screen, PlayersState::kCreate);
    const std::u16string many(200, u'W');
    for (char16_t unit : many) Type(std::u16string(1, unit).c_str());
    const std::string oneByOne = Shown(1);
    // The size includes the cursor, so fewer than 199 of the 200 characters were taken. Without
    // this, a limit that was never reached would make the comparison below meaningless.
    ASSERT_LT(oneByOne.size(), many.size()) << "the limit stops the typing";
    // Cancelling removes the profile, so the next one created takes index 1 again and both runs
    // read the same label.
    Press(*screen, PlayersState::kCancel);

    Press(*screen, PlayersState::kCreate);
    Type(many.c_str());
    EXPECT_EQ(Shown(1), oneByOne);
    Type(u"W");
    EXPECT_EQ(Shown(1), oneByOne);
}

TEST_F(PlayersStateTest, AcceptingNothingTypedDoesNothing) {
    MakeProfiles({"Ann"}, 0);
    auto screen = Open();
    Press(*screen, PlayersState::kCreate);
    Press(*screen, PlayersState::kApply);
    Send(KeyDown(13));
    EXPECT_TRUE(screen->IsEditing());
    // The unfinished profile stays in the list, holding nothing but its cursor.
    EXPECT_EQ(ProfileNames(), (Names{"Ann", "_"}));
}

TEST_F(PlayersStateTest, GivingUpTheEntryRemovesTheNewProfileUnlessItIsTheOnlyOne) {
    for (bool escape : {false, true}) {
        MakeProfiles({}, -1);
        auto screen = Open();
        if (escape)
            Send(KeyDown(27));
        else
            Press(*screen, PlayersState::kCancel);
        // The only profile cannot be given up: the entry stays open and its name keeps the cursor.
        EXPECT_TRUE(screen->IsEditing()) << escape;
        EXPECT_EQ(ProfileNames(), Names{"Player_"});

        MakeProfiles({"Ann", "Bob"}, 0);
        screen = Open();
        Press(*screen, PlayersState::kCreate);
        if (escape)
            Send(KeyDown(27));
        else
            Press(*screen, PlayersState::kCancel);
        EXPECT_FALSE(screen->IsEditing()) << escape;
        EXPECT_EQ(Enabled(*screen), kBrowsing);
        EXPECT_EQ(ProfileNames(), (Names{"Ann", "Bob"}));
        // Index 0 was active before the creation and 2 during it. After the removal it is 1, the
        // profile in front of the removed one, not the earlier choice.
        EXPECT_EQ(profiles_->GetActive(), 1);
        EXPECT_EQ(Shown(2), "");
        EXPECT_EQ(screen->GetSwitchCount(), 2);
        EXPECT_TRUE(screen->GetSwitch(1)->IsChecked());
        // Escape ends only the entry here. While browsing, the same key leads to the main menu.
        EXPECT_EQ(screen->GetNext(), GameInterface::kPlayersScreen);
    }
}

TEST_F(PlayersStateTest, ChosenProfileIsActiveButWrittenOnlyWithTheNextSave) {
    MakeProfiles({"Ann", "Bob"}, 0);
    auto screen = Open();
    screen->OnPress(screen->GetSwitch(1));
    EXPECT_EQ(profiles_->GetActive(), 1);
    EXPECT_FALSE(screen->GetSwitch(0)->IsChecked());
    EXPECT_TRUE(screen->GetSwitch(1)->IsChecked());
    // The file still holds index 0 although the list in memory has moved to 1, so choosing a
    // profile alone writes nothing.
    EXPECT_NE(ReadData("profiles.xml").find("Active=\"0\""), std::string::npos);
    Send(KeyDown(27));
    EXPECT_EQ(screen->GetNext(), GameInterface::kMainMenuScreen);
}

TEST_F(PlayersStateTest, SwitchesDoNotLeaveTheProfileBeingNamed) {
    MakeProfiles({"Ann", "Bob"}, 0);
    auto screen = Open();
    Press(*screen, PlayersState::kCreate);
    screen->OnPress(screen->GetSwitch(0));
    // The profile being named is at index 2 and stays active. Were the switch obeyed, the next
    // character would go into Ann's name.
    EXPECT_EQ(profiles_->GetActive(), 2);
    Type(u"C");
    EXPECT_EQ(Shown(0), "Ann");
    EXPECT_EQ(Shown(2), "C_");
    Press(*screen, PlayersState::kCancel);
    EXPECT_EQ(ProfileNames(), (Names{"Ann", "Bob"}));
}

TEST_F(PlayersStateTest, DeletionAsksFirstAndKeepsTheLastProfile) {
    MakeProfiles({"Ann", "Bob"}, 1);
    auto screen = Open();
    Press(*screen, PlayersState::kDelete);
    EXPECT_TRUE(screen->IsYesNoShown());
    EXPECT_EQ(Enabled(*screen), "00000110");
    // Escape waits for the answer.
    Send(KeyDown(27));
    EXPECT_EQ(screen->GetNext(), GameInterface::kPlayersScreen);
    Press(*screen, PlayersState::kNo);
    EXPECT_FALSE(screen->IsYesNoShown());
    EXPECT_EQ(Enabled(*screen), kBrowsing);
    EXPECT_EQ(ProfileNames(), (Names{"Ann", "Bob"}));

    // Deletion applies to the active profile, here Bob at index 1. His label must be emptied too,
    // as its node stays in the scene.
    Press(*screen, PlayersState::kDelete);
    Press(*screen, PlayersState::kYes);
    EXPECT_EQ(ProfileNames(), Names{"Ann"});
    EXPECT_EQ(Shown(1), "");
    EXPECT_EQ(ReadData("profiles.xml").find("Bob"), std::string::npos);
    EXPECT_EQ(Enabled(*screen), kBrowsing);

    // The question is asked even for the last profile. Yes then closes it without deleting.
    Press(*screen, PlayersState::kDelete);
    Press(*screen, PlayersState::kYes);
    EXPECT_FALSE(screen->IsYesNoShown());
    EXPECT_EQ(ProfileNames(), Names{"Ann"});
}

TEST_F(PlayersStateTest, SeventhProfileIsNotCreated) {
    MakeProfiles({"a", "b", "c", "d", "e", "f"}, 0);
    auto screen = Open();
    Press(*screen, PlayersState::kCreate);
    EXPECT_FALSE(screen->IsEditing());
    EXPECT_EQ(profiles_->GetCount(), 6);
    EXPECT_EQ(Enabled(*screen), kBrowsing);
}

TEST_F(PlayersStateTest, LeavingKeepsTheNamesInTheMenuScene) {
    MakeProfiles({"Ann"}, 0);
    // Destroys the screen at once. The label node belongs to the menu scene, so it can still be
    // read afterwards.
    Open().reset();
    EXPECT_EQ(Shown(0), "Ann");
}

// A menu scene without the button that answers the shown dialog: Escape
// answers in its place, as that button would; with the button there it
// still waits for the click.
TEST_F(PlayersStateTest, WithoutItsAnswerButtonEscapeClosesTheDialog) {
    struct Case {
        const char* without;
        bool taken_name;  // the name-exists message, else the yes/no question
        bool closes;
    };
    // Escape acts only for the missing button that would dismiss the dialog, which is "no" for the
    // question and "ok" for the message. A missing "yes" changes nothing, because "no" can still
    // be clicked.
    const Case cases[] = {
        {"no", false, true}, {"yes", false, false}, {"", false, false},
        {"ok", true, true},  {"", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.taken_name ? "ok" : "yes/no") + " without " + c.without);
        MakePlayersMenu(c.without);
        MakeProfiles({"Ann", "Bob"}, 1);
        auto screen = Open();
        if (c.taken_name) {
            // Two profiles exist, so the entry is at index 2 and its "Ann" collides with index 0.
            Press(*screen, PlayersState::kCreate);
            for (const char16_t* key : {u"A", u"n", u"n"}) Type(key);
            Send(KeyDown(13));
            ASSERT_TRUE(screen->IsOkShown());
        } else {
            Press(*screen, PlayersState::kDelete);
            ASSERT_TRUE(screen->IsYesNoShown());
        }
        Send(KeyDown(27));
        EXPECT_EQ(screen->GetNext(), GameInterface::kPlayersScreen) << "the screen stays";
        if (c.taken_name) {
            EXPECT_EQ(screen->IsOkShown(), !c.closes);
            EXPECT_EQ(Enabled(*screen), c.closes ? kEntry : "00000001");
            EXPECT_TRUE(screen->IsEditing());
            EXPECT_EQ(Shown(2), "Ann_") << "the entry goes on with its text";
        } else {
            EXPECT_EQ(screen->IsYesNoShown(), !c.closes);
            // With the "yes" node missing the mask is still 00000110, since the flag belongs to
            // the button object and not to its node.
            EXPECT_EQ(Enabled(*screen), c.closes ? kBrowsing : "00000110");
            EXPECT_EQ(ProfileNames(), (Names{"Ann", "Bob"})) << "nothing deleted";
        }
    }
}

}  // namespace
}  // namespace vendrask

/*
 * Tests the sequence of levels read from XML, where locations hold levels and the levels of all
 * locations share one run of indexes. SetCurrent moves along that run, and the getters answer for
 * the current level and its location. The constructor reads the file and publishes the object
 * through Instance when the XML parses, so the fixture only has to write a file and build a
 * sequence.
 */
#include "game/shell/data/level_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/shell/shell_data_folder.h"

namespace vendrask {
namespace {

using testing::ShellDataFolder;
using torvane::WString;

// Two locations: the first with levels a and b (a stray element between
// them), the second with c.
const char* const kTwoLocations =
    "<Sequence>"
    "<Location Anim='map/one' Splash='splash/one'>"
    "<Level Name='a.xml' MapType='hill'/><Note/><Level Name='b.xml' MapType='lake'/>"
    "</Location>"
    "<Other Anim='x' Splash='y'><Level Name='z.xml' MapType='z'/></Other>"
    "<Location anim='map/two' SPLASH='splash/two'><Level name='c.xml' maptype='town'/></Location>"
    "</Sequence>";

class LevelSequenceTest : public ::testing::Test {
protected:
    LevelSequence& Load(const std::string& xml) {
        data_.Write("level_sequence.xml", xml);
        // The new sequence is built, and publishes itself, before the assignment destroys the old
        // one. The old one's destructor must therefore leave Instance alone when it points to
        // another object. References from earlier calls are dead after this.
        sequence_ = std::make_unique<LevelSequence>(WString("level_sequence.xml"));
        return *sequence_;
    }

    ShellDataFolder data_;
    std::unique_ptr<LevelSequence> sequence_;
};

// Attribute names match in any case. The Other element is skipped together with the level inside
// it and takes no location number, so c.xml is in location 1.
TEST_F(LevelSequenceTest, ReadsLocationsAndTheirLevels) {
    LevelSequence& sequence = Load(kTwoLocations);
    EXPECT_EQ(LevelSequence::Instance(), &sequence);
    ASSERT_EQ(sequence.GetCount(), 3);
    const struct {
        const char* name;
        int location, inLocation;
        const char *mapType, *anim, *splash;
    } levels[] = {
        {"a.xml", 0, 0, "hill", "map/one", "splash/one"},
        {"b.xml", 0, 2, "lake", "map/one", "splash/one"},  // the stray element counts
        {"c.xml", 1, 0, "town", "map/two", "splash/two"},
    };
    for (int i = 0; i < 3; ++i) {
        sequence.SetCurrent(i);
        EXPECT_EQ(sequence.GetCurrentName(), WString(levels[i].name));
        EXPECT_EQ(sequence.GetCurrentLocation(), levels[i].location);
        EXPECT_EQ(sequence.GetCurrentLevelInLocation(), levels[i].inLocation);
        EXPECT_EQ(sequence.GetCurrentMapType(), WString(levels[i].mapType));
        EXPECT_EQ(sequence.GetCurrentAnim(), WString(levels[i].anim));
        EXPECT_EQ(sequence.GetCurrentSplash(), WString(levels[i].splash));
    }
}

// The steps build on one another, because the flag compares the new level's location with that of
// the level before. Setting 2 again clears it, while the rejected 3 and -1 leave it true.
TEST_F(LevelSequenceTest, MovesAndTellsWhenTheLocationChanged) {
    LevelSequence& sequence = Load(kTwoLocations);
    EXPECT_EQ(sequence.GetCurrent(), 0);
    EXPECT_FALSE(sequence.LocationChanged());
    const struct {
        int index;
        int current;
        bool changed;
    } steps[] = {
        {1, 1, false},                 // within the first location
        {2, 2, true},                  // into the second
        {3, 2, true},                  // past the end: nothing changes, not even the flag
        {-1, 2, true}, {2, 2, false},  // the same level again
        {0, 0, true},                  // back to the first location
    };
    for (const auto& step : steps) {
        sequence.SetCurrent(step.index);
        EXPECT_EQ(sequence.GetCurrent(), step.current) << step.index;
        EXPECT_EQ(sequence.LocationChanged(), step.changed) << step.index;
    }
}

TEST_F(LevelSequenceTest, LastLevelAndEmptySequenceAreLast) {
    LevelSequence& sequence = Load(kTwoLocations);
    EXPECT_FALSE(sequence.IsLast());
    sequence.SetCurrent(2);
    EXPECT_TRUE(sequence.IsLast());

    // An empty root still parses, so the sequence is published. It has no current level: the
    // getters checked here give empty strings and 0.
    LevelSequence& empty = Load("<Sequence/>");
    EXPECT_EQ(LevelSequence::Instance(), &empty);
    EXPECT_TRUE(empty.IsLast());
    EXPECT_EQ(empty.GetCurrentName(), WString());
    EXPECT_EQ(empty.GetCurrentSplash(), WString());
    EXPECT_EQ(empty.GetCurrentLocation(), 0);
}

// A location is kept whole or not at all: in the second case the complete level c is lost along
// with the broken d. Reading also ends there, so the complete location that follows, with level e,
// is not added and the count is 1 in each case.
TEST_F(LevelSequenceTest, MissingAttributeEndsTheReadingWithoutHalfALocation) {
    const struct {
        const char* what;
        const char* third;  // what follows the first location
    } cases[] = {
        {"location without Splash", "<Location Anim='m'><Level Name='c' MapType='t'/></Location>"},
        {"level without MapType",
         "<Location Anim='m' Splash='s'><Level Name='c' MapType='t'/><Level Name='d'/></Location>"},
        {"level without Name", "<Location Anim='m' Splash='s'><Level MapType='t'/></Location>"},
    };
    for (const auto& c : cases) {
        LevelSequence& sequence = Load(
            std::string("<S><Location Anim='a' Splash='s'><Level Name='a' MapType='m'/>") + "</Location>" +
            c.third + "<Location Anim='b' Splash='t'><Level Name='e' MapType='m'/></Location></S>");
        EXPECT_EQ(LevelSequence::Instance(), &sequence) << c.what;
        ASSERT_EQ(sequence.GetCount(), 1) << c.what;
        EXPECT_EQ(sequence.GetCurrentName(), WString("a"));
        sequence.SetCurrent(1);
        EXPECT_EQ(sequence.GetCurrent(), 0) << c.what;
    }
}

TEST_F(LevelSequenceTest, UnreadableFileLeavesItUnpublished) {
    for (const char* bytes : {"", "<S><Location Anim='a'"}) {
        LevelSequence& sequence = Load(bytes);
        EXPECT_EQ(LevelSequence::Instance(), nullptr) << bytes;
        EXPECT_EQ(sequence.GetCount(), 0);
    }
    // Removes the fixture's sequence first, so that the null below depends on the missing file
    // alone.
    sequence_.reset();
    LevelSequence missing(WString("level_sequence_missing.xml"));
    EXPECT_EQ(LevelSequence::Instance(), nullptr);
}

}  // namespace
}  // namespace vendrask

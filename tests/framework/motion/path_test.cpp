/*
 * Drives each kind of path through fixed time steps and compares the resulting points with values
 * worked out by hand. The Libraries helper writes the XML into a temporary folder and builds a
 * loader, the speed library and the path library on it, in that order. Find hands out a path that
 * the test places, updates and reads back. A path gets its speed from a controller named in its
 * Speed element, and that name is looked up in the speed library while the path file is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "framework/loader/loader.h"
#include "framework/motion/path_library.h"
#include "framework/motion/path_line_circle.h"
#include "framework/motion/path_line_segment.h"
#include "framework/motion/speed_library.h"
#include "tests/framework/framework_test_env.h"
#include "tests/support/xml_text.h"

using namespace torvane;

namespace {

// Fixed keeps 16 fractional bits, so a raw value of 65536 is 1.0.
double D(Fixed f) {
    return static_cast<double>(f.raw) / 65536.0;
}

constexpr const char* kSpeeds = R"(<house_speed>
    <ten><SpeedAcceleration Speed="10"/></ten>
    <one><SpeedAcceleration Speed="1"/></one>
</house_speed>)";

// A loader on a folder holding the two library files, and the libraries as
// the game builds them: speeds first.
struct Libraries {
    // The files must be written before the libraries are built, as each reads its file on
    // construction. Null speeds writes no speed file, which leaves SpeedLibrary::Instance() null
    // while the paths are read.
    explicit Libraries(const std::string& paths, const char* speeds = kSpeeds) {
        if (speeds != nullptr) folder.Write("house_speed.xml", speeds);
        folder.Write("house_path.xml", "<house_path>" + paths + "</house_path>");
        loader = std::make_unique<Loader>(folder.Root());
        speed_library = std::make_unique<SpeedLibrary>(u"house_speed.xml");
        path_library = std::make_unique<PathLibrary>(u"house_path.xml");
    }
    std::unique_ptr<Path> Find(const char16_t* name) const { return path_library->Find(name); }

    // Members are destroyed in reverse order: the libraries, then the loader, and the folder with
    // its files last.
    torvane::testing::DataFolder folder;
    std::unique_ptr<Loader> loader;
    std::unique_ptr<SpeedLibrary> speed_library;
    std::unique_ptr<PathLibrary> path_library;
};

TEST(SpeedLibrary, PublishesOnlyWhenItsFileYieldsBytes) {
    torvane::testing::DataFolder folder;
    Loader loader(folder.Root());
    {
        // The object itself exists, but with no file to read it doesn't become the instance.
        SpeedLibrary missing(u"house_speed.xml");
        EXPECT_EQ(SpeedLibrary::Instance(), nullptr);
    }
    folder.Write("house_speed.xml", kSpeeds);
    {
        SpeedLibrary library(u"house_speed.xml");
        EXPECT_EQ(SpeedLibrary::Instance(), &library);
        EXPECT_EQ(library.Find(u"ten")->GetSpeed(), Fixed(10));
        EXPECT_EQ(library.Find(u"eleven"), nullptr);
    }
    // The destructor has withdrawn the instance, so no dangling pointer is left for the next test.
    EXPECT_EQ(SpeedLibrary::Instance(), nullptr);
}

TEST(PathLine, MovesAlongItsNormalisedDirection) {
    // In "tiny", 0.0001 is between 6 and 7 raw units of 1/65536, and its square is far less than
    // one unit.
    Libraries libraries(
        R"(<line><PathLine DirectionX="3" DirectionY="4"><Speed><ten/></Speed></PathLine></line>
        <still><PathLine><Speed><ten/></Speed></PathLine></still>
        <tiny><PathLine DirectionX="0.0001"><Speed><ten/></Speed></PathLine></tiny>
        <loose><PathLine DirectionX="1"/></loose>)");
    auto line = libraries.Find(u"line");
    ASSERT_NE(line, nullptr);
    line->SetPosition({Fixed(1), Fixed(2)});
    // (3, 4) has length 5 and becomes (0.6, 0.8). At speed 10 one second adds (6, 8) to the start
    // (1, 2), giving (7, 10).
    line->Update(Fixed(1));
    EXPECT_NEAR(D(line->GetPosition().x), 7.0, 0.01);
    EXPECT_NEAR(D(line->GetPosition().y), 10.0, 0.01);

    // No direction, a direction too short to have a length, no controller:
    // the point stays.
    for (const char16_t* name : {u"still", u"tiny", u"loose"}) {
        auto path = libraries.Find(name);
        ASSERT_NE(path, nullptr);
        path->Update(Fixed(1));
        EXPECT_EQ(path->GetPosition(), FixedVector());
    }
}

TEST(PathWave, FollowsASineAboutWhereItWasPlaced) {
    Libraries libraries(
        R"(<wave><PathWave Amplitude="10" Period="3.14159" Phase="0"><Speed><ten/></Speed></PathWave></wave>
        <left><PathWave Amplitude="10" Period="3.14159" ToLeft="true"><Speed><ten/></Speed></PathWave></left>)");
    auto wave = libraries.Find(u"wave");
    wave->SetPosition({Fixed(), Fixed(50)});
    // Period multiplies the elapsed time: 0.5 x 3.14159 is about 1.571, whose sine is 1, so y is
    // 50 + 10. Meanwhile x runs on at the speed, 10 x 0.5 = 5.
    wave->Update(Fixed(0.5));
    EXPECT_NEAR(D(wave->GetPosition().y), 60.0, 0.01);
    EXPECT_EQ(wave->GetPosition().x, Fixed(5));

    auto left = libraries.Find(u"left");
    left->SetPosition({Fixed(), Fixed(50)});
    left->Update(Fixed(0.5));
    EXPECT_EQ(left->GetPosition().x, Fixed(-5));
    // A clone waves about the position it was cloned at.
    auto clone = left->Clone();
    // The clone keeps the time already run, so its angle goes on from 1.571 to 3.14159, where the
    // sine is near 0 and y stays near 60. A clone that restarted its time would reach 70, and one
    // that kept the old centre line would fall to 50.
    clone->Update(Fixed(0.5));
    EXPECT_NEAR(D(clone->GetPosition().y), 60.0 + 10.0 * std::sin(3.14159), 0.01);
}

TEST(PathLineSegment, RunsEachSegmentForItsTimeDroppingTheOvershoot) {
    Libraries libraries(R"(<zig><PathLineSegment>
            <Segment Time="1" DirectionX="1" DirectionY="0"/>
            <Segment Time="2" DirectionX="0" DirectionY="2"/>
            <Speed><ten/></Speed></PathLineSegment></zig>
        <empty><PathLineSegment><Speed><ten/></Speed></PathLineSegment></empty>)");
    auto zig = libraries.Find(u"zig");
    auto& segments = static_cast<PathLineSegment&>(*zig);
    EXPECT_EQ(segments.GetTimeLeft(), Fixed(1));
    auto expect_at = [&](double x, double y) {
        EXPECT_NEAR(D(zig->GetPosition().x), x, 0.001);
        EXPECT_NEAR(D(zig->GetPosition().y), y, 0.001);
    };
    zig->Update(Fixed(0.6));
    expect_at(6, 0);
    // Only 0.4 s of the first segment is left, so this step switches to the second. The whole 0.6
    // s is then run in the new direction, and the 0.2 s of overshoot isn't taken from the new
    // segment's 2 s. The direction (0, 2) is normalised: y grows by 6, not 12.
    zig->Update(Fixed(0.6));
    EXPECT_EQ(segments.GetIndex(), 1u);
    EXPECT_EQ(segments.GetTimeLeft(), Fixed(2));
    expect_at(6, 6);
    // 5 s at speed 10 adds 50 to y although just 2 s were left.
    zig->Update(Fixed(5));  // the last segment runs on
    EXPECT_EQ(segments.GetIndex(), 1u);
    expect_at(6, 56);

    // Without segments there is nothing to run along.
    auto empty = libraries.Find(u"empty");
    ASSERT_NE(empty, nullptr);
    empty->Update(Fixed(1));
    EXPECT_EQ(empty->GetPosition(), FixedVector());
}

TEST(PathLineSegment, SegmentNeedsAllThreeAttributes) {
    // Each string leaves out a different one of Time, DirectionX and DirectionY.
    for (const char* segment :
         {R"(<Segment DirectionX="1" DirectionY="0"/>)", R"(<Segment Time="1" DirectionY="0"/>)",
          R"(<Segment Time="1" DirectionX="0"/>)"}) {
        Libraries libraries(std::string("<bad><PathLineSegment>") + segment + "</PathLineSegment></bad>" +
                            "<after><PathLine/></after>");
        EXPECT_EQ(libraries.Find(u"bad"), nullptr) << segment;
        EXPECT_EQ(libraries.Find(u"after"), nullptr) << "reading stops at the failing entry";
    }
}

TEST(PathLineCircle, RunsLoopsOnceAndRunsBack) {
    Libraries libraries(
        R"(<loop><PathLineCircle ToUp="true" LinearTime="1" Radius="10" Spin="1"><Speed><ten/></Speed></PathLineCircle></loop>)");
    auto loop = libraries.Find(u"loop");
    auto& circle = static_cast<PathLineCircle&>(*loop);
    // A quarter has no rounding error in Fixed, which lets the straight runs be compared exactly:
    // three steps at speed 10 give 7.5.
    const Fixed dt(0.25);
    for (int i = 0; i < 3; ++i) loop->Update(dt);
    EXPECT_EQ(loop->GetPosition(), FixedVector(Fixed(7.5), Fixed()));
    loop->Update(dt);  // the straight run ends: the centre is set, the point stays
    EXPECT_EQ(circle.GetStage(), PathLineCircle::Loop);
    EXPECT_EQ(circle.GetCentre(), FixedVector(Fixed(7.5), Fixed(10)));
    EXPECT_EQ(loop->GetPosition(), FixedVector(Fixed(7.5), Fixed()));

    int steps = 0;
    double highest = 0.0;
    // The step limit ends the test if the path never leaves the loop.
    while (circle.GetStage() == PathLineCircle::Loop && steps < 100) {
        loop->Update(dt);
        ++steps;
        // The step that ends the loop is counted but not measured against the circle.
        if (circle.GetStage() != PathLineCircle::Loop) break;
        double dx = D(loop->GetPosition().x) - 7.5, dy = D(loop->GetPosition().y) - 10.0;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 10.0, 0.01);
        highest = std::max(highest, D(loop->GetPosition().y));
    }
    // 2 pi radians at 0.25 per step, then the step that ends the loop.
    EXPECT_EQ(steps, 26);
    // The top of the circle is at y = 20, but steps of 0.25 radians can miss it by up to 0.125,
    // and 10 + 10 cos(0.125) is about 19.92.
    EXPECT_GT(highest, 19.8);
    FixedVector end = loop->GetPosition();
    loop->Update(dt);
    // Running back reverses x alone: 10 x 0.25 = 2.5 to the left, at the height where the loop
    // ended.
    EXPECT_EQ(loop->GetPosition(), FixedVector(end.x - Fixed(2.5), end.y));
}

TEST(PathLineCircle, LoopOfRadiusZeroEndsAtOnce) {
    Libraries libraries(
        R"(<dot><PathLineCircle LinearTime="0.5" Radius="0" Spin="1"><Speed><ten/></Speed></PathLineCircle></dot>)");
    auto dot = libraries.Find(u"dot");
    auto& circle = static_cast<PathLineCircle&>(*dot);
    // This step uses up LinearTime and, as in the test above, doesn't move the point. The next one
    // ends the loop, so the last one runs back from 0 to -5.
    dot->Update(Fixed(0.5));
    EXPECT_EQ(circle.GetStage(), PathLineCircle::Loop);
    dot->Update(Fixed(0.5));
    EXPECT_EQ(circle.GetStage(), PathLineCircle::RunBack);
    dot->Update(Fixed(0.5));
    EXPECT_EQ(dot->GetPosition(), FixedVector(Fixed(-5), Fixed()));
}

TEST(PathBubble, BendsTowardStraightUp) {
    Libraries libraries(
        R"(<bubble><PathBubble DirectionX="1" DirectionY="0" DirectionSpeed="1"><Speed><one/></Speed></PathBubble></bubble>)");
    auto bubble = libraries.Find(u"bubble");
    // These follow from moving each component by 1 x 0.5 toward (0, 1), without passing it, and
    // normalising. (1, 0) becomes (0.5, 0.5), thus (0.7071, 0.7071); then (0.2071, 1), thus
    // (0.2028, 0.9792); then x reaches 0 and the direction stays straight up.
    const double expected[][2] = {{0.7071, 0.7071}, {0.2028, 0.9792}, {0.0, 1.0}, {0.0, 1.0}};
    FixedVector before;
    for (const auto& direction : expected) {
        bubble->Update(Fixed(0.5));
        // The direction is read off the movement. Speed 1 for 0.5 s gives a step of length 0.5, so
        // doubling it yields the unit direction.
        FixedVector step = bubble->GetPosition() - before;
        before = bubble->GetPosition();
        EXPECT_NEAR(D(step.x) * 2.0, direction[0], 0.006);
        EXPECT_NEAR(D(step.y) * 2.0, direction[1], 0.006);
    }
}

TEST(PathLibrary, SpeedNamesMustBeInTheSpeedLibrary) {
    // The order of entries matters, since reading stops at the first that fails: "after" is sound
    // but stands behind "unknown". The empty Speed element in "fast" is passed over.
    const std::string paths = R"(<plain><PathLine DirectionX="1"/></plain>
        <fast><PathLine DirectionX="1"><Speed/><Speed><ten Speed="20"/></Speed></PathLine></fast>
        <unknown><PathLine><Speed><eleven/></Speed></PathLine></unknown>
        <after><PathLine/></after>)";
    {
        // The block ends this set before the next is built; otherwise its speed library would
        // still be the instance when the second set reads its paths.
        Libraries libraries(paths);
        EXPECT_NE(libraries.Find(u"plain"), nullptr);
        auto fast = libraries.Find(u"fast");
        ASSERT_NE(fast, nullptr);
        EXPECT_EQ(fast->GetController()->GetSpeed(), Fixed(20));  // the entry's attributes adjust the clone
        EXPECT_EQ(libraries.Find(u"unknown"), nullptr);
        EXPECT_EQ(libraries.Find(u"after"), nullptr);
        EXPECT_EQ(libraries.Find(u"nothing"), nullptr);
    }

    // Without a speed library a path that names a speed fails cleanly.
    Libraries alone(paths, nullptr);
    EXPECT_EQ(SpeedLibrary::Instance(), nullptr);
    // "plain" names no speed and stands before "fast", the entry where reading now stops.
    EXPECT_NE(alone.Find(u"plain"), nullptr);
    EXPECT_EQ(alone.Find(u"fast"), nullptr);
}

TEST(Path, CloneIsAdjustedByAnotherElement) {
    Libraries libraries(R"(<zig><PathLineSegment><Segment Time="1" DirectionX="1" DirectionY="0"/>
        <Speed><ten/></Speed></PathLineSegment></zig>)");
    auto zig = libraries.Find(u"zig");
    auto doc = test_support::ParseXml(
        R"(<PathLineSegment><Segment Time="3" DirectionX="0" DirectionY="1"/><Speed><one/></Speed></PathLineSegment>)");
    // Loading onto a finished path adds to it: the new segment joins the existing one, giving two,
    // while the controller is replaced and the speed drops from 10 to 1.
    ASSERT_TRUE(zig->Load(*doc->GetRoot()));
    auto& segments = static_cast<PathLineSegment&>(*zig);
    EXPECT_EQ(segments.GetSegments().size(), 2u);
    EXPECT_EQ(zig->GetController()->GetSpeed(), Fixed(1));
    // The library's prototype is untouched.
    EXPECT_EQ(static_cast<PathLineSegment&>(*libraries.Find(u"zig")).GetSegments().size(), 1u);
}

}  // namespace

/*
 * Checks the table that turns scene keys and behaviour numbers into texts, and the answers of a
 * property object that overrides nothing. SceneKeys is asked directly through Get and Behaviour,
 * and it is also published through Instance for as long as it lives. The PropertyObject test runs
 * with no table alive and passes texts of its own.
 */
#include "framework/scene/scene_keys.h"

#include <gtest/gtest.h>

#include "framework/scene/property_object.h"

namespace torvane {
namespace {

TEST(SceneKeys, TableHoldsTheTextsInOrder) {
    SceneKeys keys;
    const struct {
        SceneKey key;
        const char* text;
    } cases[] = {
        {SceneKey::Node, "Node"},
        {SceneKey::Sound, "Sound"},
        {SceneKey::Xpos, "Xpos"},
        {SceneKey::Visibility, "Visibility"},
        {SceneKey::SourcePS, "SourcePS"},
        {SceneKey::FixedType, "fixed_type"},
        {SceneKey::StringType, "string"},
        {SceneKey::BoolType, "bool"},
        {SceneKey::PostBehave, "PostBehave"},
        {SceneKey::Keys, "Keys"},
        {SceneKey::PrimitiveAnimation, "PrimitiveAnimation"},
        {SceneKey::String, "String"},
        {SceneKey::LeftTop, "LeftTop"},
        {SceneKey::CommandsType, "commands"},
        {SceneKey::Backward, "Backward"},
    };
    // Case counts: StringType must give "string" while String gives "String".
    for (const auto& c : cases) EXPECT_EQ(keys.Get(c.key), WString(c.text)) << c.text;
}

TEST(SceneKeys, BehavioursAreNumberedByPlace) {
    SceneKeys keys;
    const char* expected[] = {"CONSTANT", "LINEAR", "REPEAT", "OSCILLATE", "OFFSET"};
    // BehaviourCount must not exceed the five texts above, or the loop would read past the array.
    for (uint32_t i = 0; i < SceneKeys::BehaviourCount; ++i)
        EXPECT_EQ(keys.Behaviour(i), WString(expected[i]));
}

TEST(SceneKeys, PublishesItselfWhileItLives) {
    EXPECT_EQ(SceneKeys::Instance(), nullptr);
    {
        SceneKeys keys;
        EXPECT_EQ(SceneKeys::Instance(), &keys);
        EXPECT_EQ(Key(SceneKey::Ypos), WString("Ypos"));
    }
    EXPECT_EQ(SceneKeys::Instance(), nullptr);
}

TEST(PropertyObject, AnswersNothingByDefault) {
    struct Plain : PropertyObject {
        Plain() : PropertyObject(WString("plain")) {}
    } object;
    // Values unlike a zero, empty or false default, so that a getter that fails but still writes
    // its output shows in the checks below.
    Fixed fixed = Fixed(7);
    WString text("kept");
    bool flag = true;
    EXPECT_EQ(object.FindChild(WString(""), true), nullptr);
    EXPECT_FALSE(object.SetFixed(WString("Xpos"), Fixed(1)));
    EXPECT_FALSE(object.GetFixed(WString("Xpos"), fixed));
    EXPECT_FALSE(object.GetString(WString("Source"), text));
    EXPECT_FALSE(object.GetBool(WString("Visibility"), flag));
    EXPECT_FALSE(object.Command(WString("Play")));
    EXPECT_EQ(fixed, Fixed(7));
    EXPECT_EQ(text, WString("kept"));
    EXPECT_TRUE(flag);
    EXPECT_EQ(object.GetName(), WString("plain"));
}

}  // namespace
}  // namespace torvane

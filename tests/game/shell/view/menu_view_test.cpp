/*
 * Checks that a menu view loads its scene and animation, lists its camera with the view manager
 * while it lives, and copes with absent files. Each test builds a MenuView on the fixture's files,
 * advances it with Update and looks at its nodes or at the camera list.
 */
#include "game/shell/view/menu_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/shell/view/view_fixture.h"

namespace vendrask {
namespace {

using torvane::Fixed;

class MenuViewTest : public testing::ViewTest {
protected:
    MenuViewTest() {
        data_.Write("menu/menu.scene", R"(<Scene>
  <Node Name="panel"><Node Name="lamp"/></Node>
  <Camera Name="other"/>
  <Camera Name="camera" Xpos="5"/>
</Scene>)");
        // The lamp, two levels down, moves on past the end of the animation.
        data_.Write("menu/animation/menu.anim", R"(<anim><fixed_type>
  <PrimitiveAnimation Target="lamp" Param="Xpos"><Envelope PostBehave="LINEAR"><Keys>
    <Key Time="0" Value="0" Linear="10"/><Key Time="1" Value="10" Linear="10"/></Keys></Envelope></PrimitiveAnimation>
</fixed_type></anim>)");
    }
    std::vector<torvane::Camera*> Listed() const {
        std::vector<torvane::Camera*> cameras;
        for (torvane::Camera* camera : views_.GetCameras()) cameras.push_back(camera);
        return cameras;
    }
};

TEST_F(MenuViewTest, ListsItsSceneCameraForItsLifetime) {
    auto view = std::make_unique<MenuView>(u"menu/menu.scene", u"menu/animation/menu.anim");
    ASSERT_NE(view->GetRoot(), nullptr);
    EXPECT_EQ(view->GetRoot()->GetName(), torvane::WString(u"MenuView::root"));
    torvane::Camera* camera = view->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetName(), torvane::WString(u"camera"));
    EXPECT_EQ(Listed(), std::vector<torvane::Camera*>{camera});
    view.reset();
    EXPECT_TRUE(Listed().empty());
}

TEST_F(MenuViewTest, BackgroundPlaysOnPastItsEnd) {
    MenuView view(u"menu/menu.scene", u"menu/animation/menu.anim");
    torvane::Node* lamp = view.GetRoot()->FindByName(u"lamp", true);
    ASSERT_NE(lamp, nullptr);
    view.Update(Fixed(0.5));
    EXPECT_EQ(lamp->GetX(), Fixed(5));
    view.Update(Fixed(1));
    // At 1.5 s in all, the lamp is half a second past the last key: 10 + 10 * 0.5 = 15. An
    // animation that stopped or looped would give another value.
    EXPECT_EQ(lamp->GetX(), Fixed(15));
}

TEST_F(MenuViewTest, MissingFilesLeaveAnEmptyViewThatListsNothing) {
    MenuView view(u"menu/absent.scene", u"menu/absent.anim");
    EXPECT_EQ(view.GetCamera(), nullptr);
    EXPECT_TRUE(Listed().empty());
    view.Update(Fixed(1));
    // Starts away from zero, so that the final check proves the call wrote to it.
    torvane::FixedVector pointer(Fixed(1), Fixed(1));
    view.GetPointerPosition(pointer);
    EXPECT_EQ(pointer, torvane::FixedVector());
}

}  // namespace
}  // namespace vendrask

/*
 * Pins down the behaviour the scene's node kinds share and where they differ. Properties are
 * reached by string key, and the returned bool says whether the node knows the key. Other tests
 * cover the tree itself: searching, moving, deleting and cloning. The last ones follow a camera's
 * registration with a scene, which is separate from its place in the tree and can lag behind it.
 */
#include "framework/scene/node.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/scene/camera.h"
#include "framework/scene/image.h"
#include "framework/scene/image_sequence.h"
#include "framework/scene/ps.h"
#include "framework/scene/scene.h"
#include "framework/scene/text.h"
#include "tests/framework/framework_test_env.h"

namespace torvane {
namespace {

using testing::FrameworkTest;

class NodeTest : public FrameworkTest {};

WString W(const char* text) {
    return WString(text);
}

TEST_F(NodeTest, EveryKindAnswersThePlacementKeys) {
    Scene scene(W("root"));
    // The scene stands on the stack and is the parent of the other six, which it destroys at the
    // end of the test.
    Node* kinds[] = {&scene,
                     new Node(W("node"), &scene),
                     new Camera(W("camera"), &scene),
                     new Image(W("image"), &scene),
                     new ImageSequence(W("sequence"), &scene),
                     new Text(W("text"), &scene),
                     new Ps(W("ps"), &scene)};
    const char* keys[] = {"Xpos", "Ypos", "Depth", "Rotation", "ScaleX", "ScaleY"};
    for (Node* node : kinds) {
        for (const char* key : keys) {
            Fixed value;
            EXPECT_TRUE(node->SetFixed(W(key), Fixed(3.5))) << key;
            EXPECT_TRUE(node->GetFixed(W(key), value)) << key;
            EXPECT_EQ(value, Fixed(3.5)) << key;
        }
        // Keys are case-sensitive, so "xpos" is unknown. A refused read must leave the caller's
        // variable as it was, which the 9 shows.
        Fixed untouched = Fixed(9);
        EXPECT_FALSE(node->SetFixed(W("xpos"), Fixed(1)));
        EXPECT_FALSE(node->GetFixed(W("xpos"), untouched));
        EXPECT_EQ(untouched, Fixed(9));
        bool visible = true;
        EXPECT_TRUE(node->SetBool(W("Visibility"), false));
        EXPECT_TRUE(node->GetBool(W("Visibility"), visible));
        EXPECT_FALSE(visible);
        // None of these kinds accepts this command, and refusing it is reported by the return
        // value.
        EXPECT_FALSE(node->Command(W("Play")));
    }
}

TEST_F(NodeTest, KindsAnswerTheirOwnKeysOnly) {
    Image image(W("image"), nullptr);
    ImageSequence sequence(W("sequence"), nullptr);
    Text text(W("text"), nullptr);
    Node plain(W("plain"), nullptr);
    // The two flags are the expected results of SetFixed and GetFixed. They differ for Width and
    // Height, which can be read but not set; an image sequence does not answer Width even for
    // reading.
    const struct {
        Node* node;
        const char* key;
        bool set;
        bool get;
    } cases[] = {
        {&image, "Transparency", true, true}, {&image, "Red", true, true},
        {&image, "Width", false, true},       {&image, "Height", false, true},
        {&image, "Frame", false, false},      {&sequence, "Frame", true, true},
        {&sequence, "Blue", true, true},      {&sequence, "Width", false, false},
        {&text, "Green", true, true},         {&text, "Width", false, true},
        {&text, "Frame", false, false},       {&plain, "Red", false, false},
    };
    for (const auto& c : cases) {
        Fixed value = Fixed(7);
        EXPECT_EQ(c.node->SetFixed(W(c.key), Fixed(0.5)), c.set) << c.key;
        EXPECT_EQ(c.node->GetFixed(W(c.key), value), c.get) << c.key;
        if (!c.get) {
            // The 7 put in before the read must survive when the key is not answered.
            EXPECT_EQ(value, Fixed(7)) << c.key;
        }
    }
    Fixed width = Fixed(7);
    // A text without a font still answers the key, so a caller has to tell a zero width from a
    // refusal by the return value.
    EXPECT_TRUE(text.GetFixed(W("Width"), width));
    EXPECT_EQ(width, Fixed(0));  // no font

    WString value;
    EXPECT_TRUE(text.SetString(W("String"), W("hello")));
    EXPECT_TRUE(text.GetString(W("String"), value));
    EXPECT_EQ(value, W("hello"));
    EXPECT_FALSE(image.SetString(W("String"), W("x")));
    EXPECT_FALSE(plain.GetString(W("Source"), value));
}

// An image starts with full red, a text with none, so code that reads a colour it never set gets a
// different value for each kind.
TEST_F(NodeTest, ColourDefaultsDifferByKind) {
    Image image(W("image"), nullptr);
    Text text(W("text"), nullptr);
    Fixed red;
    ASSERT_TRUE(image.GetFixed(W("Red"), red));
    EXPECT_EQ(red, Fixed(1));
    ASSERT_TRUE(text.GetFixed(W("Red"), red));
    EXPECT_EQ(red, Fixed(0));
}

TEST_F(NodeTest, FindChildSearchesDepthFirstWithoutTheNodeItself) {
    // The tree is target(first(second), second(target)). Names are repeated on purpose, so that
    // each result shows which node the search reached first.
    Node root(W("target"), nullptr);
    Node* first = new Node(W("first"), &root);
    Node* grandchild = new Node(W("second"), first);
    Node* second = new Node(W("second"), &root);
    new Node(W("target"), second);

    // An empty name stands for the node itself, the one case where FindChild returns its starting
    // point.
    EXPECT_EQ(root.FindChild(W(""), true), &root);
    // The whole subtree of "first" is searched before its sibling, so the deeper node wins over
    // the direct child of the same name. Without recursion only the direct child can match.
    EXPECT_EQ(root.FindChild(W("second"), true), grandchild);
    EXPECT_EQ(root.FindChild(W("second"), false), second);
    EXPECT_EQ(root.FindChild(W("missing"), true), nullptr);
    EXPECT_EQ(root.FindChild(W("target"), false), nullptr);
    EXPECT_EQ(root.FindChild(W("target"), true), second->GetChild(0));
    // FindByName tests the node's own name first.
    EXPECT_EQ(root.FindByName(W("target"), true), &root);
    EXPECT_EQ(root.FindByName(W("second"), false), second);
    EXPECT_EQ(first->FindByName(W("second"), true), grandchild);
}

TEST_F(NodeTest, ChildrenMoveBetweenParentsAndLeaveWhenDestroyed) {
    Node a(W("a"), nullptr);
    Node b(W("b"), nullptr);
    Node* child = new Node(W("child"), &a);
    Node* other = new Node(W("other"), &a);
    EXPECT_EQ(a.GetChildCount(), 2u);
    // The valid indices are 0 and 1; one past the end gives null.
    EXPECT_EQ(a.GetChild(2), nullptr);
    // Adding a child that already has a parent takes it out of the old parent's list first, so it
    // is never in two lists. Adding null is ignored.
    b.AddChild(child);
    b.AddChild(nullptr);
    EXPECT_EQ(a.GetChildCount(), 1u);
    EXPECT_EQ(a.GetChild(0), other);
    EXPECT_EQ(b.GetChild(0), child);
    EXPECT_EQ(child->GetParent(), &b);
    // Deleting a child directly is allowed: its destructor removes it from the parent, which would
    // otherwise delete it again.
    delete other;
    EXPECT_EQ(a.GetChildCount(), 0u);
    new Node(W("x"), &b);
    b.DeleteChildren();
    EXPECT_EQ(b.GetChildCount(), 0u);
}

TEST_F(NodeTest, CloneCopiesTheSubtreeAndAttachesBesideAnAttachedSource) {
    Scene scene(W("scene"));
    Node* source = new Node(W("source"), &scene);
    source->SetFixed(W("Xpos"), Fixed(4));
    source->SetBool(W("Visibility"), false);
    new Node(W("c1"), source);
    // The inner new runs first, so c3 is the second child of source and c2 is its child. This
    // gives the copy two levels to reproduce.
    new Node(W("c2"), new Node(W("c3"), source));

    Node* copy = source->Clone();
    ASSERT_EQ(scene.GetChildCount(), 2u);
    // Cloning an attached node appends the copy to the same parent, which then owns it; the caller
    // must not delete it as if it were loose.
    EXPECT_EQ(scene.GetChild(1), copy);
    EXPECT_EQ(source->GetChildCount(), 2u);
    ASSERT_EQ(copy->GetChildCount(), 2u);
    EXPECT_EQ(copy->GetChild(0)->GetName(), W("c1"));
    EXPECT_EQ(copy->GetChild(1)->GetChild(0)->GetName(), W("c2"));
    EXPECT_EQ(copy->GetX(), Fixed(4));
    EXPECT_FALSE(copy->IsVisible());

    // A root's clone stays unattached; a scene's clone is a plain node.
    std::unique_ptr<Node> scene_copy(scene.Clone());
    EXPECT_EQ(scene_copy->GetParent(), nullptr);
    EXPECT_EQ(scene_copy->GetScene(), nullptr);
    EXPECT_EQ(scene_copy->GetChildCount(), 2u);
}

TEST_F(NodeTest, ParticleNodeClonesAsPlainNode) {
    Ps ps(W("ps"), nullptr);
    new Node(W("child"), &ps);
    std::unique_ptr<Node> copy(ps.Clone());
    EXPECT_EQ(copy->GetChildCount(), 1u);
    // Only the original is an updatable.
    EXPECT_EQ(registry_.Count(), 1u);
}

TEST_F(NodeTest, CamerasRegisterWithTheirScene) {
    Scene scene(W("scene"));
    Node* holder = new Node(W("holder"), &scene);
    Camera* camera = new Camera(W("camera"), holder);
    EXPECT_EQ(camera->GetRegisteredScene(), &scene);
    EXPECT_EQ(scene.FindCamera(W("camera")), camera);
    EXPECT_EQ(scene.FindCamera(W("other")), nullptr);

    Camera loose(W("loose"), nullptr);
    EXPECT_EQ(loose.GetRegisteredScene(), nullptr);
    // A cloned camera hangs beside its source but is not registered with the scene. Holding it in
    // a unique_ptr is fine only because it is destroyed before its parent, holder.
    std::unique_ptr<Node> copy(camera->Clone());
    EXPECT_EQ(static_cast<Camera*>(copy.get())->GetRegisteredScene(), nullptr);
    copy.reset();  // the clone was attached beside its source; detach it by deleting

    // This destroys the camera two levels below the scene, and its destructor has to take it out
    // of the scene's list.
    delete holder;
    EXPECT_EQ(scene.FindCamera(W("camera")), nullptr);
}

TEST_F(NodeTest, MovedCameraUnregistersFromTheSceneItJoined) {
    auto first = std::make_unique<Scene>(W("first"));
    Scene second(W("second"));
    Camera* camera = new Camera(W("camera"), first.get());
    // AddChild does not update the registration. The lookup through the old scene does, so the
    // order of the checks below matters: that first lookup still returns the camera, a second one
    // gives null.
    second.AddChild(camera);
    // Found through the old scene, it moves to the new one.
    EXPECT_EQ(first->FindCamera(W("camera")), camera);
    EXPECT_EQ(camera->GetRegisteredScene(), &second);
    EXPECT_EQ(second.FindCamera(W("camera")), camera);
    EXPECT_EQ(first->FindCamera(W("camera")), nullptr);

    // Moved back without a lookup, then destroyed: the scene it registered
    // with must not keep it.
    first->AddChild(camera);
    delete camera;
    EXPECT_EQ(second.FindCamera(W("camera")), nullptr);

    // A camera outliving the scene it registered with forgets that scene.
    Camera* survivor = new Camera(W("survivor"), first.get());
    second.AddChild(survivor);
    // The scene being destroyed has to clear the camera's pointer to it, or the camera's own
    // destructor would later use a dead scene.
    first.reset();
    EXPECT_EQ(survivor->GetRegisteredScene(), nullptr);
}

}  // namespace
}  // namespace torvane

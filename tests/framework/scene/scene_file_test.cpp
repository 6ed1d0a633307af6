/*
 * Loads scene text through the file loader and checks the node tree it builds. The fixture fills a
 * data folder with images, a particle description and a font; a test writes its markup to a scene
 * file, loads it into a root node of its own and inspects the children by index or name. The tests
 * cover attributes and defaults, loads that must stop, cutting images into frames, and references
 * to shared bitmaps and fonts. The last tests drive particle nodes through the updatable registry
 * and the renderer.
 */
#include "framework/scene/scene_file.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/particles/particle_system.h"
#include "framework/render/scene_renderer.h"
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
using testing::SolidPng;

WString W(const char* text) {
    return WString(text);
}

// The odd starting value is what a caller gets back when the key is not answered, so a failed read
// does not pass for an ordinary 0 or 1 in the comparison that follows.
Fixed Get(Node* node, const char* key) {
    Fixed value = Fixed::FromRaw(-12345);
    EXPECT_TRUE(node->GetFixed(W(key), value)) << key;
    return value;
}

constexpr const char* Particles =
    R"(<?xml version="1.0"?><ps emission="100" lifetime="-1"><particle_lifetime base="10" spread="0"/></ps>)";

class SceneFileTest : public FrameworkTest {
protected:
    // The sizes are chosen to divide evenly: 8 frames of 64 pixels in the column and the row, 4 x
    // 2 cells of 64 in the grid. The 64 x 32 image serves the uneven and failing cases.
    SceneFileTest() {
        data_.Write("img/a.png", SolidPng(64, 32, 0xFFFF0000));
        data_.Write("img/column.png", SolidPng(64, 512, 0xFF00FF00));
        data_.Write("img/row.png", SolidPng(512, 64, 0xFF0000FF));
        data_.Write("img/grid.png", SolidPng(256, 128, 0xFFFFFFFF));
        data_.Write("fx/spark.xml", Particles);
        data_.Copy(testing::TestFontPath, "fonts/main.ttf");
    }

    bool LoadScene(const std::string& text, Node& root) {
        // Every call writes the same file name, so a later load in a test replaces the earlier
        // text.
        data_.Write("test.scene", text);
        return LoadSceneFile(W("test.scene"), root);
    }

    template <class T>
    T* Child(Node& root, uint32_t index) {
        // The cast is unchecked. T must be the kind the scene text puts at that index, counting
        // only elements that become nodes: unknown elements and Source or Font take no index.
        return static_cast<T*>(root.GetChild(index));
    }
};

TEST_F(SceneFileTest, EveryKindLoadsWithItsAttributes) {
    // The name given here is replaced by the root element's Name attribute, which shows that the
    // root's attributes are applied to the node passed in.
    Scene root(W("Level: root"));
    ASSERT_TRUE(LoadScene(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- the root's element name is not checked -->
<Whatever Xpos="12.5" Name="renamed">
  <Node Name="n" Xpos="1" Ypos="-2" Depth="3" Rotation="0.5" ScaleX="2" ScaleY="0.25" Visibility="TRUE"/>
  <Image Name="i" Red="0.5" Green="1" Blue="0" Transparency="0.25"><Source> img/a.png </Source></Image>
  <Sprite Name="skipped"><Image Name="never"/></Sprite>
  <ImageSequence Name="s" Frame="2.9"><Source Type="Linear" Frames="8">img/column.png</Source></ImageSequence>
  <Text Name="t" String="Score" Size="-14" LeftTop="True" Red="1"><Font>fonts/main.ttf</Font></Text>
  <Camera Name="cam" Ypos="5"/>
  <Ps Name="p" Xpos="3"><Source>img/a.png</Source><SourcePS>fx/spark.xml</SourcePS><Node Name="under"/></Ps>
  <Node Visibility="yes"/>
</Whatever>)",
                          root));
    EXPECT_EQ(root.GetName(), W("renamed"));
    // Fixed keeps 16 fraction bits: 12.5 * 65536 = 819200.
    EXPECT_EQ(root.GetX().raw, 819200);
    // Eight elements stand under the root, but the unknown Sprite is skipped together with its
    // content, so Text has index 3 and not 4.
    ASSERT_EQ(root.GetChildCount(), 7u);

    Node* n = root.GetChild(0);
    EXPECT_EQ(n->GetName(), W("n"));
    const struct {
        const char* key;
        double value;
    } placement[] = {{"Xpos", 1},       {"Ypos", -2},  {"Depth", 3},
                     {"Rotation", 0.5}, {"ScaleX", 2}, {"ScaleY", 0.25}};
    for (const auto& c : placement) EXPECT_EQ(Get(n, c.key), Fixed(c.value)) << c.key;
    // "TRUE" counts as true whatever its case, while "yes" on the last node does not and hides it.
    EXPECT_TRUE(n->IsVisible());
    EXPECT_FALSE(root.GetChild(6)->IsVisible());

    auto* image = Child<Image>(root, 1);
    EXPECT_EQ(Get(image, "Red"), Fixed(0.5));
    EXPECT_EQ(Get(image, "Width"), Fixed(64));
    EXPECT_EQ(Get(image, "Height"), Fixed(32));
    WString source;
    EXPECT_TRUE(image->GetString(W("Source"), source));
    // The name is kept with its spaces, yet the image was found, as the 64 x 32 size above proves.
    // Trimming happens for the lookup only.
    EXPECT_EQ(source, W(" img/a.png "));
    const Tint tint = image->GetColour().MakeTint();
    // The tint's bytes are a full top byte, then red, green and blue. Red 0.5 * 255 = 127.5 is cut
    // to 127, or 0x7F. Transparency is turned round into alpha: 1 - 0.25 = 0.75.
    EXPECT_EQ(tint.colour, 0xFF7FFF00u);
    EXPECT_EQ(tint.alpha, Fixed(0.75));
    // Placement defaults.
    EXPECT_EQ(Get(image, "ScaleX"), Fixed(1));
    EXPECT_EQ(Get(image, "Depth"), Fixed(0));

    auto* sequence = Child<ImageSequence>(root, 2);
    EXPECT_EQ(sequence->GetFrames().size(), 8u);
    // Frame="2.9" selects frame 2: the fraction is dropped, not rounded.
    EXPECT_EQ(sequence->GetFrameIndex(), 2u);
    EXPECT_TRUE(sequence->GetString(W("Source"), source));
    EXPECT_EQ(source, W(""));  // only SetString names it

    auto* text = Child<Text>(root, 3);
    // The file says -14; the sign is dropped.
    EXPECT_EQ(text->GetSize(), 14u);
    EXPECT_TRUE(text->IsLeftTop());
    ASSERT_NE(text->GetFont(), nullptr);
    // The exact extent depends on the font's glyphs, so only a lower bound is checked.
    EXPECT_GT(Get(text, "Width"), Fixed(20));
    EXPECT_GT(Get(text, "Height"), Fixed(10));
    // Here red is the highest byte and alpha the lowest, unlike the tint above. Green and blue
    // keep the text's default of 0.
    EXPECT_EQ(text->GetColour().Rgba(), 0xFF0000FFu);

    EXPECT_EQ(root.FindCamera(W("cam")), root.GetChild(4));

    auto* ps = Child<Ps>(root, 5);
    ASSERT_NE(ps->GetParticleSystem(), nullptr);
    // The system starts where the node was before its attributes were read.
    EXPECT_EQ(ps->GetParticleSystem()->GetPosition(), FixedVector());
    EXPECT_EQ(ps->GetX(), Fixed(3));
    // The child node is loaded below the particle node; its Source and SourcePS elements are not
    // counted as children.
    EXPECT_EQ(ps->GetChildCount(), 1u);
}

TEST_F(SceneFileTest, TextWithoutSizeAsksForSizeZero) {
    Node root(W("root"), nullptr);
    ASSERT_TRUE(LoadScene(R"(<S><Text><Font>fonts/main.ttf</Font></Text></S>)", root));
    // The loader hands out one shared font for the same file and size, so equal pointers prove
    // that the text asked for size 0. This call takes a reference of its own, which is why it is
    // released below.
    VectorFont* font = loader_->GetVectorFont(W("fonts/main.ttf"), 0);
    EXPECT_EQ(Child<Text>(root, 0)->GetFont(), font);
    loader_->ReleaseFont(font);
}

TEST_F(SceneFileTest, FileAndXmlFailures) {
    Node root(W("root"), nullptr);
    EXPECT_FALSE(LoadSceneFile(W("missing.scene"), root));
    data_.Write("empty.scene", "");
    EXPECT_FALSE(LoadSceneFile(W("empty.scene"), root));
    // The markup ends in the middle of a tag.
    EXPECT_FALSE(LoadScene("<Scene><Node", root));
    EXPECT_FALSE(LoadScene("no markup", root));
}

TEST_F(SceneFileTest, NodeWithoutWhatItNeedsStopsTheLoad) {
    // Several cases fail on arithmetic. Linear frames run down the image by default, so 33 frames
    // in 32 rows leave 32 / 33 = 0 pixels each. CellWidth is a number of columns, so 65 of them in
    // 64 pixels also leave 0. The frame count -2147483648 has no positive counterpart in 32 bits,
    // so dropping its sign cannot work. Type names are case-sensitive, hence the refusal of
    // 'linear'.
    const struct {
        const char* what;
        const char* element;
    } cases[] = {
        {"image without source", "<Image/>"},
        {"image of a missing file", "<Image><Source>img/none.png</Source></Image>"},
        {"sequence without type", "<ImageSequence><Source Frames='2'>img/a.png</Source></ImageSequence>"},
        {"sequence of another type",
         "<ImageSequence><Source Type='linear' Frames='2'>img/a.png</Source></ImageSequence>"},
        {"sequence without frames",
         "<ImageSequence><Source Type='Linear'>img/a.png</Source></ImageSequence>"},
        {"zero frames", "<ImageSequence><Source Type='Linear' Frames='0'>img/a.png</Source></ImageSequence>"},
        {"frames under a pixel",
         "<ImageSequence><Source Type='Linear' Frames='33'>img/a.png</Source></ImageSequence>"},
        {"huge frame count",
         "<ImageSequence><Source Type='Linear' Frames='-2147483648'>img/a.png</Source></ImageSequence>"},
        {"grid without cells",
         "<ImageSequence><Source Type='Quadratic' Frames='4'>img/a.png</Source></ImageSequence>"},
        {"grid without rows",
         "<ImageSequence><Source Type='Quadratic' Frames='4' "
         "CellWidth='2'>img/a.png</Source></ImageSequence>"},
        {"grid of cells under a pixel",
         "<ImageSequence><Source Type='Quadratic' Frames='4' CellWidth='65' "
         "CellHeight='1'>img/a.png</Source></ImageSequence>"},
        {"text without font", "<Text String='x'/>"},
        {"text of a broken font", "<Text><Font>img/a.png</Font></Text>"},
        {"particles without description", "<Ps><Source>img/a.png</Source></Ps>"},
        {"particles of an empty description",
         "<Ps><Source>img/a.png</Source><SourcePS>none.xml</SourcePS></Ps>"},
        {"particles without image", "<Ps><SourcePS>fx/spark.xml</SourcePS></Ps>"},
        {"particles of a missing image",
         "<Ps><Source>img/none.png</Source><SourcePS>fx/spark.xml</SourcePS></Ps>"},
        {"failing grandchild", "<Node><Node><Image/></Node></Node>"},
    };
    for (const auto& c : cases) {
        // A fresh root for each case keeps the child count below exact.
        Scene root(W("root"));
        const std::string scene =
            std::string("<Scene><Node Name='before'/>") + c.element + "<Node Name='after'/></Scene>";
        // The failing node sits between two good ones, which shows both that earlier nodes remain
        // and that later ones are not reached. In the grandchild case the failure has to pass up
        // through two levels.
        EXPECT_FALSE(LoadScene(scene, root)) << c.what;
        // The failed node stays in the tree; nothing after it is made.
        EXPECT_EQ(root.GetChildCount(), 2u) << c.what;
        EXPECT_EQ(root.FindByName(W("after"), true), nullptr) << c.what;
        // What failed draws nothing and hides without trouble.
        SceneRenderer renderer(64, 48);
        // The camera is added after the count was checked and goes behind the failed node, which
        // stays at index 1.
        Camera* camera = new Camera(W("camera"), &root);
        // Hiding, showing, updating and rendering reach the code that would use the missing
        // bitmap, font or particle system. There is no expectation here: the test passes if
        // nothing crashes.
        root.GetChild(1)->SetBool(W("Visibility"), false);
        root.GetChild(1)->SetBool(W("Visibility"), true);
        registry_.UpdateAll(Fixed(0.1));
        renderer.Render(camera);
    }
}

TEST_F(SceneFileTest, FrameLayoutsCutTheImage) {
    // A FrameRect holds left, top, right and bottom, with right and bottom exclusive. The second
    // frame shows the direction of the cut and the last one where it ends.
    const struct {
        const char* source;
        size_t count;
        FrameRect first, second, last;
    } cases[] = {
        {"<Source Type='Linear' Frames='8'>img/column.png</Source>", 8, FrameRect(0, 0, 64, 64),
         FrameRect(0, 64, 64, 128), FrameRect(0, 448, 64, 512)},
        {"<Source Type='Linear' Frames='8' Vertical='false'>img/row.png</Source>", 8, FrameRect(0, 0, 64, 64),
         FrameRect(64, 0, 128, 64), FrameRect(448, 0, 512, 64)},
        {"<Source Type='Linear' Frames='-3' Vertical='true'>img/a.png</Source>", 3, FrameRect(0, 0, 64, 10),
         FrameRect(0, 10, 64, 20), FrameRect(0, 20, 64, 30)},
        {"<Source Type='Quadratic' Frames='6' CellWidth='4' CellHeight='2'>img/grid.png</Source>", 6,
         FrameRect(0, 0, 64, 64), FrameRect(64, 0, 128, 64), FrameRect(64, 64, 128, 128)},
        {"<Source Type='Quadratic' Frames='50' CellWidth='-2' CellHeight='2'>img/grid.png</Source>", 4,
         FrameRect(0, 0, 128, 64), FrameRect(128, 0, 256, 64), FrameRect(128, 64, 256, 128)},
    };
    // With -3 frames the sign is dropped and 32 / 3 = 10 rows go to each, leaving the last 2 rows
    // unused. Grids are filled row by row: of 4 x 2 cells, frame 5 is row 1, column 1, at (64,
    // 64). A grid of 2 x 2 holds only 4 cells, so 50 frames are cut down to 4.
    for (const auto& c : cases) {
        Node root(W("root"), nullptr);
        ASSERT_TRUE(LoadScene(std::string("<S><ImageSequence>") + c.source + "</ImageSequence></S>", root))
            << c.source;
        const auto& frames = Child<ImageSequence>(root, 0)->GetFrames();
        ASSERT_EQ(frames.size(), c.count) << c.source;
        EXPECT_EQ(frames[0], c.first) << c.source;
        EXPECT_EQ(frames[1], c.second) << c.source;
        EXPECT_EQ(frames.back(), c.last) << c.source;
    }
}

TEST_F(SceneFileTest, FrameIndexIsTheClampedWholePart) {
    Node root(W("root"), nullptr);
    ASSERT_TRUE(LoadScene(
        "<S><ImageSequence><Source Type='Linear' Frames='8'>img/column.png</Source></ImageSequence></S>",
        root));
    auto* sequence = Child<ImageSequence>(root, 0);
    // With 8 frames the index is held between 0 and 7, so -1.5 gives 0 and 99 gives 7. The setter
    // accepts such values and does not refuse them.
    const struct {
        double frame;
        uint32_t index;
    } cases[] = {{-1.5, 0}, {0, 0}, {2.9, 2}, {7.99, 7}, {99, 7}};
    for (const auto& c : cases) {
        ASSERT_TRUE(sequence->SetFixed(W("Frame"), Fixed(c.frame)));
        EXPECT_EQ(sequence->GetFrameIndex(), c.index) << c.frame;
    }
}

TEST_F(SceneFileTest, ClonesAndSourceChangesKeepReferencesBalanced) {
    Node root(W("root"), nullptr);
    ASSERT_TRUE(LoadScene(R"(<S>
  <Image><Source>img/a.png</Source></Image>
  <ImageSequence><Source Type='Linear' Frames='2'>img/a.png</Source></ImageSequence>
  <Text><Font>fonts/main.ttf</Font></Text>
  <Ps><Source>img/a.png</Source><Source>img/column.png</Source><SourcePS>fx/spark.xml</SourcePS></Ps>
</S>)",
                          root));
    // The returned pointers can be dropped because each clone is attached to root, which owns it:
    // 4 + 3 = 7 children. The particle node is left out.
    for (uint32_t i = 0; i < 3; ++i) root.GetChild(i)->Clone();
    EXPECT_EQ(root.GetChildCount(), 7u);
    auto* image = Child<Image>(root, 0);
    // Naming a missing file still returns true. The old bitmap is given up all the same, leaving
    // the image with none and a width of 0 until a usable source is set.
    EXPECT_TRUE(image->SetString(W("Source"), W("img/none.png")));
    EXPECT_EQ(image->GetBitmap(), nullptr);
    EXPECT_EQ(Get(image, "Width"), Fixed(0));
    EXPECT_TRUE(image->SetString(W("Source"), W("img/row.png")));
    EXPECT_EQ(Get(image, "Width"), Fixed(512));
    auto* sequence = Child<ImageSequence>(root, 1);
    EXPECT_TRUE(sequence->SetString(W("Source"), W("img/grid.png")));
    // The particle node kept the second image only.
    Bitmap* column = loader_->GetBitmap(W("img/column.png"));
    EXPECT_EQ(Child<Ps>(root, 3)->GetBitmap(), column);
    loader_->ReleaseBitmap(column);
    root.DeleteChildren();
    // The fixture's loader now finds every reference given back.
}

TEST_F(SceneFileTest, ParticleNodesAdvanceWhileThemselvesVisible) {
    Node root(W("root"), nullptr);
    ASSERT_TRUE(LoadScene(R"(<S><Node Name="parent">
  <Ps Name="a"><Source>img/a.png</Source><SourcePS>fx/spark.xml</SourcePS></Ps>
</Node>
<Ps Name="b"><Source>img/a.png</Source><SourcePS>fx/spark.xml</SourcePS></Ps></S>)",
                          root));
    auto* a = static_cast<Ps*>(root.FindByName(W("a"), true));
    auto* b = static_cast<Ps*>(root.FindByName(W("b"), true));
    // This hides the parent of a, while a itself stays visible.
    root.GetChild(0)->SetBool(W("Visibility"), false);
    registry_.UpdateAll(Fixed(0.1));
    // Only the node's own visibility counts.
    EXPECT_GT(a->GetParticleSystem()->GetParticleCount(), 0u);
    EXPECT_GT(b->GetParticleSystem()->GetParticleCount(), 0u);

    // The system is fetched again for each check and not kept in a variable, because hiding
    // rebuilds it and an older pointer would no longer be valid.
    b->SetBool(W("Visibility"), false);
    registry_.UpdateAll(Fixed(0.1));
    b->SetBool(W("Visibility"), true);
    // Hiding rebuilt the system; it starts from nothing when shown again.
    EXPECT_EQ(b->GetParticleSystem()->GetParticleCount(), 0u);
    registry_.UpdateAll(Fixed(0.1));
    EXPECT_GT(b->GetParticleSystem()->GetParticleCount(), 0u);

    delete b;
    // Only a is left: a destroyed particle node has to leave the registry, or the next update
    // would call a dead object.
    EXPECT_EQ(registry_.Count(), 1u);
}

TEST_F(SceneFileTest, ParticlesDrawAtTheNodesScreenPosition) {
    Scene root(W("root"));
    ASSERT_TRUE(LoadScene(R"(<S><Camera Name="camera" Xpos="4" ScaleX="2"/>
<Node Rotation="1" ScaleX="3"><Ps Xpos="10" Ypos="5"><Source>img/a.png</Source><SourcePS>fx/spark.xml</SourcePS></Ps></Node></S>)",
                          root));
    // The camera is child 0 of the root, so the rotated node is child 1.
    auto* ps = static_cast<Ps*>(root.GetChild(1)->GetChild(0));
    SceneRenderer renderer(64, 48);
    // Loading leaves the system at the default position; it is drawing that moves it, so Render
    // has to come before the checks.
    renderer.Render(root.FindCamera(W("camera")));
    // Wherever the node's parents and the camera put it, the system sits at
    // that screen point.
    EXPECT_EQ(ps->GetParticleSystem()->GetPosition(),
              renderer.SceneToScreen(root.FindCamera(W("camera")), ps->GetWorldPosition()));
    // Guards the comparison above: SceneToScreen returns a default vector when it gets no camera,
    // which would equal the position of a system that was never moved.
    EXPECT_NE(ps->GetParticleSystem()->GetPosition(), FixedVector());
}

}  // namespace
}  // namespace torvane

/*
 * Checks how the loader finds files and counts references, using real files in the fixture's
 * temporary folder. Names are trimmed, then looked up in mounted archives and, for plain files, in
 * the folder as well. Bitmaps and fonts are shared objects, and each successful get or added
 * reference needs its own release before the loader ends. The fixture's destructor fails a test
 * that leaves one behind, so tests release what they get unless the leftover is the point.
 */
#include "framework/loader/loader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/shared_buffer.h"
#include "engine/font/vector_font.h"
#include "tests/framework/framework_test_env.h"

namespace torvane {
namespace {

using testing::FrameworkTest;
using testing::SolidPng;
using testing::TestFontPath;

// Null data becomes an empty string, so a missing file and an empty one look alike to the tests
// below.
std::string Text(const SharedBuffer& bytes) {
    return bytes.data() ? std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())
                        : std::string();
}

class LoaderTest : public FrameworkTest {
protected:
    std::string Load(const char* name) { return Text(loader_->LoadFile(WString(name))); }
};

// A tab is not a space here: it stays, and it also shields what lies behind it, so "name\t " loses
// just its last character.
TEST(TrimSpaces, RemovesOnlyOuterSpaces) {
    const struct {
        const char* name;
        const char* trimmed;
    } cases[] = {
        {"  level/back.png ", "level/back.png"},
        {"\tname", "\tname"},
        {"a b", "a b"},
        {"   ", ""},
        {"", ""},
        {"name\t ", "name\t"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimSpaces(WString(c.name)), WString(c.trimmed)) << c.name;
}

TEST_F(LoaderTest, ReadsTrimmedNamesFromTheRootFolder) {
    data_.Write("level/a.txt", "folder");
    EXPECT_EQ(Load("  level/a.txt "), "folder");
    // The leading tab stays part of the name, and no such file exists.
    EXPECT_EQ(Load("\tlevel/a.txt"), "");
    EXPECT_EQ(Load("level/missing.txt"), "");
    EXPECT_EQ(loader_->GetRootPath(), data_.Root());
}

TEST_F(LoaderTest, ArchivesAnswerBeforeTheFolder) {
    data_.Write("both.txt", "folder");
    data_.Write("folder_only.txt", "folder");
    data_.Write("empty.txt", "folder");
    data_.WritePak("config.pak", {{"both.txt", "archive"}, {"empty.txt", ""}, {"other.txt", "x"}});
    ASSERT_TRUE(loader_->OpenPack(WString("config.pak")));
    EXPECT_EQ(Load("both.txt"), "archive");
    EXPECT_EQ(Load("BOTH.TXT"), "archive");  // archive names ignore case
    EXPECT_EQ(Load("folder_only.txt"), "folder");
    // An empty archive entry falls back to the folder.
    EXPECT_EQ(Load("empty.txt"), "folder");
}

TEST_F(LoaderTest, BitmapsAndFontsComeFromArchivesAloneWhileOneIsMounted) {
    data_.Write("disk.png", SolidPng(4, 4, 0xFF0000FF));
    data_.Copy(TestFontPath, "disk.ttf");
    Bitmap* before = loader_->GetBitmap(WString("disk.png"));
    ASSERT_NE(before, nullptr);
    // Dropping the only reference empties the cache, so the lookup after mounting can't be
    // answered by a bitmap that is still shared.
    loader_->ReleaseBitmap(before);

    data_.WritePak("config.pak", {{"packed.png", SolidPng(4, 4, 0xFF00FF00)}});
    ASSERT_TRUE(loader_->OpenPack(WString("config.pak")));
    EXPECT_EQ(loader_->GetBitmap(WString("disk.png")), nullptr);
    // The font file does exist in the folder; with an archive mounted the folder is no longer
    // asked for it.
    EXPECT_EQ(loader_->GetVectorFont(WString("disk.ttf"), 12), nullptr);
    Bitmap* packed = loader_->GetBitmap(WString("packed.png"));
    EXPECT_NE(packed, nullptr);
    loader_->ReleaseBitmap(packed);
}

TEST_F(LoaderTest, ArchivesAreAskedInMapOrderNotMountOrder) {
    const char* names[] = {"config.pak", "loading.pak", "resources.pak"};
    for (const char* name : names) data_.WritePak(name, {{"shared.txt", name}});
    // These two archives are written again with a second entry. "loading.pak" has no "both.txt",
    // so that name shows which archive is asked second.
    data_.WritePak("resources.pak", {{"shared.txt", "resources.pak"}, {"both.txt", "resources"}});
    data_.WritePak("config.pak", {{"shared.txt", "config.pak"}, {"both.txt", "config"}});
    // Mounted as the game does, and then the other way round: the packs map
    // walks "loading.pak", "resources.pak", "config.pak" either way.
    for (bool reversed : {false, true}) {
        // No bitmap or font is held here, so the destructor has nothing to throw about. The old
        // loader goes first because Loader::Instance() stands for one loader at a time.
        delete loader_;
        loader_ = new Loader(data_.Root());
        // Reversed, the index 2 - i gives 2, 1, 0: "resources.pak", "loading.pak", "config.pak".
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(loader_->OpenPack(WString(names[reversed ? 2 - i : i])));
        EXPECT_EQ(Load("shared.txt"), "loading.pak");
        EXPECT_EQ(Load("both.txt"), "resources");
    }
}

TEST_F(LoaderTest, OpenPackRefusesMissingBrokenAndRepeatedArchives) {
    data_.Write("broken.pak", "not an archive at all");
    data_.WritePak("config.pak", {{"a.txt", "first"}});
    EXPECT_FALSE(loader_->OpenPack(WString("missing.pak")));
    EXPECT_FALSE(loader_->OpenPack(WString("broken.pak")));
    EXPECT_EQ(loader_->GetPackCount(), 0u);
    ASSERT_TRUE(loader_->OpenPack(WString("config.pak")));
    // The file on disk changes, but its name is already mounted: the second open is refused and
    // the entries from the first mount go on answering.
    data_.WritePak("config.pak", {{"a.txt", "second"}});
    EXPECT_FALSE(loader_->OpenPack(WString("config.pak")));
    EXPECT_EQ(loader_->GetPackCount(), 1u);
    EXPECT_EQ(Load("a.txt"), "first");
}

TEST_F(LoaderTest, BitmapsAreSharedUntilTheLastReference) {
    data_.Write("a.png", SolidPng(2, 2, 0xFFFFFFFF));
    Bitmap* first = loader_->GetBitmap(WString("a.png"));
    ASSERT_NE(first, nullptr);
    // The leading space is trimmed before the cache is searched, so this is a second reference to
    // the same bitmap.
    EXPECT_EQ(loader_->GetBitmap(WString(" a.png")), first);
    EXPECT_EQ(loader_->AddBitmapRef(first), first);
    // An address the loader never handed out. It must be looked up by value and not dereferenced,
    // since no Bitmap lives there: adding a reference gives null and releasing does nothing.
    int stranger = 0;
    EXPECT_EQ(loader_->AddBitmapRef(reinterpret_cast<Bitmap*>(&stranger)), nullptr);
    loader_->ReleaseBitmap(reinterpret_cast<Bitmap*>(&stranger));
    EXPECT_EQ(loader_->GetBitmap(WString("missing.png")), nullptr);

    // Three references to give back: two from GetBitmap and one from AddBitmapRef. The failed
    // calls added none.
    for (int i = 0; i < 3; ++i) loader_->ReleaseBitmap(first);
    // The fourth release finds nothing: the bitmap is gone from both maps.
    loader_->ReleaseBitmap(first);
    EXPECT_EQ(DestroyLoader(), "");
}

TEST_F(LoaderTest, FontsAreCachedPerSize) {
    data_.Copy(TestFontPath, "fonts/main.ttf");
    data_.Write("fonts/bad.ttf", "not a font");
    VectorFont* small = loader_->GetVectorFont(WString("fonts/main.ttf"), 12);
    // The trailing space is trimmed, so the size alone makes this a different font.
    VectorFont* large = loader_->GetVectorFont(WString("fonts/main.ttf "), 24);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(small, large);
    EXPECT_EQ(loader_->GetVectorFont(WString("fonts/main.ttf"), 12), small);
    EXPECT_EQ(loader_->GetVectorFont(WString("fonts/bad.ttf"), 12), nullptr);
    EXPECT_EQ(loader_->AddFontRef(nullptr), nullptr);
    // The 12 size was fetched twice and needs two releases; the 24 size needs one.
    loader_->ReleaseFont(small);
    loader_->ReleaseFont(small);
    loader_->ReleaseFont(large);
}

TEST_F(LoaderTest, DestructionThrowsForReferencesLeftBehind) {
    data_.Write("a.png", SolidPng(2, 2, 0xFFFFFFFF));
    data_.Copy(TestFontPath, "f.ttf");
    ASSERT_NE(loader_->GetBitmap(WString("a.png")), nullptr);
    ASSERT_NE(loader_->GetVectorFont(WString("f.ttf"), 10), nullptr);
    // Both a bitmap and a font are still held, and the bitmap is the one reported.
    EXPECT_EQ(DestroyLoader(), "Loader: there are some loaded bitmaps!");
    EXPECT_EQ(Loader::Instance(), nullptr);

    // A new loader holding just a font brings out the other message. DestroyLoader leaves loader_
    // null, so the fixture's own call then finds nothing to report.
    loader_ = new Loader(data_.Root());
    ASSERT_NE(loader_->GetVectorFont(WString("f.ttf"), 10), nullptr);
    EXPECT_EQ(DestroyLoader(), "Loader: there are some loaded vector fonts!");
}

}  // namespace
}  // namespace torvane

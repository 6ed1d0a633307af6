// The demo data loads in full through the game's own loaders, and is a complete game:
// every kind of creature in some level, both particle forms, module and stream music.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/wstring.h"
#include "engine/particles/particle_description.h"
#include "engine/xml/xml_document.h"
#include "engine/xml/xml_element.h"
#include "framework/anim/animation.h"
#include "framework/loader/loader.h"
#include "framework/motion/path_library.h"
#include "framework/motion/speed_library.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_file.h"
#include "framework/scene/scene_keys.h"
#include "framework/sound/sound_manager.h"
#include "game/play/heroes/heroes.h"
#include "game/play/level/environment.h"
#include "game/play/level/level.h"
#include "game/play/objects/creature_house.h"
#include "game/play/objects/game_object.h"
#include "game/shell/data/constants.h"
#include "game/shell/data/data_file.h"
#include "game/shell/data/level_sequence.h"
#include "game/shell/data/settings.h"
#include "game/shell/events/event_dispatcher.h"
#include "platform/audio_output.h"
#include "tools/demodata/demo_data.h"
#include "tools/demodata/particle_file.h"

namespace {

namespace fs = std::filesystem;
using torvane::Fixed;
using torvane::WString;
using torvane::XmlElement;

// The size check comes first because s.size() - tail.size() would wrap around for a name shorter
// than the tail. The whole tail must match, so "x.psb" does not end with ".ps": its last three
// characters are "psb".
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Characters from 128 up become '?', so the result suits ASCII file names and failure messages but
// cannot be turned back into the original text.
std::string Narrow(const WString& text) {
    std::string out;
    for (uint32_t i = 0; i < text.size(); ++i) out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

WString Wide(const std::string& text) {
    return WString(text.c_str());
}

// The data set and its folder are shared by the whole suite, while the keys, sounds and loader are
// made anew for each test. A test that changes a file in the folder therefore changes it for the
// tests after it.
class DemoData : public ::testing::Test {
protected:
    // The data is built and written once for all the tests.
    static void SetUpTestSuite() {
        // The process id keeps two test runs on one machine from writing into the same folder.
        // Both pointers are set before the first assertion that can return early, so teardown can
        // dereference and delete them even after a failed build.
        folder_ =
            new fs::path(fs::temp_directory_path() / ("vendrask_demodata_" + std::to_string(::getpid())));
        data_ = new vendrask::demodata::DataSet();
        std::string error;
        ASSERT_TRUE(vendrask::demodata::BuildDemoData(vendrask::demodata::kDefaultFontPath, *data_, &error))
            << error;
        // Nothing in the fixture creates the folder beforehand, so this call has to work on a path
        // that may not exist yet.
        ASSERT_TRUE(vendrask::demodata::WriteDataFolder(*data_, folder_->string(), &error)) << error;
    }
    static void TearDownTestSuite() {
        // This goes before the deletes because it reads the path through folder_. It also removes
        // what tests left inside, such as the "rebuilt" folder of the settings test.
        fs::remove_all(*folder_);
        delete data_;
        delete folder_;
    }

    void SetUp() override {
        // ReadDataFile, LoadSceneFile and the like are called without a loader, so this one has to
        // be in place, with its packs open, before a test body reads data.
        loader_ = std::make_unique<torvane::Loader>(WString((folder_->string() + "/").c_str()));
        // A pack that fails to open is a fatal failure in SetUp, which makes gtest skip the test
        // body instead of reporting each missing file in turn.
        for (const char* pack : {"config.pak", "loading.pak", "resources.pak"})
            ASSERT_TRUE(loader_->OpenPack(WString(pack)));
    }

    // The check is an EXPECT because ASSERT needs a function returning void. The caller gets a
    // document even after a failed read, and must keep it alive while using element pointers taken
    // from it.
    static std::unique_ptr<torvane::XmlDocument> Read(const std::string& name) {
        auto document = std::make_unique<torvane::XmlDocument>();
        EXPECT_TRUE(vendrask::ReadDataFile(Wide(name), *document)) << name;
        return document;
    }

    // Searches the data set in memory, not the written archives, so a file that was built but
    // cannot be loaded is still listed and fails in the test that loads it. Names come out sorted
    // within each pack.
    static std::vector<std::string> FilesEndingWith(const std::string& tail) {
        std::vector<std::string> names;
        for (const auto& [pack, files] : data_->Packs()) {
            for (const auto& [name, bytes] : files) {
                if (EndsWith(name, tail)) names.push_back(name);
            }
        }
        return names;
    }

    // The level files in sequence order.
    static std::vector<WString> LevelNames() {
        // The sequence file has two layers, locations and the levels inside them. Walking both in
        // document order gives the order of play.
        std::vector<WString> names;
        auto sequence = Read("level_sequence.xml");
        for (const auto& location : sequence->GetRoot()->GetChildren()) {
            for (const auto& level : location->GetChildren())
                names.push_back(level->GetAttributeValue(u"Name"));
        }
        return names;
    }

    static inline vendrask::demodata::DataSet* data_ = nullptr;
    static inline fs::path* folder_ = nullptr;
    // No test names this member; it is there to exist during the test. Members are built in order
    // of declaration and destroyed in reverse, so it is ready before the sounds and the loader and
    // outlives both.
    torvane::SceneKeys keys_;
    // Sound nodes open their sounds through it; without an output they stay silent.
    torvane::SoundManager sounds_{Fixed(1)};
    std::unique_ptr<torvane::Loader> loader_;
};

TEST_F(DemoData, EverySceneAndAnimationLoadsInFull) {
    int scenes = 0;
    for (const std::string& name : FilesEndingWith(".scene")) {
        // A fresh root for each file keeps the nodes of one scene from mixing with those of the
        // next.
        torvane::Scene root(WString("root"));
        EXPECT_TRUE(torvane::LoadSceneFile(Wide(name), root)) << name;
        ++scenes;
    }
    // This proves just that the files parse. Whether their tracks find nodes is checked by the
    // tests that call Bind.
    for (const std::string& name : FilesEndingWith(".anim"))
        EXPECT_NE(torvane::LoadAnimationFile(Wide(name)), nullptr) << name;
    // Without this, a data set with no scenes would pass, since the loop above would have nothing
    // to check.
    EXPECT_GT(scenes, 0);
}

// Each menu screen's animation drives nodes of the one menu scene; a node missing there
// would leave the screen half drawn.
TEST_F(DemoData, MenuScreenAnimationsFindAllTheirNodes) {
    torvane::Scene menu(WString("menu"));
    ASSERT_TRUE(torvane::LoadSceneFile(WString("menu/menu.scene"), menu));
    std::vector<std::string> screens = {"menu",      "main", "game_type",     "players",   "options",
                                        "highscore", "help", "profile_yesno", "profile_ok"};
    int pages = 0;
    // Help pages are numbered from 0 without gaps, and the first missing number ends the count.
    // With help_page_0 to help_page_2 in the scene, pages ends at 3 and three more animations join
    // the list.
    while (menu.FindByName(Wide("help_page_" + std::to_string(pages)), true)) {
        screens.push_back("help_page_" + std::to_string(pages));
        ++pages;
    }
    EXPECT_GE(pages, 3);
    for (const std::string& screen : screens) {
        // The screen's name is also its file name, so "game_type" leads to
        // menu/animation/game_type.anim. A node help_page_N without an animation of the same name
        // fails here.
        auto animation = torvane::LoadAnimationFile(Wide("menu/animation/" + screen + ".anim"));
        ASSERT_NE(animation, nullptr) << screen;
        EXPECT_TRUE(animation->Bind(&menu, true)) << screen;
    }
}

TEST_F(DemoData, HeroesLoadTheirWholeScene) {
    vendrask::Heroes heroes(WString("heroes.xml"));
    EXPECT_NE(heroes.GetHeroesNode(), nullptr);
    EXPECT_NE(heroes.GetPlatformNode(), nullptr);
    EXPECT_NE(heroes.GetCursorNode(), nullptr);
}

// An animation bound where its tracks find no node moves nothing, and nothing reports
// it: each object's animations must find their nodes under the node the object binds
// them to.
TEST_F(DemoData, EveryObjectsAnimationsFindTheirNodes) {
    // A fatal failure inside the lambda returns from the lambda alone, so one bad file does not
    // stop the remaining checks. The scene is loaded again on each call, which keeps an earlier
    // binding from affecting the next one.
    auto check = [](const std::string& sceneFile, const std::string& nodeName, const std::string& animation) {
        torvane::Scene root(WString("root"));
        ASSERT_TRUE(torvane::LoadSceneFile(Wide(sceneFile), root)) << sceneFile;
        // An empty node name means the scene root itself, as the environments need.
        torvane::Node* node = nodeName.empty() ? &root : root.FindByName(Wide(nodeName), true);
        ASSERT_NE(node, nullptr) << sceneFile << ": " << nodeName;
        auto anim = torvane::LoadAnimationFile(Wide(animation));
        ASSERT_NE(anim, nullptr) << animation;
        EXPECT_TRUE(anim->Bind(node, true)) << animation << " on " << nodeName << " of " << sceneFile;
    };
    // Maps a creature kind to the node its animations are bound to. Kinds left out, BulletComplex
    // and the formations, are skipped below, so a new kind with animations needs an entry here to
    // be checked.
    const std::map<std::string, std::string> nodeOfKind = {
        {"Monster", "monster"},     {"MonsterFire", "monster"},   {"Bullet", "bullet"},
        {"Explosion", "explosion"}, {"BonusWeapon", "bonus"},     {"BonusBullet", "bonus"},
        {"BonusTime", "bonus"},     {"BonusLife", "bonus"},       {"BonusBomb", "bonus"},
        {"BonusScore", "bonus"},    {"MachineGround", "machine"}, {"MachineFly", "machine"},
        {"MachineJump", "machine"}, {"Bubble", "bubble"},         {"Boss", "boss"},
        {"SuperBomb", "bomb"},      {"FlyScore", "fly_score"}};
    auto creatures = Read("house_creature.xml");
    int checked = 0;
    for (const auto& prototype : creatures->GetRoot()->GetChildren()) {
        // The first child of a prototype names its kind and holds its files. A prototype without
        // children would break this, as front() needs a non-empty list.
        const XmlElement& kind = *prototype->GetChildren().front();
        const auto node = nodeOfKind.find(Narrow(kind.GetName()));
        if (node == nodeOfKind.end()) continue;
        std::string scene;
        // The scene is found in a pass of its own, so an animation may stand before the Scene
        // element in the file.
        for (const auto& child : kind.GetChildren()) {
            if (child->GetName() == u"Scene") scene = Narrow(child->GetText());
        }
        for (const auto& child : kind.GetChildren()) {
            // Animations are recognised by their file ending, not by element name, so an animation
            // under a new element name is checked with no change here. Just the direct children of
            // the kind element are looked at.
            if (!EndsWith(Narrow(child->GetText()), ".anim")) continue;
            check(scene, node->second, Narrow(child->GetText()));
            ++checked;
        }
    }
    // Guards against a check that passes by skipping: if the kind names or the file layout
    // changed, the loop could run through without testing anything.
    EXPECT_GT(checked, 40);
    auto heroes = Read("heroes.xml");
    for (const auto& child : heroes->GetRoot()->GetChildren()) {
        const std::string name = Narrow(child->GetName());
        if (!EndsWith(Narrow(child->GetText()), ".anim")) continue;
        check("heroes/heroes.scene",
              name == "Tradleman"  ? "tradleman"
              : name == "Platform" ? "platform"
                                   : "heroes",
              Narrow(child->GetText()));
    }
    auto weapons = Read("house_weapon.xml");
    for (const auto& weapon : weapons->GetRoot()->GetChildren()) {
        // A weapon is laid out like a creature prototype, with its files under the first child,
        // but the node is "weapon" throughout.
        const XmlElement& files = *weapon->GetChildren().front();
        std::string scene;
        for (const auto& child : files.GetChildren()) {
            if (child->GetName() == u"Scene") scene = Narrow(child->GetText());
        }
        for (const auto& child : files.GetChildren()) {
            if (EndsWith(Narrow(child->GetText()), ".anim")) check(scene, "weapon", Narrow(child->GetText()));
        }
    }
    // The environment binds its transition and its effects to its root.
    for (const std::string& file : FilesEndingWith(".xml")) {
        // rfind with position 0 can match just at the start of the name, so this keeps the files
        // under environments/.
        if (file.rfind("environments/", 0) != 0) continue;
        auto environment = Read(file);
        std::string scene;
        std::vector<std::string> animations;
        // Scene and animations may sit at any depth, so the tree is walked breadth first with a
        // queue. The animations are collected and checked after the walk, because the scene may
        // turn up later than they do. If there were several Scene elements, the last one reached
        // would count.
        std::deque<const XmlElement*> open = {environment->GetRoot()};
        while (!open.empty()) {
            const XmlElement* element = open.front();
            open.pop_front();
            if (element->GetName() == u"Scene") scene = Narrow(element->GetText());
            if (EndsWith(Narrow(element->GetText()), ".anim"))
                animations.push_back(Narrow(element->GetText()));
            for (const auto& child : element->GetChildren()) open.push_back(child);
        }
        EXPECT_GE(animations.size(), 3u) << file;
        for (const std::string& animation : animations) check(scene, "", animation);
    }
}

// The kind words of the creature registry, the heroes and the column zone aside.
const std::set<std::string> kKinds = {
    "Monster",       "MonsterFire",     "Bullet",       "BulletComplex", "Explosion",     "FormationWedge",
    "FormationLine", "FormationCircle", "FormationFan", "FormationWave", "BonusWeapon",   "BonusBullet",
    "BonusTime",     "BonusLife",       "BonusBomb",    "BonusScore",    "MachineGround", "MachineFly",
    "MachineJump",   "Bubble",          "Boss",         "SuperBomb",     "FlyScore"};

// Every prototype loads and some level uses it: named there, or by a prototype that is
// used (a formation's creature, a boss's step, a machine's bubble, an explosion, a
// bonus's bullet kind), or by the heroes.
TEST_F(DemoData, EveryPrototypeLoadsAndSomeLevelUsesIt) {
    // These three are not named again in the test. They are declared before the house so that they
    // exist when it creates prototypes and are destroyed after it.
    torvane::SpeedLibrary speeds(u"house_speed.xml");
    torvane::PathLibrary paths(u"house_path.xml");
    vendrask::Constants constants(u"constants.xml");
    vendrask::CreatureHouse house(u"house_creature.xml");
    auto creatures = Read("house_creature.xml");
    // The pointers lead into the creatures document, which therefore has to stay alive until the
    // end of the test.
    std::map<WString, const XmlElement*> prototypes;
    std::set<std::string> kinds;
    for (const auto& prototype : creatures->GetRoot()->GetChildren()) {
        prototypes[prototype->GetName()] = prototype;
        kinds.insert(Narrow(prototype->GetChildren().front()->GetName()));
        EXPECT_NE(house.Create(prototype->GetName()), nullptr) << Narrow(prototype->GetName());
    }
    // The sets must be equal, so the test fails for a kind that lost its last prototype and also
    // for a new kind not yet added to kKinds.
    EXPECT_EQ(kinds, kKinds);

    std::set<WString> used;
    std::deque<const XmlElement*> open;
    // Names that are no prototype are ignored, which lets the walk offer it any string it meets. A
    // prototype is queued just the first time it is used, so the walk ends even when prototypes
    // refer to each other in a circle.
    auto use = [&](const WString& name) {
        const auto prototype = prototypes.find(name);
        if (prototype != prototypes.end() && used.insert(name).second) open.push_back(prototype->second);
    };
    // The queue holds bare pointers into these documents, so they are kept here until the walk is
    // over.
    std::vector<std::unique_ptr<torvane::XmlDocument>> documents;
    documents.push_back(Read("heroes.xml"));
    for (const WString& level : LevelNames()) documents.push_back(Read(Narrow(level)));
    for (const auto& document : documents) open.push_back(document->GetRoot());
    while (!open.empty()) {
        const XmlElement* element = open.front();
        open.pop_front();
        // Element names, texts and attribute values are all tried, since a reference may take any
        // of these forms. For example, a level naming a formation queues that formation, and a
        // creature named inside it is queued in turn. A prototype that is mentioned just by itself
        // is not reached and is reported as unused.
        use(element->GetName());
        use(element->GetText());
        for (const auto& attribute : element->GetAttributes()) use(attribute.value);
        for (const auto& child : element->GetChildren()) open.push_back(child);
    }
    for (const auto& [name, element] : prototypes) EXPECT_TRUE(used.count(name)) << Narrow(name) << " unused";
}

// A level stops reading its file at the first object that fails: every object of every
// level must be there, on scenery that loaded in full (else nothing is drawn).
TEST_F(DemoData, EveryLevelLoadsWithAllItsObjects) {
    // The dispatcher, the libraries, the constants and the house are built before the first Level
    // and outlive them all, as each level is local to one turn of the loop.
    vendrask::EventDispatcher dispatcher;
    torvane::SpeedLibrary speeds(u"house_speed.xml");
    torvane::PathLibrary paths(u"house_path.xml");
    vendrask::Constants constants(u"constants.xml");
    vendrask::CreatureHouse house(u"house_creature.xml");
    vendrask::LevelSequence sequence(u"level_sequence.xml");
    const std::vector<WString> levels = LevelNames();
    EXPECT_EQ(levels.size(), 9u);
    std::set<WString> environments;
    int days = 0;
    for (const WString& name : levels) {
        auto file = Read(Narrow(name));
        const XmlElement& root = *file->GetRoot();
        environments.insert(root.GetAttributeValue(u"Environment"));
        // The comparison adds 1 or 0. With nine levels, the bounds after the loop demand at least
        // one that starts by day and at least one that does not.
        days += root.GetAttributeValue(u"InitialTime") == u"Day";
        vendrask::Level level(name, nullptr, nullptr, nullptr);
        // Each direct child of the level's root stands for one object, so a level that stopped
        // reading early has a smaller count than its file has children.
        EXPECT_EQ(level.GetObjects().Count(), root.GetChildren().size()) << Narrow(name);
        EXPECT_GT(level.GetMonstersTotal(), 10) << Narrow(name);
        EXPECT_GT(level.GetBonusesTotal(), 0) << Narrow(name);
        // This one is fatal because the next line dereferences the environment.
        ASSERT_NE(level.GetEnvironment(), nullptr);
        EXPECT_NE(level.GetEnvironment()->GetCamera(), nullptr) << Narrow(name);
    }
    EXPECT_EQ(environments.size(), 3u);
    EXPECT_GT(days, 0);
    EXPECT_LT(days, 9);
}

// The data's particles come in both forms, and a description written in either form
// reads back as the same one.
TEST_F(DemoData, ParticlesComeInBothForms) {
    // The two lists do not overlap, because EndsWith does not take ".psb" for ".ps".
    const std::vector<std::string> xml = FilesEndingWith(".ps");
    const std::vector<std::string> binary = FilesEndingWith(".psb");
    ASSERT_FALSE(xml.empty());
    ASSERT_FALSE(binary.empty());
    for (const std::vector<std::string>* files : {&xml, &binary}) {
        for (const std::string& name : *files) {
            torvane::SharedBuffer bytes = loader_->LoadFile(Wide(name));
            ASSERT_FALSE(bytes.empty()) << name;
            // A new description for each file keeps values read from the previous one from hiding
            // a field that was not read.
            torvane::ParticleDescription read;
            torvane::ReadParticleDescription(bytes, read);
            EXPECT_GT(read.emission, 0) << name;
            EXPECT_GT(read.particleLifetimeBase, Fixed()) << name;
        }
    }
    // Fields are set to distinctive values because one left at its default would compare equal
    // even if a form lost it. A field added to the recipe should get a value here for the same
    // reason.
    vendrask::demodata::ParticleRecipe recipe;
    recipe.emission = 40;
    recipe.lifetime = 0.5;
    recipe.lifeBase = 2;
    recipe.lifeSpread = 1;
    recipe.direction = 1.5;
    recipe.directionWidth = 0.25;
    recipe.speedBase = 80;
    recipe.speedSpread = 20;
    recipe.gravityX = 5;
    recipe.gravityY = 30;
    recipe.tangentialBase = 0.5;
    recipe.sizeEnd = 2;
    recipe.spinEnd = 3;
    recipe.alphaEnd = 0.25;
    recipe.lineX = 100;
    recipe.lineY = 20;
    auto read = [](const std::vector<uint8_t>& bytes) {
        torvane::SharedBuffer buffer;
        // The buffer takes ownership of a heap array, so the bytes are copied out of the vector,
        // which stays with the caller.
        auto copy = std::make_unique<uint8_t[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), copy.get());
        buffer.Reset(std::move(copy), static_cast<uint32_t>(bytes.size()));
        torvane::ParticleDescription description;
        torvane::ReadParticleDescription(buffer, description);
        return description;
    };
    const std::string text = vendrask::demodata::ParticleXml(recipe);
    // The text is passed as its bare characters, with no terminating zero, so the reader has to go
    // by the buffer's size.
    const torvane::ParticleDescription fromXml = read(std::vector<uint8_t>(text.begin(), text.end()));
    torvane::ParticleDescription fromRecord = read(vendrask::demodata::ParticleRecord(recipe));
    // These spot checks tie the result to the recipe: two forms that were both read as an empty
    // description would still equal each other.
    EXPECT_EQ(fromXml.emission, 40);
    EXPECT_FALSE(fromXml.endless);
    EXPECT_EQ(fromXml.areaSpreadX, Fixed(100));
    // The two forms round the direction separately.
    EXPECT_LE(Fixed::Abs(fromRecord.directionBase - fromXml.directionBase), Fixed::FromRaw(1));
    // The direction was compared above with a tolerance of one raw step, 1/65536. Copying it over
    // lets the exact comparison below cover the remaining fields.
    fromRecord.directionBase = fromXml.directionBase;
    EXPECT_EQ(fromRecord, fromXml);
}

// The menu, game and boss themes are modules that the audio layer plays as modules;
// the other game theme is a stream.
TEST_F(DemoData, MusicPlaysAsModulesAndAStream) {
    // The final 0 keeps a driver already set in the environment. The call has to come before Init,
    // which opens the output.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A game run earlier in this process leaves its output open, as the game does until exit.
    platform::audio::Quit();
    ASSERT_TRUE(platform::audio::Init(platform::audio::kSilentDevice));
    vendrask::Constants constants(u"constants.xml");
    int modules = 0;
    int streams = 0;
    for (const WString& theme :
         {constants.MenuTheme, constants.GameTheme01, constants.GameTheme02, constants.BossTheme}) {
        torvane::SharedBuffer bytes = loader_->LoadFile(theme);
        ASSERT_FALSE(bytes.empty()) << Narrow(theme);
        // The audio layer itself decides what a theme is: bytes it does not accept as a module are
        // tried as a stream. A theme adds to at most one count, so 3 and 1 account for all four.
        const platform::audio::Handle module = platform::audio::LoadModule(bytes.data(), bytes.size());
        if (module != 0) {
            ++modules;
            EXPECT_TRUE(platform::audio::FreeModule(module));
        } else {
            const platform::audio::Handle stream = platform::audio::CreateStream(bytes.data(), bytes.size());
            EXPECT_NE(stream, 0u) << Narrow(theme);
            streams += stream != 0;
            platform::audio::FreeStream(stream);
        }
    }
    platform::audio::Quit();
    EXPECT_EQ(modules, 3);
    EXPECT_EQ(streams, 1);
}

// A fresh install hears its music and moves its cursor: the seed settings lie loose in
// the folder, where the player's own file later replaces them, and a rebuild leaves the
// player's file alone.
TEST_F(DemoData, SeedSettingsAreLooseAndSurviveARebuild) {
    // Settings inside an archive would not be the loose file that the player's own copy can
    // replace.
    EXPECT_FALSE(data_->Has(vendrask::demodata::kSettingsFile));
    {
        vendrask::Settings settings(u"settings.xml");
        ASSERT_TRUE(settings.Load());
        EXPECT_GT(settings.VolumeMusic, Fixed(0.5));
        EXPECT_GT(settings.VolumeSound, Fixed(0.5));
        EXPECT_EQ(settings.MouseSensivity, Fixed(1));
        EXPECT_TRUE(settings.ShowTutorial);
        // The value lies below the 0.5 checked above, so finding 0.250 later proves that the text
        // came from this change and not from the seed.
        settings.VolumeMusic = Fixed(0.25);
    }  // saved as it goes
    const fs::path rebuilt = *folder_ / "rebuilt";
    fs::create_directories(rebuilt);
    // The new folder starts with the player's changed file, as an installed copy would. The write
    // that follows must add the rest around it without replacing it.
    fs::copy_file(*folder_ / "settings.xml", rebuilt / "settings.xml");
    std::string error;
    ASSERT_TRUE(vendrask::demodata::WriteDataFolder(*data_, rebuilt.string(), &error)) << error;
    std::ifstream in(rebuilt / "settings.xml");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<VolumeMusic>0.250</VolumeMusic>"), std::string::npos) << text.str();
}

// The name entry takes characters while the name is at most 225 pixels wide; the
// widest name it lets through must fit between its neighbours where names are shown:
// the main menu's rank line and the highscore table.
TEST_F(DemoData, AFullLengthNameFitsBesideItsNeighbours) {
    torvane::Scene menu(WString("menu"));
    ASSERT_TRUE(torvane::LoadSceneFile(WString("menu/menu.scene"), menu));
    using torvane::Key;
    using torvane::SceneKey;
    auto find = [&menu](const char16_t* name) {
        torvane::Node* node = menu.FindByName(name, true);
        EXPECT_NE(node, nullptr) << Narrow(name);
        return node;
    };
    // Measuring replaces the node's string, so a text keeps the last string measured in it. The
    // width is a fixed-point number with 16 fraction bits: a raw value of 14745600 gives 225.
    auto width = [](torvane::Node* text, const WString& string) {
        text->SetString(Key(SceneKey::String), string);
        Fixed w;
        EXPECT_TRUE(text->GetFixed(Key(SceneKey::Width), w));
        return w.raw / 65536.0;
    };
    auto xpos = [](torvane::Node* node) {
        Fixed x;
        node->GetFixed(Key(SceneKey::Xpos), x);
        return x.raw / 65536.0;
    };
    torvane::Node* entry = find(u"profile_0");
    ASSERT_NE(entry, nullptr);
    // The name is grown with W, a wide letter, and measured with the "_" that follows it. If W
    // were 20 wide and "_" 10, ten letters would give 210 and pass, eleven would give 230 and end
    // the loop, and the line after it would make twelve.
    WString name;
    while (width(entry, name + u"_") <= 225) name = name + u"W";
    name = name + u"W";  // the key taken at the limit
    auto ranks = Read("ranks.xml");
    // The neighbour on the left can show any rank, so the longest rank name in that text's own
    // font decides how much room is left.
    auto widestRank = [&](torvane::Node* text) {
        double widest = 0;
        for (const auto& rank : ranks->GetRoot()->GetChildren())
            widest = std::max(widest, width(text, rank->GetAttributeValue(u"Name")));
        return widest;
    };
    struct Layout {
        const char16_t* name;
        const char16_t* left;   // a text showing a rank name
        const char16_t* right;  // a text, or the 220-wide change-player control
        const char16_t* rightText;
    };
    // The second row uses a long score with a full date as its sample, since that text depends on
    // the player's result.
    const Layout layouts[] = {
        {u"rank_text_3", u"rank_text_2", u"rank_text_4", nullptr},
        {u"highscore_name", u"highscore_rank", u"highscore_score_date", u"9999999  (12/31/99)"}};
    for (const Layout& layout : layouts) {
        torvane::Node* shown = find(layout.name);
        torvane::Node* left = find(layout.left);
        torvane::Node* right = find(layout.right);
        ASSERT_TRUE(shown && left && right);
        const double half = width(shown, name) / 2;
        // Positions are centres, so half a width is taken to either side. Without a right text the
        // neighbour is the 220-wide control, whose half is 110.
        const double rightHalf = layout.rightText ? width(right, layout.rightText) / 2 : 110;
        // For a name centred at 300 and 200 wide, the left edge is 200; a left neighbour centred
        // at 100 with a widest rank of 160 ends at 180, so it fits. The comparison is strict, so
        // texts that just touch fail.
        EXPECT_GT(xpos(shown) - half, xpos(left) + widestRank(left) / 2) << Narrow(layout.name);
        EXPECT_LT(xpos(shown) + half, xpos(right) - rightHalf) << Narrow(layout.name);
    }
}

}  // namespace

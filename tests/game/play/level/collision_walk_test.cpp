// The level's collision index must meet exactly the pairs, in exactly the
// order, that the walk over the whole object list meets, also while handlers
// move, add and remove objects in the middle of a move.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/play/level/level.h"
#include "game/play/objects/game_object.h"
#include "tests/game/play/level_fixture.h"
#include "tests/game/play/probe_object.h"

namespace vendrask::testing {
namespace {

using torvane::Fixed;
using torvane::FixedVector;
using torvane::FrameRect;

// Everything one run shares: the generator, the contact log and the ids. The seed is fixed, so two
// runs draw the same numbers as long as their handlers are called in the same order. One missing,
// extra or swapped contact shifts the later draws, and the two logs part from there on.
struct World {
    std::mt19937 random{20261227};
    std::vector<std::string> log;
    int next_id = 0;

    // Gives 0 to below - 1; below must be positive, since the remainder by zero is undefined.
    int Draw(int below) { return static_cast<int>(random() % static_cast<uint32_t>(below)); }
    // Both ends are included: Pixels(-8, 8) picks one of 17 whole values. low must not exceed
    // high.
    Fixed Pixels(int low, int high) { return Fixed(low + Draw(high - low + 1)); }
};

// A monster-like object that wanders, and whose handlers now and then move
// itself, spawn a neighbour, lose or regain their box, or die.
class Walker : public GameObject {
public:
    // Takes six draws, so a walker spawned in the middle of a move changes what all later draws
    // give, and must therefore be spawned at the same moment in both runs.
    Walker(World* world, FixedVector at) : world_(world), id_(world->next_id++) {
        // A single draw picks both oddities, so no walker has the two together: one in twenty is
        // 200 to 400 wide, another one in twenty has a negative height.
        const int shape = world_->Draw(20);
        const Fixed w =
            shape == 0 ? world_->Pixels(200, 400) : world_->Pixels(4, 40);  // some larger than a cell
        const Fixed h =
            shape == 1 ? world_->Pixels(-30, -4) : world_->Pixels(4, 40);  // some turned inside out
        box_ = FrameRect(FixedVector(world_->Pixels(-8, 8), world_->Pixels(-8, 8)), FixedVector(w, h));
        has_box_ = world_->Draw(10) != 0;
        GameObject::SetPosition(&at);
    }

    GameObject* Clone() override { return nullptr; }
    bool IsAlive() override { return alive_; }
    void OnAddedToLevel() override {}
    // Null stands for having no box. The answer can change between two contacts of the same move,
    // because OnCollideMonster flips has_box_.
    const FrameRect* GetCollisionBox() override { return has_box_ ? &box_ : nullptr; }
    // Double dispatch: the object that Collide is called on hands itself to the other, so it is
    // the other's handler that writes the log line and draws what happens next.
    void Collide(GameObject* other, const FixedVector* position) override {
        other->OnCollideMonster(this, position);
    }

    // The elapsed time is ignored: each update draws a step of up to 24 either way on both axes.
    // Handlers run inside MoveObject, while the new position is taken over only after it returns
    // true.
    void Update(Fixed) override {
        FixedVector target = *GetPosition() + FixedVector(world_->Pixels(-24, 24), world_->Pixels(-24, 24));
        const int jump = world_->Draw(100);
        // With 0x10000 raw units to a pixel this is 2^41 pixels. Counted in cells of 64 pixels, as
        // in the box test below, it is cell 2^35, a number that 32 bits cannot hold.
        if (jump == 0) target = FixedVector(Fixed::FromRaw(int64_t{1} << 57), Fixed());  // far out
        if (jump == 1) target = FixedVector(world_->Pixels(0, 640), world_->Pixels(0, 480));
        if (GetLevel()->MoveObject(this, &target)) GameObject::SetPosition(&target);
    }

    void OnCollideMonster(GameObject* other, const FixedVector* position) override {
        // The cast holds only while Walkers are the only objects that pass themselves to this
        // handler. Another monster kind added to the crowd would need a check first.
        const auto* walker = static_cast<Walker*>(other);
        // Raw values are logged, so positions that differ by a single raw unit count as different
        // contacts.
        world_->log.push_back(std::to_string(id_) + " met " + std::to_string(walker->id_) + " at " +
                              std::to_string(position->x.raw) + "," + std::to_string(position->y.raw));
        // Four of the twenty outcomes disturb the level in the middle of a move; the other sixteen
        // only use up the draw.
        switch (world_->Draw(20)) {
            case 0: {
                const FixedVector away = *GetPosition() + FixedVector(world_->Pixels(-200, 200), Fixed(3));
                // Sets the position without MoveObject, so the walker changes place with no
                // contacts of its own while another object's move may still be going on.
                GameObject::SetPosition(&away);
                break;
            }
            case 1:
                GetLevel()->AddObject(new Walker(world_, *position));
                break;
            case 2:
                has_box_ = !has_box_;
                break;
            case 3:
                // Nothing sets this back. The walker does not delete itself, as its own handler is
                // still running.
                alive_ = false;
                break;
            default:
                break;
        }
    }

private:
    World* world_;
    int id_;
    FrameRect box_;
    bool has_box_ = true;
    bool alive_ = true;
};

class CollisionWalkTest : public LevelFixture {
protected:
    // The switch is static and would outlast the test. Restoring it here also covers a test that a
    // failed ASSERT leaves early.
    ~CollisionWalkTest() override { Level::SetCollisionIndexUsed(true); }

    // The contacts of a crowded level over a number of frames.
    std::vector<std::string> Run(bool indexUsed) {
        Level::SetCollisionIndexUsed(indexUsed);
        // Declared before the level and so destroyed after it: the walkers in the level keep a
        // plain pointer to it.
        World world;
        auto level = MakePlayingLevel();
        for (int i = 0; i < 300; ++i) {
            level->AddObject(new Walker(&world, FixedVector(world.Pixels(0, 640), world.Pixels(0, 480))));
        }
        // 0x10000 / 60 truncates to 1092 raw, about a sixtieth of a second, so 120 frames make
        // roughly two seconds.
        for (int frame = 0; frame < 120; ++frame) level->Update(Fixed::FromRaw(0x10000 / 60));
        return world.log;
    }
};

TEST_F(CollisionWalkTest, TheIndexMeetsWhatTheWholeListMeetsInTheSameOrder) {
    const std::vector<std::string> indexed = Run(true);
    const std::vector<std::string> whole = Run(false);
    ASSERT_GT(whole.size(), 2000u) << "the crowd must meet often for the comparison to mean anything";
    // Must come before the loop, which indexes both logs by the size of one. The loop then stops
    // at the first difference, since the lines after it differ only as a consequence.
    ASSERT_EQ(indexed.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(indexed[i], whole[i]) << "contact " << i;
}

// A bullet that grazes a monster meets it: the index must find the monster
// when the two boxes' edges coincide, whichever cell each position is in.
// Edges that touch count; one raw unit apart they do not.
TEST_F(CollisionWalkTest, BoxesWhoseEdgesTouchMeetWhereverTheCellBordersFall) {
    // All lengths are raw. The positions sit on multiples of cell or one unit below, so cell has
    // to match the size of the index's cells; otherwise the cases would pass without testing a
    // border.
    constexpr int64_t px = 0x10000, cell = 64 * px;
    // The cases of exactly one cell put the pair two cells apart. A monster at cell with half size
    // cell - 1 has its near edge at raw 1; a mover of half size 8 px touches it from 1 - 8 px,
    // below zero, while the monster stands in the cell that starts at 64 px.
    const struct {
        const char* what;
        bool alongY;
        bool moverAhead;  // the mover on the far side of the monster along the axis
        int64_t at;       // the monster's position along the axis, raw
        int64_t offset;   // its box's centre from its position
        int64_t size;     // its box's size
        int64_t moverSize;
    } cases[] = {
        {"monster on a cell's first unit, mover before it", false, false, cell, 0, 16 * px, 16 * px},
        {"monster on a cell's last unit, mover after it", false, true, 2 * cell - 1, 0, 16 * px, 16 * px},
        {"the same along y, before", true, false, 3 * cell, 0, 16 * px, 16 * px},
        {"the same along y, after", true, true, 3 * cell - 1, 0, 16 * px, 16 * px},
        {"negative, before", false, false, -cell, 0, 16 * px, 16 * px},
        {"negative, after", false, true, -cell - 1, 0, 16 * px, 16 * px},
        {"just below zero, after", true, true, -1, 0, 16 * px, 16 * px},
        {"zero, before", true, false, 0, 0, 16 * px, 16 * px},
        {"odd pixel sizes", false, false, cell, 0, 15 * px, 9 * px},
        {"odd raw sizes, halves truncated", false, true, cell - 1, 0, 15 * px + 1, 9 * px + 3},
        {"odd raw sizes, negative", true, false, -2 * cell, 0, 15 * px + 1, 15 * px + 1},
        {"box offset toward the mover", false, false, cell, -5 * px, 16 * px, 16 * px},
        {"box offset toward the mover, after", true, true, cell - 1, 5 * px, 16 * px, 16 * px},
        {"a box reaching exactly one cell", false, false, cell, 0, 2 * (cell - 1), 16 * px},
        {"a box reaching exactly one cell, after", true, true, -cell - 1, 0, 2 * (cell - 1), 16 * px},
        {"an offset box reaching exactly one cell", false, false, 2 * cell, -60 * px, 6 * px, 6 * px},
        {"an offset box reaching exactly one cell, after", false, true, 2 * cell - 1, 60 * px, 6 * px,
         6 * px},
    };
    // Across the axis both stand at the same place, 10 px wide.
    const int64_t across = 100 * px, acrossSize = 10 * px;
    for (const auto& c : cases) {
        auto level = MakePlayingLevel();
        auto* monster = new ProbeObject(11);
        auto* bullet = new ProbeObject(12);
        auto vector = [&](int64_t along, int64_t other) {
            return c.alongY ? FixedVector(Fixed::FromRaw(other), Fixed::FromRaw(along))
                            : FixedVector(Fixed::FromRaw(along), Fixed::FromRaw(other));
        };
        monster->box = FrameRect(vector(c.offset, 0), vector(c.size, acrossSize));
        bullet->box = FrameRect(FixedVector(), vector(c.moverSize, acrossSize));
        const FixedVector monsterAt = vector(c.at, across);
        monster->SetPosition(&monsterAt);
        level->AddObject(monster);
        level->AddObject(bullet);
        // The edges as the overlap test sees them: halves truncated.
        const int64_t centre = c.at + c.offset;
        // Each half is truncated on its own, as for the mover below: a size of 9 * px + 3 is
        // 589827 raw and its half 294913. Adding the sizes first and halving once could be off by
        // one unit.
        const int64_t edge = c.moverAhead ? centre + c.size / 2 : centre - c.size / 2;
        for (const int64_t gap : {int64_t{0}, int64_t{1}}) {
            const int64_t reach = c.moverSize / 2 + gap;
            // In the first case the monster stands at 64 px with its near edge at 56 px, so the
            // mover touches from 48 px and misses from one raw unit less.
            const FixedVector to = vector(c.moverAhead ? edge + reach : edge - reach, across);
            for (const bool indexUsed : {true, false}) {
                Level::SetCollisionIndexUsed(indexUsed);
                // False from MoveObject means that something was met. The test does not apply the
                // move itself, so the same target can be tried with the index and with the whole
                // list.
                EXPECT_EQ(!level->MoveObject(bullet, &to), gap == 0)
                    << c.what << (gap == 0 ? ", touching" : ", one unit apart")
                    << (indexUsed ? ", indexed" : ", whole list");
            }
        }
    }
}

TEST(BoxHalves, HalvingIsDividingByTwoOnEveryValue) {
    // Scaled up by the 16 fraction bits, 1 << 47 becomes 1 << 63, the first value beyond int64_t.
    // Around it a fixed-point division may need a different path, hence the neighbours on both
    // sides.
    const int64_t edge = int64_t{1} << 47;
    std::vector<int64_t> raws = {0,
                                 1,
                                 -1,
                                 2,
                                 -2,
                                 3,
                                 -3,
                                 0x10000,
                                 -0x10001,
                                 edge - 1,
                                 edge,
                                 edge + 1,
                                 -edge,
                                 -edge - 1,
                                 -edge + 1,
                                 INT64_MAX,
                                 INT64_MIN,
                                 INT64_MAX - 1,
                                 INT64_MIN + 1};
    std::mt19937_64 random(7);
    // Shifting by 0 to 63 bits spreads the values over all magnitudes. Unshifted, nearly all of
    // them would be huge and small raws would hardly occur.
    for (int i = 0; i < 10000; ++i) raws.push_back(static_cast<int64_t>(random()) >> (random() % 64));
    for (int64_t raw : raws) {
        const Fixed value = Fixed::FromRaw(raw);
        EXPECT_EQ(HalfOf(value).raw, (value / Fixed(2)).raw) << raw;
    }
}

}  // namespace
}  // namespace vendrask::testing

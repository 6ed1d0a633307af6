/*
 * Exercises a reference-counted pointer by watching two numbers: the holder count it reports, and
 * a counter that the held object raises when destroyed. Together they show that an object dies
 * exactly when its last holder lets go, neither earlier nor twice. The last test makes the
 * allocation of the count fail and checks who owns the object then.
 */
#include "engine/core/shared_ptr.h"

#include <gtest/gtest.h>

#include <new>

#include "tests/engine/core/failing_allocation.h"

namespace torvane {
namespace {

struct Base {
    virtual ~Base() = default;
    int value = 0;
};

// Counts its destructions, which run through Base's virtual destructor.
struct Tracked : Base {
    explicit Tracked(int* deletions) : deletions(deletions) {}
    ~Tracked() override { ++*deletions; }
    // Points at a counter in the test, which must outlive the object.
    int* deletions;
};

TEST(SharedPtr, LastHolderDeletesOnceThroughTheVirtualDestructor) {
    int deletions = 0;
    SharedPtr<Base> event(new Tracked(&deletions));
    EXPECT_EQ(event.count(), 1u);
    // Handed by value to three listeners in turn.
    auto listener = [&](SharedPtr<Base> copy) {
        // The by-value parameter is the second holder, and its destruction on return brings the
        // count back to 1.
        EXPECT_EQ(copy.count(), 2u);
        EXPECT_EQ(copy.get(), event.get());
    };
    for (int i = 0; i < 3; ++i) listener(event);
    EXPECT_EQ(event.count(), 1u);
    EXPECT_EQ(deletions, 0);
    event.Release();
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(event.empty());
    EXPECT_FALSE(event);
    EXPECT_EQ(event.count(), 0u);
    event.Release();
    EXPECT_EQ(deletions, 1);
}

TEST(SharedPtr, AssigningOrResettingToTheHeldObjectKeepsIt) {
    int deletions = 0;
    Tracked* object = new Tracked(&deletions);
    SharedPtr<Base> a(object);
    SharedPtr<Base> b(a);
    SharedPtr<Base> c;
    c = a;
    EXPECT_EQ(a.count(), 3u);

    SharedPtr<Base> copy_of_a(a);
    a.Assign(copy_of_a);
    a.Assign(a);
    a = b;
    EXPECT_EQ(a.count(), 4u);
    // Taking this pointer for a new object would give it a second count, and the two groups of
    // holders would each delete it.
    a.Reset(object);  // the object it already holds
    EXPECT_EQ(a.count(), 4u);
    EXPECT_EQ(deletions, 0);
    a->value = 7;
    EXPECT_EQ((*c).value, 7);

    SharedPtr<Base> sole(new Tracked(&deletions));
    // Releasing first would delete the object and then hold a dangling pointer.
    sole.Reset(sole.get());  // the sole holder, resetting to its own object
    EXPECT_EQ(sole.count(), 1u);
    EXPECT_EQ(deletions, 0);
    sole.Reset(nullptr);
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(sole.empty());

    a.Release();
    b.Release();
    c.Release();
    EXPECT_EQ(deletions, 1);
    copy_of_a.Release();
    EXPECT_EQ(deletions, 2);
}

TEST(SharedPtr, SharesAcrossDerivedAndBaseHolders) {
    int deletions = 0;
    SharedPtr<Tracked> derived(new Tracked(&deletions));
    SharedPtr<Base> base(derived);
    EXPECT_EQ(base.count(), 2u);
    SharedPtr<Base> moved(std::move(base));
    EXPECT_TRUE(base.empty());
    EXPECT_EQ(moved.count(), 2u);
    derived.Release();
    EXPECT_EQ(deletions, 0);
    moved = SharedPtr<Base>();
    EXPECT_EQ(deletions, 1);
}

TEST(SharedPtr, ObjectIsDeletedWhenItsCountCannotBeAllocated) {
    if (!testing::FailingAllocation::Available()) GTEST_SKIP() << "no allocation hook in this build";
    // Declared before the holder, whose destructor raises it once more at the end of the test.
    int deletions = 0;
    SharedPtr<Base> held(new Tracked(&deletions));
    // Created before the hook is set, because with a skip of 0 the very next allocation fails, and
    // that has to be the one for the count.
    Tracked* taken = new Tracked(&deletions);
    bool threw = false;
    {
        testing::FailingAllocation fail;
        try {
            held.Reset(taken);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    ASSERT_TRUE(threw);
    EXPECT_EQ(deletions, 1);  // the object taken, not the one held
    EXPECT_EQ(held.count(), 1u);
}

}  // namespace
}  // namespace torvane

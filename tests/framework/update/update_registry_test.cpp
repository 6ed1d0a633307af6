/*
 * Checks that the registry updates its objects in order of registration and forgets them when they
 * are destroyed. A Recorder enters itself through its Updatable base, so it needs a living
 * registry, and its destructor takes it out again. The recorders of a test share one log, whose
 * letters show who was updated and when.
 */
#include "framework/update/update_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/update/updatable.h"

namespace torvane {
namespace {

struct Recorder : Updatable {
    Recorder(std::string* log, char name) : log(log), name(name) {}
    void Update(Fixed dt) override {
        log->push_back(name);
        last_dt = dt;
    }
    std::string* log;
    char name;
    Fixed last_dt;
};

TEST(UpdateRegistry, UpdatesInRegistrationOrderUntilDestroyed) {
    UpdateRegistry registry;
    EXPECT_EQ(UpdateRegistry::Instance(), &registry);
    std::string log;
    auto a = std::make_unique<Recorder>(&log, 'A');
    auto b = std::make_unique<Recorder>(&log, 'B');
    Recorder c(&log, 'C');
    registry.UpdateAll(Fixed(0.5));
    EXPECT_EQ(log, "ABC");
    EXPECT_EQ(c.last_dt, Fixed(0.5));

    a.reset();
    registry.UpdateAll(Fixed(1));
    EXPECT_EQ(log, "ABCBC");
    EXPECT_EQ(registry.Count(), 2u);
}

TEST(UpdateRegistry, RemoveTakesEveryEntryAndIgnoresNull) {
    UpdateRegistry registry;
    std::string log;
    Recorder a(&log, 'A');
    // The constructor has already registered it, so this makes a second entry: one UpdateAll logs
    // "AA", and a single Remove must take both.
    registry.Add(&a);
    registry.Add(nullptr);
    registry.UpdateAll(Fixed(0));
    EXPECT_EQ(log, "AA");
    registry.Remove(nullptr);
    registry.Remove(&a);
    EXPECT_EQ(registry.Count(), 0u);
    registry.Add(&a);  // so that its destructor finds something to take
}

TEST(UpdateRegistry, ClearsItsGlobal) {
    { UpdateRegistry registry; }
    EXPECT_EQ(UpdateRegistry::Instance(), nullptr);
}

}  // namespace
}  // namespace torvane

/*
 * Exercises the state machine with a small owner, Door, whose states write "+id" when built and
 * "-id" when destroyed. ChangeState reaches Door's CreateState, and the order of the log entries
 * then shows when the old state went and the new one came. The log belongs to each test and must
 * be declared before the door, because the last state writes to it during the door's destruction.
 */
#include "game/shell/state/state_machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vendrask {
namespace {

// DoorState needs the name for its base class, but its constructor reads the door's log and so is
// defined after Door is complete.
class Door;

// A state that notes its life in the owner's log and carries some data.
class DoorState : public State<Door> {
public:
    DoorState(Door* owner, int id);
    ~DoorState() override;
    int ticks = 0;
    // Kept apart from the owner: the last state outlives the owner's members.
    std::vector<std::string>& log;
};

// The log lives outside the door, so that the last state can still write to
// it when the machine's destructor destroys it.
class Door : public StateMachine<Door> {
public:
    explicit Door(std::vector<std::string>& log_value) : log(log_value) {}
    std::vector<std::string>& log;
    bool sawStateWhileBuilding = false;

protected:
    std::unique_ptr<State<Door>> CreateState(const int& id) override {
        // Once set, the flag stays set, so one check at the end covers every build so far.
        sawStateWhileBuilding = sawStateWhileBuilding || GetState() != nullptr;
        switch (id) {
            case 1:
            case 2:
                return std::make_unique<DoorState>(this, id);
            case 3:
                // A bare State writes nothing to the log and must not be cast to DoorState.
                return std::make_unique<State<Door>>(this, id);
        }
        throw "Door: Unknown state change";
    }
};

DoorState::DoorState(Door* owner, int id) : State<Door>(owner, id), log(owner->log) {
    log.push_back("+" + std::to_string(id));
}

DoorState::~DoorState() {
    log.push_back("-" + std::to_string(id_));
}

// Valid only for ids 1 and 2, which CreateState builds as DoorState.
DoorState* Current(Door& door) {
    return static_cast<DoorState*>(door.GetState());
}

TEST(StateMachine, FirstChangeBuildsTheState) {
    std::vector<std::string> log;
    Door door(log);
    EXPECT_EQ(door.GetState(), nullptr);
    EXPECT_TRUE(door.ChangeState(1));
    ASSERT_NE(door.GetState(), nullptr);
    EXPECT_EQ(door.GetState()->GetId(), 1);
    EXPECT_EQ(door.GetState()->GetOwner(), &door);
    EXPECT_FALSE(door.GetState()->GetRecreate());
}

TEST(StateMachine, SameIdKeepsTheStateUnlessItAsksToBeRebuilt) {
    for (bool recreate : {false, true}) {
        std::vector<std::string> log;
        Door door(log);
        door.ChangeState(1);
        DoorState* first = Current(door);
        first->ticks = 7;
        first->SetRecreate(recreate);
        EXPECT_EQ(door.ChangeState(1), recreate);
        if (recreate) {
            // A zeroed counter proves a new object. Comparing pointers would not, since the new
            // state may get the old one's address.
            EXPECT_EQ(Current(door)->ticks, 0);
            EXPECT_EQ(door.log, (std::vector<std::string>{"+1", "-1", "+1"}));
        } else {
            EXPECT_EQ(Current(door), first);
            EXPECT_EQ(first->ticks, 7);
            EXPECT_EQ(door.log, (std::vector<std::string>{"+1"}));
        }
    }
}

TEST(StateMachine, OldStateGoesBeforeTheNewOneIsBuilt) {
    std::vector<std::string> log;
    Door door(log);
    door.ChangeState(1);
    EXPECT_TRUE(door.ChangeState(2));
    EXPECT_EQ(door.log, (std::vector<std::string>{"+1", "-1", "+2"}));
    EXPECT_FALSE(door.sawStateWhileBuilding);
}

TEST(StateMachine, RequestForTheStatesOwnNextIdIsSafe) {
    // The id passed is a reference into the state that the change destroys.
    std::vector<std::string> log;
    Door door(log);
    door.ChangeState(1);
    Current(door)->SetRecreate(true);
    // The recreate flag forces destruction although the id is the same. The machine must therefore
    // have its own copy of the id before the old state goes, or it would build from freed memory.
    EXPECT_TRUE(door.ChangeState(Current(door)->GetId()));
    EXPECT_EQ(door.GetState()->GetId(), 1);
}

TEST(StateMachine, PlainStateNeverMovesOn) {
    std::vector<std::string> log;
    Door door(log);
    door.ChangeState(3);
    State<Door>* state = door.GetState();
    state->Update(torvane::Fixed(5));
    EXPECT_EQ(state->GetNext(), 3);
    // The state names itself as next, so asking for that id changes nothing and returns false.
    EXPECT_FALSE(door.ChangeState(state->GetNext()));
    EXPECT_EQ(door.GetState(), state);
}

TEST(StateMachine, UnknownIdThrowsTheOwnersMessageAndLeavesNoState) {
    std::vector<std::string> log;
    Door door(log);
    door.ChangeState(1);
    try {
        door.ChangeState(9);
        FAIL() << "no exception";
    } catch (const char* message) {
        EXPECT_STREQ(message, "Door: Unknown state change");
    }
    // The old state was destroyed before CreateState threw, so there is nothing to fall back on:
    // the log ends with "-1".
    EXPECT_EQ(door.GetState(), nullptr);
    EXPECT_EQ(door.log, (std::vector<std::string>{"+1", "-1"}));
    // The machine can start again from nothing.
    EXPECT_TRUE(door.ChangeState(2));
}

TEST(StateMachine, DestructorDestroysTheCurrentState) {
    std::vector<std::string> log;
    {
        // The inner scope ends the door's life while the log is still there to be read.
        Door door(log);
        door.ChangeState(2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"+2", "-2"}));
}

}  // namespace
}  // namespace vendrask

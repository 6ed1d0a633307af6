/*
 * Checks how events reach the listeners of the shell. A listener registers with the current
 * dispatcher when it is constructed and leaves it when destroyed, so the tests steer the list
 * through object lifetimes. Dispatch walks the list in registration order, and the list may change
 * under it, even from within a nested Dispatch. Recorders write "name:type" into a shared log, and
 * each walk is judged by comparing that log with the expected order.
 */
#include "game/shell/events/event_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/input_event.h"
#include "game/shell/events/event_listener.h"

namespace vendrask {
namespace {

using torvane::Event;
using torvane::EventPtr;

// Notes every event it gets in a shared log, then runs its action.
class Recorder : public EventListener {
public:
    // No registration is visible here because the EventListener base does it. A Recorder made
    // while no dispatcher exists stays unregistered.
    Recorder(std::string name_value, std::vector<std::string>& log_value)
        : name(std::move(name_value)), log(log_value) {}
    void OnEvent(EventPtr event) override {
        // Logged before the action runs, since the members may be gone afterwards.
        log.push_back(name + ":" + std::to_string(event->type));
        // A copy: the action may destroy this listener, and itself with it.
        if (std::function<void()> act = action) act();
    }
    std::string name;
    // Only a reference, so the log has to outlive the recorders; the tests declare it first.
    std::vector<std::string>& log;
    std::function<void()> action;
};

EventPtr MakeEvent(uint32_t type) {
    return EventPtr(new Event(type));
}

TEST(EventDispatcher, PublishesItselfForItsLifetime) {
    EXPECT_EQ(EventDispatcher::Instance(), nullptr);
    {
        EventDispatcher dispatcher;
        EXPECT_EQ(EventDispatcher::Instance(), &dispatcher);
    }
    EXPECT_EQ(EventDispatcher::Instance(), nullptr);
}

TEST(EventDispatcher, EveryListenerGetsEveryEventInRegistrationOrder) {
    EventDispatcher dispatcher;
    std::vector<std::string> log;
    Recorder a("a", log);
    Recorder b("b", log);
    dispatcher.Dispatch(MakeEvent(torvane::kEventPaint));
    dispatcher.Dispatch(
        EventPtr(new torvane::InputEvent(torvane::kEventDown, 27, torvane::WString(), false)));
    // Paint is type 3 and the key event type 6. The first event reaches both listeners before the
    // second one starts.
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:3", "a:6", "b:6"}));
}

TEST(EventDispatcher, DestroyedListenerGetsNothingMore) {
    EventDispatcher dispatcher;
    std::vector<std::string> log;
    Recorder a("a", log);
    {
        Recorder b("b", log);
        EXPECT_EQ(dispatcher.Count(), 2u);
    }
    // Leaving the scope was enough: b took itself off the list when it was destroyed.
    EXPECT_EQ(dispatcher.Count(), 1u);
    dispatcher.Dispatch(MakeEvent(torvane::kEventMouseMove));
    EXPECT_EQ(log, (std::vector<std::string>{"a:8"}));
}

TEST(EventDispatcher, NullAndStrangersChangeNothing) {
    std::vector<std::string> log;
    // Made while no dispatcher exists, and outliving it: registered nowhere.
    Recorder stranger("s", log);
    EventDispatcher dispatcher;
    Recorder a("a", log);
    dispatcher.AddListener(nullptr);
    dispatcher.RemoveListener(nullptr);
    dispatcher.RemoveListener(&stranger);
    // Only a counts. The null pointer was not added, and removing a listener that is not in the
    // list left a in place.
    EXPECT_EQ(dispatcher.Count(), 1u);
    dispatcher.Dispatch(MakeEvent(torvane::kEventPaint));
    EXPECT_EQ(log, (std::vector<std::string>{"a:3"}));
}

TEST(EventDispatcher, ReleasesTheEventWhenNobodyListens) {
    struct Watched : Event {
        explicit Watched(bool& gone_value) : Event(torvane::kEventPaint), gone(gone_value) {}
        // Runs when the last pointer to the event is released, and reports it through the
        // reference to the caller's flag.
        ~Watched() override { gone = true; }
        bool& gone;
    };
    EventDispatcher dispatcher;
    bool gone = false;
    // The temporary pointer dies with this statement, so the flag stays false only if something
    // kept the event after Dispatch returned.
    dispatcher.Dispatch(EventPtr(new Watched(gone)));
    EXPECT_TRUE(gone);
}

TEST(EventDispatcher, ListenersMayComeAndGoDuringADispatch) {
    struct Case {
        const char* what;
        // Given the three listeners a, b, c, what b does when it is called.
        std::function<void(std::vector<std::unique_ptr<Recorder>>&, std::vector<std::string>&)> action;
        std::vector<std::string> expected;
    };
    // Each row starts from a, b, c and changes the list while b is being called. A listener
    // destroyed before its turn gets nothing, one already served is not called again, and one
    // added at the end is still reached. In the last row the list has three entries again after
    // the swap, yet d must be called in place of c.
    const Case cases[] = {
        {"removes itself", [](auto& all, auto&) { all[1].reset(); }, {"a:3", "b:3", "c:3"}},
        {"removes the next", [](auto& all, auto&) { all[2].reset(); }, {"a:3", "b:3"}},
        {"removes the one before", [](auto& all, auto&) { all[0].reset(); }, {"a:3", "b:3", "c:3"}},
        {"removes itself and both others",
         [](auto& all, auto&) {
             all[0].reset();
             all[2].reset();
             all[1].reset();
         },
         {"a:3", "b:3"}},
        {"adds one, reached by the same dispatch",
         [](auto& all, auto& log) { all.push_back(std::make_unique<Recorder>("d", log)); },
         {"a:3", "b:3", "c:3", "d:3"}},
        {"removes the last and adds one",
         [](auto& all, auto& log) {
             all[2].reset();
             all.push_back(std::make_unique<Recorder>("d", log));
         },
         {"a:3", "b:3", "d:3"}},
    };
    for (const Case& c : cases) {
        EventDispatcher dispatcher;
        std::vector<std::string> log;
        // Declared after the dispatcher and the log, so the recorders are destroyed while both
        // still exist.
        std::vector<std::unique_ptr<Recorder>> all;
        for (const char* name : {"a", "b", "c"}) all.push_back(std::make_unique<Recorder>(name, log));
        bool done = false;
        all[1]->action = [&] {
            // If b were called twice, the second call would only add a log entry. The comparison
            // then fails plainly, instead of the action touching slots it has already emptied.
            if (done) return;
            done = true;
            c.action(all, log);
        };
        dispatcher.Dispatch(MakeEvent(torvane::kEventPaint));
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST(EventDispatcher, NestedDispatchKeepsBothWalksOnLiveListeners) {
    EventDispatcher dispatcher;
    std::vector<std::string> log;
    auto a = std::make_unique<Recorder>("a", log);
    auto b = std::make_unique<Recorder>("b", log);
    auto c = std::make_unique<Recorder>("c", log);
    bool nested = false;
    a->action = [&] {
        // The inner dispatch reaches a again; without this stop it would start another one without
        // end.
        if (nested) return;
        nested = true;
        dispatcher.Dispatch(MakeEvent(torvane::kEventActivate));
    };
    // b goes during the inner walk, which the outer one must not trip over.
    b->action = [&] { b.reset(); };
    dispatcher.Dispatch(MakeEvent(torvane::kEventPaint));
    // The outer walk logs a:3, then a starts the inner one: a:4, b:4, c:4. By the time the outer
    // walk goes on, b is gone, so it continues straight to c:3.
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "a:4", "b:4", "c:4", "c:3"}));
}

}  // namespace
}  // namespace vendrask

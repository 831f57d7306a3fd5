/*
 * Checks how an event finds a subscription to remove and what happens when handlers change the
 * world during a raise. Handlers append to one string, so its content shows both who was called
 * and in what order. Targets may be destroyed or merely expired, and the event must call neither.
 */
#include "foundation/events/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Dravik {
namespace {

struct Listener : Trackable {
    using Trackable::Expire;

    explicit Listener(std::string& heard) : Heard(heard) {}
    void Hear(const std::string& word) { Heard += word; }
    void Shout(const std::string& word) const { Heard += word + "!"; }

    std::string& Heard;
};

void Ignore(std::string) {}

TEST(Event, RemovesTheLatestEqualSubscription) {
    std::string heard;
    Listener listener(heard);
    Listener stranger(heard);
    Event<std::string> event;
    event.Add(&listener, &Listener::Hear);
    event += {&listener, &Listener::Shout};
    event.Add(&listener, &Listener::Hear);
    event.Add(&Ignore);
    // An empty function is not stored, which is why the count below is 2 and not 3.
    event.Add(std::function<void(std::string)>());
    const auto token = event.Add([&](const std::string&) { heard += "lambda"; });

    EXPECT_FALSE(event.Remove(&stranger, &Listener::Hear));
    EXPECT_TRUE(event.Remove(&listener, &Listener::Hear));
    EXPECT_TRUE(event.Remove(&Ignore));
    EXPECT_TRUE(event.Remove(token));
    event("a");

    // Hear was subscribed before and after Shout. Removing the latest leaves "a" then "a!";
    // removing the earliest would have given "a!a".
    EXPECT_EQ(heard, "aa!");
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, RaisesOverASnapshotAndSurvivesItsOwnDestruction) {
    std::string heard;
    auto event = std::make_unique<Event<>>();
    event->Add([&] {
        event->Add([&] { heard += "late"; });
        // Destroys the event while it is still calling handlers. The second handler must run all
        // the same, and the one just added must not.
        event.reset();
    });
    event->Add([&] { heard += "second"; });

    event->Raise();

    EXPECT_EQ(heard, "second");
}

TEST(Event, SkipsTargetsThatEndDuringTheRaise) {
    std::string heard;
    auto destroyed = std::make_unique<Listener>(heard);
    Listener expired(heard);
    Event<const std::string&> event;
    event.Add([&](const std::string&) {
        // One target is gone and the other still exists but has expired; the raise has yet to
        // reach both.
        destroyed.reset();
        expired.Expire();
    });
    event.Add(destroyed.get(), &Listener::Hear);
    event.Add(&expired, [&](const std::string& word) { heard += word; });

    event.Raise("a");

    EXPECT_EQ(heard, "");
    // Both ended subscriptions have been dropped, leaving the first handler.
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
} // namespace Dravik

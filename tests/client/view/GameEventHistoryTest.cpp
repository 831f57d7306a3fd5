/*
 * Verifies the buffer that stands between the battle's event queues and the view, so that an event
 * simulated again after a rollback is shown only once. Events go in through Enqueue, and Drain
 * hands the new ones to a callback in order and remembers their keys. Those keys outlive the
 * buffer, until they are too old or ForgetAfter removes them. The tests use each hit's damage as a
 * label to see which events came out.
 */
#include "client/view/GameEventHistory.h"

#include "battle/state/events/CombatEvents.h"
#include "harness/arena/TestBattle.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using GameCore::HitEvent;
using testing::ElementsAre;

// Frame and target tell the hits apart, while the source and the hit data stay fixed. Damage is
// not part of the key, so it can label an event without making it a new one.
HitEvent Hit(int64_t frame, int32_t target, int32_t damage = 10) {
    return {.Frame = frame, .Damage = damage, .SourcePlayerIndex = 0, .TargetPlayerIndex = target, .HitDataID = 5};
}

/// The damage of what a drain showed, in order.
std::vector<int32_t> Drain(GameEventHistory<HitEvent>& history, int64_t currentFrame) {
    std::vector<int32_t> shown;
    history.Drain(currentFrame, [&](const HitEvent& hit) { shown.push_back(hit.Damage); });
    return shown;
}

TEST(GameEventHistory, ShowsAnEventOnceWhateverItsFieldsOutsideTheKey) {
    GameEventHistory<HitEvent> history;
    history.Enqueue(Hit(10, 1, 10));
    // Same frame and target as the hit before, so it counts as a repeat in spite of its damage,
    // and the first one queued is the one shown.
    history.Enqueue(Hit(10, 1, 99));
    history.Enqueue(Hit(10, 2, 20));
    EXPECT_THAT(Drain(history, 10), ElementsAre(10, 20));
    EXPECT_EQ(history.BufferedCount(), 0);

    // The same event, simulated again after a rollback.
    history.Enqueue(Hit(10, 1, 10));
    history.Enqueue(Hit(11, 1, 30));
    EXPECT_THAT(Drain(history, 11), ElementsAre(30));
}

TEST(GameEventHistory, RemembersKeysForSixtyFramesBehindTheCurrentOne) {
    // The hit is from frame 100: at 160 it is 160 - 100 = 60 frames old and still known, at 161 it
    // is 61 and forgotten.
    const struct {
        const char* Why;
        int64_t DrainFrame;
        bool ShownAgain;
    } cases[] = {
        {"exactly sixty frames back is still remembered", 160, false},
        {"one frame older is forgotten", 161, true},
    };
    for (const auto& [why, drainFrame, shownAgain] : cases) {
        SCOPED_TRACE(why);
        GameEventHistory<HitEvent> history;
        history.Enqueue(Hit(100, 1));
        Drain(history, 100);
        // The repeat is queued before the later frame is known, so the drain has to decide by its
        // own current frame whether the key still counts.
        history.Enqueue(Hit(100, 1));
        EXPECT_EQ(Drain(history, drainFrame).size(), shownAgain ? 1u : 0u);
    }
}

TEST(GameEventHistory, AResyncForgetsOnlyLaterFrames) {
    GameEventHistory<HitEvent> history;
    for (const int64_t frame : {20, 21, 22})
        history.Enqueue(Hit(frame, 1, static_cast<int32_t>(frame)));
    Drain(history, 22);

    // The frame given is itself kept: 20 stays known and is not shown again, while 21 and 22 are.
    history.ForgetAfter(20);
    for (const int64_t frame : {20, 21, 22})
        history.Enqueue(Hit(frame, 1, static_cast<int32_t>(frame)));
    EXPECT_THAT(Drain(history, 22), ElementsAre(21, 22));
}

TEST(GameEventHistory, DropsEventsPastTheCapacityAndThoseTheFilterRefuses) {
    GameEventHistory<HitEvent> history;
    // One event more than fits, each with its own target so that none is dropped as a repeat.
    // Targets 0 to 127 get in and 128 does not.
    for (int32_t i = 0; i < GameEventHistory<HitEvent>::EventCapacity + 1; ++i)
        history.Enqueue(Hit(1, i, i));
    const auto shown = Drain(history, 1);
    ASSERT_EQ(shown.size(), 128u);
    EXPECT_EQ(shown.back(), 127) << "The last one buffered is the one dropped.";

    // Target 128 is even, yet this hit is shown: the filter belongs to the single Enqueue call it
    // is passed to, not to the history.
    history.Enqueue(Hit(2, 128, 1));
    const auto odd = [](const HitEvent& hit) { return hit.TargetPlayerIndex % 2 == 1; };
    history.Enqueue(Hit(2, 3, 3), odd);
    history.Enqueue(Hit(2, 4, 4), odd);
    EXPECT_THAT(Drain(history, 2), ElementsAre(1, 3)) << "A full buffer takes events again after a drain.";
    // The same hit that the filter refused above, now without a filter. It would be taken for a
    // repeat if the refusal had stored its key.
    history.Enqueue(Hit(2, 4, 4));
    EXPECT_THAT(Drain(history, 2), ElementsAre(4)) << "A refused event leaves no key behind.";
}

TEST(GameEventHistory, EventsQueuedWhileDrainingAreShownInTheSameDrain) {
    GameEventHistory<HitEvent> history;
    history.Enqueue(Hit(3, 1, 1));
    std::vector<int32_t> shown;
    history.Drain(3, [&](const HitEvent& hit) {
        shown.push_back(hit.Damage);
        // The callback adds to the history that is calling it, so Drain must cope with a buffer
        // that grows meanwhile. The condition keeps the second hit from queuing another.
        if (hit.Damage == 1)
            history.Enqueue(Hit(3, 2, 2));
    });
    EXPECT_THAT(shown, ElementsAre(1, 2));
}

TEST(GameEventHistory, ShowsTheHitsOfARealBattleOnceThoughTheirQueueIsReadTwice) {
    Testing::TestBattle battle;
    battle.FaceOff(0, 1);
    battle.Tap(0, GameCore::CompositeButtonCode::Attack);
    ASSERT_TRUE(battle.StepUntil([&] { return battle.State().HitEventBuffer.Count() > 0; }, 40));

    GameEventHistory<HitEvent> history;
    std::vector<int32_t> targets;
    const auto fetchAndDrain = [&] {
        // The state's queue is read but not cleared, so the second call feeds in the very same
        // hits.
        for (const HitEvent& hit : battle.State().HitEventBuffer)
            history.Enqueue(hit);
        history.Drain(battle.Frame(), [&](const HitEvent& hit) { targets.push_back(hit.TargetPlayerIndex); });
    };
    fetchAndDrain();
    // A rollback leaves the same events in the state's queue before it is cleared.
    fetchAndDrain();
    EXPECT_THAT(targets, ElementsAre(1));
}

} // namespace
} // namespace Dravik::ZQ

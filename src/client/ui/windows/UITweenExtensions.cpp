/*
 * Restarts tweens by id and reports their completion once. Work on a tween is deferred through the
 * delay helper, with a weak reference to the target, which may be destroyed in between. Waits for
 * completion live in one shared list: each subscribes to its tween's event, and on firing
 * unsubscribes, leaves the list and then runs its callback.
 */
#include "client/ui/windows/UITweenExtensions.h"

#include "client/host/DelayDoHelper.h"
#include "foundation/logging/ShareLogger.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ::UI {
namespace {

void RestartByID(Engine::TweenAnimation& target, std::string_view tweenID, std::function<void()> callback) {
    // The wait is queued before the restart, so that it is already listening when the tween
    // begins. Without a callback there is nothing to wait for.
    if (callback)
        UITweenExtensions::AddCompleteByID(target, tweenID, std::move(callback));
    target.Owner().SetActive(true);
    Engine::Ref<Engine::TweenAnimation> weak(&target);
    // The id is copied into a string because the caller's view may no longer be valid when the
    // action runs.
    DelayDoHelper::DelayDoAction([weak, id = std::string(tweenID)] {
        if (weak)
            Engine::TweenAnimation::RestartOn(weak->Owner(), id);
    });
}

/// One wait for a tween's completion. The waits are kept here rather than by the event, so that no handler owns
/// itself: a wait whose tween went away without completing is dropped at the next wait.
struct CompletionWait {
    Engine::Ref<Engine::TweenAnimation> Animation;
    std::function<void()> Callback;

    void Fire();
};

// Held by pointer, so that a wait keeps its address while the list grows; the event calls it
// through that address.
std::vector<std::unique_ptr<CompletionWait>>& Waits() {
    static std::vector<std::unique_ptr<CompletionWait>> waits;
    return waits;
}

void CompletionWait::Fire() {
    if (Animation)
        Animation->OnComplete.Remove(this, &CompletionWait::Fire);
    // Moved to a local first, since erasing the wait destroys its members. Running it last also
    // lets it begin a new wait on the same list.
    const auto finish = std::move(Callback);
    // Ends this wait; nothing of it is touched afterwards.
    std::erase_if(Waits(), [this](const std::unique_ptr<CompletionWait>& wait) { return wait.get() == this; });
    if (finish)
        finish();
}

void ListenOnce(Engine::TweenAnimation& animation, std::function<void()> callback) {
    auto& waits = Waits();
    std::erase_if(waits, [](const std::unique_ptr<CompletionWait>& wait) { return !wait->Animation; });
    auto wait = std::make_unique<CompletionWait>();
    wait->Animation = Engine::Ref<Engine::TweenAnimation>(&animation);
    wait->Callback = std::move(callback);
    animation.OnComplete.Add(wait.get(), &CompletionWait::Fire);
    waits.push_back(std::move(wait));
}

} // namespace

void UITweenExtensions::RestartByIDOpen(Engine::TweenAnimation& target, std::function<void()> callback) {
    RestartByID(target, TweenOpenID, std::move(callback));
}

void UITweenExtensions::RestartByIDClose(Engine::TweenAnimation& target, std::function<void()> callback) {
    RestartByID(target, TweenCloseID, std::move(callback));
}

void UITweenExtensions::AddCompleteByIDOpen(Engine::TweenAnimation& target, std::function<void()> callback) {
    AddCompleteByID(target, TweenOpenID, std::move(callback));
}

void UITweenExtensions::AddCompleteByIDClose(Engine::TweenAnimation& target, std::function<void()> callback) {
    AddCompleteByID(target, TweenCloseID, std::move(callback));
}

void UITweenExtensions::AddCompleteByID(Engine::TweenAnimation& target, std::string_view tweenID,
                                        std::function<void()> callback) {
    target.Owner().SetActive(true);
    Engine::Ref<Engine::TweenAnimation> weak(&target);
    DelayDoHelper::DelayDoAction([weak, id = std::string(tweenID), callback = std::move(callback)] {
        // A target destroyed before this runs ends the request without the callback.
        if (!weak)
            return;
        const auto found = Engine::TweenAnimation::WithId(weak->Owner(), id);
        if (!found.empty())
            return ListenOnce(*found.front(), callback);
        ShareLogger::Instance()->Error("TweenCloseID TweenAnimation Not Found On Target. tweenID: " + id +
                                       ", target.name :" + weak->ObjectName());
        if (callback)
            callback();
    });
}

} // namespace Dravik::ZQ::UI

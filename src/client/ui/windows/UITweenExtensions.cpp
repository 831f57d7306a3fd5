#include "client/ui/windows/UITweenExtensions.h"

#include "client/host/DelayDoHelper.h"
#include "foundation/logging/ShareLogger.h"

#include <memory>
#include <string>

namespace Dravik::ZQ::UI {
namespace {

void RestartByID(Engine::TweenAnimation& target, std::string_view tweenID, std::function<void()> callback) {
    if (callback)
        UITweenExtensions::AddCompleteByID(target, tweenID, std::move(callback));
    target.Owner().SetActive(true);
    Engine::Ref<Engine::TweenAnimation> weak(&target);
    DelayDoHelper::DelayDoAction([weak, id = std::string(tweenID)] {
        if (weak)
            Engine::TweenAnimation::RestartOn(weak->Owner(), id);
    });
}

void ListenOnce(Engine::TweenAnimation& animation, std::function<void()> callback) {
    auto token = std::make_shared<Event<>::Handler>();
    *token = [token, callback = std::move(callback), weak = Engine::Ref<Engine::TweenAnimation>(&animation)]() mutable {
        if (weak)
            weak->OnComplete.Remove(*token);
        const auto finish = std::move(callback);
        token.reset();
        if (finish)
            finish();
    };
    animation.OnComplete.Add(*token);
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

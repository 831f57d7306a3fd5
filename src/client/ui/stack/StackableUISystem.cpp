/*
 * Keeps a stack of full-screen UI scenes, of which one is in front and others wait hidden in a
 * keeper list. Opening runs in stages: OpenUI locks input and asks for the scene, OnRootArrived
 * unlocks it and starts the closing of the screen in front, and after that screen's delay
 * StackNewUI changes the books. Going back or home is an opening too: the handlers trim _uiStack
 * and send the remaining entry through OpenUI again. As scenes may go between two stages, screens
 * are held as Engine::Ref and tested again at each use.
 */
#include "client/ui/stack/StackableUISystem.h"

#include "client/flow/ui/InputLock.h"
#include "client/host/DelayDoHelper.h"
#include "client/ui/scenes/LoadUISceneHelper.h"
#include "client/ui/windows/UIReturnHandlerSystem.h"
#include "foundation/logging/ShareLogger.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::ZQ::UI {

// A type registered twice keeps its place in the list. Appending can move the elements, so a
// pointer from Find holds only until the next Register.
void StackableUISystem::Register(std::string uiType, std::string sceneName, int32_t keepLimit) {
    const auto found = std::ranges::find(_nameDict, uiType, &Screen::UIType);
    if (found != _nameDict.end()) {
        found->SceneName = std::move(sceneName);
        found->KeepLimit = keepLimit;
        return;
    }
    _nameDict.push_back({std::move(uiType), std::move(sceneName), keepLimit});
}

const StackableUISystem::Screen* StackableUISystem::Find(const std::string& uiType) const {
    const auto found = std::ranges::find(_nameDict, uiType, &Screen::UIType);
    return found == _nameDict.end() ? nullptr : &*found;
}

std::string StackableUISystem::SceneNameOf(const std::string& uiType) const {
    const Screen* screen = Find(uiType);
    return screen ? screen->SceneName : std::string();
}

// An unregistered type counts as limit 0, which StackNewUI takes as unload rather than keep.
int32_t StackableUISystem::KeepLimitOf(const std::string& uiType) const {
    const Screen* screen = Find(uiType);
    return screen ? screen->KeepLimit : 0;
}

int32_t StackableUISystem::KeptAge(const std::string& uiType) const {
    const auto found = std::ranges::find(_stackableUIKeeper, uiType, &Kept::UIType);
    return found == _stackableUIKeeper.end() ? 0 : found->Age;
}

void StackableUISystem::OpenUI(const std::string& uiType, std::any openData, ScreenCallback callback) {
    const Screen* screen = Find(uiType);
    if (!screen) {
        ShareLogger::Instance()->Error(fmt::format("Type is not define in StackableUISystem. Type: {0}", uiType));
        return;
    }
    // Locked only after the type is known to be registered, since the early return above has no
    // matching Unlock; OnRootArrived releases it.
    ZQInputConstraint::Lock();
    // The front screen is noted at the time of asking, so the close animation and its delay belong
    // to the screen the user was on, even if another is in front when the load ends.
    Engine::Ref<UIZQBaseScene> noted = _currStackableUI;
    Engine::Ref<StackableUISystem> self(this);
    Request request{uiType, Engine::Ref<Engine::Scene>(&Engine::Scenes::Active())};
    LoadUISceneHelper::GetUISceneInstance(
        screen->SceneName, [self, noted, request, openData = std::move(openData), callback](IUIScene* root) {
            if (self)
                self->OnRootArrived(root, noted, request, openData, callback);
        });
}

// Moot once the noted scene is destroyed or is no longer the active one.
bool StackableUISystem::Request::IsMoot() const {
    return !World || World.Get() != &Engine::Scenes::Active();
}

void StackableUISystem::DropMoot(const Request& request) {
    ShareLogger::Instance()->Debug(fmt::format(
        "[StackableUISystem.OpenUI] {0} was asked for before a change of scene; it is not shown.", request.UIType));
}

// Runs when the load ends, with a null root or one of another class ending the request quietly.
// The screen is stacked only after the noted one has had its closing time, and opened in a further
// deferred step after that.
void StackableUISystem::OnRootArrived(IUIScene* root, Engine::Ref<UIZQBaseScene> noted, const Request& request,
                                      std::any openData, ScreenCallback callback) {
    // Comes before the returns below, so that a failed or moot request does not leave input
    // locked.
    ZQInputConstraint::Unlock();
    auto* arrived = dynamic_cast<UIZQBaseScene*>(root);
    if (!arrived)
        return;
    // A screen asked for over a scene that has since gone belongs to none: the one that came with the next scene is
    // not stacked, and one that was loaded for it goes again.
    if (request.IsMoot()) {
        DropMoot(request);
        // The loader may hand over a screen that is already in front or kept; unloading that one
        // would pull it from under the stack.
        if (!IsHeld(*arrived))
            arrived->UnloadSceneAsync();
        return;
    }
    if (noted)
        noted->CloseUIAnimation();
    const float delay = noted ? noted->CloseDelayTime() : 0;
    Engine::Ref<UIZQBaseScene> screen(arrived);
    const std::string& uiType = request.UIType;
    // The lambda copies request and the string behind uiType, as both references end with this
    // call while the action may run later.
    DelayDoHelper::DelayDoAction({this,
                                  [this, screen, request, uiType, openData, callback] {
                                      // The change of scene that took the screen away made it moot.
                                      if (!screen && request.IsMoot())
                                          return DropMoot(request);
                                      // A screen lost without a change of scene still goes in as
                                      // null, and StackNewUI logs it.
                                      StackNewUI(uiType, screen.Get(), openData);
                                      if (!screen || _currStackableUI.Get() != screen.Get())
                                          return;
                                      if (callback)
                                          callback(screen.Get());
                                      // Deferred once more so that the callback has finished with
                                      // the stacked screen before it opens; the screen may go in
                                      // that time, hence the second test.
                                      DelayDoHelper::DelayDoAction([screen, openData] {
                                          if (screen)
                                              screen->OpenUI(openData);
                                      });
                                  }},
                                 delay);
}

// Makes the screen the front one and pushes its entry. The order matters: the type's own kept
// entry leaves first, then the others age, then the old front is put aside.
void StackableUISystem::StackNewUI(const std::string& uiType, UIZQBaseScene* screen, const std::any& openData) {
    if (!screen) {
        ShareLogger::Instance()->Error(
            fmt::format("Failed to get {0} instance. uiTypeName: {1}", SceneNameOf(uiType), uiType));
        return;
    }
    // Taken out before the ageing below, or a kept screen at its limit would be unloaded at the
    // moment it is wanted again.
    const auto kept = std::ranges::find(_stackableUIKeeper, uiType, &Kept::UIType);
    if (kept != _stackableUIKeeper.end()) {
        const Engine::Ref<UIZQBaseScene> keptScreen = kept->Screen;
        _stackableUIKeeper.erase(kept);
        if (keptScreen)
            keptScreen->SetHiding(false);
    }
    screen->SetHiding(false);
    // Ages the list before the old front joins it, so that a screen put aside now starts at 1 and
    // not at 2.
    KeepUICountAndCheck();
    if (UIZQBaseScene* front = _currStackableUI.Get()) {
        // The same type opened over itself is neither kept nor unloaded, only cleared of its data;
        // _uiStack still gains a second entry, so going back shows the earlier data.
        if (_currUIType == uiType) {
            front->ClearData();
        } else if (KeepLimitOf(_currUIType) < 1) {
            front->UnloadSceneAsync();
        } else {
            Keep(_currUIType, *front);
        }
    }
    _currStackableUI = screen;
    _currUIType = uiType;
    _uiStack.push_back({uiType, openData});
    screen->CloseUIEvent.Add(this, &StackableUISystem::OnCloseHandler);
    screen->OnHomeBtnEvent.Add(this, &StackableUISystem::OnHomeHandler);
}

bool StackableUISystem::IsHeld(const UIZQBaseScene& screen) const {
    return _currStackableUI.Get() == &screen ||
           std::ranges::any_of(_stackableUIKeeper, [&](const Kept& kept) { return kept.Screen.Get() == &screen; });
}

// Holds one entry per type, and a new one starts again at age 1.
void StackableUISystem::Keep(const std::string& uiType, UIZQBaseScene& screen) {
    std::erase_if(_stackableUIKeeper, [&](const Kept& kept) { return kept.UIType == uiType; });
    _stackableUIKeeper.push_back({uiType, Engine::Ref<UIZQBaseScene>(&screen), 1});
    screen.SetHiding(true);
}

// With limit 1, a screen put aside at age 1 reaches 2 at the next stacking of another type and is
// unloaded. With limit 99 it outlasts 98 stackings and goes at the 99th. Expired entries are
// gathered first because erasing inside the loop would invalidate its iterators.
void StackableUISystem::KeepUICountAndCheck() {
    std::vector<Kept> expired;
    for (Kept& kept : _stackableUIKeeper) {
        if (!kept.Screen || ++kept.Age > KeepLimitOf(kept.UIType))
            expired.push_back(kept);
    }
    for (const Kept& kept : expired) {
        std::erase_if(_stackableUIKeeper, [&](const Kept& entry) { return entry.UIType == kept.UIType; });
        if (kept.Screen)
            kept.Screen->UnloadSceneAsync();
    }
}

// With A and B stacked, closing B pops B, then pops A as well and opens it again, which pushes A
// back: the stack ends as A alone. Without the second pop A would be in it twice. Closing the last
// screen opens nothing and unloads it.
void StackableUISystem::OnCloseHandler() {
    // The screens raise this only while stacked; a request on an empty stack has nothing to close.
    if (_uiStack.empty())
        return;
    _uiStack.pop_back();
    if (!_uiStack.empty()) {
        const UIStackData previous = _uiStack.back();
        _uiStack.pop_back();
        OpenUIByStackData(previous);
        return;
    }
    if (_currStackableUI)
        _currStackableUI->UnloadSceneAsync();
}

// Cuts the stack down to its first entry before closing the front, so that a close event raised by
// CloseUI finds no previous screen to reopen.
void StackableUISystem::OnHomeHandler() {
    if (_uiStack.empty())
        return;
    const UIStackData bottom = _uiStack.front();
    _uiStack.clear();
    _uiStack.push_back(bottom);
    if (_currStackableUI)
        _currStackableUI->CloseUI();
    // Empties the stack because opening the bottom pushes it again, and forgets the front so that
    // the new request neither animates nor keeps the screen just closed.
    ClearStack();
    UIReturnHandlerSystem::Instance()->Clear();
    OpenUIByStackData(bottom);
}

// The action runs when the screen has been stacked, ahead of its own OpenUI; an empty action is
// allowed.
void StackableUISystem::OpenUIWithoutT(const std::string& uiType, std::any openData, std::function<void()> action) {
    OpenUI(uiType, std::move(openData), [action = std::move(action)](UIZQBaseScene*) {
        if (action)
            action();
    });
}

void StackableUISystem::OpenUIByStackData(const UIStackData& data, std::function<void()> action) {
    OpenUIWithoutT(data.UIType, data.UIOpenData, std::move(action));
}

// Takes a scene name directly, so no registration is needed, and leaves the front screen and the
// keeper list alone. The callback runs one deferred step before the screen opens and can get null
// if the screen went in between.
void StackableUISystem::OpenPopupUI(const std::string& loadSceneName, std::any openData, ScreenCallback callback) {
    ZQInputConstraint::Lock();
    LoadUISceneHelper::GetUISceneInstance(loadSceneName, [openData, callback](IUIScene* root) {
        ZQInputConstraint::Unlock();
        auto* arrived = dynamic_cast<UIZQBaseScene*>(root);
        if (!arrived)
            return;
        Engine::Ref<UIZQBaseScene> screen(arrived);
        DelayDoHelper::DelayDoAction([screen, openData, callback] {
            if (callback)
                callback(screen.Get());
            DelayDoHelper::DelayDoAction([screen, openData] {
                if (screen)
                    screen->OpenUI(openData);
            });
        });
    });
}

// Callback and counter are set before the first load starts, so that a load ending at once finds
// them ready. A second call replaces the callback and counts from zero.
void StackableUISystem::PreLoadALLUI(std::function<void()> callback) {
    _preLoadUIDoneCallBack = std::move(callback);
    _preLoadUIDone = 0;
    // With nothing registered there is nothing to wait for; the step before the lobby would otherwise never end.
    if (_nameDict.empty()) {
        // Moved out of the member before it runs, so a callback that starts another preload does
        // not have its new callback wiped.
        if (const auto done = std::exchange(_preLoadUIDoneCallBack, {}))
            done();
        return;
    }
    // Walks a copy, so a registration made while the loads run cannot invalidate the loop.
    const auto screens = _nameDict;
    for (const Screen& screen : screens)
        PreLoadUI(screen.UIType);
}

void StackableUISystem::PreLoadUI(const std::string& uiType) {
    const Screen* screen = Find(uiType);
    if (!screen) {
        ShareLogger::Instance()->Error("Type is not define in StackableUISystem. Type: " + uiType);
        return;
    }
    Engine::Ref<StackableUISystem> self(this);
    LoadUISceneHelper::GetUISceneInstance(screen->SceneName, [self, uiType](IUIScene* root) {
        auto* arrived = dynamic_cast<UIZQBaseScene*>(root);
        if (!self || !arrived)
            return;
        self->Keep(uiType, *arrived);
        // With three registered types the third arrival makes the counter 3 and runs the callback.
        // The size is read at each arrival, so a type registered meanwhile raises the target.
        if (++self->_preLoadUIDone != static_cast<int32_t>(self->_nameDict.size()))
            return;
        if (const auto done = std::exchange(self->_preLoadUIDoneCallBack, {}))
            done();
    });
}

// The front screen and its type are cleared together, because StackNewUI judges the front by
// _currUIType.
void StackableUISystem::ClearStack() {
    _uiStack.clear();
    _currStackableUI = nullptr;
    _currUIType.clear();
}

void StackableUISystem::UnloadALLKeepUI() {
    // The list is emptied before the unloading starts, so code run by an unload does not meet
    // entries that are on their way out.
    const auto kept = std::exchange(_stackableUIKeeper, {});
    for (const Kept& entry : kept) {
        if (entry.Screen)
            entry.Screen->UnloadSceneAsync();
    }
}

// Changes what the top entry will be reopened with; the screen itself is not told. The type must
// match because a requested screen joins the stack only after its load and delay, and until then
// the top is still the earlier one.
void StackableUISystem::UpdatePeekOpenData(const std::string& uiType, std::any openData) {
    if (_uiStack.empty()) {
        ShareLogger::Instance()->Error(
            fmt::format("[StackableUISystem.UpdatePeekOpenData] _uiStack is empty. uiType.Name: {0}", uiType));
        return;
    }
    if (_uiStack.back().UIType != uiType) {
        ShareLogger::Instance()->Error(fmt::format("[StackableUISystem.UpdatePeekOpenData] UIType not match with "
                                                   "peekData. uiType.Name: {0}, peekData.UIType.Name: {1}",
                                                   uiType, _uiStack.back().UIType));
        return;
    }
    _uiStack.back().UIOpenData = std::move(openData);
}

} // namespace Dravik::ZQ::UI

#include "app/FailureNotice.h"

#include "client/assets/CatalogLoadManager.h"
#include "client/flow/GameFlow.h"
#include "client/flow/scenes/MultiSceneManager.h"
#include "client/flow/ui/UISeams.h"
#include "client/host/Singleton.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Routine.h"
#include "engine/platform/SystemAlert.h"
#include "foundation/text/FormatText.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Dravik::ZQ::FailureNotice {
namespace {

constexpr int kTitleId = 89900010;
/// {0} is the reason.
constexpr int kTextId = 89900011;
constexpr const char* kPopupScene = "UI_PopupConfirm";
// For a failure that comes before the texts, or takes them with it.
constexpr const char* kFallbackTitle = "The game cannot go on";
constexpr const char* kFallbackText = "The game has to close: {0}";

std::optional<std::string> reason;
bool offscreen = false;

/// Address space set aside for the moment an allocation fails, so that the game can still tell the player and close.
/// It is never written to, and so takes no memory of the device's until it is handed back.
constexpr size_t kMemoryReserveBytes = size_t{64} << 20;
constexpr const char* kOutOfMemory = "the device has run out of memory.";
std::atomic<void*> memoryReserve = nullptr;
std::atomic<bool> memoryRanOut = false;

/// Called by any thread whose allocation fails: the first failure takes the reserve and is told on the next frame, a
/// later one fails as it would have.
void OnAllocationFailure() {
    if (void* reserve = memoryReserve.exchange(nullptr)) {
        std::free(reserve);
        memoryRanOut = true;
        return;
    }
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
}

void WatchMemory() {
    memoryRanOut = false;
    if (!memoryReserve)
        memoryReserve = std::malloc(kMemoryReserveBytes);
    std::set_new_handler(&OnAllocationFailure);
    Engine::FrameLoop::AddHook(Engine::Phase::Input, [] {
        if (memoryRanOut)
            Tell(kOutOfMemory);
    });
}

void ShowBox(bool isOffscreen, const std::string& why) {
    if (isOffscreen && !Engine::SystemAlert::IsReplaced())
        return;
    Engine::SystemAlert::Show(kFallbackTitle, FormatText(kFallbackText, why));
}

void ShowPopupNow(const std::string& title, const std::string& why) {
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(kPopupScene, [title, why](IUIPopupConfirm* popup) {
        if (!popup) {
            ShowBox(offscreen, why);
            Engine::FrameLoop::RequestQuit();
            return;
        }
        popup->SetType(PopConfirmType::GeneralSingleBtn);
        popup->SetInfo(title, FormatText(LocalizeUtility::GetLocalize(kTextId), why));
        popup->EditButtonName(LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey), {});
        popup->RegistConfirmEvent([] { Engine::FrameLoop::RequestQuit(); });
    });
}

/// A scene change that is under way would unload a popup shown in its midst, as the scene of a later state would: the
/// flow stops where it stands, and the popup waits for the change to end.
void ShowPopup(const std::string& title, const std::string& why) {
    GameFlow::SetHeld(true);
    const auto helper = Singleton<>::Helper();
    if (MultiSceneManager::Instance()->IsReady() || !helper) {
        ShowPopupNow(title, why);
        return;
    }
    helper->StartRoutine([](std::string title, std::string why) -> Routine {
        co_yield Wait::Until([] { return MultiSceneManager::Instance()->IsReady(); });
        ShowPopupNow(title, why);
    }(title, why));
}

} // namespace

void Start(bool isOffscreen) {
    reason.reset();
    offscreen = isOffscreen;
    GameFlow::SetHeld(false);
    MultiSceneManager::Instance()->OnChangeAbandoned.Add(&Tell);
    CatalogLoadManager::SetFailureHandler(&Tell);
    WatchMemory();
}

void Tell(const std::string& why) {
    if (reason)
        return;
    reason = why;
    if (offscreen && !Engine::SystemAlert::IsReplaced()) {
        // Nobody is there to read the popup or to confirm it.
        Engine::FrameLoop::RequestQuit();
        return;
    }
    std::string title;
    if (LocalizeUtility::TryGetLocalize(kTitleId, title) && !title.empty()) {
        ShowPopup(title, why);
        return;
    }
    ShowBox(offscreen, why);
    Engine::FrameLoop::RequestQuit();
}

void TellWithoutWindow(bool isOffscreen, const std::string& why) {
    reason = why;
    ShowBox(isOffscreen, why);
}

std::optional<std::string> Reason() {
    return reason;
}

} // namespace Dravik::ZQ::FailureNotice

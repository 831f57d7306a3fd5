#include "client/flow/steps/DataFolderCheckHelper.h"

#include "client/flow/ui/UISeams.h"
#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/AtomicFile.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/text/FormatText.h"

#include <memory>

namespace Dravik::ZQ {
namespace {

constexpr const char* kPopupScene = "UI_PopupConfirm";
constexpr const char* kProbeName = ".writable";

} // namespace

void DataFolderCheckHelper::Describe(Schema& schema) {
    schema("TitleId", TitleId)("TextId", TextId);
}

std::optional<std::string> DataFolderCheckHelper::WhyNothingCanBeSaved(const std::filesystem::path& folder) {
    // Written as the preferences and the records are, so that a full disk fails here as it would fail them.
    try {
        Engine::AtomicFile probe(folder / kProbeName);
        probe.Write("The game saves here.\n");
        probe.Commit();
    } catch (const IoError& error) {
        return error.what();
    }
    std::error_code ignored;
    std::filesystem::remove(folder / kProbeName, ignored);
    return std::nullopt;
}

/// Shows the popup that tells the player that nothing is kept in `folder`; `onAnswered` runs once it is confirmed, or
/// at once when there is no popup to be had.
void DataFolderCheckHelper::ShowPopup(int titleId, int textId, const std::filesystem::path& folder,
                                      std::function<void()> onAnswered) {
    const std::string title = LocalizeUtility::GetLocalize(titleId);
    const std::string text = FormatText(LocalizeUtility::GetLocalize(textId), folder.string());
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(
        kPopupScene, [title, text, onAnswered = std::move(onAnswered)](IUIPopupConfirm* popup) {
            if (!popup) {
                onAnswered();
                return;
            }
            popup->SetType(PopConfirmType::GeneralSingleBtn);
            popup->SetInfo(title, text);
            popup->EditButtonName(LocalizeUtility::GetLocalize(LocalizeCommonKeys::ConfirmYBtnKey), {});
            popup->RegistConfirmEvent(onAnswered);
        });
}

void DataFolderCheckHelper::TellSaveFailed(const std::string& why) {
    // A save that fails as the game closes has no screen left to be told on.
    if (!_isChecked || _isTold || Engine::FrameLoop::IsQuitRequested())
        return;
    _isTold = true;
    const std::filesystem::path folder = Engine::AppFolders::Data();
    FuncWarn("Nothing more can be saved in {0}: {1}", folder.string(), why);
    ShowPopup(DefaultTitleId, DefaultTextId, folder, [] {});
}

Routine DataFolderCheckHelper::PreloadHandler() {
    _isChecked = true;
    if (_isTold)
        co_return;
    const std::filesystem::path folder = Engine::AppFolders::Data();
    const std::optional<std::string> failure = WhyNothingCanBeSaved(folder);
    if (!failure)
        co_return;
    _isTold = true;
    FuncWarn("Nothing can be saved in {0}: {1}", folder.string(), *failure);

    // Shared with the popup, which may answer after this step has gone with its scene change.
    const auto isAnswered = std::make_shared<bool>(false);
    ShowPopup(TitleId, TextId, folder, [isAnswered] { *isAnswered = true; });
    while (!*isAnswered)
        co_yield Wait::NextFrame();
}

} // namespace Dravik::ZQ

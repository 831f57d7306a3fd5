#pragma once

#include "client/flow/GameStateEvent.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Dravik::ZQ {

/// Tries whether the data folder takes a file. When it does not, the player is told, once a run, that settings and
/// match records will be lost and where the game tried to keep them; the flow goes on once the popup is confirmed.
class DataFolderCheckHelper final : public GameDataLoaderHelper {
public:
    static constexpr int DefaultTitleId = 89900012;
    static constexpr int DefaultTextId = 89900013;
    int TitleId = DefaultTitleId;
    /// A format whose {0} is the folder.
    int TextId = DefaultTextId;

    Routine PreloadHandler() override;
    void Describe(Schema& schema) override;

    /// Why nothing can be written in `folder`, if nothing can.
    static std::optional<std::string> WhyNothingCanBeSaved(const std::filesystem::path& folder);
    /// A save that failed later in the run, the disk having filled or the folder having gone: the player is told as
    /// at the start, unless they have been told already in this run. The game goes on without waiting. One that fails
    /// before the folder's check at the start is left to the check, which waits for the player.
    static void TellSaveFailed(const std::string& why);

private:
    static void ShowPopup(int titleId, int textId, const std::filesystem::path& folder,
                          std::function<void()> onAnswered);

    static inline bool _isChecked = false;
    static inline bool _isTold = false;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/flow/GameStateEvent.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Dravik::ZQ {

/// Tries whether the data folder takes a file. When it does not, the player is told, once a run, that settings and
/// match records will be lost and where the game tried to keep them; the flow goes on once the popup is confirmed.
class DataFolderCheckHelper final : public GameDataLoaderHelper {
public:
    int TitleId = 89900012;
    /// A format whose {0} is the folder.
    int TextId = 89900013;

    Routine PreloadHandler() override;
    void Describe(Schema& schema) override;

    /// Why nothing can be written in `folder`, if nothing can.
    static std::optional<std::string> WhyNothingCanBeSaved(const std::filesystem::path& folder);

private:
    static inline bool _isTold = false;
};

} // namespace Dravik::ZQ

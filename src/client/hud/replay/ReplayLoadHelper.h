#pragma once

#include "client/flow/GameStateEvent.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Dravik::ZQ {

class ReplayData;

/// Loads the map of a stored match record on top of the battle scene, prepares the battle manager, and starts a replay
/// of the record with its control panel. A record that cannot be read or replayed is logged with its reason, and handed
/// to the failure handler where one is set; without one the flow moves on, which ends a replay started from the
/// command line.
class ReplayLoadHelper final : public GameDataLoaderHelper {
public:
    /// The panel's template.
    static constexpr std::string_view ControllerTemplate = "templates/replay/ReplayController";

    /// A client record file that replaces the authored record, as `zq --replay FILE` asks.
    static inline std::filesystem::path CommandLineRecord;
    /// Why the last replay could not start; empty while none failed.
    static inline std::optional<std::string> LastFailure;
    /// Tells the player why the replay cannot start, and ends the run once they have read it.
    static inline std::function<void(const std::string& reason)> FailureHandler;

    Routine PostloadHandler() override;
    void Describe(Schema& schema) override;

private:
    std::shared_ptr<ReplayData> _data;
    /// The input actions of the replay tools, a file of the content.
    std::string _inputAsset;
};

} // namespace Dravik::ZQ

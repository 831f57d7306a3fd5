#pragma once

#include "battle/state/input/PlayerSystemCommand.h"
#include "battle/state/records/BuffState.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/session/OnlineBattleKeys.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/Subscription.h"
#include "net/records/BattleRecords.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ {

/// Turns a typed developer line such as "1,1001,3" into a system command of the local player, and the commands and
/// query answers that come back from the battle into log lines. Everything between the panel and the battle passes
/// over the message bus, so a request made where no battle listens simply has no effect.
class GMCommandManager final {
public:
    using PlayerSystemCommand = GameCore::PlayerSystemCommand;
    using Fields = std::span<const std::string>;

    static constexpr const auto& MessageKeySendGMCommand = BattleScreenKeys::SendGMCommand;
    static constexpr const auto& MessageKeyReceiveGMCommand = OnlineBattleKeys::ReceiveGMCommand;
    static constexpr const auto& MessageKeyGetPlayerBuffReq = BattleScreenKeys::ShowPlayerBuffReq;
    static constexpr const auto& MessageKeyGetPlayerBuffResp = BattleScreenKeys::ShowPlayerBuffResp;
    static constexpr const auto& MessageKeyGetPlayerCustomDataReq = BattleScreenKeys::GetPlayerIndexNameMapReq;
    static constexpr const auto& MessageKeyGetPlayerCustomDataResp = OnlineBattleKeys::GetPlayerIndexNameMapResp;
    static constexpr const auto& MessageKeySwitchJudgeBoxManager = BattleScreenKeys::SwitchJudgeBoxManager;

    /// Whether the split line is acceptable for its type; field 0 is the type number.
    class ICommandChecker {
    public:
        virtual ~ICommandChecker() = default;
        virtual bool Check(Fields fields) const = 0;
    };

    /// The command of an accepted line, with frame and player index 0 for the battle to stamp.
    class ICommandGenerator {
    public:
        virtual ~ICommandGenerator() = default;
        virtual PlayerSystemCommand Generate(Fields fields) const = 0;
    };

    /// The log line of a command that the battle accepted.
    class IMessageGenerator {
    public:
        virtual ~IMessageGenerator() = default;
        virtual std::string Generate(const PlayerSystemCommand& command) const = 0;
    };

    /// One log line per received command or query answer line.
    Event<const std::string&> OnReceiveCommandNotify;

    GMCommandManager() = default;
    ~GMCommandManager();
    GMCommandManager(const GMCommandManager&) = delete;
    GMCommandManager& operator=(const GMCommandManager&) = delete;

    /// Registers the message generators, listens on the bus and fills the process-wide parsing tables.
    void Initialize();
    /// Stops listening and forgets the message generators; parsing still works.
    void Dispose();
    static bool GenerateCommand(std::string_view text, PlayerSystemCommand& command);

    void OnReceiveCommandHandler(const PlayerSystemCommand& command);
    void OnGetPlayerBuffResp(const std::vector<GameCore::BuffState>& buffs);
    void OnGetPlayerCustomDataResp(const std::vector<Net::PlayerCustomData>& players);

private:
    std::map<int32_t, std::unique_ptr<IMessageGenerator>> _messageGenerators;

    Subscription _getPlayerBuffRespSubscription;
    Subscription _getPlayerCustomDataRespSubscription;
    Subscription _receiveCommandHandlerSubscription;
};

/// The process-wide tables of checkers and generators by type number.
class CommandFactory final {
public:
    CommandFactory() = delete;

    /// Empties both tables and registers types 0 to 4.
    static void Initialize();
    /// False, leaving the all-zero command, when any step of the parse fails. Logs nothing.
    static bool Generate(std::string_view text, GameCore::PlayerSystemCommand& command);
};

} // namespace Dravik::ZQ

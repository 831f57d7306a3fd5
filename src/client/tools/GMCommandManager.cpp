/*
 * Parses comma-separated command lines into system commands and turns incoming commands and query
 * answers into log text. A line is split, its first field picks a checker and a generator from
 * process-wide tables, and the generator runs only once the checker has accepted the fields. Text
 * for the log goes the other way: bus handlers format it and raise OnReceiveCommandNotify.
 * Initialize must run before parsing, since the tables start out empty and an empty table rejects
 * every line.
 */
#include "client/tools/GMCommandManager.h"

#include "foundation/messaging/MessageManager.h"
#include "foundation/text/StringHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace Dravik::ZQ {

using GameCore::PlayerSystemCommand;
using GameCore::PlayerSystemCommandType;
using Fields = GMCommandManager::Fields;

namespace {

// Empty both for a field that is not there and for one that does not parse, so callers need no
// length check of their own.
std::optional<int32_t> Integer(Fields fields, size_t index) {
    if (index >= fields.size())
        return std::nullopt;
    return StringHelper::TryParse<int32_t>(fields[index]);
}

// A missing or malformed field counts as too small. Fields beyond those a checker asks for are not
// looked at, so extra ones at the end of a line do no harm.
bool AtLeast(Fields fields, size_t index, int32_t minimum) {
    const std::optional<int32_t> value = Integer(fields, index);
    return value && *value >= minimum;
}

// Fills the first two of the four parameters and marks the others as unused with -1. GiveBuff with
// 1001 and 3 yields {1001, 3, -1, -1}.
PlayerSystemCommand Command(PlayerSystemCommandType type, int32_t a, int32_t b) {
    return PlayerSystemCommand{0, 0, type, {a, b, -1, -1}};
}

// Checkers ---------------------------------------------------------------------------------------------------------

class NoneCommandChecker final : public GMCommandManager::ICommandChecker {
public:
    // Refuses every line, so None can be registered like the other types and still never be
    // produced from text.
    bool Check(Fields) const override { return false; }
};

// Field 1 is the buff ID, from 0 up, and field 2 the stack count, at least 1.
class GiveBuffCommandChecker final : public GMCommandManager::ICommandChecker {
public:
    bool Check(Fields fields) const override { return AtLeast(fields, 1, 0) && AtLeast(fields, 2, 1); }
};

class RemoveBuffCommandChecker final : public GMCommandManager::ICommandChecker {
public:
    bool Check(Fields fields) const override { return AtLeast(fields, 1, 0); }
};

class DirectDamageCommandChecker final : public GMCommandManager::ICommandChecker {
public:
    // Field 1 is the index of the player who is hit, so 0 is valid; field 2 is the damage, where 0
    // is refused.
    bool Check(Fields fields) const override { return AtLeast(fields, 1, 0) && AtLeast(fields, 2, 1); }
};

// Same limits as for direct damage, but field 1 names the player who is spared.
class DirectDamageCommandReverseChecker final : public GMCommandManager::ICommandChecker {
public:
    bool Check(Fields fields) const override { return AtLeast(fields, 1, 0) && AtLeast(fields, 2, 1); }
};

// Generators -------------------------------------------------------------------------------------------------------

class NoneCommandGenerator final : public GMCommandManager::ICommandGenerator {
public:
    // Present to complete the table entry; CommandFactory::Generate does not get here, as the
    // matching checker refuses first.
    PlayerSystemCommand Generate(Fields) const override { return {}; }
};

class GiveBuffCommandGenerator final : public GMCommandManager::ICommandGenerator {
public:
    PlayerSystemCommand Generate(Fields fields) const override {
        // Dereferences without a test, which holds only because the checker has accepted these
        // same fields. Loosening a checker means changing its generator too.
        return Command(PlayerSystemCommandType::GiveBuff, *Integer(fields, 1), *Integer(fields, 2));
    }
};

class RemoveBuffCommandGenerator final : public GMCommandManager::ICommandGenerator {
public:
    PlayerSystemCommand Generate(Fields fields) const override {
        // There is no stack count to give, so the second parameter carries the unused mark as
        // well.
        return Command(PlayerSystemCommandType::RemoveBuff, *Integer(fields, 1), -1);
    }
};

class DirectDamageCommandGenerator final : public GMCommandManager::ICommandGenerator {
public:
    PlayerSystemCommand Generate(Fields fields) const override {
        return Command(PlayerSystemCommandType::DirectDamage, *Integer(fields, 1), *Integer(fields, 2));
    }
};

class DirectDamageReverseCommandGenerator final : public GMCommandManager::ICommandGenerator {
public:
    PlayerSystemCommand Generate(Fields fields) const override {
        return Command(PlayerSystemCommandType::DirectDamageReverse, *Integer(fields, 1), *Integer(fields, 2));
    }
};

// Message generators -----------------------------------------------------------------------------------------------

class GiveBuffMessageGenerator final : public GMCommandManager::IMessageGenerator {
public:
    std::string Generate(const PlayerSystemCommand& c) const override {
        return fmt::format("PlayerIndex: {0} Give Buff: {1}, {2} Stack", c.PlayerIndex, c.Params[0], c.Params[1]);
    }
};

class RemoveBuffMessageGenerator final : public GMCommandManager::IMessageGenerator {
public:
    std::string Generate(const PlayerSystemCommand& c) const override {
        return fmt::format("PlayerIndex: {0} Remove Buff: {1}", c.PlayerIndex, c.Params[0]);
    }
};

class DirectDamageMessageGenerator final : public GMCommandManager::IMessageGenerator {
public:
    std::string Generate(const PlayerSystemCommand& c) const override {
        return fmt::format("PlayerIndex: {0} Give PlayerIndex: {1} {2} Damage", c.PlayerIndex, c.Params[0],
                           c.Params[1]);
    }
};

/// Names the damage first and the spared player last, the reverse of the parameters.
class DirectDamageReverseMessageGenerator final : public GMCommandManager::IMessageGenerator {
public:
    std::string Generate(const PlayerSystemCommand& c) const override {
        return fmt::format("PlayerIndex: {0} Give All Player {1} Damage. Exclude: {2}", c.PlayerIndex, c.Params[1],
                           c.Params[0]);
    }
};

// Both maps are keyed by the numeric command type and are filled in pairs by RegisterType.
struct FactoryTables {
    std::unordered_map<int32_t, std::unique_ptr<GMCommandManager::ICommandChecker>> Checkers;
    std::unordered_map<int32_t, std::unique_ptr<GMCommandManager::ICommandGenerator>> Generators;
};

// Created on first use and shared by all managers in the process, which is why Dispose leaves it
// alone.
FactoryTables& Tables() {
    static FactoryTables tables;
    return tables;
}

// Takes checker and generator together so that no type ends up with just one of them. Registering
// a type again replaces its pair.
template <typename Checker, typename Generator>
void RegisterType(PlayerSystemCommandType type) {
    Tables().Checkers[static_cast<int32_t>(type)] = std::make_unique<Checker>();
    Tables().Generators[static_cast<int32_t>(type)] = std::make_unique<Generator>();
}

} // namespace

void CommandFactory::Initialize() {
    Tables().Checkers.clear();
    Tables().Generators.clear();
    RegisterType<NoneCommandChecker, NoneCommandGenerator>(PlayerSystemCommandType::None);
    RegisterType<GiveBuffCommandChecker, GiveBuffCommandGenerator>(PlayerSystemCommandType::GiveBuff);
    RegisterType<RemoveBuffCommandChecker, RemoveBuffCommandGenerator>(PlayerSystemCommandType::RemoveBuff);
    RegisterType<DirectDamageCommandChecker, DirectDamageCommandGenerator>(PlayerSystemCommandType::DirectDamage);
    RegisterType<DirectDamageCommandReverseChecker, DirectDamageReverseCommandGenerator>(
        PlayerSystemCommandType::DirectDamageReverse);
}

// Steps in order: reset the result, split, read the type, look up the pair, check, generate.
bool CommandFactory::Generate(std::string_view text, PlayerSystemCommand& command) {
    // Reset first, so that a caller who reuses a command does not see the old one after a failure.
    command = PlayerSystemCommand{};
    const std::vector<std::string> fields = StringHelper::Split(text, ',');
    const std::optional<int32_t> type = StringHelper::TryParse<int32_t>(fields[0]);
    if (!type)
        return false;
    const auto checker = Tables().Checkers.find(*type);
    const auto generator = Tables().Generators.find(*type);
    // The lookups are tested before checker->second is touched; the order of these conditions
    // matters.
    if (checker == Tables().Checkers.end() || generator == Tables().Generators.end() || !checker->second->Check(fields))
        return false;
    // The generator sees a span over the local fields, but the command holds plain numbers, so
    // nothing refers to them after the return.
    command = generator->second->Generate(fields);
    return true;
}

GMCommandManager::~GMCommandManager() {
    Dispose();
}

void GMCommandManager::Initialize() {
    // None gets no message generator, so a received command of that type produces no log line.
    _messageGenerators.clear();
    _messageGenerators[static_cast<int32_t>(PlayerSystemCommandType::GiveBuff)] =
        std::make_unique<GiveBuffMessageGenerator>();
    _messageGenerators[static_cast<int32_t>(PlayerSystemCommandType::RemoveBuff)] =
        std::make_unique<RemoveBuffMessageGenerator>();
    _messageGenerators[static_cast<int32_t>(PlayerSystemCommandType::DirectDamage)] =
        std::make_unique<DirectDamageMessageGenerator>();
    _messageGenerators[static_cast<int32_t>(PlayerSystemCommandType::DirectDamageReverse)] =
        std::make_unique<DirectDamageReverseMessageGenerator>();
    _receiveCommandHandlerSubscription.Listen(MessageKeyReceiveGMCommand, this,
                                              &GMCommandManager::OnReceiveCommandHandler);
    _getPlayerBuffRespSubscription.Listen(MessageKeyGetPlayerBuffResp, this, &GMCommandManager::OnGetPlayerBuffResp);
    _getPlayerCustomDataRespSubscription.Listen(MessageKeyGetPlayerCustomDataResp, this,
                                                &GMCommandManager::OnGetPlayerCustomDataResp);
    // Refills the shared tables, so this affects every manager, not just this one. Repeating it
    // gives the same contents.
    CommandFactory::Initialize();
}

// Also run by the destructor: the subscriptions were made with this object as receiver and must
// end before it goes.
void GMCommandManager::Dispose() {
    _messageGenerators.clear();
    _receiveCommandHandlerSubscription.Reset();
    _getPlayerBuffRespSubscription.Reset();
    _getPlayerCustomDataRespSubscription.Reset();
}

bool GMCommandManager::GenerateCommand(std::string_view text, PlayerSystemCommand& command) {
    return CommandFactory::Generate(text, command);
}

void GMCommandManager::OnReceiveCommandHandler(const PlayerSystemCommand& command) {
    // With no listener the text would be thrown away, so it is not built.
    if (OnReceiveCommandNotify.IsEmpty())
        return;
    const auto generator = _messageGenerators.find(static_cast<int32_t>(command.Type));
    // A type without a message generator is dropped silently.
    if (generator == _messageGenerators.end())
        return;
    OnReceiveCommandNotify(generator->second->Generate(command));
}

// Adds up the stacks of entries that share a buff ID, then reports one line per ID. Entries (7,
// 2), (9, 1), (7, 3) give 5 for ID 7 and then 1 for ID 9. An empty list reports nothing.
void GMCommandManager::OnGetPlayerBuffResp(const std::vector<GameCore::BuffState>& buffs) {
    // A vector searched in sequence, not a map, keeps the IDs in the order they first appear; the
    // sums are held in 64 bits.
    std::vector<std::pair<int32_t, int64_t>> stacks;
    for (const GameCore::BuffState& buff : buffs) {
        auto entry = std::find_if(stacks.begin(), stacks.end(), [&](const auto& s) { return s.first == buff.BuffID; });
        if (entry == stacks.end())
            stacks.emplace_back(buff.BuffID, buff.Stack);
        else
            entry->second += buff.Stack;
    }
    for (const auto& [id, stack] : stacks) {
        // Tested again for each line, since a handler may have changed the listeners during the
        // previous one.
        if (!OnReceiveCommandNotify.IsEmpty())
            OnReceiveCommandNotify(fmt::format("[Buff ID: {0}, Stack: {1}", id, stack));
    }
}

void GMCommandManager::OnGetPlayerCustomDataResp(const std::vector<Net::PlayerCustomData>& players) {
    for (size_t i = 0; i < players.size(); ++i) {
        // The index is the position in the list, counted from 0. A player without a name still
        // gets a line, such as "Index 1 = ", so the positions stay visible.
        if (!OnReceiveCommandNotify.IsEmpty())
            OnReceiveCommandNotify(fmt::format("Index {0} = {1}", i, players[i].Name.value_or(std::string())));
    }
}

} // namespace Dravik::ZQ

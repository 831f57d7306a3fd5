#pragma once

#include "battle/game/Game.h"
#include "battle/state/GameState.h"
#include "battle/state/input/InputEventManager.h"
#include "foundation/events/Delegate.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Dravik::ZQ {

/// The online session's bookkeeping of inputs: it owns the windows that every copy reads, numbers and sends the local
/// player's inputs, resends what the room has not acknowledged, takes out what it rejects and puts in what it relays,
/// and keeps the earliest frame touched since the last advance, from which the session rolls back. Main thread only.
class RemoteGameInputManager {
public:
    static constexpr int32_t MaxInputResendCount = 3;
    static constexpr int32_t InputEventManagerWindowSize = 3000;

    enum class InputStatusCode : uint8_t { Success = 0, Pending = 1, Failed = 2 };

    struct Config {
        int32_t LocalPlayerIndex = -1;
        std::function<void(std::span<const GameCore::InputEvent>)> SendInputEvent;
        std::function<void(std::span<const GameCore::PlayerSystemCommand>)> SendPlayerSystemCommand;
        int32_t PlayerCount = 0;
        /// The shown copy, read at each call: its state, and its last simulated frame, which stamps what is
        /// recorded (its state alone reads frame 0 before the first advance).
        std::function<const GameCore::Game*()> GameStateGetter;
    };

    struct PendingInput {
        int64_t Timestamp = 0;
        int32_t ResendLimit = MaxInputResendCount;
        GameCore::InputEvent Input{};
        bool LocalInput = false;
    };

    RemoteGameInputManager();
    ~RemoteGameInputManager();
    RemoteGameInputManager(const RemoteGameInputManager&) = delete;
    RemoteGameInputManager& operator=(const RemoteGameInputManager&) = delete;

    static void LocalInputTriggle(bool value);

    void Reset(Config config);
    void ResetInputFrameFlag();
    void SubmitLocalInput(GameCore::InputEvent input);
    void SubmitPlayerSystemCommand(GameCore::PlayerSystemCommand command);
    /// `rto` in milliseconds.
    void ResendPendingInput(int64_t currentFrame, double rto);
    /// The earliest frame of a local input on which the room has not yet said whether it took it: the last copy, which
    /// cannot be rolled back, plays no such frame. Empty when every input sent has been answered.
    std::optional<int64_t> EarliestUnansweredFrame() const;
    /// Gives up on the local inputs up to `lastFrame`, the frames that the last copy is about to play, that the room
    /// has left unanswered for longer than `wait` milliseconds since they were first sent. The room answers every
    /// send it reads, so one still unanswered by then was lost with the line that carried it: the room played the
    /// frame without it, and so do the copies, which roll back from it. Should the room's word come after all, the
    /// relay of a taken input comes too late for the last copy and asks for the whole state.
    void GiveUpUnanswered(int64_t lastFrame, double wait);
    void OnAckInputHandler(int64_t serialNumber);
    bool TryDiscardInput(int64_t inputFrame, int64_t inputSerialNumber);
    bool TryAddInput(const GameCore::InputEvent& remoteInput);
    void OnReceivePlayerSystemCommandHandler(std::span<const GameCore::PlayerSystemCommand> commands);
    void SetLowerBound(int64_t frame);
    void Dispose();

    /// Null before the first Reset.
    GameCore::InputEventManager<GameCore::InputEvent>* InputEventManager() const { return _inputEventManager.get(); }
    GameCore::InputEventManager<GameCore::PlayerSystemCommand>* PlayerSystemCommandManager() const {
        return _playerSystemCommandManager.get();
    }
    bool IsConfigured() const { return _inputEventManager != nullptr; }
    int32_t PlayerCount() const { return _config.PlayerCount; }
    std::optional<InputStatusCode> Status(int64_t serialNumber) const;
    size_t PendingCount() const { return _pendingInputTable.size(); }

    int64_t MinReceiveInputFrame = std::numeric_limits<int64_t>::max();
    int64_t MinDiscardInputFrame = std::numeric_limits<int64_t>::max();

private:
    GameCore::AddInputResult TryAddInputEvent(const GameCore::InputEvent& input);
    /// Takes the local player's input of a frame out of the window when the room took no send of it before the one
    /// under this number, which it rejected or which was given up: the room plays that frame without it. One that has
    /// left the window is for the hash checks to find.
    void TakeOutUnplayedInput(int64_t inputFrame, int64_t inputSerialNumber);
    /// A local input sent and not yet answered: the input as first sent, when, under which numbers, and whether it was
    /// placed in the window then.
    struct Unanswered {
        GameCore::InputEvent Input{};
        int64_t FirstSentTicks = 0;
        std::vector<int64_t> SerialNumbers;
        bool Placed = false;
    };
    /// The room has said of the input of `frame` whether it took it, under any of its numbers.
    void Answered(int64_t frame) { _unanswered.erase(frame); }
    /// The unanswered input sent under this number, if any.
    std::map<int64_t, Unanswered>::iterator FindUnanswered(int64_t serialNumber);
    void Send(const GameCore::InputEvent& input);
    /// While the room's line is down every input runs out of time, some twenty a second: only the first of such a run
    /// is logged in full, the rest are counted and told at most every `GivenUpReportSeconds`, and once the room
    /// answers.
    bool IsFirstGivenUp(const PendingInput& entry);
    void TellGivenUp();
    static constexpr int64_t GivenUpReportSeconds = 5;
    /// The shown copy's frame, at which reports are recorded.
    int64_t MainFrame() const;
    void OnLocalInputTriggle(const bool& value) { _localInputTriggle = value; }
    void OnGetLocalInputTriggle(const Delegate<bool>& callback) { callback(_localInputTriggle); }

    Config _config;
    GameCore::InputEvent _sendCache[1]{};
    std::map<int64_t, PendingInput> _pendingInputTable;
    std::list<int64_t> _pendingInputSerialNumberList;
    std::map<int64_t, InputStatusCode> _inputStatus;
    /// By frame.
    std::map<int64_t, Unanswered> _unanswered;
    bool _localInputTriggle = true;
    std::unique_ptr<GameCore::InputEventManager<GameCore::InputEvent>> _inputEventManager;
    std::unique_ptr<GameCore::InputEventManager<GameCore::PlayerSystemCommand>> _playerSystemCommandManager;
    bool _disposed = false;
    /// The run of inputs given up: when it began or was last told, 0 outside one; how many are untold, and the last.
    int64_t _givenUpToldTicks = 0;
    int64_t _givenUpUntold = 0;
    int64_t _givenUpLastFrame = 0;
    /// The same for the inputs that the last copy plays without, as no answer came.
    int64_t _unansweredToldTicks = 0;
    int64_t _unansweredUntold = 0;

    Subscription _getLocalInputTriggleSubscription;
    Subscription _localInputTriggleSubscription;
};

} // namespace Dravik::ZQ

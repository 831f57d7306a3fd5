#include "client/session/RemoteGameInputManager.h"

#include "client/devsettings/DebugSettings.h"
#include "client/session/OnlineBattleKeys.h"
#include "client/session/OnlineRecord.h"
#include "foundation/common/Serial.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/time/TimeX.h"

#include <algorithm>

namespace Dravik::ZQ {

using GameCore::AddInputResult;
using GameCore::InputEvent;
using GameCore::InputEventType;
using GameCore::PlayerSystemCommand;

namespace {

std::string_view StatusName(RemoteGameInputManager::InputStatusCode status) {
    switch (status) {
    case RemoteGameInputManager::InputStatusCode::Success: return "Success";
    case RemoteGameInputManager::InputStatusCode::Pending: return "Pending";
    case RemoteGameInputManager::InputStatusCode::Failed: return "Failed";
    }
    return "Unknown";
}

/// When an input was sent, on the steady clock: its resend waits the same whatever the wall clock does.
int64_t NowTicks() {
    return TimeX::Elapsed().Ticks;
}

} // namespace

RemoteGameInputManager::RemoteGameInputManager() {
    _localInputTriggleSubscription.Listen(DebugSettingKeys::LocalInputTriggle, this,
                                          &RemoteGameInputManager::OnLocalInputTriggle);
    _getLocalInputTriggleSubscription.Listen(DebugSettingKeys::GetLocalInputTriggle, this,
                                             &RemoteGameInputManager::OnGetLocalInputTriggle);
}

RemoteGameInputManager::~RemoteGameInputManager() {
    Dispose();
}

void RemoteGameInputManager::LocalInputTriggle(bool value) {
    MessageManager::Broadcast(DebugSettingKeys::LocalInputTriggle, value);
}

void RemoteGameInputManager::Reset(Config config) {
    _config = std::move(config);
    _inputEventManager =
        std::make_unique<GameCore::InputEventManager<InputEvent>>(_config.PlayerCount, InputEventManagerWindowSize);
    _playerSystemCommandManager = std::make_unique<GameCore::InputEventManager<PlayerSystemCommand>>(
        _config.PlayerCount, InputEventManagerWindowSize);
    _pendingInputTable.clear();
    _pendingInputSerialNumberList.clear();
    _inputStatus.clear();
    _unanswered.clear();
    ResetInputFrameFlag();
}

void RemoteGameInputManager::ResetInputFrameFlag() {
    MinReceiveInputFrame = std::numeric_limits<int64_t>::max();
    MinDiscardInputFrame = std::numeric_limits<int64_t>::max();
}

std::optional<RemoteGameInputManager::InputStatusCode> RemoteGameInputManager::Status(int64_t serialNumber) const {
    const auto found = _inputStatus.find(serialNumber);
    return found == _inputStatus.end() ? std::nullopt : std::optional(found->second);
}

AddInputResult RemoteGameInputManager::TryAddInputEvent(const InputEvent& input) {
    // The room relays what it likes: an index outside the players would reach past the window's rows.
    if (input.PlayerIndex < 0 || input.PlayerIndex >= _config.PlayerCount)
        return AddInputResult::EarlyInput;
    const AddInputResult result = _inputEventManager->TryAddInputEvent(input.PlayerIndex, input);
    if (result == AddInputResult::Successful)
        ReportToRecorder([&](ClientRecorder& recorder) { recorder.AddInputEvent(MainFrame(), input); });
    return result;
}

int64_t RemoteGameInputManager::MainFrame() const {
    const GameCore::Game* main = _config.GameStateGetter ? _config.GameStateGetter() : nullptr;
    return main ? RecordFrame(*main) : 0;
}

void RemoteGameInputManager::Send(const InputEvent& input) {
    _sendCache[0] = input;
    if (_config.SendInputEvent)
        _config.SendInputEvent(std::span<const InputEvent>(_sendCache));
}

void RemoteGameInputManager::SubmitLocalInput(InputEvent input) {
    if (!_inputEventManager)
        return;
    input.PlayerIndex = _config.LocalPlayerIndex;
    input.SerialNumber = Serial<InputEvent>::Number();
    // A held item without a use carries no slot on the wire, so every peer reads slot 0: so must this one.
    if (!input.Has(InputEventType::UseItem))
        input.ItemSlotIndex = 0;
    if (_localInputTriggle && TryAddInputEvent(input) != AddInputResult::Successful)
        return;
    _pendingInputTable[input.SerialNumber] = {NowTicks(), MaxInputResendCount, input, _localInputTriggle};
    _pendingInputSerialNumberList.push_back(input.SerialNumber);
    _inputStatus[input.SerialNumber] = InputStatusCode::Pending;
    const auto record =
        _unanswered.try_emplace(input.Frame, Unanswered{input, NowTicks(), {}, _localInputTriggle}).first;
    record->second.SerialNumbers.push_back(input.SerialNumber);
    Send(input);
}

void RemoteGameInputManager::SubmitPlayerSystemCommand(PlayerSystemCommand command) {
    command.PlayerIndex = _config.LocalPlayerIndex;
    const PlayerSystemCommand one[] = {command};
    if (_config.SendPlayerSystemCommand)
        _config.SendPlayerSystemCommand(one);
}

void RemoteGameInputManager::ResendPendingInput(int64_t currentFrame, double rto) {
    const int64_t now = NowTicks();
    for (auto node = _pendingInputSerialNumberList.begin(); node != _pendingInputSerialNumberList.end();) {
        const auto next = std::next(node);
        const auto found = _pendingInputTable.find(*node);
        if (found == _pendingInputTable.end()) {
            _pendingInputSerialNumberList.erase(node);
            node = next;
            continue;
        }
        PendingInput& entry = found->second;
        if (static_cast<double>(now - entry.Timestamp) / TimeSpan::TicksPerMillisecond <= rto) {
            node = next;
            continue;
        }
        if (entry.ResendLimit < 1 || entry.Input.Frame < currentFrame - 5) {
            if (IsFirstGivenUp(entry)) {
                FuncWarn("Limit: {0}, Frame: {1}, CurrentFrame: {2}", entry.ResendLimit, entry.Input.Frame,
                         currentFrame);
                FuncInfo("Failed to resend input due to timeout");
            }
            // A send lost on a broken line never comes back, not even as a rejection: the shown copy goes on without
            // the input, as the room most likely does. The room may yet answer a send it has, though, and the last
            // copy waits a while longer for that answer before it plays the frame (GiveUpUnanswered).
            const auto status = _inputStatus.find(*node);
            if (entry.LocalInput && status != _inputStatus.end() && status->second == InputStatusCode::Pending)
                TakeOutUnplayedInput(entry.Input.Frame, *node);
            _pendingInputTable.erase(found);
            _pendingInputSerialNumberList.erase(node);
            node = next;
            continue;
        }
        PendingInput resent = entry;
        resent.Input.SerialNumber = Serial<InputEvent>::Number();
        resent.ResendLimit -= 1;
        resent.Timestamp = now;
        *node = resent.Input.SerialNumber;
        Send(resent.Input);
        _pendingInputTable[resent.Input.SerialNumber] = resent;
        _inputStatus[resent.Input.SerialNumber] = InputStatusCode::Pending;
        if (const auto record = _unanswered.find(resent.Input.Frame); record != _unanswered.end())
            record->second.SerialNumbers.push_back(resent.Input.SerialNumber);
        node = next;
    }
}

bool RemoteGameInputManager::IsFirstGivenUp(const PendingInput& entry) {
    const int64_t now = NowTicks();
    _givenUpLastFrame = entry.Input.Frame;
    if (_givenUpToldTicks == 0) {
        _givenUpToldTicks = now;
        return true;
    }
    ++_givenUpUntold;
    if (now - _givenUpToldTicks >= GivenUpReportSeconds * TimeSpan::TicksPerSecond) {
        TellGivenUp();
        _givenUpToldTicks = now;
    }
    return false;
}

void RemoteGameInputManager::TellGivenUp() {
    if (_givenUpUntold > 0) {
        FuncWarn("{0} more inputs failed to resend due to timeout, the last of frame {1}", _givenUpUntold,
                 _givenUpLastFrame);
    }
    _givenUpUntold = 0;
    _givenUpToldTicks = 0;
}

std::optional<int64_t> RemoteGameInputManager::EarliestUnansweredFrame() const {
    return _unanswered.empty() ? std::nullopt : std::optional(_unanswered.begin()->first);
}

std::map<int64_t, RemoteGameInputManager::Unanswered>::iterator
RemoteGameInputManager::FindUnanswered(int64_t serialNumber) {
    return std::find_if(_unanswered.begin(), _unanswered.end(), [serialNumber](const auto& record) {
        return std::ranges::find(record.second.SerialNumbers, serialNumber) != record.second.SerialNumbers.end();
    });
}

void RemoteGameInputManager::GiveUpUnanswered(int64_t lastFrame, double wait) {
    const int64_t now = NowTicks();
    for (auto record = _unanswered.begin(); record != _unanswered.end() && record->first <= lastFrame;) {
        const Unanswered& input = record->second;
        if (static_cast<double>(now - input.FirstSentTicks) / TimeSpan::TicksPerMillisecond <= wait) {
            ++record;
            continue;
        }
        // On a line that has gone down every input runs out of time: one warning for each such run.
        if (_unansweredToldTicks == 0 ||
            now - _unansweredToldTicks >= GivenUpReportSeconds * TimeSpan::TicksPerSecond) {
            if (_unansweredUntold == 0)
                FuncWarn("No answer from the room to the input of frame {0} within {1} ms: the last copy plays the "
                         "frame without it",
                         record->first, wait);
            else
                FuncWarn("No answer from the room to the input of frame {0} within {1} ms, nor to {2} more since the "
                         "last told: the last copy plays their frames without them",
                         record->first, wait, _unansweredUntold);
            _unansweredToldTicks = now;
            _unansweredUntold = 0;
        } else {
            ++_unansweredUntold;
        }
        if (input.Placed)
            TakeOutUnplayedInput(record->first, input.SerialNumbers.front());
        for (const int64_t serialNumber : input.SerialNumbers)
            _pendingInputTable.erase(serialNumber);
        record = _unanswered.erase(record);
    }
}

void RemoteGameInputManager::OnAckInputHandler(int64_t serialNumber) {
    // The room answers again: a run of inputs given up is over.
    TellGivenUp();
    const auto status = _inputStatus.find(serialNumber);
    if (status == _inputStatus.end()) {
        FuncWarn("can't find input, serialNumber: {0}", serialNumber);
        return;
    }
    if (status->second != InputStatusCode::Pending) {
        FuncWarn("input was handled, serialNumber: {0}, status: {1}", serialNumber, StatusName(status->second));
        return;
    }
    const auto unanswered = FindUnanswered(serialNumber);
    const auto found = _pendingInputTable.find(serialNumber);
    if (found == _pendingInputTable.end() && unanswered == _unanswered.end()) {
        FuncWarn("pendingInput missing, serialNumber: {0}", serialNumber);
        return;
    }
    // No longer resent, but still waited for: the input as first sent is what the room took, and it goes back into
    // the window if it was given up on there. The last copy has not played its frame; the others roll back from it.
    const bool resent = found != _pendingInputTable.end();
    const bool placed = resent ? found->second.LocalInput : unanswered->second.Placed;
    const InputEvent input = resent ? found->second.Input : unanswered->second.Input;
    if (resent)
        _pendingInputTable.erase(found);
    if (unanswered != _unanswered.end())
        _unanswered.erase(unanswered);
    if (placed && (resent || _inputEventManager->TryGetInputEvent(input.Frame, _config.LocalPlayerIndex))) {
        status->second = InputStatusCode::Success;
        return;
    }
    const bool added = TryAddInputEvent(input) == AddInputResult::Successful;
    status->second = added ? InputStatusCode::Success : InputStatusCode::Failed;
    if (added && placed)
        MinReceiveInputFrame = std::min(MinReceiveInputFrame, input.Frame);
}

bool RemoteGameInputManager::TryDiscardInput(int64_t inputFrame, int64_t inputSerialNumber) {
    const auto status = _inputStatus.find(inputSerialNumber);
    if (status == _inputStatus.end()) {
        FuncError("cant find input, serialNumber: {0}", inputSerialNumber);
        return true;
    }
    // The room did not take this send, and it has answered every earlier one before it.
    const auto unanswered = FindUnanswered(inputSerialNumber);
    const std::optional<bool> wasPlaced =
        unanswered != _unanswered.end() ? std::optional(unanswered->second.Placed) : std::nullopt;
    if (unanswered != _unanswered.end())
        _unanswered.erase(unanswered);
    switch (status->second) {
    case InputStatusCode::Pending: {
        const auto pending = _pendingInputTable.find(inputSerialNumber);
        const bool placed =
            pending != _pendingInputTable.end() ? pending->second.LocalInput : wasPlaced.value_or(_localInputTriggle);
        _pendingInputTable.erase(inputSerialNumber);
        if (placed)
            TakeOutUnplayedInput(inputFrame, inputSerialNumber);
        break;
    }
    case InputStatusCode::Success: {
        MinDiscardInputFrame = std::min(MinDiscardInputFrame, inputFrame);
        const auto local = _inputEventManager->TryGetInputEvent(inputFrame, _config.LocalPlayerIndex);
        if (!local) {
            FuncWarn("Can not remove local input {0}, need hard sync from host", inputSerialNumber);
            return false;
        }
        if (local->SerialNumber == inputSerialNumber) {
            ReportToRecorder([&](ClientRecorder& recorder) {
                recorder.AddDiscardInputEvent(MainFrame(), {MainFrame(), *local});
            });
            _inputEventManager->Remove(_config.LocalPlayerIndex, inputFrame);
        }
        break;
    }
    case InputStatusCode::Failed: break;
    }
    _inputStatus.erase(status);
    return true;
}

void RemoteGameInputManager::TakeOutUnplayedInput(int64_t inputFrame, int64_t inputSerialNumber) {
    const auto local = _inputEventManager->TryGetInputEvent(inputFrame, _config.LocalPlayerIndex);
    if (!local)
        return;
    // The window holds the input under the number it was first sent with. A rejected resend leaves it there when the
    // room took that first send, which the room answered before the resend: acknowledged, or relayed back, which
    // forgets the number. A first send still unanswered never reached the room.
    if (local->SerialNumber != inputSerialNumber) {
        const auto first = _inputStatus.find(local->SerialNumber);
        if (first == _inputStatus.end() || first->second != InputStatusCode::Pending)
            return;
    }
    MinDiscardInputFrame = std::min(MinDiscardInputFrame, inputFrame);
    ReportToRecorder([&](ClientRecorder& recorder) {
        recorder.AddDiscardInputEvent(MainFrame(), {MainFrame(), *local});
    });
    _inputEventManager->Remove(_config.LocalPlayerIndex, inputFrame);
}

bool RemoteGameInputManager::TryAddInput(const InputEvent& remoteInput) {
    const bool local = remoteInput.PlayerIndex == _config.LocalPlayerIndex;
    const auto status = _inputStatus.find(remoteInput.SerialNumber);
    if (local)
        Answered(remoteInput.Frame);
    if (local && status != _inputStatus.end() && status->second == InputStatusCode::Success) {
        _inputStatus.erase(status);
        // Placed when it was sent or acknowledged, unless a whole state from the room has replaced the window since:
        // then the relay puts it back, or the copies would play on without what the room played.
        if (remoteInput.Frame < _inputEventManager->LowerBound() ||
            _inputEventManager->TryGetInputEvent(remoteInput.Frame, remoteInput.PlayerIndex))
            return true;
        if (TryAddInputEvent(remoteInput) == AddInputResult::Successful)
            MinReceiveInputFrame = std::min(MinReceiveInputFrame, remoteInput.Frame);
        return true;
    }
    const AddInputResult result = TryAddInputEvent(remoteInput);
    if (local && status != _inputStatus.end())
        _inputStatus.erase(status);
    if (result != AddInputResult::Successful) {
        FuncWarn("Invalid input from remote host, player index: {0}, frame : {1}, result : {2}",
                 remoteInput.PlayerIndex, remoteInput.Frame, EnumToString(result));
        return false;
    }
    MinReceiveInputFrame = std::min(MinReceiveInputFrame, remoteInput.Frame);
    return true;
}

void RemoteGameInputManager::OnReceivePlayerSystemCommandHandler(std::span<const PlayerSystemCommand> commands) {
    for (const PlayerSystemCommand& command : commands) {
        // An index outside the players is refused like any other command the window does not take.
        const AddInputResult result = command.PlayerIndex < 0 || command.PlayerIndex >= _config.PlayerCount
                                          ? AddInputResult::EarlyInput
                                          : _playerSystemCommandManager->TryAddInputEvent(command.PlayerIndex, command);
        if (result != AddInputResult::Successful) {
            FuncWarn("Invalid player system command from remote host, player index: {0}, frame : {1}, result : {2}",
                     command.PlayerIndex, command.Frame, EnumToString(result));
            return;
        }
        ReportToRecorder([&](ClientRecorder& recorder) {
            recorder.AddSystemCommandEvent(MainFrame(), {MainFrame(), command});
        });
        MessageManager::Broadcast(OnlineBattleKeys::ReceiveGMCommand, command);
    }
}

void RemoteGameInputManager::SetLowerBound(int64_t frame) {
    if (!_inputEventManager)
        return;
    // Played by the last copy, or replaced by a whole state from the room: nothing more waits on their answer.
    _unanswered.erase(_unanswered.begin(), _unanswered.lower_bound(frame));
    if (frame > _inputEventManager->LowerBound())
        _inputEventManager->SetLowerBound(frame);
    if (frame > _playerSystemCommandManager->LowerBound())
        _playerSystemCommandManager->SetLowerBound(frame);
}

void RemoteGameInputManager::Dispose() {
    if (std::exchange(_disposed, true))
        return;
    TellGivenUp();
    _pendingInputTable.clear();
    _pendingInputSerialNumberList.clear();
    _inputStatus.clear();
    _unanswered.clear();
    _localInputTriggleSubscription.Reset();
    _getLocalInputTriggleSubscription.Reset();
}

} // namespace Dravik::ZQ

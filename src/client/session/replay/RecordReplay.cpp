/*
 * Plays a recorded battle forward frame by frame, and back by way of save points, feeding the
 * recorded entries to a session as frames pass. `Initialize` comes first and sorts the record's
 * list into a map by frame. A step hands the due entries to the session, advances it and may save;
 * a jump loads a save point, splits the entries around it and steps on to the target. Entries move
 * between a pending and a handled map instead of being dropped, so that they can be played again
 * after a jump back.
 */
#include "client/session/replay/RecordReplay.h"

#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

using GameCore::FrameFraction;
using GameCore::InputEvent;

namespace {

/// Refuses a head that cannot seat its players.
void CheckHead(const GameCore::GameRecordData& data) {
    // A missing name list counts as zero names, so it passes only when there are no players.
    const size_t players = data.Parameter.PlayerBattleEntryDatas.size();
    const size_t names = data.Names ? data.Names->size() : 0;
    if (names < players)
        throw FormatError(fmt::format("The record names {0} of its {1} players.", names, players));
}

} // namespace

void ReplayBase::NextFrame() {
    _frame = _frame + FrameFraction::OneFrame;
    UpdateSingleFrame(_frame);
}

// Only whole frames are compared, and the last call leaves `_frame` alone: going from {-1, 0} to
// {5, 2} steps through frames 0 to 5, then updates to {5, 2}, while `Position` stays at {5, 0}.
void ReplayBase::UpdateTo(FrameFraction frame) {
    while (_frame.Frame() < frame.Frame())
        NextFrame();
    UpdateSingleFrame(frame);
}

void ReplayBase::JumpTo(FrameFraction frame) {
    // Passing `_frame` itself lets a loaded save point move the position; without one, the replay
    // goes on from where it stands.
    TryJump(frame, _frame);
    UpdateTo(frame);
}

bool ReplayBase::TryLoad(int64_t frame) {
    const auto found = _savePoints.find(frame);
    if (found == _savePoints.end())
        return false;
    Load(found->second);
    return true;
}

void ReplayBase::SaveIfDue(FrameFraction frame, int64_t mainFrame) {
    // Checking the map first avoids saving the whole session for a key that `emplace` would then
    // refuse.
    if (frame.Frame() % SaveInterval == 0 && !_savePoints.contains(mainFrame))
        Save();
}

template <typename T>
void ReplayBase::Split(int64_t key, std::map<int64_t, std::vector<T>>& pending,
                       std::map<int64_t, std::vector<T>>& handled) {
    // With key 99, a handled 100 goes back to pending and a pending 99 goes to handled. The second
    // loop never undoes the first, which adds only frames above the key.
    for (auto entry = handled.upper_bound(key); entry != handled.end(); entry = handled.erase(entry))
        pending[entry->first] = std::move(entry->second);
    for (auto entry = pending.begin(); entry != pending.end() && entry->first <= key; entry = pending.erase(entry))
        handled[entry->first] = std::move(entry->second);
}

void ClientReplay::Initialize() {
    if (_isInit) {
        FuncError("Cant Initialize");
        return;
    }
    _isInit = true;
    if (!Record)
        throw ArgumentError("The replay has no record.");
    Record->Import();
    ClientRecordData& data = Record->ClientRecordData();
    CheckHead(data);
    if (!data.Delays || data.Delays->empty())
        throw FormatError("The record has no delays.");
    if (data.ClientEventRecord.List.empty())
        throw FormatError("The record has no entries.");

    ClientEvents.clear();
    _handled.clear();
    _ending = {};
    for (const ClientEvent& event : data.ClientEventRecord.List) {
        ClientEvents[event.Frame].push_back(event);
        // Only the first winner and the first end count; later ones leave the ending as it is.
        if (const auto* winner = std::get_if<WinnerAnnounceEvent>(&event.Data); winner && !_ending.WinnerFrame) {
            _ending.WinnerFrame = event.Frame;
            _ending.WinnerTeam = winner->WinnerTeam;
        } else if (std::holds_alternative<EndGameEvent>(event.Data) && !_ending.EndFrame) {
            _ending.EndFrame = event.Frame;
        }
    }
    _earliestTouched.clear();
    std::optional<int64_t> earliest;
    // Walking backwards lets one running minimum serve every key: entries at 10, 20 and 30 that
    // touch 25, 15 and 40 give 40 for key 30, and 15 for both 20 and 10.
    for (auto entries = ClientEvents.rbegin(); entries != ClientEvents.rend(); ++entries) {
        for (const ClientEvent& event : entries->second) {
            const std::optional<int64_t> touched = TouchedFrame(event);
            if (touched && (!earliest || *touched < *earliest))
                earliest = touched;
        }
        if (earliest)
            _earliestTouched[entries->first] = *earliest;
    }
    // Entries made after the end, such as inputs still arriving, never reached the shown copy. A record without the
    // room's end ends at the frame of its last entry, shown as the battle first reached it.
    _endRecorded = _ending.EndFrame.has_value();
    if (!_endRecorded)
        _ending.EndFrame = ClientEvents.rbegin()->first;
    EndFrame = *_ending.EndFrame;
    _session->Initialize(data.Parameter, *data.Delays);
    _savePoints.clear();
}

std::optional<int64_t> ClientReplay::TouchedFrame(const ClientEvent& event) {
    if (const auto* input = std::get_if<InputEvent>(&event.Data))
        return input->Frame;
    if (const auto* received = std::get_if<ReceiveInputEvent>(&event.Data))
        return received->Input.Frame;
    if (const auto* discarded = std::get_if<DiscardInputEvent>(&event.Data))
        return discarded->Input.Frame;
    if (const auto* rollback = std::get_if<RollbackEvent>(&event.Data))
        return rollback->NeedRollbackFrame;
    return std::nullopt;
}

void ClientReplay::UpdateSingleFrame(FrameFraction frame) {
    // Frames before the first step's are those of a count-down, when the copies started before frame -1: what
    // happened while they stood there takes effect before they leave it, in the order it happened.
    for (auto entries = ClientEvents.begin(); entries != ClientEvents.end() && entries->first < frame.Frame();
         entries = ClientEvents.erase(entries)) {
        for (const ClientEvent& event : entries->second)
            Handle(event);
        _handled[entries->first] = std::move(entries->second);
    }
    // Earlier entries are already in, so the first key at or after this frame covers what is still
    // to come. With the keys 10, 20 and 30 above, frame 11 finds 20 and stops the last copy before
    // 15; frame 31 finds none, which lifts the limit.
    const auto touched = _earliestTouched.lower_bound(frame.Frame());
    _session->SetLastGameLimit(touched == _earliestTouched.end() ? std::nullopt : std::optional(touched->second));
    _session->Update(frame);
    // This comes before the end's entries are handled, so a save point of frame n holds only what
    // earlier frames' entries did; `TryJump` relies on it.
    SaveIfDue(frame, _session->MainGame().LastUpdateFrame.Frame());
    if (_endRecorded && frame.Frame() == *_ending.EndFrame)
        HandleTheEnd();
}

void ClientReplay::HandleTheEnd() {
    // The online copy stood at the end's frame while these were made: what came before the end still reached it,
    // a late rollback among them; what came after never did, as the copies advanced no further.
    const auto entries = ClientEvents.find(*_ending.EndFrame);
    // `UpdateTo` updates its target frame a second time; by then the entries have moved to
    // `_handled`.
    if (entries == ClientEvents.end())
        return;
    for (const ClientEvent& event : entries->second) {
        Handle(event);
        if (event.Code() == ClientEventCode::EndGame)
            break;
    }
    // Entries after the end move along unplayed; left pending, they would take effect on a step
    // beyond it.
    _handled[entries->first] = std::move(entries->second);
    ClientEvents.erase(entries);
}

void ClientReplay::Handle(const ClientEvent& event) {
    switch (event.Code()) {
    case ClientEventCode::ReceiveInput: _session->CacheInput(std::get<ReceiveInputEvent>(event.Data).Input); return;
    case ClientEventCode::Input: _session->TrySubmitInput(std::get<InputEvent>(event.Data)); return;
    case ClientEventCode::DiscardInput: _session->TryRemoveInput(std::get<DiscardInputEvent>(event.Data).Input); return;
    case ClientEventCode::Rollback: _session->Rollback(std::get<RollbackEvent>(event.Data).NeedRollbackFrame); return;
    case ClientEventCode::Sync: {
        FuncInfo("Handle SyncEvent");
        const std::optional<std::vector<uint8_t>>& snapshot = std::get<SyncEvent>(event.Data).Data;
        _session->Sync(snapshot ? std::span<const uint8_t>(*snapshot) : std::span<const uint8_t>());
        return;
    }
    case ClientEventCode::MainGameError: return;
    case ClientEventCode::SystemCommand:
        _session->TrySubmitCommand(std::get<SystemCommandEvent>(event.Data).Command);
        return;
    // Read once by `Initialize`: they change no copy.
    case ClientEventCode::WinnerAnnounce:
    case ClientEventCode::EndGame: return;
    }
    throw FormatError("Data Error");
}

void ClientReplay::Save() {
    _savePoints.emplace(_session->MainGame().LastUpdateFrame.Frame(), _session->Save());
}

bool ClientReplay::TryJump(FrameFraction frame, FrameFraction& jumpFrame) {
    // Rounds down to the hundred, so 257 gives 200. Only that save point is tried: when it is
    // missing, one at 100 is not looked for.
    const int64_t savedFrame = frame.Frame() / SaveInterval * SaveInterval;
    const bool loaded = TryLoad(savedFrame);
    if (loaded)
        jumpFrame = {savedFrame, 0};
    // The save point of 200 was made with entries up to 199 applied, so those of 200 must be
    // pending again to take effect before 201.
    Split(jumpFrame.Frame() - 1, ClientEvents, _handled);
    return loaded;
}

void ServerReplay::Initialize() {
    if (_isInit) {
        FuncError("Cant Initialize");
        return;
    }
    _isInit = true;
    if (!Record)
        throw ArgumentError("The replay has no record.");
    Record->Import();
    GameCore::ServerRecordData& data = Record->ServerRecordData();
    CheckHead(data);
    if (data.InputEventRecord.List.empty())
        throw FormatError("The record has no inputs.");

    _pending.clear();
    _handled.clear();
    for (const InputEvent& input : data.InputEventRecord.List)
        _pending[input.Frame].push_back(input);
    EndFrame = _pending.rbegin()->first;
    _session->Initialize(data.Parameter, Delay);
    _savePoints.clear();
}

void ServerReplay::HandleInput(int64_t frame) {
    const auto inputs = _pending.find(frame);
    if (inputs == _pending.end())
        return;
    // Refused inputs are logged, and the batch counts as handled all the same.
    _session->TrySubmitInputs(inputs->second);
    _handled[frame] = std::move(inputs->second);
    _pending.erase(inputs);
}

void ServerReplay::UpdateSingleFrame(FrameFraction frame) {
    HandleInput(frame.Frame());
    _session->Update(frame);
    SaveIfDue(frame, _session->Game().LastUpdateFrame.Frame());
}

void ServerReplay::Save() {
    _savePoints.emplace(_session->Game().LastUpdateFrame.Frame(), _session->Save());
}

bool ServerReplay::TryJump(FrameFraction frame, FrameFraction& jumpFrame) {
    const int64_t savedFrame = frame.Frame() / SaveInterval * SaveInterval;
    const bool loaded = TryLoad(savedFrame);
    if (loaded)
        jumpFrame = {savedFrame, 0};
    // The key is the saved frame itself, not the one before it as on the client: the save point of
    // 200 already holds the inputs of 200, so pending starts at 201.
    Split(jumpFrame.Frame(), _pending, _handled);
    return loaded;
}

} // namespace Dravik::ZQ

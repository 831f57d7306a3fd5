/*
 * Holds the current login's unlocked characters and open slot count, and shares one outgoing
 * request among callers that ask while it is under way. Requests and getters first call Follow,
 * which rebinds to a new login; a request then queues its callback, and the agent's answer goes to
 * the queued callbacks. Answers are stored by the two Initialize methods, which
 * SendGetUnlockedFeatureData queues as callbacks, while unlock notices change the stored values
 * directly.
 */
#include "client/meta/unlocks/FeatureUnlockSystem.h"

#include "client/meta/FeaturePeers.h"
#include "client/meta/unlocks/FeatureUnlockAgent.h"

#include <algorithm>

namespace Dravik::ZQ {

FeatureUnlockSystem::FeatureUnlockSystem() = default;
FeatureUnlockSystem::~FeatureUnlockSystem() = default;

void FeatureUnlockSystem::OnDestroyed() {
    DropAgent();
}

void FeatureUnlockSystem::Follow() {
    const auto peers = FeaturePeers::Current();
    // Without current peers the old binding and its answers stay.
    if (!peers || peers->Owner == _login)
        return;
    DropAgent();
    _unlockedCharacterIDs.reset();
    _unlockedItemSlotCount = 0;
    // Leftover callbacks would count as a request still under way, and the new connection would
    // then not be asked.
    _onGetUnlockedCharacterRespEvent.clear();
    _onGetItemSlotCountRespEvent.clear();
    _login = peers->Owner;
    _agent = std::make_unique<FeatureUnlockAgent>(peers->Lobby);
    _agent->OnGetUnlockedCharactersHandler.Add(this, &FeatureUnlockSystem::OnGetUnlockedCharacters);
    _agent->OnCharacterUnlockedNotifyHandler.Add(this, &FeatureUnlockSystem::OnCharacterUnlocked);
    _agent->OnGetItemSlotCountHandler.Add(this, &FeatureUnlockSystem::OnGetItemSlotCount);
    _agent->OnItemSlotUnlockedNotifyHandler.Add(this, &FeatureUnlockSystem::OnItemSlotUnlocked);
}

void FeatureUnlockSystem::DropAgent() {
    if (!_agent)
        return;
    _agent->Dispose();
    _agent.reset();
}

void FeatureUnlockSystem::SendGetUnlockedFeatureData() {
    SendGetUnlockedCharactersRequest({this, &FeatureUnlockSystem::InitializeUnlockedCharacterList});
    SendGetItemSlotCountRequest({this, &FeatureUnlockSystem::InitializeItemSlotCount});
}

void FeatureUnlockSystem::SendGetUnlockedCharactersRequest(CharactersCallback callback) {
    Follow();
    // Read before the push, after which the list is never empty and no request would go out.
    const bool pending = !_onGetUnlockedCharacterRespEvent.empty();
    _onGetUnlockedCharacterRespEvent.push_back(std::move(callback));
    if (!pending && _agent)
        _agent->SendGetUnlockedCharactersRequest();
}

void FeatureUnlockSystem::SendGetItemSlotCountRequest(SlotCountCallback callback) {
    Follow();
    const bool pending = !_onGetItemSlotCountRespEvent.empty();
    _onGetItemSlotCountRespEvent.push_back(std::move(callback));
    if (!pending && _agent)
        _agent->SendGetItemSlotCountRequest();
}

const std::optional<std::vector<int32_t>>& FeatureUnlockSystem::UnlockedCharacterIDs() {
    Follow();
    return _unlockedCharacterIDs;
}

int32_t FeatureUnlockSystem::GetUnlockedItemSlotCount() {
    Follow();
    return _unlockedItemSlotCount;
}

void FeatureUnlockSystem::InitializeUnlockedCharacterList(const std::vector<int32_t>& ids) {
    _unlockedCharacterIDs.emplace(ids);
    std::stable_sort(_unlockedCharacterIDs->begin(), _unlockedCharacterIDs->end());
}

void FeatureUnlockSystem::InitializeItemSlotCount(int32_t count) {
    _unlockedItemSlotCount = count;
}

void FeatureUnlockSystem::OnGetUnlockedCharacters(const std::vector<int32_t>& ids) {
    // Taken first, so that a callback may ask again.
    for (const auto& callback : std::exchange(_onGetUnlockedCharacterRespEvent, {}))
        callback(ids);
}

void FeatureUnlockSystem::OnCharacterUnlocked(int32_t id) {
    // A notice that precedes the first answer starts the list itself. With {3, 9} stored, 5 is
    // appended and sorted into {3, 5, 9}, while a second 5 changes nothing.
    auto& ids = _unlockedCharacterIDs ? *_unlockedCharacterIDs : _unlockedCharacterIDs.emplace();
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
    std::stable_sort(ids.begin(), ids.end());
}

void FeatureUnlockSystem::OnGetItemSlotCount(int32_t count) {
    for (const auto& callback : std::exchange(_onGetItemSlotCountRespEvent, {}))
        callback(count);
}

void FeatureUnlockSystem::OnItemSlotUnlocked(int32_t count) {
    // The notice carries the new total, not a step: 2 stored and 3 received gives 3.
    _unlockedItemSlotCount = count;
}

} // namespace Dravik::ZQ

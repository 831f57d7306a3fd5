/*
 * Sends rank score commands and routes the answers back to the callbacks that wait for them. A
 * request with an answer stores its callback in a slot and sends the command; the handler
 * registered for the same code later decodes the payload, drops absent entries through Present and
 * lets Answer call and free the slot. Battle results take another path: the server sends them
 * unasked, so they go to an event instead of a slot.
 */
#include "client/meta/rank/RankScoreAgent.h"

#include "net/codec/SingleValuePayload.h"

#include <array>

namespace Dravik::ZQ::RankScore {

namespace {

// An absent list stays absent, but a list whose entries are all absent becomes an empty one, so
// callers can tell the two apart. For example, the entries A, none, B become A, B in that order.
template <typename T>
std::optional<std::vector<T>> Present(std::optional<std::vector<std::optional<T>>>&& list) {
    if (!list)
        return std::nullopt;
    std::vector<T> present;
    present.reserve(list->size());
    for (auto& entry : *list) {
        if (entry)
            present.push_back(std::move(*entry));
    }
    return present;
}

/// Calls the waiting callback and only then frees its slot. An answer that cannot be read is lost, and frees the slot
/// so that the request can be made again.
template <typename Callback, typename Decode>
void Answer(Callback& slot, const Decode& decode) {
    // Two layers of optional: the outer one lets the list be built inside the try, while the inner
    // one is empty when the server sent no list. The callback still runs in that second case.
    std::optional<decltype(decode())> list;
    try {
        list.emplace(decode());
    } catch (...) {
        slot = {};
        throw;
    }
    if (!slot)
        return;
    slot(*list);
    slot = {};
}

} // namespace

RankScoreAgent::RankScoreAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::RankScoreSubsystem) {
    // The two Give commands have no entry here, as no answer to them is awaited.
    Initialize({{SelfRankScore, {this, &RankScoreAgent::GetSelfRankScore}},
                {GroupRankScore, {this, &RankScoreAgent::GetGroupRankScore}},
                {CheckRewardCode, {this, &RankScoreAgent::CheckReward}},
                {GetRewardCode, {this, &RankScoreAgent::GetReward}},
                {BattleResult, {this, &RankScoreAgent::GetBattleResult}}});
}

void RankScoreAgent::SendGetSelfRankScore(ScoresCallback callback) {
    if (_onGetSelfRankScoreHandler)
        return;
    // Stored before the command goes out, so the slot is already filled whenever the answer comes.
    _onGetSelfRankScoreHandler = std::move(callback);
    SendCommand(SelfRankScore);
}

void RankScoreAgent::SendGetGroupRankScore(RankScoreMode mode, RankScoreGroup group, ScoresCallback callback) {
    // The answer handler does not check which board was asked for, so with two boards in flight an
    // answer could reach the wrong callback; the single slot prevents that.
    if (_onGetGroupRankScoreHandler)
        return;
    _onGetGroupRankScoreHandler = std::move(callback);
    const std::array<int32_t, 2> values{static_cast<int32_t>(mode), static_cast<int32_t>(group)};
    SendCommand(GroupRankScore, ByteArrayExtension::GetBytes(std::span<const int32_t>(values)));
}

void RankScoreAgent::SendCheckReward(RewardsCallback callback) {
    if (_onCheckRewardHandler)
        return;
    _onCheckRewardHandler = std::move(callback);
    SendCommand(CheckRewardCode);
}

void RankScoreAgent::SendGetReward(RewardsCallback callback) {
    if (_onGetRewardHandler)
        return;
    _onGetRewardHandler = std::move(callback);
    SendCommand(GetRewardCode);
}

void RankScoreAgent::SendGiveBattleScore(RankScoreMode mode, int32_t score) {
    const std::array<int32_t, 2> values{static_cast<int32_t>(mode), score};
    SendCommand(GiveBattleScore, ByteArrayExtension::GetBytes(std::span<const int32_t>(values)));
}

void RankScoreAgent::SendGiveRankingReward(RankingRewardGroup group, int32_t ranking, int32_t score) {
    const std::array<int32_t, 3> values{static_cast<int32_t>(group), ranking, score};
    SendCommand(GiveRankingReward, ByteArrayExtension::GetBytes(std::span<const int32_t>(values)));
}

void RankScoreAgent::GetSelfRankScore(const Net::Payload& payload) {
    Answer(_onGetSelfRankScoreHandler,
           [&] { return Present(Net::RankScore::RankScoreDataExtension::GetRankScoreDataList(payload)); });
}

void RankScoreAgent::GetGroupRankScore(const Net::Payload& payload) {
    Answer(_onGetGroupRankScoreHandler,
           [&] { return Present(Net::RankScore::RankScoreDataExtension::GetRankScoreDataList(payload)); });
}

void RankScoreAgent::CheckReward(const Net::Payload& payload) {
    Answer(_onCheckRewardHandler,
           [&] { return Present(Net::RankScore::RankingRewardExtension::GetRankingRewardList(payload)); });
}

void RankScoreAgent::GetReward(const Net::Payload& payload) {
    Answer(_onGetRewardHandler,
           [&] { return Present(Net::RankScore::RankingRewardExtension::GetRankingRewardList(payload)); });
}

void RankScoreAgent::GetBattleResult(const Net::Payload& payload) {
    const auto result = Net::RankScore::BattleResultNotifyDataExtension::GetBattleResultNotifyData(payload);
    // An absent result raises no event.
    if (result)
        OnGetBattleResultNotify(*result);
}

} // namespace Dravik::ZQ::RankScore

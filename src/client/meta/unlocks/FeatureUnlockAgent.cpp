/*
 * Translates the lobby service's unlock messages into typed events. The constructor binds four
 * incoming commands to private handlers, and each handler decodes its payload and raises the
 * public event that belongs to it. An event without listeners is skipped before any decoding, so
 * whoever needs an answer must subscribe before it arrives.
 */
#include "client/meta/unlocks/FeatureUnlockAgent.h"

#include "net/codec/SingleValuePayload.h"

namespace Dravik::ZQ {

FeatureUnlockAgent::FeatureUnlockAgent(std::shared_ptr<Net::IServicePeer> peer)
    : ServiceCommandAgent(std::move(peer), Net::SubsystemCategory::FeatureUnlockManager) {
    Initialize({{UnlockedCharacters, {this, &FeatureUnlockAgent::OnGetUnlockedCharactersResponse}},
                {CharacterUnlocked, {this, &FeatureUnlockAgent::OnCharacterUnlockedNotify}},
                {ItemSlotCount, {this, &FeatureUnlockAgent::OnGetItemSlotCountResponse}},
                {ItemSlotUnlocked, {this, &FeatureUnlockAgent::OnItemSlotUnlockedNotify}}});
}

void FeatureUnlockAgent::OnGetUnlockedCharactersResponse(const Net::Payload& payload) {
    // A payload that yields no list still raises the event, with an empty list, so that callers
    // waiting for the answer are served.
    if (!OnGetUnlockedCharactersHandler.IsEmpty())
        OnGetUnlockedCharactersHandler(ByteArrayExtension::GetInts(payload).value_or(std::vector<int32_t>{}));
}

void FeatureUnlockAgent::OnCharacterUnlockedNotify(const Net::Payload& payload) {
    if (!OnCharacterUnlockedNotifyHandler.IsEmpty())
        OnCharacterUnlockedNotifyHandler(ByteArrayExtension::GetInt(payload));
}

void FeatureUnlockAgent::OnGetItemSlotCountResponse(const Net::Payload& payload) {
    if (!OnGetItemSlotCountHandler.IsEmpty())
        OnGetItemSlotCountHandler(ByteArrayExtension::GetInt(payload));
}

void FeatureUnlockAgent::OnItemSlotUnlockedNotify(const Net::Payload& payload) {
    if (!OnItemSlotUnlockedNotifyHandler.IsEmpty())
        OnItemSlotUnlockedNotifyHandler(ByteArrayExtension::GetInt(payload));
}

} // namespace Dravik::ZQ

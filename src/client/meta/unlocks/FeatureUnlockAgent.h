#pragma once

#include "foundation/events/Event.h"
#include "net/agents/ServiceCommandAgent.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ {

/// The lobby service's answers on which characters and how many battle-item slots the player has opened. Characters
/// are named by their attribute ids.
class FeatureUnlockAgent final : public Net::ServiceCommandAgent {
public:
    enum Command : int16_t {
        GetUnlockedCharacters = 0,
        UnlockedCharacters = 1,
        CharacterUnlocked = 2,
        GetItemSlotCount = 3,
        ItemSlotCount = 4,
        ItemSlotUnlocked = 5,
    };

    Event<const std::vector<int32_t>&> OnGetUnlockedCharactersHandler;
    Event<int32_t> OnCharacterUnlockedNotifyHandler;
    Event<int32_t> OnGetItemSlotCountHandler;
    Event<int32_t> OnItemSlotUnlockedNotifyHandler;

    explicit FeatureUnlockAgent(std::shared_ptr<Net::IServicePeer> peer);

    void SendGetUnlockedCharactersRequest() { SendCommand(GetUnlockedCharacters); }
    void SendGetItemSlotCountRequest() { SendCommand(GetItemSlotCount); }

private:
    void OnGetUnlockedCharactersResponse(const Net::Payload& payload);
    void OnCharacterUnlockedNotify(const Net::Payload& payload);
    void OnGetItemSlotCountResponse(const Net::Payload& payload);
    void OnItemSlotUnlockedNotify(const Net::Payload& payload);
};

} // namespace Dravik::ZQ

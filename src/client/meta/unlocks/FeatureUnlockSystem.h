#pragma once

#include "client/host/Singleton.h"
#include "foundation/events/Delegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Dravik::ZQ {

class FeatureUnlockAgent;

/// Which characters (by attribute id) the player may use and how many battle-item slots are open, as the lobby service
/// says. It lives for the whole run; the first use under another login forgets the previous account's answers and
/// waiting callbacks and speaks on the new login's lobby connection.
class FeatureUnlockSystem final : public Singleton<FeatureUnlockSystem> {
public:
    using CharactersCallback = Delegate<const std::vector<int32_t>&>;
    using SlotCountCallback = Delegate<int32_t>;

    FeatureUnlockSystem();
    ~FeatureUnlockSystem() override;

    /// Asks for both, keeping the answers.
    void SendGetUnlockedFeatureData();
    /// One request at a time: while one is out, a callback waits for its answer with the others.
    void SendGetUnlockedCharactersRequest(CharactersCallback callback);
    void SendGetItemSlotCountRequest(SlotCountCallback callback);

    /// Ascending; missing until the first answer.
    const std::optional<std::vector<int32_t>>& UnlockedCharacterIDs();
    const std::optional<std::vector<int32_t>>& GetUnlockedCharacterIDs() { return UnlockedCharacterIDs(); }
    int32_t GetUnlockedItemSlotCount();

    void InitializeUnlockedCharacterList(const std::vector<int32_t>& ids);
    void InitializeItemSlotCount(int32_t count);

protected:
    void OnDestroyed() override;

private:
    /// Binds to the current login's lobby connection when it is not the one bound.
    void Follow();
    void DropAgent();
    void OnGetUnlockedCharacters(const std::vector<int32_t>& ids);
    void OnCharacterUnlocked(int32_t id);
    void OnGetItemSlotCount(int32_t count);
    void OnItemSlotUnlocked(int32_t count);

    std::optional<std::vector<int32_t>> _unlockedCharacterIDs;
    int32_t _unlockedItemSlotCount = 0;
    std::vector<CharactersCallback> _onGetUnlockedCharacterRespEvent;
    std::vector<SlotCountCallback> _onGetItemSlotCountRespEvent;
    std::unique_ptr<FeatureUnlockAgent> _agent;
    const void* _login = nullptr;
};

} // namespace Dravik::ZQ

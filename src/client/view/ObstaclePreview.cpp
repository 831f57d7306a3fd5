/*
 * Shows a marker where the local player's obstacle item would land, from the input's start signal
 * to its end signal. ObstaclePreviewUpdateSystem checks the item in the slot, keeps a callback
 * while the preview runs and works out the landing point each frame. It does not know the marker:
 * the static methods of PreviewManager broadcast start, update and end messages, and a
 * PreviewManager component that listens for them shows, moves and hides its object.
 */
#include "client/view/ObstaclePreview.h"

#include "battle/data/ItemData.h"
#include "battle/steps/item/ItemSystem.h"
#include "client/gamedata/DataTable.h"
#include "client/host/VectorHelper.h"
#include "client/input/BattleInputManager.h"
#include "client/session/BattleManager.h"
#include "client/session/IGameSession.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::EditorItemEffectType;
using Gameplay::ZQ::GameData::ScriptableItemData;

} // namespace

// ---- PreviewManager ----

void PreviewManager::StartPreview() {
    MessageManager::Broadcast(MessageKeyStartPreview);
}

void PreviewManager::UpdatePreview(bool isLegal, const Vec3& pos) {
    MessageManager::Broadcast(MessageKeyUpdatePreview, isLegal, pos);
}

void PreviewManager::EndPreview() {
    MessageManager::Broadcast(MessageKeyEndPreview);
}

void PreviewManager::Describe(Engine::Schema& schema) {
    schema("PreviewObj", _previewObj);
}

void PreviewManager::Start() {
    // The marker stays hidden until a start message arrives. The object reference is optional, so
    // each handler tests it again.
    if (_previewObj)
        _previewObj->SetActive(false);
    _startSubscription.Listen(MessageKeyStartPreview, this, &PreviewManager::OnStart);
    _updateSubscription.Listen(MessageKeyUpdatePreview, this, &PreviewManager::OnUpdate);
    _endSubscription.Listen(MessageKeyEndPreview, this, &PreviewManager::OnEnd);
}

// Drops the subscriptions made in Start, so that no message is delivered to a destroyed component.
void PreviewManager::OnDestroyed() {
    _startSubscription.Reset();
    _updateSubscription.Reset();
    _endSubscription.Reset();
}

void PreviewManager::OnStart() {
    if (_previewObj)
        _previewObj->SetActive(true);
}

void PreviewManager::OnUpdate(const bool& /*isLegal*/, const Vec3& position) {
    if (_previewObj)
        _previewObj->SetPosition(position);
}

void PreviewManager::OnEnd() {
    if (_previewObj)
        _previewObj->SetActive(false);
}

// ---- ObstaclePreviewUpdateSystem ----

void ObstaclePreviewUpdateSystem::GameStartInitializeInternal() {
    if (BattleInputManager* input = GetBattleManager().InputManager()) {
        input->StartPreview.Add(this, &ObstaclePreviewUpdateSystem::StartObstaclePreview);
        input->EndPreview.Add(this, &ObstaclePreviewUpdateSystem::EndObstaclePreview);
    }
}

// Undoes GameStartInitializeInternal; each Remove names the same object and method as its Add,
// which is how the handler is found again.
void ObstaclePreviewUpdateSystem::ResetClient() {
    if (BattleInputManager* input = GetBattleManager().InputManager()) {
        input->StartPreview.Remove(this, &ObstaclePreviewUpdateSystem::StartObstaclePreview);
        input->EndPreview.Remove(this, &ObstaclePreviewUpdateSystem::EndObstaclePreview);
    }
}

void ObstaclePreviewUpdateSystem::StartObstaclePreview(int32_t slot) {
    const IGameSession* session = GetBattleManager().ActiveGameSession();
    if (!session)
        return;
    const GameCore::GameState& state = session->GameState();
    const int32_t player = GetBattleManager().LocalPlayerIndex();
    const auto& slots = state.PlayerItemSlotStates;
    // An empty slot or an item without data throws nothing, so it shows nothing.
    if (player < 0 || player >= slots.Rows() || slot < 0 || slot >= slots.Columns())
        return;
    ScriptableItemData* item = nullptr;
    // The item is judged once, at the start. Other kinds of item leave the callback unset, so no
    // update follows for them.
    if (!DataTable::TryGetData(slots(player, slot).ItemID, item) ||
        item->EditorData.EffectType != EditorItemEffectType::ThrowObstacle)
        return;
    // Setting the callback is what turns the per-frame update on. It remembers the slot, and a
    // second start replaces it, so one slot at a time is previewed.
    _updatePreviewObstcale = [this, slot] { UpdateObstaclePreview(slot); };
    PreviewManager::StartPreview();
}

void ObstaclePreviewUpdateSystem::UpdateObstaclePreview(int32_t slot) {
    const IGameSession* session = GetBattleManager().ActiveGameSession();
    // The session is fetched again each frame, because the one seen at the start may be gone; the
    // marker then stays at its last position.
    if (!session)
        return;
    FixVec3 position{};
    // The point comes from the battle's own item code in fixed-point numbers, so the preview
    // follows the same calculation, and it is converted to floats just for display. The message
    // goes out for illegal spots too, with the flag telling them apart.
    const bool isLegal = GameCore::ItemSystem::CalculateSpawnPoint(GetBattleManager().LocalPlayerIndex(), slot,
                                                                   session->GameState(), position);
    PreviewManager::UpdatePreview(isLegal, VectorHelper::ToVector3(position));
}

// Works without a running preview as well: clearing an empty callback changes nothing, and the end
// message merely hides a marker that is already hidden.
void ObstaclePreviewUpdateSystem::EndObstaclePreview() {
    _updatePreviewObstcale = nullptr;
    PreviewManager::EndPreview();
}

void ObstaclePreviewUpdateSystem::PostUpdateClient() {
    // Calling an empty std::function throws, so this test is needed on every frame without a
    // preview.
    if (_updatePreviewObstcale)
        _updatePreviewObstcale();
}

} // namespace Dravik::ZQ

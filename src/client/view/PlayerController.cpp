/*
 * Brings one player's avatar in through a chain of callbacks and then drives the components on the
 * same object. `Initialize` lists the components and starts the template load; `OnAvatarLoaded`
 * instantiates, dyes and dresses the avatar, and `OnAvatarReady` initialises the components. Two
 * flags mark the stages, avatar first and components second, each with a queue of callbacks
 * waiting for it. Each asynchronous step checks that the controller still exists and is not
 * abandoned before going on. Per-frame and state-change calls are passed to the components in list
 * order.
 */
#include "client/view/PlayerController.h"

#include "client/assets/AssetReference.h"
#include "client/effects/EffectAnchor.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/host/SceneObjectExtension.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "client/sound/SoundInstanceBase.h"
#include "client/view/AccessoryController.h"
#include "client/view/PlayerComponentBase.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "foundation/common/TypeName.h"
#include "foundation/logging/Log.h"
#include "foundation/messaging/MessageManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableOutfitData;

MessageKey<bool> InvisibleKey(const std::string& name) {
    return {name};
}

std::string OutfitText(const Net::PlayerCustomData& data) {
    return data.OutfitIDs ? fmt::format("[{}]", fmt::join(*data.OutfitIDs, ", ")) : "null";
}

} // namespace

// Defined here because `_avatarReference` is a `unique_ptr` to a type that the header only
// declares, and destroying it needs the full type.
PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

std::string PlayerController::InvisibleChangeEventKey(int32_t playerIndex) {
    return fmt::format("[InvisibleShaderController]OnInvisibleChangeEventKey{}", playerIndex);
}

Vec3 PlayerController::Position() const {
    return Owner().Position();
}

ZQEffectAnchor* PlayerController::Anchor() {
    // The anchor component sits on the controller's own object, but it is held back until the
    // avatar is dressed, and then found or added on the first request.
    if (!_avatarAvailable)
        return nullptr;
    if (!_anchor)
        _anchor = &SceneObjectExtension::GetOrAddComponent<ZQEffectAnchor>(Owner());
    return _anchor.Get();
}

Engine::SceneObject& PlayerController::TextAnchor() {
    // The controller's object serves in two cases: no avatar yet, or an avatar whose damage anchor
    // is not set.
    if (ZQEffectAnchor* anchors = Anchor())
        if (Engine::SceneObject* damage = anchors->A_Damage())
            return *damage;
    return Owner();
}

SoundInstance* PlayerController::GetSoundInstance() {
    if (!_soundInstance)
        _soundInstance = Owner().FindInChildren<SoundInstance>(Engine::Inactive::Include);
    return _soundInstance.Get();
}

void PlayerController::Initialize(const Net::PlayerCustomData& playerCustomData, int32_t playerIndex,
                                  const GameCore::GameState& gameState, Callback callback) {
    // Must come before the avatar load: `OnAvatarReady` walks this list and may run before
    // `InitializeAvatar` returns.
    InitializeComponents();
    // The avatar may complete inside this call, when its template is already loaded.
    InitializeAvatar(playerCustomData,
                     [self = Engine::Ref<PlayerController>(this), playerCustomData, playerIndex, state = &gameState,
                      callback = std::move(callback)](Engine::SceneObject* avatar) {
                         if (self && !self->_isAbandoned)
                             self->OnAvatarReady(avatar, playerCustomData, playerIndex, *state, callback);
                     });
}

void PlayerController::InitializeEditor(const Net::PlayerCustomData& playerCustomData,
                                        std::function<void(Engine::SceneObject*)> callback) {
    // The components are listed but never initialised on this path, so `ComponentAvailable` stays
    // false and the player index stays -1.
    InitializeComponents();
    InitializeAvatar(playerCustomData, std::move(callback));
}

void PlayerController::OnAvatarReady(Engine::SceneObject* avatar, const Net::PlayerCustomData& playerCustomData,
                                     int32_t playerIndex, const GameCore::GameState& gameState,
                                     const Callback& callback) {
    // On failure neither `callback` nor the queued component callbacks run.
    if (!avatar) {
        FuncError("OutfitPrefab Missing. CharacterID: {0}, OutfitID: {1}, Name: {2}", playerCustomData.CharacterID,
                  OutfitText(playerCustomData), playerCustomData.Name.value_or(""));
        return;
    }
    // The index and the subscription are set before the components start, so a change of
    // invisibility broadcast during their initialisation is already heard.
    _playerIndex = playerIndex;
    ListenToInvisibility(playerIndex);
    // Each component gets both calls before the next one gets either, so it cannot count on later
    // components being ready.
    for (PlayerComponentBase* component : _components) {
        component->InitializeAvatar(*avatar);
        component->Initialize(playerIndex, gameState);
    }
    // The flag goes up before the queue is emptied, and the queue is swapped out first. A callback
    // that asks again from inside the loop therefore runs at once instead of growing the list
    // being walked.
    _componentAvailable = true;
    for (const Callback& waiting : std::exchange(_onComponentAvailableEvent, {}))
        waiting(*this);
    if (callback)
        callback(*this);
}

void PlayerController::InitializeAvatar(const Net::PlayerCustomData& playerCustomData,
                                        std::function<void(Engine::SceneObject*)> callback) {
    if (!DataTable::Instance()) {
        FuncError("DataTable not initialized");
        callback(nullptr);
        return;
    }
    // The room's list names the outfit and then the three accessories by their attribute ids; a shorter one is no
    // outfit at all.
    ScriptableOutfitData* outfitData = nullptr;
    if (!playerCustomData.OutfitIDs || playerCustomData.OutfitIDs->size() < 4 ||
        !DataTable::TryGetData(OutfitDataHelper::GetScriptableOutfitID((*playerCustomData.OutfitIDs)[0]), outfitData)) {
        FuncError("Can not get data by id : {0}", playerCustomData.CharacterID);
        callback(nullptr);
        return;
    }
    const auto& outfitIDs = *playerCustomData.OutfitIDs;
    // Kept as a copy because the dyes and accessories are applied when the load ends, possibly
    // after the caller's record is gone.
    _customData = playerCustomData;
    _accessoryIDs = {outfitIDs[1], outfitIDs[2], outfitIDs[3]};
    const std::string& address = outfitData->EditorData.AvatarOutfitPrefab.Address;
    // Held in a member so that the reference outlives this call while the load is pending.
    _avatarReference = std::make_unique<AssetReferenceBase<Engine::Template>>(address);
    _avatarReference->GetAssetAsync([self = Engine::Ref<PlayerController>(this), id = outfitData->EditorData.OutfitID,
                                     guid = address,
                                     callback = std::move(callback)](std::shared_ptr<Engine::Template> avatarTemplate) {
        // The controller may be gone by the time a load finishes, as when the battle was left: nothing happens.
        if (self && !self->_isAbandoned)
            self->OnAvatarLoaded(avatarTemplate.get(), id, guid, callback);
    });
}

void PlayerController::OnAvatarLoaded(Engine::Template* avatarTemplate, int32_t outfitID, const std::string& guid,
                                      const std::function<void(Engine::SceneObject*)>& callback) {
    if (!avatarTemplate) {
        FuncError("AvatarPrefab.GetAssetAsync Fall. ID: {0}, CharacteName: {1}", outfitID, guid);
        callback(nullptr);
        return;
    }
    // Checked after the load because `_avatarObj` is set only below: of two overlapping loads, the
    // first to finish supplies the avatar and the second reports null.
    if (_avatarObj) {
        FuncError("Duplicate InitializeAvatar");
        callback(nullptr);
        return;
    }
    Engine::SceneObject& avatar = Engine::Instantiate(avatarTemplate->Root());
    _avatarObj = &avatar;
    avatar.SetParent(&Owner(), Engine::Keep::LocalPose);
    avatar.SetLocalPosition(Vec3(0));
    avatar.SetLocalRotation(Quat(1, 0, 0, 0));
    // A record without dyes leaves the outfit in the colours of its model.
    auto* dye = avatar.FindInChildren<CharacterDye>(Engine::Inactive::Include);
    if (dye && _customData.DyeID)
        dye->InitializeS(
            OutfitDataHelper::GetDyeIDs(_customData.OutfitIDs ? (*_customData.OutfitIDs)[0] : -1,
                                        std::vector<int32_t>(_customData.DyeID->begin(), _customData.DyeID->end())));
    const std::array<int32_t, 3> accessories{_accessoryIDs[0], _accessoryIDs[1], _accessoryIDs[2]};
    // `Avatar()` already returns the object from here on, while `AvatarAvailable()` stays false
    // until the accessories are applied.
    AccessoryController::ApplyAccessoryByAttrID(
        Owner(), AccessoryController::AccessoryControllerType::GamePlay, outfitID, accessories,
        [self = Engine::Ref<PlayerController>(this), avatar = Engine::Ref(&avatar), callback] {
            if (!self || self->_isAbandoned || !avatar)
                return;
            self->_avatarAvailable = true;
            // Those waiting for the avatar are served before `callback`, so they run before the
            // components are initialised.
            for (const Callback& waiting : std::exchange(self->_onAvatarAvailableEvent, {}))
                waiting(*self);
            callback(avatar.Get());
        });
}

void PlayerController::InitializeComponents() {
    // Both ways of initialising come through here; a second pass would list each component twice
    // and update it twice a frame.
    if (_componentsListed)
        return;
    _componentsListed = true;
    for (PlayerComponentBase* component : Owner().GetComponents<PlayerComponentBase>()) {
        _components.push_back(component);
        // `typeid(*component)` is the dynamic type, which is why lookups need the exact class.
        // With two components of one type the table keeps the first, while both stay in
        // `_components` and are updated.
        _componentTable.emplace(typeid(*component), component);
        _componentNames.push_back(ShortTypeName(typeid(*component)));
    }
}

void PlayerController::UpdatePlayer(const GameCore::GameState& gameState) {
    // Call this only once the components are available: before that `_playerIndex` is -1, and
    // components use it to index the state's arrays.
    for (PlayerComponentBase* component : _components)
        component->UpdatePlayer(_playerIndex, gameState);
}

void PlayerController::UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                                    const GameCore::GameState& gameState) {
    // The player index comes from the caller because this may arrive before the avatar, when
    // `_playerIndex` is still -1.
    for (PlayerComponentBase* component : _components)
        component->UpdateSpectatingPlayerChange(spectatingPlayerIndex, playerIndex, gameState);
}

void PlayerController::Rollback(int64_t rollbackFrame) {
    for (PlayerComponentBase* component : _components)
        component->Rollback(rollbackFrame);
}

void PlayerController::Sync(const GameCore::GameState& gameState) {
    for (PlayerComponentBase* component : _components)
        component->Sync(gameState);
}

void PlayerController::GetPlayerControllerOnAvatarAvailable(Callback callback) {
    // The callback may run before this returns. If the avatar never arrives, a queued one stays
    // unused.
    if (_avatarAvailable)
        callback(*this);
    else
        _onAvatarAvailableEvent.push_back(std::move(callback));
}

void PlayerController::GetPlayerControllerOnComponentAvailable(Callback callback) {
    if (_componentAvailable)
        callback(*this);
    else
        _onComponentAvailableEvent.push_back(std::move(callback));
}

void PlayerController::ListenToInvisibility(int32_t playerIndex) {
    // Each new subscription starts from visible.
    _isInvisible = false;
    _invisibleKey = InvisibleChangeEventKey(playerIndex);
    _invisibleChangeSubscription.Listen(InvisibleKey(_invisibleKey), this, &PlayerController::OnInvisibleChange);
}

void PlayerController::StopListeningToInvisibility() {
    // A negative index means the avatar never became ready, so nothing was subscribed.
    if (_playerIndex < 0)
        return;
    _invisibleChangeSubscription.Reset();
}

void PlayerController::RegisterLOD() {
    if (_isLODRegistered)
        return;
    // Without a manager the flag stays false, so a later call can try again.
    if (CustomLODManager* manager = CustomLODManager::Instance()) {
        manager->RegisterObject(*this);
        _isLODRegistered = true;
    }
}

void PlayerController::UnregisterLOD() {
    if (!_isLODRegistered)
        return;
    _isLODRegistered = false;
    if (CustomLODManager* manager = CustomLODManager::Instance())
        manager->UnregisterObject(*this);
    // Cleared after the manager has let go, since it can read the index through `Index()` while
    // unregistering.
    _lodIndex = -1;
}

void PlayerController::UpdateBoundingSphere() {
    if (!_isLODRegistered)
        return;
    if (CustomLODManager* manager = CustomLODManager::Instance())
        manager->UpdateBoundingSphere(*this);
}

void PlayerController::OnDestroyed() {
    // Both calls return early if their setup never happened, as when the avatar failed to load.
    // The manager was given a reference to this object, so it has to be unregistered here.
    StopListeningToInvisibility();
    UnregisterLOD();
}

} // namespace Dravik::ZQ

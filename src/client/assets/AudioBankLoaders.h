#pragma once

#include "client/assets/AssetReference.h"
#include "client/sound/StateBehaviours.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsListener.h"
#include "foundation/text/EnumNames.h"

#include <string>
#include <vector>

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// The bytes of a sound bank as the catalogue holds them: the bank file, read whole, under its file's name.
class AudioBankData final : public Asset {
public:
    std::string BankName;
    std::string Bytes;
};

/// A sound bank of the catalogue. The bank is handed to the sound system when its data has arrived; the data stays in
/// the group "Common", and releasing it does not unload the bank.
class AssetReferenceAudioBank final : public AssetReferenceBase<AudioBankData> {
public:
    using AssetReferenceBase::AssetReferenceBase;

    /// Refused: banks load through LoadBank.
    void GetAssetAsync(Callback callback) override;
    using AssetReferenceBase::GetAssetAsync;

    /// A bank whose data is there already loads inside the call. A bank that the sound system cannot read, one of its
    /// sounds being missing or damaged, logs "Bank not found: " with its name and the reason, and is told through the
    /// catalogue's failure handler, since the game cannot go on without its sounds.
    void LoadBank(bool preloadSamples);
    /// Empty until the bank's data has arrived.
    const std::string& BankName() const { return _bankName; }

private:
    void OnLoaded(const std::shared_ptr<AudioBankData>& data);

    bool _preloadSamples = false;
    std::string _bankName;
};

/// One authored bank of a loader.
struct BankLoaderData {
    AssetReferenceAudioBank Bank;
    bool _preloadSamples = false;

    const std::string& BankName() const { return Bank.BankName(); }
    /// A failure of the sound system is logged and does not stop the caller's list.
    void LoadBank();

    void Describe(Schema& schema);
};

/// The moments at which a loader acts; the numbers are stored in authored data.
enum class BankLoaderEvent : int32_t {
    None = 0,
    ObjectStart = 1,
    ObjectDestroy = 2,
    TriggerEnter = 3,
    TriggerExit = 4,
    TriggerEnter2D = 5,
    TriggerExit2D = 6,
    ObjectEnable = 7,
    ObjectDisable = 8,
};

ZQ_ENUM_NAMES(BankLoaderEvent, None, ObjectStart, ObjectDestroy, TriggerEnter, TriggerExit, TriggerEnter2D,
              TriggerExit2D, ObjectEnable, ObjectDisable);

/// Loads its banks at one moment of its object's life and unloads them at another. The 2D trigger moments exist for
/// authored data; this game's physics has no 2D colliders to raise them.
class AudioBankLoaderAB final : public Component, public IPhysicsListener {
public:
    BankLoaderEvent LoadEvent = BankLoaderEvent::None;
    BankLoaderEvent UnloadEvent = BankLoaderEvent::None;
    std::vector<BankLoaderData> Banks;
    /// Empty: any object sets the triggers off.
    std::string CollisionTag;

    /// Loads first and then unloads when both are set to the event.
    void HandleGameEvent(BankLoaderEvent event);
    void Load();
    /// Passes over a bank whose data has not arrived yet.
    void Unload();

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void OnEnabled() override { HandleGameEvent(BankLoaderEvent::ObjectEnable); }
    void OnDisabled() override { HandleGameEvent(BankLoaderEvent::ObjectDisable); }
    void OnQuit() override { _isQuitting = true; }
    void OnDestroyed() override;
    void OnTriggerEntered(Collider& other) override;
    void OnTriggerExited(Collider& other) override;
    bool Accepts(const Collider& other) const;

    bool _isQuitting = false;
};

/// Loads banks when its state of an animation state machine is entered, then unloads others by name. Leaving the
/// state does nothing.
class StateBankLoader final : public StateBehaviourSetup {
public:
    void OnStateEnter(AnimStateMachine& machine, const AnimStateInfo& state, int layer) override;
    void Describe(Schema& schema) override;

private:
    std::vector<BankLoaderData> _refLoadBanks;
    std::vector<std::string> _unloadBanks;
};

/// The bank file loader, and the loaders' classes.
void RegisterAudioBankLoaders(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ

/*
 * Brings sound banks from the catalogue to the sound system. The loader registered at the end
 * turns a file into a name and its bytes; a bank reference fetches that data and hands it over in
 * OnLoaded. Two components start this, one on events of its object and one on entering an
 * animation state. Unloading goes by bank name, which a reference knows only once its data has
 * arrived.
 */
#include "client/assets/AudioBankLoaders.h"

#include "client/assets/CatalogLoadManager.h"
#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"

#include <fmt/format.h>

namespace Dravik::ZQ {

void AssetReferenceAudioBank::GetAssetAsync(Callback /*callback*/) {
    FuncError("Use LoadBank instead.");
}

void AssetReferenceAudioBank::LoadBank(bool preloadSamples) {
    // Kept in a field because OnLoaded may run after this call has returned.
    _preloadSamples = preloadSamples;
    // The base version is named because this class's own one-argument form refuses to load. The
    // empty pool name puts the data in "Common".
    AssetReferenceBase::GetAssetAsync(
        [this, lifetime = Lifetime()](std::shared_ptr<AudioBankData> data) {
            if (!lifetime.expired())
                OnLoaded(data);
        },
        {});
}

void AssetReferenceAudioBank::OnLoaded(const std::shared_ptr<AudioBankData>& data) {
    if (!data) {
        FuncError("The data asset of the bank " + AssetGUID() + " is null.");
        return;
    }
    // Set before the attempt, since the handler below logs it.
    _bankName = data->BankName;
    try {
        AudioSystem::Get().LoadBank(_bankName, data->Bytes, _preloadSamples);
    } catch (const BankLoadError& error) {
        FuncError(fmt::format("{} Bank not found: {} ({})", kAudioLogTag, _bankName, error.what()));
        // A bank goes whole or not at all: without it every sound of its scene is gone, the music with the fight's.
        CatalogLoadManager::TellUnusable(AssetGUID(), error.what());
    }
}

void BankLoaderData::LoadBank() {
    try {
        Bank.LoadBank(_preloadSamples);
    } catch (const BankLoadError& error) {
        FuncException(error);
    }
}

void BankLoaderData::Describe(Schema& schema) {
    schema("Bank", Bank)("_preloadSamples", _preloadSamples);
}

// None, the default of both fields, matches no event this class raises itself, so such a loader
// acts only when its methods are called from outside.
void AudioBankLoaderAB::HandleGameEvent(BankLoaderEvent event) {
    if (event == LoadEvent)
        Load();
    if (event == UnloadEvent)
        Unload();
}

void AudioBankLoaderAB::Load() {
    for (BankLoaderData& bank : Banks)
        bank.LoadBank();
    // The sound system loads a bank whole inside the call, so nothing is left to wait for here.
}

void AudioBankLoaderAB::Unload() {
    for (const BankLoaderData& bank : Banks) {
        if (!bank.BankName().empty())
            AudioSystem::Get().UnloadBank(bank.BankName());
    }
}

void AudioBankLoaderAB::Start() {
    HandleGameEvent(BankLoaderEvent::ObjectStart);
}

// OnQuit sets the flag, so an object destroyed after that raises no ObjectDestroy and its banks
// are neither loaded nor unloaded by it.
void AudioBankLoaderAB::OnDestroyed() {
    if (!_isQuitting)
        HandleGameEvent(BankLoaderEvent::ObjectDestroy);
}

// The tag filters the trigger events alone; start, destroy, enable and disable do not look at it.
bool AudioBankLoaderAB::Accepts(const Collider& other) const {
    return CollisionTag.empty() || other.Owner().Tag() == CollisionTag;
}

void AudioBankLoaderAB::OnTriggerEntered(Collider& other) {
    if (Accepts(other))
        HandleGameEvent(BankLoaderEvent::TriggerEnter);
}

void AudioBankLoaderAB::OnTriggerExited(Collider& other) {
    if (Accepts(other))
        HandleGameEvent(BankLoaderEvent::TriggerExit);
}

void AudioBankLoaderAB::Describe(Schema& schema) {
    Component::Describe(schema);
    schema("LoadEvent", LoadEvent)("UnloadEvent", UnloadEvent)("Banks", Banks)("CollisionTag", CollisionTag);
}

void StateBankLoader::OnStateEnter(AnimStateMachine& /*machine*/, const AnimStateInfo& /*state*/, int /*layer*/) {
    // The order matters for a bank in both lists: if its data is already there, it is loaded and
    // then unloaded within this call.
    for (BankLoaderData& bank : _refLoadBanks)
        bank.LoadBank();
    for (const std::string& name : _unloadBanks)
        AudioSystem::Get().UnloadBank(name);
}

void StateBankLoader::Describe(Schema& schema) {
    StateBehaviourSetup::Describe(schema);
    schema("_refLoadBanks", _refLoadBanks)("_unloadBanks", _unloadBanks);
}

void RegisterAudioBankLoaders(TypeRegistry& types) {
    types.AddLoader<AudioBankData>(".json", [](const AssetFile& file) {
        auto data = std::make_shared<AudioBankData>();
        // Only the last extension is cut: "sounds/Boss.json" becomes "sounds/Boss" before NameOf
        // sees it. Loading and unloading both use the resulting name, so the names in _unloadBanks
        // have to match it.
        data->BankName = Resources::NameOf(file.Path.substr(0, file.Path.rfind('.')));
        data->Bytes = file.Bytes;
        return data;
    });
    types.Add<AudioBankLoaderAB, StateBankLoader>();
}

} // namespace Dravik::ZQ

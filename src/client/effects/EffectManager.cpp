/*
 * Two endless routines started in Awake do the slow work: LoadTask fills the lists queued by
 * PreLoadEffects, and DestroyTask empties those queued by StopEffects. A list is shared between
 * the caller and a queue, so its effects appear over several frames, and IsLoading keeps the
 * second routine off a list the first has not finished. Players are made at once, on a given
 * object or on a carrier that may come from _idleCarriers, and get a named pack through
 * replaceable hooks. Awake must have run before the first load, as it fills those hooks.
 */
#include "client/effects/EffectManager.h"

#include "client/effects/EffectAnchor.h"
#include "client/effects/EffectPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/common/TypeName.h"
#include "foundation/logging/Log.h"

#include <chrono>

namespace Dravik::ZQ {
namespace {

using Clock = std::chrono::steady_clock;

// Asked after an effect is handled, not before, so a pass with work to do gets through at least
// one effect even if that one alone takes longer than the budget.
bool IsOverBudget(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count() > EffectManager::kBudgetSeconds;
}

} // namespace

// The effect type is registered before the routines start, since LoadTask needs a creator in the
// factory. An empty hook makes a setter install its default, so the hooks can be called from here
// on.
void EffectManager::Awake() {
    Singleton::Awake();
    Effect::RegisterEffectGenerator();
    SetLoadFXPackDelegate({});
    SetLoadFXPackAsyncDelegate({});
    SetCreateEffectDelegate({});
    SetDestroyEffectDelegate({});
    SetCreateAudioDelegate({});
    SetDestroyAudioDelegate({});
    StartRoutine(LoadTask());
    StartRoutine(DestroyTask());
}

std::shared_ptr<EffectPack> EffectManager::DefaultLoadFXPack(const std::string& name) {
    const EffectConfig* config = EffectConfig::Instance();
    const std::string folder = config ? config->FXPackPath : "FXPack";
    auto pack = Engine::Resources::Find<EffectPack>(folder + "/" + name);
    if (!pack)
        FuncWarn("Effect [" + name + "] is not exists in " + folder);
    return pack;
}

void EffectManager::SetLoadFXPackDelegate(LoadFXPackDelegate hook) {
    _loadFXPackDelegate = hook ? std::move(hook) : LoadFXPackDelegate(&DefaultLoadFXPack);
}

void EffectManager::SetLoadFXPackAsyncDelegate(LoadFXPackAsyncDelegate hook) {
    if (hook)
        _loadFXPackAsyncDelegate = std::move(hook);
    else
        _loadFXPackAsyncDelegate = [this](const std::string& name, PackCallback onLoaded) {
            // The synchronous hook is looked up at the time of the call, so one set later serves
            // this default too. The callback runs before the load call returns.
            onLoaded(_loadFXPackDelegate(name));
        };
}

void EffectManager::SetCreateEffectDelegate(CreateEffectObjectDelegate hook) {
    if (hook)
        _createEffectObjectDelegate = std::move(hook);
    else
        _createEffectObjectDelegate = [](SceneObject& original) { return &Engine::Instantiate(original); };
}

void EffectManager::SetDestroyEffectDelegate(DestroyEffectObjectDelegate hook) {
    if (hook)
        _destroyEffectObjectDelegate = std::move(hook);
    else
        _destroyEffectObjectDelegate = [](SceneObject& effectObject) { effectObject.Destroy(); };
}

void EffectManager::SetCreateAudioDelegate(CreateAudioDelegate hook) {
    _createAudioDelegate = hook ? std::move(hook) : [](const std::string&) { return std::shared_ptr<IAudio>(); };
}

void EffectManager::SetDestroyAudioDelegate(DestroyAudioDelegate hook) {
    _destroyAudioDelegate = hook ? std::move(hook) : [](std::shared_ptr<IAudio>) {};
}

EffectPlayer* EffectManager::LoadEffectAsync(SceneObject& refObject, const std::string& name) {
    auto& player = refObject.AddComponent<EffectPlayer>();
    _loadFXPackAsyncDelegate(name, player.LoadFinishCallback());
    return &player;
}

EffectPlayer* EffectManager::LoadEffect(SceneObject& refObject, const std::string& name) {
    auto& player = refObject.AddComponent<EffectPlayer>();
    player.OnFXPackLoadFinish(_loadFXPackDelegate(name));
    return &player;
}

EffectPlayer* EffectManager::CreateEffect(SceneObject& refObject, std::shared_ptr<EffectPack> fXPack) {
    auto& player = refObject.AddComponent<EffectPlayer>();
    player.SetFXPack(std::move(fXPack));
    return &player;
}

TransformEffectPlayer* EffectManager::MakeCarrierPlayer(const Vec3& position, const Quat& rotation,
                                                        const std::string& name) {
    SceneObject& carrier = CreateObject(name);
    carrier.SetPose(position, rotation);
    return &carrier.AddComponent<TransformEffectPlayer>();
}

TransformEffectPlayer* EffectManager::LoadEffectAsync(const Vec3& position, const Quat& rotation,
                                                      const std::string& name) {
    TransformEffectPlayer* player =
        MakeCarrierPlayer(position, rotation, TypeName<TransformEffectPlayer>() + "-" + name);
    _loadFXPackAsyncDelegate(name, player->LoadFinishCallback());
    return player;
}

TransformEffectPlayer* EffectManager::LoadEffect(const Vec3& position, const Quat& rotation, const std::string& name) {
    TransformEffectPlayer* player = MakeCarrierPlayer(position, rotation, name);
    player->OnFXPackLoadFinish(_loadFXPackDelegate(name));
    return player;
}

TransformEffectPlayer* EffectManager::CreateEffect(const Vec3& position, const Quat& rotation,
                                                   std::shared_ptr<EffectPack> fXPack) {
    // The name is read first because the next line moves the pack away.
    TransformEffectPlayer* player = MakeCarrierPlayer(position, rotation, fXPack ? fXPack->AssetName() : "");
    player->SetFXPack(std::move(fXPack));
    return player;
}

// The pose of a reused carrier is whatever its last use left, so callers set it themselves:
// MakeCarrierPlayer and Effect::Attach both do so right after this call.
SceneObject& EffectManager::CreateObject(const std::string& name) {
    SceneObject* object = nullptr;
    // A carrier destroyed while idle reads as null and is dropped; the loop goes on until a live
    // one turns up or the queue is empty.
    while (!object && !_idleCarriers.empty()) {
        object = _idleCarriers.front();
        _idleCarriers.pop_front();
    }
    if (!object)
        object = &SceneObject::Create(name, &Owner());
    object->SetName(name);
    object->SetParent(&Owner(), Keep::LocalPose);
    object->SetActive(true);
    return *object;
}

void EffectManager::DestroyObject(SceneObject& object) {
    // The wait needs a routine on an active manager; otherwise the carrier is left as it is and
    // does not join the idle queue.
    if (IsActiveAndEnabled())
        StartRoutine(ReturnCarrier(&object));
}

// The carrier is held as a Ref because it may be destroyed during the waits, and it is tested
// again after them.
Routine EffectManager::ReturnCarrier(Ref<SceneObject> carrier) {
    co_yield Wait::Seconds(_fadeTime);
    // The effect objects on it go back to their pool with the release of their list, which may come later.
    while (carrier && carrier->ChildCount() > 0)
        co_yield Wait::NextFrame();
    if (!carrier)
        co_return;
    for (const auto& component : carrier->Components())
        component->Destroy();
    carrier->SetActive(false);
    _idleCarriers.push_back(carrier);
}

std::shared_ptr<EffectList> EffectManager::PreLoadEffects(std::shared_ptr<EffectPack> fXPack) {
    auto list = std::make_shared<EffectList>();
    list->FXPack = std::move(fXPack);
    _loadingEffectList.push_back(list);
    return list;
}

void EffectManager::StopEffects(std::shared_ptr<EffectList> effectList) {
    if (!effectList)
        return;
    // The fade is timed from here, not from the moment the list reaches the front of the queue.
    effectList->DestroyTime = Engine::Time::Now();
    _destroyingEffectList.push_back(std::move(effectList));
}

SceneObject* EffectManager::CreateEffectObject(SceneObject* original) {
    if (!original)
        return nullptr;
    SceneObject* object = _createEffectObjectDelegate(*original);
    if (object)
        object->SetActive(false);
    return object;
}

void EffectManager::DestroyEffectObject(SceneObject* effectObject) {
    if (effectObject)
        _destroyEffectObjectDelegate(*effectObject);
}

std::shared_ptr<IAudio> EffectManager::CreateAudio(const std::string& name) {
    return name.empty() ? nullptr : _createAudioDelegate(name);
}

void EffectManager::DestroyAudio(std::shared_ptr<IAudio> audio) {
    if (audio)
        _destroyAudioDelegate(std::move(audio));
}

// Restore works on the object while the effect still refers to it. The object and the sound are
// handed back before the factory's destroyer runs, because Effect::Reset drops both references.
void EffectManager::DestroyEffect(std::unique_ptr<Effect> effect) {
    effect->Restore();
    DestroyEffectObject(effect->EffectObject());
    DestroyAudio(effect->TakeAudio());
    EffectFactory::DestroyEffect(std::move(effect));
}

Routine EffectManager::LoadTask() {
    co_yield Wait::NextFrame();
    while (true) {
        auto start = Clock::now();
        while (!_loadingEffectList.empty()) {
            const std::shared_ptr<EffectList> list = _loadingEffectList.front();
            const auto& attributes = list->FXPack->Attributes;
            // Starts at the number already made, and each turn adds exactly one effect, so effect
            // n belongs to attribute n. An attribute without a template still gets its effect, on
            // the dummy object made by Initialize, which keeps the two in step.
            for (size_t index = list->Effects.size(); index < attributes.size(); ++index) {
                std::unique_ptr<Effect> effect = EffectFactory::CreateEffect();
                const auto& attribute = attributes[index];
                SceneObject* object = CreateEffectObject(attribute.EffectTemplate());
                effect->Initialize(object, CreateAudio(attribute.Audio));
                list->Effects.push_back(std::move(effect));
                if (IsOverBudget(start)) {
                    co_yield Wait::NextFrame();
                    start = Clock::now();
                }
            }
            // A list stopped half way through is still completed: DestroyTask waits for this flag
            // before it touches the effects.
            list->IsLoading = false;
            _loadingEffectList.pop_front();
        }
        co_yield Wait::NextFrame();
    }
}

// Lists are released strictly in the order they were stopped. Two fading lists stopped at 10.0 s
// and 10.2 s go at about 10.5 s and 10.7 s; one without a fade, stopped at 10.1 s, waits behind
// the first and goes right after it.
Routine EffectManager::DestroyTask() {
    co_yield Wait::NextFrame();
    while (true) {
        auto start = Clock::now();
        while (!_destroyingEffectList.empty()) {
            const std::shared_ptr<EffectList> list = _destroyingEffectList.front();
            while (list->IsLoading)
                co_yield Wait::NextFrame();
            if (list->FXPack && list->FXPack->IsFadeOut) {
                while (Engine::Time::Now() - list->DestroyTime < _fadeTime)
                    co_yield Wait::NextFrame();
            }
            for (auto& effect : list->Effects) {
                DestroyEffect(std::move(effect));
                if (IsOverBudget(start)) {
                    co_yield Wait::NextFrame();
                    start = Clock::now();
                }
            }
            list->Effects.clear();
            _destroyingEffectList.pop_front();
        }
        co_yield Wait::NextFrame();
    }
}

} // namespace Dravik::ZQ

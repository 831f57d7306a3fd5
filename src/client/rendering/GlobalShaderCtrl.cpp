/*
 * Feeds shader profiles to one shared GlobalShaderManager from three kinds of component.
 * GlobalShaderCtrl sends a profile when enabled, at once or after a delay, and GlobalShaderCopy
 * has the current state written into a profile in the same way. GlobalShaderTrigger reacts to
 * colliders: it either blends to its inside profile directly on entry or competes with other
 * triggers by priority, leaving the winner in the manager's targetTrigger. The first two switch
 * themselves off when no manager exists, while a trigger creates one in Awake.
 */
#include "client/rendering/GlobalShaderCtrl.h"

#include "client/rendering/GlobalShaderManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Dravik::ZQ {
namespace {

// Lower limit in seconds for blends started here: a LifeTime of 0 becomes 0.05.
constexpr float kShortestBlend = 0.05f;

// The function is taken by value so that it lives in the coroutine through the wait; a reference
// to the caller's temporary would dangle.
Routine SendAfter(float seconds, std::function<void()> send) {
    co_yield Wait::Seconds(seconds);
    send();
}

} // namespace

GlobalShaderManager& GlobalShaderCtrl::CreateManager() {
    SceneObject& object = SceneObject::Create("_GlobalShader_Manager");
    object.KeepAcrossScenes();
    auto& manager = object.AddComponent<GlobalShaderManager>();
    workManager = &manager;
    return manager;
}

GlobalShaderManager& GlobalShaderCtrl::Manager() {
    if (GlobalShaderManager* manager = workManager)
        return *manager;
    return CreateManager();
}

void GlobalShaderCtrl::Describe(Schema& schema) {
    schema("UseDelayTime", UseDelayTime)("DelayTime", DelayTime)("BackupToSourceProfile", BackupToSourceProfile);
    schema("UserProfile", UserProfile)("IsSourceProfile", IsSourceProfile)("UseAnimeBlend", UseAnimeBlend);
    schema("LifeTime", LifeTime)("MixRatioByTime", MixRatioByTime);
    schema.Operation("SendProfile", this, &GlobalShaderCtrl::SendProfile);
}

void GlobalShaderCtrl::OnEnabled() {
    if (!workManager)
        return SetEnabled(false);
    LifeTime = std::max(LifeTime, kShortestBlend);
    DelayTime = std::max(DelayTime, 0.0f);
    // The choice is made once per enabling, so a UserProfile changed during the delay is not
    // picked up until the next one.
    _targetProfile = BackupToSourceProfile ? workManager->SourceProfile : UserProfile;
    if (!_targetProfile)
        return SetEnabled(false);
    if (UseDelayTime)
        _delayWork = StartRoutine(SendAfter(DelayTime, [this] { SendProfile(); }));
    else
        SendProfile();
}

void GlobalShaderCtrl::SendProfile() {
    // Checked again because the manager may have gone during the delay, and because the schema
    // also offers this method as an operation of its own.
    if (!workManager || !_targetProfile)
        return;
    if (UseAnimeBlend)
        workManager->SetAnimeProfile(_targetProfile, LifeTime, MixRatioByTime, IsSourceProfile);
    else
        workManager->SetNowProfile(_targetProfile, IsSourceProfile);
}

void GlobalShaderCopy::Describe(Schema& schema) {
    schema("UserProfile", UserProfile)("UseDelayTime", UseDelayTime)("DelayTime", DelayTime);
    schema.Operation("SendProfile", this, &GlobalShaderCopy::SendProfile);
}

void GlobalShaderCopy::OnEnabled() {
    // A snapshot needs a profile to be written into.
    if (!GlobalShaderCtrl::workManager || !UserProfile)
        return SetEnabled(false);
    if (UseDelayTime)
        _delayWork = StartRoutine(SendAfter(DelayTime, [this] { SendProfile(); }));
    else
        SendProfile();
}

void GlobalShaderCopy::SendProfile() {
    if (GlobalShaderCtrl::workManager && UserProfile)
        GlobalShaderCtrl::workManager->BackupToProfile(UserProfile);
}

void GlobalShaderTrigger::Describe(Schema& schema) {
    schema("UseInsideAsSourceProfile", UseInsideAsSourceProfile)("InsidePriority", InsidePriority);
    schema("InsideProfile", InsideProfile)("UseOutside", UseOutside);
    schema("UseSourceProfileAsOutside", UseSourceProfileAsOutside)("OutsideProfile", OutsideProfile);
    schema("LifeTime", LifeTime)("MixRatioByTime", MixRatioByTime);
}

float GlobalShaderTrigger::BlendSeconds() const {
    return std::max(LifeTime, kShortestBlend);
}

void GlobalShaderTrigger::SetupTriggerCheck() {
    // Starts a new round of choosing. Priority -1 lets an InsidePriority of 0 or more win, and
    // globalSetupDone keeps OnTriggerStayed from resetting the round again.
    globalCheckStay = true;
    globalSetupDone = true;
    GlobalShaderManager::triggerPriority = -1;
    GlobalShaderManager::checkTrigger = true;
}

void GlobalShaderTrigger::CheckValid() {
    if (!InsideProfile)
        return SetEnabled(false);
    // With nothing to return to, the trigger falls back to the simple mode, in which entering
    // blends directly and leaving does nothing.
    if (!OutsideProfile && !UseSourceProfileAsOutside)
        UseOutside = false;
}

void GlobalShaderTrigger::Awake() {
    // Called only so that the manager exists; the result is not needed.
    GlobalShaderCtrl::Manager();
    globalCheckStay = true;
    globalSetupDone = false;
    CheckValid();
}

void GlobalShaderTrigger::OnDestroyed() {
    // A claim by another trigger is left alone.
    if (GlobalShaderManager::targetTrigger == this)
        GlobalShaderManager::targetTrigger = nullptr;
}

void GlobalShaderTrigger::OnTriggerEntered(Engine::Collider&) {
    if (!IsActiveAndEnabled())
        return;
    // In this mode entering does not pick a profile yet; the choice falls in OnTriggerStayed,
    // where overlapping triggers are compared.
    if (UseOutside)
        return SetupTriggerCheck();
    GlobalShaderCtrl::Manager().SetAnimeProfile(InsideProfile, BlendSeconds(), MixRatioByTime,
                                                UseInsideAsSourceProfile);
}

void GlobalShaderTrigger::OnTriggerExited(Engine::Collider&) {
    if (!IsActiveAndEnabled() || !UseOutside)
        return;
    SetupTriggerCheck();
    // Leaving names this trigger at priority -1, so another one still occupied, with priority 0 or
    // more, takes its place on its next stay call.
    GlobalShaderManager::targetTrigger = this;
    GlobalShaderManager::triggerPriority = -1;
}

void GlobalShaderTrigger::OnTriggerStayed(Engine::Collider&) {
    if (!IsActiveAndEnabled() || !UseOutside || !globalCheckStay)
        return;
    if (!globalSetupDone) {
        GlobalShaderManager::triggerPriority = -1;
        GlobalShaderManager::targetTrigger = nullptr;
        GlobalShaderManager::checkTrigger = true;
        globalSetupDone = true;
    }
    // Of two overlapping triggers with priorities 1 and 3, the second ends up as target in
    // whichever order they are called. At equal priority the first one called keeps the place.
    if (GlobalShaderManager::triggerPriority < InsidePriority) {
        GlobalShaderManager::triggerPriority = InsidePriority;
        GlobalShaderManager::targetTrigger = this;
    }
}

} // namespace Dravik::ZQ

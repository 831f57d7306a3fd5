/*
 * Turns the start of an effect player into delayed actions, one for each material change or
 * afterimage in its pack. The handles of these actions are kept in one map under the player's UID,
 * so that the stop can find and cancel them. The stop then takes back the material changes through
 * the same UID that they were applied with.
 */
#include "client/effects/FXPackDataReceiver.h"

#include "client/effects/EffectHelper.h"
#include "client/effects/ShaderEffectReceiver.h"
#include "client/host/DelayDoHelper.h"
#include "engine/core/SceneObject.h"

#include <map>
#include <vector>

namespace Dravik::ZQ::FXPackDataReceiver {
namespace {

// Maps a player's UID to the handles of its actions. A handle stays listed after its action has
// run, and only the player's stop removes the entry.
std::map<int, std::vector<RoutineHandle>>& Scheduled() {
    static std::map<int, std::vector<RoutineHandle>> scheduled;
    return scheduled;
}

void SendGhostData(const Ref<SceneObject>& target, const GhostEffectFXData& data) {
    // The action runs later than it was scheduled, so the target may be gone by now and is tested
    // first.
    SceneObject* object = target;
    if (!object)
        return;
    // Any component may answer, and none has to.
    for (IGhostEffectReceiver* receiver : object->FindAllInChildren<IGhostEffectReceiver>(Inactive::Skip))
        receiver->ApplyGhostEffectData(data);
}

} // namespace

void OnStartFXPack(EffectPlayer& player) {
    const auto& pack = player.FXPack();
    if (!pack || pack->Attributes.empty())
        return;
    // The first part's delay is the zero point for the whole pack. With a first part at 0.5, a
    // part at 2.0 and a change delayed by 0.3 inside it, the change is applied after 2.0 - 0.5 +
    // 0.3 = 1.8 seconds.
    const float base = pack->Attributes.front().DelayTime;
    const int id = EffectHelper::GetUID(&player);
    const Ref<SceneObject> target = &player.Owner();
    for (const auto& attribute : pack->Attributes) {
        for (const ShaderEffectData& data : attribute.ShaderEffectDatas) {
            if (data.Duration <= 0)
                continue;
            // The lambda holds its own copy of the data and a Ref to the object, since it runs
            // after this loop has ended.
            Scheduled()[id].push_back(DelayDoHelper::DelayDoAction(
                [target, id, data] {
                    if (SceneObject* object = target)
                        ShaderEffectReceiverCache::ApplyShaderEffect(*object, id, data);
                },
                attribute.DelayTime - base + data.DelayTime));
        }
        const auto ghost = attribute.GhostEffectData;
        if (ghost && ghost->Duration > 0) {
            Scheduled()[id].push_back(DelayDoHelper::DelayDoAction([target, ghost] { SendGhostData(target, *ghost); },
                                                                   attribute.DelayTime - base + ghost->DelayTime));
        }
    }
}

void OnStopFXPack(EffectPlayer& player) {
    const auto& pack = player.FXPack();
    if (!pack || pack->Attributes.empty())
        return;
    const int id = EffectHelper::GetUID(&player);
    // Pending actions are cancelled before the recovery below, otherwise one of them could apply
    // its change after the undo.
    if (const auto found = Scheduled().find(id); found != Scheduled().end()) {
        for (const RoutineHandle& handle : found->second)
            DelayDoHelper::StopDelayDo(handle);
        Scheduled().erase(found);
    }
    // This also passes changes that never began or have already ended. The receiver finds no entry
    // of this UID for them and leaves the material alone.
    for (const auto& attribute : pack->Attributes) {
        for (const ShaderEffectData& data : attribute.ShaderEffectDatas) {
            if (data.Duration > 0)
                ShaderEffectReceiverCache::RecoveryEffect(player.Owner(), id, data);
        }
    }
}

void Install() {
    // The initializer of a function-local static runs once, so repeated calls add no second pair
    // of handlers.
    static const bool installed = [] {
        EffectHelper::BaseOnStart().Add(&OnStartFXPack);
        EffectHelper::BaseOnStop().Add(&OnStopFXPack);
        return true;
    }();
    (void)installed;
}

} // namespace Dravik::ZQ::FXPackDataReceiver

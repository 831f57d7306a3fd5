/*
 * Spawns pooled name plates over given targets and hands them back to the pool together.
 * SetEndGameHUD fills a plate, ties it to the target's anchor and queues its showing, and ClearAll
 * empties the list that these calls build up.
 */
#include "client/hud/EndGameHUD.h"

#include "client/assets/pools/ReusePools.h"
#include "client/effects/EffectAnchor.h"
#include "client/host/DelayDoHelper.h"
#include "client/hud/PlayerHUD.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

SceneObject* EndGameHUD::GetAnchor(SceneObject& target) {
    auto* anchors = target.GetComponent<ZQEffectAnchor>();
    if (!anchors)
        anchors = &target.AddComponent<ZQEffectAnchor>();
    // A missing HUD anchor falls back to the target itself, so callers get an object in either
    // case.
    SceneObject* hud = anchors->GetAnchor(ZQEffectAnchor::AHUDKey);
    return hud ? hud : &target;
}

void EndGameHUD::SetEndGameHUD(Engine::Camera* camera, SceneObject* target, const std::string& name,
                               const Engine::Color& nameColor) {
    if (!_pool || !target)
        return;
    PlayerHUD* plate = _pool->Spawn<PlayerHUD>();
    if (!plate)
        return;
    plate->SetTargetCamera(camera);
    PlayerHUDInfo info;
    info.PlayerIndex = 0;
    info.PlayerName = name;
    info.PlayerNameColor = nameColor;
    plate->UpdateInfo(info, GetAnchor(*target));
    // A plate hides itself when it starts; it shows from the next frame on.
    DelayDoHelper::DelayDoAction({this, [plate = Ref<PlayerHUD>(plate)] {
                                      if (PlayerHUD* live = plate.Get())
                                          live->SetShowHUD(true);
                                  }});
    _huds.emplace_back(plate);
}

void EndGameHUD::ClearAll() {
    while (!_huds.empty()) {
        // The entry leaves the list before the plate is despawned; a plate that no longer exists
        // is just dropped.
        const Ref<PlayerHUD> plate = _huds.front();
        _huds.pop_front();
        if (PlayerHUD* live = plate.Get(); live && _pool)
            _pool->Despawn(*live);
    }
}

void EndGameHUD::Describe(Schema& schema) {
    schema("Pool", _pool);
}

} // namespace Dravik::ZQ

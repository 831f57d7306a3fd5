#include "client/effects/EffectTester.h"

#include "client/effects/EffectManager.h"
#include "client/effects/EffectPlayer.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ {

void EffectTester::Describe(Schema& schema) {
    schema("TestHide", TestHide)("TestAttach", TestAttach)("TestAsyncLoad", TestAsyncLoad)("Offset", Offset);
    schema("Scale", Scale)("PlaybackSpeed", PlaybackSpeed)("Layer", Layer)("Position", Position);
    schema("Rotation", Rotation)("EffectName", EffectName);
}

void EffectTester::Awake() {
    Position = Owner().Position();
    Rotation = Owner().EulerAngles();
}

void EffectTester::OnEnabled() {
    if (TestHide && _player)
        return _player->SetHide(false);
    const auto manager = EffectManager::Instance();
    if (!manager)
        return;
    const Quat rotation(glm::radians(Rotation));
    if (TestAttach)
        _player =
            TestAsyncLoad ? manager->LoadEffectAsync(Owner(), EffectName) : manager->LoadEffect(Owner(), EffectName);
    else
        _player = TestAsyncLoad ? static_cast<EffectPlayer*>(manager->LoadEffectAsync(Position, rotation, EffectName))
                                : manager->LoadEffect(Position, rotation, EffectName);
    Apply();
    if (EffectPlayer* player = _player)
        player->SetEnabled(true);
}

void EffectTester::Apply() {
    EffectPlayer* player = _player;
    if (!player)
        return;
    if (player->Offset != Offset)
        player->Offset = Offset;
    if (player->Scale() != Scale)
        player->SetScale(Scale);
    if (player->PlaybackSpeed() != PlaybackSpeed)
        player->SetPlaybackSpeed(PlaybackSpeed);
    if (player->Layer() != Layer)
        player->SetLayer(Layer);
}

void EffectTester::OnDisabled() {
    EffectPlayer* player = _player;
    if (!player)
        return;
    if (TestHide)
        return player->SetHide(true);
    if (player->IsOnce)
        player->Destroy();
    else
        player->SetEnabled(false);
    _player = nullptr;
}

void FXPreLoader::Describe(Schema& schema) {
    schema("PreLoadList", _preLoadList);
}

} // namespace Dravik::ZQ

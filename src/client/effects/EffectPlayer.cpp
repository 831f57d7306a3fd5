/*
 * Runs one pack's timeline on an object: the manager supplies a list of part records, Update
 * advances the played time, and each record starts once its delay has passed. The play index is
 * the shared cursor: records below it have started and are the ones the setters reach, while
 * scale, speed and layer are also stored for later parts. Disabling ends a play, since OnDisabled
 * calls Stop, which resets the cursor and hands the list back.
 */
#include "client/effects/EffectPlayer.h"

#include "client/effects/EffectManager.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/common/Errors.h"

namespace Dravik::ZQ {

void EffectPlayer::SetFXPack(std::shared_ptr<EffectPack> pack) {
    _fXPack = std::move(pack);
    if (!_fXPack)
        return SetEnabled(false);
    // A pack that arrives while its player is idle but was used before waits for the next enable, so that no list is
    // made that nothing plays or releases.
    if (_hasBeenEnabled && !IsEnabled())
        return;
    if (const auto manager = EffectManager::Instance())
        _effectList = manager->PreLoadEffects(_fXPack);
}

std::function<void(std::shared_ptr<EffectPack>)> EffectPlayer::LoadFinishCallback() {
    return [self = Ref<EffectPlayer>(this)](std::shared_ptr<EffectPack> pack) {
        if (EffectPlayer* player = self)
            player->OnFXPackLoadFinish(std::move(pack));
    };
}

void EffectPlayer::OnFXPackLoadFinish(std::shared_ptr<EffectPack> fXPack) {
    if (fXPack)
        SetFXPack(std::move(fXPack));
    else
        DestroyNow();
}

Vec3 EffectPlayer::Position() const {
    return Owner().Position();
}

Quat EffectPlayer::Rotation() const {
    return Owner().Rotation();
}

void EffectPlayer::SetPosition(const Vec3&) {
    throw InvalidOperationError(ObjectName() + " can't set position.");
}

void EffectPlayer::SetRotation(const Quat&) {
    throw InvalidOperationError(ObjectName() + " can't set rotation.");
}

// Visits the records below the play index: with an index of 2 and five records, it reaches records
// 0 and 1. Without a list it does nothing.
template <class Action>
void EffectPlayer::ForStarted(Action action) {
    if (!_effectList)
        return;
    const int count = std::min(_playIndex, static_cast<int>(_effectList->Effects.size()));
    for (int index = 0; index < count; ++index) {
        Effect& effect = *_effectList->Effects[static_cast<size_t>(index)];
        action(effect);
    }
}

void EffectPlayer::SetScale(float scale) {
    if (scale <= 0)
        return;
    ForStarted([scale](Effect& effect) {
        if (effect.EffectObject())
            effect.SetScale(scale);
    });
    _scale = scale;
}

void EffectPlayer::SetPlaybackSpeed(float speed) {
    if (speed <= 0)
        return;
    ForStarted([speed](Effect& effect) {
        if (effect.EffectObject())
            effect.SetPlaybackSpeed(speed);
    });
    _playbackSpeed = speed;
}

void EffectPlayer::SetLayer(int layer) {
    if (layer < 0)
        return;
    ForStarted([layer](Effect& effect) {
        if (effect.EffectObject())
            effect.SetLayer(layer);
    });
    _layer = layer;
}

// Not stored, unlike scale, speed and layer, so it reaches just the parts started by now.
void EffectPlayer::SetHide(bool isHide) {
    ForStarted([isHide](Effect& effect) { effect.SetHide(isHide); });
}

void EffectPlayer::SetModifyMaterial(const std::function<void(Engine::Material&)>& action) {
    ForStarted([&action](Effect& effect) { effect.SetModifyMaterial(action); });
}

void EffectPlayer::OnEnabled() {
    _hasBeenEnabled = true;
    if (!_effectList && _fXPack) {
        if (const auto manager = EffectManager::Instance())
            _effectList = manager->PreLoadEffects(_fXPack);
    }
}

// With no list there is no play to end, so a disable at that point neither calls the stop
// listeners nor removes a player whose IsOnce is set.
void EffectPlayer::OnDisabled() {
    if (!_effectList)
        return;
    Stop();
    if (IsOnce)
        Destroy();
}

void EffectPlayer::Update() {
    if (!_effectList)
        return;
    // Speed scales the whole timeline: at speed 2, a pack with a LifeTime of 1 ends after half a
    // second.
    PlayedTime += Engine::Time::Delta() * _playbackSpeed;
    if (!_fXPack->IsLoop && PlayedTime >= _fXPack->LifeTime)
        return SetEnabled(false);
    const auto& attributes = _fXPack->Attributes;
    // Relies on ascending delays, because the first part that is not due ends the search. With
    // delays 0, 0.5 and 2 and a played time of 0.6, the first two have started and the third
    // waits.
    while (_playIndex < static_cast<int>(attributes.size()) &&
           _playIndex < static_cast<int>(_effectList->Effects.size())) {
        const auto& attribute = attributes[static_cast<size_t>(_playIndex)];
        if (PlayedTime < attribute.DelayTime)
            return;
        // Start listeners run when the first part is due, not on enable. They are looped over as a
        // copy so that a listener may add another, and the list is checked again because a
        // listener may disable the player, which drops it.
        if (_playIndex == 0) {
            for (const Listener& listener : std::vector(_onStart))
                listener(*this);
            if (!_effectList)
                return;
        }
        _effectList->Effects[static_cast<size_t>(_playIndex)]->Play(Owner(), Offset, _scale, _playbackSpeed, _layer,
                                                                    attribute, UseOverrideRotation, OverrideRotation);
        ++_playIndex;
    }
}

void EffectPlayer::Stop() {
    for (const Listener& listener : std::vector(_onStop))
        listener(*this);
    _playIndex = 0;
    PlayedTime = 0;
    const std::shared_ptr<EffectList> list = std::move(_effectList);
    _effectList = nullptr;
    if (!list)
        return;
    // SetFXPack clears the pack before a null one disables the player and leads here, so the pack
    // is tested before its fade flag is read.
    for (const auto& effect : list->Effects)
        effect->Stop(_fXPack && _fXPack->IsFadeOut);
    if (const auto manager = EffectManager::Existing())
        manager->StopEffects(list);
}

void TransformEffectPlayer::SetPosition(const Vec3& position) {
    Owner().SetPosition(position);
}

void TransformEffectPlayer::SetRotation(const Quat& rotation) {
    Owner().SetRotation(rotation);
}

// The parts are stopped and handed back before the carrier object they were played on is given up.
void TransformEffectPlayer::Stop() {
    EffectPlayer::Stop();
    if (const auto manager = EffectManager::Existing())
        manager->DestroyObject(Owner());
}

void TransformEffectCreater::Describe(Schema& schema) {
    schema("FXPack", FXPack)("Offset", Offset)("Rotation", Rotation);
}

void TransformEffectCreater::OnEnabled() {
    const auto manager = EffectManager::Instance();
    if (!manager)
        return;
    // Offset is taken in this object's local space and Rotation is applied on top of its own; both
    // are worked out once per enable.
    const Vec3 position = Owner().PointToWorld(Offset);
    const Quat rotation = Owner().Rotation() * Quat(glm::radians(Rotation));
    _player = manager->CreateEffect(position, rotation, FXPack);
    if (_player)
        _player->SetEnabled(true);
}

void TransformEffectCreater::OnDisabled() {
    if (EffectPlayer* player = _player)
        player->SetEnabled(false);
    _player = nullptr;
}

} // namespace Dravik::ZQ

/*
 * Runs a clock with a start delay, a speed and an optional loop, and writes what authored tracks
 * hold at that time into renderer overrides, object transforms and custom targets. CheckValid runs
 * on waking, hands the material and transform tracks their targets to initialize on, and switches
 * the player off on any error. Enabling restarts the clock, Update advances it and passes the time
 * to UpdateTrack, and disabling can put the start values back. One property block serves as
 * scratch space for both playing and restoring.
 */
#include "client/scenery/AnimePlayer.h"

#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"

#include <cmath>

namespace Dravik::ZQ {

void CorePlayer::Describe(Schema& schema) {
    schema("DelayTime", DelayTime)("PlaySpeed", PlaySpeed)("IsLoop", IsLoop);
}

void AnimePlayer::MaterialAnime::Describe(Schema& schema) {
    schema("TargetRenderer", TargetRenderer)("TrackGroup", TrackGroup);
}

void AnimePlayer::TransformAnime::Describe(Schema& schema) {
    schema("TargetTransform", TargetTransform)("TrackGroup", TrackGroup);
}

void AnimePlayer::ObjectAnime::Describe(Schema& schema) {
    schema("TargetTransform", TargetTransform)("TrackGroup", TrackGroup);
}

void AnimePlayer::Describe(Schema& schema) {
    CorePlayer::Describe(schema);
    schema("LifeTime", LifeTime)("BackupStartValueWhenDisable", BackupStartValueWhenDisable);
    schema("UserProfile", UserProfile)("MaterialAnimeGroup", MaterialAnimeGroup);
    schema("TransformAnimeGroup", TransformAnimeGroup)("CustomAnimeGroup", CustomAnimeGroup);
    schema("SourceClipGuid", SourceClipGuid);
}

// The block must exist before the first frame, because Update and BackupMaterial dereference it
// without a test.
void AnimePlayer::OnAwakeHook() {
    if (!_block)
        _block = std::make_unique<PropertyBlock>();
    CheckValid();
}

void AnimePlayer::OnEnableHook() {
    if (!_isValid)
        return SetEnabled(false);
    // A delay of zero or less skips the delay branch in Update, and with it the fmod by DelayTime.
    _countTime = 0;
    _isPlay = true;
    _isInDelay = DelayTime > 0;
}

void AnimePlayer::OnDisableHook() {
    // The backup methods dereference material and transform tracks unchecked, so a player that
    // failed validation must not reach them.
    if (BackupStartValueWhenDisable && _isValid)
        BackupStartValue();
}

void AnimePlayer::Count(const std::string& warning) {
    ++_countError;
    Engine::EngineLog::Warning(warning, this);
}

// Counts from zero on each call, so it can run again after the groups change. An empty but present
// group passes, while a player with custom tracks alone fails, since those do not count as a group
// here.
void AnimePlayer::CheckValid() {
    _countError = 0;
    if (MaterialAnimeGroup)
        CheckMaterialAnime();
    if (TransformAnimeGroup)
        CheckTransformAnime();
    if (!MaterialAnimeGroup && !TransformAnimeGroup)
        ++_countError;
    _isValid = _countError == 0;
    if (_isValid)
        return;
    Engine::EngineLog::Warning("Not valid==" + ObjectName() + " ; count Error==" + std::to_string(_countError), this);
    SetEnabled(false);
}

// Goes on after a problem, so that one run reports as many as it can. Each Initialize result is
// added to the count: two null tracks and one track returning 1 make 3.
void AnimePlayer::CheckMaterialAnime() {
    for (size_t i = 0; i < MaterialAnimeGroup->size(); ++i) {
        const MaterialAnime& group = (*MaterialAnimeGroup)[i];
        const std::string element = std::to_string(i);
        if (!group.TargetRenderer) {
            Count("Null Renderer== Element_" + element);
            continue;
        }
        if (group.TrackGroup.empty()) {
            Count("Zero Track in TrackGroup== Element_" + element);
            continue;
        }
        const auto material = group.TargetRenderer->SharedMaterial();
        if (!material) {
            Count("Null Material == Element_" + element);
            continue;
        }
        for (size_t j = 0; j < group.TrackGroup.size(); ++j) {
            if (!group.TrackGroup[j])
                Count("Null data in TrackElement==" + std::to_string(j));
            else
                _countError += group.TrackGroup[j]->Initialize(*material);
        }
    }
}

void AnimePlayer::CheckTransformAnime() {
    for (size_t i = 0; i < TransformAnimeGroup->size(); ++i) {
        const TransformAnime& group = (*TransformAnimeGroup)[i];
        const std::string element = std::to_string(i);
        // The same words as for a renderer, which the authoring tools search for.
        if (!group.TargetTransform) {
            Count("Null Renderer== Element_" + element);
            continue;
        }
        if (group.TrackGroup.empty()) {
            Count("Zero Track in TrackGroup== Element_" + element);
            continue;
        }
        for (size_t j = 0; j < group.TrackGroup.size(); ++j) {
            if (!group.TrackGroup[j])
                Count("Null data in TrackElement==" + std::to_string(j));
            else
                _countError += group.TrackGroup[j]->Initialize(*group.TargetTransform);
        }
    }
}

void AnimePlayer::Update() {
    if (!_isPlay)
        return;
    // Both speeds scale the delay as well as the play: a 0.02 s frame at PlaySpeed 2 and a global
    // speed of 0.5 adds 0.02.
    _countTime += Engine::Time::Delta() * PlaySpeed * globalPlaySpeed;
    if (_isInDelay) {
        if (_countTime > DelayTime) {
            // Carries the overshoot into the play: a delay of 0.5 passed at 0.52 starts the tracks
            // at 0.02. Nothing is sampled until the next frame.
            _countTime = std::fmod(_countTime, DelayTime);
            _isInDelay = false;
        }
        return;
    }
    if (_countTime > LifeTime) {
        // Stopping takes no further sample, so the targets keep the values of the last frame
        // within LifeTime.
        if (!IsLoop) {
            _isPlay = false;
            return;
        }
        _countTime = std::fmod(_countTime, LifeTime);
    }
    UpdateTrack(*_block, _countTime);
}

void AnimePlayer::UpdateTrack(PropertyBlock& block, float time) {
    // A target may go before its player; its tracks then have nothing to write to.
    if (MaterialAnimeGroup) {
        for (MaterialAnime& group : *MaterialAnimeGroup) {
            if (!group.TargetRenderer)
                continue;
            // Starting from the renderer's present overrides keeps the properties that no track
            // here writes when the block goes back.
            block = group.TargetRenderer->Overrides;
            for (const auto& track : group.TrackGroup)
                track->UpdateAnime(block, time);
            group.TargetRenderer->Overrides = block;
        }
    }
    if (TransformAnimeGroup) {
        for (TransformAnime& group : *TransformAnimeGroup) {
            if (!group.TargetTransform)
                continue;
            for (const auto& track : group.TrackGroup)
                track->UpdateAnime(*group.TargetTransform, time);
        }
    }
    // CheckValid does not look at custom tracks, so null ones are skipped here; a null track in
    // the other groups would have made the player invalid.
    for (ObjectAnime& group : CustomAnimeGroup) {
        for (const auto& track : group.TrackGroup) {
            if (track)
                track->UpdateAnime(time);
        }
    }
}

void AnimePlayer::BackupStartValue() {
    BackupMaterial();
    BackupTransform();
    BackupCustom();
}

// Reads, changes and writes back the overrides as UpdateTrack does, so that restoring the tracks'
// properties leaves the others alone.
void AnimePlayer::BackupMaterial() {
    if (!MaterialAnimeGroup)
        return;
    for (MaterialAnime& group : *MaterialAnimeGroup) {
        if (!group.TargetRenderer)
            continue;
        *_block = group.TargetRenderer->Overrides;
        for (const auto& track : group.TrackGroup)
            track->Backup(*_block);
        group.TargetRenderer->Overrides = *_block;
    }
}

void AnimePlayer::BackupTransform() {
    if (!TransformAnimeGroup)
        return;
    for (TransformAnime& group : *TransformAnimeGroup) {
        if (!group.TargetTransform)
            continue;
        for (const auto& track : group.TrackGroup)
            track->Backup(*group.TargetTransform);
    }
}

void AnimePlayer::BackupCustom() {
    for (ObjectAnime& group : CustomAnimeGroup) {
        for (const auto& track : group.TrackGroup) {
            if (track)
                track->Backup();
        }
    }
}

} // namespace Dravik::ZQ

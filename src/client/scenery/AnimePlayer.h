#pragma once

#include "client/host/ClientNames.h"
#include "client/scenery/TrackElements.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Renderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// The clock that the track and crowd players share: a start delay, a speed and a loop switch.
class CorePlayer : public Component {
public:
    float DelayTime = 0;
    float PlaySpeed = 1;
    bool IsLoop = false;

    /// Multiplies every player's clock.
    static inline float globalPlaySpeed = 1;

    void Describe(Schema& schema) override;

protected:
    virtual void OnAwakeHook() {}
    virtual void OnEnableHook() {}
    virtual void OnDisableHook() {}

private:
    void Awake() final { OnAwakeHook(); }
    void OnEnabled() final { OnEnableHook(); }
    void OnDisabled() final { OnDisableHook(); }
};

/// An authored profile of tracks; it holds nothing the player reads.
class AnimeTrackProfile final : public Asset {
public:
    void Describe(Schema&) override {}
};

/// Plays authored tracks on objects without the animation system: material values as per-renderer overrides, transform
/// channels, and other objects' values. It checks its tracks once when it wakes and can put every value back on
/// disable.
class AnimePlayer final : public CorePlayer {
public:
    struct MaterialAnime {
        Ref<Engine::Renderer> TargetRenderer;
        std::vector<std::shared_ptr<MaterialTrackElement>> TrackGroup;

        void Describe(Schema& schema);
    };
    struct TransformAnime {
        Ref<SceneObject> TargetTransform;
        std::vector<std::shared_ptr<TransformTrackElement>> TrackGroup;

        void Describe(Schema& schema);
    };
    struct ObjectAnime {
        Ref<SceneObject> TargetTransform;
        std::vector<std::shared_ptr<ObjectTrackElement>> TrackGroup;

        void Describe(Schema& schema);
    };

    /// Seconds of one play.
    float LifeTime = 1;
    bool BackupStartValueWhenDisable = true;
    std::shared_ptr<AnimeTrackProfile> UserProfile;
    /// Absent and empty differ: a player without either group is in error.
    std::optional<std::vector<MaterialAnime>> MaterialAnimeGroup;
    std::optional<std::vector<TransformAnime>> TransformAnimeGroup;
    std::vector<ObjectAnime> CustomAnimeGroup;
    std::string SourceClipGuid;

    void CheckValid();
    /// The materials, then the transforms, then the other objects.
    void BackupStartValue();
    void BackupMaterial();
    void BackupTransform();
    void BackupCustom();
    void UpdateTrack(PropertyBlock& block, float time);

    bool IsValid() const { return _isValid; }
    bool IsPlaying() const { return _isPlay; }
    bool IsInDelay() const { return _isInDelay; }
    float CountTime() const { return _countTime; }

    void Describe(Schema& schema) override;

private:
    void OnAwakeHook() override;
    void OnEnableHook() override;
    void OnDisableHook() override;
    void Update() override;

    void CheckMaterialAnime();
    void CheckTransformAnime();
    void Count(const std::string& warning);

    std::unique_ptr<PropertyBlock> _block;
    float _countTime = 0;
    bool _isPlay = false;
    bool _isInDelay = false;
    bool _isValid = false;
    int _countError = 0;
};

} // namespace Dravik::ZQ

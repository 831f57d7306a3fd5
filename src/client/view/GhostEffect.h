#pragma once

#include "client/effects/EffectPack.h"
#include "client/host/ClientNames.h"
#include "client/view/PlayerComponentBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/render/shading/PropertyBlock.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Dravik::Engine {
class CameraRig;
class Material;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// Afterimages of the object's present pose: each is a still copy of its meshes that fades out where it was made. They
/// have no scene objects of their own and are drawn every frame with one shared property block.
class GhostEffect final : public Engine::Component {
public:
    /// The afterimage shader, found by this name.
    static constexpr std::string_view GhostShaderName = "shaders/Ghost";

    struct MeshInfo {
        std::shared_ptr<const Engine::Mesh> mesh;
        Mat4 matrix{1};
        /// The mesh belongs to the model and is only referenced.
        bool isSharedMesh = false;
        /// The source's material, for its texture; may be empty.
        std::shared_ptr<Engine::Material> material;
    };

    struct GhostObject {
        std::vector<MeshInfo> meshInfoList;
        Color color{1, 0, 1, 1};
        float fresnelStrength = 0;
        float mainTexStrength = 0;
        float totalTime = 0;
        float remainingTime = 0;
        float originFresnelColorStrength = 0;
        float originAlpha = 0;
        float originMainTexStrength = 0;

        /// Fades by the frame time and draws; true once it has faded out.
        bool Update(const std::shared_ptr<Engine::Material>& material, Engine::PropertyBlock& block, int layer,
                    float deltaTime);
    };

    /// Snapshots the present pose into a new afterimage that fades out over `fadeoutTime` seconds.
    void CreateGhostEffectObject(Color color, float fresnelStrength, float fresnelColorStrength, float alpha,
                                 float fadeoutTime, float mainTexStrength);

    /// The living afterimages, oldest first.
    const std::vector<GhostObject>& GhostShadowList() const { return m_GhostShadowList; }
    /// What the last drawn afterimage was drawn with.
    static const Engine::PropertyBlock& SharedPropertyBlock();

    const std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>>& cachedSkinnedMeshRenderer();
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& cachedMeshFilterList();
    const std::shared_ptr<Engine::Material>& ghostMaterial();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    std::vector<GhostObject> m_GhostShadowList;
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> m_SkinnedMeshRendererList;
    std::vector<Engine::Ref<Engine::MeshRenderer>> m_MeshFilterList;
    bool _renderersCollected = false;
    std::shared_ptr<Engine::Material> m_GhostMaterial;
};

/// Decides when a player leaves afterimages: all through an action whose data asks for them, for the action's
/// auto-off time, and in bursts that an effect pack asks for. Far players start no continuous afterimages.
class GhostEffectController final : public PlayerComponentBase, public IGhostEffectReceiver {
public:
    struct GhostEffectData {
        Color GhostColor{1, 0, 1, 1};
        float FresnelStrength = 0;
        float FresnelColorStrength = 0;
        float Alpha = 0.5f;
        float FadeoutTime = 0.5f;
        float MainTexStrength = 1;

        void Describe(Engine::Schema& schema);
    };

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

    /// The action editor's forms: the given action stands for the state's.
    void Initialize(int32_t actionDataID) { _lastActionDataID = actionDataID; }
    void UpdatePlayer(int32_t actionDataID) { SetLastActionDataID(actionDataID); }

    /// Continuous afterimages for `autoOffTime` seconds; 0 or less: until stopped.
    void PlayGhostEffect(float autoOffTime);
    void StopGhostEffect() { _autoCreate = false; }
    void Create(const GhostEffectData& data);
    void Create() { Create(_ghostData); }
    /// A burst: one afterimage now and one every interval while its duration lasts.
    void ApplyGhostEffectData(const GhostEffectFXData& data) override;
    void ApplyGhostEffectData(const GhostEffectFXData& data, float durationLeft);
    void CheckActionDataID();

    void ForPlayGhostEffectBtn() { PlayGhostEffect(0); }
    void ForCreateBtn() { Create(); }

    int32_t LastActionDataID() const { return _lastActionDataID; }
    void SetLastActionDataID(int32_t value);
    void SetCreateTimeDelayMultiple(float value) { _createTimeDelayMultiple = value; }
    float CreateTimeDelayMultiple() const { return _createTimeDelayMultiple; }
    bool IsAutoCreating() const { return _autoCreate; }
    GhostEffect* Target();

    /// The main camera's rig brain, looked up once.
    static Engine::CameraRig* CacheBrain();
    /// Where the rig's active camera is, else the main camera, else the origin.
    static Vec3 CameraPosition();

    void Describe(Engine::Schema& schema) override;

protected:
    void Update() override;

private:
    bool _autoCreate = false;
    float _createTimeDelay = 0.2f;
    float _timeDelayLeft = 0;
    float _autoOffTime = 0;
    float _autoOffLeft = 0;
    GhostEffectData _ghostData;
    int32_t _maxLODDistanceBand = 2;
    Engine::Ref<GhostEffect> _target;
    int32_t _lastActionDataID = 0;
    float _createTimeDelayMultiple = 1;
};

} // namespace Dravik::ZQ

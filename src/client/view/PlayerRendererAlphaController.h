#pragma once

#include "client/effects/PlayerMarkers.h"
#include "client/host/ClientNames.h"
#include "client/view/PlayerComponentBase.h"
#include "engine/core/Component.h"
#include "foundation/text/EnumNames.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {
class Material;
class Renderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class OutlineCtrl;
class PlayerOutlineCtrlComponent;

/// Fades all of a player's renderers. Each reason to fade sets its alpha under its own key, and the smallest one is
/// shown: the strongest fade wins. A fully faded player is not drawn at all, and blending is on only while the alpha
/// lies strictly between 0 and 1.
class PlayerRendererAlphaController final : public Engine::Component {
public:
    static constexpr std::string_view DeathKey = "Death";
    static constexpr std::string_view LodKey = "LOD";
    static constexpr std::string_view CameraKey = "Camera";

    /// Collects the renderers and forgets every reason; nothing fades before it.
    void Initialize();
    void SetAlpha(std::string_view key, float value);
    float CurrentAlpha() const { return _currentAlpha; }
    void SetCurrentAlpha(float value);
    void UpdateAlpha();
    void SetRendererEnable(bool value);
    void SetAlphaBlend(bool value);
    void SetOutlineCtrl(PlayerOutlineCtrlComponent* outline);

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<PlayerOutlineCtrlComponent> _outlineCtrl;
    std::optional<std::vector<Engine::Ref<Engine::Renderer>>> _renderers;
    bool _isInitialize = false;
    float _currentAlpha = 1;
    std::map<std::string, float, std::less<>> _alphaValues;
};

/// Draws the player's outline only while every reason allows it, in the material of the player's relation to the
/// watched player.
class PlayerOutlineCtrlComponent final : public PlayerComponentBase {
public:
    static constexpr std::string_view AlphaKey = "Alpha";
    static constexpr std::string_view LodKey = "Lod";
    static constexpr std::string_view QualityKey = "Quality";
    static constexpr std::string_view ShaderKey = "Shader";
    static constexpr std::string_view ZTestTypePropertyName = "_ZtestType";
    static constexpr std::string_view OutlineWidthPropertyName = "_OutlineWidth";

    enum class PlayerType : int32_t { None = 0, Enemy = 1, Solo = 2, Ally1 = 3, Ally2 = 4, Ally3 = 5 };

    struct OutlineCtrlData {
        PlayerType Type = PlayerType::None;
        std::shared_ptr<Engine::Material> Mat;

        void Describe(Engine::Schema& schema);
    };

    void SetCtrlEnable(std::string_view key, bool value);
    /// The drawer is on exactly when every stored reason is true.
    void UpdateCtrlEnable();
    PlayerType CurrPlayerType() const { return _currPlayerType; }
    void SetCurrPlayerType(PlayerType type);
    bool ObjVisible() const { return _objVisible.value_or(false); }
    void SetObjVisible(bool visible);
    bool LODVisable();
    bool CameraVisable();
    void SetIsReviving(bool isReviving);
    /// The drawer on the same object; null when there is none.
    OutlineCtrl* GetOutlineCtrl();
    void SetOutlineCtrlDatas(std::vector<OutlineCtrlData> datas) { _outlineCtrlDatas = std::move(datas); }

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                      const GameCore::GameState& gameState) override;

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;

private:
    /// Puts a new copy of the type's outline material on the drawer and switches it on again a frame later.
    void ApplyTypeMaterial();
    void ApplyPartySelf();

    std::vector<OutlineCtrlData> _outlineCtrlDatas;
    float _partySelfOutlineWidth = 5;
    int32_t _visableLODDistanceBand = 1;
    PlayerType _currPlayerType = PlayerType::None;
    std::map<std::string, bool, std::less<>> _ctrlEnable;
    Engine::Ref<OutlineCtrl> _outlineCtrl;
    bool _isSpectatingTarget = false;
    /// The material carries the watched team member's rim.
    bool _isPartySelf = false;
    std::optional<bool> _objVisible;
};

ZQ_ENUM_NAMES(PlayerOutlineCtrlComponent::PlayerType, None, Enemy, Solo, Ally1, Ally2, Ally3);

/// Half fades the player while the camera is closer to it than `_fadeDistance`.
class PlayerCameraFadeEffectComponent final : public PlayerComponentBase {
public:
    /// False while the camera is too close.
    bool CurrState() const { return _currState; }
    void SetCurrState(bool farEnough);
    PlayerRendererAlphaController* Target();

    void Initialize(int32_t, const GameCore::GameState&) override {}
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}

    void Describe(Engine::Schema& schema) override;

private:
    float _fadeDistance = 2;
    float _fadeAlpha = 0.5f;
    bool _currState = false;
    Engine::Ref<PlayerRendererAlphaController> _target;
};

} // namespace Dravik::ZQ

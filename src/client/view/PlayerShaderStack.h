#pragma once

#include "client/view/PlayerComponentBase.h"
#include "foundation/messaging/MessageKey.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Material;
class Renderer;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class SoundInstance;
class StepSoundInstance;

/// A special look of a player: a material put on every renderer of the player instead of its own.
class IShaderController {
public:
    using Callback = std::function<void(const std::string&)>;
    using Renderers = std::vector<Engine::Ref<Engine::Renderer>>;

    virtual ~IShaderController() = default;
    virtual const std::string& ShaderName() const = 0;
    virtual bool ShaderEnabled() const = 0;
    virtual int32_t Priority() const = 0;
    virtual std::shared_ptr<Engine::Material> TargetMaterial() const = 0;
    virtual void SetOnShaderEnabled(Callback callback) = 0;
    virtual void SetOnShaderDisabled(Callback callback) = 0;
    virtual bool ShowOutline() const = 0;
    /// Right after the material was put on.
    virtual void ShowShader(const Renderers& renderers) = 0;
    /// Every frame while shown.
    virtual void UpdateMaterial(const Renderers& renderers) = 0;
};

/// Shows the enabled look of the highest priority on every renderer of the player, the one enabled last among
/// equals, and the player's own materials when none is enabled; and tells the outline whether the look allows it.
class PlayerShaderController final : public PlayerComponentBase {
public:
    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                      const GameCore::GameState& gameState) override;

    const IShaderController::Renderers& SkinnedMeshRenderers() const { return _skinnedMeshRenderers; }
    const std::string& CurrentShownShader() const { return _currentShownShader; }

private:
    void Register(PlayerController& controller);
    void OnShaderComponentEnabled(const std::string& key);
    void OnShaderComponentDisabled(const std::string& key);
    void SetTargetMaterial(IShaderController& look);
    void SetBaseMaterial();
    void SetOutline(bool showOutline);
    IShaderController* Find(const std::string& key) const;

    IShaderController::Renderers _skinnedMeshRenderers;
    std::vector<std::shared_ptr<Engine::Material>> _baseMatCache;
    std::vector<std::pair<std::string, IShaderController*>> _specialMatDictionary;
    std::string _currentShownShader;
    int32_t _currentShownShaderPriority = 0;
    int32_t _playerIndex = -1;
};

/// The player's invisibility: its flag, announced on the bus for the player's other views, the muted step and move
/// sounds, and the see-through look, one material for the watched player's side and another for its enemies.
class InvisibleShaderController final : public PlayerComponentBase, public IShaderController {
public:
    static constexpr std::string_view OnInvisibleChangeEventKey =
        "[InvisibleShaderController]OnInvisibleChangeEventKey";
    static std::string GetOnInvisibleChangeEventKey(int32_t playerIndex);
    /// Listens to a player's invisibility; a negative index is ignored.
    static void AddOnInvisibleChangeEvent(int32_t playerIndex, MessageKey<bool>::Handler callback);
    /// Stops listening, when anybody listens; a negative index is ignored.
    static void RemoveOnInvisibleChangeEvent(int32_t playerIndex, const MessageKey<bool>::Handler& callback);

    /// Only for this component's own player.
    void SetPlayerInvisible(int32_t playerIndex, bool value, int64_t time);
    bool IsInvisible() const { return _isInvisible; }
    void SetIsInvisible(bool value);
    bool IsEnemy() const { return _isEnemy; }
    void SetIsEnemy(bool value);
    void UpdateYPosition(float value) { _currYPos = value; }

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t spectatingPlayerIndex, int32_t playerIndex,
                                      const GameCore::GameState& gameState) override;
    void Rollback(int64_t rollbackFrame) override;

    const std::string& ShaderName() const override { return _shaderName; }
    bool ShaderEnabled() const override { return _shaderEnabled; }
    int32_t Priority() const override { return _priority; }
    std::shared_ptr<Engine::Material> TargetMaterial() const override { return _isEnemy ? _enemyMat : _allyMat; }
    void SetOnShaderEnabled(Callback callback) override { _onShaderEnabled = std::move(callback); }
    void SetOnShaderDisabled(Callback callback) override { _onShaderDisabled = std::move(callback); }
    bool ShowOutline() const override { return false; }
    void ShowShader(const Renderers& renderers) override;
    void UpdateMaterial(const Renderers& renderers) override;

    void Describe(Engine::Schema& schema) override;

private:
    void SetShaderEnabled(bool value);
    void UpdateSounds();

    std::shared_ptr<Engine::Material> _enemyMat;
    std::shared_ptr<Engine::Material> _allyMat;
    float _initValue = 0.05f;
    int32_t _stepAFrame = 10;
    float _stepAValue = 0.05f;
    int32_t _stepBFrame = 30;
    float _stepBValue = 0.05f;
    bool _isEnemy = false;
    bool _isInvisible = false;
    float _currYPos = 1;
    int64_t _startTime = 0;
    bool _changeMat = false;
    int32_t _playerIndex = -1;
    Engine::Ref<StepSoundInstance> _stepSoundInstance;
    Engine::Ref<SoundInstance> _soundInstance;
    std::string _shaderName = "Invisible";
    bool _shaderEnabled = false;
    int32_t _priority = 1;
    Callback _onShaderEnabled;
    Callback _onShaderDisabled;
};

/// The look of a player who rises: spawning before the battle starts, being resurrected by a teammate, or fading out
/// (progress running down). The progress follows the battle's frames from a start frame to an end frame.
class ResurrectShaderController final : public PlayerComponentBase, public IShaderController {
public:
    void SetResurrectStart(int64_t startFrame, int64_t endFrame, bool progressUp);
    /// A failed end leaves the look frozen at its last progress.
    void SetResurrectEnd(int64_t endFrame, bool resurrectSuccess);
    /// Whether a teammate carrying this dead player's soul is charging a resurrect point, and who.
    bool IsTeammateRevivingMe(const GameCore::GameState& gameState, int32_t& saviourID) const;

    bool Progressing() const { return _progressing; }
    float CurrentProgress() const { return _currentProgress; }
    int64_t StartFrame() const { return _startFrame; }
    int64_t EndFrame() const { return _endFrame; }

    void Initialize(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdatePlayer(int32_t playerIndex, const GameCore::GameState& gameState) override;
    void UpdateSpectatingPlayerChange(int32_t, int32_t, const GameCore::GameState&) override {}
    void Rollback(int64_t rollbackFrame) override;
    void Sync(const GameCore::GameState& gameState) override;

    const std::string& ShaderName() const override { return _shaderName; }
    bool ShaderEnabled() const override { return _shaderEnabled; }
    int32_t Priority() const override { return _priority; }
    std::shared_ptr<Engine::Material> TargetMaterial() const override { return _resurrectMat; }
    void SetOnShaderEnabled(Callback callback) override { _onShaderEnabled = std::move(callback); }
    void SetOnShaderDisabled(Callback callback) override { _onShaderDisabled = std::move(callback); }
    bool ShowOutline() const override { return false; }
    void ShowShader(const Renderers& renderers) override;
    void UpdateMaterial(const Renderers& renderers) override { ShowShader(renderers); }

    void Describe(Engine::Schema& schema) override;

private:
    void SetShaderEnabled(bool value);

    std::shared_ptr<Engine::Material> _resurrectMat;
    std::string _shaderName = "Resurrect";
    int32_t _priority = 2;
    bool _shaderEnabled = false;
    int64_t _startFrame = 0;
    int64_t _endFrame = 0;
    bool _progressing = false;
    bool _progressUp = true;
    float _localPosY = 0;
    float _currentProgress = 0;
    int32_t _playerIndex = -1;
    Callback _onShaderEnabled;
    Callback _onShaderDisabled;
};

} // namespace Dravik::ZQ

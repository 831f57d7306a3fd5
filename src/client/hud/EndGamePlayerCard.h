#pragma once

#include "client/assets/AssetReference.h"
#include "client/battlescreen/BattleScreenKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {
class AnimStateMachine;
class Renderer;
class Template;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// One member of the local team on the end-game screen: the member's model in its outfit, dyes and accessories, name,
/// rank, kills and assists, damage, time survived, resurrections and the MVP tag.
class EndGamePlayerCard final : public Component {
public:
    static constexpr std::string_view WinTrigger = "EndGameWin";
    static constexpr std::string_view LoseTrigger = "EndGameLose";
    /// Lights a model by the menu light that a `UIModelLightViewer` publishes.
    static constexpr std::string_view UIModelKeyword = "UIMODEL";

    void SetData(const EndGamePersonalScore& score);
    /// Loads the model of what the player wears, as the battle reports it; without an answer the card has none.
    void LoadCharacterModel(int32_t playerIndex);
    void SetMvpTag();
    void SetPose(bool isWinner) { _isWinner = isWinner; }
    bool HasMvpTag() const;
    /// The model cheers on a winner's card and hangs its head on a loser's.
    void PlayAnimation();
    SceneObject* PlayerModel() const { return _playerModel.Get(); }
    /// Forgets the member and its model.
    void Clear();

    /// "mm : ss" of the whole seconds in those logic frames.
    static std::string SurvivalTime(int64_t frames);

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override { PlayAnimation(); }

private:
    void OnModelLoaded(Engine::Template* made, int32_t outfitID, const std::vector<int32_t>& outfits,
                       const std::vector<int32_t>& dyes);
    /// The model shows only where the card's mask has drawn.
    void MaskModel();
    /// The model stands in the menu's light, as in the party room, not in the arena's sun, fog and shadow.
    void LightModel();

    Ref<SceneObject> _playerModelAnchor;
    Ref<Engine::Text> _playerNameText;
    Ref<Engine::Text> _playerRankText;
    Ref<Engine::Text> _killAssistCountText;
    Ref<Engine::Text> _damageCountText;
    Ref<Engine::Text> _survivalTimeText;
    Ref<Engine::Text> _resurrectionCountText;
    Ref<SceneObject> _mvpTag;
    Ref<Engine::Renderer> _stencilMaskRenderer;
    Ref<SceneObject> _playerModel;
    Ref<Engine::AnimStateMachine> _animator;
    std::unique_ptr<AssetReferenceBase<Engine::Template>> _modelReference;
    /// Counts the loads, so that one that a later call replaced is dropped.
    int32_t _load = 0;
    bool _isWinner = false;
};

} // namespace Dravik::ZQ

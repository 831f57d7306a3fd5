#pragma once

#include "client/battlescreen/BattleScreenKeys.h"
#include "client/gamedata/MarkTypes.h"
#include "client/host/ClientNames.h"
#include "client/input/IInputManager.h"
#include "client/input/InputSystemConfig.h"
#include "client/ui/scenes/UIScene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/canvas/Alignment.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Camera;
class Canvas;
class Control;
class Text;
class UIRect;
class TweenAnimation;
} // namespace Dravik::Engine
namespace Dravik::Gameplay::ZQ::GameData {
struct EditorMapData;
}
namespace Dravik::ZQ::UI {
class HidingHelper;
}
namespace Dravik::ZQ::GameCore {
struct PlayerBattleScore;
struct UseItemEvent;
} // namespace Dravik::ZQ::GameCore

namespace Dravik::ZQ {

using Gameplay::ZQ::MarkRegisterData;
using Gameplay::ZQ::ZQMarkColorCategory;
using Gameplay::ZQ::ZQMarkType;

class EndGameUI;
class GameOverUI;
class IHudInfoManager;
class IHudMarkController;
class IHudPlayerInfo;
class IHudTopInfo;
class BattleOpenTween;
class EndGameHUD;
class MobileController;
class PlayerController;
class UIBattleInfo;
class UIGameTime;
class ShopPanel;
struct ShopInitializeData;
class TreasurePanel;
class UIGMCommand;
class TutorialDailog;
class UIDebugSettingPanel;
class UISystemSettingTemplate;
class UISystemSettingInBattle;

/// The root of the battle screen, the UI scene "UI_Battle": the one object through which the battle, the input and the
/// HUD's update systems change what the player sees. It keeps no battle data beyond the last hit, the active control
/// layout and whether full-screen panels are blocked; every value arrives by call and goes to a widget.
///
/// The layout's slots, each an object below the root that holds its widget: "Gameplay" (the HUD group that hides at
/// the end), and inside it "PlayerInfo", "TopInfo", "Marks", "InfoManager", "BattleInfo", "GameTime", "Party",
/// "Shop", "Treasure", "Controls"; beside it "WorldHud" (plates and floating widgets over the world, drawn under the
/// rest), "Spectator", "GameOver", "EndGame", "EndGameHUD", "Tutorial", "OpenTween", "Reconnect".
class UIBattle final : public UI::UIScene, public IUIBattle, public IBattleInputHud {
public:
    static constexpr int32_t MobileAttackButtonIndex = 0;
    static constexpr int32_t MobileGuardButtonIndex = 1;
    static constexpr int32_t MobileDodgeButtonIndex = 2;
    static constexpr int32_t MobileSkillButtonIndex = 3;
    static constexpr int32_t MobileInteractButtonIndex = 4;
    static constexpr int32_t MobileULTSkillButtonIndex = 5;
    static constexpr int32_t MobileTreasureButtonIndex = 6;
    static constexpr int32_t MobileTreasureListButtonIndex = 7;
    /// The hiding key of the red edge shown while the player is outside the safe ring.
    static constexpr std::string_view RingEffectHidingKey = "BattleRingEffect";
    static constexpr std::string_view SettingsScene = "UI_SystemSettingInBattle";

    Event<> OnMatchAgainEvent;
    Event<>& MatchAgainRequested() override { return OnMatchAgainEvent; }
    Event<>& EndGamePrematurelyRequested() override { return OnEndGamePrematurelyEvent; }
    Event<> OnEndGamePrematurelyEvent;

    UIBattleInfo* BattleInfo() const;
    IHudInfoManager* InfoManager();
    UI::HidingHelper* HidingHelper();
    IHudPlayerInfo* PlayerInfo();
    IHudTopInfo* TopInfo();
    IHudMarkController* MarkController();
    SceneObject* ReconnectObject() const { return _reconnectObject.Get(); }
    SceneObject* LowHealthWarning() const { return _lowHealthWarning.Get(); }
    SceneObject* GameplayUI() const { return _gameplayUI.Get(); }
    UISystemSettingTemplate* OptionUI() const { return _optionUI.Get(); }
    EndGameUI* EndGame() const { return _endGameUI.Get(); }
    ZQ::EndGameHUD* EndGameHUD() const { return _endGameHUD.Get(); }
    void SetEndGameHUD(Engine::Camera* camera, SceneObject* target, const std::string& name,
                       const Engine::Color& nameColor) override;
    void ClearEndGameHUD() override;
    void HideWaitForHelpUI() override { ShowWaitForHelpUI(false); }
    /// The shop's button.
    void ShowHideItems();
    /// The developers' button: opens or closes the GM panel, when the screen has one.
    void ToggleGMCommand();
    /// The joystick of every touch layout that has the variable one.
    void ChangeMobilePadType(JoystickType type);
    void ChangeMobiltPadSize(float size);
    GameOverUI* GameOver() const { return _gameOverUI.Get(); }
    TutorialDailog* Tutorial() const { return _tutorialDailog.Get(); }
    TreasurePanel* Treasure() const { return _treasurePanel.Get(); }
    bool IsFullScreenUIBlocked() const { return _blockFullScreenUI; }

    int32_t LastHitIndex() const { return _lastHitIndex; }
    /// Also starts the top info's show time again.
    void SetLastHitIndex(int32_t index);
    int32_t LastHitDamage = 0;
    void SetLastHitDamage(int32_t value) { LastHitDamage = value; }

    // Set-up.
    void AssignUICamera(Camera* camera) override;
    void SetUISystemSetting(UISystemSettingTemplate* window);
    /// Tells the settings scene that the battle has started.
    void OnGameStart() override;

    // The spectated player and the hit target.
    void UpdatePlayerInfo(int32_t hp, int32_t hpMax, float ap, float apMax, float en, PlayerController* controller);
    void SkipPlayerInfoTween() override;
    void UpdateTopInfo(int32_t hp, int32_t hpMax, float ap, float apMax, const std::string& playerName,
                       const Engine::Color& color, bool resetTime, bool immediately);
    /// Magenta without an info manager.
    Engine::Color GetContinueKillPlayerNameColor(int32_t killCount) override;
    void UpdateBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs) override;
    void UpdateBuffStack(bool topInfo, int32_t buffID, int32_t sourceID, int32_t totalStack, int64_t startFrame,
                         int64_t endFrame, bool playAnimation) override;
    void SetTreasure(int32_t treasureID) override;
    void SetTopInfoBuffStates(const std::vector<std::pair<SourceBuffIDPair, UIBuffStateData>>& buffs);
    /// Ticks the timers of the player info's buff row, or of the top info's.
    void TickBuffRows(int64_t currentFrame, int32_t framesPerSecond, bool topInfo);

    // Score and time.
    void InitializeBattleInfo(int32_t localIndex);
    void UpdateBattleInfo(const PlayerBattleScore& score, int32_t surviveTeam, int32_t survivePlayer);
    void ClearTime();
    void UpdateGameTime(int32_t frames);

    // Maps.
    void InitializeMap(int32_t localPlayerIndex, const Gameplay::ZQ::GameData::EditorMapData& data,
                       bool isTutorial = false);
    void RegisterToMap(int32_t id, Engine::Vec3 position, float rotationY, ZQMarkType type,
                       ZQMarkColorCategory category);
    void DeregisterMark(int32_t id);
    void UpdateMap(int32_t id, Engine::Vec3 position, float rotationY);
    void UpdateDeadArea(Engine::Vec3 center, float radius);
    void UpdateSafeArea(Engine::Vec3 center, float radius);
    void UpdateDeadAreaCountdown(int32_t countdown);
    void ChangeMapSpectatingPlayer(int32_t index, const std::vector<MarkRegisterData>& teammates) override;
    void ShowHideMap() override;

    /// The red edge shows exactly while the player stands outside the ring, measured on the ground.
    void UpdateRingEffect(Engine::Vec3 center, float radius, Engine::Vec3 playerPosition) override;

    // Spectating and phases.
    // On-screen controls: each touch layout that still lives, in list order, then the standalone set.
    void SetButtonShown(int32_t index, bool value) override;
    void SetActionSpriteName(const std::string& spriteName) override;
    void SetInteractButtonMessage(GameCore::InteractTargetType type, GameCore::NotInteractableReason reason,
                                  int32_t cooldownFrame) override;
    /// Exactly the layout at that place, clamped to the list, is active.
    void SetActiveMobileController(int32_t index);
    /// The layouts that still live.
    const std::vector<Ref<MobileController>>& MobileControllers();

    /// The opening animation's two parts; without one the callback runs at once.
    void PlayPreStartOpenAnimator(std::function<void()> callback) override;
    void PlayPostStartOpenAnimator(std::function<void()> callback) override;

    void ShowSpectatorUI(bool spectating) override;
    void ShowSpectatedPlayer(const std::string& name, bool canSwitch) override;
    void OpenSpectatorBorder(bool open) override;
    void SetHideGameplayUI(bool hide) override;
    void SetHiding(bool isHiding) override;
    /// For one who watches a record and cannot act in it: the fighter's action buttons, item bar and treasure are put
    /// away for the rest of the battle, whatever else the screen shows or hides.
    void HidePlayerControls();
    /// Keeps the markers and the name plates clear of a panel drawn over the battle from another canvas, as they keep
    /// clear of the screen's own.
    void KeepHudClearOf(SceneObject& panel);

    // Options.
    void ShowHideOptions() override;
    void SwitchResultAndSpectator() override;
    void CheckCursorState() {}
    void CloseAndDisableFullScreenUI() override;

    // What the battle input asks.
    void OpenTreasurePanel() override;
    int32_t CurrentTreasureTargetIndex() const override;
    void PlayUltimatePressEffect() override;

    // Game over and the end of the game.
    void ShowTeamWinUI(bool isWin) override;
    /// Shows the wait-for-help overlay, or hides it.
    void ShowWaitForHelpUI(bool show) override;
    void ShowTeamWipedUI() override;
    bool IsEndGameUIShowingResult() const override;
    void InitializeGameEndUI(const EndGameInfo& info) override;
    void ShowEndGameUI(EndGameToggleType targetToggle, bool hideAgainButton) override;
    void DisableEndGameToggle() override;

    // Tutorial.
    void PlayTutorialDailog(int32_t nameLocalizeID, int32_t dailogLocalizeID);
    void ShowTutorialHelpingCard(const std::string& spriteName, std::function<void()> callback) override;
    // Shop.
    void InitializeShop(const ShopInitializeData& data);
    void UpdateItemContent(const std::vector<GameCore::ItemSlotState>& itemSlots) override;
    void UpdateShopEnergy(int32_t energy) override;
    void UpdateShopCoolDown(int32_t coolDown);
    void UpdateShopCoolDown(int32_t index, int32_t coolDown);
    /// A failed use explains itself; a successful one shows the amount left.
    /// A failed use is explained over `playerTransform`; a use that worked shows the slot's new amount.
    void UpdateShopItem(const GameCore::UseItemEvent& itemEvent, SceneObject* playerTransform);
    void UpdateEnergyFrame(int32_t frame);
    ShopPanel* Shop() const { return _shop.Get(); }

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OpenOptions();
    void CloseOptionsIfOpen();
    /// The settings window of the battle, a scene of its own beside the screen, loaded once and kept closed.
    void LoadSettingsWindow();
    static UIDebugSettingPanel* DebugPanelOf(UISystemSettingTemplate* window);
    void OnOptionsReturn() { ShowHideOptions(); }
    void OnMatchAgainHandler();
    /// After every page change of the end-game screen: while its result page or rank score lies over the battle,
    /// the spectator bar and bands and the plates over the world are away; on its spectator page they come back, the
    /// bar above the end-game screen's own.
    void RefreshEndGameCover();
    bool EndGameCoversBattle() const;
    void ApplySpectatorBar();
    void ApplyWorldHudLayers();
    void ApplyEndBarRoom();
    void OnEndGamePrematurelyHandler() { OnEndGamePrematurelyEvent(); }

    Ref<Engine::Canvas> _uiCanvas;
    Ref<SceneObject> _gameplayUI;
    /// The free place over the fight where the pop-up messages show, clear of every panel.
    Ref<SceneObject> _notices;
    Ref<SceneObject> _playerInfoSlot;
    Ref<SceneObject> _topInfoSlot;
    Ref<SceneObject> _spectatorController;
    Ref<SceneObject> _markControllerSlot;
    Ref<UIGameTime> _uiGameTime;
    Ref<UIBattleInfo> _battleInfo;
    /// The spectator bar's name of the watched player, its text id of the format ({0} = the name), and its previous
    /// and next controls.
    Ref<Engine::Text> _spectatorNameText;
    int32_t _spectatorNameFormatKey = 0;
    std::vector<Ref<Engine::Control>> _spectatorSwitchButtons;
    /// Where the spectator bar stands: as authored, and risen while the end-game screen's bar is up.
    struct SpectatorBarPlace {
        Engine::Alignment Anchor;
        Engine::Vec2 Offset{0};
        float Width = 0;
    };
    SpectatorBarPlace _spectatorBarRisenPlace;
    /// The layers of plates and marks over the world that go with the gameplay HUD and under the end-game screen.
    std::vector<Ref<SceneObject>> _worldHudLayers;
    /// While the end-game screen's bar lies over the battle, the bottom row's panels rise by the lift to stand above
    /// it, and the controls, which nothing is left to do with, are put away.
    std::vector<Ref<SceneObject>> _endBarLiftedPanels;
    float _endBarLift = 0;
    std::vector<Ref<SceneObject>> _endBarHiddenPanels;
    bool _endBarRoomMade = false;
    std::vector<Ref<SceneObject>> _playerControlPanels;
    bool _playerControlsHidden = false;
    bool _spectating = false;
    bool _spectatorBorderOpen = false;
    bool _gameplayHidden = false;
    std::optional<SpectatorBarPlace> _spectatorBarPlace;
    Ref<SceneObject> _spectatorBorderU;
    Ref<SceneObject> _spectatorBorderD;
    Ref<Engine::TweenAnimation> _spectatorBorderOnTween;
    Ref<SceneObject> _lowHealthWarning;
    Ref<SceneObject> _reconnectObject;
    Ref<SceneObject> _infoManagerSlot;
    Ref<UISystemSettingTemplate> _optionUI;
    Ref<UISystemSettingInBattle> _settingScene;
    Ref<UI::HidingHelper> _hidingHelper;
    Ref<GameOverUI> _gameOverUI;
    Ref<EndGameUI> _endGameUI;
    Ref<TutorialDailog> _tutorialDailog;
    Ref<TreasurePanel> _treasurePanel;
    std::vector<Ref<MobileController>> _mobileControllers;
    Ref<MobileController> _standaloneController;
    Ref<BattleOpenTween> _battleOpenTween;
    Ref<ZQ::EndGameHUD> _endGameHUD;
    Ref<ShopPanel> _shop;
    Ref<UIGMCommand> _gmUI;
    Event<>::Handler _matchAgainHandler;
    Event<>::Handler _prematureEndHandler;

    int32_t _lastHitIndex = -1;
    int32_t _currentActiveMobileControllerID = 0;
    bool _blockFullScreenUI = false;
    int64_t _lastPageSwitchFrame = -1;
};

} // namespace Dravik::ZQ

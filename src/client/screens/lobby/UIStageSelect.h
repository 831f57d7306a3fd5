#pragma once

#include "client/ui/stack/StackableUIBase.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/events/Delegate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Image;
class Text;
class Toggle;
class ToggleGroup;
} // namespace Dravik::Engine

namespace Dravik::Gameplay::ZQ::GameData {
class ScriptableGamePreset;
}

namespace Dravik::Net::Match {
struct MatchInfo;
}

namespace Dravik::ZQ {

class ObjectReusePool;

/// One stage of the list: a toggle with the stage's name and picture. Switching it on tells which stage it is.
class UIStageSelectToggle final : public Component {
public:
    int32_t StageID = 0;
    Delegate<int32_t> OnClickCallback;

    void Initialize(int32_t stageID, const std::string& stageName, const std::string& spriteName,
                    Delegate<int32_t> onClick);
    Engine::Toggle* TargetToggle() const { return _toggle.Get(); }

    void Describe(Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    void OnValueChanged(bool isOn);

    Ref<Engine::Toggle> _toggle;
    Ref<Engine::Text> _nameText;
    Ref<Engine::Image> _picture;
    bool _listening = false;
};

/// The open stages, one toggle each in the designers' order, with the chosen one's title, description, picture and
/// numbers of teams and players. Confirming asks the party for the chosen stage; any party update closes the screen.
class UIStageSelect final : public UI::UIZQBaseScene {
public:
    /// The stage to show first.
    struct UIStageSelectData {
        int32_t PresetID = 0;
    };

    void OpenUI(const std::any& openData) override;
    void CloseUI() override;

    void OnStageButtonClick(int32_t stageID) { ChangeCurrentStage(stageID); }
    void ChangeCurrentStage(int32_t stageID);
    void ConfirmStageSelect();
    void OnUITeamUpdateTeamNotify(int64_t teamID, int64_t hostID, int32_t presetID,
                                  const std::vector<Net::Match::MatchInfo>& members,
                                  const std::vector<int16_t>& statuses);

    int32_t CurrentSelection() const { return _currentSelection; }
    /// The listed stages in their order.
    std::vector<int32_t> ListedStages() const;
    /// The entry of a listed stage, or null.
    UIStageSelectToggle* EntryOf(int32_t stageID);

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    /// Once: the screen may be opened before its first frame, and the list must be there to choose from.
    void BuildStageList();
    void SetText(Ref<Engine::Text>& text, int32_t formatID, int32_t value);
    void HookParty(bool hook);

    Ref<Engine::Button> _confirmStageButton;
    Ref<ObjectReusePool> _stageTogglePool;
    Ref<Engine::ToggleGroup> _stageToggleGroup;
    Ref<Engine::Text> _stageTitleText;
    Ref<Engine::Text> _stageInfoText;
    Ref<Engine::Text> _totalTeamText;
    Ref<Engine::Text> _teamSizeText;
    Ref<Engine::Text> _totalPlayerText;
    Ref<Engine::Image> _background;

    int32_t _currentSelection = 0;
    OrderedMap<int32_t, Ref<UIStageSelectToggle>> _stageButtonsDictionary;
    OrderedMap<int32_t, const Gameplay::ZQ::GameData::ScriptableGamePreset*> _stageDataDictionary;
    bool _listBuilt = false;
    bool _partyHooked = false;
};

} // namespace Dravik::ZQ

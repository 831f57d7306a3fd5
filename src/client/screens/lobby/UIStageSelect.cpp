/*
 * Lists the open stage presets as toggles, shows the details of the chosen one and hands the
 * choice to the lobby and the party. A toggle that turns on reports its stage ID through
 * OnStageButtonClick, while ChangeCurrentStage records a selection and fills in the texts.
 * ConfirmStageSelect later reads that recorded selection. Two dictionaries with the same preset
 * IDs as keys link each stage to its toggle and its data. The screen listens for party updates
 * only between opening and closing, and such an update closes it.
 */
#include "client/screens/lobby/UIStageSelect.h"

#include "client/assets/pools/ReusePools.h"
#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/meta/friend/FriendSystemKeys.h"
#include "client/meta/lobby/ZQLobbySystem.h"
#include "client/meta/party/TeamSystem.h"
#include "client/screens/lobby/LobbyScreenCommon.h"
#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"

#include <algorithm>

namespace Dravik::ZQ {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableGamePreset;

void UIStageSelectToggle::Describe(Schema& schema) {
    schema("Toggle", _toggle)("NameText", _nameText)("Picture", _picture);
}

void UIStageSelectToggle::Initialize(int32_t stageID, const std::string& stageName, const std::string& spriteName,
                                     Delegate<int32_t> onClick) {
    StageID = stageID;
    if (_nameText)
        _nameText->SetValue(stageName);
    if (_picture)
        LobbyScreens::ShowStagePicture(*_picture, spriteName);
    OnClickCallback = std::move(onClick);
    // The flag lets Initialize run again on the same entry without adding a second listener, which
    // would report each click twice. It is set only when there is a toggle, so OnDestroyed removes
    // just what was added.
    if (_toggle && !std::exchange(_listening, true))
        _toggle->OnValueChanged.Add(this, &UIStageSelectToggle::OnValueChanged);
}

void UIStageSelectToggle::OnValueChanged(bool isOn) {
    // A toggle reports turning off as well as on. When the choice moves from stage 3 to stage 5,
    // the "off" of 3 is dropped here and only 5 is passed on.
    if (isOn && OnClickCallback)
        OnClickCallback(StageID);
}

void UIStageSelectToggle::OnDestroyed() {
    if (_toggle && std::exchange(_listening, false))
        _toggle->OnValueChanged.Remove(this, &UIStageSelectToggle::OnValueChanged);
    OnClickCallback = nullptr;
}

void UIStageSelect::Describe(Schema& schema) {
    UIZQBaseScene::Describe(schema);
    schema("ConfirmStageButton", _confirmStageButton)("StageTogglePool", _stageTogglePool);
    schema("StageToggleGroup", _stageToggleGroup)("StageTitleText", _stageTitleText)("StageInfoText", _stageInfoText);
    schema("TotalTeamText", _totalTeamText)("TeamSizeText", _teamSizeText)("TotalPlayerText", _totalPlayerText);
    schema("Background", _background);
    schema.Operation("ConfirmStageSelect", this, &UIStageSelect::ConfirmStageSelect);
}

void UIStageSelect::Start() {
    UIZQBaseScene::Start();
    if (_confirmStageButton)
        _confirmStageButton->OnClick.Add(this, &UIStageSelect::ConfirmStageSelect);
    BuildStageList();
}

void UIStageSelect::OnDestroyed() {
    if (_confirmStageButton)
        _confirmStageButton->OnClick.Remove(this, &UIStageSelect::ConfirmStageSelect);
    // Does nothing if CloseUI has already unhooked; otherwise it keeps the party event from
    // calling a destroyed screen.
    HookParty(false);
    UIZQBaseScene::OnDestroyed();
}

void UIStageSelect::BuildStageList() {
    // Both Start and OpenUI call this, and whichever comes first builds the list. The flag is set
    // before the work, so a list cut short is not built again either.
    if (std::exchange(_listBuilt, true))
        return;
    std::vector<const ScriptableGamePreset*> presets;
    for (const ScriptableGamePreset* preset : DataTable::GetDataArray<ScriptableGamePreset>()) {
        if (preset->EditorData.IsOpen)
            presets.push_back(preset);
    }
    // Sorts by Order, then by PresetID on a tie: pairs of Order and PresetID (2, 5), (1, 9), (2,
    // 3) come out as 9, 3, 5.
    std::stable_sort(presets.begin(), presets.end(), [](const auto* a, const auto* b) {
        if (a->EditorData.Order != b->EditorData.Order)
            return a->EditorData.Order < b->EditorData.Order;
        return a->EditorData.PresetID < b->EditorData.PresetID;
    });
    for (const ScriptableGamePreset* preset : presets) {
        // Without a pool, or once it yields no entry, the list ends here and the remaining presets
        // get no toggle.
        UIStageSelectToggle* entry = _stageTogglePool ? _stageTogglePool->Spawn<UIStageSelectToggle>() : nullptr;
        if (!entry)
            break;
        const int32_t id = preset->ID();
        entry->Initialize(id, LobbyScreens::StageNameText(*preset), preset->EditorData.ButtonPicture(),
                          {this, &UIStageSelect::OnStageButtonClick});
        _stageButtonsDictionary.insert_or_assign(id, Ref<UIStageSelectToggle>(entry));
        _stageDataDictionary.insert_or_assign(id, preset);
        if (_stageToggleGroup && entry->TargetToggle())
            entry->TargetToggle()->SetGroup(_stageToggleGroup.Get());
    }
    if (!_stageButtonsDictionary.empty()) {
        if (Engine::Toggle* first = _stageButtonsDictionary.begin()->second->TargetToggle())
            first->SetOn(true);
    }
}

std::vector<int32_t> UIStageSelect::ListedStages() const {
    std::vector<int32_t> ids;
    for (const auto& [id, entry] : _stageButtonsDictionary)
        ids.push_back(id);
    return ids;
}

// Returns null for a stage that is not listed.
UIStageSelectToggle* UIStageSelect::EntryOf(int32_t stageID) {
    const auto* found = _stageButtonsDictionary.TryGet(stageID);
    return found ? found->Get() : nullptr;
}

void UIStageSelect::OpenUI(const std::any& openData) {
    BuildStageList();
    // The pointer form of any_cast gives null for empty data or another type instead of throwing.
    // In that case, and for a preset that is not listed, the first entry in the dictionary is
    // used.
    const auto* data = std::any_cast<UIStageSelectData>(&openData);
    const Ref<UIStageSelectToggle>* wanted = data ? _stageButtonsDictionary.TryGet(data->PresetID) : nullptr;
    if (!wanted && !_stageButtonsDictionary.empty())
        wanted = &_stageButtonsDictionary.begin()->second;
    if (wanted && *wanted && (*wanted)->TargetToggle())
        (*wanted)->TargetToggle()->SetOn(true);
    HookParty(true);
    UIZQBaseScene::OpenUI(openData);
}

void UIStageSelect::CloseUI() {
    HookParty(false);
    UIZQBaseScene::CloseUI();
}

void UIStageSelect::HookParty(bool hook) {
    const auto team = Team::TeamSystem::Existing();
    // Repeated calls with the same value change nothing, so each Add is matched by at most one
    // Remove. Without a team system the flag keeps its value, and a later call can still hook.
    if (!team || _partyHooked == hook)
        return;
    _partyHooked = hook;
    if (hook)
        team->OnUITeamUpdateTeamNotify.Add(this, &UIStageSelect::OnUITeamUpdateTeamNotify);
    else
        team->OnUITeamUpdateTeamNotify.Remove(this, &UIStageSelect::OnUITeamUpdateTeamNotify);
}

void UIStageSelect::SetText(Ref<Engine::Text>& text, int32_t formatID, int32_t value) {
    std::string shown;
    const std::string parameters[] = {std::to_string(value)};
    // A failed lookup leaves the previous text in place.
    if (text && UI::LocalizeUtility::TryGetLocalize(formatID, shown, parameters))
        text->SetValue(shown);
}

void UIStageSelect::ChangeCurrentStage(int32_t stageID) {
    // Recorded before the lookup, so an unknown ID still becomes the selection while the old
    // details stay on screen. ConfirmStageSelect checks the ID against the data table itself.
    _currentSelection = stageID;
    const auto* found = _stageDataDictionary.TryGet(stageID);
    if (!found || !*found)
        return;
    const auto& preset = (*found)->EditorData;
    if (_stageTitleText)
        _stageTitleText->SetValue(LobbyScreens::StageText(preset.StageTitle()));
    if (_stageInfoText)
        _stageInfoText->SetValue(LobbyScreens::StageText(preset.StageInfo()));
    // Whole teams only: 12 players in teams of 3 give 4, and 10 in teams of 4 give 2. A team size
    // of 0 shows 0 teams instead of dividing by zero.
    const int32_t teams = preset.TeamSize == 0 ? 0 : preset.PlayerCount / preset.TeamSize;
    SetText(_totalTeamText, FriendSystemKeys::PresetTeamCountKey, teams);
    SetText(_teamSizeText, FriendSystemKeys::PresetPlayerCountKey, preset.TeamSize);
    SetText(_totalPlayerText, FriendSystemKeys::PresetAllPlayerCountKey, preset.PlayerCount);
    if (_background)
        LobbyScreens::ShowStagePicture(*_background, preset.Background());
}

void UIStageSelect::ConfirmStageSelect() {
    ZQLobbySystem& lobby = *ZQLobbySystem::Instance();
    ScriptableGamePreset* current = nullptr;
    ScriptableGamePreset* selected = nullptr;
    // Both the lobby's present preset and the selected one must exist in the data table. If either
    // is missing, nothing is sent and the screen stays open.
    if (!DataTable::TryGetData(lobby.CurrentPresetID(), current) ||
        !DataTable::TryGetData(_currentSelection, selected)) {
        FuncError("Error presetID");
        return;
    }
    if (_currentSelection != lobby.CurrentPresetID())
        lobby.SelectGamePreset(_currentSelection);
    // The preset ID is read from the lobby again, after the possible change above, so the team is
    // created with what the lobby holds now. Without a team system this step is skipped and the
    // screen still closes.
    if (const auto team = Team::TeamSystem::Existing())
        team->CreateTeam(lobby.CurrentPresetID());
    CloseUI();
}

void UIStageSelect::OnUITeamUpdateTeamNotify(int64_t, int64_t, int32_t, const std::vector<Net::Match::MatchInfo>&,
                                             const std::vector<int16_t>&) {
    // The arguments do not matter: any party update that arrives while hooked closes the screen.
    // Closing also unhooks, so further updates are ignored until OpenUI hooks again.
    CloseUI();
}

} // namespace Dravik::ZQ

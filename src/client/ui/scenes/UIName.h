/*
 * Lists the UI scene names as compile-time constants, with a config asset that holds such names as
 * data. A name is more than a label: LoadUISceneHelper uses it to find and load the scene and as
 * the message key under which its root announces itself. Its functions take std::string, so a
 * constant has to be converted explicitly at the call.
 */
#pragma once

#include "client/host/Config.h"
#include "engine/assets/Schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ::UI {

/// The names of the UI scenes, each constant named as it reads.
namespace UIName {
// Names are compared as exact strings, so this one and UI_Login are two separate scenes with
// separate requests.
inline constexpr std::string_view UI_AccountLogin_L = "UI_AccountLogin_L";
inline constexpr std::string_view UI_BundleDownloading_L = "UI_BundleDownloading_L";
inline constexpr std::string_view UI_ChannelChat_L = "UI_ChannelChat_L";
inline constexpr std::string_view UI_Loading_L = "UI_Loading_L";
inline constexpr std::string_view UI_Login_L = "UI_Login_L";
inline constexpr std::string_view UI_MainMenu_L = "UI_MainMenu_L";
// UIPopupConfirm repeats this text in its SceneNameConst, and UIPopupMessage does the same with
// the next one. Change each pair together.
inline constexpr std::string_view UI_PopupConfirm = "UI_PopupConfirm";
inline constexpr std::string_view UI_PopupMessage = "UI_PopupMessage";
inline constexpr std::string_view UI_PopupLocalization = "UI_PopupLocalization";
inline constexpr std::string_view UI_ShortLoading = "UI_ShortLoading";
inline constexpr std::string_view UIIAPStore = "UIIAPStore";
inline constexpr std::string_view UITitleInfo = "UITitleInfo";
inline constexpr std::string_view UI_Battle = "UI_Battle";
inline constexpr std::string_view UI_CharacterCustomize = "UI_CharacterCustomize";
inline constexpr std::string_view UI_CharacterSelect = "UI_CharacterSelect";
inline constexpr std::string_view UI_ItemCustomize = "UI_ItemCustomize";
inline constexpr std::string_view UI_Loading = "UI_Loading";
inline constexpr std::string_view UI_Lobby = "UI_Lobby";
inline constexpr std::string_view UI_Login = "UI_Login";
inline constexpr std::string_view UI_MMO = "UI_MMO";
inline constexpr std::string_view UI_MMO5F = "UI_MMO5F";
inline constexpr std::string_view UI_MMO6F = "UI_MMO6F";
// The helper appends "Re" to a name to form a second key, here "UI_RoomRe". No scene may take a
// name that equals another's with that ending, or their messages would mix.
inline constexpr std::string_view UI_Room = "UI_Room";
inline constexpr std::string_view UI_SceneLoading = "UI_SceneLoading";
inline constexpr std::string_view UI_SkinCustomize = "UI_SkinCustomize";
inline constexpr std::string_view UI_StageSelect = "UI_StageSelect";
inline constexpr std::string_view UI_SystemSetting = "UI_SystemSetting";
inline constexpr std::string_view UI_SystemSettingInBattle = "UI_SystemSettingInBattle";
inline constexpr std::string_view UI_Team = "UI_Team";
inline constexpr std::string_view UI_UICustomize = "UI_UICustomize";
inline constexpr std::string_view UI_UICustomizeInBattle = "UI_UICustomizeInBattle";
inline constexpr std::string_view UI_Billing = "UI_Billing";
inline constexpr std::string_view UI_Rank = "UI_Rank";
inline constexpr std::string_view UI_TrainingPath = "UI_TrainingPath";
} // namespace UIName

/// The scene names from which the constants above are written; read only by the authoring tools.
class ScenesEnumGenerator final : public Config<ScenesEnumGenerator> {
public:
    static constexpr FolderAttribute Attribute{"UI"};

    std::vector<std::string> UISceneDataList;

    void Describe(Engine::Schema& schema) override {
        // The base describes its own fields first; without this call they would be left out of the
        // schema.
        Asset::Describe(schema);
        schema("UISceneDataList", UISceneDataList);
    }
};

} // namespace Dravik::ZQ::UI

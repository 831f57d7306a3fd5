/*
 * Drives icons built from one shared template, and looks up the configuration and chest sprites
 * they use. Setting an icon type finds its entry in UIIconConfig and activates just the template
 * parts listed there. Image, text and other accessors go through FindUnitOf, which checks that the
 * part exists and has the expected kind, and logs an error and gives null otherwise. Chest sprites
 * follow a stricter path: a missing configuration, an index outside the list or an ambiguous name
 * throws.
 */
#include "client/ui/icons/UIIcon.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/SpriteAtlas.h"
#include "foundation/common/Errors.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Dravik::ZQ::UI {

using UIIconEnum::IconTypeEnum;
using UIIconEnum::IconUnitTypeEnum;

// Pins the hash at compile time, since every icon enumerator takes its number from it. "Item" is
// 73, 116, 101, 109 in character codes: 73 * 31 + 116 = 2379, then 2379 * 31 + 101 = 73850, then
// 73850 * 31 + 109 = 2289459.
static_assert(UIIconEnum::NameHash("Item") == 2289459);
// A longer name overflows 32 bits; the unsigned sum wraps around and may read as negative once
// signed.
static_assert(static_cast<int32_t>(IconTypeEnum::Character) == -726803703);
// Equal names give equal numbers in different enums, so a bare number does not tell which enum it
// came from.
static_assert(static_cast<int32_t>(IconUnitTypeEnum::Fragment) == static_cast<int32_t>(IconTypeEnum::Fragment));

void UIIconUnit::Describe(Engine::Schema& schema) {
    schema("UnitType", UnitType)("UIType", UIType)("TargetUIObject", _targetUIObject);
}

void UIIcon::LogError(const std::string& text) const {
    Engine::EngineLog::Error(text, &Owner());
}

void UIIcon::SetIconType(IconTypeEnum type) {
    if (type == _iconType)
        return;
    // The type is stored before the lookup and stays even if no setting is found. The parts then
    // keep their earlier visibility, and asking for the same type again neither retries nor logs.
    _iconType = type;
    SetIconUnitByIconType();
}

void UIIcon::SetIconUnitByIconType() {
    const UIIconConfig* config = UIIconConfig::Instance();
    // A missing configuration and a type without a setting take the same error path.
    const UIIconConfig::IconSetting* setting = config ? config->GetIconSetting(_iconType) : nullptr;
    if (!setting) {
        LogError(fmt::format("[UIIcon.SetIconUnitByIconType]Non-setting IconType. IconType:\t\t\t\t{0}",
                             EnumToString(_iconType)));
        return;
    }
    // Every part is set one way or the other, so nothing lingers from the previous type. With a
    // setting of MainImage and Count, a Frame part is switched off. Several parts of one unit type
    // switch together, and empty references are skipped.
    for (const auto& unit : _defaultContent) {
        if (unit)
            unit->Owner().SetActive(std::ranges::find(setting->ContentUnit, unit->UnitType) !=
                                    setting->ContentUnit.end());
    }
}

// Gives the first part of that unit type, whether it is active or not; later duplicates cannot be
// reached through the accessors.
UIIconUnit* UIIcon::FindUnit(IconUnitTypeEnum unit) const {
    for (const auto& candidate : _defaultContent) {
        if (candidate && candidate->UnitType == unit)
            return candidate.Get();
    }
    return nullptr;
}

// The member name goes into the log text only, to show which accessor failed. The kind compared is
// the authored UIType, not the components actually present on the object.
UIIconUnit* UIIcon::FindUnitOf(IconUnitTypeEnum unit, UIIconUnit::UIElementType type, std::string_view member) {
    UIIconUnit* found = FindUnit(unit);
    if (!found) {
        LogError(fmt::format("[UIIcon.{}]Not found UIIconUnit. targetUnit: {}", member, EnumToString(unit)));
        return nullptr;
    }
    if (found->UIType != type) {
        LogError(fmt::format("[UIIcon.{}]Non Fit Type. UIType: {}", member, EnumToString(found->UIType)));
        return nullptr;
    }
    return found;
}

Engine::Image* UIIcon::GetUIImage(IconUnitTypeEnum unit) {
    UIIconUnit* found = FindUnitOf(unit, UIIconUnit::UIElementType::Image, "GetUIImage");
    return found ? found->TargetUIObject().GetComponent<Engine::Image>() : nullptr;
}

Engine::Text* UIIcon::GetUIText(IconUnitTypeEnum unit) {
    UIIconUnit* found = FindUnitOf(unit, UIIconUnit::UIElementType::Text, "GetUIText");
    return found ? found->TargetUIObject().GetComponent<Engine::Text>() : nullptr;
}

Engine::SceneObject* UIIcon::GetOther(IconUnitTypeEnum unit) {
    UIIconUnit* found = FindUnitOf(unit, UIIconUnit::UIElementType::Other, "GetOther");
    return found ? &found->TargetUIObject() : nullptr;
}

// When the part is missing or of the wrong kind, two errors are logged: the cause from FindUnitOf,
// then this one. The other setters work the same way.
void UIIcon::SetImageSprite(IconUnitTypeEnum unit, std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* image = GetUIImage(unit))
        image->SetSprite(sprite);
    else
        LogError("[UIIcon.SetImageSprite]SetImageSprite fail.");
}

void UIIcon::SetImageColor(IconUnitTypeEnum unit, const Engine::Color& color) {
    if (Engine::Image* image = GetUIImage(unit))
        image->SetTint(color);
    else
        LogError("[UIIcon.SetImageColor]SetImageColor fail.");
}

void UIIcon::SetTextText(IconUnitTypeEnum unit, const std::string& text) {
    if (Engine::Text* label = GetUIText(unit))
        label->SetValue(text);
    else
        LogError("[UIIcon.SetTextText]SetTextText fail.");
}

void UIIcon::SetTextColor(IconUnitTypeEnum unit, const Engine::Color& color) {
    if (Engine::Text* label = GetUIText(unit))
        label->SetTint(color);
    else
        LogError("[UIIcon.SetTextColor]SetTextColor fail.");
}

// The pointer leads into the map. A later Set under the same key replaces the value in place, so a
// pointer kept by the caller then shows the new data.
const std::any* UIIcon::GetAny(int32_t key) const {
    const auto found = _iconData.find(key);
    return found == _iconData.end() ? nullptr : &found->second;
}

void UIIcon::SetParent(Engine::SceneObject* parent) {
    Owner().SetParent(parent, Engine::Keep::LocalPose);
}

void UIIcon::DestroySelf(bool isImmediate) {
    if (isImmediate)
        Owner().DestroyNow();
    else
        Owner().Destroy();
}

void UIIcon::Describe(Engine::Schema& schema) {
    schema("IconType", _iconType)("DefaultContent", _defaultContent);
}

// The result points into the settings vector, so adding or clearing settings can invalidate it;
// use it at once rather than keeping it.
const UIIconConfig::IconSetting* UIIconConfig::GetIconSetting(IconTypeEnum type) const {
    const auto found = std::ranges::find(_iconSettings, type, &IconSetting::IconType);
    return found == _iconSettings.end() ? nullptr : &*found;
}

bool UIIconConfig::AddIconSetting(IconTypeEnum type, std::vector<IconUnitTypeEnum> units) {
    // The existing setting wins. A second one for the type would never be found, as the lookup
    // stops at the first match.
    if (GetIconSetting(type)) {
        Engine::EngineLog::Error(
            fmt::format("[UIIconConfig.AddIconSetting]Duplicate IconType. iconType: {0}", EnumToString(type)));
        return false;
    }
    _iconSettings.push_back({type, std::move(units)});
    return true;
}

void UIIconConfig::ClearupUIIconConfig() {
    // A setting goes when its type value has no enumerator name.
    std::erase_if(_iconSettings, [](const IconSetting& setting) { return EnumName(setting.IconType).empty(); });
}

void UIIconConfig::IconSetting::Describe(Engine::Schema& schema) {
    schema("IconType", IconType)("ContentUnit", ContentUnit);
}

void UIIconConfig::Describe(Engine::Schema& schema) {
    schema("IconSettings", _iconSettings);
}

void UIIconTypeConfig::Describe(Engine::Schema& schema) {
    schema("IconType", IconType)("IconUnitType", IconUnitType)("IconCustomDataType", IconCustomDataType)(
        "IconQualityColor", IconQualityColor);
}

void IconResourcesConfig::AtlasAndSpriteName::Describe(Engine::Schema& schema) {
    schema("AtlasName", AtlasName)("SpriteName", SpriteName);
}

void IconResourcesConfig::ChestSpriteFileName::Describe(Engine::Schema& schema) {
    schema("EnumName", EnumName)("OpenChest", OpenChest)("CloseChest", CloseChest);
}

const IconResourcesConfig::ChestSpriteFileName&
IconResourcesConfig::Entry(UIIconResourcesEnum::ChestSpriteEnum chest) const {
    // The bound is the length of the authored list, not of the enum. With three entries, values 0
    // to 2 pass and Database_Green, which is 3, throws. EnumName is not compared, so the list must
    // keep the enum's order.
    const auto index = static_cast<int32_t>(chest);
    if (index < 0 || index >= static_cast<int32_t>(ChestSpriteTypeEnum.size()))
        throw std::invalid_argument(fmt::format("No chest sprites for chest {}.", index));
    return ChestSpriteTypeEnum[index];
}

// Uses SpriteName whole, including any sheet part: folder "Chests" and sprite "box#open" give
// "Chests/box#open".
std::string IconResourcesConfig::GetChestSpritePath(UIIconResourcesEnum::ChestSpriteEnum chest, bool isOpen) const {
    const ChestSpriteFileName& entry = Entry(chest);
    return ChestSpriteFolderPath + "/" + (isOpen ? entry.OpenChest : entry.CloseChest).SpriteName;
}

std::shared_ptr<Engine::Sprite> IconResourcesConfig::LoadChestSprite(UIIconResourcesEnum::ChestSpriteEnum chest,
                                                                     bool isOpen) {
    const IconResourcesConfig* config = Instance();
    if (!config)
        throw InvalidOperationError("There is no icon resources configuration.");
    // A reference rather than a copy, because the name searched for below is a view into this
    // SpriteName. For "box#open" the mark is at 3, so the view starts at 4 and reads "open".
    // Without a mark, find returns npos, adding 1 wraps to 0, and the whole name is used.
    const AtlasAndSpriteName& names = isOpen ? config->Entry(chest).OpenChest : config->Entry(chest).CloseChest;
    const auto sheet =
        Engine::Resources::Find<Engine::SpriteAtlas>(config->ChestSpriteFolderPath + "/" + names.AtlasName);
    // The sprite's name is its address within the sheet: the part after the sheet's name and "#".
    const std::string_view wanted = std::string_view(names.SpriteName).substr(names.SpriteName.find('#') + 1);
    std::shared_ptr<Engine::Sprite> found;
    // Matches are counted through the whole sheet instead of stopping at the first, so that a
    // duplicate name is noticed.
    int matches = 0;
    // A sheet that was not found is treated as an empty one, which leaves the count at 0.
    for (const auto& [name, sprite] : sheet ? sheet->Sprites() : decltype(sheet->Sprites()){}) {
        if (name == wanted) {
            found = sprite;
            ++matches;
        }
    }
    // Zero covers both a missing sheet and an unknown name; the message gives the count but does
    // not tell these two apart.
    if (matches != 1)
        throw InvalidOperationError(
            fmt::format("The chest sheet {} has {} sprites named {}.", names.AtlasName, matches, wanted));
    return found;
}

void IconResourcesConfig::Describe(Engine::Schema& schema) {
    schema("ChestSpriteFolderPath", ChestSpriteFolderPath)("ChestSpriteTypeEnum", ChestSpriteTypeEnum);
}

} // namespace Dravik::ZQ::UI

/*
 * Turns dye ids into material colours on a character's model. Stored dyes come in as id lists,
 * `ColorOf` resolves each id to a colour asset, and `Apply` writes that asset's three colours into
 * the properties of one slot. Two broadcasts reach the same path later: a preview carries a ready
 * colour to the showcase models, while a refresh carries only a character id and makes each
 * matching model look its dyes up again through `OutfitDataHelper`.
 */
#include "client/meta/outfit/CharacterDye.h"
#include "client/meta/outfit/PlayerDefaultItems.h"

#include "client/gamedata/DataTable.h"
#include "client/gamedata/GameDataAssets.h"
#include "client/meta/outfit/OutfitDataHelper.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Schema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/shading/Material.h"
#include "foundation/messaging/MessageManager.h"

namespace Dravik::ZQ {

namespace {

using Gameplay::ZQ::GameData::DataTable;
using Gameplay::ZQ::GameData::ScriptableDyeData;

// The three tables run in parallel: one slot index picks the same channel letter in each, so index
// 1 gives `_ColorG`, `_SpecColorG` and `_ShadeColorG`. Keep their order and length alike, and
// `kSlotCount` equal to that length, since it is the bound checked before they are indexed.
constexpr std::array<const char*, 3> _colorNames{"_ColorR", "_ColorG", "_ColorB"};
constexpr std::array<const char*, 3> _specNames{"_SpecColorR", "_SpecColorG", "_SpecColorB"};
constexpr std::array<const char*, 3> _shadeNames{"_ShadeColorR", "_ShadeColorG", "_ShadeColorB"};
constexpr int32_t kSlotCount = 3;

} // namespace

// Null stands for an id without game data as well as for a dye whose data names no colour asset;
// callers test for it and leave the slot alone.
std::shared_ptr<DyeColorData> CharacterDye::ColorOf(int32_t dyeID) {
    ScriptableDyeData* dye = nullptr;
    if (!DataTable::TryGetData(dyeID, dye) || dye->EditorData.ColorData.IsNullOrEmpty())
        return nullptr;
    return Engine::Resources::Find<DyeColorData>(dye->EditorData.ColorData.Address);
}

void DyeColorData::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("DyeColorDif", DyeColorDif)("DyeColorSpec", DyeColorSpec)("DyeColorShade", DyeColorShade);
}

void CharacterDye::Describe(Engine::Schema& schema) {
    schema("Part", _part);
}

// The pointer is handed on as it is; a null colour is dropped by `Dye` in each receiver.
void CharacterDye::DyeOutfit(int32_t outfitID, int32_t index, DyeColorData* color) {
    MessageManager::Broadcast(MessageKeyDyeCharacter, outfitID, index, color);
}

void CharacterDye::RefreshDye(int32_t characterID) {
    MessageManager::Broadcast(MessageKeyRefreshDyeCharacter, characterID);
}

// Colours nothing by itself: the model changes only when the next `RefreshDye` for this character
// arrives. The id is stored before listening, so the handler has it to compare with from the first
// message on.
void CharacterDye::AddEvent(int32_t characterID) {
    _characterID = characterID;
    _refreshLSubscription.Listen(MessageKeyRefreshDyeCharacter, this, &CharacterDye::RefreshL);
}

void CharacterDye::RefreshL(const int32_t& characterID) {
    if (characterID == _characterID)
        InitializeL(OutfitDataHelper::GetInUseOutfitDyeIDs(characterID));
}

// Does nothing without a renderer or a material, or for an index outside 0 to 2.
void CharacterDye::Apply(int32_t index, const DyeColorData& color) {
    if (!_part || index < 0 || index >= kSlotCount)
        return;
    const std::shared_ptr<Engine::Material> material = _part->OwnMaterial();
    if (!material)
        return;
    // A shader may lack some of these properties; each is tested by itself, so the others are
    // still written.
    const auto set = [&](const char* name, const Color& value) {
        if (material->HasProperty(name))
            material->SetColor(name, value);
    };
    set(_colorNames[index], color.DyeColorDif);
    set(_specNames[index], color.DyeColorSpec);
    set(_shadeNames[index], color.DyeColorShade);
}

// Position in the list is the slot. A list of two leaves slot 2 as it was, and a fourth entry is
// ignored.
void CharacterDye::InitializeS(const std::vector<int32_t>& dyeIDs) {
    for (size_t i = 0; i < dyeIDs.size() && i < kSlotCount; ++i) {
        if (const auto color = ColorOf(dyeIDs[i]))
            Apply(static_cast<int32_t>(i), *color);
    }
}

void CharacterDye::InitializeL(const std::vector<int32_t>& dyeIDs) {
    for (size_t i = 0; i < dyeIDs.size() && i < kSlotCount; ++i) {
        // Goes through the preview handler, which ignores the outfit id, hence the 0. The local
        // `color` keeps the asset alive while its raw pointer is in use.
        if (auto color = ColorOf(dyeIDs[i]))
            Dye(0, static_cast<int32_t>(i), color.get());
    }
}

void CharacterDye::InitializeInShowcase(const std::vector<int32_t>& dyeIDs) {
    InitializeL(dyeIDs);
    _dyeSubscription.Listen(MessageKeyDyeCharacter, this, &CharacterDye::Dye);
}

void CharacterDye::Dye(const int32_t& /*outfitID*/, const int32_t& index, DyeColorData* const& colorData) {
    if (!_part || index >= kSlotCount || !colorData)
        return;
    Apply(index, *colorData);
}

// Starts from white, so a missing renderer, material or property, or a bad index, leaves white in
// the places concerned. The order of the result is diffuse, specular, shade.
std::array<Color, 3> CharacterDye::GetColorsL(int32_t index) const {
    std::array<Color, 3> colors{Color{1, 1, 1, 1}, Color{1, 1, 1, 1}, Color{1, 1, 1, 1}};
    const std::shared_ptr<Engine::Material> material = _part ? _part->SharedMaterial() : nullptr;
    if (!material || index < 0 || index >= kSlotCount)
        return colors;
    const std::array<const char*, 3> names{_colorNames[index], _specNames[index], _shadeNames[index]};
    for (size_t i = 0; i < names.size(); ++i) {
        if (material->HasProperty(names[i]))
            colors[i] = material->GetColor(names[i]);
    }
    return colors;
}

// Both subscriptions call back into this object, so they end with it.
void CharacterDye::OnDestroyed() {
    _dyeSubscription.Reset();
    _refreshLSubscription.Reset();
}

void RegisterOutfit(Engine::TypeRegistry& types) {
    types.Add<DyeColorData, CharacterDye, PlayerDefaultItems>();
}

} // namespace Dravik::ZQ

/*
 * Answers questions about items: their look from a shared configuration, their name and
 * description from localisation, and their owned count from sources that other systems install. An
 * item's kind is worked out from its id, and that kind picks the count source. The configuration
 * and the sources are process-wide, and the first setter called in an engine run hooks the
 * shutdown that clears both.
 */
#include "client/ui/items/ItemUtility.h"

#include "client/ui/localization/LocalizeUtility.h"
#include "engine/assets/Schema.h"
#include "engine/core/FrameLoop.h"
#include "foundation/text/FormatText.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Dravik::ZQ::UI {
namespace {

// Qualities count from 1 while the vector counts from 0. With 5 names, quality 3 gives names[2], 0
// gives the first and 9 the last.
std::string ByQuality(const std::vector<std::string>& names, int32_t quality) {
    // Must come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
    // 1, which std::clamp does not allow.
    if (names.empty())
        return {};
    const int32_t clamped = std::clamp(quality, 1, static_cast<int32_t>(names.size()));
    return names[static_cast<size_t>(clamped - 1)];
}

std::shared_ptr<ItemConfig>& TheConfig() {
    static std::shared_ptr<ItemConfig> config;
    return config;
}

std::map<ItemIDBase, ItemUtility::CountSource>& CountSources() {
    static std::map<ItemIDBase, ItemUtility::CountSource> sources;
    return sources;
}

/// The configuration holds the engine's assets and the sources ask its systems: both belong to the run in which they
/// were set, and an engine started again in the same process sets its own.
void ForgetOnShutdown() {
    static bool isHooked = false;
    // The exchange sets the flag and returns its old value, so only the first call of a run adds
    // the hook.
    if (std::exchange(isHooked, true))
        return;
    Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
        TheConfig() = nullptr;
        CountSources().clear();
        // Lets the next run's first setter add its hook again.
        isHooked = false;
    });
}

} // namespace

std::string ItemConfig::GetQualityBackground(int32_t quality) const {
    return ByQuality(_qualityBackgrounds, quality);
}

std::string ItemConfig::GetQualityIcon(int32_t quality) const {
    return ByQuality(_qualityIcons, quality);
}

std::string ItemConfig::GetAdditionalBuffIcon(int32_t additionalBuffIndex) const {
    // An empty list is turned away here because size() - 1 below would wrap round to a huge
    // number.
    if (additionalBuffIndex < 0 || _additionalBuffIcons.empty())
        return {};
    const auto index = std::min(static_cast<size_t>(additionalBuffIndex), _additionalBuffIcons.size() - 1);
    return _additionalBuffIcons[index];
}

std::shared_ptr<Engine::SpriteAtlas> ItemConfig::GetSpriteAtlas(const std::string& spriteName) {
    if (const auto found = _spriteNameToAtlas.find(spriteName); found != _spriteNameToAtlas.end())
        return found->second;
    for (const auto& atlas : _atlases) {
        // Empty slots in the list are skipped. Atlases are tried in list order, so the earlier one
        // wins when two hold the same name.
        if (atlas && atlas->GetSprite(spriteName)) {
            _spriteNameToAtlas.emplace(spriteName, atlas);
            return atlas;
        }
    }
    return nullptr;
}

void ItemConfig::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("QualityBackgrounds", _qualityBackgrounds)("QualityIcons", _qualityIcons)(
        "AdditionalBuffIcons", _additionalBuffIcons)("Atlases", _atlases);
}

const std::shared_ptr<ItemConfig>& ItemUtility::Config() {
    return TheConfig();
}

void ItemUtility::SetConfig(std::shared_ptr<ItemConfig> config) {
    ForgetOnShutdown();
    if (!TheConfig())
        TheConfig() = std::move(config);
}

void ItemUtility::SetCountSource(ItemIDBase kind, CountSource source) {
    ForgetOnShutdown();
    // A later source replaces the earlier one for its kind, unlike SetConfig, which keeps the
    // first.
    CountSources()[kind] = std::move(source);
}

std::string ItemUtility::GetItemName(int32_t itemID) {
    return LocalizeUtility::GetLocalize(itemID, NameLocalizeIndex);
}

std::string ItemUtility::GetItemDescription(int32_t itemID) {
    return LocalizeUtility::GetLocalize(itemID, DescriptionLocalizeIndex);
}

int32_t ItemUtility::GetItemCount(int32_t itemID) {
    // Id 10700012 divided by 10000 gives 1070, which is Currency.
    const ItemIDBase kind = AttrDataUtility::GetItemAttrIDType(itemID);
    // Only these kinds are counted; outfit materials, skins and colorants are not, whatever the player owns.
    if (kind != ItemIDBase::Currency && kind != ItemIDBase::LuckyBag && kind != ItemIDBase::BattleItem)
        return 0;
    const auto source = CountSources().find(kind);
    // An installed but empty function also counts as 0, since calling it would throw.
    return source != CountSources().end() && source->second ? source->second(itemID) : 0;
}

std::string ItemUtility::GetPercentageText(float value) {
    // In single precision, shown with at most seven significant digits: 0.3 is "30%", not "30.000002%".
    const float percent = value * _hundred;
    return FormatText(Percentage, fmt::format("{:.7g}", percent));
}

} // namespace Dravik::ZQ::UI

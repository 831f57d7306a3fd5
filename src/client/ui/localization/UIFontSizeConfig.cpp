/*
 * Sets a text element's font size, and on request its height, from a list of sizes held in an
 * asset. At Start the helper passes its size id to the config, whose two getters resolve it
 * through Entry, so size and height come from the same entry.
 */
#include "client/ui/localization/UIFontSizeConfig.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "foundation/logging/ShareLogger.h"

#include <algorithm>

namespace Dravik::ZQ::UI {

void UIFontSizeConfig::FontSizeType::Describe(Engine::Schema& schema) {
    schema("FontSizeName", FontSizeName)("FontSize", FontSize)("RectHight", RectHight);
}

const UIFontSizeConfig::FontSizeType* UIFontSizeConfig::Entry(int32_t typeID) const {
    // The empty case has to leave first: with no entries the upper bound would be -1, below the
    // lower one, which std::clamp does not allow. With three entries, id 7 gives the last and -2
    // the first.
    if (FontSizeTypes.empty())
        return nullptr;
    return &FontSizeTypes[static_cast<size_t>(std::clamp(typeID, 0, static_cast<int32_t>(FontSizeTypes.size()) - 1))];
}

int32_t UIFontSizeConfig::GetFontSize(int32_t typeID) const {
    const FontSizeType* entry = Entry(typeID);
    return entry ? entry->FontSize : 0;
}

float UIFontSizeConfig::GetRectHight(int32_t typeID) const {
    const FontSizeType* entry = Entry(typeID);
    // A font size of 30 with an authored height of 24 gives 30.
    return entry ? std::max(entry->RectHight, static_cast<float>(entry->FontSize)) : 0;
}

void UIFontSizeConfig::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("FontSizeTypes", FontSizeTypes);
}

void UIFontSizeHelper::Describe(Engine::Schema& schema) {
    schema("FontSizeID", _fontSizeID)("Config", _config)("AutomaticHeight", _automaticHeight)("Target", _target);
}

void UIFontSizeHelper::Start() {
    if (!_config) {
        ShareLogger::Instance()->Error("_config is null.");
        SetEnabled(false);
    }
    Apply();
}

void UIFontSizeHelper::Apply() {
    if (!IsEnabled() || !_config)
        return;
    if (!_target)
        _target = Owner().GetComponent<Engine::Text>();
    if (!_target)
        return;
    _target->SetBlocksPointer(false);
    _target->SetOverflow(Engine::TextOverflow::Ellipsis);
    _target->SetFontSize(static_cast<float>(_config->GetFontSize(_fontSizeID)));
    if (_automaticHeight)
        Engine::UIRect::Of(_target->Owner()).SetHeight(_config->GetRectHight(_fontSizeID));
}

} // namespace Dravik::ZQ::UI

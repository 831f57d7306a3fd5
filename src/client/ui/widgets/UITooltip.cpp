/*
 * Looks up tip texts by id and shows them in a panel while a control is pressed or selected.
 * Pointer and selection events lead to Show, which picks an id provider and a text source, writes
 * the title, its colour and the description, and then activates the panel. TooltipDataUtilities is
 * one such source, backed by a map that has to be filled before its tips are asked for. A static
 * pointer shared by all tooltips remembers the one shown last, so that the next Show can hide it.
 */
#include "client/ui/widgets/UITooltip.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/ShareLogger.h"

#include <fmt/format.h>

namespace Dravik::ZQ::UI {

void SimpleToolTipIDProvider::Describe(Engine::Schema& schema) {
    schema("TooltipID", TooltipID);
}

void TooltipDataUtilities::AddTipData(int32_t tipID, std::string titleText, std::string descriptionText,
                                      int32_t colorIndex) {
    // Asks ContainTipData and not Find, which would log a warning for every new id.
    if (ContainTipData(tipID)) {
        ShareLogger::Instance()->Error(fmt::format("Tip ID [{0}] already exists.", tipID));
        return;
    }
    _tipDataDict.emplace(tipID, TipData{tipID, std::move(titleText), std::move(descriptionText), colorIndex});
}

bool TooltipDataUtilities::TryGetTipData(int32_t tipID, TipData& tipData) const {
    const TipData* found = Find(tipID);
    // For a missing id the caller's `tipData` keeps its former content; only the result tells.
    if (found)
        tipData = *found;
    return found != nullptr;
}

// The lookup behind all the getters. Every miss logs its own warning, so one Show of a missing id
// with both texts present logs three: for title, colour and description.
const TooltipDataUtilities::TipData* TooltipDataUtilities::Find(int32_t id) const {
    const auto found = _tipDataDict.find(id);
    if (found != _tipDataDict.end())
        return &found->second;
    ShareLogger::Instance()->Warn(fmt::format("Tip data of ID [{0}] is missing.", id));
    return nullptr;
}

std::string TooltipDataUtilities::GetDescriptionText(int32_t id) const {
    const TipData* tip = Find(id);
    return tip ? tip->DescriptionText : std::string();
}

std::string TooltipDataUtilities::GetTitleText(int32_t id) const {
    const TipData* tip = Find(id);
    return tip ? tip->TitleText : std::string();
}

Engine::Color TooltipDataUtilities::GetTitleTextColor(int32_t id) const {
    const TipData* tip = Find(id);
    if (!tip)
        return Engine::Color::Black;
    switch (tip->ColorIndex) {
    case 1: return {0, 1, 0, 1};
    case 2: return {0, 0, 1, 1};
    case 3: return Engine::Color::FromBytes(162, 32, 255);
    case 4: return Engine::Color::FromBytes(255, 215, 0);
    default: return Engine::Color::White;
    }
}

UITooltip& UITooltip::Get(Engine::SceneObject& target) {
    auto* tooltip = target.GetComponent<UITooltip>();
    return tooltip ? *tooltip : target.AddComponent<UITooltip>();
}

void UITooltip::SetTooltipGo(Engine::SceneObject& panel) {
    _tipGO = &panel;
    // A child that is missing or has no text component gives null, and Show then skips that part.
    const auto textOf = [&panel](std::string_view name) -> Engine::Text* {
        Engine::SceneObject* child = panel.FindDescendant(name);
        return child ? child->GetComponent<Engine::Text>() : nullptr;
    };
    _titleText = textOf("Title Text");
    _descriptionText = textOf("Description Text");
}

void UITooltip::Show() {
    // Has to come before the panel is activated below: tooltips may share one panel, and hiding
    // the previous one later would switch it off again.
    if (_lastToolTip)
        _lastToolTip->Hide();
    ITextContent* source = ContentProvider.get();
    // An object assigned to this tooltip overrides the shared provider, but only if it really
    // carries a text source; otherwise the shared one stays in use.
    if (_constContentProviderGo) {
        if (auto* own = _constContentProviderGo->GetComponent<ITextContent>())
            source = own;
    }
    // The tooltip's own id is the default, replaced in the same way by a key component on the
    // assigned object.
    const IIntKey* provider = &_tipIDProvider;
    if (_constTipIDProviderGo) {
        if (const auto* own = _constTipIDProviderGo->GetComponent<IIntKey>())
            provider = own;
    }
    // Without any source the texts keep what they showed before, and the panel still opens.
    if (source) {
        const int32_t id = provider->GetKey();
        if (_titleText) {
            _titleText->SetValue(source->GetTitleText(id));
            _titleText->SetTint(source->GetTitleTextColor(id));
        }
        if (_descriptionText)
            _descriptionText->SetValue(source->GetDescriptionText(id));
    }
    if (_tipGO)
        _tipGO->SetActive(true);
    _lastToolTip = this;
}

void UITooltip::Hide() {
    if (_tipGO)
        _tipGO->SetActive(false);
    // Hiding a tooltip that is no longer the last one must not forget the one that is.
    if (_lastToolTip == this)
        _lastToolTip = nullptr;
}

void UITooltip::OnDestroyed() {
    // The static pointer does not own the tooltip; left in place, it would make the next Show call
    // Hide on a destroyed object.
    if (_lastToolTip == this)
        _lastToolTip = nullptr;
}

void UITooltip::Describe(Engine::Schema& schema) {
    schema("ConstTipIDProviderGo", _constTipIDProviderGo)("ConstContentProviderGo", _constContentProviderGo)(
        "TipIDProvider", _tipIDProvider)("TipGO", _tipGO)("TitleText", _titleText)("DescriptionText", _descriptionText);
}

} // namespace Dravik::ZQ::UI

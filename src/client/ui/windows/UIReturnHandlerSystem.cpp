/*
 * Keeps the open windows in one ordered list and passes the back action to the first of them. The
 * order is settled at insertion, so reading the first entry is enough later. Entries whose
 * component has been destroyed are dropped before the front is read, so their raw pointers are not
 * called.
 */
#include "client/ui/windows/UIReturnHandlerSystem.h"

#include "foundation/logging/ShareLogger.h"

#include <algorithm>
#include <fmt/format.h>

namespace Dravik::ZQ::UI {

int UIReturnHandlerSystem::ReturnableUnitComparer::Compare(const ReturnableUnitType& x, const ReturnableUnitType& y) {
    if (x.Type != y.Type)
        return x.Type < y.Type ? -1 : 1;
    if (x.Priority != y.Priority)
        return x.Priority > y.Priority ? -1 : 1;
    return 1;
}

void UIReturnHandlerSystem::AddReturnableUnit(IUIReturnableUnit* unit, WindowType windowType, int32_t priority) {
    if (!unit) {
        ShareLogger::Instance()->Error("Can't add null unit.");
        return;
    }
    if (std::ranges::any_of(_units, [unit](const Entry& entry) { return entry.Unit == unit; })) {
        ShareLogger::Instance()->Warn("Has already added!");
        return;
    }
    const ReturnableUnitType key{windowType, priority};
    // The new key goes before the first entry that compares above 0. With Common 5 and Common 3
    // listed, another Common 3 gets -1 and then 1, and lands between them.
    const auto place = std::ranges::find_if(
        _units, [&](const Entry& entry) { return ReturnableUnitComparer::Compare(entry.Key, key) > 0; });
    // A unit that is no component has no life to watch, so it stays until it is removed or the
    // list is cleared.
    auto* component = dynamic_cast<Engine::Component*>(unit);
    _units.insert(place, {key, unit, Engine::Ref<Engine::Component>(component), component != nullptr});
}

void UIReturnHandlerSystem::RemoveReturnableUnit(IUIReturnableUnit* unit) {
    const auto found = std::ranges::find_if(_units, [unit](const Entry& entry) { return entry.Unit == unit; });
    if (found == _units.end()) {
        ShareLogger::Instance()->Warn(fmt::format("Can't find unit : {0}", fmt::ptr(unit)));
        return;
    }
    _units.erase(found);
}

void UIReturnHandlerSystem::Clear() {
    _units.clear();
}

void UIReturnHandlerSystem::OnPressReturn() {
    DropDestroyed();
    if (!_units.empty())
        CloseFirst();
}

IUIReturnableUnit* UIReturnHandlerSystem::First() {
    DropDestroyed();
    return _units.empty() ? nullptr : _units.front().Unit;
}

void UIReturnHandlerSystem::DropDestroyed() {
    std::erase_if(_units, [](const Entry& entry) { return entry.IsGone(); });
}

void UIReturnHandlerSystem::CloseFirst() {
    // A copy, because the handler may remove its own unit and so erase the entry.
    const Entry first = _units.front();
    if (!first.Unit) {
        ShareLogger::Instance()->Error("Current Returnable data has error.");
        return;
    }
    first.Unit->OnReturnBtnHandler();
}

void UIReturnHandlerSystem::PrintAllUnit() const {
    for (const Entry& entry : _units)
        ShareLogger::Instance()->Info(fmt::format("{0} {1}", EnumToString(entry.Key.Type), entry.Key.Priority));
}

} // namespace Dravik::ZQ::UI

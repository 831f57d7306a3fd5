/*
 * Fills grids of selectable slots and keeps them findable by data id. The controller's Initialize
 * takes its slots from a fixed list or from a pool, then runs each slot's own Initialize, which
 * resets the slot and calls back into InitSlot; there the screen's callback fills the slot before
 * the controller registers it and subscribes to it. From then on a click travels from the slot
 * through OnSlotClick to the authored click event, and a changed id travels through
 * OnSlotDataIDChange into the id map. Slots and controller share the slot's data id as the key, so
 * the map has to follow each change of it.
 */
#include "client/ui/widgets/UISelectable.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

#include <stdexcept>

namespace Dravik::ZQ::UI {
namespace {

/// A negative index is the caller's mistake, as it would be for any array.
void CheckIndex(int32_t index) {
    if (index < 0)
        throw std::out_of_range("The index must not be negative.");
}

} // namespace

void UISelectableSlot::SetDataID(int32_t id) {
    // The new id is stored before the event goes out: OnSlotDataIDChange reads the new id from the
    // slot and gets only the old one as an argument.
    const int32_t old = std::exchange(_dataID, id);
    OnDataIDChange(old, this);
}

void UISelectableSlot::SetDataGuid(std::string guid) {
    // Listeners receive the old key by reference, so it is held in a local that lives until they
    // have all returned.
    const std::string old = std::exchange(_dataGuid, std::move(guid));
    OnDataGuidChange(old, this);
}

void UISelectableSlot::Initialize(const std::function<void(UISelectableSlot*)>& onInit, int32_t index) {
    // Without this, a slot that is initialized again would report each click once more for every
    // earlier round, because InitSlot adds the controller's listener each time.
    OnClick.Clear();
    // Cleared before ActiveUsingMark(false) below, so listeners of the previous round do not hear
    // of this reset.
    OnUsingActive.Clear();
    _slotIndex = index;
    ActiveSelectedMark(false);
    ActiveUsingMark(false);
    if (onInit)
        onInit(this);
    // Set only after the callback, which can therefore ask FirstInitialize() whether to do
    // one-time setup.
    _firstInitialize = false;
}

void UISelectableSlot::ActiveSelectedMark(bool active) {
    if (_selectedMark)
        _selectedMark->SetActive(active);
}

void UISelectableSlot::ActiveUsingMark(bool active) {
    if (_usingMark)
        _usingMark->SetActive(active);
    OnUsingActive(this, active);
}

bool UISelectableSlot::TryGetImage(int32_t index, AtlasImage*& image) const {
    CheckIndex(index);
    // Nulled before the range check, so a false result leaves no stale pointer. With two images,
    // index 2 gives false; index 1 gives true even if that entry is empty, so the pointer needs
    // its own check.
    image = nullptr;
    if (static_cast<size_t>(index) >= _images.size())
        return false;
    image = _images[index].Get();
    return true;
}

bool UISelectableSlot::TryGetText(int32_t index, Engine::Text*& text) const {
    CheckIndex(index);
    text = static_cast<size_t>(index) < _texts.size() ? _texts[index].Get() : nullptr;
    return text != nullptr;
}

bool UISelectableSlot::TryGetTween(int32_t index, Engine::TweenAnimation*& tween) const {
    CheckIndex(index);
    tween = static_cast<size_t>(index) < _animations.size() ? _animations[index].Get() : nullptr;
    return tween != nullptr;
}

// An index past the end or an empty entry does nothing, but a negative index still throws, through
// TryGetTween.
void UISelectableSlot::PlayAnimation(int32_t index) {
    Engine::TweenAnimation* tween = nullptr;
    if (TryGetTween(index, tween))
        tween->Restart();
}

void UISelectableSlot::RewindAnimation(int32_t index) {
    Engine::TweenAnimation* tween = nullptr;
    if (TryGetTween(index, tween))
        tween->Rewind();
}

void UISelectableSlot::Describe(Engine::Schema& schema) {
    schema("DataID", _dataID)("DataGuid", _dataGuid)("Images", _images)("Texts", _texts)("Animations", _animations)(
        "SelectedMark", _selectedMark)("UsingMark", _usingMark);
}

void UISelectableControllerSetting::Describe(Engine::Schema& schema) {
    schema("IsCountFixed", IsCountFixed)("Slots", Slots)("ReusePool", ReusePool);
}

// Creates the setting on first use, which is why the member is mutable: const callers such as
// Slots() and the schema in Describe both get a real object, never null.
UISelectableControllerSetting& UISelectableController::Setting() const {
    if (!_setting)
        _setting = std::make_unique<UISelectableControllerSetting>();
    return *_setting;
}

void UISelectableController::Initialize(const std::function<void(UISelectableSlot*)>& onInitializeSlot,
                                        int32_t slotCount) {
    UISelectableControllerSetting& setting = Setting();
    // The ids of the previous round go first; InitSlot registers the current ones below.
    _slots.clear();
    // With a fixed count, `slotCount` is ignored and the authored list is used as it stands.
    if (!setting.IsCountFixed) {
        ClearSlots();
        SpawnSlots(slotCount);
    }
    for (size_t i = 0; i < setting.Slots.size(); ++i) {
        UISelectableSlot* slot = setting.Slots[i].Get();
        if (!slot)
            continue;
        slot->Owner().SetActive(true);
        // Capturing the callback by reference is enough, since the slot calls it before Initialize
        // returns. The index is the position in the list, gaps included: for a list of A, empty,
        // C, the slots get 0 and 2.
        slot->Initialize([this, &onInitializeSlot](UISelectableSlot* init) { InitSlot(init, onInitializeSlot); },
                         static_cast<int32_t>(i));
    }
}

void UISelectableController::ClearSlots() {
    UISelectableControllerSetting& setting = Setting();
    // Without a pool the list is left untouched, not emptied, so slots already in it are
    // initialized again.
    if (!setting.ReusePool)
        return;
    for (const auto& slot : setting.Slots) {
        if (!slot)
            continue;
        slot->Owner().SetActive(false);
        setting.ReusePool->Despawn(*slot);
    }
    setting.Slots.clear();
}

void UISelectableController::SpawnSlots(int32_t slotCount) {
    UISelectableControllerSetting& setting = Setting();
    if (!setting.ReusePool)
        return;
    for (int32_t i = 0; i < slotCount; ++i) {
        UISelectableSlot* slot = setting.ReusePool->Spawn<UISelectableSlot>();
        // A failed spawn is skipped, so the list can end up shorter than `slotCount`. A count of
        // zero or less spawns nothing.
        if (!slot)
            continue;
        // Moving each slot to the end in turn keeps later slots behind earlier ones, wherever a
        // reused object stood before.
        slot->Owner().MoveToLastSibling();
        slot->Owner().SetActive(true);
        setting.Slots.emplace_back(slot);
    }
}

void UISelectableController::InitSlot(UISelectableSlot* slot,
                                      const std::function<void(UISelectableSlot*)>& onInitializeSlot) {
    // Has to run before the registration below, because this is where the screen can give the slot
    // its id. Slots that end with equal ids, such as several still at the initial -1, share one
    // key, and the last one initialized holds it.
    if (onInitializeSlot)
        onInitializeSlot(slot);
    _slots[slot->DataID()] = slot;
    slot->OnClick.Add(this, &UISelectableController::OnSlotClick);
    // Initialize keeps the id listeners, so every further Initialize of this slot adds one more; they agree.
    slot->OnDataIDChange.Add(Delegate<int32_t, UISelectableSlot*>(
        this, [this](int32_t oldID, UISelectableSlot* changed) { OnSlotDataIDChange(oldID, changed); }));
}

void UISelectableController::OnSlotClick(UISelectableSlot* slot) {
    // Stored before the event, so listeners that ask Selected() already get this slot.
    _selected = slot;
    _clickEvent(slot);
}

void UISelectableController::OnSlotDataIDChange(int32_t oldID, UISelectableSlot* slot) {
    // An id already in the map passes to the slot that took it last. Say A has 5 and B has 6:
    // giving A the id 6 points key 6 at A. When B then moves to 7, key 6 stays, as it now holds A,
    // and key 7 is added for B.
    if (const auto found = _slots.find(slot->DataID()); found != _slots.end()) {
        found->second = slot;
        return;
    }
    // The old id may already stand for another slot, when this one was filled with that slot's id before.
    if (const auto old = _slots.find(oldID); old != _slots.end() && old->second.Get() == slot)
        _slots.erase(old);
    _slots[slot->DataID()] = slot;
}

bool UISelectableController::TryGetSlot(int32_t dataID, UISelectableSlot*& slot) const {
    const auto found = _slots.find(dataID);
    slot = found == _slots.end() ? nullptr : found->second.Get();
    return slot != nullptr;
}

void UISelectableController::Describe(Engine::Schema& schema) {
    schema("Setting", Setting())("ClickEvent", _clickEvent);
}

} // namespace Dravik::ZQ::UI

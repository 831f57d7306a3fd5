#pragma once

#include "client/assets/pools/ReusePools.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ::UI {

/// One cell of a grid that the player selects and equips: images, texts and tweens that the screen fills by index, a
/// selected mark, an in-use mark, and the id and key of the data it shows.
class UISelectableSlot final : public Engine::Component, public Engine::IPressListener {
public:
    Event<UISelectableSlot*> OnClick;
    /// With the id before the change; raised also when the id stays.
    Event<int32_t, UISelectableSlot*> OnDataIDChange;
    Event<const std::string&, UISelectableSlot*> OnDataGuidChange;
    Event<UISelectableSlot*, bool> OnUsingActive;

    int32_t SlotIndex() const { return _slotIndex; }
    int32_t DataID() const { return _dataID; }
    void SetDataID(int32_t id);
    const std::string& DataGuid() const { return _dataGuid; }
    void SetDataGuid(std::string guid);
    bool FirstInitialize() const { return _firstInitialize; }

    /// Drops the listeners of clicks and of the in-use mark, hides both marks and lets `onInit` fill the slot.
    void Initialize(const std::function<void(UISelectableSlot*)>& onInit, int32_t index);
    void ActiveSelectedMark(bool active);
    /// Tells OnUsingActive also when there is no mark.
    void ActiveUsingMark(bool active);

    /// True for an index inside the list, also when its entry is empty.
    bool TryGetImage(int32_t index, AtlasImage*& image) const;
    /// True only for a filled entry.
    bool TryGetText(int32_t index, Engine::Text*& text) const;
    bool TryGetTween(int32_t index, Engine::TweenAnimation*& tween) const;
    void PlayAnimation(int32_t index);
    void RewindAnimation(int32_t index);

    void Describe(Engine::Schema& schema) override;

private:
    void OnPointerClick(const Engine::PointerEvent&) override { OnClick(this); }

    int32_t _slotIndex = -1;
    int32_t _dataID = -1;
    std::string _dataGuid;
    bool _firstInitialize = true;
    std::vector<Engine::Ref<AtlasImage>> _images;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    std::vector<Engine::Ref<Engine::TweenAnimation>> _animations;
    Engine::Ref<Engine::SceneObject> _selectedMark;
    Engine::Ref<Engine::SceneObject> _usingMark;
};

/// Where a controller's slots come from: a fixed authored list, or a pool that gives as many as are asked for.
struct UISelectableControllerSetting {
    bool IsCountFixed = false;
    std::vector<Engine::Ref<UISelectableSlot>> Slots;
    Engine::Ref<ObjectReusePool> ReusePool;

    void Describe(Engine::Schema& schema);
};

/// The slot clicked, for authored listeners.
using UISelectableClickEvent = Engine::AuthoredEvent<UISelectableSlot*>;

/// A grid of selectable slots: prepares them, lets the screen fill each, finds them by data id and reports clicks.
class UISelectableController final : public Engine::Component {
public:
    /// Without a fixed count, returns every slot to the pool and takes `slotCount` fresh ones first.
    void Initialize(const std::function<void(UISelectableSlot*)>& onInitializeSlot, int32_t slotCount);
    bool TryGetSlot(int32_t dataID, UISelectableSlot*& slot) const;
    /// The slot clicked last.
    UISelectableSlot* Selected() const { return _selected.Get(); }
    const std::vector<Engine::Ref<UISelectableSlot>>& Slots() const { return Setting().Slots; }
    UISelectableClickEvent& ClickEvent() { return _clickEvent; }

    void Describe(Engine::Schema& schema) override;

private:
    UISelectableControllerSetting& Setting() const;
    void ClearSlots();
    void SpawnSlots(int32_t slotCount);
    void InitSlot(UISelectableSlot* slot, const std::function<void(UISelectableSlot*)>& onInitializeSlot);
    void OnSlotClick(UISelectableSlot* slot);
    void OnSlotDataIDChange(int32_t oldID, UISelectableSlot* slot);

    mutable std::unique_ptr<UISelectableControllerSetting> _setting;
    UISelectableClickEvent _clickEvent;
    Engine::Ref<UISelectableSlot> _selected;
    std::map<int32_t, Engine::Ref<UISelectableSlot>> _slots;
};

} // namespace Dravik::ZQ::UI

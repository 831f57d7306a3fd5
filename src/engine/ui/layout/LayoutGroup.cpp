/*
 * Measures a group's children and hands each its slot. Both measuring and assigning collect the
 * items afresh, take the padding off before asking the subclass, and leave the arrangement itself
 * to ContentWidth, ContentHeight and Slots.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/assets/Schema.h"
#include "engine/ui/canvas/UIRect.h"

namespace Dravik::Engine {

void LayoutGroup::Describe(Schema& schema) {
    schema("Padding", _padding)("Align", _alignment);
}

float LayoutGroup::PreferredWidth() {
    return ContentWidth(CollectItems()) + _padding.Total().x;
}

float LayoutGroup::PreferredHeight(float width) {
    return ContentHeight(CollectItems(), width - _padding.Total().x) + _padding.Total().y;
}

void LayoutGroup::AssignSlots(const Rect& area) {
    const std::vector<UIRect*> items = CollectItems();
    const std::vector<Rect> slots = Slots(items, _padding.Shrink(area));
    // The subclass must return at least one slot per item, in item order, as the two lists are
    // paired by index.
    for (size_t index = 0; index < items.size(); ++index)
        items[index]->_slot = slots[index];
}

std::vector<UIRect*> LayoutGroup::CollectItems() const {
    std::vector<UIRect*> items;
    items.reserve(Owner().Children().size());
    for (SceneObject* child : Owner().Children()) {
        if (!child->IsActiveSelf())
            continue;
        if (UIRect& rect = UIRect::Of(*child); !rect.IgnoresLayout())
            items.push_back(&rect);
    }
    return items;
}

} // namespace Dravik::Engine

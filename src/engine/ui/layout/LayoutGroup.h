#pragma once

#include "engine/ui/canvas/Alignment.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/mesh/Edges.h"

#include <span>
#include <vector>

namespace Dravik::Engine {

/// Places the active children of its object, but for those that ignore layouts.
class LayoutGroup : public Widget {
public:
    const Edges& Padding() const { return _padding; }
    void SetAlignment(Alignment alignment) { Assign(_alignment, alignment); }

    float PreferredWidth() final;
    float PreferredHeight(float width) final;
    void AssignSlots(const Rect& area);

    void Describe(Schema& schema) override;

protected:
    using Items = std::span<UIRect* const>;

    explicit LayoutGroup(Alignment alignment) : _alignment(alignment) {}

    /// These see the area inside the padding. A slot includes its item's margin.
    virtual float ContentWidth(Items items) const = 0;
    virtual float ContentHeight(Items items, float width) const = 0;
    virtual std::vector<Rect> Slots(Items items, const Rect& area) const = 0;

    Alignment _alignment;

private:
    std::vector<UIRect*> CollectItems() const;

    Edges _padding;
};

} // namespace Dravik::Engine

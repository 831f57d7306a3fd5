#pragma once

#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/mesh/Edges.h"

#include <deque>
#include <functional>
#include <vector>

namespace Dravik::Engine {

/// A scroll view over any number of equal cells that keeps objects only for those in view. They are copies of `Item`,
/// whose rectangle gives their length; `Lanes` of them stand side by side.
class RecycledList : public ScrollView {
public:
    using Bind = std::function<void(SceneObject& item, int index)>;

    /// After an item is bound; the flag tells whether it extends the start of the view and not its end.
    Event<SceneObject&, bool> OnItemAdded;
    /// As an item leaves the start (true) or the end of the view, before it is put aside.
    Event<SceneObject&, bool> OnItemRemoved;

    /// Starts at the first cell. `bind` fills an item whenever a cell comes into view.
    void Show(int count, Bind bind);
    /// Binds the cells in view anew and keeps the position.
    void SetCount(int count);
    void Clear() { Show(0, {}); }
    int Count() const { return _count; }

    /// Null while that cell is out of view.
    SceneObject* ItemAt(int index) const;
    void ScrollToCell(int index) { ScrollTo(DistanceOf(index)); }

    void Describe(Schema& schema) override;

protected:
    void Awake() override;
    void OnSettled() override;
    SceneObject& DefaultContent() override;

private:
    int Axis() const;
    float CellLength() const;
    Vec2 DistanceOf(int index) const;
    int End() const { return _first + static_cast<int>(_shown.size()); }
    void AddCell(bool atStart);
    void RemoveCell(bool atStart);
    void PlaceItem(SceneObject& item, int index) const;

    Ref<SceneObject> _item;
    float _spacing = 0;
    int _lanes = 1;
    Edges _padding;

    int _count = 0;
    Bind _bind;
    int _first = 0;
    std::deque<Ref<SceneObject>> _shown;
    std::vector<Ref<SceneObject>> _spare;
};

} // namespace Dravik::Engine

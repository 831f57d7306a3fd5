/*
 * Keeps live objects for the cells that overlap the view and reuses them while it scrolls.
 * SetCount sizes the content for the full count; OnSettled then works out which indices are wanted
 * and adds or removes cells at either end until _shown matches. _shown holds consecutive indices
 * from _first on, which ItemAt and End rely on, and removed cells wait in _spare for their next
 * use. A list with a count above zero needs its item, whose rectangle gives the cell length.
 */
#include "engine/ui/controls/RecycledList.h"

#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/canvas/UIRect.h"

#include <algorithm>

namespace Dravik::Engine {

void RecycledList::Describe(Schema& schema) {
    ScrollView::Describe(schema);
    schema("Item", _item)("Spacing", _spacing)("Lanes", _lanes)("Padding", _padding).Shorthand("Item");
}

void RecycledList::Awake() {
    ScrollView::Awake();
    // An item that stands in the scene is only the pattern for the copies, so it is hidden.
    if (_item && !_item->IsTemplate())
        _item->SetActive(false);
}

SceneObject& RecycledList::DefaultContent() {
    SceneObject& first = ScrollView::DefaultContent();
    // The first child may be the pattern itself, which cannot also hold the cells, so they get a
    // content object of their own.
    return &first == _item ? SceneObject::Create("Content", &Owner()) : first;
}

void RecycledList::Show(int count, Bind bind) {
    _bind = std::move(bind);
    ScrollTo({0, 0});
    SetCount(count);
}

void RecycledList::SetCount(int count) {
    // Putting all cells aside first makes OnSettled bind each one in view again, even where its
    // index stays the same.
    while (!_shown.empty())
        RemoveCell(false);
    _count = std::max(count, 0);
    _lanes = std::max(_lanes, 1);

    // Rounds up to whole lines: 10 cells in 3 lanes make (10 + 2) / 3 = 4. With cells of 50 and a
    // spacing of 10 the length is 4 * 60 - 10 = 230, as no gap follows the last line.
    const auto lines = static_cast<float>((_count + _lanes - 1) / _lanes);
    const float length = _count == 0 ? 0 : lines * (CellLength() + _spacing) - _spacing;
    Content().SetExtent(Axis(), {Extent::Rule::Fixed, length + _padding.Total()[Axis()]});
    // ScrollTo clamps to the range, so a list that became shorter is not left scrolled past its
    // end.
    ScrollTo(Scrolled());
    OnSettled();
}

SceneObject* RecycledList::ItemAt(int index) const {
    return index >= _first && index < End() ? _shown[static_cast<size_t>(index - _first)].Get() : nullptr;
}

int RecycledList::Axis() const {
    return Scrolls(kAxisY) ? kAxisY : kAxisX;
}

float RecycledList::CellLength() const {
    const UIRect& rect = _item->RequireComponent<UIRect>();
    return std::max(Axis() == kAxisX ? rect.PreferredWidth() : rect.PreferredHeight(LayoutRect().Width()), 1.0f);
}

Vec2 RecycledList::DistanceOf(int index) const {
    Vec2 distance{0, 0};
    distance[Axis()] = static_cast<float>(index / std::max(_lanes, 1)) * (CellLength() + _spacing);
    return distance;
}

void RecycledList::OnSettled() {
    if (_count == 0)
        return;
    const float pitch = CellLength() + _spacing;
    const float start = Scrolled()[Axis()] - (Axis() == kAxisX ? _padding.Left : _padding.Top);
    // With one lane, no padding, a pitch of 60 and a view of 200 scrolled to 130, first is
    // floor(2.17) = 2 and end is ceil(5.5) = 6, so cells 2 to 5 show. Multiplying by the lanes
    // makes whole lines come and go.
    const int first = std::clamp(FloorToInt(start / pitch) * _lanes, 0, _count);
    const int end = std::clamp(CeilToInt((start + LayoutRect().Size()[Axis()]) / pitch) * _lanes, first, _count);

    // Removing comes before adding, so that cells leaving at one end can be reused at the other.
    while (!_shown.empty() && _first < first)
        RemoveCell(true);
    while (!_shown.empty() && End() > end)
        RemoveCell(false);
    // After a jump beyond all shown cells none is left, and the run restarts at the new place
    // instead of growing towards it.
    if (_shown.empty())
        _first = first;
    while (_first > first)
        AddCell(true);
    while (End() < std::min(end, _count))
        AddCell(false);
}

void RecycledList::AddCell(bool atStart) {
    std::erase_if(_spare, [](const SceneObject* item) { return !item; });
    if (_spare.empty())
        _spare.emplace_back(&Instantiate(*_item, &Content().Owner()));
    SceneObject& item = *_spare.back();
    _spare.pop_back();

    // End() counts _shown, so the index has to be taken before the cell is put in.
    const int index = atStart ? --_first : End();
    _shown.emplace(atStart ? _shown.begin() : _shown.end(), &item);
    item.SetSiblingIndex(atStart ? 0 : INT32_MAX);
    item.SetActive(true);
    PlaceItem(item, index);
    if (_bind)
        EngineLog::Guard([&] { _bind(item, index); }, this);
    OnItemAdded(item, atStart);
}

void RecycledList::RemoveCell(bool atStart) {
    const auto position = atStart ? _shown.begin() : std::prev(_shown.end());
    const Ref<SceneObject> item = *position;
    _shown.erase(position);
    _first += atStart ? 1 : 0;
    if (item)
        OnItemRemoved(*item, atStart);
    // Tested again because a handler of OnItemRemoved may have destroyed the item.
    if (item) {
        item->SetActive(false);
        _spare.push_back(item);
    }
}

void RecycledList::PlaceItem(SceneObject& item, int index) const {
    // Each lane is an equal share of the width; the margins take the padding and the gaps out of it evenly.
    const bool isVertical = Axis() == kAxisY;
    const float from = static_cast<float>(index % _lanes) / static_cast<float>(_lanes);
    const float to = from + 1 / static_cast<float>(_lanes);
    const float nearPadding = isVertical ? _padding.Left : _padding.Top;
    const float farPadding = isVertical ? _padding.Right : _padding.Bottom;
    // Two lanes in a width of 200, with padding 10 and spacing 4, get margins of 10 and 2, then 2
    // and 10. The cells span 10 to 98 and 102 to 190: equal widths with a gap of 4.
    const float nearMargin = Lerp(nearPadding, _spacing - farPadding, from);
    const float farMargin = Lerp(_spacing - nearPadding, farPadding, to);
    const Vec2 distance = DistanceOf(index);

    UIRect& rect = UIRect::Of(item);
    rect.SetExtent(Axis(), {Extent::Rule::Fixed, CellLength()});
    rect.SetPivot(Alignment::Center);
    if (isVertical) {
        rect.SetAnchor(Alignment::Top);
        rect.SetRegion({from, 0}, {to, 1});
        rect.SetMargin({nearMargin, _padding.Top + distance.y + CellLength() / 2, farMargin, 0});
    } else {
        rect.SetAnchor(Alignment::Left);
        // Lanes count from the top while y runs upwards, so the share is flipped: the first of two
        // lanes covers 0.5 to 1.
        rect.SetRegion({0, 1 - to}, {1, 1 - from});
        rect.SetMargin({_padding.Left + distance.x + CellLength() / 2, nearMargin, 0, farMargin});
    }
}

} // namespace Dravik::Engine

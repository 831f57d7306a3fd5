/*
 * Keeps an ordered mirror of the items a recycled list has in view, and switches two arrows
 * according to a scroll view's position. RecycledScrollContent subscribes to the list on its own
 * object in Awake; from then on each added or removed signal changes one end of the mirror, until
 * OnDestroyed unsubscribes. UIScrollViewArrowHelper works out its arrows when the scroll position
 * changes, and again in LateUpdate when the number of children has changed.
 */
#include "client/ui/widgets/RecycledLists.h"

#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "foundation/logging/ShareLogger.h"

#include <fmt/format.h>

#include <algorithm>

namespace Dravik::ZQ::UI {

Engine::UIRect& RecycledScrollItem::LayoutRect() {
    if (!_rectTransform)
        _rectTransform = &Engine::UIRect::Of(Owner());
    return *_rectTransform;
}

bool RecycledScrollContent::Contains(const RecycledScrollItem* item) const {
    return std::ranges::any_of(_children, [item](const auto& child) { return child.Get() == item; });
}

Engine::UIRect& RecycledScrollContent::LayoutRect() {
    if (!_rectTransform)
        _rectTransform = &Engine::UIRect::Of(Owner());
    return *_rectTransform;
}

void RecycledScrollContent::AddItem(RecycledScrollItem* item) {
    if (Contains(item)) {
        ShareLogger::Instance()->Error("[RecycledScrollContent.AddItem] Already has item");
        return;
    }
    _children.emplace_back(item);
}

// Shifts the index of each item already held up by one, so an index kept from before the call now
// names the item's former predecessor.
void RecycledScrollContent::InsertAtFirst(RecycledScrollItem* item) {
    if (Contains(item)) {
        ShareLogger::Instance()->Error("[RecycledScrollContent.InsertAtFirst] Already has item");
        return;
    }
    _children.emplace(_children.begin(), item);
}

RecycledScrollItem* RecycledScrollContent::RemoveChild(int32_t index) {
    if (index < 0 || index >= ChildCount()) {
        ShareLogger::Instance()->Error(
            fmt::format("[RecycledScrollContent.RemoveChild] Child's lenght is less than {0}", index));
        return nullptr;
    }
    // The pointer is read before the erase, which destroys the reference and moves the later ones
    // down. The item itself is handed back, not destroyed.
    RecycledScrollItem* removed = _children[index].Get();
    _children.erase(_children.begin() + index);
    return removed;
}

RecycledScrollItem* RecycledScrollContent::GetChild(int32_t index) {
    if (index < 0 || index >= ChildCount()) {
        ShareLogger::Instance()->Error(
            fmt::format("[RecycledScrollContent.GetChild] Child's lenght is less than {0}", index));
        return nullptr;
    }
    return _children[index].Get();
}

void RecycledScrollContent::Awake() {
    _list = Owner().GetComponent<Engine::RecycledList>();
    // Without a list the content still works, but callers have to fill it through AddItem and
    // InsertAtFirst.
    if (!_list)
        return;
    _list->OnItemAdded.Add(this, &RecycledScrollContent::OnItemAdded);
    _list->OnItemRemoved.Add(this, &RecycledScrollContent::OnItemRemoved);
}

void RecycledScrollContent::OnDestroyed() {
    if (!_list)
        return;
    _list->OnItemAdded.Remove(this, &RecycledScrollContent::OnItemAdded);
    _list->OnItemRemoved.Remove(this, &RecycledScrollContent::OnItemRemoved);
}

void RecycledScrollContent::OnItemAdded(Engine::SceneObject& item, bool atStart) {
    auto* scrollItem = item.GetComponent<RecycledScrollItem>();
    if (!scrollItem)
        return;
    if (atStart)
        InsertAtFirst(scrollItem);
    else
        AddItem(scrollItem);
}

// Removes by position: the item is checked for its component but never searched for, so the mirror
// must hold the same order as the list. With five children, a removal at the end takes index 4.
// The check for an empty mirror keeps RemoveChild from logging an error.
void RecycledScrollContent::OnItemRemoved(Engine::SceneObject& item, bool atStart) {
    if (!item.GetComponent<RecycledScrollItem>() || _children.empty())
        return;
    RemoveChild(atStart ? 0 : ChildCount() - 1);
}

void UIScrollViewArrowHelper::Start() {
    _scrollView = Owner().GetComponent<Engine::ScrollView>();
    if (_scrollView)
        _scrollView->OnValueChanged.Add(this, &UIScrollViewArrowHelper::OnValueChange);
}

void UIScrollViewArrowHelper::OnDestroyed() {
    if (_scrollView)
        _scrollView->OnValueChanged.Remove(this, &UIScrollViewArrowHelper::OnValueChange);
}

// A missing area counts as nothing to scroll, which hides both arrows. The comparison is strict,
// so content exactly as large as the view leaves the decision to the position.
bool UIScrollViewArrowHelper::IsDataLessThanScrollView() {
    if (!_scrollViewArea || !_containerArea)
        return true;
    const Engine::Vec2 view = Engine::UIRect::Of(*_scrollViewArea).Size();
    const Engine::Vec2 content = Engine::UIRect::Of(*_containerArea).Size();
    return _currentDirection == ScrollDirection::Vertical ? view.y > content.y : view.x > content.x;
}

// At position 0.5 both arrows show; at 1 the first one hides, and at 0 the second.
void UIScrollViewArrowHelper::OnValueChange(Engine::Vec2 position) {
    const bool none = IsDataLessThanScrollView();
    const float along = _currentDirection == ScrollDirection::Vertical ? position.y : position.x;
    if (_arrowOne)
        _arrowOne->SetActive(!none && along < _conditionOne);
    if (_arrowTwo)
        _arrowTwo->SetActive(!none && along > _conditionTwo);
}

// A changed number of children refreshes the arrows without waiting for a scroll event. The stored
// count starts at 0, so a container that already has children gets its first refresh here.
void UIScrollViewArrowHelper::LateUpdate() {
    if (!_containerArea || !_scrollView)
        return;
    const int32_t count = _containerArea->ChildCount();
    if (count == _lastContainerChildCount)
        return;
    OnValueChange(_scrollView->NormalizedPosition());
    _lastContainerChildCount = count;
}

void UIScrollViewArrowHelper::test() {
    if (!_scrollView)
        return;
    Engine::EngineLog::Message(fmt::format("ListenerMethod:{}", _scrollView->NormalizedPosition().y));
    Engine::EngineLog::Message(fmt::format("LIstenerMethod:bool:{}", _scrollView->Scrolls(1)));
}

void UIScrollViewArrowHelper::Describe(Engine::Schema& schema) {
    schema("CurrentDirection", _currentDirection)("ArrowOne", _arrowOne)("ArrowTwo", _arrowTwo)(
        "ScrollViewArea", _scrollViewArea)("ContainerArea", _containerArea);
    schema.Operation("test", this, &UIScrollViewArrowHelper::test);
}

} // namespace Dravik::ZQ::UI

#pragma once

#include "client/assets/pools/ReusePools.h"
#include "client/ui/widgets/TouchEvents.h"
#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/RecycledList.h"
#include "engine/ui/controls/ScrollView.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace Dravik::ZQ::UI {

/// Binds a list of records to units taken from a reuse pool: record i always goes to unit i, missing units are
/// spawned, and units beyond the list are hidden, not returned. Each kind of list derives one template that knows how
/// to wire and fill its unit.
template <typename Unit, typename Data>
class SpawnReuseObjectTemplate : public Engine::Component {
public:
    const std::vector<Engine::Ref<Unit>>& UnitList() const { return _unitList; }

    /// The one entry that screens use.
    void SetData(const std::vector<Data>& dataList) {
        SpawnUnit(static_cast<int32_t>(dataList.size()));
        SetUnit(dataList);
        HideUnit(static_cast<int32_t>(dataList.size()));
    }

    void Describe(Engine::Schema& schema) override { schema("Pool", _pool); }

protected:
    /// Takes units for every missing index. A pool at its limit gives none, and spawning stops there.
    virtual void SpawnUnit(int32_t length) {
        while (static_cast<int32_t>(_unitList.size()) < length) {
            Unit* unit = _pool ? _pool->template Spawn<Unit>() : nullptr;
            if (!unit)
                return;
            WireUnit(*unit);
            _unitList.emplace_back(unit);
        }
    }

    /// Only as many records as there are units are shown.
    virtual void SetUnit(const std::vector<Data>& dataList) {
        const size_t count = std::min(dataList.size(), _unitList.size());
        for (size_t i = 0; i < count; ++i) {
            if (Unit* unit = _unitList[i].Get()) {
                FillUnit(*unit, dataList[i]);
                unit->Owner().SetActive(true);
            }
        }
    }

    virtual void HideUnit(int32_t length) {
        for (auto i = static_cast<int32_t>(_unitList.size()) - 1; i >= std::max(length, 0); --i) {
            if (Unit* unit = _unitList[i].Get())
                unit->Owner().SetActive(false);
        }
    }

    /// Once, when the unit is first taken from the pool.
    virtual void WireUnit(Unit&) {}
    virtual void FillUnit(Unit& unit, const Data& data) = 0;

    std::vector<Engine::Ref<Unit>>& Units() { return _unitList; }
    /// For lists that give units back rather than hide them.
    void ReturnToPool(Unit& unit) {
        if (_pool)
            _pool->Despawn(unit);
    }

private:
    Engine::Ref<ObjectReusePool> _pool;
    std::vector<Engine::Ref<Unit>> _unitList;
};

/// An item of a recycled scroll list.
class RecycledScrollItem : public Engine::Component {
public:
    Engine::UIRect& LayoutRect();

private:
    Engine::Ref<Engine::UIRect> _rectTransform;
};

/// An item that finds the components beside it once and keeps them.
class RecycledScrollUnit final : public RecycledScrollItem {
public:
    /// Looked up on the first request for T; a T added afterwards is not seen until Clear.
    template <typename T>
    T* Get() {
        const auto [entry, isNew] = _components.try_emplace(typeid(T));
        if (isNew)
            entry->second = Owner().GetComponent<T>();
        return dynamic_cast<T*>(entry->second.Get());
    }

    template <typename T>
    bool TryGet(T*& component) {
        component = Get<T>();
        return component != nullptr;
    }

    void Clear() { _components.clear(); }

private:
    std::map<std::type_index, Engine::Ref<Engine::Component>> _components;
};

/// The live items of a recycled scroll list in display order. On the list's object it follows the list: an item that
/// comes into view is added at the end or put first, and one that leaves is taken out.
class RecycledScrollContent final : public Engine::Component {
public:
    void AddItem(RecycledScrollItem* item);
    void InsertAtFirst(RecycledScrollItem* item);
    /// Null, and an error, for an index past the end.
    RecycledScrollItem* RemoveChild(int32_t index);
    RecycledScrollItem* GetChild(int32_t index);
    int32_t ChildCount() const { return static_cast<int32_t>(_children.size()); }
    const std::vector<Engine::Ref<RecycledScrollItem>>& Children() const { return _children; }
    Engine::UIRect& LayoutRect();

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    bool Contains(const RecycledScrollItem* item) const;
    void OnItemAdded(Engine::SceneObject& item, bool atStart);
    void OnItemRemoved(Engine::SceneObject& item, bool atStart);

    std::vector<Engine::Ref<RecycledScrollItem>> _children;
    Engine::Ref<Engine::UIRect> _rectTransform;
    Engine::Ref<Engine::RecycledList> _list;
};

/// Two arrows beside a scroll view that tell the player there is more to see in either direction.
class UIScrollViewArrowHelper final : public Engine::Component {
public:
    void OnValueChange(Engine::Vec2 position);
    /// True when the content is smaller than the view, so that nothing scrolls.
    bool IsDataLessThanScrollView();
    void test();

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void LateUpdate() override;

    static constexpr float _conditionOne = 1.0f;
    static constexpr float _conditionTwo = 0.0f;

    ScrollDirection _currentDirection = ScrollDirection::Vertical;
    Engine::Ref<Engine::SceneObject> _arrowOne;
    Engine::Ref<Engine::SceneObject> _arrowTwo;
    Engine::Ref<Engine::SceneObject> _scrollViewArea;
    Engine::Ref<Engine::SceneObject> _containerArea;
    Engine::Ref<Engine::ScrollView> _scrollView;
    int32_t _lastContainerChildCount = 0;
};

} // namespace Dravik::ZQ::UI

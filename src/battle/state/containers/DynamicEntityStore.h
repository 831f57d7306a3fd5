#pragma once

#include "battle/state/containers/EntitySlots.h"
#include "battle/state/containers/SharedArray.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace Dravik::ZQ::GameCore {

/// A generational slot map with one array per component type. `for (Entity entity : store)` runs newest first.
///
/// Components are read as copies and written back, because adding an entity may move the arrays. The accessors' type
/// argument defaults to the first component: `store.TryGetComponentData(entity)`,
/// `store.TryGetComponentData<Transform>(entity)`.
template <typename... Components>
class DynamicEntityStore : public EntitySlots {
    using Main = std::tuple_element_t<0, std::tuple<Components...>>;

public:
    DynamicEntityStore() = default;
    explicit DynamicEntityStore(int32_t initCapacity) { SetCapacity(initCapacity); }

    /// A plain copy would share the arrays inside components: use `CopyTo`.
    DynamicEntityStore(DynamicEntityStore&&) noexcept = default;
    DynamicEntityStore& operator=(DynamicEntityStore&&) noexcept = default;

    /// A store never shrinks.
    void SetCapacity(int32_t capacity) {
        GrowSlots(capacity);
        FitComponentsToSlots();
    }

    /// The slot still holds the components of its previous entity: set them all.
    Entity AddEntity() {
        if (MustGrow())
            SetCapacity(std::max(Capacity() * 2, 2));
        return TakeFreeSlot();
    }

    Entity AddEntity(Components... components) {
        const Entity entity = AddEntity();
        (UnsafeSetComponentData(entity, std::move(components)), ...);
        return entity;
    }

    /// Nothing for a stale or null handle.
    template <typename T = Main>
    std::optional<T> TryGetComponentData(Entity entity) const {
        return IsEntityValid(entity) ? std::optional<T>(UnsafeGetComponentData<T>(entity)) : std::nullopt;
    }

    /// An all-zero record for a stale or null handle.
    template <typename T = Main>
    T GetComponentDataOrZero(Entity entity) const {
        return IsEntityValid(entity) ? UnsafeGetComponentData<T>(entity) : T{};
    }

    template <typename T>
    bool TrySetComponentData(Entity entity, T data) {
        if (!IsEntityValid(entity))
            return false;
        UnsafeSetComponentData(entity, std::move(data));
        return true;
    }

    /// The unsafe pair skips the version check; the index is still checked.
    template <typename T = Main>
    T UnsafeGetComponentData(Entity entity) const {
        return GetComponentArray<T>()[entity.Index];
    }

    template <typename T>
    void UnsafeSetComponentData(Entity entity, T data) {
        GetComponentArray<T>()[entity.Index] = std::move(data);
    }

    /// Indexed by `Entity::Index`. References to its elements last until the store grows.
    template <typename T = Main>
    CheckedArray<T>& GetComponentArray() {
        return std::get<CheckedArray<T>>(_components);
    }

    template <typename T = Main>
    const CheckedArray<T>& GetComponentArray() const {
        return std::get<CheckedArray<T>>(_components);
    }

    /// A larger target keeps its capacity.
    void CopyTo(DynamicEntityStore& target) const {
        CopySlotsTo(target);
        target.FitComponentsToSlots();
        (CopyComponents<Components>(target), ...);
    }

    /// Freed slots travel with their last components; slots that were never used carry none.
    void WriteBinary(BinaryWriter& writer) const {
        WriteSlots(writer);
        const auto write = [&](const auto& component) { Binary::Write(writer, component); };
        (ForEachUsedSlot(GetComponentArray<Components>(), write), ...);
    }

    void ReadBinary(BinaryReader& reader) {
        ReadSlots(reader);
        FitComponentsToSlots();
        const auto read = [&](auto& component) { Binary::Read(reader, component); };
        (ForEachUsedSlot(GetComponentArray<Components>(), read), ...);
    }

private:
    void FitComponentsToSlots() { (GetComponentArray<Components>().resize(static_cast<size_t>(Capacity())), ...); }

    template <typename T>
    void CopyComponents(DynamicEntityStore& target) const {
        const auto& from = GetComponentArray<T>();
        auto& to = target.template GetComponentArray<T>();
        if constexpr (ICopyable<T>) {
            for (int32_t index = 0; index < from.Length(); ++index)
                from[index].CopyTo(to[index]);
        } else {
            std::ranges::copy(from, to.begin());
        }
    }

    template <typename Array, typename Action>
    void ForEachUsedSlot(Array& components, const Action& action) const {
        for (int32_t index = 0; index < Capacity(); ++index) {
            if (SlotAt(index).Version != Slot::InvalidVersion)
                action(components[index]);
        }
    }

    std::tuple<CheckedArray<Components>...> _components;
};

} // namespace Dravik::ZQ::GameCore

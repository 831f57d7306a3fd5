#pragma once

#include "client/host/Singleton.h"
#include "foundation/text/EnumNames.h"

#include <cstdint>
#include <vector>

namespace Dravik::ZQ::UI {

/// Whatever the back action can close.
class IUIReturnableUnit {
public:
    virtual ~IUIReturnableUnit() = default;
    virtual void OnReturnBtnHandler() = 0;
};

/// The order in which the back action closes open windows: alerts before common windows, then the higher priority,
/// then the one registered last.
class UIReturnHandlerSystem final : public Singleton<UIReturnHandlerSystem> {
public:
    enum class WindowType : int32_t { Alert = 0, Common = 1 };

    struct ReturnableUnitType {
        WindowType Type = WindowType::Common;
        int32_t Priority = 0;
    };

    /// Compares a key already in the order (`x`) with the key being placed (`y`): below 0 when `x` stays before it.
    /// It never answers "equal", so a new key goes before the keys of its type and priority; it is no ordering for a
    /// sorted container, only the rule of insertion into the plain list below.
    struct ReturnableUnitComparer {
        static int Compare(const ReturnableUnitType& x, const ReturnableUnitType& y);
    };

    void AddReturnableUnit(IUIReturnableUnit* unit, WindowType windowType, int32_t priority);
    void RemoveReturnableUnit(IUIReturnableUnit* unit);
    void Clear();
    void SetReturnSystemActive(bool active) { _isActivating = active; }
    bool IsActivating() const { return _isActivating; }
    /// Asks the first window for its answer; nothing when none is open.
    void OnPressReturn();
    size_t UnitCount() const { return _units.size(); }
    /// The window that the back action would close, or null.
    IUIReturnableUnit* First();
    void PrintAllUnit() const;

private:
    struct Entry {
        ReturnableUnitType Key;
        IUIReturnableUnit* Unit;
        /// Set for a unit that is a component, which may be destroyed without leaving.
        Engine::Ref<Engine::Component> Life;
        bool IsComponent = false;

        bool IsGone() const { return IsComponent && !Life; }
    };

    void CloseFirst();
    void DropDestroyed();

    /// A plain list kept in order, since the comparer is no strict ordering.
    std::vector<Entry> _units;
    bool _isActivating = true;
};

ZQ_ENUM_NAMES(UIReturnHandlerSystem::WindowType, Alert, Common);

} // namespace Dravik::ZQ::UI

#pragma once

#include "engine/input/HardwareInput.h"
#include "engine/input/InputComposite.h"
#include "engine/input/InputInteraction.h"
#include "foundation/events/Event.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::Engine {

/// Has the frame loop update the input system. The application calls `Devices::BeginFrame` before each frame.
void StartInput();

/// Owns the devices, and carries every change of a control to the enabled actions, in the order it happened, so that
/// a tap shorter than a frame is not lost. Main thread only.
class InputSystem {
public:
    /// Raised only while finger tracking is on.
    Event<const Touch&> OnFingerDown;
    Event<const Touch&> OnFingerMove;
    Event<const Touch&> OnFingerUp;

    static InputSystem& Get();

    /// Takes in this frame's events of `Devices`, then what was sent to virtual controls.
    void Update(float unscaledSeconds);
    /// Lets go of every control and drops what was queued.
    void Reset();

    /// Adds a device, not yet connected. A name that is taken gives the existing device.
    InputDevice& AddDevice(const DeviceLayout& layout);
    InputDevice* FindDevice(std::string_view name);
    /// Counted: a device stays connected until each call is undone. It then falls back to rest.
    void Connect(InputDevice& device);
    void Disconnect(InputDevice& device);

    /// Includes those of disconnected devices.
    std::vector<const InputControl*> FindControls(std::string_view path) const;

    /// Sets a control of a connected device at once.
    void Write(InputDevice& device, std::string_view control, InputValue value);
    /// Sets it in the next update. Movements add up, and last for that one frame.
    void Queue(const InputControl& control, InputValue value);

    /// Both must be known before an action set that names them is read.
    void AddComposite(std::string name, InputComposite composite);
    void AddInteraction(std::string name, InputInteraction interaction);
    const InputComposite* FindComposite(std::string_view name) const;
    const InputInteraction* FindInteraction(std::string_view name) const;

    bool IsTrackingFingers() const { return _isTrackingFingers; }
    /// Turning it off lifts the fingers that are down; they stay ignored until they touch again.
    void SetTrackingFingers(bool isTracking);

private:
    friend class InputAction;
    friend class InputActionMap;
    friend class InputActionSet;
    friend class InputRebinding;

    struct QueuedValue {
        const InputControl* Control;
        InputValue Value;
    };

    InputSystem();

    void AddListener(InputAction& action) { _listeners.push_back(&action); }
    void RemoveListener(InputAction& action) { std::erase(_listeners, &action); }
    template <class Visitor>
    void ForEachListener(Visitor visit);

    /// Actions look their controls up again when this has changed.
    int BindingRevision() const { return _bindingRevision; }
    void InvalidateBindings() { ++_bindingRevision; }

    void ReleaseControls(InputDevice& device);
    void ApplyQueue();
    void TrackFinger(const TouchEvent& event);

    std::deque<InputDevice> _devices;
    std::vector<InputAction*> _listeners;
    /// Sees each change before the actions do, and keeps it from them by returning true.
    std::function<bool(const InputControl&)> _interceptor;
    std::vector<QueuedValue> _queue;
    std::vector<const InputControl*> _movedLastFrame;
    std::map<std::string, InputComposite, std::less<>> _composites;
    std::map<std::string, InputInteraction, std::less<>> _interactions;
    std::vector<Touch> _fingers;
    bool _isTrackingFingers = false;
    int _bindingRevision = 0;
    HardwareInput _hardware;
};

} // namespace Dravik::Engine

#pragma once

#include "client/view/ReplayCameraController.h"
#include "engine/core/Component.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class InputActionSet;
class Slider;
class Text;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// The remote control of a replay: play and pause, jumps of five seconds, a speed stepper, the followed player and a
/// frame slider, plus four input actions that work while the window is closed. It knows nothing of sessions: it raises
/// events, which the replay's loading step connects. It owns the replay's free camera and drives it.
class ReplayController final : public Engine::Component, public Engine::IDragListener {
public:
    /// Five seconds of logic frames: one fast forward or backward.
    static constexpr int64_t FastPlayFrame = 20 * 5;
    static constexpr int32_t DefaultTimeScaleIndex = 9;
    /// The camera label's texts: the camera follows a player, or flies free.
    static constexpr int32_t FollowingTextID = 89930002;
    static constexpr int32_t FreeCameraTextID = 89930003;

    /// An index into an array that stays inside it.
    template <typename T>
    struct ArrayIterator {
        std::vector<T> Array;
        int32_t Index = 0;

        const T& Value() const { return Array.at(static_cast<size_t>(Index)); }
        void SetIndex(int32_t index) { Index = std::clamp(index, 0, static_cast<int32_t>(Array.size()) - 1); }
    };

    struct Data {
        /// The last frame of the replay.
        int64_t MaxFrame = 0;
        /// The players' names by player index.
        std::vector<std::string> Names;
        std::function<int64_t()> FrameGetter;
        /// The replay tools' actions; the panel enables them.
        std::shared_ptr<Engine::InputActionSet> InputAsset;
        ReplayCameraController::Data CameraData;
    };

    /// 0.1 to 0.9, then 1 to 9.
    static std::vector<float> TimeScales();

    Event<bool> OnPlayingChange;
    Event<int64_t> OnFrameChange;
    Event<float> OnTimeScaleChange;
    Event<int32_t> OnPlayerIndexChange;

    ReplayController();
    ~ReplayController() override;

    void Initialize(Data data);

    int64_t Frame() const { return _frame; }
    /// Clamped to the replay.
    void SetFrame(int64_t frame);
    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing);
    int32_t TimeScaleIndex() const { return _timeScale.Index; }
    /// Clamped to the steps.
    void SetTimeScaleIndex(int32_t index);
    int32_t PlayerIndex() const { return _playerIndex; }
    /// Wraps round the players; below 0 counts from the end.
    void SetPlayerIndex(int32_t index);
    const std::string& CurrentName() const;
    bool IsOpen() const { return _isOpen; }
    void SetIsOpen(bool open);
    ReplayCameraController& CameraController() { return _replayCameraController; }
    const Data& GetData() const { return _data; }

    // What the window's buttons do.
    void FastBackward() { SetFrame(Frame() - FastPlayFrame); }
    void FastForward() { SetFrame(Frame() + FastPlayFrame); }
    void TogglePlaying() { SetIsPlaying(!IsPlaying()); }
    void SlowDown() { SetTimeScaleIndex(TimeScaleIndex() - 1); }
    void SpeedUp() { SetTimeScaleIndex(TimeScaleIndex() + 1); }
    void PreviousPlayer() { SetPlayerIndex(PlayerIndex() - 1); }
    void NextPlayer() { SetPlayerIndex(PlayerIndex() + 1); }

    void Describe(Engine::Schema& schema) override;

protected:
    /// After the session's update of the frame, so the frame shown is the one just reached.
    void LateUpdate() override;
    void OnDrag(const Engine::PointerEvent& event) override;

private:
    void BindActions();
    void UnbindActions();
    /// The key hint would cover the result page's buttons.
    void OnEndGameOpened();
    void OnOpenAction(const Engine::ActionContext&);
    void OnPlayAction(const Engine::ActionContext&) { TogglePlaying(); }
    void OnFastForwardAction(const Engine::ActionContext&) { FastForward(); }
    void OnFastBackwardAction(const Engine::ActionContext&) { FastBackward(); }
    void OnSliderChanged(const float& value);
    void Show();

    Data _data;
    int64_t _frame = 0;
    bool _isPlaying = false;
    ArrayIterator<float> _timeScale;
    int32_t _playerIndex = 0;
    bool _isOpen = false;
    ReplayCameraController _replayCameraController;
    Engine::InputAction* _openContorllerInputAction = nullptr;
    Engine::InputAction* _playInputAction = nullptr;
    Engine::InputAction* _fastForwardInputAction = nullptr;
    Engine::InputAction* _fastBackwardInputAction = nullptr;
    bool _showingFrame = false;

    // The window, as authored.
    Engine::Ref<Engine::SceneObject> _window;
    /// The keys, shown while the window is closed.
    Engine::Ref<Engine::SceneObject> _hint;
    /// Says "Paused" while the replay stands still, which it does from its start until the player plays it.
    Engine::Ref<Engine::SceneObject> _pausedBadge;
    bool _ended = false;
    Engine::Ref<Engine::Text> _playLabel;
    Engine::Ref<Engine::Text> _speedLabel;
    Engine::Ref<Engine::Text> _nameLabel;
    Engine::Ref<Engine::Text> _frameLabel;
    Engine::Ref<Engine::Text> _cameraLabel;
    Engine::Ref<Engine::Slider> _slider;

    Subscription _endGameOpenedSubscription;
};

} // namespace Dravik::ZQ

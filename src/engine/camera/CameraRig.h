#pragma once

#include "engine/camera/VirtualCamera.h"

#include <optional>
#include <vector>

namespace Dravik::Engine {

class TypeRegistry;

/// Drives its object, and the Camera on it, from the enabled virtual camera of highest priority, and blends when that
/// changes. Among equals the most recently enabled wins. It runs after the late updates.
class CameraRig final : public Component {
public:
    /// The virtual cameras to choose from; all of them if this is empty.
    std::vector<Ref<VirtualCamera>> Candidates;
    /// In seconds; zero cuts.
    float BlendTime = 0.5f;
    /// Leaves it to the game to call UpdateNow.
    bool UpdatesOnRequest = false;

    void UpdateNow();

    VirtualCamera* LiveCamera() const { return _live; }
    bool IsBlending() const { return _blend.has_value(); }

    void Describe(Schema& schema) override;

private:
    struct Blend {
        /// Empty when an unfinished blend was interrupted: its last picture then stands still.
        Ref<VirtualCamera> Outgoing;
        CameraState From;
        double StartTime = 0;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void UpdateWithFrame();

    VirtualCamera* ChooseCamera() const;
    void SwitchTo(VirtualCamera& camera);
    CameraState BlendInto(const CameraState& shot);
    void Show(const CameraState& state);

    struct Running;

    Ref<VirtualCamera> _live;
    std::optional<CameraState> _shown;
    std::optional<Blend> _blend;
};

void RegisterCameraRigs(TypeRegistry& registry);

} // namespace Dravik::Engine

#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace Dravik::Engine {

/// The stages of a shot, in order: the camera is placed, then turned, then handed over.
enum class CameraStage { Body, Aim, Finish };

/// Adjusts the shots of the virtual camera on the same object, for shakes and limits.
class CameraExtension : public Component {
public:
    virtual void AfterStage(CameraStage stage, CameraState& state) = 0;
};

} // namespace Dravik::Engine

#pragma once

#include "foundation/text/EnumNames.h"

namespace Dravik::Engine {

/// How a motion is paced. "In" starts gently, "Out" ends gently. Back and Elastic overshoot.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};
ZQ_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
              InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, OutElastic, OutBounce);

/// The progress made after the fraction `t` of the time: exactly 0 at the start and 1 at the end.
float ApplyEase(Ease ease, float t);

} // namespace Dravik::Engine

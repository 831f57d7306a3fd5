#pragma once

#include "client/host/ClientNames.h"
#include "client/meta/lobby/StageTimeLimitConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace Dravik::Engine {
class Text;
class Toggle;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

namespace UI {
class AtlasImage;
}

/// A toggle that is usable only inside a daily time window, checked again every few seconds while it is shown.
class UITimeLimitController final : public Component {
public:
    float UpdateIntervalSec = 10;

    const TimeLimitTriggerData& TriggerData() const { return _triggerData; }
    /// Refreshes at once.
    void SetTriggerData(const TimeLimitTriggerData& data);
    bool TimeVerify(DateTime now) const { return _triggerData.TimeVerify(now); }
    void UpdateUIState();

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<Engine::Toggle> _toggle;
    Ref<UI::AtlasImage> _image;
    Engine::Color _imageVerifyColor = Engine::Color::White;
    Engine::Color _imageNonVerifyColor = Engine::Color::Gray;
    Ref<Engine::Text> _text;
    TimeLimitTriggerData _triggerData;
    RoutineHandle _routine;
};

} // namespace Dravik::ZQ

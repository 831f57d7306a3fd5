/*
 * Keeps a toggle, a text and an image in step with a time window. UpdateUIState tests the present
 * time and writes all three; it runs on enabling, on new trigger data and from a repeating action
 * that lasts until OnDisabled.
 */
#include "client/hud/UITimeLimitController.h"

#include "client/host/DelayDoHelper.h"
#include "client/ui/widgets/AtlasImage.h"
#include "engine/assets/Schema.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/time/TimeX.h"

// ---- The daily time window ----

namespace Dravik::ZQ {

void UITimeLimitController::SetTriggerData(const TimeLimitTriggerData& data) {
    _triggerData = data;
    UpdateUIState();
}

void UITimeLimitController::UpdateUIState() {
    const bool valid = TimeVerify(TimeX::Now());
    if (Engine::Toggle* toggle = _toggle.Get()) {
        toggle->SetInteractable(valid);
        // A toggle left on would keep its choice after the window closes. It is not switched on
        // again when the window reopens.
        if (!valid && toggle->IsOn())
            toggle->SetOn(false);
    }
    if (Engine::Text* text = _text.Get())
        text->SetEnabled(!valid);
    if (UI::AtlasImage* image = _image.Get())
        image->SetTint(valid ? _imageVerifyColor : _imageNonVerifyColor);
}

void UITimeLimitController::OnEnabled() {
    UpdateUIState();
    _routine = DelayDoHelper::DelayDoAction({this, [this] { UpdateUIState(); }}, UpdateIntervalSec, UpdateIntervalSec);
}

void UITimeLimitController::OnDisabled() {
    // Each enabling starts a new routine, so without this stop the old one would go on beside it.
    DelayDoHelper::StopDelayDo(_routine);
}

void UITimeLimitController::Describe(Schema& schema) {
    schema("UpdateIntervalSec", UpdateIntervalSec)("Toggle", _toggle)("Image", _image);
    schema("ImageVerifyColor", _imageVerifyColor)("ImageNonVerifyColor", _imageNonVerifyColor)("Text", _text);
    schema("TriggerData", _triggerData);
}

} // namespace Dravik::ZQ

/*
 * Small scene components that share no state and work on their own object or on references set
 * from outside. They measure frame times, spin an object, toggle a canvas, drive an alpha fade and
 * choose a picture by screen shape. ShowFps and AlphaTester disable themselves when the target
 * they need is absent, while the others skip the work that needs a missing target.
 */
#include "client/tools/testbeds/DiagnosticBehaviours.h"

#include "client/flow/utility/AlphaModifiers.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Dravik::ZQ {

// ---- ShowFps ----

void ShowFps::Describe(Schema& schema) {
    schema("TgtText", TgtText)("IntervalMillisec",
                               IntervalMillisec)("UseMaxFps", UseMaxFps)("IsUnlimit", IsUnlimit)("MaxFps", MaxFps);
}

void ShowFps::OnEnabled() {
    _sumMillisec = 0;
    _frames = 0;
    // Without a label the component switches itself off before reaching the frame cap, so
    // UseMaxFps has no effect then.
    if (!TgtText) {
        SetEnabled(false);
        return;
    }
    if (UseMaxFps)
        Engine::Time::SetFrameCap(IsUnlimit ? -1 : MaxFps);
}

void ShowFps::Update() {
    _sumMillisec += Engine::Time::UnscaledDelta() * 1000;
    ++_frames;
    // The text changes only once the sum exceeds the interval. At 32.5 ms a frame and an interval
    // of 500, 15 frames give 487.5 and the 16th gives 520; the average of 32.5 then shows as
    // "30fp,32ms", both values rounded down.
    if (_sumMillisec <= IntervalMillisec)
        return;
    const float average = _sumMillisec / static_cast<float>(_frames);
    if (auto* text = TgtText.Get())
        text->SetValue(fmt::format("{}fp,{}ms", static_cast<int>(std::floor(1000 / average)),
                                   static_cast<int>(std::floor(average))));
    _sumMillisec = 0;
    _frames = 0;
}

// ---- Rotate ----

void Rotate::Describe(Schema& schema) {
    schema("angle", angle);
}

void Rotate::Start() {
    // Starting from the object's own angles keeps its x and z tilt, and replaces whatever value
    // the field held before.
    angle = Owner().EulerAngles();
}

void Rotate::Update() {
    angle.y += 100 * Engine::Time::Delta();
    Owner().SetEulerAngles(angle);
}

// ---- MenuCheck ----

void MenuCheck::Describe(Schema& schema) {
    schema("TgtCanvas", TgtCanvas);
    schema.Operation("SwitchActive", this, &MenuCheck::SwitchActive);
}

void MenuCheck::SwitchActive() {
    if (auto* canvas = TgtCanvas.Get())
        canvas->SetEnabled(!canvas->IsEnabled());
}

// ---- AlphaTester ----

void AlphaTester::Describe(Schema& schema) {
    schema("Alpha", Alpha)("Modifier", Modifier);
}

void AlphaTester::OnEnabled() {
    if (!Modifier)
        Modifier = Owner().GetComponent<AlphaModifier>();
    if (!Modifier) {
        SetEnabled(false);
        return;
    }
    Modifier->SetEnabled(false);
    // Copying the modifier's current alpha makes the two values equal, so Update starts no fade
    // until one of them changes.
    Alpha = Modifier->Alpha();
}

void AlphaTester::Update() {
    AlphaModifier* modifier = Modifier.Get();
    if (!modifier || Alpha == modifier->Alpha())
        return;
    // Setting the target enables the modifier, which then fades towards it.
    modifier->SetAlpha(Alpha);
}

// ---- ImagePicker ----

void ImagePicker::Describe(Schema& schema) {
    schema("Images", Images)("_bestImage", _bestImage);
}

std::shared_ptr<Engine::Texture> ImagePicker::Pick(const std::vector<std::shared_ptr<Engine::Texture>>& images,
                                                   int screenWidth, int screenHeight) {
    if (screenWidth <= 0)
        return nullptr;
    // Shapes are compared as height over width. A 1920x1080 screen gives 0.5625; a 1024x768
    // picture (0.75) is off by 0.1875 and a 1280x800 one (0.625) by 0.0625, so the latter wins.
    const float screen = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    std::shared_ptr<Engine::Texture> best;
    float bestDifference = std::numeric_limits<float>::infinity();
    for (const auto& image : images) {
        // Skipping empty entries and zero widths keeps the division below valid; if no entry
        // remains, the result is null.
        if (!image || image->Width() <= 0)
            continue;
        const float difference =
            std::abs(static_cast<float>(image->Height()) / static_cast<float>(image->Width()) - screen);
        if (difference < bestDifference) {
            best = image;
            bestDifference = difference;
        }
    }
    return best;
}

void ImagePicker::Start() {
    if (!_bestImage)
        _bestImage = Owner().GetComponent<Engine::RawImage>();
    // When Pick finds nothing, the image keeps the picture it already has.
    if (auto* picture = _bestImage.Get())
        if (auto best = Pick(Images, Engine::Screen::Width(), Engine::Screen::Height()))
            picture->SetPicture(best);
}

} // namespace Dravik::ZQ

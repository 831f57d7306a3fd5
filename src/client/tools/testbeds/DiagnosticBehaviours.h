#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <memory>
#include <vector>

namespace Dravik::Engine {
class Canvas;
class RawImage;
class Text;
class Texture;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

class AlphaModifier;

/// Shows the frame rate and frame time, averaged over an interval, in a label; can set the frame cap.
class ShowFps final : public Component {
public:
    Ref<Engine::Text> TgtText;
    float IntervalMillisec = 500;
    bool UseMaxFps = false;
    bool IsUnlimit = true;
    int MaxFps = 60;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void Update() override;

private:
    float _sumMillisec = 0;
    int _frames = 0;
};

/// Turns its object about the vertical axis at 100 degrees a second.
class Rotate final : public Component {
public:
    Vec3 angle{0};

    void Describe(Schema& schema) override;

protected:
    void Start() override;
    void Update() override;
};

/// A screen button's switch for a canvas.
class MenuCheck final : public Component {
public:
    Ref<Engine::Canvas> TgtCanvas;

    void SwitchActive();
    void Describe(Schema& schema) override;
};

/// Fades its object's alpha modifier to the alpha set here, whenever that changes.
class AlphaTester final : public Component {
public:
    float Alpha = 1;
    Ref<AlphaModifier> Modifier;

    void Describe(Schema& schema) override;

protected:
    void OnEnabled() override;
    void Update() override;
};

/// Shows, of its pictures, the one whose shape is closest to the screen's.
class ImagePicker final : public Component {
public:
    std::vector<std::shared_ptr<Engine::Texture>> Images;

    /// The picture whose height over width is closest to the screen's; the first of equals. Null without pictures.
    static std::shared_ptr<Engine::Texture> Pick(const std::vector<std::shared_ptr<Engine::Texture>>& images,
                                                 int screenWidth, int screenHeight);

    void Describe(Schema& schema) override;

protected:
    void Start() override;

private:
    Ref<Engine::RawImage> _bestImage;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/host/Config.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Dravik::Engine {
class Texture;
}

namespace Dravik::ZQ {

/// The build's switches that the core reads at start-up.
class CoreSettingConfig final : public Config<CoreSettingConfig> {
public:
    static constexpr FolderAttribute Attribute{"Core/Config"};

    bool ShowWaterMark = true;
    /// Holds a WaterMarkLabel or a WaterMarkTexture.
    Engine::Ref<Engine::SceneObject> WaterMarkObj;

    void Describe(Engine::Schema& schema) override;
    /// False when the settings are missing.
    static bool IsWaterMarkShown();
};

/// Something drawn over everything at a place given as fractions of the screen, from its top left.
class WaterMark : public Engine::Component {
public:
    Engine::Color UserColor = Engine::Color::White;
    float PosX = 0;
    float PosY = 0;

    void Describe(Engine::Schema& schema) override;

protected:
    /// Kept across scenes when the build shows its watermark, else switched off until its owner switches it on.
    void Awake() override;
};

/// A line of text; debug overlays also use it to show their numbers. Every field is read afresh at each drawing.
class WaterMarkLabel final : public WaterMark {
public:
    std::string LabelText;
    int32_t FontSize = 40;

    /// One font size per character wide and one high, whatever the glyphs.
    Engine::Rect Area() const;
    void Describe(Engine::Schema& schema) override;

private:
    void DrawGui() override;
};

/// A picture whose size follows the screen's height, so that it keeps its shape on any screen.
class WaterMarkTexture final : public WaterMark {
public:
    std::shared_ptr<Engine::Texture> UserMap;
    float HeightRatio = 0.3f;
    bool KeepAspectRatioByHeight = true;
    float WidthRatioByHeight = 0.3f;

    /// Empty without a picture.
    Engine::Rect Area() const;
    void Describe(Engine::Schema& schema) override;

private:
    void DrawGui() override;
};

namespace CoreRuntimeInitializeUtility {
/// Creates the build's watermark under the host, once per run, when the settings ask for one.
void Init();
} // namespace CoreRuntimeInitializeUtility

} // namespace Dravik::ZQ

#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Dravik::Engine {
class Canvas;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

/// A test scene's panel of render quality: resolution, shader level of detail, shadows and anti-aliasing, changed by
/// hand from its buttons, each result shown in its text.
class CheckScreenQuality final : public Component {
public:
    Ref<Engine::Text> TgtScreenCheck;
    Ref<Engine::Text> TgtScreenNow;
    Ref<Engine::Text> TgtScreenSystem;
    Ref<Engine::Text> TgtShaderLod;
    Ref<Engine::Text> TgtAliasingNow;
    Ref<Engine::Text> TgtShadowType;
    Ref<Engine::Text> TgtShadowRes;
    Ref<Engine::Text> TgtGraphic;
    Ref<Engine::Canvas> QualityCanvas;
    Ref<Engine::Canvas> QualityCanvas2;
    Ref<Engine::Canvas> JoyStickCanvas;

    void SetShadowType(int myId);
    void SetShadowResolution(int myId);
    void SwtichQualityCanvas();
    void SetAntiAliasing(int myId);
    void ChangeScreenFull();
    void ChangeScreenResolution(int myWidth);
    void ChangeShaderLod(int myLod);

    /// The result of the last resolution change: 0 and 1 unchanged, 2 changed; -2 before any.
    int LastResolutionResult() const { return _statId; }

    void Describe(Schema& schema) override;

private:
    void Start() override;
    void Update() override;
    bool LoadPack();
    void ApplyResolution();

    int _idNow = 0;
    int _id_Anti = 0;
    int _statId = -2;
    std::string _orien;
    /// Frames until the start sizes, the anti-aliasing and the resolution result are shown; none below zero.
    int _startShow = -1;
    int _aliasingShow = -1;
    int _resolutionShow = -1;
};

/// A test scene's menu of screen effects, shadows and resolution for the main camera, each change reported in
/// `InfoTxt` and the log.
class SwitchPost final : public Component {
public:
    Ref<SceneObject> MenuObj;
    Ref<Engine::Text> InfoTxt;

    /// Set once the first menu has been made.
    static inline bool isLoaded = false;

    void ShowMenu();
    void SetColorGrade(bool myOn);
    void SetAo(bool myOn);
    void SetBloom(bool myOn);
    void SetChromatic(bool myOn);
    void SetExposure(bool myOn);
    void SetDof(bool myOn);
    /// The renderer has neither; the buttons stay for the scenes that carry them.
    void SetSSReflect(bool) {}
    void SetVolumeFog(bool) {}
    void SetShadowQuality(int myId);
    void SetShadowCascade(int myId);
    void SetShadowResolution(int myId);
    void SetPostLayer(bool myOn);
    void SetScreenResolution(int myId);
    void SetShaderLod(int myVal);

    void Describe(Schema& schema) override;

private:
    void Awake() override { isLoaded = true; }
    void Show(const std::string& message);
    template <class Effect>
    void SwitchEffect(const std::string& typeName, bool myOn);
};

/// Marks a quality test scene; it does nothing.
class QualityDebug final : public Component {
public:
    void Describe(Schema&) override {}
};

/// Shows in `InfoText` which texture formats and features the graphics device supports.
class CheckTextureFormat final : public Component {
public:
    Ref<Engine::Text> InfoText;

    /// One line per capability, "name ==> value", separated by a carriage return and line feed.
    static std::string Report();

    void Describe(Schema& schema) override;

private:
    void Start() override;
};

} // namespace Dravik::ZQ

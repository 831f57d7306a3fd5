#pragma once

#include "client/host/ClientNames.h"
#include "client/ui/scenes/UIScene.h"
#include "engine/math/Color.h"
#include "foundation/events/Event.h"

#include <string>

namespace Dravik::Engine {
class Image;
class TextField;
class TweenAnimation;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::ZQ::UI {
class UIButton;
}

namespace Dravik::ZQ {

/// Where a new player types a name, asks for a random one, picks a gender and confirms. The screen only shows the
/// choice and tells whoever opened it; male is chosen when it starts.
class UIPlayerCreate final : public UI::UIScene {
public:
    static constexpr int _male = 1;
    static constexpr int _female = 0;
    static constexpr const char* _grayMaskColorString = "#363636FF";
    static constexpr const char* _normalMaskColorString = "#FFFFFFFF";

    Event<> OnClickRandomBtn;
    Event<> OnClickCreateBtn;
    /// 1 male, 0 female.
    Event<int> OnClickGenderBtn;

    std::string InputName() const;
    void SetInputName(const std::string& name);
    void SelectMale();
    void SelectFemale();

    void Describe(Schema& schema) override;

protected:
    void Start() override;

private:
    void Select(int gender);

    Ref<Engine::TextField> _input;
    Ref<UI::UIButton> _randomButton;
    Ref<UI::UIButton> _createButton;
    Ref<UI::UIButton> _maleButton;
    Ref<UI::UIButton> _femaleButton;
    Ref<Engine::TweenAnimation> _maleTween;
    Ref<Engine::TweenAnimation> _femaleTween;
    Ref<Engine::Image> _maleButtonImage;
    Ref<Engine::Image> _femaleButtonImage;
    Color _grayMaskColor;
    Color _normalMaskColor;
};

/// Stretches its rectangle between two anchors, each end `_anchorOffset` beyond its anchor; the height stays.
class UIObjectAnchorHelper final : public Component {
public:
    void Describe(Schema& schema) override;

private:
    void Start() override;
    void Update() override;

    Ref<SceneObject> _leftAnchorObject;
    Ref<SceneObject> _rightAnchorObject;
    float _anchorOffset = 0;
    Ref<Engine::UIRect> _rect;
};

} // namespace Dravik::ZQ

#include "client/login/UIPlayerCreate.h"

#include "client/ui/widgets/UIButton.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Image.h"

namespace Dravik::ZQ {

void UIPlayerCreate::Describe(Schema& schema) {
    schema("Input", _input)("RandomButton", _randomButton)("CreateButton", _createButton);
    schema("MaleButton", _maleButton)("FemaleButton", _femaleButton);
    schema("MaleTween", _maleTween)("FemaleTween", _femaleTween);
    schema("MaleButtonImage", _maleButtonImage)("FemaleButtonImage", _femaleButtonImage);
    schema.Operation("SelectMale", this, &UIPlayerCreate::SelectMale);
    schema.Operation("SelectFemale", this, &UIPlayerCreate::SelectFemale);
}

std::string UIPlayerCreate::InputName() const {
    return _input ? _input->Value() : std::string();
}

void UIPlayerCreate::SetInputName(const std::string& name) {
    if (_input)
        _input->SetValue(name);
}

void UIPlayerCreate::Start() {
    if (_randomButton) {
        _randomButton->OnClickCallBack().Add(this, [this] {
            if (!OnClickRandomBtn.IsEmpty())
                OnClickRandomBtn();
        });
    }
    if (_createButton) {
        _createButton->OnClickCallBack().Add(this, [this] {
            if (!OnClickCreateBtn.IsEmpty())
                OnClickCreateBtn();
        });
    }
    _grayMaskColor = Color::Parse(_grayMaskColorString).value_or(Color::Gray);
    _normalMaskColor = Color::Parse(_normalMaskColorString).value_or(Color::White);
    if (_maleButton)
        _maleButton->OnClickCallBack().Add(this, &UIPlayerCreate::SelectMale);
    if (_femaleButton)
        _femaleButton->OnClickCallBack().Add(this, &UIPlayerCreate::SelectFemale);
    SelectMale();
}

void UIPlayerCreate::SelectMale() {
    Select(_male);
}

void UIPlayerCreate::SelectFemale() {
    Select(_female);
}

void UIPlayerCreate::Select(int gender) {
    OnClickGenderBtn(gender);
    const bool isMale = gender == _male;
    Engine::Image* chosenImage = isMale ? _maleButtonImage.Get() : _femaleButtonImage.Get();
    Engine::Image* otherImage = isMale ? _femaleButtonImage.Get() : _maleButtonImage.Get();
    Engine::TweenAnimation* chosenTween = isMale ? _maleTween.Get() : _femaleTween.Get();
    Engine::TweenAnimation* otherTween = isMale ? _femaleTween.Get() : _maleTween.Get();
    if (chosenImage)
        chosenImage->SetTint(_normalMaskColor);
    if (chosenTween)
        chosenTween->Restart();
    if (otherTween)
        otherTween->PlayBackwards();
    if (otherImage)
        otherImage->SetTint(_grayMaskColor);
}

void UIObjectAnchorHelper::Describe(Schema& schema) {
    schema("LeftAnchorObject", _leftAnchorObject)("RightAnchorObject", _rightAnchorObject);
    schema("AnchorOffset", _anchorOffset);
}

void UIObjectAnchorHelper::Start() {
    if (_leftAnchorObject && _rightAnchorObject)
        _rect = Owner().GetComponent<Engine::UIRect>();
}

void UIObjectAnchorHelper::Update() {
    if (!_rect || !_leftAnchorObject || !_rightAnchorObject)
        return;
    const float width =
        _rightAnchorObject->LocalPosition().x - _leftAnchorObject->LocalPosition().x + 2 * _anchorOffset;
    _rect->SetSize(Vec2(width, _rect->Height()));
}

} // namespace Dravik::ZQ

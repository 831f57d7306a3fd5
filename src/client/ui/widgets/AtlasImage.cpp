/*
 * Draws sprites chosen by name from an atlas, and lets buttons and toggles show their states by
 * swapping those names. A control finds the AtlasImage on its target graphic, turns its state into
 * a name through AtlasState and sets that as the override, leaving the normal sprite name
 * untouched. Names are stored even without an atlas, but become sprites only when a setter or a
 * refresh runs while one is held.
 */
#include "client/ui/widgets/AtlasImage.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Dravik::ZQ::UI {
namespace {

// The atlas must not be null; the callers test it first.
std::shared_ptr<Engine::Sprite> Lookup(const std::shared_ptr<Engine::SpriteAtlas>& atlas, const std::string& name) {
    return name.empty() ? nullptr : atlas->GetSprite(name);
}

// Searches again only while nothing is cached or the cached image is gone, so a new target graphic
// is not noticed as long as the old image lives. Null when there is no graphic or it has no
// AtlasImage beside it.
template <typename Control>
AtlasImage* FindTarget(Control& control, Engine::Ref<AtlasImage>& cached) {
    if (!cached) {
        if (Engine::Graphic* graphic = control.TargetGraphic())
            cached = graphic->Owner().template GetComponent<AtlasImage>();
    }
    return cached.Get();
}

} // namespace

void AtlasImage::SetAtlasImgType(AtlasImageType type) {
    _atlasImgType = type;
    ApplyType();
}

void AtlasImage::SetOrigin(SlicedFilledOrigin origin) {
    _slicedFilledOrigin = origin;
    ApplyType();
}

// Turns the own type into the engine's mode: Filled draws as Simple, and SlicedFilled as Sliced
// plus a fill origin.
void AtlasImage::ApplyType() {
    switch (_atlasImgType) {
    case AtlasImageType::Simple:
    case AtlasImageType::Filled: SetMode(Engine::ImageMode::Simple); break;
    case AtlasImageType::Sliced:
    case AtlasImageType::SlicedFilled: SetMode(Engine::ImageMode::Sliced); break;
    case AtlasImageType::Tiled: SetMode(Engine::ImageMode::Tiled); break;
    }
    if (_atlasImgType != AtlasImageType::SlicedFilled)
        return;
    // Indexed by the value of SlicedFilledOrigin, so the order must follow that enum: Up is 2 and
    // picks Top.
    static constexpr Engine::FillFrom kFrom[] = {Engine::FillFrom::Right, Engine::FillFrom::Left, Engine::FillFrom::Top,
                                                 Engine::FillFrom::Bottom};
    SetFillOrigin(kFrom[static_cast<int>(_slicedFilledOrigin)]);
}

void AtlasImage::SetSpriteName(const std::string& name) {
    _spriteName = name;
    if (_atlas)
        SetSprite(Lookup(_atlas, name));
}

void AtlasImage::SetSpritePath(const std::string& path) {
    // Splits at the last slash: "ui/kit/Star" gives the folder "ui/kit" and the name "Star".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return SetSpriteName(path);
    SetAtlas(Engine::SpriteAtlas::OfFolder(std::string_view(path).substr(0, slash)));
    SetSpriteName(path.substr(slash + 1));
}

void AtlasImage::SetOverrideSpriteName(const std::string& name) {
    _overrideName = name;
    if (_atlas)
        SetOverrideSprite(Lookup(_atlas, name));
}

// Describe hands the fields to the schema without the setters, so mode and sprite are worked out
// from them again here.
void AtlasImage::OnEnabled() {
    Image::OnEnabled();
    ApplyType();
    RefreshSprite();
}

void AtlasImage::Describe(Engine::Schema& schema) {
    Image::Describe(schema);
    schema("AtlasImgType", _atlasImgType)("Origin", _slicedFilledOrigin)("Atlas", _atlas)("SpriteName", _spriteName);
}

void AtlasState::Describe(Engine::Schema& schema) {
    schema("HighlightedSpriteName", HighlightedSpriteName)("PressedSpriteName", PressedSpriteName)(
        "SelectedSpriteName", SelectedSpriteName)("DisabledSpriteName", DisabledSpriteName);
}

const std::string& AtlasState::NameOf(Engine::ControlState state) const {
    // Static because a reference is returned; a local string would be gone by then.
    static const std::string kNormal;
    switch (state) {
    case Engine::ControlState::Highlighted: return HighlightedSpriteName;
    case Engine::ControlState::Pressed: return PressedSpriteName;
    case Engine::ControlState::Selected: return SelectedSpriteName;
    case Engine::ControlState::Disabled: return DisabledSpriteName;
    case Engine::ControlState::Normal: break;
    }
    return kNormal;
}

AtlasImage* AtlasButton::TargetAtlas() {
    return FindTarget(*this, _atlasImage);
}

// Swaps sprites only with a target and no engine transition; otherwise the base class shows the
// state. Normal gives an empty name, which removes the override.
void AtlasButton::ShowState(Engine::ControlState state, bool instant) {
    AtlasImage* target = TargetAtlas();
    if (!target || Transition() != Engine::ControlTransition::None)
        return Button::ShowState(state, instant);
    target->SetOverrideSpriteName(_atlasState.NameOf(state));
}

void AtlasButton::Describe(Engine::Schema& schema) {
    Button::Describe(schema);
    schema("AtlasState", _atlasState);
}

AtlasImage* AtlasToggle::TargetAtlas() {
    return FindTarget(*this, _atlasImage);
}

void AtlasToggle::ShowState(Engine::ControlState state, bool instant) {
    AtlasImage* target = TargetAtlas();
    if (!target || Transition() != Engine::ControlTransition::None)
        return Toggle::ShowState(state, instant);
    target->SetOverrideSpriteName(_atlasState.NameOf(state));
    // Raised on each state shown this way, with false for the states other than Disabled; the base
    // class path above does not raise it.
    OnStateDisabledEvent(state == Engine::ControlState::Disabled);
}

void AtlasToggle::Describe(Engine::Schema& schema) {
    Toggle::Describe(schema);
    schema("AtlasState", _atlasState);
}

} // namespace Dravik::ZQ::UI

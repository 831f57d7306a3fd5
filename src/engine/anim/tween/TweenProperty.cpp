/*
 * Turns a tween property into a pair of functions that read and write it as four numbers, whatever
 * type the component itself uses. The switch at the end picks the component, and most cases hand
 * its getter and setter to one template that converts both ways. Offset keeps state of its own on
 * top of the position channel, and Text has no getter to read, so it supplies a fixed value.
 */
#include "engine/anim/tween/TweenProperty.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UIRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

namespace Dravik::Engine {
namespace {

Vec4 Pack(float value) {
    return Vec4(value);
}
Vec4 Pack(const Vec2& value) {
    return {value, 0, 0};
}
Vec4 Pack(const Vec3& value) {
    return {value, 0};
}
Vec4 Pack(const Color& value) {
    return value.ToVec4();
}

// Undoes Pack for the type that the getter returns: a float comes back from x alone, and a vector
// drops the numbers it has no room for.
template <typename T>
T Unpack(const Vec4& numbers) {
    if constexpr (std::same_as<T, float>)
        return numbers.x;
    else if constexpr (std::same_as<T, Color>)
        return Color::FromVec4(numbers);
    else
        return T(numbers);
}

// The value type is taken from the getter, so the setter must accept that same type. The channel
// holds a Ref instead of a plain pointer, which lets Set notice that the target is gone.
template <typename Target, typename Getter, typename Setter>
TweenChannel Accessors(Target& target, Getter get, Setter set) {
    using Value = std::remove_cvref_t<std::invoke_result_t<Getter, Target&>>;
    const Ref<Target> ref = &target;
    return {[ref, get] { return Pack(std::invoke(get, *ref)); },
            [ref, set](const Vec4& numbers) {
                if (ref)
                    std::invoke(set, *ref, Unpack<Value>(numbers));
            }};
}

TweenChannel PositionOf(SceneObject& object) {
    if (auto* rect = object.GetComponent<UIRect>())
        return Accessors(*rect, &UIRect::Offset, &UIRect::SetOffset);
    return Accessors(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition);
}

TweenChannel OffsetOf(SceneObject& object) {
    struct Displacement {
        Ref<SceneObject> Object;
        TweenChannel Position;
        Vec4 Home{0};
        Vec4 Offset{0};

        void Set(const Vec4& offset) {
            if (!Object)
                return;
            // If the object isn't where the last call left it, something else has moved it, and
            // that place becomes the new home. With a home of 100 and an offset of 20, 120 is
            // expected; if a layout has put it at 300, the next offset of 25 leads to 325. The
            // tolerance absorbs rounding.
            const bool wasPlacedAnew = Distance(Position.Get(), Home + Offset) > 0.01f;
            if (wasPlacedAnew)
                Home = Position.Get();
            Offset = Vec4(Vec3(offset), 0);
            Position.Set(Home + Offset);
        }
    };
    // Both functions share this one state, so Get reports the offset last set and not the
    // position.
    const auto state = std::make_shared<Displacement>(Displacement{&object, PositionOf(object)});
    state->Home = state->Position.Get();
    return {[state] { return state->Offset; }, [state](const Vec4& offset) { state->Set(offset); }};
}

TweenChannel AlphaOf(SceneObject& object) {
    if (auto* group = object.GetComponent<CanvasGroup>())
        return Accessors(*group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
    return Accessors(object.RequireComponent<Graphic>(), &Graphic::Alpha, &Graphic::SetAlpha);
}

void ShowPartOfText(Text& text, float part) {
    const float characters = Clamp01(part) * static_cast<float>(text.CharacterCount());
    // Half of 7 characters is 3.5 and shows 3. From 1 on there is no limit at all, so the end
    // doesn't depend on the count.
    text.SetVisibleCharacters(part >= 1 ? SIZE_MAX : static_cast<size_t>(characters));
}

} // namespace

TweenChannel TweenChannel::Open(SceneObject& object, TweenProperty property) {
    switch (property) {
    case TweenProperty::Position: return PositionOf(object);
    case TweenProperty::WorldPosition: return Accessors(object, &SceneObject::Position, &SceneObject::SetPosition);
    case TweenProperty::Offset: return OffsetOf(object);
    case TweenProperty::Rotation:
        return Accessors(object, &SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles);
    case TweenProperty::Scale: return Accessors(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale);
    case TweenProperty::Alpha: return AlphaOf(object);
    case TweenProperty::Color: return Accessors(object.RequireComponent<Graphic>(), &Graphic::Tint, &Graphic::SetTint);
    case TweenProperty::Fill:
        return Accessors(object.RequireComponent<Image>(), &Image::FillAmount, &Image::SetFillAmount);
    case TweenProperty::Text: break;
    }
    // Text leaves the switch to get here. Its getter answers 1, so a tween that starts from the
    // present value starts from the whole text.
    return Accessors(
        object.RequireComponent<Text>(), [](Text&) { return 1.0f; }, &ShowPartOfText);
}

} // namespace Dravik::Engine

#pragma once

#include "engine/assets/Schema.h"
#include "engine/core/Describable.h"
#include "engine/math/Color.h"

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Dravik::Engine {

class Camera;
class Material;
class Painter;
class PostEffect;
class RenderTexture;

/// The part of a PostParameter that does not depend on its type.
class PostParameterBase {
public:
    PostParameterBase(const PostParameterBase&) = delete;
    PostParameterBase& operator=(const PostParameterBase&) = delete;
    virtual ~PostParameterBase() = default;

    /// `other` is the same parameter of another effect of the same class.
    virtual void BlendTowards(const PostParameterBase& other, float weight) = 0;
    virtual void Describe(Schema& schema) = 0;

protected:
    explicit PostParameterBase(PostEffect* owner);
};

/// A setting of an effect, which a volume overrides or leaves to the volumes below it. It is declared as a member:
///
///     PostParameter<float> Saturation{this, "Saturation", 0};
template <class T>
class PostParameter final : public PostParameterBase {
public:
    PostParameter(PostEffect* owner, std::string_view name, T fallback)
        : PostParameterBase(owner), _name(name), _fallback(std::move(fallback)) {}

    const T& Value() const { return _override ? *_override : _fallback; }
    bool IsOverridden() const { return _override.has_value(); }
    void Override(T value) { _override = std::move(value); }

    void BlendTowards(const PostParameterBase& other, float weight) override {
        const auto& target = static_cast<const PostParameter&>(other)._override;
        if (!target)
            return;
        if constexpr (!std::is_integral_v<T> && requires(const T& value) { value + (value - value) * weight; })
            _override = Value() + (*target - Value()) * weight;
        else
            _override = target;
    }

    void Describe(Schema& schema) override { schema(_name, _override); }

private:
    std::string_view _name;
    T _fallback;
    std::optional<T> _override;
};

/// A full-screen effect: its settings and how it is drawn. Derive from PostEffectOf.
class PostEffect : public Describable {
    friend class PostParameterBase;

    /// Declared first, as the parameters add themselves to it.
    std::vector<PostParameterBase*> _parameters;

public:
    PostParameter<bool> Enabled{this, "Enabled", true};

    /// An effect of the same class with nothing overridden.
    virtual std::shared_ptr<PostEffect> CreateNeutral() const = 0;
    /// Effects are drawn by ascending order; the engine's own start at 100.
    virtual int Order() const { return 0; }
    /// False when the settings would leave the picture as it is, which saves a pass over every pixel.
    virtual bool HasEffect() const { return true; }
    /// Fills the painter's viewport from `source`. An effect that draws elsewhere first must come back to it.
    virtual void Render(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source) const = 0;
    /// True for an effect whose last pass recolours each pixel on its own, in the built-in colour pass: effects of
    /// this kind that follow each other are drawn in one pass over the picture instead of one each.
    virtual bool SharesColorPass() const { return false; }
    /// For an effect that shares the colour pass: makes what it needs from `source`, the picture of `camera` that the
    /// run of such effects begins with, and sets its keyword and values on `pass`. Leaves the painter where it found
    /// it.
    virtual void PrepareColorPass(Painter& painter, const Camera& camera, const std::shared_ptr<RenderTexture>& source,
                                  Material& pass) const;

    void BlendTowards(const PostEffect& other, float weight);
    void Describe(Schema& schema) override;
};

template <class Self>
class PostEffectOf : public PostEffect {
public:
    std::shared_ptr<PostEffect> CreateNeutral() const override { return std::make_shared<Self>(); }
};

} // namespace Dravik::Engine

#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/SpriteAtlas.h"
#include "foundation/text/EnumNames.h"

#include <memory>
#include <string>

namespace Dravik::ZQ::UI {

/// An image whose sprites are picked by name out of a sprite atlas: a normal one and an override for passing states.
/// Besides the engine image's ways it can be nine-sliced and filled from one edge at once, so that a framed bar shows a
/// part without bending its corners.
class AtlasImage final : public Engine::Image {
public:
    enum class AtlasImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3, SlicedFilled = 4 };
    /// The edge that a sliced fill starts from.
    enum class SlicedFilledOrigin { Right = 0, Left = 1, Up = 2, Down = 3 };

    AtlasImageType AtlasImgType() const { return _atlasImgType; }
    void SetAtlasImgType(AtlasImageType type);
    SlicedFilledOrigin Origin() const { return _slicedFilledOrigin; }
    void SetOrigin(SlicedFilledOrigin origin);

    const std::shared_ptr<Engine::SpriteAtlas>& GetAtlas() const { return _atlas; }
    /// The names are not looked up again until one is set.
    void SetAtlas(std::shared_ptr<Engine::SpriteAtlas> atlas) { _atlas = std::move(atlas); }
    const std::string& GetSpriteName() const { return _spriteName; }
    /// An empty name, or one the atlas lacks, leaves no sprite.
    void SetSpriteName(const std::string& name);
    /// A name with a folder, "kit/Star", takes that folder's atlas first; a bare name is looked up in the atlas held.
    void SetSpritePath(const std::string& path);
    /// An empty name clears only the override, and the normal sprite shows again.
    void SetOverrideSpriteName(const std::string& name);
    const std::string& OverrideSpriteName() const { return _overrideName; }
    void RefreshSprite() { SetSpriteName(_spriteName); }

    void Describe(Engine::Schema& schema) override;

private:
    void OnEnabled() override;
    void ApplyType();

    AtlasImageType _atlasImgType = AtlasImageType::Simple;
    SlicedFilledOrigin _slicedFilledOrigin = SlicedFilledOrigin::Left;
    std::shared_ptr<Engine::SpriteAtlas> _atlas;
    std::string _spriteName;
    std::string _overrideName;
};

ZQ_ENUM_NAMES(AtlasImage::AtlasImageType, Simple, Sliced, Tiled, Filled, SlicedFilled);
ZQ_ENUM_NAMES(AtlasImage::SlicedFilledOrigin, Right, Left, Up, Down);

/// The sprite names of a control's states, of its target's atlas.
struct AtlasState {
    std::string HighlightedSpriteName;
    std::string PressedSpriteName;
    std::string SelectedSpriteName;
    std::string DisabledSpriteName;

    bool operator==(const AtlasState&) const = default;
    void Describe(Engine::Schema& schema);
    /// Empty for the normal state.
    const std::string& NameOf(Engine::ControlState state) const;
};

/// A button that shows its states as sprites of its target's atlas, when its transition is none.
class AtlasButton final : public Engine::Button {
public:
    AtlasImage* TargetAtlas();
    void Describe(Engine::Schema& schema) override;

private:
    void ShowState(Engine::ControlState state, bool instant) override;

    AtlasState _atlasState;
    Engine::Ref<AtlasImage> _atlasImage;
};

/// A toggle that does the same, and tells whether it went to the disabled look.
class AtlasToggle final : public Engine::Toggle {
public:
    Event<bool> OnStateDisabledEvent;

    AtlasImage* TargetAtlas();
    void Describe(Engine::Schema& schema) override;

private:
    void ShowState(Engine::ControlState state, bool instant) override;

    AtlasState _atlasState;
    Engine::Ref<AtlasImage> _atlasImage;
};

} // namespace Dravik::ZQ::UI

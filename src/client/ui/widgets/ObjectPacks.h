#pragma once

#include "client/ui/widgets/AtlasImage.h"
#include "engine/anim/tween/TweenAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Dravik::ZQ::UI {

/// A sprite by name that hides itself when there is none.
class UIIconObjectPack : public Engine::Component {
public:
    /// Keeps the image's atlas when none is given.
    virtual void SetIcon(const std::string& spriteName, std::shared_ptr<Engine::SpriteAtlas> atlas = nullptr);
    void Describe(Engine::Schema& schema) override;

protected:
    Engine::Ref<AtlasImage> _icon;
};

/// An icon that changes its sprite with a transition, and sweeps a shine over the new one a while later.
class UIIconPreview final : public UIIconObjectPack {
public:
    /// The same name again does nothing.
    void SetIcon(const std::string& spriteName, std::shared_ptr<Engine::SpriteAtlas> atlas = nullptr) override;
    void Describe(Engine::Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    void ShowTransition();
    void StopShine();
    void Shine();

    Engine::Ref<AtlasImage> _transitionIcon;
    Engine::Ref<Engine::TweenAnimation> _transitionEffect;
    Engine::Ref<Engine::TweenAnimation> _shinyEffect;
    float _shinyDelay = 2;
    Engine::RoutineHandle _shinyAction;
    std::string _spriteName;
};

/// A text with an optional pattern, shown or hidden with its value.
class UITextObjectPack final : public Engine::Component {
public:
    void Init(std::string content) { _formatContent = std::move(content); }
    /// -1 shows the pattern itself. Hiding leaves the text as it was.
    void SetData(bool isActive, int32_t value);
    void SetData(bool isActive, const std::string& value);
    void SetData(bool isActive, const std::string& value1, const std::string& value2);
    void Describe(Engine::Schema& schema) override;

private:
    void Show(bool isActive, const std::string& text);

    Engine::Ref<Engine::Text> _text;
    std::string _formatContent;
};

/// A text with an icon beside it, both set together.
class UITextIconObjectPack final : public Engine::Component {
public:
    void Init(std::string content) { _formatContent = std::move(content); }
    /// As UITextObjectPack; when shown, the icon takes the sprite first.
    void SetData(bool isActive, int32_t value, const std::string& spriteName,
                 std::shared_ptr<Engine::SpriteAtlas> atlas = nullptr);
    void SetData(bool isActive, const std::string& value, const std::string& spriteName,
                 std::shared_ptr<Engine::SpriteAtlas> atlas = nullptr);
    void SetData(bool isActive, const std::string& value1, const std::string& value2, const std::string& spriteName,
                 std::shared_ptr<Engine::SpriteAtlas> atlas = nullptr);
    void Describe(Engine::Schema& schema) override;

private:
    void Show(bool isActive, const std::string& text, const std::string& spriteName,
              std::shared_ptr<Engine::SpriteAtlas> atlas);

    Engine::Ref<Engine::Text> _text;
    Engine::Ref<AtlasImage> _icon;
    std::string _formatContent;
};

/// The frame and the mark of an item's quality, by the item configuration.
class UIItemQualityTemplate final : public Engine::Component {
public:
    void SetQualityIcon(int32_t quality);
    void SetQualityBackground(int32_t quality);
    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<AtlasImage> _icon;
};

/// A row of gold and grey stars with a count text.
class StarSign final : public Engine::Component {
public:
    void SetMaxStar(int32_t value) { _maxStar = value; }
    /// The stars of the last call in a frame are what remain after it.
    void SetStar(int32_t value);
    /// Hidden for the empty text.
    void SetStarInfoText(const std::string& text);
    void TestSetStar() { SetStar(2); }
    void TestSetStar2() { SetStar(0); }
    void TestInfo() { SetStarInfoText("10"); }
    void TestInfo2() { SetStarInfoText(""); }
    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<Engine::SceneObject> _layoutGroup;
    Engine::Ref<Engine::SceneObject> _goldStar;
    Engine::Ref<Engine::SceneObject> _grayStar;
    Engine::Ref<Engine::Text> _starNumInfoText;
    int32_t _maxStar = 3;
};

} // namespace Dravik::ZQ::UI

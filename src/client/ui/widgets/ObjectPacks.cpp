/*
 * Fills small reusable UI pieces with data: icons, formatted texts, quality pictures and star
 * rows. Most setters also decide visibility, switching the owning object on or off according to a
 * flag or an empty name. The icon preview is the one with a course over time: a new name plays a
 * transition at once and a delayed action then changes to the shining icon. Parts that are not
 * assigned are skipped.
 */
#include "client/ui/widgets/ObjectPacks.h"

#include "client/host/DelayDoHelper.h"
#include "client/ui/items/ItemUtility.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "foundation/text/FormatText.h"

#include <utility>

namespace Dravik::ZQ::UI {

// An empty name hides the object and leaves the old sprite in place.
void UIIconObjectPack::SetIcon(const std::string& spriteName, std::shared_ptr<Engine::SpriteAtlas> atlas) {
    if (!spriteName.empty() && _icon) {
        // The atlas goes first because setting it looks nothing up; the name set after it fetches
        // the sprite. A null atlas keeps the one held.
        if (atlas)
            _icon->SetAtlas(std::move(atlas));
        _icon->SetSpriteName(spriteName);
    }
    Owner().SetActive(!spriteName.empty());
}

void UIIconObjectPack::Describe(Engine::Schema& schema) {
    schema("Icon", _icon);
}

// Only the name decides whether anything happens: the same name with another atlas returns at
// once, and the running effects are not restarted.
void UIIconPreview::SetIcon(const std::string& spriteName, std::shared_ptr<Engine::SpriteAtlas> atlas) {
    if (spriteName == _spriteName)
        return;
    _spriteName = spriteName;
    if (spriteName.empty()) {
        if (_icon)
            _icon->Owner().SetActive(false);
        if (_transitionIcon)
            _transitionIcon->Owner().SetActive(false);
        StopShine();
        return;
    }
    // Both images get the same sprite, so the change from transition to shine does not alter the
    // picture.
    for (AtlasImage* image : {_icon.Get(), _transitionIcon.Get()}) {
        if (!image)
            continue;
        if (atlas)
            image->SetAtlas(atlas);
        image->SetSpriteName(spriteName);
    }
    ShowTransition();
    // A shine still waiting from the previous icon would otherwise end the new transition too
    // early.
    StopShine();
    _shinyAction = DelayDoHelper::DelayDoAction({this, [this] { Shine(); }}, _shinyDelay);
}

/// Shows an image whose drawing starts one frame later, once its effect has been put back to its beginning.
static void ShowFromNextFrame(AtlasImage& image) {
    image.Owner().SetActive(true);
    image.SetEnabled(false);
    // Held weakly, as the image may be destroyed before the next frame.
    Engine::Ref<AtlasImage> weak(&image);
    DelayDoHelper::DelayDoAction({&image, [weak] {
                                      if (weak)
                                          weak->SetEnabled(true);
                                  }});
}

// First half of the preview: the plain icon is hidden while the transition image plays. Shine
// reverses the two.
void UIIconPreview::ShowTransition() {
    if (_icon)
        _icon->Owner().SetActive(false);
    if (_transitionIcon)
        ShowFromNextFrame(*_transitionIcon);
    if (_transitionEffect)
        _transitionEffect->Restart();
}

void UIIconPreview::Shine() {
    // The action is running now, so its handle is dropped; a later StopShine has nothing old to
    // stop.
    _shinyAction = {};
    if (_icon)
        ShowFromNextFrame(*_icon);
    if (_transitionIcon)
        _transitionIcon->Owner().SetActive(false);
    if (_shinyEffect)
        _shinyEffect->Restart();
}

// Leaves an empty handle behind, so calling it twice does not stop the same action twice.
void UIIconPreview::StopShine() {
    DelayDoHelper::StopDelayDo(std::exchange(_shinyAction, {}));
}

void UIIconPreview::OnDestroyed() {
    StopShine();
}

void UIIconPreview::Describe(Engine::Schema& schema) {
    UIIconObjectPack::Describe(schema);
    schema("TransitionIcon", _transitionIcon)("TransitionEffect", _transitionEffect)("ShinyEffect", _shinyEffect)(
        "ShinyDelay", _shinyDelay);
}

// The value -1 means no number: the format text is shown as it stands. Any other value, 0
// included, is put into the format.
void UITextObjectPack::SetData(bool isActive, int32_t value) {
    Show(isActive, value == -1 ? _formatContent : FormatText(_formatContent, value));
}

// Without a format the value itself is the text; the two-value form has no such fallback and
// relies on the format.
void UITextObjectPack::SetData(bool isActive, const std::string& value) {
    Show(isActive, _formatContent.empty() ? value : FormatText(_formatContent, value));
}

void UITextObjectPack::SetData(bool isActive, const std::string& value1, const std::string& value2) {
    Show(isActive, FormatText(_formatContent, value1, value2));
}

// A hidden pack keeps its old text, since the text is written only when it is to be shown.
void UITextObjectPack::Show(bool isActive, const std::string& text) {
    if (isActive && _text)
        _text->SetValue(text);
    Owner().SetActive(isActive);
}

void UITextObjectPack::Describe(Engine::Schema& schema) {
    schema("Text", _text)("FormatContent", _formatContent);
}

void UITextIconObjectPack::SetData(bool isActive, int32_t value, const std::string& spriteName,
                                   std::shared_ptr<Engine::SpriteAtlas> atlas) {
    // Treats -1 as the text pack does: the bare format, with no number put in.
    Show(isActive, value == -1 ? _formatContent : FormatText(_formatContent, value), spriteName, std::move(atlas));
}

void UITextIconObjectPack::SetData(bool isActive, const std::string& value, const std::string& spriteName,
                                   std::shared_ptr<Engine::SpriteAtlas> atlas) {
    Show(isActive, _formatContent.empty() ? value : FormatText(_formatContent, value), spriteName, std::move(atlas));
}

void UITextIconObjectPack::SetData(bool isActive, const std::string& value1, const std::string& value2,
                                   const std::string& spriteName, std::shared_ptr<Engine::SpriteAtlas> atlas) {
    Show(isActive, FormatText(_formatContent, value1, value2), spriteName, std::move(atlas));
}

// Visibility follows the flag alone. An empty sprite name clears the icon but leaves the object
// and its text showing, unlike UIIconObjectPack.
void UITextIconObjectPack::Show(bool isActive, const std::string& text, const std::string& spriteName,
                                std::shared_ptr<Engine::SpriteAtlas> atlas) {
    if (isActive) {
        if (_icon) {
            if (atlas)
                _icon->SetAtlas(std::move(atlas));
            _icon->SetSpriteName(spriteName);
        }
        if (_text)
            _text->SetValue(text);
    }
    Owner().SetActive(isActive);
}

void UITextIconObjectPack::Describe(Engine::Schema& schema) {
    schema("Text", _text)("Icon", _icon)("FormatContent", _formatContent);
}

// Goes through SetSpritePath, so a configured path with a folder also changes the atlas. Without a
// config the icon stays as it was.
void UIItemQualityTemplate::SetQualityIcon(int32_t quality) {
    if (_icon && ItemUtility::Config())
        _icon->SetSpritePath(ItemUtility::Config()->GetQualityIcon(quality));
}

void UIItemQualityTemplate::SetQualityBackground(int32_t quality) {
    if (_icon && ItemUtility::Config())
        _icon->SetSpritePath(ItemUtility::Config()->GetQualityBackground(quality));
}

void UIItemQualityTemplate::Describe(Engine::Schema& schema) {
    schema("Icon", _icon);
}

// Rebuilds the row from the two originals. With _maxStar 5 and value 3 the indexes 0 to 2 give
// gold stars and 3 to 4 gray ones; a value above 5 still gives five gold, and 0 or less gives five
// gray.
void StarSign::SetStar(int32_t value) {
    if (!_layoutGroup)
        return;
    // Loops over a copy of the children, so that destroying one cannot disturb the walk. Inactive
    // children are spared, which lets hidden originals live inside the group.
    for (Engine::SceneObject* child : std::vector(_layoutGroup->Children())) {
        if (child->IsActiveSelf())
            child->Destroy();
    }
    for (int32_t i = 0; i < _maxStar; ++i) {
        Engine::SceneObject* original = i < value ? _goldStar.Get() : _grayStar.Get();
        if (!original)
            continue;
        Engine::SceneObject& star = Engine::Instantiate(*original, _layoutGroup.Get());
        // A copy of a hidden original starts hidden too. Being active is also what marks it for
        // removal at the next call.
        star.SetActive(true);
    }
}

void StarSign::SetStarInfoText(const std::string& text) {
    if (!_starNumInfoText)
        return;
    _starNumInfoText->SetValue(text);
    // An empty text hides the label's whole object, and a later text brings it back.
    _starNumInfoText->Owner().SetActive(!text.empty());
}

void StarSign::Describe(Engine::Schema& schema) {
    schema("LayoutGroup", _layoutGroup)("GoldStar", _goldStar)("GrayStar", _grayStar)(
        "StarNumInfoText", _starNumInfoText)("MaxStar", _maxStar);
    schema.Operation("TestSetStar", this, &StarSign::TestSetStar)
        .Operation("TestSetStar2", this, &StarSign::TestSetStar2)
        .Operation("TestInfo", this, &StarSign::TestInfo)
        .Operation("TestInfo2", this, &StarSign::TestInfo2);
}

} // namespace Dravik::ZQ::UI

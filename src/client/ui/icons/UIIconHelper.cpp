/*
 * Builds UI icons from shared records and keeps some of them in step with those records. A load
 * makes a copy of the icon template, sizes it, fills it through SetIconInfo and then hands it to
 * the caller; sprites may still arrive after that. SetCharacter and SetFragment also bind a redraw
 * handler to the record's refresh event, and the icon stores that binding so that OnDestroyed can
 * undo it. The star row and fragment bar are components that those redraws look up on the icon's
 * parts. Work that finishes later holds weak references and checks them first, because the icon
 * may be gone by then.
 */
#include "client/ui/icons/UIIconHelper.h"

#include "client/assets/AssetManager.h"
#include "client/assets/SpriteLoadUtility.h"
#include "client/host/DelayDoHelper.h"
#include "client/host/SceneObjectExtension.h"
#include "client/ui/windows/UIConfig.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/canvas/UIRect.h"
#include "foundation/common/Errors.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Dravik::ZQ::UI {

using UIIconEnum::IconTypeEnum;
using UIIconEnum::IconUnitTypeEnum;

// Either part may be absent and the other still updates. With 12 and 50 the bar receives both raw
// numbers and the text reads "12/50".
void UIIconFragmentBar::SetValue(int32_t current, int32_t max) {
    if (_bar)
        _bar->SetValueImmediately(static_cast<float>(current), static_cast<float>(max));
    if (_text)
        _text->SetValue(fmt::format("{}/{}", current, max));
}

void UIIconFragmentBar::Describe(Engine::Schema& schema) {
    schema("Bar", _bar)("Text", _text);
}

void UIIconStarUnit::SetStar(int32_t num) {
    if (num == _lastStarNum)
        return;
    // The delayed RebuildStars reads this field instead of a captured number, so it has to be set
    // before the call is queued. SetStar(2) and then SetStar(5) in one frame leave a single
    // rebuild, which makes 5 lit stars.
    _lastStarNum = num;
    UpdateGrid();
    // Only the stars of the last count asked for in a frame are made.
    DelayDoHelper::StopDelayDo(_pendingStars);
    _pendingStars = DelayDoHelper::DelayDoAction({this, [this] { RebuildStars(); }});
}

// Makes square cells that share the container's width among all star places: 300 wide with 6
// places gives cells of 50 by 50. The container must carry both the grid and the rect. A count of
// 0 or less is turned away first, as it would be the divisor.
void UIIconStarUnit::UpdateGrid() {
    if (!_container || _maxStar <= 0)
        return;
    auto* grid = _container->GetComponent<Engine::GridLayout>();
    auto* rect = _container->GetComponent<Engine::UIRect>();
    if (!grid || !rect)
        return;
    const float cell = rect->Width() / static_cast<float>(_maxStar);
    grid->SetCellSize({cell, cell});
    _lastContainerWidth = rect->Width();
}

// Remakes the whole row instead of adjusting it. With a maximum of 6 and a count of 4 it makes 4
// lit and then 2 grey stars; a count of 8 still makes only 6, because the loop stops at the
// maximum.
void UIIconStarUnit::RebuildStars() {
    if (!_container)
        return;
    const auto children = _container->Children();
    // The old stars go at once, not at the end of the frame, so the grid never lays out old and
    // new stars together.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        (*child)->DestroyNow();
    for (int32_t i = 0; i < _maxStar; ++i) {
        const Engine::SceneObject* original = i < _lastStarNum ? _starImage.Get() : _starGrayImage.Get();
        // A missing original leaves out its stars and does not stop the row, which then has fewer
        // children than places.
        if (!original)
            continue;
        Engine::SceneObject& star = Engine::Instantiate(*original, _container.Get());
        // This lets the originals be kept inactive as patterns while their copies still show.
        star.SetActive(true);
    }
}

void UIIconStarUnit::OnEnabled() {
    // OnEnabled and LateUpdate share this handle. Stopping the earlier call first leaves at most
    // one grid update waiting.
    DelayDoHelper::StopDelayDo(_pendingGrid);
    _pendingGrid = DelayDoHelper::DelayDoAction({this, [this] { UpdateGrid(); }});
}

void UIIconStarUnit::LateUpdate() {
    // A new width of the row lays the stars out again, a frame later.
    auto* rect = _container ? _container->GetComponent<Engine::UIRect>() : nullptr;
    if (!rect || rect->Width() == _lastContainerWidth)
        return;
    // Recorded now, not only in UpdateGrid a frame later. Otherwise the next LateUpdate could see
    // the same difference again and cancel the update that is still waiting.
    _lastContainerWidth = rect->Width();
    DelayDoHelper::StopDelayDo(_pendingGrid);
    _pendingGrid = DelayDoHelper::DelayDoAction({this, [this] { UpdateGrid(); }});
}

void UIIconStarUnit::Describe(Engine::Schema& schema) {
    schema("StarImage", _starImage)("StarGrayImage", _starGrayImage)("Container", _container)("MaxStar", _maxStar);
    schema.Operation("TestStar", this, &UIIconStarUnit::TestStar);
}

namespace UIIconHelper {
namespace {

using ComponentBehaviourExtension::SetActive;

constexpr Engine::Color kSelectYellow{1, 235.0f / 255, 4.0f / 255, 1};
constexpr Engine::Color kQualityGrey{0.5f, 0.5f, 0.5f, 1};
// The two keys name separate slots of the icon's custom data: one holds the record on show, the
// other the RefreshBinding that OnDestroyed reads back.
constexpr auto kInfoKey = static_cast<int32_t>(UIIconEnum::IconCustomDataEnum::Info);
constexpr auto kRefreshKey = static_cast<int32_t>(UIIconEnum::IconCustomDataEnum::RefreshHelper);

/// Keeps an icon redrawn from its record until the icon goes.
struct RefreshBinding {
    // A strong reference, so the event still exists when the icon has to take its handler off it.
    std::shared_ptr<IconBaseData> Data;
    // The same delegate that was added to the event, kept because Remove needs it.
    Delegate<IconRefreshType> Handler;
};

// Gives the object that carries the image, for switching the whole part on or off, or null when
// the icon has no such image.
Engine::SceneObject* ImageObject(UIIcon& icon, IconUnitTypeEnum unit) {
    Engine::Image* image = icon.GetUIImage(unit);
    return image ? &image->Owner() : nullptr;
}

// With an empty path nothing is loaded and the continuation is never run, so whatever the icon
// already shows stays.
void LoadSpriteWhenNamed(const std::string& path, std::function<void(std::shared_ptr<Engine::Sprite>)> then) {
    if (!path.empty())
        SpriteLoadUtility::LoadSprite(path, std::move(then));
}

/// The main picture replaces the loading image once it has come; without one, the loading image stays.
void LoadMainImage(UIIcon& icon, const std::string& path) {
    Engine::Ref<Engine::Image> main = icon.GetUIImage(IconUnitTypeEnum::MainImage);
    Engine::Ref<UIIcon> weak(&icon);
    LoadSpriteWhenNamed(path, [main, weak](std::shared_ptr<Engine::Sprite> sprite) {
        // The load can finish after the icon or its image has gone, and it can bring no sprite. In
        // each case the loading image is left alone.
        if (!sprite || !main || !weak)
            return;
        main->SetSprite(sprite);
        SetActive(ImageObject(*weak, IconUnitTypeEnum::LoadingImage), false);
    });
}

// The button component is looked up on the object of the Button image. An empty function is not
// added, since calling an empty std::function throws.
void AddClick(UIIcon& icon, const std::function<void()>& onClick) {
    Engine::SceneObject* button = ImageObject(icon, IconUnitTypeEnum::Button);
    IUIButton* uiButton = button ? button->GetComponent<UIButton>() : nullptr;
    if (uiButton && onClick)
        uiButton->OnClickCallBack().Add(onClick);
}

// Makes each refresh of the record call the given redraw on this icon. Several icons may be bound
// to one record, each with its own handler, and one Refresh then redraws them all.
void Bind(UIIcon& icon, const std::shared_ptr<IconInfoData>& data,
          void (*action)(UIIcon&, const std::shared_ptr<IconInfoData>&, IconRefreshType)) {
    Engine::Ref<UIIcon> weak(&icon);
    // The handler is stored inside the record's own event, so a strong capture here would make the
    // record keep itself alive for good. The strong reference sits in the binding on the icon
    // instead.
    std::weak_ptr<IconInfoData> record = data;
    RefreshBinding binding{data, Delegate<IconRefreshType>(&icon, [weak, record, action](IconRefreshType kind) {
                               const auto held = record.lock();
                               if (weak && held)
                                   action(*weak, held, kind);
                           })};
    data->OnRefresh.Add(binding.Handler);
    icon.Set(kRefreshKey, binding);
}

} // namespace

// Copies field by field, so a field added to the record must be added here too. The copy starts
// with no listeners: refreshing it redraws nothing until an icon is bound to it, and its Id stays
// 0.
std::shared_ptr<IconInfoData> IconInfoData::GetClone() const {
    auto clone = std::make_shared<IconInfoData>();
    clone->Type = Type;
    clone->IsHide = IsHide;
    clone->UID = UID;
    clone->Exp = Exp;
    clone->NumberQuality = NumberQuality;
    clone->CreateTime = CreateTime;
    clone->Level = Level;
    clone->Star = Star;
    clone->TexturePath = TexturePath;
    clone->FrameImage = FrameImage;
    clone->Background = Background;
    clone->LevelBackground = LevelBackground;
    clone->Count = Count;
    clone->IsLocked = IsLocked;
    clone->IsSelected = IsSelected;
    clone->IsInTeam = IsInTeam;
    clone->ElementTexturePath = ElementTexturePath;
    clone->IsMasked = IsMasked;
    clone->MaskText = MaskText;
    clone->MaskColor = MaskColor;
    clone->CurrentFragment = CurrentFragment;
    clone->MaxFragment = MaxFragment;
    clone->SpecialText = SpecialText;
    return clone;
}

IconChestData::IconChestData(UIIconResourcesEnum::ChestSpriteEnum chestType, bool isOpen, int32_t openChestLimit,
                             bool showSingleStar, std::function<void()> onClick)
    : OpenChestLimit(openChestLimit), ShowSingleStar(showSingleStar), ChestType(chestType), IsOpen(isOpen) {
    // Type and OnClick belong to the base, so they can't be set in this constructor's initialiser
    // list.
    Type = IconTypeEnum::Chest;
    OnClick = std::move(onClick);
}

const std::string& IconAssetPoolName() {
    static const std::string name = "IconAssetPoolName";
    // Asked on every call and not only the first, so a pool that has gone since is made again
    // before anyone uses the name.
    if (!AssetManager::IsPoolExist(name))
        AssetManager::CreatePool(name, AssetPoolType::Level);
    return name;
}

// The record must not be null, because its type is read once the template arrives. The lambda owns
// the record and the callback, so the caller need not keep either alive during the load.
void LoadIconAsync(std::shared_ptr<IconBaseData> data, IconCallback callback, float iconSize) {
    const UIConfig* config = UIConfig::Instance();
    const std::string path = config ? config->GetUITemplatePath("Icon", false) : std::string("templates/ui/Icon");
    AssetManager::GetAssetAsync<Engine::Template>(path, IconAssetPoolName(),
                                                  [data = std::move(data), callback = std::move(callback), iconSize](
                                                      std::shared_ptr<Engine::Template> asset, const ParamArray&) {
                                                      // A failed load ends here without the callback, so a
                                                      // caller must not count on one answer for each
                                                      // request.
                                                      if (!asset)
                                                          return;
                                                      Engine::SceneObject& copy = Engine::Instantiate(asset->Root());
                                                      auto* icon = copy.GetComponent<UIIcon>();
                                                      if (!icon)
                                                          return;
                                                      icon->SetIconType(data->Type);
                                                      SetLayout(*icon, iconSize);
                                                      SetIconInfo(*icon, data);
                                                      // Called last, when the icon already has its type,
                                                      // size and contents. Its pictures load on their own
                                                      // and may still be on their way.
                                                      if (callback)
                                                          callback(data, icon);
                                                  });
}

// Each entry is a separate request, so a record listed twice gets two icons. Callbacks need not
// come in list order; the record passed to each tells which icon it is.
void LoadIconsAsync(const std::vector<std::shared_ptr<IconBaseData>>& dataList, const IconCallback& callback,
                    float iconSize) {
    for (const auto& data : dataList)
        LoadIconAsync(data, callback, iconSize);
}

// The record's class is tested before its Type: only an IconInfoData is sorted by Type, while an
// IconChestData is drawn as a chest whatever its Type says. A null record matches neither and
// leaves the icon as it is.
void SetIconInfo(UIIcon& icon, const std::shared_ptr<IconBaseData>& data) {
    if (auto info = std::dynamic_pointer_cast<IconInfoData>(data)) {
        switch (info->Type) {
        case IconTypeEnum::Item: SetItem(icon, info); break;
        case IconTypeEnum::Fragment: SetFragment(icon, info); break;
        case IconTypeEnum::Character: SetCharacter(icon, info); break;
        default: break;
        }
    } else if (auto chest = std::dynamic_pointer_cast<IconChestData>(data)) {
        SetChest(icon, chest);
    }
}

void SetLayout(UIIcon& icon, float size) {
    Engine::UIRect::Of(icon.Owner()).SetSize({size, size});
}

void ClearIconContainer(Engine::SceneObject& container) {
    // Only the children present now are marked, so icons added later in the same frame stay.
    for (Engine::SceneObject* child : container.Children())
        child->Destroy();
}

Engine::Color GetQualityColor(int32_t level) {
    // Tested before the cast below, which would turn -1 into a huge index and quietly give grey.
    if (level < 0)
        throw ArgumentError(fmt::format("A quality level of {} is below 0.", level));
    const UIIconTypeConfig* config = UIIconTypeConfig::Instance();
    // With 5 configured colours, level 4 gives the last one and level 5 gives grey. Grey also
    // serves when there is no configuration.
    if (!config || static_cast<size_t>(level) >= config->IconQualityColor.size())
        return kQualityGrey;
    return config->IconQualityColor[level];
}

void SetChestEffect(UIIcon& icon, bool active) {
    SetActive(icon.GetOther(IconUnitTypeEnum::RotateEffect), active);
}

void SetItem(UIIcon& icon, const std::shared_ptr<IconInfoData>& data) {
    icon.SetTextText(IconUnitTypeEnum::Count, std::to_string(data->Count));
    LoadMainImage(icon, data->TexturePath);
}

// Draws the info part at once and leaves later changes to HideCharacter, which gets every refresh
// kind. Selection, hiding and the mask are not drawn here; they show when the record is refreshed
// with the matching kind.
void SetCharacter(UIIcon& icon, const std::shared_ptr<IconInfoData>& data) {
    RefreshCharacter(icon, data);
    AddClick(icon, data->OnClick);
    Engine::Ref<Engine::Image> element = icon.GetUIImage(IconUnitTypeEnum::Element);
    LoadSpriteWhenNamed(data->ElementTexturePath, [element](std::shared_ptr<Engine::Sprite> sprite) {
        if (element)
            element->SetSprite(sprite);
    });
    LoadMainImage(icon, data->TexturePath);
    Bind(icon, data, &HideCharacter);
}

// Serves both the first drawing and each Info refresh, so it must stay repeatable: it adds no
// click and binds no handler.
void RefreshCharacter(UIIcon& icon, const std::shared_ptr<IconInfoData>& data) {
    icon.SetTextText(IconUnitTypeEnum::LevelText, fmt::format("LV.{0}", data->Level));
    Engine::SceneObject* star = icon.GetOther(IconUnitTypeEnum::Star);
    if (auto* stars = star ? star->GetComponent<UIIconStarUnit>() : nullptr)
        stars->SetStar(data->Star);
    icon.Set(kInfoKey, std::shared_ptr<IconInfoData>(data));
    icon.SetImageColor(IconUnitTypeEnum::Frame, GetQualityColor(data->NumberQuality));
    Engine::SceneObject* special = icon.GetOther(IconUnitTypeEnum::SpecialText);
    if (!data->SpecialText.empty()) {
        // Inactive children are searched too, because the label may still be switched off from an
        // earlier drawing; it is switched on only after its text is set.
        if (auto* text = special ? special->FindInChildren<Engine::Text>(Engine::Inactive::Include) : nullptr)
            text->SetValue(data->SpecialText);
        SetActive(special, true);
    } else {
        SetActive(special, false);
    }
}

// Redraws only what the kind names. After changing IsSelected, for example, the owner of the
// record calls Refresh with Select; an Info refresh would not show the change.
void HideCharacter(UIIcon& icon, const std::shared_ptr<IconInfoData>& data, IconRefreshType kind) {
    switch (kind) {
    case IconRefreshType::Select:
        if (Engine::Image* select = icon.GetUIImage(IconUnitTypeEnum::Select)) {
            select->SetTint(kSelectYellow);
            select->Owner().SetActive(data->IsSelected);
        }
        break;
    case IconRefreshType::Hide: icon.Owner().SetActive(!data->IsHide); break;
    case IconRefreshType::Info: RefreshCharacter(icon, data); break;
    case IconRefreshType::Mask: {
        SetActive(icon.GetOther(IconUnitTypeEnum::Lock), data->IsLocked);
        Engine::SceneObject* mask = icon.GetOther(IconUnitTypeEnum::Mask);
        SetActive(mask, data->IsMasked);
        // Mask text wins over the team mark: a character in the team gets the red frame here only
        // when its mask text is empty.
        if (!data->MaskText.empty()) {
            if (!mask)
                break;
            SetActive(mask->FindChild("TextBackground"), true);
            if (auto* text = mask->FindInChildren<Engine::Text>(Engine::Inactive::Include)) {
                text->SetValue(data->MaskText);
                text->SetTint(data->MaskColor);
            }
        } else if (data->IsInTeam) {
            if (Engine::Image* frame = icon.GetUIImage(IconUnitTypeEnum::SpecialFrame)) {
                frame->SetTint(Engine::Color::Red);
                frame->Owner().SetActive(true);
            }
        }
        break;
    }
    }
}

void SetFragment(UIIcon& icon, const std::shared_ptr<IconInfoData>& data) {
    // Passes Info because RefreshFragment turns away any other kind.
    RefreshFragment(icon, data, IconRefreshType::Info);
    AddClick(icon, data->OnClick);
    Engine::Ref<Engine::Image> element = icon.GetUIImage(IconUnitTypeEnum::Element);
    LoadSpriteWhenNamed(data->ElementTexturePath, [element](std::shared_ptr<Engine::Sprite> sprite) {
        if (element)
            element->SetSprite(sprite);
    });
    LoadMainImage(icon, data->TexturePath);
    Bind(icon, data, &RefreshFragment);
}

// Unlike a character, a fragment has one redraw for everything: selection and mask are drawn with
// Info. Any other kind is logged and changes nothing.
void RefreshFragment(UIIcon& icon, const std::shared_ptr<IconInfoData>& data, IconRefreshType kind) {
    if (kind != IconRefreshType::Info) {
        Engine::EngineLog::Error("UIIconHelper.RefreshFragment Get Not Info RefreshType, Please Check", &icon.Owner());
        return;
    }
    Engine::SceneObject* fragment = icon.GetOther(IconUnitTypeEnum::Fragment);
    if (auto* bar = fragment ? fragment->GetComponent<UIIconFragmentBar>() : nullptr)
        bar->SetValue(data->CurrentFragment, data->MaxFragment);
    icon.Set(kInfoKey, std::shared_ptr<IconInfoData>(data));
    icon.SetImageColor(IconUnitTypeEnum::Frame, GetQualityColor(data->NumberQuality));
    if (Engine::Image* select = icon.GetUIImage(IconUnitTypeEnum::Select)) {
        select->SetTint(kSelectYellow);
        select->Owner().SetActive(data->IsSelected);
    }
    SetActive(icon.GetOther(IconUnitTypeEnum::Mask), data->IsMasked);
}

// The record is not bound to the icon, so Refresh on it does not redraw the chest. SetChestEffect
// can still switch the effect by itself.
void SetChest(UIIcon& icon, const std::shared_ptr<IconChestData>& data) {
    // Hidden until the chest's own sprite arrives, so the template's picture does not show
    // meanwhile. Without a resource configuration it stays hidden.
    SetActive(ImageObject(icon, IconUnitTypeEnum::MainImage), false);
    icon.SetTextText(IconUnitTypeEnum::OpenChestLimit, std::to_string(data->OpenChestLimit));
    AddClick(icon, data->OnClick);
    SetActive(icon.GetOther(IconUnitTypeEnum::RotateEffect), data->ShowEffect);
    SetActive(ImageObject(icon, IconUnitTypeEnum::SingleStar), data->ShowSingleStar);
    // The limit text is filled in either way but is visible only together with the single star.
    if (Engine::Text* limit = icon.GetUIText(IconUnitTypeEnum::OpenChestLimit))
        limit->Owner().SetActive(data->ShowSingleStar);
    const IconResourcesConfig* config = IconResourcesConfig::Instance();
    if (!config)
        return;
    Engine::Ref<Engine::Image> main = icon.GetUIImage(IconUnitTypeEnum::MainImage);
    SpriteLoadUtility::LoadSprite(config->GetChestSpritePath(data->ChestType, data->IsOpen),
                                  [main](std::shared_ptr<Engine::Sprite> sprite) {
                                      if (!main)
                                          return;
                                      main->SetSprite(sprite);
                                      main->Owner().SetActive(true);
                                  });
}

} // namespace UIIconHelper

void UIIcon::OnDestroyed() {
    // The record outlives the icon: take the icon's redraw off its event.
    const auto* binding = Get<UIIconHelper::RefreshBinding>(UIIconHelper::kRefreshKey);
    // Only characters and fragments get a binding, so an item or chest icon has nothing to take
    // off.
    if (binding && binding->Data)
        binding->Data->OnRefresh.Remove(binding->Handler);
}

} // namespace Dravik::ZQ::UI

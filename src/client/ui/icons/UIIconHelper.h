#pragma once

#include "client/ui/icons/UIIcon.h"
#include "client/ui/widgets/UIProgressBar.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/layout/GridLayout.h"
#include "foundation/events/Event.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ::UI {

/// What has an id of its own, such as an owned item.
class IUnit {
public:
    virtual ~IUnit() = default;
    virtual int64_t ID() const = 0;
};

/// The bar of a character's fragments: the first value against the second.
class IUIIconFragment {
public:
    virtual ~IUIIconFragment() = default;
    virtual void SetValue(int32_t current, int32_t max) = 0;
};

/// Shows the fragments on a bar and as "current/max".
class UIIconFragmentBar final : public Engine::Component, public IUIIconFragment {
public:
    void SetValue(int32_t current, int32_t max) override;
    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<UIProgressBar> _bar;
    Engine::Ref<Engine::Text> _text;
};

class IUIIconStarUnit {
public:
    virtual ~IUIIconStarUnit() = default;
    virtual void SetStar(int32_t num) = 0;
};

/// A row of lit and grey stars, made one frame after the count changes.
class UIIconStarUnit final : public Engine::Component, public IUIIconStarUnit {
public:
    /// The same count again does nothing.
    void SetStar(int32_t num) override;
    void TestStar() { SetStar(3); }
    void Describe(Engine::Schema& schema) override;

protected:
    void OnEnabled() override;

private:
    void LateUpdate() override;
    void UpdateGrid();
    void RebuildStars();

    Engine::Ref<Engine::SceneObject> _starImage;
    Engine::Ref<Engine::SceneObject> _starGrayImage;
    Engine::Ref<Engine::SceneObject> _container;
    int32_t _maxStar = 6;
    int32_t _lastStarNum = 0;
    Engine::RoutineHandle _pendingStars;
    Engine::RoutineHandle _pendingGrid;
    float _lastContainerWidth = -1;
};

namespace UIIconHelper {

enum class IconRefreshType : int32_t { Select = 0, Hide = 1, Info = 2, Mask = 3 };

/// What every icon record has: its type, its click, and the events that redraw its icon.
struct IconBaseData {
    virtual ~IconBaseData() = default;

    UIIconEnum::IconTypeEnum Type = UIIconEnum::IconTypeEnum::Item;
    std::function<void()> OnClick;
    bool IsHide = false;
    Event<IconRefreshType> OnRefresh;
    Event<bool> OnSelect;

    void Refresh(IconRefreshType type) const { OnRefresh(type); }
    void Select(bool flag) const { OnSelect(flag); }
};

/// An item, a character or a fragment.
struct IconInfoData : IconBaseData, IUnit {
    int64_t UID = 0;
    int32_t Exp = 0;
    int32_t NumberQuality = 0;
    std::chrono::system_clock::time_point CreateTime{};
    /// The design record's id; ID() is the unit's own.
    int32_t Id = 0;
    int32_t Level = 0;
    int32_t Star = 0;
    std::string TexturePath;
    std::string FrameImage;
    std::string Background;
    std::string LevelBackground;
    int64_t Count = 0;
    bool IsLocked = false;
    bool IsSelected = false;
    bool IsInTeam = false;
    std::string ElementTexturePath;
    bool IsMasked = false;
    std::string MaskText;
    Engine::Color MaskColor = Engine::Color::Red;
    int32_t CurrentFragment = 0;
    int32_t MaxFragment = 0;
    std::string SpecialText;

    int64_t ID() const override { return UID; }
    /// Every field but the id, the click and the two events.
    std::shared_ptr<IconInfoData> GetClone() const;
};

struct IconChestData : IconBaseData {
    int32_t OpenChestLimit = 0;
    bool ShowEffect = false;
    bool ShowSingleStar = false;
    UIIconResourcesEnum::ChestSpriteEnum ChestType = UIIconResourcesEnum::ChestSpriteEnum::Database;
    bool IsOpen = false;

    IconChestData(UIIconResourcesEnum::ChestSpriteEnum chestType, bool isOpen, int32_t openChestLimit,
                  bool showSingleStar, std::function<void()> onClick);
};

using IconCallback = std::function<void(const std::shared_ptr<IconBaseData>& data, UIIcon* icon)>;

/// "IconAssetPoolName"; reading it makes that level pool when it does not exist.
const std::string& IconAssetPoolName();
/// Loads the template "Icon" into the pool, makes an icon of it and fills it from the record.
void LoadIconAsync(std::shared_ptr<IconBaseData> data, IconCallback callback, float iconSize);
void LoadIconsAsync(const std::vector<std::shared_ptr<IconBaseData>>& dataList, const IconCallback& callback,
                    float iconSize);
void SetIconInfo(UIIcon& icon, const std::shared_ptr<IconBaseData>& data);
void SetLayout(UIIcon& icon, float size);
/// Destroys every child at the end of the frame.
void ClearIconContainer(Engine::SceneObject& container);
/// Grey for a level past the configured colours; a negative level throws.
Engine::Color GetQualityColor(int32_t level);
void SetChestEffect(UIIcon& icon, bool active);

void SetItem(UIIcon& icon, const std::shared_ptr<IconInfoData>& data);
void SetCharacter(UIIcon& icon, const std::shared_ptr<IconInfoData>& data);
void RefreshCharacter(UIIcon& icon, const std::shared_ptr<IconInfoData>& data);
void HideCharacter(UIIcon& icon, const std::shared_ptr<IconInfoData>& data, IconRefreshType kind);
void SetFragment(UIIcon& icon, const std::shared_ptr<IconInfoData>& data);
void RefreshFragment(UIIcon& icon, const std::shared_ptr<IconInfoData>& data, IconRefreshType kind);
void SetChest(UIIcon& icon, const std::shared_ptr<IconChestData>& data);

} // namespace UIIconHelper

ZQ_ENUM_NAMES(UIIconHelper::IconRefreshType, Select, Hide, Info, Mask);

} // namespace Dravik::ZQ::UI

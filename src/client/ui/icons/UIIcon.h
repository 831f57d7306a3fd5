#pragma once

#include "client/host/Config.h"
#include "client/ui/widgets/UIButton.h"
#include "client/ui/windows/UIBaseObject.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Sprite.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/text/EnumNames.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::ZQ::UI {

namespace UIIconEnum {

/// The value of every icon enumerator: the 31-multiplier hash of its own name, as a signed 32-bit number.
constexpr int32_t NameHash(std::string_view name) {
    uint32_t hash = 0;
    for (const char character : name)
        hash = hash * 31 + static_cast<uint8_t>(character);
    return static_cast<int32_t>(hash);
}

enum class IconTypeEnum : int32_t {
    EX_ShowALL = NameHash("EX_ShowALL"),
    EX_NoBG = NameHash("EX_NoBG"),
    EX_OnlyMain = NameHash("EX_OnlyMain"),
    Character = NameHash("Character"),
    Item = NameHash("Item"),
    Chest = NameHash("Chest"),
    Fragment = NameHash("Fragment"),
};
ZQ_ENUM_NAMES(IconTypeEnum, EX_ShowALL, EX_NoBG, EX_OnlyMain, Character, Item, Chest, Fragment);

enum class IconUnitTypeEnum : int32_t {
    BackGround = NameHash("BackGround"),
    Button = NameHash("Button"),
    Count = NameHash("Count"),
    Element = NameHash("Element"),
    Fragment = NameHash("Fragment"),
    Frame = NameHash("Frame"),
    LevelText = NameHash("LevelText"),
    LoadingImage = NameHash("LoadingImage"),
    Lock = NameHash("Lock"),
    MainImage = NameHash("MainImage"),
    Mask = NameHash("Mask"),
    OpenChestLimit = NameHash("OpenChestLimit"),
    RotateEffect = NameHash("RotateEffect"),
    Select = NameHash("Select"),
    SingleStar = NameHash("SingleStar"),
    SpecialFrame = NameHash("SpecialFrame"),
    SpecialText = NameHash("SpecialText"),
    Star = NameHash("Star"),
};
ZQ_ENUM_NAMES(IconUnitTypeEnum, BackGround, Button, Count, Element, Fragment, Frame, LevelText, LoadingImage, Lock,
              MainImage, Mask, OpenChestLimit, RotateEffect, Select, SingleStar, SpecialFrame, SpecialText, Star);

/// Keys of an icon's custom data slots.
enum class IconCustomDataEnum : int32_t { Info = NameHash("Info"), RefreshHelper = NameHash("RefreshHelper") };
ZQ_ENUM_NAMES(IconCustomDataEnum, Info, RefreshHelper);

} // namespace UIIconEnum

/// One named part of the icon template, carrying an image, a text or anything else.
class UIIconUnit final : public Engine::Component {
public:
    enum class UIElementType : int32_t { Other = 0, Image = 1, Text = 2 };

    UIIconEnum::IconUnitTypeEnum UnitType = UIIconEnum::IconUnitTypeEnum::MainImage;
    UIElementType UIType = UIElementType::Other;

    /// The object that carries the part's image or text; the part itself when none is named.
    Engine::SceneObject& TargetUIObject() const { return _targetUIObject ? *_targetUIObject : Owner(); }

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<Engine::SceneObject> _targetUIObject;
};

ZQ_ENUM_NAMES(UIIconUnit::UIElementType, Other, Image, Text);

class IUIIconData {
public:
    virtual ~IUIIconData() = default;
    /// Replaces an older entry under the key.
    virtual void Set(int32_t key, std::any data) = 0;
    /// Empty when the key is missing or holds nothing.
    virtual const std::any* GetAny(int32_t key) const = 0;

    /// The data as T; null when there is none. Data of another type is the caller's mistake and throws.
    template <typename T>
    T* Get(int32_t key) const {
        const std::any* data = GetAny(key);
        if (!data || !data->has_value())
            return nullptr;
        return const_cast<T*>(&std::any_cast<const T&>(*data));
    }
};

class IUIIcon {
public:
    virtual ~IUIIcon() = default;
    virtual UIIconEnum::IconTypeEnum IconType() const = 0;
    virtual void SetIconType(UIIconEnum::IconTypeEnum type) = 0;
    virtual Engine::Image* GetUIImage(UIIconEnum::IconUnitTypeEnum unit) = 0;
    virtual void SetImageSprite(UIIconEnum::IconUnitTypeEnum unit, std::shared_ptr<Engine::Sprite> sprite) = 0;
    virtual void SetImageColor(UIIconEnum::IconUnitTypeEnum unit, const Engine::Color& color) = 0;
    virtual Engine::Text* GetUIText(UIIconEnum::IconUnitTypeEnum unit) = 0;
    virtual void SetTextText(UIIconEnum::IconUnitTypeEnum unit, const std::string& text) = 0;
    virtual void SetTextColor(UIIconEnum::IconUnitTypeEnum unit, const Engine::Color& color) = 0;
    virtual Engine::SceneObject* GetOther(UIIconEnum::IconUnitTypeEnum unit) = 0;
};

/// An item, character, fragment or chest shown from the shared icon template. Which parts show depends on the icon
/// type, by the icon configuration.
class UIIcon final : public UIBase, public IUIIcon, public IUIIconData, public IUIComponent {
public:
    UIIconEnum::IconTypeEnum IconType() const override { return _iconType; }
    /// The same type again does nothing.
    void SetIconType(UIIconEnum::IconTypeEnum type) override;
    Engine::Image* GetUIImage(UIIconEnum::IconUnitTypeEnum unit) override;
    void SetImageSprite(UIIconEnum::IconUnitTypeEnum unit, std::shared_ptr<Engine::Sprite> sprite) override;
    void SetImageColor(UIIconEnum::IconUnitTypeEnum unit, const Engine::Color& color) override;
    Engine::Text* GetUIText(UIIconEnum::IconUnitTypeEnum unit) override;
    void SetTextText(UIIconEnum::IconUnitTypeEnum unit, const std::string& text) override;
    void SetTextColor(UIIconEnum::IconUnitTypeEnum unit, const Engine::Color& color) override;
    Engine::SceneObject* GetOther(UIIconEnum::IconUnitTypeEnum unit) override;

    void Set(int32_t key, std::any data) override { _iconData[key] = std::move(data); }
    const std::any* GetAny(int32_t key) const override;

    void SetParent(Engine::SceneObject* parent) override;
    void DestroySelf(bool isImmediate) override;
    void SetActive(bool flag) override { Owner().SetActive(flag); }
    const std::vector<Engine::Ref<UIIconUnit>>& DefaultContent() const { return _defaultContent; }

    void Describe(Engine::Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    UIIconUnit* FindUnit(UIIconEnum::IconUnitTypeEnum unit) const;
    /// The part of that kind, or null after an error in the log.
    UIIconUnit* FindUnitOf(UIIconEnum::IconUnitTypeEnum unit, UIIconUnit::UIElementType type, std::string_view member);
    void SetIconUnitByIconType();
    void LogError(const std::string& text) const;

    UIIconEnum::IconTypeEnum _iconType = UIIconEnum::IconTypeEnum::EX_ShowALL;
    std::vector<Engine::Ref<UIIconUnit>> _defaultContent;
    std::map<int32_t, std::any> _iconData;
};

class IUIIconCustomData {
public:
    virtual ~IUIIconCustomData() = default;
    virtual void SetData(std::any data) = 0;
    virtual const std::any& Data() const = 0;
};

/// Any one value kept on an object of the icon.
class UIIconCustomData final : public Engine::Component, public IUIIconCustomData {
public:
    void SetData(std::any data) override { _data = std::move(data); }
    const std::any& Data() const override { return _data; }
    /// Null when empty; a value of another type throws.
    template <typename T>
    T* GetData() {
        return _data.has_value() ? &std::any_cast<T&>(_data) : nullptr;
    }

private:
    std::any _data;
};

/// Which parts each icon type shows.
class UIIconConfig final : public Config<UIIconConfig> {
public:
    static constexpr FolderAttribute Attribute{"UI"};

    struct IconSetting {
        UIIconEnum::IconTypeEnum IconType = UIIconEnum::IconTypeEnum::EX_ShowALL;
        std::vector<UIIconEnum::IconUnitTypeEnum> ContentUnit;

        void Describe(Engine::Schema& schema);
    };

    /// The first setting of that type, or null.
    const IconSetting* GetIconSetting(UIIconEnum::IconTypeEnum type) const;
    /// False, after an error in the log, for a type that has one already.
    bool AddIconSetting(UIIconEnum::IconTypeEnum type, std::vector<UIIconEnum::IconUnitTypeEnum> units);
    /// Drops the settings of types that are none of the seven.
    void ClearupUIIconConfig();
    const std::vector<IconSetting>& Settings() const { return _iconSettings; }

    void Describe(Engine::Schema& schema) override;

private:
    std::vector<IconSetting> _iconSettings;
};

/// The names the authoring tools offer, and the colours of the quality levels.
class UIIconTypeConfig final : public Config<UIIconTypeConfig> {
public:
    static constexpr FolderAttribute Attribute{"UI"};

    std::vector<std::string> IconType;
    std::vector<std::string> IconUnitType;
    std::vector<std::string> IconCustomDataType;
    /// By quality level from 0.
    std::vector<Engine::Color> IconQualityColor;

    void Describe(Engine::Schema& schema) override;
};

namespace UIIconResourcesEnum {
enum class ChestSpriteEnum : int32_t {
    Database = 0,
    Database_copper = 1,
    Database_gold = 2,
    Database_Green = 3,
    Database_silver = 4
};
ZQ_ENUM_NAMES(ChestSpriteEnum, Database, Database_copper, Database_gold, Database_Green, Database_silver);
} // namespace UIIconResourcesEnum

/// The sprites of the treasure chests, open and closed.
class IconResourcesConfig final : public Config<IconResourcesConfig> {
public:
    static constexpr FolderAttribute Attribute{"UI"};

    struct AtlasAndSpriteName {
        std::string AtlasName;
        std::string SpriteName;
        void Describe(Engine::Schema& schema);
    };
    struct ChestSpriteFileName {
        std::string EnumName;
        AtlasAndSpriteName OpenChest;
        AtlasAndSpriteName CloseChest;
        void Describe(Engine::Schema& schema);
    };

    std::string ChestSpriteFolderPath;
    /// Indexed by the chest's value.
    std::vector<ChestSpriteFileName> ChestSpriteTypeEnum;

    /// A chest outside the list throws.
    std::string GetChestSpritePath(UIIconResourcesEnum::ChestSpriteEnum chest, bool isOpen) const;
    /// Out of the sheet in the built-in content; a name that matches no sprite, or several, throws.
    static std::shared_ptr<Engine::Sprite> LoadChestSprite(UIIconResourcesEnum::ChestSpriteEnum chest, bool isOpen);

    void Describe(Engine::Schema& schema) override;

private:
    const ChestSpriteFileName& Entry(UIIconResourcesEnum::ChestSpriteEnum chest) const;
};

} // namespace Dravik::ZQ::UI

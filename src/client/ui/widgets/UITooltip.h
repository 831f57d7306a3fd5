#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/pointer/PointerEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Dravik::ZQ::UI {

/// Gives the id of a tip.
class IIntKey {
public:
    virtual ~IIntKey() = default;
    virtual int32_t GetKey() const = 0;
};

/// Gives the texts and the title colour of a tip.
class ITextContent {
public:
    virtual ~ITextContent() = default;
    virtual std::string GetDescriptionText(int32_t id) const = 0;
    virtual std::string GetTitleText(int32_t id) const = 0;
    virtual Engine::Color GetTitleTextColor(int32_t id) const = 0;
};

struct SimpleToolTipIDProvider final : IIntKey {
    int32_t TooltipID = 0;

    int32_t GetKey() const override { return TooltipID; }
    void Describe(Engine::Schema& schema);
};

/// A table of tips by id. An id registered twice keeps its first tip.
class TooltipDataUtilities final : public ITextContent {
public:
    struct TipData {
        int32_t TipID = 0;
        std::string TitleText;
        std::string DescriptionText;
        int32_t ColorIndex = 0;
    };

    void AddTipData(int32_t tipID, std::string titleText, std::string descriptionText, int32_t colorIndex);
    bool ContainTipData(int32_t tipID) const { return _tipDataDict.contains(tipID); }
    bool TryGetTipData(int32_t tipID, TipData& tipData) const;
    std::string GetDescriptionText(int32_t id) const override;
    std::string GetTitleText(int32_t id) const override;
    /// Green, blue, purple and gold for indices 1 to 4, white for any other; black for a missing tip.
    Engine::Color GetTitleTextColor(int32_t id) const override;

private:
    const TipData* Find(int32_t id) const;

    std::map<int32_t, TipData> _tipDataDict;
};

/// Shows a title and a description for a control while it is held down or selected. One shows at a time.
class UITooltip final : public Engine::Component, public Engine::IPressListener, public Engine::ISelectListener {
public:
    /// The text source of every tooltip without one of its own.
    static inline std::shared_ptr<ITextContent> ContentProvider;

    /// The object's tooltip, added when it has none.
    static UITooltip& Get(Engine::SceneObject& target);

    /// Takes the texts of the panel's children "Title Text" and "Description Text".
    void SetTooltipGo(Engine::SceneObject& panel);
    void Show();
    void Hide();

    void Describe(Engine::Schema& schema) override;

private:
    void OnPointerDown(const Engine::PointerEvent&) override { Show(); }
    void OnPointerUp(const Engine::PointerEvent&) override { Hide(); }
    void OnSelected() override { Show(); }
    void OnDeselected() override { Hide(); }
    void OnDestroyed() override;

    static inline UITooltip* _lastToolTip = nullptr;

    Engine::Ref<Engine::SceneObject> _constTipIDProviderGo;
    Engine::Ref<Engine::SceneObject> _constContentProviderGo;
    SimpleToolTipIDProvider _tipIDProvider;
    Engine::Ref<Engine::SceneObject> _tipGO;
    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _descriptionText;
};

} // namespace Dravik::ZQ::UI

#pragma once

#include "client/ui/windows/UIBaseObject.h"
#include "foundation/events/Event.h"
#include "foundation/text/EnumNames.h"

#include <functional>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ {

namespace UI {
class UIButton;
}

enum class ValueLabelType : int32_t { None = 0, Money, Diamond, ActPower, PetExp, Tower, Guild, Arena };
ZQ_ENUM_NAMES(ValueLabelType, None, Money, Diamond, ActPower, PetExp, Tower, Guild, Arena);

/// A full screen's header: the page name, counters with an add button each, and a go-back button whose handlers
/// stack, so that nested pages step back one level at a time.
class IUIPageTitle {
public:
    using GoBackHandler = std::function<void(IUIPageTitle&)>;

    virtual ~IUIPageTitle() = default;
    virtual std::string PageName() const = 0;
    virtual bool IsShowPageValue() const = 0;
    virtual bool IsShowGoBackBtn() const = 0;
    virtual bool IsOpen() const = 0;
    virtual void PushGoBackHandler(GoBackHandler handler) = 0;
    virtual void RemoveAllGoBackHandler() = 0;
    /// Pops the latest handler and runs it; a handler that wants to stay pushes itself again.
    virtual void GoBack() = 0;
};

/// One counter of the header.
class UIPageTitleValueInfo final : public Component {
public:
    Event<> OnAddButtonClick;

    ValueLabelType LabelType() const { return _type; }
    void SetValueText(const std::string& value);
    void Describe(Schema& schema) override;

private:
    void Start() override;

    ValueLabelType _type = ValueLabelType::None;
    Ref<Engine::Text> _valueText;
    Ref<UI::UIButton> _addButton;
};

class UIPageTitleInfo final : public UI::UIBase, public IUIPageTitle {
public:
    void OpenUI() override;
    void CloseUI() override;
    std::string PageName() const override;
    bool IsShowPageValue() const override { return _isShowPageValue; }
    bool IsShowGoBackBtn() const override { return _isShowGoBack; }
    bool IsOpen() const override { return _isOpen; }
    void PushGoBackHandler(GoBackHandler handler) override { _gobackHandler.push_back(std::move(handler)); }
    void RemoveAllGoBackHandler() override { _gobackHandler.clear(); }
    void GoBack() override;

    void Describe(Schema& schema) override;

private:
    void Start() override;

    Ref<Engine::Text> _pageName;
    std::vector<Ref<UIPageTitleValueInfo>> _valueInfoList;
    Ref<UI::UIButton> _gobackButton;
    bool _isOpen = false;
    bool _isShowPageValue = true;
    bool _isShowGoBack = true;
    std::vector<GoBackHandler> _gobackHandler;
};

} // namespace Dravik::ZQ

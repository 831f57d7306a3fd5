/*
 * Finds and wires the controls of a page header and runs its stack of go-back handlers. Counters
 * pass a click on their add button on to their own event, and the header turns a click on the
 * go-back button into GoBack, which uses up one handler per call.
 */
#include "client/screens/lobby/UIPageTitleInfo.h"

#include "client/ui/widgets/UIButton.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

void UIPageTitleValueInfo::Describe(Schema& schema) {
    schema("LabelType", _type)("ValueText", _valueText)("AddButton", _addButton);
}

void UIPageTitleValueInfo::Start() {
    // A reference set through the schema wins; the search, which also covers inactive children,
    // only fills a gap.
    if (!_valueText)
        _valueText = Owner().FindInChildren<Engine::Text>(Engine::Inactive::Include);
    if (!_addButton)
        _addButton = Owner().FindInChildren<UI::UIButton>(Engine::Inactive::Include);
    if (_addButton)
        _addButton->OnClickCallBack().Add(this, [this] { OnAddButtonClick(); });
}

void UIPageTitleValueInfo::SetValueText(const std::string& value) {
    if (_valueText)
        _valueText->SetValue(value);
}

void UIPageTitleInfo::Describe(Schema& schema) {
    schema("PageName", _pageName)("ValueInfoList", _valueInfoList)("GobackButton", _gobackButton);
}

void UIPageTitleInfo::Start() {
    if (_gobackButton)
        _gobackButton->OnClickCallBack().Add(this, [this] { GoBack(); });
}

void UIPageTitleInfo::OpenUI() {
    _isOpen = true;
    UIBase::OpenUI();
}

void UIPageTitleInfo::CloseUI() {
    _isOpen = false;
    UIBase::CloseUI();
}

std::string UIPageTitleInfo::PageName() const {
    return _pageName ? _pageName->Value() : std::string();
}

void UIPageTitleInfo::GoBack() {
    if (_gobackHandler.empty()) {
        FuncInfo("The UI PageTitle has no GoBack handler in the stack.");
        return;
    }
    // Taken off the stack before it runs, because the handler may push onto or clear that same
    // vector while it is executing.
    GoBackHandler handler = std::move(_gobackHandler.back());
    _gobackHandler.pop_back();
    handler(*this);
}

} // namespace Dravik::ZQ

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "foundation/collections/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class SceneObject;
class Text;
} // namespace Dravik::Engine

namespace Dravik::ZQ {

namespace UI {
class UISelectableController;
class UISelectableSlot;
} // namespace UI

/// The two questions of the dye tab: save the previewed dyes, or put the outfit's own colours back. The texts are
/// taken in the language of the moment it is made.
class UIDyePopupWindow {
public:
    UIDyePopupWindow();

    void OpenWindow(const std::string& content, std::function<void()> confirm) const;
    void ConfirmWindow(std::function<void()> confirm) const { OpenWindow(_confirmContent, std::move(confirm)); }
    void ConfirmRevertWindow(std::function<void()> confirm) const { OpenWindow(_revertContent, std::move(confirm)); }

private:
    std::string _confirmTitle;
    std::string _confirmContent;
    std::string _revertContent;
};

/// How the dye tab fills its slots. Ids are dye game-data ids.
namespace UIDyeSlotExtension {
/// "No." and the attribute id's last three digits; hidden for a dye without an attribute id.
void SetName(UI::UISelectableSlot& slot, int32_t dyeID);
void SetNameColor(UI::UISelectableSlot& slot, const Engine::Color& color);
/// The owned count, the icon greyed when none is owned.
void SetCount(UI::UISelectableSlot& slot, int32_t dyeID);
void SetPreviewIcon(UI::UISelectableSlot& slot, const std::string& spriteName);
void ClosePreviewIcon(UI::UISelectableSlot& slot);
void SetPreviewIconGray(UI::UISelectableSlot& slot, bool value);
void SetGray(UI::UISelectableSlot& slot, bool value);
/// The label of a dye: "No. {0: 000}" of its attribute id modulo 1000.
std::string NumberLabel(int32_t attributeID);
} // namespace UIDyeSlotExtension

/// The dye tab of the customize screen: the three dye slots of the worn main outfit and the dyes on offer with the
/// owned counts. A dye picked for a slot is previewed on the showcase model at once; confirming saves every preview in
/// one update, which the outfit panel sends.
class UIDyePanel final : public Engine::Component {
public:
    enum class FilterType : int32_t { All = 0, Own = 1, Not = 2 };

    UIDyePanel();
    ~UIDyePanel() override;

    void Initialize(int32_t characterID);
    void OnCharacterChanged(int32_t characterID);
    void OnOutfitChange(int32_t outfitID);
    void OnDyeTabClick(bool value);
    void OnDyeSlotClick(UI::UISelectableSlot* slot);
    void OnStoreSlotClick(UI::UISelectableSlot* slot);
    void OnDyeBtnClick();
    void OnRecoverBtnClick();
    void OnBackBtnClick();
    /// Leaving for any tab but the dye tab ends every preview.
    void CancelPreview(int32_t menuItemType);
    void ReomveUsingMark();
    void OnFilterButtonClick();

    const std::vector<int32_t>& CurrentDyeIDs() const { return _currentDyeIDs; }
    const std::vector<int32_t>& DyeStoreIDs() const { return _dyeStoreIDs; }
    FilterType Filter() const { return _filterType; }
    bool NeedRefresh() const { return _needRefresh; }
    /// How many dye slots preview each dye, and the owned counts read since the slots were last built.
    const OrderedMap<int32_t, int32_t>& PreviewCounts() const { return _previewCount; }
    const OrderedMap<int32_t, int32_t>& DyeRack() const { return _dyeRack; }
    /// The store entry of a dye, or the dye slot of an index; null when none shows it.
    UI::UISelectableSlot* StoreSlotOf(int32_t dyeID) const;
    UI::UISelectableSlot* DyeSlot(int32_t index) const;
    /// Whether confirming is refused: a slot previews more of a dye than the player owns, or nothing is previewed.
    bool IsChangeSlotNumberColor();

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void InitializeSlots();
    void OnDyeSlotInit(UI::UISelectableSlot* slot);
    void OnStoreSlotInit(UI::UISelectableSlot* slot);
    void PreviewDye(int32_t dyeID, int32_t slotIndex);
    void CancelSlotPreview(int32_t slotIndex);
    void SetRevertButtonActive();
    void SetFilter(FilterType type);
    void RebuildStore();
    void SelectStoreSlot(UI::UISelectableSlot* slot);
    void DeselectStoreSlot();
    void ScrollTo(UI::UISelectableSlot* slot);
    void UpdateConfirmButton();
    int32_t RackCount(int32_t dyeID);
    void ShowDyeColors(UI::UISelectableSlot& slot, int32_t dyeID);
    void OnConfirmed();

    int32_t _lobbyCharacterID = -1;
    int32_t _characterID = -1;
    int32_t _outfitID = -1;
    std::vector<int32_t> _dyeStoreIDs;
    Engine::Ref<UI::UISelectableController> _dyeController;
    Engine::Ref<UI::UISelectableController> _storeController;
    Engine::Ref<Engine::Button> _dyeButton;
    Engine::Ref<Engine::SceneObject> _content;
    Engine::Color _normal = Engine::Color::White;
    Engine::Color _notEnough = Engine::Color::White;
    Engine::Color _onPreview = Engine::Color::White;
    Engine::Ref<Engine::SceneObject> _blockPanel;
    Engine::Ref<UI::UISelectableSlot> _dyeSelected;
    Engine::Ref<UI::UISelectableSlot> _storeSelected;
    std::function<void(UI::UISelectableSlot*)> OnDyeSlotInitFunc;
    std::function<void(UI::UISelectableSlot*)> OnStoreSlotInitFunc;
    Engine::Ref<UI::UISelectableSlot> _firstStoreSlot;
    OrderedMap<int32_t, Engine::Ref<UI::UISelectableSlot>> _usingSlot;
    OrderedMap<int32_t, int32_t> _usingTimes;
    std::vector<Engine::Ref<UI::UISelectableSlot>> _dyeSlots;
    std::vector<int32_t> _currentDyeIDs{-1, -1, -1};
    bool _needRefresh = false;
    std::unique_ptr<UIDyePopupWindow> _popupWindow;
    OrderedMap<int32_t, int32_t> _dyeRack;
    OrderedMap<int32_t, int32_t> _previewCount;
    Engine::Ref<Engine::Button> _revertDyeButton;
    FilterType _filterType = FilterType::All;
    Engine::Ref<Engine::Button> _filterButton;
    Engine::Ref<Engine::Text> _filterText;
    bool _wired = false;
};

} // namespace Dravik::ZQ

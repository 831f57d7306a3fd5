#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/collections/OrderedMap.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class Text;
class TweenAnimation;
class UIRect;
} // namespace Dravik::Engine

namespace Dravik::Net::Outfit {
struct OutfitInstanceData;
struct OutfitRerollResult;
} // namespace Dravik::Net::Outfit

namespace Dravik::ZQ {

class DyeDataTable;
class UIOutfitReroll;

namespace UI {
class AtlasImage;
class UISelectableController;
class UISelectableSlot;
} // namespace UI

/// The card of the selected closet instance: its picture, name and ability, and the buttons to wear, take off or
/// reroll it. While it has a target it stands on it.
class UIOutfitDescription final : public Engine::Component {
public:
    void SetIcon(const std::string& spriteName);
    void SetName(const std::string& name);
    /// Hides the ability's icon when `showIcon` is false.
    void SetBuff(bool showIcon, const std::string& spriteName, const std::string& stackText);
    /// A worn main outfit shows a disabled wear button and no take-off button: it can only be replaced.
    void SetEquipButtonShow(bool isAccessory, bool currentlyWearing);
    void SetRerollButtonShown(bool show);
    void SetTarget(Engine::UIRect* target);

    Engine::Button* EquipButton() const { return _equipButton.Get(); }
    Engine::Button* UnequipButton() const { return _unequipButton.Get(); }
    Engine::Button* RerollButton() const { return _rerollButton.Get(); }

    void Describe(Engine::Schema& schema) override;

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Text> _name;
    Engine::Ref<UI::AtlasImage> _icon;
    Engine::Ref<UI::AtlasImage> _buffIcon;
    Engine::Ref<Engine::Text> _buffStackText;
    Engine::Ref<Engine::Button> _equipButton;
    Engine::Ref<Engine::Button> _unequipButton;
    Engine::Ref<Engine::Button> _rerollButton;
    Engine::Ref<Engine::UIRect> _target;
};

/// Colours the dye swatches of a closet slot.
namespace UIOutfitSlotExtension {
/// Images 3, 4 and 5 show dye slots 0, 1 and 2: hidden for a dye without game data or without an attribute id.
void SetDyeRoulette(UI::UISelectableSlot& slot, const std::vector<int32_t>& dyeIDs);
} // namespace UIOutfitSlotExtension

/// The outfit tab of the customize screen: the four parts of the character, the closet instances that fit the selected
/// part, and the card of the selected instance. A selected instance is previewed on the showcase model; wearing and
/// taking off go to the outfit system. The dye tab's saves come here too, under `_dyeOutfit`.
class UIOutfitPanel final : public Engine::Component {
public:
    using OutfitInstance = std::shared_ptr<Net::Outfit::OutfitInstanceData>;
    /// The character (game-data id), the three dyes (game-data ids, -1 to keep a slot's dye) and what to run once the
    /// outfit service took them.
    static constexpr MessageKey<int32_t, std::vector<int32_t>, std::function<void()>> _dyeOutfit{
        "[UIOutfitPanel]DyeOutfit"};

    /// A main outfit was worn: its game-data id.
    Event<int32_t> OnOutfitChange;

    UIOutfitPanel();
    ~UIOutfitPanel() override;

    /// At every opening of the customize screen.
    void Initialize(int32_t characterID);
    void OnCharacterChanged(int32_t characterID);
    void OnOutfitTabClick(bool active);
    void OnSlotClick(UI::UISelectableSlot* slot);
    void OnClosetClick(UI::UISelectableSlot* slot);
    void OnOutfitSetClick();
    void OnUnequipOutfitClick();
    void OnPanelExit();
    void CancelPreview() {}

    static void DyeOutfit(int32_t characterID, const std::vector<int32_t>& dyeIDs, std::function<void()> callback);

    UI::UISelectableSlot* ClosetInUse() const { return _closetInUse.Get(); }
    void SetClosetInUse(UI::UISelectableSlot* slot);
    int32_t CharacterID() const { return _characterID; }
    /// The part slot of that type while this character shows; null otherwise.
    UI::UISelectableSlot* ShownPartSlot(int32_t characterID, int32_t outfitType) const;
    /// The closet slot listing that instance, when it is listed now.
    UI::UISelectableSlot* ShownClosetSlot(const std::string& guid) const;

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void InitializeSlots();
    void RefreshClosetView();
    void BuildDisplayList();
    void OnOutfitPartSlotInit(UI::UISelectableSlot* slot);
    void OnClosetSlotInit(UI::UISelectableSlot* slot);
    void SetAbility(UI::UISelectableSlot& slot, const Net::Outfit::OutfitInstanceData& instance);
    void Deselect();
    void HideDescription();
    void Preview(const Net::Outfit::OutfitInstanceData& instance);
    void SendRerollAbilityRequest(const std::string& guid);
    void OnRerollResponse(const Net::Outfit::OutfitRerollResult& result);
    void OnEquipResponse(int32_t characterID, int32_t outfitType, const std::string& guid, bool ok);
    void OnUnequipResponse(int32_t characterID, int32_t outfitType, bool ok);
    void OnOutfitDye(const int32_t& characterID, const std::vector<int32_t>& dyeIDs,
                     const std::function<void()>& callback);
    const OutfitInstance* DisplayEntry(const UI::UISelectableSlot* slot) const;
    std::string IconOf(const Net::Outfit::OutfitInstanceData& instance) const;
    int32_t SelectedPartType() const;

    Engine::Ref<Engine::TweenAnimation> _loading;
    Engine::Ref<UIOutfitDescription> _description;
    Engine::Ref<UIOutfitReroll> _outfitReroll;
    Engine::Ref<UI::UISelectableController> _outfitPartController;
    Engine::Ref<UI::UISelectableController> _closetController;
    Engine::Ref<UI::UISelectableSlot> _outfitPartSelected;
    Engine::Ref<UI::UISelectableSlot> _closetSelected;
    Engine::Ref<UI::UISelectableSlot> _closetInUse;
    std::function<void(UI::UISelectableSlot*)> _onOutfitPartSlotInit;
    std::function<void(UI::UISelectableSlot*)> _onClosetSlotInit;
    int32_t _characterID = -1;
    bool _changeOnExit = false;
    OrderedMap<std::string, OutfitInstance> _playerCloset;
    std::vector<OutfitInstance> _currentDisplayCloset;
    int32_t _flashAnimationIndex = 0;
    std::unique_ptr<DyeDataTable> _dyeTable;
    /// The dye saves are heard once for the panel's life, however often the screen opens.
    bool _listensToDyes = false;
    bool _wired = false;

    Subscription _outfitDyeSubscription;
};

} // namespace Dravik::ZQ

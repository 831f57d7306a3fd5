#pragma once

#include "battle/state/records/WorldRecords.h"
#include "client/battlescreen/HudKeys.h"
#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <cstdint>
#include <vector>

namespace Dravik::Engine {
class Text;
}
namespace Dravik::ZQ::GameCore {
struct TreasureItem;
}
namespace Dravik::ZQ::UI {
class AtlasImage;
}

namespace Dravik::ZQ {

class ObjectReusePool;

/// A larger display of one treasure: picture, background and name by its level, and description.
class TreasureUIShowItem final : public Component {
public:
    Ref<UI::AtlasImage> ItemImage;
    Ref<UI::AtlasImage> BGImage;
    Ref<Engine::Text> ItemName;
    Ref<Engine::Text> ItemMessageText;

    /// A treasure without a record logs and changes nothing.
    void SetData(int32_t treasureID);

    void Describe(Schema& schema) override;
};

/// One row of the treasures within reach; a tap picks it.
class TreasureUIListItem final : public Component {
public:
    int32_t TreasureIndex = 0;
    int32_t TreasureID = 0;

    /// A treasure without a record leaves the row as it was.
    void SetData(int32_t id, int32_t index);
    void SelectTreasure();
    void UnSelectTreasure();
    bool IsSelected() const;
    /// The row's tap.
    void OnSelectTreasure();

    void Describe(Schema& schema) override;

private:
    Ref<SceneObject> _selectedObj;
    Ref<UI::AtlasImage> _itemImage;
    Ref<UI::AtlasImage> _BGImage;
    Ref<Engine::Text> _itemName;
    Ref<Engine::Text> _itemMessage;
};

/// The treasures within reach of the local player: a list to pick one from, the picked one and the one held. The pick
/// is remembered across rebuilds, resets and battles, so that the take-treasure control asks for exactly that one.
class TreasurePanel final : public Component {
public:
    static constexpr MessageKey<int32_t> MessageSelectItem{"[TreasurePanel]SelectItem"};
    static constexpr auto ChangeSettingTreasure = HudKeys::ChangeSettingTreasureKey;
    static constexpr std::string_view ChangeID = "Change";
    /// The treasure index last picked; shared by all panels and kept from one battle to the next.
    static inline int32_t CurrentTargetIndex = 0;

    /// Empties the list, the pick and the held treasure, and closes the panel.
    void Init();
    void OpenClosePanel(bool open);
    void OnClosePanel() { OpenClosePanel(false); }
    bool IsOpen() const;
    /// Reorders the list when its treasures are those already shown.
    void SetTreasureUIList(std::vector<GameCore::TreasureItem>& list);
    /// The treasure the watched player holds; 0 for none.
    void SetCurrentTreasure(int32_t treasureID);
    void OnSelectTreasure(int32_t treasureIndex);
    void SetSelectedTreasure(int32_t treasureID);
    void CheckSelectedTreasure();
    const std::vector<TreasureUIListItem*>& Rows() const { return _inRangeTreasureList; }

    void Describe(Schema& schema) override;

private:
    void Awake() override;
    void OnDestroyed() override;
    void OnSelectMessage(const int32_t& index) { OnSelectTreasure(index); }
    void ReturnRows();
    static void ShowOn(TreasureUIShowItem* display, int32_t treasureID);

    Ref<TreasureUIShowItem> _currentTreasureImage;
    Ref<TreasureUIShowItem> _selectedTreasureImage;
    Ref<ObjectReusePool> _treasurePool;
    Ref<SceneObject> _viewportTransform;
    Ref<SceneObject> _treasurePanelBG;
    std::vector<TreasureUIListItem*> _inRangeTreasureList;
    bool _isListening = false;

    Subscription _selectMessageSubscription;
};

} // namespace Dravik::ZQ

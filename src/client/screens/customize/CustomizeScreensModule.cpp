/*
 * Makes the customize screen and its panels known by type to the type registry, and the screen
 * itself to the UI stack under its scene name.
 */
#include "client/screens/customize/CustomizeScreensModule.h"

#include "client/screens/customize/UICharacterCustomize.h"
#include "client/screens/customize/UIDyePanel.h"
#include "client/screens/customize/UIItemUpgradePanel.h"
#include "client/screens/customize/UIOutfitPanel.h"
#include "client/screens/customize/UIOutfitReroll.h"
#include "client/screens/customize/UISelectItemPanel.h"
#include "client/ui/stack/StackableUISystem.h"
#include "engine/assets/TypeRegistry.h"

namespace Dravik::ZQ {

void RegisterCustomizeScreens(Engine::TypeRegistry& types) {
    types.Add<UICharacterCustomize, UICharacterCustomizeMenu, UICharacterCustomizeMenuItem,
              UICharacterCustomizeLoadingHelper, UICharacterCustomizeItem, UIModelInspect>();
    types.Add<UIOutfitPanel, UIOutfitDescription, UIOutfitReroll, UIOutfitRerollIcon, UIDyePanel>();
    types.Add<UISelectItemPanel, UIItemDescription, UISelectItemSlot, UIItemUpgradePanel, UIItemUpgradeParameter,
              UIItemUpgradeFinishPanel, ItemLevelTable>();
}

void RegisterCustomizeScreensWithStack(UI::StackableUISystem& stack) {
    // The screen is the one type given to the stack here. The outfit, dye and item panels are
    // reached through the screen's own fields, so they need the type registration alone.
    stack.Register<UICharacterCustomize>("UI_CharacterCustomize", 99);
}

} // namespace Dravik::ZQ

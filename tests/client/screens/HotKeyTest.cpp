#include "client/input/InputModule.h"
#include "client/input/InputSystemManager.h"
#include "client/screens/settings/UIHotKey.h"
#include "client/screens/settings/UISystemSetting.h"
#include "client/ui/UIModule.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

class HotKeyHint : public Testing::HostTest {
protected:
    HotKeyHint() {
        Engine::RegisterUI(Types());
        Engine::StartUI();
        Engine::StartInput();
        UI::RegisterUIFramework(Types());
        RegisterSettingScreens(Types());
        config = InputSystemConfig::Instance();
        InputSystemUtility::SetInputSystemConfig(config);
        InputSystemManager::Instance();
    }
    ~HotKeyHint() override { InputSystemUtility::ResetConfig(); }

    InputSystemConfig* config = nullptr;
};

TEST_F(HotKeyHint, ShowsTheKeysIconWhenTheTableHasOneAndOtherwiseItsName) {
    InputAction* attack = nullptr;
    ASSERT_TRUE(InputSystemManager::Instance()->GetInputAction("Attack", attack));
    const std::string path = attack->Binding(HotKeyBindingIndex(*attack)).EffectivePath();
    for (const bool hasIcon : {true, false}) {
        SCOPED_TRACE(hasIcon);
        config->SetHotKeySprites(hasIcon ? std::vector<HotKeySpriteBinding>{{path, "key_icon"}}
                                         : std::vector<HotKeySpriteBinding>{});
        SceneObject& hint = Spawn(R"({"Canvas": {}, "UIHotKey": {"ActionReference": "Attack", "Image": "Icon",
            "Text": "Name"}, "Children": [{"Name": "Icon", "AtlasImage": {}}, {"Name": "Name", "Text": {}}]})");
        hint.GetComponent<UIHotKey>()->CheckHotKey();
        EXPECT_EQ(hint.FindDescendant("Icon")->IsActiveSelf(), hasIcon);
        EXPECT_EQ(hint.FindDescendant("Name")->IsActiveSelf(), !hasIcon);
        hint.Destroy();
    }
}

} // namespace
} // namespace Dravik::ZQ

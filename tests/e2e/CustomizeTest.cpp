#include "client/assets/remote/WebConfigSetting.h"
#include "client/flow/GameFlow.h"
#include "client/screens/customize/UICharacterCustomize.h"
#include "client/screens/lobby/UICharacterSelect.h"
#include "client/services/ServicesContainer.h"
#include "engine/core/Scene.h"
#include "tests/e2e/StoreFixture.h"
#include "tests/support/e2e/AppTest.h"
#include "tests/support/e2e/StandinProcess.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>

namespace Dravik::ZQ {
namespace {

using Testing::StandinProcess;
using Testing::TempDir;

TEST_F(Store, ShowsEveryTabOfTheCharacterScreen) {
    SignIn("ann");
    OpenCustomize();
    RunSeconds(2);
    Photograph("customize-info-en");
    ui.Click("Customize/Tabs/ItemTab");
    RunSeconds(1);
    Photograph("customize-items-en");
    ui.Click("Customize/Tabs/OutfitTab");
    RunSeconds(1);
    Photograph("customize-outfit-en");
    ui.Click("Customize/Tabs/DyeTab");
    RunSeconds(1);
    Photograph("customize-dye-en");
}

} // namespace
} // namespace Dravik::ZQ

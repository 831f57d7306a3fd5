/*
 * Mounts the content folder and builds the battle's static tables from the game data in it.
 * MountShippedContent has to run before LoadShippedData, which looks its table up by a content
 * address.
 */
#include "harness/bench/ShippedData.h"

#include "battle/data/FrameBoundDataLookup.h"
#include "battle/game/Game.h"
#include "client/gamedata/DataController.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/Resources.h"

namespace Dravik::Bench {

void MountShippedContent() {
    Engine::Resources::Clear();
    Engine::Resources::Mount(std::make_shared<Engine::FolderSource>(ZQ_CONTENT_DIR));
}

void LoadShippedData() {
    using namespace Gameplay::ZQ::GameData;
    const auto loader = ZQDataLoadHelper::FromAddress("gamedata/DataTable");
    loader->Table()->InitializeTableNow();
    DataController::InitializeStaticDataFromTableNow(*loader->Table());
    // Takes no table, so it has to follow the call that installs the static data.
    ZQ::GameCore::FrameBoundDataLookup::InitializeByActionData();
    ZQ::GameCore::Game::Initialize();
}

} // namespace Dravik::Bench

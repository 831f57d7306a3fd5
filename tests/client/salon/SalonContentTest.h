/*
 * Gives the showcase and visibility tests a common base whose constructor does all the
 * preparation, so a derived fixture can spawn and dress characters from its first line.
 */
#pragma once

#include "client/assets/AssetsModule.h"
#include "client/effects/EffectsModule.h"
#include "client/gamedata/DataController.h"
#include "client/gamedata/DataTable.h"
#include "client/meta/outfit/CharacterDye.h"
#include "client/rendering/RenderingModule.h"
#include "client/salon/SalonModule.h"
#include "client/settings/SettingsModule.h"
#include "client/sound/SoundModule.h"
#include "client/view/ViewModule.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "tests/support/host/HostTest.h"

namespace Dravik::ZQ {

/// A host that can build the salon's dressed characters: the types of their scenes, and the shipped design tables with
/// the cosmetics loaded.
class SalonContentTest : public Testing::HostTest {
protected:
    // The types are registered before any table is loaded, and the game data types come last,
    // directly ahead of the load that needs them.
    SalonContentTest() {
        Engine::RegisterRender(Types());
        Engine::RegisterAnimation(Types());
        Engine::RegisterPhysics(Types());
        RegisterAssets(Types());
        RegisterOutfit(Types());
        RegisterEffects(Types());
        RegisterSound(Types());
        RegisterRendering(Types());
        RegisterView(Types());
        RegisterSalon(Types());
        RegisterSettings(Types());
        Gameplay::ZQ::GameData::RegisterGameData(Types());
        // The tables are filled here and not over later frames, because derived constructors and
        // tests use outfit, accessory and dye ids straight away. The main table comes before the
        // cosmetics.
        Gameplay::ZQ::GameData::ZQDataLoadHelper::FromAddress("gamedata/DataTable")->LoadNow();
        Engine::Resources::Load<Gameplay::ZQ::GameData::DataTable>("gamedata/CosmeticTable")->InitializeTableNow();
    }
};

} // namespace Dravik::ZQ

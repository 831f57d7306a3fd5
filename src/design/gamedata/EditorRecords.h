#pragma once

// The authoring records of the game data assets, by topic in records/. Fields that the battle record has under the
// same name are converted by `Source`; the rest belong to the client.
#include "design/gamedata/records/BotRecords.h"

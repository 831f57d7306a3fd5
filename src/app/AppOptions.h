#pragma once

#include "engine/platform/Screen.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Dravik::ZQ {

struct AppOptions {
    std::filesystem::path ContentDir;
    /// Empty for the user's usual folders.
    std::filesystem::path DataDir;
    Engine::PixelSize WindowSize{1280, 720};
    /// Draws into a hidden surface and mixes sound into memory, so that no device is needed.
    bool Offscreen = false;
    bool IsDevelopment = false;
    /// Plays as on a phone or a tablet: the touch controls show, and the mouse stands for a finger.
    bool Handheld = false;
    /// Goes from the logo straight into the training course against bots, offline.
    bool IsTraining = false;
    bool IsTutorial = false;
    /// Goes from the logo straight into a replay of this match record, offline; leaving it ends the program.
    std::filesystem::path ReplayFile;
    /// Empty starts without a scene.
    std::string FirstScene = "Boot";
    /// The index of the remote configuration; with it the content comes from bundles. Empty starts offline.
    std::string ConfigUrl;
    /// Signs in to this account with the password of the setting ZQ_AUTO_PLAY_PASSWORD and lets a bot play one online
    /// match for it (AutoOnlinePlay.h); empty plays by hand.
    std::string AutoPlayAccount;
    /// With an account: leads a party of its own through this many matches in a row instead of waiting to be invited.
    int32_t AutoPlayMatches = 0;
    /// "host:port": signs in through this gateway in place of the configured ones.
    std::string Gateway;
    /// "zh", "en" or "cn" makes that the language of every text from now on; empty keeps the chosen one.
    std::string Language;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/host/Singleton.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Dravik::ZQ {

/// What the player has chosen in the lobby: the game preset and the character, both checked against the game data and
/// remembered per player, so that the next run starts with the same choice. It also carries the tutorial's choice and
/// the player's display name.
class ZQLobbySystem final : public Singleton<ZQLobbySystem> {
public:
    static constexpr std::string_view CharacterIDPrefsKey = "CharacterID";
    static constexpr std::string_view PresetIDPrefsKey = "PresetID";

    /// Tells the party of a new character. Installed by the party system; without one nothing is sent.
    static inline std::function<void(int32_t characterID)> SendChangeCharacter;

    int32_t CurrentPresetID() const { return _currentPresetID; }
    /// The same preset again changes and saves nothing. An unknown preset becomes the default one.
    void SetCurrentPresetID(int32_t value);
    int32_t CurrentCharacterID() const { return _currentCharacterID; }
    /// Saves even when unchanged, and tells the party unless a training is being set up. An unknown or closed character
    /// becomes the default one.
    void SetCurrentCharacterID(int32_t value);

    void SelectGamePreset(int32_t presetID) { SetCurrentPresetID(presetID); }
    void SelectCharacter(int32_t characterID) { SetCurrentCharacterID(characterID); }

    /// The remembered preset, or the configured default when the remembered one is outside its opening window.
    void InitGamePreset();
    void InitCharacter();

    /// The first open one in table order, or -1.
    static int32_t GetDefaultPreset();
    static int32_t GetDefaultCharacter();

    int32_t TutorialPresetID = 0;
    int32_t TutorialCharacterID = 0;
    std::string PlayerName;

private:
    int32_t _currentPresetID = 0;
    int32_t _currentCharacterID = 0;
};

} // namespace Dravik::ZQ

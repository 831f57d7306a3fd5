#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Vector.h"
#include "foundation/messaging/MessageKey.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Dravik::ZQ {

/// The bus keys through which the lobby's screens steer its two 3D scenes. The salon map hears the first two, the
/// character showcase the rest but the last, which it sends. Several texts differ from their field names, and one is
/// misspelt: the listeners hear exactly these texts.
namespace LobbyMessageKey {

/// A character id (game data): the local avatar is rebuilt for it.
inline constexpr MessageKey<int32_t> ChangeSalonCharacter{"[LobbyMessageKey]ChangeSalonCharacter"};
/// Makes the salon map the active scene again.
inline constexpr MessageKey<> SetSalonAsActiveScene{"[LobbyMessageKey]SetSalonAsActiveScene"};

/// Four outfit attribute ids (outfit, head, back, other) and what runs once the model is set up.
inline constexpr MessageKey<std::vector<int32_t>, std::function<void()>> CreateNormalShowcaseCharacter{
    "[LobbyMessageKey]CreateShowcaseCharacter"};
inline constexpr MessageKey<std::vector<int32_t>, std::function<void()>> CreateStaticShowcaseCharacter{
    "[LobbyMessageKey]CreateStaticShowcaseCharacter"};
inline constexpr MessageKey<> PlayShowcaseCharacterAnimation{"[LobbyMessageKey]PlayShowcaseCharacterAnimation"};
inline constexpr MessageKey<> EndShowcaseCharacterAnimation{"[LobbyMessageKey]EndShowcaseCharacterAnimation"};
inline constexpr MessageKey<> PlayZoomShowcaseCharacter{"[LobbyMessageKey]PlayZoomShowcaseCharacter"};
inline constexpr MessageKey<> EndZoomShowcaseCharacter{"[LobbyMessageKey]EndZoomShowcaseCharacter"};
/// x is the change of yaw in degrees.
inline constexpr MessageKey<Vec2> RotateShowcaseCharacter{"[LobbyMessageKey]RotateShowcaseCharacter"};
/// An outfit game-data id and an accessory attribute id.
inline constexpr MessageKey<int32_t, int32_t> ChangeShowcaseCharacterAccessory{
    "[LobbyMessageKey]ChangeShowcaseCharacterAccessory"};
/// Three dye game-data ids, one per dye slot.
inline constexpr MessageKey<std::vector<int32_t>> DyeShowcaseCharacter{"[LobbyMessageKey]DyeShowcaseCharacter"};
/// An outfit type: head 1, back 2, other 3.
inline constexpr MessageKey<int32_t> RemoveShowcaseCharacterAccessory{
    "[LobbyMessageKey]RemoveShowcaseCharacterAccessory"};
/// The model's local position.
inline constexpr MessageKey<Vec3> SetShowcaseCharacterPosition{"[LobbyMessageKey]MoveShowcaseCharacter"};
/// x is the yaw in degrees.
inline constexpr MessageKey<Vec2> SetShowcaseCharacterRotation{"[LobbyMessageKey]SetShowcaseCharacterRtation"};
inline constexpr MessageKey<bool> SetShowcaseCharacterActive{"[LobbyMessageKey]SetShowcaseCharacterActive"};

/// From the showcase to the screens: whether the model is now in its close-up, so that a zoom button can show what
/// pressing it does.
inline constexpr MessageKey<bool> ShowcaseCloseUpChanged{"[LobbyMessageKey]ShowcaseCloseUpChanged"};

} // namespace LobbyMessageKey

} // namespace Dravik::ZQ

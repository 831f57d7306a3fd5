/*
 * Builds the stock look of a map mark and picks between the local player's sprite names and the
 * ones for everybody else.
 */
#include "design/gamedata/MarkRecords.h"

namespace Dravik::Gameplay::ZQ {

MarkConfig MarkConfig::Default() {
    MarkConfig config;
    config.Type = ZQMarkType::Mark;
    config.Control = ZQMarkTypeControl::MiniMap;
    config.MiniMapMarkSize = {100, 100, 0};
    config.BigMapMarkSize = {100, 100, 0};
    return config;
}

// The returned reference points into this config, so it must not outlive it.
const std::string& MarkConfig::GetGameViewSpriteName(bool isLocalPlayer) const {
    return isLocalPlayer ? SpriteSetting.LocalPlayerGameViewSpriteName : SpriteSetting.GameViewSpriteName;
}

const std::string& MarkConfig::GetMapSprtieName(bool isLocalPlayer) const {
    return isLocalPlayer ? SpriteSetting.LocalPlayerMiniMapSpriteName : SpriteSetting.MiniMapSpriteName;
}

} // namespace Dravik::Gameplay::ZQ

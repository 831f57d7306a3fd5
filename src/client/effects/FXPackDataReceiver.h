#pragma once

#include "client/host/ClientNames.h"

namespace Dravik::ZQ {

class EffectPlayer;

/// Applies the material changes and afterimages of a pack's parts to the object it plays on, each at its part's
/// time, and undoes the material changes when the player stops. It hears every player that EffectHelper makes.
namespace FXPackDataReceiver {

void OnStartFXPack(EffectPlayer& player);
void OnStopFXPack(EffectPlayer& player);
/// Subscribes both, once.
void Install();

} // namespace FXPackDataReceiver

} // namespace Dravik::ZQ

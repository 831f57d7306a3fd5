/*
 * Polls the last music marker every frame and moves the sequence player on its own object to the
 * time listed for that marker. A single flag, flipped by each jump, keeps a marker that stays
 * current from jumping again.
 */
#include "client/salon/SyncOnMark.h"

#include "client/sound/MusicBeatCallback.h"
#include "engine/anim/sequence/SequencePlayer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <string_view>

namespace Dravik::ZQ {

namespace {

struct MarkerJump {
    std::string_view Marker;
    bool RequiresRunOnce;
    float DirectorTime;
};

/// The parts of the music, in the order they come; each flips the once-flag, so the next needs the other value.
constexpr MarkerJump kJumps[] = {
    {"Intro", false, 0},         {"Kickin", true, 14.531f}, {"Build1", false, 30},      {"Build2", true, 37.5f},
    {"Build3", false, 45},       {"Build4", true, 52.5f},   {"Break1", false, 82.5f},   {"Break2", true, 86.25f},
    {"Build5", false, 93.75f},   {"Break3", true, 101.25f}, {"Build6", false, 108.75f}, {"Build7", true, 123.75f},
    {"Break4", false, 138.281f}, {"Break5", true, 168.75f}, {"Build8", false, 176.25f}, {"Drop1", true, 183.75f},
    {"Outro1", false, 213.75f},  {"Outro2", true, 217.5f},  {"Outro3", false, 225},     {"Outro4", true, 232.5f},
};

} // namespace

void SyncOnMark::Awake() {
    // Looked up once; without the object or its beat callback, `Update` does nothing.
    if (SceneObject* music = Engine::Scenes::FindObject("ClubMusic"))
        _callback = music->GetComponent<MusicBeatCallback>();
    _pd = Owner().GetComponent<Engine::SequencePlayer>();
    _runOnce = false;
}

void SyncOnMark::Update() {
    if (!_callback || !_callback->Info)
        return;
    const std::string& marker = _callback->Info->LastMarker;
    for (const MarkerJump& jump : kJumps) {
        // While "Intro" stays current, the first frame jumps to 0 and sets the flag, so later
        // frames no longer match. "Kickin" needs the flag set, jumps to 14.531 and clears it.
        // "Outro4" also leaves it clear, ready for "Intro" again.
        if (marker != jump.Marker || _runOnce != jump.RequiresRunOnce)
            continue;
        if (auto* director = _pd.Get())
            director->SetPlayTime(jump.DirectorTime);
        _runOnce = !_runOnce;
        return;
    }
}

} // namespace Dravik::ZQ

/*
 * Prints each entry with the place of its context object, then raises it to the listeners on the
 * same thread. Plain messages go to stdout and everything else to stderr, flushed after each
 * entry.
 */
#include "engine/core/EngineLog.h"

#include "engine/core/SceneObject.h"
#include "foundation/common/TypeName.h"

#include <atomic>
#include <cstdio>
#include <fmt/format.h>

namespace Dravik::Engine {
namespace {

std::atomic<bool> isDevelopmentBuild = false;

// The dynamic type picks the form; null or any other kind of object gives an empty place, which
// Print leaves out.
std::string PlaceOf(const Object* context) {
    if (const auto* component = dynamic_cast<const Component*>(context))
        return fmt::format("{} on \"{}\"", ShortTypeName(typeid(*component)), component->Owner().Path());
    if (const auto* object = dynamic_cast<const SceneObject*>(context))
        return fmt::format("\"{}\"", object->Path());
    return {};
}

void Print(LogType type, std::string_view text, const std::string& place) {
    const std::string line = place.empty() ? fmt::format("{}\n", text) : fmt::format("{} ({})\n", text, place);
    std::FILE* stream = type == LogType::Message ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

} // namespace

void EngineLog::Write(LogType type, std::string_view text, const Object* context) {
    const std::string place = PlaceOf(context);
    Print(type, text, place);

    // What a listener logs is printed but not handed back to it, and its failure must not escape from a catch block.
    thread_local bool isRaising = false;
    // The flag is set while listeners run on this thread. Guard reports a listener's exception
    // through Write, which then finds the flag set, prints and stops here instead of raising
    // again.
    if (std::exchange(isRaising, true))
        return;
    Guard([&] { OnEntry(std::string(text), place, type); });
    isRaising = false;
}

bool EngineLog::IsDevelopmentBuild() {
    return isDevelopmentBuild;
}

void EngineLog::SetDevelopmentBuild(bool development) {
    isDevelopmentBuild = development;
}

} // namespace Dravik::Engine

/*
 * Keeps preferences in the device store under keys that start with the cached member id. The typed
 * accessors build their key through KeyCombiner, which asks MemberID, which in turn reads the
 * device while the cache is empty. A new id on the device therefore changes the keys only after
 * ResetMemberID. The id's own key is read without a prefix, since the prefix is made from it.
 */
#include "client/flow/settings/ZQPrefs.h"

#include "engine/core/FrameLoop.h"
#include "engine/platform/Preferences.h"

#include <utility>

namespace Dravik::ZQ::ZQPrefs {
namespace {

constexpr std::string_view kMemberIdKey = "PlayerID";

/// Read from the run's device store: the engine's shutdown forgets it, and an engine started again in the same process
/// reads its own.
std::string& CachedMemberId() {
    // Allocated once and not deleted, so the string stays usable while other statics are being
    // destroyed.
    static auto* id = new std::string;
    static bool isHooked = false;
    // Adds one shutdown hook per engine run. The hook lowers the flag again, so the first use
    // after a restart adds a new one.
    if (!std::exchange(isHooked, true)) {
        Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
            id->clear();
            isHooked = false;
        });
    }
    return *id;
}

Preferences& Device() {
    return Preferences::Get();
}

std::string KeyCombiner(std::string_view key) {
    return MemberID() + std::string(key);
}

} // namespace

std::string MemberID() {
    if (CachedMemberId().empty())
        ResetMemberID();
    return CachedMemberId();
}

void ResetMemberID() {
    // Reads at once and replaces the cached id even with an empty one, after which keys carry no
    // prefix.
    CachedMemberId() = Device().GetString(kMemberIdKey);
}

void SetInt(std::string_view key, int32_t value) {
    Device().SetInt(KeyCombiner(key), value);
}

void SetFloat(std::string_view key, float value) {
    Device().SetFloat(KeyCombiner(key), value);
}

void SetString(std::string_view key, std::string_view value) {
    Device().SetString(KeyCombiner(key), value);
}

int32_t GetInt(std::string_view key, int32_t fallback) {
    return Device().GetInt(KeyCombiner(key), fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Device().GetFloat(KeyCombiner(key), fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Device().GetString(KeyCombiner(key), fallback);
}

bool HasKey(std::string_view key) {
    return Device().Has(KeyCombiner(key));
}

void DeleteKey(std::string_view key) {
    Device().Remove(KeyCombiner(key));
}

void SetVector3(std::string_view key, const Vec3& value) {
    const std::string stored = KeyCombiner(key);
    Device().SetFloat(stored + ".x", value.x);
    Device().SetFloat(stored + ".y", value.y);
    Device().SetFloat(stored + ".z", value.z);
}

Vec3 GetVector3(std::string_view key) {
    const std::string stored = KeyCombiner(key);
    return {Device().GetFloat(stored + ".x"), Device().GetFloat(stored + ".y"), Device().GetFloat(stored + ".z")};
}

bool HasVector3(std::string_view key) {
    const std::string stored = KeyCombiner(key);
    // A vector with a component missing counts as absent here, although GetVector3 would still
    // return it with 0 in that place.
    return Device().Has(stored + ".x") && Device().Has(stored + ".y") && Device().Has(stored + ".z");
}

void DeleteVector3Key(std::string_view key) {
    const std::string stored = KeyCombiner(key);
    for (const char* suffix : {".x", ".y", ".z"})
        Device().Remove(stored + suffix);
}

void Save() {
    Device().Save();
}

} // namespace Dravik::ZQ::ZQPrefs

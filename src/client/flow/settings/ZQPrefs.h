#pragma once

#include "client/host/ClientNames.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The player-scoped preference store: every key is kept on the device behind the member id, joined without a
/// separator ("1234" and "FPSSetting" make "1234FPSSetting"), so that players who share a device keep their settings
/// apart. The member id comes from the device key "PlayerID"; while that is absent every key is device-wide. Writing
/// does not save: call Save. Main thread only.
namespace Dravik::ZQ::ZQPrefs {

/// Read again from the device while it is empty; the first id found stays until ResetMemberID or the engine's shutdown.
std::string MemberID();
void ResetMemberID();

void SetInt(std::string_view key, int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
int32_t GetInt(std::string_view key, int32_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);

/// Three float entries, under the key followed by ".x", ".y" and ".z".
void SetVector3(std::string_view key, const Vec3& value);
/// An absent component reads as 0.
Vec3 GetVector3(std::string_view key);
bool HasVector3(std::string_view key);
void DeleteVector3Key(std::string_view key);

void Save();

} // namespace Dravik::ZQ::ZQPrefs

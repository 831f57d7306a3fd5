#pragma once

#include "client/host/ClientNames.h"
#include "net/records/LoginRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::ZQ {

/// What the sign-in keeps on this device between runs, in the device's preference store: the last player id and login
/// way, one sign-in key per login way and the device id, each enciphered (TextCipher), and the plain auto-login
/// switch. A stored text that does not decipher counts as absent.
///
/// The cipher key is the setting ZQ_PREFERENCE_KEY (eight ASCII characters) when it is set; otherwise eight random
/// characters made once per installation and kept in "preference.key" beside the preferences, readable by the user
/// alone.
class VornUtility {
public:
    VornUtility() = delete;

    static constexpr const char* kKeySetting = "ZQ_PREFERENCE_KEY";

    static bool UseAutoLogin();
    static int64_t PlayerId();
    static void SetPlayerId(int64_t playerId);
    static Net::LoginWay LastLoginWay();
    static void SetLastLoginWay(Net::LoginWay way);
    static void SetIOKey(Net::LoginWay way, const std::string& key);
    static std::string GetIOKey(Net::LoginWay way);
    /// Empties the key of every way from None to Count.
    static void ClearIOKey();
    /// The preference key of a way's sign-in key: "LoginWay:Google".
    static std::string IOKeyName(Net::LoginWay way);

    static std::string EncryptDES(const std::string& text);
    /// Throws a FormatError for text that does not decipher.
    static std::string DecryptDES(const std::string& text);
    /// The deciphered value of a preference; nothing when it is absent, empty or does not decipher.
    static std::optional<std::string> ReadEnciphered(const std::string& key);
    static void WriteEnciphered(const std::string& key, const std::string& value);

    /// Fixed for the run of the engine once first asked for.
    static const std::string& DeviceId();
    static const std::string& DeviceName();

    /// Only a phone starts other apps: everywhere else this throws an Error "{platform} != Android".
    static bool LaunchAndroidApp(const std::string& packageName,
                                 const std::vector<std::pair<std::string, std::string>>& extraArgs);

    /// Forgets the cipher key and the device id, so that the next use reads them afresh, as the engine's shutdown does.
    static void Forget();
};

} // namespace Dravik::ZQ

#include "client/login/VornUtility.h"

#include "client/login/TextCipher.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Preferences.h"
#include "foundation/common/Errors.h"
#include "foundation/logging/Log.h"
#include "foundation/text/StringHelper.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TimeX.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <random>
#include <utility>

namespace Dravik::ZQ {
namespace {

/// The whole text as a number: "12abc" is not one.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [next, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || next != end)
        return std::nullopt;
    return value;
}

constexpr const char* kUseAutoLogin = "UseAutoLogin";
constexpr const char* kPlayerId = "PlayerId";
constexpr const char* kLastLoginWay = "LastLoginWay";
constexpr const char* kDeviceId = "DeviceId";
constexpr const char* kKeyFile = "preference.key";
constexpr size_t kKeyLength = 8;

struct State {
    std::optional<std::string> CipherKey;
    std::optional<std::string> DeviceId;
    std::optional<std::string> DeviceName;
};

/// The key and the device id are those of the run's data folder: the engine's shutdown forgets them, and an engine
/// started again in the same process, perhaps on another folder, reads that folder's own.
State& Current() {
    static State state;
    static bool isHooked = false;
    if (!std::exchange(isHooked, true)) {
        Engine::FrameLoop::AddHook(Engine::Phase::Shutdown, [] {
            state = {};
            isHooked = false;
        });
    }
    return state;
}

bool IsKey(const std::string& text) {
    if (text.size() != kKeyLength)
        return false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    }
    return true;
}

std::string MakeKey() {
    static constexpr std::string_view kAlphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&()*+-./:;<=>?@[]^_{|}~";
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    std::string key;
    for (size_t i = 0; i < kKeyLength; ++i)
        key += kAlphabet[pick(device)];
    return key;
}

const std::string& CipherKey() {
    State& state = Current();
    if (state.CipherKey)
        return *state.CipherKey;
    if (const char* setting = std::getenv(VornUtility::kKeySetting); setting && *setting) {
        if (IsKey(setting))
            return *(state.CipherKey = setting);
        FuncWarn("{0} is not 8 ASCII characters; the installation's own key is used.", VornUtility::kKeySetting);
    }
    const auto file = Engine::AppFolders::Data() / kKeyFile;
    std::string stored;
    if (std::ifstream in(file); in)
        std::getline(in, stored);
    if (!IsKey(stored)) {
        stored = MakeKey();
        try {
            Engine::AtomicFile out(file);
            out.Write(stored);
            out.Commit();
        } catch (const IoError& error) {
            FuncError("Can't keep the preference key: {0}", error.what());
        }
    }
    return *(state.CipherKey = stored);
}

void Save() {
    Engine::Preferences::Get().Save();
}

} // namespace

bool VornUtility::UseAutoLogin() {
    return Engine::Preferences::Get().GetInt(kUseAutoLogin) != 0;
}

std::string VornUtility::EncryptDES(const std::string& text) {
    return TextCipher::Encrypt(CipherKey(), text);
}

std::string VornUtility::DecryptDES(const std::string& text) {
    return TextCipher::Decrypt(CipherKey(), text);
}

std::optional<std::string> VornUtility::ReadEnciphered(const std::string& key) {
    const std::string stored = Engine::Preferences::Get().GetString(key);
    if (stored.empty())
        return std::nullopt;
    try {
        return DecryptDES(stored);
    } catch (const FormatError&) {
        // Written with another key, or damaged: as if nothing were there.
        FuncWarn("The stored {0} does not decipher and counts as absent.", key);
        return std::nullopt;
    }
}

void VornUtility::WriteEnciphered(const std::string& key, const std::string& value) {
    Engine::Preferences::Get().SetString(key, EncryptDES(value));
    Save();
}

int64_t VornUtility::PlayerId() {
    const auto text = ReadEnciphered(kPlayerId);
    return text ? ParseWhole<int64_t>(*text).value_or(0) : 0;
}

void VornUtility::SetPlayerId(int64_t playerId) {
    WriteEnciphered(kPlayerId, std::to_string(playerId));
}

Net::LoginWay VornUtility::LastLoginWay() {
    const auto text = ReadEnciphered(kLastLoginWay);
    if (!text || text->empty())
        return Net::LoginWay::None;
    if (const auto way = ParseEnum<Net::LoginWay>(*text))
        return *way;
    if (const auto value = ParseWhole<int>(*text);
        value && *value >= 0 && *value <= static_cast<int>(Net::LoginWay::Count))
        return static_cast<Net::LoginWay>(*value);
    return Net::LoginWay::None;
}

void VornUtility::SetLastLoginWay(Net::LoginWay way) {
    WriteEnciphered(kLastLoginWay, std::string(EnumName(way)));
}

std::string VornUtility::IOKeyName(Net::LoginWay way) {
    return "LoginWay:" + EnumToString(way);
}

void VornUtility::SetIOKey(Net::LoginWay way, const std::string& key) {
    WriteEnciphered(IOKeyName(way), key);
}

std::string VornUtility::GetIOKey(Net::LoginWay way) {
    return ReadEnciphered(IOKeyName(way)).value_or("");
}

void VornUtility::ClearIOKey() {
    for (int way = 0; way <= static_cast<int>(Net::LoginWay::Count); ++way)
        SetIOKey(static_cast<Net::LoginWay>(way), "");
}

const std::string& VornUtility::DeviceId() {
    State& state = Current();
    if (state.DeviceId)
        return *state.DeviceId;
    std::string id = ReadEnciphered(kDeviceId).value_or("");
    if (id.empty()) {
        id = Engine::DeviceInfo::Query().UniqueId;
        if (id == Engine::DeviceInfo::kUnknown)
            id =
                std::to_string(DateTimeExtension::ToNumber(TimeX::Now())) + "." + StringHelper::GenerateRadomString(16);
        WriteEnciphered(kDeviceId, id);
    }
    return *(state.DeviceId = id);
}

const std::string& VornUtility::DeviceName() {
    State& state = Current();
    if (!state.DeviceName)
        state.DeviceName = Engine::DeviceInfo::Query().Model;
    return *state.DeviceName;
}

bool VornUtility::LaunchAndroidApp(const std::string&, const std::vector<std::pair<std::string, std::string>>&) {
    throw Error("Standalone != Android");
}

void VornUtility::Forget() {
    Current() = {};
}

} // namespace Dravik::ZQ

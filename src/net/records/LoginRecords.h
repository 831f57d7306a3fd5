#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"
#include "net/records/ServiceRecords.h"

#include <cstdint>

// Signing in, and binding further ways to do so.
namespace Dravik::Net {

enum class LoginWay : uint8_t {
    None,
    TestAccount,
    InstantPlay,
    Zanth,
    Google,
    Facebook,
    Wuzzo,
    GameCenter,
    Line,
    Apple,
    PhoneNumber,
    Pirn,
    ZQLogin,
    Count,
};
ZQ_ENUM_NAMES(LoginWay, None, TestAccount, InstantPlay, Zanth, Google, Facebook, Wuzzo, GameCenter, Line, Apple,
              PhoneNumber, Pirn, ZQLogin, Count);

enum class Platform : int16_t { NONE, Standalone = 4, iOS, H5, Android };
ZQ_ENUM_NAMES(Platform, NONE, Standalone, iOS, H5, Android);

/// The request of a login, and of binding another way to sign in.
struct LoginInfo {
    bool NeedCreateAccount = false;
    Net::LoginWay LoginWay{};
    WireString Account = "";
    WireString Token = "";
    WireString IOKey = "";
    Net::Platform Platform{};
    WireString Version = "";
    int64_t CodeVersionNumber = 0;
    WireString PushNotificationToken = "";
    WireString DeviceName = "";
    /// Missing, not empty, until the geolocation lookup has answered.
    WireString Country;
    /// Not sent.
    WireString ThirdPartyName = "";

    ZQ_REFERENCE_FIELDS(NeedCreateAccount, LoginWay, Account, Token, IOKey, Platform, Version, CodeVersionNumber,
                        PushNotificationToken, DeviceName, Country);
};

struct BindResult {
    Net::LoginWay LoginWay{};
    Net::AuthResult AuthResult{};

    ZQ_FIELDS(LoginWay, AuthResult);
};

/// The extra authentication data of a login through the messaging app.
struct PirnInfo {
    uint64_t PirnServerAccount = 0;
    WireString Token;
    WireString Tag;
    uint32_t PirnSerialNumber = 0;

    ZQ_REFERENCE_FIELDS(PirnServerAccount, Token, Tag, PirnSerialNumber);
};

using LoginInfoExtension = PayloadExtension<LoginInfo>;

struct BindResultExtension : PayloadExtension<BindResult> {
    static constexpr Decoder GetBindResult{};
};

struct PirnInfoExtension : PayloadExtension<PirnInfo> {
    static constexpr Decoder GetPirnInfo{};
};

struct PirnLoginExtension {
    static constexpr PirnInfoExtension::Decoder GetPirnLoginInfo{};
};

struct LoginWayExtension {
    static Bytes GetBytes(LoginWay loginWay) { return {static_cast<uint8_t>(loginWay)}; }
    static constexpr PayloadExtension<LoginWay>::ListDecoder GetLoginWays{};
};

} // namespace Dravik::Net

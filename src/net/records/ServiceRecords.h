/*
 * Declares the records for signing in to a service and for learning which services exist, with the
 * enums they use. Most extensions pair a record with a named decoder. The two at the end convert a
 * bare enum instead: a stop reason goes both ways as a 32-bit number, and a service type is only
 * written, as one byte.
 */
#pragma once

#include "foundation/text/EnumNames.h"
#include "net/codec/PayloadExtension.h"
#include "net/codec/SingleValuePayload.h"

#include <cstdint>

// Authenticating with a service, and finding one.
namespace Dravik::Net {

// Numbered in blocks: 0 to 14, then 100 to 109, then from 10000000 on. A value added inside a
// block shifts the rest of that block only, as the next one restarts from an explicit number.
enum class AuthResult : int32_t {
    Success,
    CodeVersionError,
    ServiceDisabled,
    IsBlocked,
    IOKeyError,
    UserCancel,
    ClientTimeout,
    Duplicate,
    ServiceException,
    DBError,
    IllegalConnection,
    WaitLogoutTimeout,
    ConnectError,
    AuthFailure,
    ThirdPartyFailure,
    InvalidIPAddress = 100,
    InvalidLoginWay,
    ThirdPartyTimeout,
    ThirdPartyOffine,
    BindConflict,
    InvalidBindWay,
    IsBinding,
    UnbindFailure,
    ZQIncorrectPassword,
    ZQAccountNotFound,
    WebConfigErrorCode = 10000000,
    WebConfigError,
    WebConfigException,
    // Has to stay last unless its successor gets an explicit value, since one more than INT32_MAX
    // does not fit the underlying type.
    Unknown = INT32_MAX,
};
ZQ_ENUM_NAMES(AuthResult, Success, CodeVersionError, ServiceDisabled, IsBlocked, IOKeyError, UserCancel, ClientTimeout,
              Duplicate, ServiceException, DBError, IllegalConnection, WaitLogoutTimeout, ConnectError, AuthFailure,
              ThirdPartyFailure, InvalidIPAddress, InvalidLoginWay, ThirdPartyTimeout, ThirdPartyOffine, BindConflict,
              InvalidBindWay, IsBinding, UnbindFailure, ZQIncorrectPassword, ZQAccountNotFound, WebConfigErrorCode,
              WebConfigError, WebConfigException, Unknown);

enum class StopReason : int32_t {
    ByClient,
    ByService,
    Disconnect,
    AuthFailure,
    ConnectFailure,
    OverReconnectTime,
    Conflict,
    StartTwice,
    DisconnectTimeout,
    Robbed,
    ServiceShutdown,
};
ZQ_ENUM_NAMES(StopReason, ByClient, ByService, Disconnect, AuthFailure, ConnectFailure, OverReconnectTime, Conflict,
              StartTwice, DisconnectTimeout, Robbed, ServiceShutdown);

// One byte wide, which is what lets ServiceTypeExtension write it without losing anything.
enum class ServiceType : uint8_t {
    Master,
    Login,
    Game,
    Match,
    Room,
    Web,
    Exchange,
    Simple,
};
ZQ_ENUM_NAMES(ServiceType, Master, Login, Game, Match, Room, Web, Exchange, Simple);

struct AuthResponse {
    // The type is qualified because the field takes the same name and hides it. An untouched
    // response reads as Success, the enumerator with value 0.
    Net::AuthResult AuthResult{};
    int64_t Id = 0;
    WireString IOKey;

    ZQ_FIELDS(AuthResult, Id, IOKey);
};

/// What a room server is shown: the token of a RoomConnectionInfo.
struct TokenAuthInfo {
    // RoomService::Connect wraps its token in this record to form the authentication payload.
    WireString Token;

    ZQ_REFERENCE_FIELDS(Token);
};

struct ServiceIdResponse {
    Net::ServiceType ServiceType{};
    uint16_t ServiceId = 0;

    ZQ_FIELDS(ServiceType, ServiceId);
};

struct AllServiceIdsResponse {
    Net::ServiceType ServiceType{};
    WireArray<uint16_t> ServiceIds;

    ZQ_FIELDS(ServiceType, ServiceIds);
};

/// Where and how to reach the room that the player has been placed in.
struct RoomConnectionInfo {
    int64_t PlayerId = 0;
    WireString IPForClient;
    WireString ConnectionInfos;
    WireString Token;
    uint16_t ServiceId = 0;

    ZQ_REFERENCE_FIELDS(PlayerId, IPForClient, ConnectionInfos, Token, ServiceId);
};

using TokenAuthInfoExtension = PayloadExtension<TokenAuthInfo>;

struct AuthResponseExtension : PayloadExtension<AuthResponse> {
    static constexpr Decoder GetAuthResponse{};
};

struct ServiceIdResponseExtension : PayloadExtension<ServiceIdResponse> {
    static constexpr Decoder GetServiceIdResponse{};
};

struct AllServiceIdsResponseExtension : PayloadExtension<AllServiceIdsResponse> {
    static constexpr Decoder GetAllServiceIdsResponse{};
};

struct RoomConnectionInfoExtension : PayloadExtension<RoomConnectionInfo> {
    static constexpr Decoder GetRoomConnectionInfo{};
};

struct StopReasonExtension {
    static Bytes GetBytes(StopReason reason) { return ByteArrayExtension::GetBytes(static_cast<int32_t>(reason)); }
    // The conversion checks no range, so a number without an enumerator is kept as it is; 9
    // becomes Robbed.
    static StopReason GetStopReason(const Payload& bytes) { return StopReason{ByteArrayExtension::GetInt(bytes)}; }
};

struct ServiceTypeExtension {
    // The braces build a payload of a single element, so Match becomes the one byte 3.
    static Bytes GetBytes(ServiceType serviceType) { return {static_cast<uint8_t>(serviceType)}; }
};

} // namespace Dravik::Net

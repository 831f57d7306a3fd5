/*
 * Defines one entry of the event log: an action number with five text parameters, plus fields for
 * the account and the time. A writer picks the ActionType and fills the parameters it needs. The
 * field list of LogObject decides which members the payload of LogObjectExtension holds.
 */
#pragma once

#include "foundation/text/EnumNames.h"
#include "foundation/time/TimeX.h"
#include "net/codec/PayloadExtension.h"

#include <cstdint>

/// Entries of the servers' event log.
namespace Dravik::Net::LogDBSystem {

/// The servers use the same numbers.
enum class ActionType : int16_t {
    // Entries without a number take the previous one plus 1, so GCCollect is 7, and inserting one
    // shifts those after it up to the next explicit number.
    ServiceException = 1,
    ClientException,
    TaskOverTime,
    HeartBeatDelay,
    TimeIncorrect,
    LogDBRecovery,
    GCCollect,
    PerformanceCounter = 10,
    AddService,
    RemoveService,
    PlayerEneter,
    PlayerExit,
    // Jumps to 17 after PlayerExit at 14; without the number PlayerPause would become 15 and the
    // four entries after it would shift too.
    PlayerPause = 17,
    PlayerResume,
    ServiceStatus,
    GatewayChecker,
    AuthTimeout,
    RedisConfigurationChangedBroadcast = 30,
    RedisConfigurationChanged,
    RedisHashSlotMoved,
    RedisErrorMessage,
    RedisInternalError,
    RedisConnectionRestored,
    RedisConnectionFailed,
    BillingPurchaseRequest = 200,
    BillingOrderRequest,
    BillingError,
    BillingVerified,
    BillingDelivered,
    ClientAppBoot = 300,
    ClientFrameRate,
    ClientBundleDownlaodStart,
    ClientBundleDownlaodEnd,
    ClientSceneLoadStart,
    ClientSceneLoadEnd,
    ClientLoginStart,
    ClientLoginSuccess,
    ClientLoginFailure,
    KickAllPlayers = 401,
    IOKeyLoginNewAccount = 900,
    IOKeyLoginRestoreAccount,
    AuthFailure = 1000,
    Login,
    Logout,
    ReLogin,
    OnlineFlag = 1007,
    OnlineUsers,
    RoomStart = 1100,
    RoomStop,
    RoomDelay,
    RoomMasterIsConnected = 1110,
    RoomMasterIsDisconneced,
    RoomMasterIsPasused,
    RoomMasterIsResumed,
    RoomServiceEnter = 1120,
    RoomServiceExit,
    RoomServicePause,
    RoomServiceResume,
    RoomMasterConnectFailure = 1130,
    RoomPrepareLoginTimeout,
    MapDelay = 1200,
    AccountBind = 1300,
    AccountUnbind,
    AccountBindError,
    // The underlying int16_t ends at 32767, which is the ceiling for new numbers.
    GameLog = 10001,
};
ZQ_ENUM_NAMES(ActionType, ServiceException, ClientException, TaskOverTime, HeartBeatDelay, TimeIncorrect, LogDBRecovery,
              GCCollect, PerformanceCounter, AddService, RemoveService, PlayerEneter, PlayerExit, PlayerPause,
              PlayerResume, ServiceStatus, GatewayChecker, AuthTimeout, RedisConfigurationChangedBroadcast,
              RedisConfigurationChanged, RedisHashSlotMoved, RedisErrorMessage, RedisInternalError,
              RedisConnectionRestored, RedisConnectionFailed, BillingPurchaseRequest, BillingOrderRequest, BillingError,
              BillingVerified, BillingDelivered, ClientAppBoot, ClientFrameRate, ClientBundleDownlaodStart,
              ClientBundleDownlaodEnd, ClientSceneLoadStart, ClientSceneLoadEnd, ClientLoginStart, ClientLoginSuccess,
              ClientLoginFailure, KickAllPlayers, IOKeyLoginNewAccount, IOKeyLoginRestoreAccount, AuthFailure, Login,
              Logout, ReLogin, OnlineFlag, OnlineUsers, RoomStart, RoomStop, RoomDelay, RoomMasterIsConnected,
              RoomMasterIsDisconneced, RoomMasterIsPasused, RoomMasterIsResumed, RoomServiceEnter, RoomServiceExit,
              RoomServicePause, RoomServiceResume, RoomMasterConnectFailure, RoomPrepareLoginTimeout, MapDelay,
              AccountBind, AccountUnbind, AccountBindError, GameLog);

struct LogObject {
    // Starts as 0, which names no action, so a writer has to set it.
    ActionType ActionId{};
    // The parameters start empty rather than missing, so an entry that uses two of them still has
    // all five strings present.
    WireString Param1 = "";
    WireString Param2 = "";
    WireString Param3 = "";
    WireString Param4 = "";
    WireString Param5 = "";

    // Only the JSON form of an entry holds these.
    WireString Account = "";
    int64_t Uid = 0;
    WireString Name = "";
    WireString Ip = "";
    // Evaluated at each construction that does not set it, so the entry is stamped when the object
    // is created, not when it is sent; a copy keeps the time of its source.
    DateTime Now = TimeX::Now();

    ZQ_REFERENCE_FIELDS(ActionId, Param1, Param2, Param3, Param4, Param5);
};

using LogObjectExtension = PayloadExtension<LogObject>;

} // namespace Dravik::Net::LogDBSystem

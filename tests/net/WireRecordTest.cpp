/*
 * Pins the binary layout of the network records in both directions, with bytes written by hand so
 * that a matching mistake in writer and reader cannot cancel out. Numbers are little-endian, while
 * the count of a text or list is three bytes, high byte first, behind a presence byte. The first
 * test encodes filled records, the second decodes literal payloads and separates missing values
 * from empty ones, and the last expects broken data to throw. Join puts the longer byte strings
 * together from named or repeated pieces.
 */
#include "net/records/BattleItemRecords.h"
#include "net/records/BattleRecords.h"
#include "net/records/BillingRecords.h"
#include "net/records/ChargeRecords.h"
#include "net/records/FriendRecords.h"
#include "net/records/LogRecords.h"
#include "net/records/LoginRecords.h"
#include "net/records/OutfitRecords.h"
#include "net/records/RankScoreRecords.h"
#include "net/records/SalonRecords.h"
#include "net/records/ServiceRecords.h"
#include "net/records/TeamRecords.h"
#include "net/records/TeamSystemRecords.h"

#include <gtest/gtest.h>

namespace Dravik::Net {
namespace {

// The parts are joined in the order given. Bytes(8, 0) in parentheses is eight zero bytes, whereas
// Bytes{8, 0} in braces is the two bytes 8 and 0; swapping them shifts the fields that follow.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// An empty text is presence byte 1 and a count of zero. A missing text is the single byte 0, so
// the two differ in length as well as in meaning.
const Bytes kEmptyText = {1, 0, 0, 0};

// Each expectation is written out by hand from the record's layout: field order, widths, presence bytes and counts.
TEST(WireRecord, EncodesTheBytesOfEachLayout) {
    // Account and Uid are filled although they must not appear in the output: if the encoder wrote
    // them, the byte comparison would fail. The four parameters left alone are expected as empty
    // texts.
    LogDBSystem::LogObject log;
    log.ActionId = LogDBSystem::ActionType::ClientException;
    log.Param1 = "x";
    log.Account = "not sent";
    log.Uid = 99;
    // Clearing the four optional parameters turns each four-byte empty text into one zero byte.
    LogDBSystem::LogObject logWithNulls = log;
    logWithNulls.Param2 = logWithNulls.Param3 = logWithNulls.Param4 = logWithNulls.Param5 = std::nullopt;

    LoginInfo login;
    login.NeedCreateAccount = true;
    login.LoginWay = LoginWay::ZQLogin;
    login.Account = "a";
    login.Platform = Platform::Standalone;
    // Eight different byte values show both the width and the order: the expected bytes run from 8
    // down to 1, and a value cut to four bytes would be noticed.
    login.CodeVersionNumber = 0x0102030405060708;
    login.ThirdPartyName = "not sent";

    Team::JoinTeamReq join;
    join.InviteMePlayerID = 2;
    join.TeamUID = 3;
    join.RespondType = Team::TeamResult::AcceptTeamInvite;
    Team::ChangeCharacterReq change;
    change.CharacterID = 1;
    change.OutfitID = 2;

    TeamSystem::UpdateTeamCommand update;
    update.PresetID = 5;
    update.Member.PlayerID = 1;
    update.Member.Status = TeamSystem::Status::Ready;

    // The unit of a count depends on the element type. The battle item set holds one 32-bit
    // integer and its count is 4, in bytes, while the item count list holds one eight-byte record
    // and its count is 1. In the salon case the movement is the float 1 as 00 00 80 3F, then 32
    // zero bytes and eight bytes of flags, 44 in all; the last two zeros are the two missing
    // fields.
    const struct {
        const char* Why;
        Bytes Actual;
        Bytes Expected;
    } cases[] = {
        {"ping: value kind", PingInfoExtension::GetBytes(PingInfo{3, 1000}), {3, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}},
        {"stop reason", StopReasonExtension::GetBytes(StopReason::OverReconnectTime), {5, 0, 0, 0}},
        {"service type", ServiceTypeExtension::GetBytes(ServiceType::Match), {3}},
        {"room token", TokenAuthInfoExtension::GetBytes(TokenAuthInfo{"t"}), {1, 1, 0, 0, 1, 't'}},
        {"log entry: only the six wire fields", LogDBSystem::LogObjectExtension::GetBytes(log),
         Join({{1, 2, 0, 1, 0, 0, 1, 'x'}, kEmptyText, kEmptyText, kEmptyText, kEmptyText})},
        {"log entry with missing parameters",
         LogDBSystem::LogObjectExtension::GetBytes(logWithNulls),
         {1, 2, 0, 1, 0, 0, 1, 'x', 0, 0, 0, 0}},
        {"login: empty version and device, full code version, missing country, unsent name",
         LoginInfoExtension::GetBytes(login),
         Join({{1, 1, 12, 1, 0, 0, 1, 'a'},
               kEmptyText,
               kEmptyText,
               {4, 0},
               kEmptyText,
               {8, 7, 6, 5, 4, 3, 2, 1},
               kEmptyText,
               kEmptyText,
               {0}})},
        {"login way", LoginWayExtension::GetBytes(LoginWay::Google), {4}},
        {"party join: its command first",
         Team::JoinTeamReqExtension::GetBytes(join),
         {1, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 14, 0, 0, 0}},
        {"party creation: no command", Team::CreateTeamReqExtension::GetBytes(Team::CreateTeamReq{5}), {1, 5, 0, 0, 0}},
        {"character change without dyes",
         Team::ChangeCharacterReqExtension::GetBytes(change),
         {1, 7, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0}},
        {"party update: no presence byte, member and custom data inline",
         TeamSystem::UpdateTeamCommandExtension::GetBytes(update),
         Join({{5, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, Bytes(8, 0), Bytes(6, 0), {1, 0, 0, 0}})},
        {"friend reply",
         Friend::FriendAddReplyReqExtension::GetBytes(Friend::FriendAddReplyReq{1, true}),
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"friend status",
         Friend::FriendUpdataStatusReqExtension::GetBytes(
             Friend::FriendUpdataStatusReq{true, Friend::FriendActiveStatus::InBattle}),
         {1, 1, 8, 0}},
        {"item count", Charge::ItemIDCountExtension::GetBytes(Charge::ItemIDCount{10, 2}), {10, 0, 0, 0, 2, 0, 0, 0}},
        {"item count list",
         Charge::ItemIDCountExtension::GetBytes(std::vector{Charge::ItemIDCount{10, 2}}),
         {1, 0, 0, 1, 10, 0, 0, 0, 2, 0, 0, 0}},
        {"order",
         Billing::OrderExtension::GetBytes(Billing::Order{1, true, 7}),
         {1, 0, 0, 0, 0, 0, 0, 0, 1, 7, 0, 0, 0}},
        {"battle item set: integers counted in bytes",
         BattleItem::BattleItemSetDataExtension::GetBytes(BattleItem::BattleItemSetData{1, 2, std::vector{3}}),
         {1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 4, 3, 0, 0, 0}},
        {"outfit dyes",
         Outfit::OutfitDyeUpdateExtension::GetBytes(Outfit::OutfitDyeUpdate{"g", std::vector{1}}),
         {1, 1, 0, 0, 1, 'g', 1, 0, 0, 4, 1, 0, 0, 0}},
        {"salon member: one 44-byte movement",
         Salon::MemberExtension::GetBytes(Salon::Member{1, std::nullopt, 2,
                                                        std::vector{Salon::MovementData{.StartOffset = 1, .Flags = 3}},
                                                        std::nullopt, std::nullopt}),
         Join({{1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0x80, 0x3F},
               Bytes(32, 0),
               {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}})},
    };
    for (const auto& [why, actual, expected] : cases) {
        SCOPED_TRACE(why);
        EXPECT_EQ(actual, expected);
    }
}

TEST(WireRecord, DecodesHandWrittenPayloads) {
    // The type byte 4 comes first, then the id low byte first: 1 + 2 * 256 = 513.
    const auto id = ServiceIdResponseExtension::GetServiceIdResponse(Bytes{4, 1, 2});
    EXPECT_EQ(id.ServiceType, ServiceType::Room);
    EXPECT_EQ(id.ServiceId, 513);

    // The count 2 means two ids here, not two bytes: 7 and 9 take four bytes together.
    const auto all = AllServiceIdsResponseExtension::GetAllServiceIdsResponse(Bytes{1, 1, 0, 0, 2, 7, 0, 9, 0});
    EXPECT_EQ(all.ServiceType, ServiceType::Login);
    EXPECT_EQ(all.ServiceIds, (std::vector<uint16_t>{7, 9}));
    EXPECT_EQ(AllServiceIdsResponseExtension::GetAllServiceIdsResponse(Bytes{1, 0}).ServiceIds, std::nullopt);

    // The login way is one byte, but the result takes four: 0x68 with three zero bytes after it.
    const auto bind = BindResultExtension::GetBindResult(Bytes{4, 0x68, 0, 0, 0});
    EXPECT_EQ(bind.LoginWay, LoginWay::Google);
    EXPECT_EQ(bind.AuthResult, AuthResult::BindConflict);
    EXPECT_EQ(LoginWayExtension::GetLoginWays(Bytes{1, 0, 0, 2, 4, 12}),
              (std::vector{LoginWay::Google, LoginWay::ZQLogin}));
    EXPECT_EQ(LoginWayExtension::GetLoginWays(Bytes{0}), std::nullopt);

    const auto auth =
        AuthResponseExtension::GetAuthResponse(Bytes{0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 'k'});
    EXPECT_EQ(auth.Id, 7);
    EXPECT_EQ(auth.IOKey, "k");

    // Custom data as 00 is missing, as 01 00 00 00 an empty array.
    const Bytes gameHead = {1, 0, 0, 4, 9, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0};
    // Both tails have the same length and differ in which of their two fields is missing, so a
    // reader that mixes up the fields fails one of the checks. In the shared head the hash list
    // has count 4, in bytes, for its single value 9.
    const auto game = [&](Bytes tail) {
        return StartGameNotifyPayloadHelper::GetGameInitParameter(Join({gameHead, tail}));
    };
    const auto missing = game({0, 1, 0, 0, 0});
    EXPECT_EQ(missing.DataHash, (std::vector<uint32_t>{9}));
    EXPECT_EQ(missing.RandomSeed, 7u);
    EXPECT_EQ(missing.TeamSize, 3);
    EXPECT_EQ(missing.Players, std::nullopt);
    EXPECT_EQ(missing.CustomDatas, std::nullopt);
    EXPECT_EQ(game({1, 0, 0, 0, 0}).CustomDatas, std::vector<PlayerCustomData>{});

    // The status list after the varying part holds one four-byte value, 2. Reading it correctly
    // behind a missing player list proves that the missing list took exactly one byte.
    const auto team = [](Bytes list) {
        return Team::UpdateTeamNotifyExtension::GetUpdateTeamNotify(
            Join({{1, 26, 0}, Bytes(20, 0), list, {1, 0, 0, 1, 2, 0, 0, 0}}));
    };
    EXPECT_EQ(team({1, 0, 0, 0})->TeamPlayersInfo, std::vector<Match::MatchInfo>{});
    EXPECT_EQ(team({0})->TeamPlayersInfo, std::nullopt);
    EXPECT_EQ(team({0})->PlayersStatus, std::vector{Team::PlayerStatus::CompleteLoading});

    // A reference element takes its element's presence byte and its own: 00 and 01 00 are both a null entry.
    const Bytes friendFields = Join({Bytes(20, 0), {1, 0, 0, 1, 'f'}, Bytes(16, 0)});
    // After the record's presence byte and four zero bytes comes a list of three: 00, then 01 00,
    // then 01 01 with the fields of the only real friend. A reader that took one presence byte too
    // few or too many would lose its place before the name.
    const auto friends = Friend::FriendListRespExtension::GetFriendListResp(
        Join({{1, 0, 0, 0, 0, 1, 0, 0, 3, 0, 1, 0, 1, 1}, friendFields}));
    ASSERT_TRUE(friends && friends->FriendDatas && friends->FriendDatas->size() == 3);
    EXPECT_EQ((*friends->FriendDatas)[0], std::nullopt);
    EXPECT_EQ((*friends->FriendDatas)[1], std::nullopt);
    EXPECT_EQ((*friends->FriendDatas)[2]->PlayerName, "f");

    // Eight bytes of id, four of character and a zero for the missing item list.
    const Bytes setFields = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    const auto sets =
        BattleItem::BattleItemSetDataExtension::GetBattleItemSetDataList(Join({{1, 0, 0, 1, 1, 1}, setFields}));
    ASSERT_TRUE(sets && sets->size() == 1);
    EXPECT_EQ(sets->front()->CharacterID, 2);
    // Both null forms must keep their place in the list as an empty entry, so the size stays 1.
    for (const Bytes& element : {Bytes{0}, Bytes{1, 0}}) {
        const auto nullSet =
            BattleItem::BattleItemSetDataExtension::GetBattleItemSetDataList(Join({{1, 0, 0, 1}, element}));
        ASSERT_TRUE(nullSet && nullSet->size() == 1);
        EXPECT_EQ(nullSet->front(), std::nullopt);
    }

    // A count of zero gives an empty dictionary, and a lone zero byte gives none. Callers can tell
    // the two apart, so the reader must not merge them.
    EXPECT_EQ(Outfit::DyeRackExtension::GetDyeRack(Join({{1}, Bytes(8, 0), {1, 0, 0, 0}}))->Dyes,
              WireDictionary::value_type{});
    EXPECT_EQ(Outfit::DyeRackExtension::GetDyeRack(Join({{1}, Bytes(8, 0), {0}}))->Dyes, std::nullopt);

    // The count 2 is followed by 88 bytes, two movements of 44 bytes each, and then by two zeros
    // for the missing fields at the end.
    const auto salon =
        Salon::MemberExtension::GetMember(Join({Bytes(8, 0), {0}, Bytes(8, 0), {1, 0, 0, 2}, Bytes(88, 0), {0, 0}}));
    EXPECT_EQ(OrEmpty(salon.Movements).size(), 2u);
    EXPECT_EQ(Salon::MemberExtension::GetMember(Join({Bytes(8, 0), {0}, Bytes(8, 0), {0, 0, 0}})).Movements,
              std::nullopt);

    // Eleven bytes a result: status, flag, item and count, without padding.
    const auto charge = Charge::ChargeResponseExtension::GetChargeResponse(
        Bytes{2, 0, 1, 0, 0, 2, 1, 0, 1, 5, 0, 0, 0, 6, 0, 0, 0, 3, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0});
    EXPECT_EQ(charge.ChargeStatus, Charge::ChargeStatus::OtherCharging);
    ASSERT_EQ(OrEmpty(charge.ChargeResult).size(), 2u);
    // The first result is 01 00 for the status, 01 for the flag, then item 5 and count 6 in four
    // bytes each. The second starts right behind it with status 3 and item 7, so one byte of
    // padding would spoil it.
    EXPECT_EQ((*charge.ChargeResult)[0].Status, Charge::ChargeItemStatus::Insufficient);
    EXPECT_TRUE((*charge.ChargeResult)[0].IsNew);
    EXPECT_EQ((*charge.ChargeResult)[0].Count, 6);
    EXPECT_EQ((*charge.ChargeResult)[1].Status, Charge::ChargeItemStatus::Unprocessed);
    EXPECT_EQ((*charge.ChargeResult)[1].ItemID, 7);
}

// A repeated dictionary key and a date outside the calendar are broken data, not records.
TEST(WireRecord, RefusesRepeatedKeysAndImpossibleDates) {
    // The dictionary announces two pairs, 1 to 5 and 1 to 6. The second must be refused rather
    // than replace the first or be ignored.
    EXPECT_THROW((void)Outfit::DyeRackExtension::GetDyeRack(
                     Join({{1}, Bytes(8, 0), {1, 0, 0, 2, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0}})),
                 ArgumentError);
    // Behind the list head and eight zero bytes stand eight bytes of 0xFF, where the date is read.
    // The expected type is the general Error, not the ArgumentError of the repeated key.
    const Bytes reward =
        Join({{1, 0, 0, 1, 1, 1}, Bytes(8, 0), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Bytes(64, 0)});
    EXPECT_THROW((void)RankScore::RankingRewardExtension::GetRankingRewardList(reward), Error);
}

} // namespace
} // namespace Dravik::Net

/*
 * Signs links in to accounts and answers for three services of the gateway: login, global and
 * lobby. Login turns a link's authentication bytes into an account, ends the link that held the
 * account before, and sets the link's PlayerId; the joins, binds, dispatches and feature commands
 * that follow test that id and treat 0 as not signed in. Features attach to the global and lobby
 * services through Register, OnJoined and OnLeft, and their handlers run under the gateway's lock.
 * _playersMutex separately guards which link and name each player has, and the take-over notices,
 * and it is not held during calls to the gateway.
 */
#include "harness/standin/LoginStandin.h"

#include "foundation/logging/Log.h"
#include "net/agents/BindAgent.h"
#include "net/agents/DispatchAgent.h"
#include "net/codec/ByteArrayReader.h"
#include "net/records/LoginRecords.h"
#include "net/services/SubsystemCategory.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <fstream>
#include <vector>

namespace Dravik::Standin {
namespace {

using Net::AuthResult;
using Net::LoginWay;

/// The ways whose sign-in is someone else's: the token they send names an account of theirs.
bool IsProvider(LoginWay way) {
    return way == LoginWay::Google || way == LoginWay::Apple || way == LoginWay::Facebook || way == LoginWay::Pirn;
}

} // namespace

// The gateway keeps handlers that capture `this`, so they are usable only while this object lives.
// An empty data folder leaves _exceptionFile empty, which makes KeepExceptionReport drop what it
// gets.
LoginStandin::LoginStandin(GatewayStandin& gateway, std::filesystem::path dataDir)
    : _gateway(gateway), _accounts(dataDir), _exceptionFile(dataDir.empty() ? dataDir : dataDir / kExceptionFileName) {
    _gateway.Register(kLoginServiceId,
                      {[this](GatewayLink& link, const Net::Bytes& authentication) { Login(link, authentication); },
                       [this](GatewayLink& link, uint8_t category, int16_t command, const Net::Payload& payload) {
                           if (category == static_cast<uint8_t>(Net::SubsystemCategory::DispatchSystem))
                               Dispatch(link, kLoginServiceId, command, payload);
                           else if (category == static_cast<uint8_t>(Net::SubsystemCategory::BindSystem))
                               Bind(link, command, payload);
                           else if (category == static_cast<uint8_t>(Net::SubsystemCategory::ServiceSystem) &&
                                    command == static_cast<int16_t>(Net::ServiceCommand::ExceptionReport))
                               KeepExceptionReport(link, payload);
                       }});
    // Both services take the player from the link, where Login put it, and ignore the
    // authentication bytes of the join. A link that joins before its login is answered with
    // IllegalConnection.
    for (const uint16_t serviceId : {kGlobalServiceId, kLobbyServiceId}) {
        _gateway.Register(
            serviceId,
            {[this, serviceId](GatewayLink& link, const Net::Bytes&) {
                 const bool loggedIn = link.PlayerId != 0;
                 Answer(link, serviceId,
                        static_cast<int32_t>(loggedIn ? AuthResult::Success : AuthResult::IllegalConnection),
                        link.PlayerId, "");
                 if (!loggedIn)
                     return;
                 // Runs after the answer, so whatever these handlers send on the service is
                 // ordered behind AuthFinished.
                 for (auto [handler, end] = _joined.equal_range(serviceId); handler != end; ++handler)
                     handler->second(link);
             },
             [this, serviceId](GatewayLink& link, uint8_t category, int16_t command, const Net::Payload& payload) {
                 // Taken before the lookup in _categories, so a feature registered for
                 // DispatchSystem is not reached.
                 if (category == static_cast<uint8_t>(Net::SubsystemCategory::DispatchSystem))
                     return Dispatch(link, serviceId, command, payload);
                 // Features hear only signed-in links.
                 const auto handler = _categories.find({serviceId, category});
                 if (link.PlayerId != 0 && handler != _categories.end())
                     handler->second(link, command, payload);
             },
             [this, serviceId](GatewayLink& link) {
                 // A link without a player was refused at its join and its joined handlers did not
                 // run, so the left handlers are skipped to match.
                 if (link.PlayerId == 0)
                     return;
                 for (auto [handler, end] = _left.equal_range(serviceId); handler != end; ++handler)
                     handler->second(link);
             }});
    }
}

// Holds one handler for each service and category: a second registration replaces the first. Only
// the global and lobby services look here; the login service handles its categories itself.
void LoginStandin::Register(uint16_t serviceId, Net::SubsystemCategory category, CategoryHandler handler) {
    _categories[{serviceId, static_cast<uint8_t>(category)}] = std::move(handler);
}

// True means that the player has signed in and the command was handed to the gateway, not that a
// game received it.
bool LoginStandin::SendToPlayer(int64_t playerId, uint16_t serviceId, Net::SubsystemCategory category, int16_t command,
                                const Net::Payload& payload) {
    GatewayLink link;
    {
        // Released before SendCommand. Login takes this mutex while the gateway's lock is held, so
        // waiting for the gateway with the mutex held would reverse that order and could deadlock.
        const std::lock_guard lock(_playersMutex);
        const auto found = _players.find(playerId);
        if (found == _players.end())
            return false;
        // Built from the serial kept at the latest sign-in, so after a take-over the command goes
        // to the new link.
        link = {found->second.Serial, playerId};
    }
    _gateway.SendCommand(link, serviceId, static_cast<uint8_t>(category), command, payload);
    return true;
}

void LoginStandin::OnJoined(uint16_t serviceId, std::function<void(GatewayLink& link)> handler) {
    _joined.emplace(serviceId, std::move(handler));
}

void LoginStandin::OnLeft(uint16_t serviceId, std::function<void(GatewayLink& link)> handler) {
    _left.emplace(serviceId, std::move(handler));
}

std::string LoginStandin::PlayerName(int64_t playerId) const {
    const std::lock_guard lock(_playersMutex);
    const auto found = _players.find(playerId);
    return found == _players.end() ? std::string() : found->second.Name;
}

// Asking uses the notice up: the first call after a take-over gives true, the next gives false
// until another take-over leaves a new one.
bool LoginStandin::TakeOverNoticeDue(int64_t playerId) {
    const std::lock_guard lock(_playersMutex);
    return _takeOverNotices.erase(playerId) > 0;
}

// Moves an account off the link that held it. It finds that link through _players, so Login must
// call it before it writes the new serial there. The steps run in a fixed order: see whether a
// game is still on the earlier link, tell that game, then end the link.
void LoginStandin::TakeOver(int64_t playerId, uint32_t serial) {
    uint32_t earlier = 0;
    {
        const std::lock_guard lock(_playersMutex);
        // A word owed to an earlier sign-in of the account is for a game that is no longer on it.
        _takeOverNotices.erase(playerId);
        const auto found = _players.find(playerId);
        // A link that signs in again to the account it already holds must not end itself.
        if (found == _players.end() || found->second.Serial == serial)
            return;
        earlier = found->second.Serial;
    }
    // Asked before EndLink, because an ended link no longer counts as connected. An earlier link
    // that had logged out or lost its connection leaves no notice.
    const bool earlierIsOn = _gateway.IsConnected(earlier);
    if (earlierIsOn) {
        const std::lock_guard lock(_playersMutex);
        _takeOverNotices.insert(playerId);
    }
    GatewayLink robbed{earlier, playerId};
    const Net::Payload reason(Net::StopReasonExtension::GetBytes(Net::StopReason::Robbed));
    // The game hears it from the services that alert their player, or from the sign-in when it is in neither yet.
    std::vector<uint16_t> told;
    for (const uint16_t serviceId : {kGlobalServiceId, kLobbyServiceId}) {
        if (_gateway.IsInService(earlier, serviceId))
            told.push_back(serviceId);
    }
    // An earlier link in both the lobby and the login service is told on the lobby only; one that
    // got no further than the login service is told there.
    if (told.empty() && _gateway.IsInService(earlier, kLoginServiceId))
        told.push_back(kLoginServiceId);
    // Must come before EndLink: what was sent earlier can still reach the game, but an ended link
    // gets nothing more.
    for (const uint16_t serviceId : told)
        _gateway.SendCommand(robbed, serviceId, static_cast<uint8_t>(Net::SubsystemCategory::ServiceSystem),
                             static_cast<int16_t>(Net::ServiceCommand::Disconnected), reason);
    FuncInfo("Player {0} signs in on link {1}, which takes the account over from link {2}{3}", playerId, serial,
             earlier, earlierIsOn ? ", whose game is still on it" : "");
    _gateway.EndLink(earlier);
}

void LoginStandin::SendBindResult(GatewayLink& link, int16_t command, LoginWay way, AuthResult result) {
    _gateway.SendCommand(link, kLoginServiceId, static_cast<uint8_t>(Net::SubsystemCategory::BindSystem), command,
                         Net::BindResultExtension::GetBytes(Net::BindResult{.LoginWay = way, .AuthResult = result}));
}

// Answers on the login service under the command that came in. A link without a player, or whose
// account is not found, gets no answer at all.
void LoginStandin::Bind(GatewayLink& link, int16_t command, const Net::Payload& payload) {
    // Only a signed-in link has an account to bind to.
    if (link.PlayerId == 0)
        return;
    const auto account = _accounts.FindById(link.PlayerId);
    if (!account)
        return;
    switch (static_cast<Net::BindCommand>(command)) {
    case Net::BindCommand::Info: {
        std::vector<LoginWay> ways;
        // The account's own way goes first, then the ways bound to it. An account with no token
        // digest, no name and a Google binding lists InstantPlay, then Google.
        if (!account->TokenDigest.empty())
            ways.push_back(account->Name.starts_with("test:") ? LoginWay::TestAccount : LoginWay::ZQLogin);
        else if (account->Name.empty())
            ways.push_back(LoginWay::InstantPlay);
        for (const auto& [way, digest] : account->BindingDigests)
            ways.push_back(static_cast<LoginWay>(way));
        _gateway.SendCommand(link, kLoginServiceId, static_cast<uint8_t>(Net::SubsystemCategory::BindSystem), command,
                             Net::PayloadExtension<LoginWay>::GetBytes(ways));
        return;
    }
    case Net::BindCommand::Bind: {
        Net::Wire<Net::LoginInfo> request;
        try {
            request = Net::LoginInfoExtension::Decoder{}(payload);
        } catch (const std::exception&) {
        }
        // A payload that fails to decode leaves `request` unset, so it gets the same refusal as an
        // absent record, with None since no way could be read.
        if (!request)
            return SendBindResult(link, command, LoginWay::None, AuthResult::AuthFailure);
        const LoginWay way = request->LoginWay;
        // Checked before the token, so a way that can't be bound gets InvalidLoginWay even when
        // its token is empty as well.
        if (!IsProvider(way))
            return SendBindResult(link, command, way, AuthResult::InvalidLoginWay);
        const std::string token = request->Token.value_or("");
        if (token.empty())
            return SendBindResult(link, command, way, AuthResult::ThirdPartyFailure);
        // A false from the store is reported as BindConflict, whatever lay behind it.
        const bool bound = _accounts.Bind(link.PlayerId, static_cast<int>(way), token);
        FuncInfo("Player {0} binds {1}: {2}", link.PlayerId, EnumToString(way), bound ? "done" : "taken");
        return SendBindResult(link, command, way, bound ? AuthResult::Success : AuthResult::BindConflict);
    }
    case Net::BindCommand::Unbind: {
        // The first byte names the way. Without it there is no way to send back, so the request
        // goes unanswered.
        if (!payload || payload->empty())
            return;
        const auto way = static_cast<LoginWay>((*payload)[0]);
        const bool unbound = _accounts.Unbind(link.PlayerId, static_cast<int>(way));
        // The way's key goes with its binding. Login tries a key before it looks at bindings, so a
        // key left behind could still open the account by the way just removed.
        if (unbound)
            _accounts.RevokeKey(link.PlayerId, static_cast<int>(way));
        return SendBindResult(link, command, way, unbound ? AuthResult::Success : AuthResult::InvalidLoginWay);
    }
    default: return;
    }
}

void LoginStandin::Dispatch(GatewayLink& link, uint16_t serviceId, int16_t command, const Net::Payload& payload) {
    // Only a signed-in link learns where the services are.
    if (link.PlayerId == 0 || command != static_cast<int16_t>(Net::DispatchCommand::ServiceId) || !payload ||
        payload->empty())
        return;
    // Every request is answered, in order; types without a service get the id 0.
    Net::ServiceIdResponse response;
    response.ServiceType = static_cast<Net::ServiceType>((*payload)[0]);
    // Match leads to the global service and Game to the lobby.
    if (response.ServiceType == Net::ServiceType::Match)
        response.ServiceId = kGlobalServiceId;
    else if (response.ServiceType == Net::ServiceType::Game)
        response.ServiceId = kLobbyServiceId;
    // Goes back on the service that asked, since the login, global and lobby services all pass
    // their requests here.
    _gateway.SendCommand(link, serviceId, static_cast<uint8_t>(Net::SubsystemCategory::DispatchSystem), command,
                         Net::PayloadExtension<Net::ServiceIdResponse>::GetBytes(response));
}

// Tells a link how its join of a service ended. A refusal carries player id 0, and only a
// successful login carries a key.
void LoginStandin::Answer(GatewayLink& link, uint16_t serviceId, int32_t result, int64_t playerId,
                          const std::string& key) {
    Net::AuthResponse response;
    response.AuthResult = static_cast<AuthResult>(result);
    response.Id = playerId;
    response.IOKey = key;
    _gateway.SendCommand(link, serviceId, static_cast<uint8_t>(Net::SubsystemCategory::ServiceSystem),
                         static_cast<int16_t>(Net::ServiceCommand::AuthFinished),
                         Net::AuthResponseExtension::GetBytes(response));
}

// Needs no sign-in: a report from a link that has not logged in is kept with Player 0. The whole
// report is read before the file is opened, so one that breaks off halfway writes nothing.
void LoginStandin::KeepExceptionReport(const GatewayLink& link, const Net::Payload& payload) {
    if (_exceptionFile.empty() || !payload)
        return;
    nlohmann::json texts = nlohmann::json::array();
    try {
        Net::ByteArrayReader reader(*payload);
        const size_t count = reader.Read3BytesLength();
        // A flag precedes each text and says whether a string follows. A count of 2 with true,
        // "A", false gives ["A", ""], so absent texts keep their place.
        for (size_t i = 0; i < count; ++i)
            texts.push_back(reader.Read<bool>() ? reader.ReadString() : std::string());
    } catch (const std::exception& error) {
        FuncWarn("An exception report of link {0} does not read: {1}", link.Serial, error.what());
        return;
    }
    std::ofstream(_exceptionFile, std::ios::app)
        << nlohmann::json{{"Player", link.PlayerId}, {"Report", texts}}.dump() << '\n';
}

// Decodes the request, finds or makes the account by key or by way, moves the account to this
// link, and answers with a fresh key. The branches below leave through `fail` or with `account`
// set, which the code after them relies on.
void LoginStandin::Login(GatewayLink& link, const Net::Bytes& authentication) {
    // Only answers: the link is not ended and its PlayerId stays as it was, so a link that never
    // signed in is still refused by the other services.
    const auto fail = [&](AuthResult result) {
        FuncInfo("Login of link {0} refused: {1}", link.Serial, EnumToString(result));
        Answer(link, kLoginServiceId, static_cast<int32_t>(result), 0, "");
    };
    Net::Wire<Net::LoginInfo> request;
    try {
        request = Net::LoginInfoExtension::Decoder{}(Net::Payload(authentication));
    } catch (const std::exception&) {
        return fail(AuthResult::AuthFailure);
    }
    if (!request)
        return fail(AuthResult::AuthFailure);
    const Net::LoginInfo& info = *request;
    const LoginWay way = info.LoginWay;
    const std::string name = info.Account.value_or("");
    const std::string token = info.Token.value_or("");
    const std::string key = info.IOKey.value_or("");

    std::optional<AccountStore::Account> account;
    // A key takes precedence over the name and token. When it is not found the login fails,
    // without falling back to them.
    if (!key.empty()) {
        account = _accounts.FindByKey(static_cast<int>(way), key);
        if (!account)
            return fail(AuthResult::IOKeyError);
    } else if (way == LoginWay::ZQLogin) {
        if (name.empty() || token.empty())
            return fail(AuthResult::ZQAccountNotFound);
        // A new account skips CheckToken, since it was just made with this token. Create gives
        // nothing when it can't make one, which is reported as Duplicate.
        if (info.NeedCreateAccount) {
            account = _accounts.Create(name, token);
            if (!account)
                return fail(AuthResult::Duplicate);
        } else {
            account = _accounts.FindByName(name);
            if (!account)
                return fail(AuthResult::ZQAccountNotFound);
            if (!_accounts.CheckToken(*account, token))
                return fail(AuthResult::ZQIncorrectPassword);
        }
    } else if (way == LoginWay::InstantPlay) {
        // Without a key this makes a new guest at each sign-in; a returning guest gets its account
        // back only by sending its key.
        account = _accounts.CreateGuest();
    } else if (IsProvider(way) && !token.empty()) {
        // A provider's first sign-in makes an account that it is bound to.
        account = _accounts.FindByBinding(static_cast<int>(way), token);
        if (!account) {
            const AccountStore::Account guest = _accounts.CreateGuest();
            _accounts.Bind(guest.PlayerId, static_cast<int>(way), token);
            // Read again because `guest` is a copy from before the binding was added.
            account = _accounts.FindById(guest.PlayerId);
        }
    } else if (way == LoginWay::TestAccount && !name.empty()) {
        // The name "bob" is looked up and stored as "test:bob"; the five characters of the prefix
        // are cut off again for the shown name below.
        account = _accounts.FindByName("test:" + name);
        if (!account)
            account = _accounts.Create("test:" + name, "");
    } else {
        // Also reached by a provider sign-in without a token and by a test account without a name.
        return fail(AuthResult::InvalidLoginWay);
    }
    // Comes before the two assignments below: _players must still hold the earlier serial, and the
    // earlier link is ended before this one gets the id, so two live links don't share the
    // account.
    TakeOver(account->PlayerId, link.Serial);
    link.PlayerId = account->PlayerId;
    {
        // Test accounts are stored under a prefix that nobody should see; guests go by their number.
        std::string shown = account->Name.starts_with("test:") ? account->Name.substr(5) : account->Name;
        // Player 1234567 is shown as "Guest 34567" and player 1200042 as "Guest 42", so the shown
        // number is not unique and can't serve as an id.
        if (shown.empty())
            shown = "Guest " + std::to_string(account->PlayerId % 100000);
        const std::lock_guard lock(_playersMutex);
        // From here on SendToPlayer reaches this link.
        _players[account->PlayerId] = {link.Serial, std::move(shown)};
    }
    // Issued at each successful sign-in, also one made with a key. The client can send it as IOKey
    // with the same way next time, in place of its token.
    const std::string issued = _accounts.IssueKey(account->PlayerId, static_cast<int>(way));
    FuncInfo("Link {0} logged in as player {1} by {2}", link.Serial, account->PlayerId, EnumToString(way));
    // Sent last, so by the time the client hears of its success, the link has its player and the
    // joins that follow are accepted.
    Answer(link, kLoginServiceId, static_cast<int32_t>(AuthResult::Success), account->PlayerId, issued);
}

} // namespace Dravik::Standin

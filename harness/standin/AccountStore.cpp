/*
 * Keeps accounts in a map by player id and, when a folder was given, mirrors the whole map to a
 * JSON file. The constructor loads that file once; afterwards each public call that touches the
 * map takes the mutex, and each one that changes it calls Save before letting go. Lookups return
 * copies, so a caller's Account doesn't follow later changes. Secrets are compared by hashing the
 * offered text with an account's salt and matching the stored digest.
 */
#include "harness/standin/AccountStore.h"

#include "foundation/bytes/CryptoHelper.h"
#include "foundation/logging/Log.h"
#include "harness/standin/JsonFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>

namespace Dravik::Standin {
namespace {

constexpr const char* kFileName = "accounts.json";

std::string RandomText(size_t count) {
    static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device device;
    // The bounds are inclusive and the array ends in a NUL: 62 characters make a size of 63, so
    // the last index drawn is 61 and the NUL is never picked.
    std::uniform_int_distribution<size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += kAlphabet[pick(device)];
    return text;
}

} // namespace

AccountStore::AccountStore(std::filesystem::path folder) {
    if (folder.empty())
        return;
    // Without a folder _file stays empty, which is what Save tests before writing.
    std::filesystem::create_directories(folder);
    _file = folder / kFileName;
    Load();
}

// Stored digests depend on this exact form, salt, colon, secret; changing it or the hash would
// make every saved token, key and binding stop matching.
std::string AccountStore::Digest(const std::string& salt, const std::string& secret) {
    return CryptoHelper::GetHash(CryptoHelper::HashAlgorithm::Sha384, salt + ":" + secret);
}

std::optional<AccountStore::Account> AccountStore::Create(const std::string& name, const std::string& token) {
    const std::lock_guard lock(_mutex);
    // The name check and the insertion share one lock, so two calls at once can't both take the
    // same name.
    for (const auto& [id, account] : _accounts) {
        if (account.Name == name)
            return std::nullopt;
    }
    // The digest needs the salt, so the account is built with an empty TokenDigest that the next
    // line fills in.
    Account account{name, _nextPlayerId++, RandomText(24), {}, {}};
    account.TokenDigest = Digest(account.Salt, token);
    _accounts[account.PlayerId] = account;
    Save();
    return account;
}

AccountStore::Account AccountStore::CreateGuest() {
    const std::lock_guard lock(_mutex);
    // TokenDigest stays empty, which makes CheckToken refuse every token for a guest.
    Account account{"", _nextPlayerId++, RandomText(24), {}, {}};
    _accounts[account.PlayerId] = account;
    Save();
    return account;
}

std::optional<AccountStore::Account> AccountStore::FindByName(const std::string& name) const {
    const std::lock_guard lock(_mutex);
    for (const auto& [id, account] : _accounts) {
        // Guests are stored with an empty name, so an empty search must not match one of them.
        if (!name.empty() && account.Name == name)
            return account;
    }
    return std::nullopt;
}

std::optional<AccountStore::Account> AccountStore::FindById(int64_t playerId) const {
    const std::lock_guard lock(_mutex);
    const auto found = _accounts.find(playerId);
    return found == _accounts.end() ? std::nullopt : std::optional(found->second);
}

// The salt differs from account to account, so the key can't be hashed once and looked up. Each
// account that has a digest for the way costs one hash until one matches.
std::optional<AccountStore::Account> AccountStore::FindByKey(int way, const std::string& key) const {
    if (key.empty())
        return std::nullopt;
    const std::lock_guard lock(_mutex);
    for (const auto& [id, account] : _accounts) {
        const auto digest = account.KeyDigests.find(way);
        if (digest != account.KeyDigests.end() && digest->second == Digest(account.Salt, key))
            return account;
    }
    return std::nullopt;
}

// Judges only by the Account passed in and reads no shared state, hence no lock. A copy fetched
// before a change is checked against its old digest.
bool AccountStore::CheckToken(const Account& account, const std::string& token) const {
    return !account.TokenDigest.empty() && account.TokenDigest == Digest(account.Salt, token);
}

// An unknown player gets an empty string, which FindByKey refuses, so it can't pass for a key.
std::string AccountStore::IssueKey(int64_t playerId, int way) {
    const std::lock_guard lock(_mutex);
    const auto found = _accounts.find(playerId);
    if (found == _accounts.end())
        return {};
    std::string key = RandomText(40);
    // Only the digest stays behind; the clear key exists just in the return value and can't be
    // read back later.
    found->second.KeyDigests[way] = Digest(found->second.Salt, key);
    Save();
    return key;
}

void AccountStore::RevokeKey(int64_t playerId, int way) {
    const std::lock_guard lock(_mutex);
    // The erase yields how many entries went, so the file is rewritten only when a key was really
    // removed.
    if (const auto found = _accounts.find(playerId); found != _accounts.end() && found->second.KeyDigests.erase(way))
        Save();
}

std::optional<AccountStore::Account> AccountStore::FindByBinding(int way, const std::string& token) const {
    if (token.empty())
        return std::nullopt;
    const std::lock_guard lock(_mutex);
    for (const auto& [id, account] : _accounts) {
        const auto digest = account.BindingDigests.find(way);
        if (digest != account.BindingDigests.end() && digest->second == Digest(account.Salt, token))
            return account;
    }
    return std::nullopt;
}

bool AccountStore::Bind(int64_t playerId, int way, const std::string& token) {
    if (token.empty())
        return false;
    const std::lock_guard lock(_mutex);
    const auto found = _accounts.find(playerId);
    if (found == _accounts.end())
        return false;
    // The search for another holder runs before anything is written, under the same lock, so a
    // token of one way stays with one account. The player's own entry is skipped: binding the same
    // token again succeeds.
    for (const auto& [id, account] : _accounts) {
        const auto digest = account.BindingDigests.find(way);
        if (id != playerId && digest != account.BindingDigests.end() && digest->second == Digest(account.Salt, token))
            return false;
    }
    found->second.BindingDigests[way] = Digest(found->second.Salt, token);
    Save();
    return true;
}

bool AccountStore::Unbind(int64_t playerId, int way) {
    const std::lock_guard lock(_mutex);
    const auto found = _accounts.find(playerId);
    // An erase count of 0 means the way had no binding, and the file is left alone.
    if (found == _accounts.end() || !found->second.BindingDigests.erase(way))
        return false;
    Save();
    return true;
}

// Runs only from the constructor, so it takes no lock. Entries go into the map one by one; the
// last callback empties it so that a file that breaks off halfway leaves no partial set of
// accounts.
void AccountStore::Load() {
    JsonFile::Restore(
        _file,
        [this](const nlohmann::json& document) {
            for (const auto& entry : document.at("Accounts")) {
                Account account;
                account.Name = entry.at("Name").get<std::string>();
                account.PlayerId = entry.at("PlayerId").get<int64_t>();
                account.Salt = entry.at("Salt").get<std::string>();
                account.TokenDigest = entry.at("TokenDigest").get<std::string>();
                // JSON object keys are text, so Save writes way 3 as "3" and this turns it back
                // into a number.
                for (const auto& [way, digest] : entry.at("KeyDigests").items())
                    account.KeyDigests[std::stoi(way)] = digest.get<std::string>();
                // Unlike the other fields, Bindings may be absent; such an entry loads with no
                // bindings instead of failing the whole file.
                const nlohmann::json bindings = entry.value("Bindings", nlohmann::json::object());
                for (const auto& [way, digest] : bindings.items())
                    account.BindingDigests[std::stoi(way)] = digest.get<std::string>();
                // Keeps new ids above all loaded ones, whatever their order: after a highest id of
                // 100000007 the next account gets 100000008.
                _nextPlayerId = std::max(_nextPlayerId, account.PlayerId + 1);
                _accounts[account.PlayerId] = std::move(account);
            }
        },
        [this] { _accounts.clear(); });
}

// Callers hold the mutex already; locking it here would lock a non-recursive mutex twice.
void AccountStore::Save() const {
    if (_file.empty())
        return;
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& [id, account] : _accounts) {
        nlohmann::json keys = nlohmann::json::object();
        for (const auto& [way, digest] : account.KeyDigests)
            keys[std::to_string(way)] = digest;
        nlohmann::json bindings = nlohmann::json::object();
        for (const auto& [way, digest] : account.BindingDigests)
            bindings[std::to_string(way)] = digest;
        accounts.push_back({{"Name", account.Name},
                            {"PlayerId", account.PlayerId},
                            {"Salt", account.Salt},
                            {"TokenDigest", account.TokenDigest},
                            {"KeyDigests", keys},
                            {"Bindings", bindings}});
    }
    // The new text goes to a sibling in the same folder, so accounts.json is replaced by a rename
    // and is not seen half written.
    const auto temporary = std::filesystem::path(_file.string() + ".new");
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"Accounts", accounts}}.dump(1);
        out.flush();
        // Checked after the flush, so buffered write errors show up too. The old file then stays
        // in place while memory keeps the change.
        if (!out) {
            FuncError("Can't write {0}.", temporary.string());
            return;
        }
    }
    std::error_code error;
    // With an error code the rename reports failure here instead of throwing out of the caller.
    std::filesystem::rename(temporary, _file, error);
    if (error)
        FuncError("Can't replace {0}: {1}", _file.string(), error.message());
}

} // namespace Dravik::Standin

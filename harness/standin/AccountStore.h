#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Dravik::Standin {

/// The stand-in's accounts, all in one file that every change rewrites beside itself and renames into place. Neither
/// the password token nor a sign-in key is kept: only their digests, each salted with the account's own salt.
class AccountStore {
public:
    struct Account {
        std::string Name;
        int64_t PlayerId = 0;
        std::string Salt;
        /// Empty for an account without a password (a guest).
        std::string TokenDigest;
        /// By login way number: the digest of the way's sign-in key.
        std::map<int, std::string> KeyDigests;
        /// By login way number: the digest of the provider's token for the account bound to it.
        std::map<int, std::string> BindingDigests;
    };

    /// Without a folder the accounts live only in memory. A damaged file is set aside and the store starts empty.
    explicit AccountStore(std::filesystem::path folder = {});

    /// A new account with this password token; nothing when the name is taken.
    std::optional<Account> Create(const std::string& name, const std::string& token);
    /// A new guest account, which has no name and no password.
    Account CreateGuest();
    std::optional<Account> FindByName(const std::string& name) const;
    std::optional<Account> FindById(int64_t playerId) const;
    /// The account whose key for this way is the key given.
    std::optional<Account> FindByKey(int way, const std::string& key) const;
    bool CheckToken(const Account& account, const std::string& token) const;
    /// A new key for the way, which replaces the old one, returned in the clear this once.
    std::string IssueKey(int64_t playerId, int way);
    /// Forgets the account's key for the way.
    void RevokeKey(int64_t playerId, int way);

    /// The account that the provider's token of the way is bound to.
    std::optional<Account> FindByBinding(int way, const std::string& token) const;
    /// Binds the provider's token of the way to the account, replacing what the way had; false when another account
    /// has it, or the account does not exist.
    bool Bind(int64_t playerId, int way, const std::string& token);
    /// False when the way was not bound.
    bool Unbind(int64_t playerId, int way);

    const std::filesystem::path& File() const { return _file; }

private:
    static std::string Digest(const std::string& salt, const std::string& secret);
    void Load();
    void Save() const;

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::map<int64_t, Account> _accounts;
    int64_t _nextPlayerId = 100000001;
};

} // namespace Dravik::Standin

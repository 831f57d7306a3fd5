#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Dravik::ZQ {

/// A sign-in that a platform or an outside app provides, which yields a token for the login server. Where there is
/// none, the token is empty.
class IPlatformSignIn {
public:
    using TokenHandler = std::function<void(const std::string& token)>;

    virtual ~IPlatformSignIn() = default;
    virtual bool IsAvailable() const = 0;
    virtual void SignOut() = 0;
    /// Calls back once with the token, or with the empty text when it yields none. A sign-in cancelled inside the
    /// provider's own interface may never call back.
    virtual void SignIn(TokenHandler onToken) = 0;
};

/// What a desktop has in place of a provider: it says so and yields no token.
class UnavailableSignIn final : public IPlatformSignIn {
public:
    explicit UnavailableSignIn(std::string name) : _name(std::move(name)) {}
    bool IsAvailable() const override { return false; }
    void SignOut() override {}
    void SignIn(TokenHandler onToken) override;

private:
    std::string _name;
};

/// The providers in use: the Google and Apple helpers over their platform services, which a desktop lacks, until
/// something else is installed.
namespace PlatformSignIns {

IPlatformSignIn& Google();
IPlatformSignIn& Apple();
void InstallGoogle(std::shared_ptr<IPlatformSignIn> provider);
/// Back to the desktop's.
void Reset();

} // namespace PlatformSignIns

} // namespace Dravik::ZQ

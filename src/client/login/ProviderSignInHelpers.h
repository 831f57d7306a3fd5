#pragma once

#include "client/host/Config.h"
#include "client/login/PlatformSignIn.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// The game's Google project, a setting of the deployment: config/GoogleSignInConfig.json.
class GoogleSignInConfig final : public Config<GoogleSignInConfig> {
public:
    /// The OAuth web client id.
    std::string WebClientId;

    void Describe(Schema& schema) override;
};

/// What a Google sign-in returns.
struct GoogleSignInUser {
    std::string DisplayName;
    std::string Email;
    std::string UserId;
    std::string IdToken;
    std::string AuthCode;
};

/// The Google sign-in service of a platform.
class IGoogleSignInService {
public:
    struct Configuration {
        std::string WebClientId;
        bool UseGameSignIn = false;
        bool RequestIdToken = true;
        bool RequestAuthCode = false;
        bool RequestEmail = false;
        bool RequestProfile = false;
        bool ForceTokenRefresh = false;
        bool HidePopups = false;
        std::string AccountName;
        std::vector<std::string> AdditionalScopes;
    };
    /// Either the user or, for a failed or cancelled sign-in, the error.
    using Completion = std::function<void(const std::optional<GoogleSignInUser>& user, const std::string& error)>;

    virtual ~IGoogleSignInService() = default;
    virtual void Configure(const Configuration& configuration) = 0;
    virtual void SignIn(Completion completion) = 0;
    virtual void SignOut() = 0;
};

/// The Apple sign-in service of a platform, which answers from Update, pumped once a frame while a request is open.
class IAppleSignInService {
public:
    struct Credential {
        /// Only an Apple ID credential carries a token.
        bool IsAppleId = true;
        std::string TypeName = "AppleIDCredential";
        std::vector<uint8_t> IdentityToken;
    };
    using Success = std::function<void(const Credential& credential)>;
    using Failure = std::function<void(int32_t errorCode, const std::string& error)>;

    virtual ~IAppleSignInService() = default;
    virtual bool IsSupported() const = 0;
    /// With the Apple ID, without name or e-mail, nonce or state.
    virtual void Login(Success success, Failure failure) = 0;
    virtual void Update() = 0;
};

/// Google sign-in for the login and binding flows; the first use configures the service. A sign-in that fails is
/// logged and never calls back; one without an ID token calls back with the empty text. The answer comes on the main
/// thread, whichever thread the service finishes on.
class GoogleSignInHelper final : public IPlatformSignIn {
public:
    static void Login(TokenHandler onFinished);
    static void Logout();
    /// Null for none, as on a desktop, where a login calls back at once with the empty text.
    static void InstallService(std::shared_ptr<IGoogleSignInService> service);

    bool IsAvailable() const override;
    void SignOut() override { Logout(); }
    void SignIn(TokenHandler onToken) override { Login(std::move(onToken)); }
};

/// Sign in with Apple. Cancelling (1001) never calls back; other errors and credentials without a token call back
/// with the empty text; without a service that supports it nothing calls back.
class SignInWithAppleHelper final : public IPlatformSignIn {
public:
    static constexpr int32_t kCancelled = 1001;

    static void Login(TokenHandler onFinished);
    /// Null for none, as on a desktop.
    static void InstallService(std::shared_ptr<IAppleSignInService> service);

    bool IsAvailable() const override;
    void SignOut() override {}
    void SignIn(TokenHandler onToken) override { Login(std::move(onToken)); }
};

} // namespace Dravik::ZQ

/*
 * Signs in with Google and Apple through installed platform services and passes the identity token
 * to the caller. The services and their state are shared by the whole program, not held by the
 * helper objects, so a newly made helper finds the same service. Google is configured once per
 * service and its answer is moved to the main thread. Apple's manager must be updated each frame
 * while a login is pending, so a pump is hooked in for that time and taken out when the answer
 * comes.
 */
#include "client/login/ProviderSignInHelpers.h"

#include "client/host/EngineTaskScheduler.h"
#include "client/host/Singleton.h"
#include "engine/assets/Schema.h"
#include "foundation/logging/Log.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace Dravik::ZQ {
namespace {

struct GoogleState {
    std::shared_ptr<IGoogleSignInService> Service;
    bool IsConfigured = false;
};

GoogleState& Google() {
    static GoogleState state;
    return state;
}

struct AppleState {
    std::shared_ptr<IAppleSignInService> Service;
    /// Made at the first use, when the service supports the platform.
    std::shared_ptr<IAppleSignInService> Manager;
    // Set by the first Login whether or not the platform is supported; that outcome then holds
    // until InstallService clears it.
    bool IsInitialized = false;
    // The handle of the per-frame update, null while none is hooked in.
    Event<>::Handler Pump;
};

AppleState& Apple() {
    static AppleState state;
    return state;
}

/// The record as the log may show it: without its tokens.
std::string Shown(const std::optional<GoogleSignInUser>& user) {
    if (!user)
        return "";
    return nlohmann::json{{"DisplayName", user->DisplayName}, {"Email", user->Email}, {"UserId", user->UserId}}.dump();
}

void ConfigureOnce(IGoogleSignInService& service) {
    // Marks the service as configured and reads the old mark in one step, so later logins return
    // here.
    if (std::exchange(Google().IsConfigured, true))
        return;
    const GoogleSignInConfig* config = GoogleSignInConfig::Instance();
    IGoogleSignInService::Configuration configuration;
    // Without a configuration asset the client id is empty.
    configuration.WebClientId = config ? config->WebClientId : "";
    service.Configure(configuration);
}

void Unhook() {
    // The exchange empties the handle as it removes the handler, so calling this again does
    // nothing.
    if (Apple().Pump)
        Singleton<>::OnUpdate().Remove(std::exchange(Apple().Pump, nullptr));
}

} // namespace

void GoogleSignInConfig::Describe(Schema& schema) {
    schema("WebClientId", WebClientId);
}

void GoogleSignInHelper::InstallService(std::shared_ptr<IGoogleSignInService> service) {
    // The cleared flag makes the next Login configure the new service.
    Google() = {std::move(service), false};
}

bool GoogleSignInHelper::IsAvailable() const {
    return Google().Service != nullptr;
}

void GoogleSignInHelper::Login(TokenHandler onFinished) {
    FuncInfo("");
    // An own copy of the pointer keeps the service alive through this call, even if another one is
    // installed meanwhile.
    const std::shared_ptr<IGoogleSignInService> service = Google().Service;
    if (!service) {
        FuncWarn("Google sign-in is not available on this device.");
        if (onFinished)
            onFinished("");
        return;
    }
    ConfigureOnce(*service);
    // The service may finish on a thread of its own; what follows starts logins and bindings, so it runs on the
    // main thread.
    service->SignIn(
        [onFinished = std::move(onFinished)](const std::optional<GoogleSignInUser>& user, const std::string& error) {
            // The user and the error are captured by value, because the references are valid only
            // during the service's callback while the task runs later.
            EngineTaskScheduler::Default().Enqueue(SchedulerTask([onFinished, user, error] {
                try {
                    FuncWarn("Finished : " + Shown(user));
                    if (!user) {
                        FuncException(Shown(user), std::runtime_error(error));
                        return;
                    }
                    // Logs only whether a token came, not the token itself.
                    FuncInfo("Success : {0}", !user->IdToken.empty());
                    if (onFinished)
                        onFinished(user->IdToken);
                } catch (const std::exception& exception) {
                    // Catches what the caller's handler throws too, so that it does not escape
                    // into the scheduler.
                    FuncException(exception);
                }
            }));
        });
}

void GoogleSignInHelper::Logout() {
    FuncInfo("");
    if (const auto& service = Google().Service)
        service->SignOut();
}

void SignInWithAppleHelper::InstallService(std::shared_ptr<IAppleSignInService> service) {
    // The pump holds the old manager, so it is removed before the service is swapped.
    Unhook();
    Apple().Service = std::move(service);
    Apple().Manager.reset();
    Apple().IsInitialized = false;
}

bool SignInWithAppleHelper::IsAvailable() const {
    return Apple().Service && Apple().Service->IsSupported();
}

void SignInWithAppleHelper::Login(TokenHandler onFinished) {
    AppleState& apple = Apple();
    if (!std::exchange(apple.IsInitialized, true)) {
        if (!apple.Service || !apple.Service->IsSupported()) {
            FuncWarn("Sign in with Apple is not supported on this platform.");
        } else {
            FuncInfo("The Apple sign-in manager is initialised.");
            // The manager is the same object as the service; a null manager stands for an
            // unsupported platform.
            apple.Manager = apple.Service;
        }
    }
    FuncInfo("");
    if (!apple.Manager) {
        FuncException(std::runtime_error("There is no Apple sign-in manager."));
        return;
    }
    // Removes the pump of a login still pending, so the manager is not updated twice a frame.
    Unhook();
    // Hooked in before Login starts, so that updates are already running for the answer. The
    // captured pointer keeps the manager alive while the pump exists.
    apple.Pump = Singleton<>::OnUpdate().Add([manager = apple.Manager] { manager->Update(); });
    apple.Manager->Login(
        [onFinished](const IAppleSignInService::Credential& credential) {
            try {
                Unhook();
                // A credential of another kind holds no Apple token, so the caller gets the empty
                // text.
                if (!credential.IsAppleId) {
                    FuncError("{0} is invalid.", credential.TypeName);
                    return onFinished("");
                }
                // The token arrives as bytes and is copied unchanged into a string.
                const std::string token(credential.IdentityToken.begin(), credential.IdentityToken.end());
                // True here means that the token is empty, the reverse of the flag logged for
                // Google.
                FuncInfo("Result : {0}", token.empty());
                onFinished(token);
            } catch (const std::exception& exception) {
                FuncException(exception);
            }
        },
        [onFinished](int32_t errorCode, const std::string& error) {
            try {
                Unhook();
                FuncWarn("Sign in with Apple failed {0} {1}", errorCode, error);
                // A cancelled sign-in does not call back; other errors answer with the empty
                // token.
                if (errorCode != kCancelled)
                    onFinished("");
            } catch (const std::exception& exception) {
                FuncException(exception);
            }
        });
}

} // namespace Dravik::ZQ

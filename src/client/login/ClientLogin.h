#pragma once

#include "client/login/LoginProcess.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// The one entry to signing in. Every entry point ends in one call of `onFinish` with the final code, except a
/// provider sign-in that its provider cancels; `lockUI` and `unlockUI` may be empty. A successful login hands its link
/// to a new ServicesContainer.
class ClientLogin {
public:
    using FinishHandler = std::function<void(int32_t code, std::shared_ptr<LoginProcess> process)>;
    using UIAction = std::function<void()>;
    using States = std::vector<LoginProcess::StatePtr>;

    ClientLogin();
    ~ClientLogin();

    /// The password stays on the device: the server is sent its digest.
    void ZQLogin(const std::string& account, const std::string& password, bool needCreateAccount,
                 FinishHandler onFinish, UIAction lockUI, UIAction unlockUI, States states = {});
    /// With the key stored for the last way; with none, forgets the way and finishes with 0 and no process.
    void AutoLogin(FinishHandler onFinish, UIAction lockUI, UIAction unlockUI, States states = {});
    static bool CanAutoLogin();
    void TestLogin(const std::string& account, FinishHandler onFinish, UIAction lockUI, UIAction unlockUI,
                   States states = {});
    /// Without a stored key the server makes a guest account.
    void InstantPlayLogin(FinishHandler onFinish, UIAction lockUI, UIAction unlockUI, States states = {});
    void ThirdPartyLogin(Net::LoginWay way, FinishHandler onFinish, UIAction lockUI, UIAction unlockUI,
                         States states = {});
    /// With the stored key, else with the messaging app's last token; the server's extra data hands the sign-in
    /// over to the app (PirnLoginHelper).
    void PirnLogin(FinishHandler onFinish, UIAction lockUI, UIAction unlockUI,
                   std::function<void(const std::string&)> openQRCode, States states = {});
    /// Stops the running login; its steps stop where they are.
    void Dispose();

    bool IsRunning() const { return _routine.IsRunning(); }

private:
    struct Attempt {
        FinishHandler OnFinish;
        UIAction LockUI;
        UIAction UnlockUI;
    };

    void LoginWithIOKey(Net::LoginWay way, const Attempt& attempt, States steps);
    void OnIOKeyError(Net::LoginWay way, const Attempt& attempt, States steps);
    void OnGoogleSignIn(const Attempt& attempt, States steps);
    void OnSignInWithApple(const Attempt& attempt, States steps);
    void OnPirnLogin(const Attempt& attempt, States steps);
    void LoginWithToken(Net::LoginWay way, const std::string& token, const Attempt& attempt, States steps);
    void StartLogin(Net::LoginInfo loginInfo, const Attempt& attempt, States steps);
    void OnFinish(int32_t code, LoginProcess& process, const Attempt& attempt);

    static States WithLoginStep(States states);

    RoutineHandle _routine;
    /// Cleared when this object goes, so that a provider's late answer starts nothing.
    std::shared_ptr<ClientLogin*> _self;
};

} // namespace Dravik::ZQ

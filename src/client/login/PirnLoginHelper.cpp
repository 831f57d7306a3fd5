/*
 * Takes the extra data of a login answer, stores its token enciphered and passes the account
 * details on to the messaging app. The app is reached through one replaceable IMessagingApp, whose
 * HandOff chooses between Android extras and an iOS address. When the app can't be started, the
 * matching store page opens in the browser instead.
 */
#include "client/login/PirnLoginHelper.h"

#include "client/login/VornUtility.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Preferences.h"
#include "foundation/logging/Log.h"

#include <exception>

namespace Dravik::ZQ {
namespace {

/// What a desktop has: no app to hand over to.
class NoMessagingApp final : public IMessagingApp {
public:
    Net::Platform HandOff() const override { return Net::Platform::Standalone; }
    bool LaunchApp(const std::string&, const Extras&) override { return false; }
    bool CanOpenUrl(const std::string&) override { return false; }
    void OpenUrl(const std::string&) override {}
};

// Returns a reference to the shared pointer itself, so that InstallApp can replace what App hands
// out.
std::shared_ptr<IMessagingApp>& InstalledApp() {
    static std::shared_ptr<IMessagingApp> app = std::make_shared<NoMessagingApp>();
    return app;
}

} // namespace

IMessagingApp& PirnLoginHelper::App() {
    return *InstalledApp();
}

void PirnLoginHelper::InstallApp(std::shared_ptr<IMessagingApp> app) {
    // The slot is never left null, because App dereferences it without a check.
    InstalledApp() = app ? std::move(app) : std::make_shared<NoMessagingApp>();
}

void PirnLoginHelper::OnAuthExtraData(const Net::Payload& payload, const std::function<void()>& unlockUI,
                                      const std::function<void(const std::string&)>& /*openQRCode*/) {
    // Unlocking comes before the payload is read, so the screen is freed even when the record
    // turns out to be unusable.
    if (unlockUI)
        unlockUI();
    Net::Wire<Net::PirnInfo> info;
    try {
        info = Net::PirnLoginExtension::GetPirnLoginInfo(payload);
    } catch (const std::exception& error) {
        // After a failed read info is still empty, and the check below ends the call.
        FuncWarn("The extra data is no messaging-app record: {0}", error.what());
    }
    if (!info)
        return;
    FuncInfo("");
    // Stored before the hand-off, so the token is kept even on a device that can't open the app.
    SetToken(info->Token.value_or(""));
    switch (App().HandOff()) {
    case Net::Platform::Android: OpenAndoridPirn(*info); break;
    case Net::Platform::iOS: OpenIOSPirn(*info); break;
    default: FuncWarn("The messaging app is not available on this device."); break;
    }
}

std::string PirnLoginHelper::GetToken() {
    return VornUtility::ReadEnciphered(kTokenKey).value_or("");
}

void PirnLoginHelper::SetToken(const std::string& token) {
    // The token is enciphered here and deciphered in GetToken; both must use the same key name and
    // the matching VornUtility calls.
    Engine::Preferences::Get().SetString(kTokenKey, VornUtility::EncryptDES(token));
    Engine::Preferences::Get().Save();
}

IMessagingApp::Extras PirnLoginHelper::AndroidExtras(const Net::PirnInfo& info) {
    // A missing token or tag becomes an empty text, so the five keys are present every time.
    return {{"type", "vendor_login"},
            {"vendorID", std::to_string(info.PirnServerAccount)},
            {"vendorToken", info.Token.value_or("")},
            {"vendorTag", info.Tag.value_or("")},
            {"serial", std::to_string(info.PirnSerialNumber)}};
}

std::string PirnLoginHelper::IOSUrl(const Net::PirnInfo& info) {
    // Account 12, token ab, tag t and serial 3 give the query
    // vendorID=12&vendorToken=ab&vendorTag=t&serial=3.
    return std::string(IOSURLScheme) + "://vendor_login?vendorID=" + std::to_string(info.PirnServerAccount) +
           "&vendorToken=" + info.Token.value_or("") + "&vendorTag=" + info.Tag.value_or("") +
           "&serial=" + std::to_string(info.PirnSerialNumber);
}

void PirnLoginHelper::OpenAndoridPirn(const Net::PirnInfo& info) {
    // A false result means the app is not installed, which leads to the store page.
    if (App().LaunchApp(_bundleId, AndroidExtras(info)))
        return;
    FuncWarn("Open Google Play because Pirn is not installed.");
    Engine::Browser::Open(_googlePlayURL);
}

void PirnLoginHelper::OpenIOSPirn(const Net::PirnInfo& info) {
    const std::string url = IOSUrl(info);
    // OpenUrl reports nothing back, so whether the app is there has to be asked first.
    if (App().CanOpenUrl(url)) {
        App().OpenUrl(url);
        return;
    }
    FuncWarn("Open AppStore because Pirn is not installed.");
    Engine::Browser::Open(_appleStoreURL);
}

} // namespace Dravik::ZQ

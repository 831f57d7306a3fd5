#pragma once

#include "net/codec/Payload.h"
#include "net/records/LoginRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Dravik::ZQ {

/// The outside messaging app "Pirn", as the device reaches it: a phone starts it with extras (Android) or opens its
/// URL scheme (iOS). A desktop has neither, and says so.
class IMessagingApp {
public:
    using Extras = std::vector<std::pair<std::string, std::string>>;

    virtual ~IMessagingApp() = default;
    /// Which of the two hand-offs this device makes; Standalone for none.
    virtual Net::Platform HandOff() const = 0;
    /// Starts the app of the package with string extras; false when it is not installed.
    virtual bool LaunchApp(const std::string& packageName, const Extras& extras) = 0;
    virtual bool CanOpenUrl(const std::string& url) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

/// Hands a sign-in or a binding over to the messaging app, where the player confirms it. The server answers a Pirn
/// login or bind with the app's token, which is kept, enciphered, for the next Pirn login.
class PirnLoginHelper {
public:
    static constexpr const char* IOSURLScheme = "pirn";
    /// The preference that holds the last token.
    static constexpr const char* kTokenKey = "PirnLoginHelper";

    /// `unlockUI` first, as the player now acts in the other app; a payload that is no PirnInfo ends it there.
    /// `openQRCode` is not called: the app is opened instead.
    static void OnAuthExtraData(const Net::Payload& payload, const std::function<void()>& unlockUI,
                                const std::function<void(const std::string&)>& openQRCode);
    /// Empty when nothing is stored or what is stored does not decipher.
    static std::string GetToken();
    static void SetToken(const std::string& token);

    /// The extras that start the app on Android, in their order.
    static IMessagingApp::Extras AndroidExtras(const Net::PirnInfo& info);
    /// The address of the app's sign-in on iOS; the texts go in as they are, because the app reads them so.
    static std::string IOSUrl(const Net::PirnInfo& info);

    static IMessagingApp& App();
    /// Null goes back to the desktop's, which has no app.
    static void InstallApp(std::shared_ptr<IMessagingApp> app);

private:
    static constexpr const char* _bundleId = "com.pirn.messenger";
    static constexpr const char* _googlePlayURL = "https://play.google.com/store/apps/details?id=com.pirn.messenger";
    static constexpr const char* _appleStoreURL = "https://apps.apple.com/app/pirn/id1";

    static void OpenAndoridPirn(const Net::PirnInfo& info);
    static void OpenIOSPirn(const Net::PirnInfo& info);
};

} // namespace Dravik::ZQ

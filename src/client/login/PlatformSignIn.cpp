#include "client/login/PlatformSignIn.h"

#include "client/login/ProviderSignInHelpers.h"

#include "foundation/logging/Log.h"

namespace Dravik::ZQ {

void UnavailableSignIn::SignIn(TokenHandler onToken) {
    FuncWarn("{0} sign-in is not available on this desktop.", _name);
    // Calls back before SignIn returns, so the caller must be ready for the answer by then.
    onToken("");
}

namespace PlatformSignIns {
namespace {

std::shared_ptr<IPlatformSignIn>& GoogleSlot() {
    static std::shared_ptr<IPlatformSignIn> provider = std::make_shared<GoogleSignInHelper>();
    return provider;
}

std::shared_ptr<IPlatformSignIn>& AppleSlot() {
    static std::shared_ptr<IPlatformSignIn> provider = std::make_shared<SignInWithAppleHelper>();
    return provider;
}

} // namespace

IPlatformSignIn& Google() {
    return *GoogleSlot();
}

IPlatformSignIn& Apple() {
    return *AppleSlot();
}

void InstallGoogle(std::shared_ptr<IPlatformSignIn> provider) {
    // A reference taken from Google() earlier does not keep the replaced provider alive, so fetch
    // it anew for each use.
    GoogleSlot() = std::move(provider);
}

void Reset() {
    GoogleSlot() = std::make_shared<GoogleSignInHelper>();
    AppleSlot() = std::make_shared<SignInWithAppleHelper>();
}

} // namespace PlatformSignIns
} // namespace Dravik::ZQ

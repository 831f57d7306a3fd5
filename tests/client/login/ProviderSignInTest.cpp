/*
 * Checks how the two sign-in helpers turn a provider's answer into a call of the token handler.
 * Each test installs a scripted service in a helper, calls its static Login and compares the
 * tokens the fixture has collected. Google's answer reaches the handler only after frames have
 * run, while Apple's arrives inside Login itself. An empty text is an answer, which is different
 * from the handler not being called.
 */
#include "client/login/ProviderSignInHelpers.h"
#include "tests/support/foundation/LogCapture.h"
#include "tests/support/host/HostTest.h"

#include <gmock/gmock.h>

namespace Dravik::ZQ {
namespace {

using testing::ElementsAre;

// Answers inside SignIn from whatever User holds at that moment, so the delay the test sees comes
// from the helper. An empty User stands for a failure with a message.
class NotedGoogle final : public IGoogleSignInService {
public:
    std::optional<GoogleSignInUser> User;
    int Configurations = 0;
    std::string WebClientId;

    void Configure(const Configuration& configuration) override {
        ++Configurations;
        WebClientId = configuration.WebClientId;
        EXPECT_TRUE(configuration.RequestIdToken);
        EXPECT_FALSE(configuration.UseGameSignIn);
    }
    void SignIn(Completion completion) override { completion(User, User ? "" : "The player cancelled"); }
    void SignOut() override {}
};

class NotedApple final : public IAppleSignInService {
public:
    // Has to be set before Login, since calling an empty std::function throws. It may also ignore
    // both callbacks, which leaves the request open.
    std::function<void(Success, Failure)> Answer;
    int Pumps = 0;

    bool IsSupported() const override { return true; }
    void Login(Success success, Failure failure) override { Answer(std::move(success), std::move(failure)); }
    void Update() override { ++Pumps; }
};

class ProviderSignIn : public Testing::HostTest {
protected:
    // The services are installed through static functions and would outlast the fixture, while
    // another test relies on Google having none.
    ~ProviderSignIn() override {
        GoogleSignInHelper::InstallService(nullptr);
        SignInWithAppleHelper::InstallService(nullptr);
    }

    std::vector<std::string> tokens;
    IPlatformSignIn::TokenHandler note = [this](const std::string& token) { tokens.push_back(token); };
    Testing::LogCapture log;
};

TEST_F(ProviderSignIn, GoogleGivesTheIdTokenOrTheEmptyTextAndNothingForAFailure) {
    WriteContent("config/GoogleSignInConfig.json", R"({"WebClientId": "game-client"})");
    const auto google = std::make_shared<NotedGoogle>();
    GoogleSignInHelper::InstallService(google);
    // Both the token and the code contain "secret", so one search of the log covers the two.
    google->User = GoogleSignInUser{.DisplayName = "Fay", .IdToken = "secret-id-token", .AuthCode = "secret-code"};
    GoogleSignInHelper::Login(note);
    EXPECT_THAT(tokens, ElementsAre()) << "not before the main thread's next update";
    RunFrames();
    // A user with an empty token still produces a call with the empty text, whereas no user at all
    // produces none. Three logins therefore leave two tokens.
    google->User->IdToken.clear();
    GoogleSignInHelper::Login(note);
    RunFrames();
    google->User.reset();
    GoogleSignInHelper::Login(note);
    RunFrames();
    EXPECT_THAT(tokens, ElementsAre("secret-id-token", ""));
    EXPECT_EQ(google->Configurations, 1) << "configured at the first use";
    EXPECT_EQ(google->WebClientId, "game-client");
    EXPECT_TRUE(log.Contains("Finished : {\"DisplayName\":\"Fay\""));
    EXPECT_FALSE(log.Contains("secret")) << "no token reaches the log";
    EXPECT_TRUE(log.Contains("The player cancelled")) << "the failure is logged";
}

TEST_F(ProviderSignIn, WithoutAServiceGoogleSaysSoAndAnswersEmpty) {
    EXPECT_FALSE(GoogleSignInHelper().IsAvailable());
    GoogleSignInHelper::Login(note);
    // No frame has run here: without a service the answer is given within Login.
    EXPECT_THAT(tokens, ElementsAre(""));
    EXPECT_TRUE(log.Contains("not available"));
}

TEST_F(ProviderSignIn, AppleCancellingWaitsAndOtherErrorsAndCredentialsAnswerEmpty) {
    const auto apple = std::make_shared<NotedApple>();
    SignInWithAppleHelper::InstallService(apple);
    struct Case {
        const char* Why;
        std::function<void(IAppleSignInService::Success, IAppleSignInService::Failure)> Answer;
        // An empty list means the handler must not be called; a list with one empty text means it
        // must be called once without a token.
        std::vector<std::string> Tokens;
    };
    const Case cases[] = {
        {"a token",
         [](auto success, auto) {
             success({.IdentityToken = {'t', 'o', 'k'}});
         },
         {"tok"}},
        {"cancelled", [](auto, auto failure) { failure(SignInWithAppleHelper::kCancelled, "cancelled"); }, {}},
        {"another error", [](auto, auto failure) { failure(1000, "unknown"); }, {""}},
        {"not an Apple ID", [](auto success, auto) { success({.IsAppleId = false, .TypeName = "Password"}); }, {""}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Why);
        tokens.clear();
        apple->Answer = test.Answer;
        SignInWithAppleHelper::Login(note);
        EXPECT_EQ(tokens, test.Tokens);
    }
    EXPECT_TRUE(log.Contains("Password is invalid."));

    // While a request is open the service is pumped every frame; its answer stops that.
    apple->Answer = [](auto, auto) {};
    SignInWithAppleHelper::Login(note);
    // One pump per frame gives exactly 3, although four requests were answered on the same service
    // before.
    RunFrames(3);
    EXPECT_EQ(apple->Pumps, 3);
}

} // namespace
} // namespace Dravik::ZQ

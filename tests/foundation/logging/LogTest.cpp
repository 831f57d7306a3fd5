/*
 * Checks the text that log calls produce and how loggers combine into containers. A capture
 * installed as the shared target collects the lines, so it must exist before the first call and
 * its end restores the console. Tags are derived from the caller's file path and function
 * signature, exception reports walk nested and aggregated errors, and the operators + and - build
 * containers from their members.
 */
#include "foundation/logging/Log.h"

#include "foundation/common/DetailedErrors.h"
#include "foundation/logging/ConsoleLogger.h"
#include "foundation/logging/ExceptionReport.h"
#include "foundation/logging/InternalLogger.h"
#include "foundation/logging/LoggerContainer.h"
#include "foundation/logging/ShareLogger.h"
#include "tests/support/foundation/LogCapture.h"

#include <gmock/gmock.h>

namespace Dravik {
namespace {

using testing::ElementsAre;
using Testing::LogCapture;
using testing::StartsWith;

std::vector<LoggerPtr> MembersOf(const LoggerPtr& logger) {
    // The cast to a reference throws for a logger that is not a container, so using this also
    // checks the type.
    return dynamic_cast<LoggerContainer&>(*logger).Loggers;
}

void Speak() {
    FuncInfo("{} of {:02}", "one", 2);
    // Without arguments the text is not treated as a format, so the braces survive. The tag names
    // the function around the lambda.
    [] { FuncWarn(std::string("{verbatim}")); }();
    FuncError(*ShareLogger::NamedLogger("net"), "up {}", 1);
    FuncDebug(*ShareLogger::NamedLogger("net"), "below the named logger's level");
}

TEST(Log, TagsEachLineWithItsCaller) {
    const LogCapture log;
    Speak();
    EXPECT_THAT(log.Lines(),
                ElementsAre("[LogTest.Speak] one of 02", "[LogTest.Speak] {verbatim}", "[net] [LogTest.Speak] up 1"));
}

TEST(Log, FindsTheFileAndMemberInAnyPathAndSignature) {
    // The tag joins file name and member. Either slash ends the folder part, .cpp and .h are cut
    // but .txt stays, and an empty path leaves just the dot. Return types, scopes, template
    // arguments, parameters and lambda suffixes are cut from the signature, while the < of an
    // operator name must not be taken for a template bracket.
    const std::pair<CallSite, std::string_view> cases[] = {
        {{"C:\\game\\Foo.cpp", "Bar"}, "[Foo.Bar]"},
        {{"x/y/Foo.txt", "Bar"}, "[Foo.txt.Bar]"},
        {{"", "Bar"}, "[.Bar]"},
        {{"a/Foo.h", "std::function<void(int)> A::{anonymous}::B<T>::Bar(int) const [with T = int]"}, "[Foo.Bar]"},
        {{"Foo.cpp", "A::Foo::Bar(int)::<lambda()>"}, "[Foo.Bar]"},
        {{"Foo.cpp", "void (anonymous namespace)::Bar()"}, "[Foo.Bar]"},
        {{"Foo.cpp", "bool A::operator<(A)"}, "[Foo.operator<]"},
    };
    for (const auto& [site, tag] : cases)
        EXPECT_EQ(site.Tag(), tag);
}

TEST(Log, ReportsNestedAndAggregatedExceptions) {
    const LogCapture log;
    try {
        try {
            throw AggregateError("both", {std::make_exception_ptr(FileLoadError("first", "a.bin")),
                                          std::make_exception_ptr(SocketFailure("second", "TimedOut"))});
        } catch (...) {
            // Thrown inside the handler, so the aggregate becomes the nested cause. The report
            // runs from the outer error inwards, then through the aggregate's members in order.
            std::throw_with_nested(ValueOutOfRangeError("outer", "not shown"));
        }
    } catch (const Error& error) {
        FuncException(error);
    }
    EXPECT_THAT(log.Errors(), ElementsAre("[LogTest.TestBody]  An exception occurs\n"
                                          "Dravik::ValueOutOfRangeError, outer\n\n"
                                          "Dravik::AggregateError, both\nAggregateException Count : 2\n\n"
                                          "Dravik::FileLoadError, first\nFileLoadException File : a.bin\n\n"
                                          "Dravik::SocketFailure, second\nSocketException ErrorCode : TimedOut\n"));
}

TEST(Log, ExceptionHandlersMayExtendTheReportAndMayFail) {
    const LogCapture log;
    // The events are reached through static functions and outlast the test; the handlers are tied
    // to this pointer so that they end with it.
    const auto lifetime = std::make_shared<int>();
    LoggerExtension::OnLogException() += {lifetime, [](std::string& report, const auto&) { report += "extra"; }};
    LoggerExtension::OnException() += {lifetime, [](const auto&, const auto&) { throw Error("again"); }};

    FuncException("saving", Error("broken"));

    // The report is complete with the added text, and the exception from the second handler is
    // logged as an error of its own instead of reaching the caller.
    EXPECT_THAT(log.Errors(), ElementsAre(testing::EndsWith("Dravik::Error, broken\nextra"),
                                          StartsWith("[LoggerExtension.FuncException] saving\n")));
}

TEST(Logger, ComposesItsDistinctRealTargets) {
    const auto a = std::make_shared<LoggerBase>();
    const auto b = std::make_shared<LoggerBase>();
    const auto c = std::make_shared<LoggerBase>();
    // Wraps a container, so the sums below have to look through the wrapper to find a and b.
    const LoggerPtr wrapper = std::make_shared<InternalLogger>(a + b);

    EXPECT_EQ(LoggerBase::NullLogger() + LoggerPtr(), LoggerBase::NullLogger());
    EXPECT_THAT(MembersOf(wrapper + c + a), ElementsAre(a, b, c));
    EXPECT_THAT(MembersOf(wrapper - a), ElementsAre(b));
    // Order does not matter for removal, and a container left with no members becomes the null
    // logger. A single logger minus itself stays as it is.
    EXPECT_EQ((a + b) - (b + a), LoggerBase::NullLogger());
    EXPECT_EQ(a - a, a);

    // The level passes through the wrapper and the container to each member, where 7 reads back as
    // Off.
    wrapper->SetLevel(LogLevel{7});
    EXPECT_EQ(b->Level(), LogLevel::Off);
}

TEST(ShareLogger, ConsoleFollowsTheInstalledTarget) {
    {
        const LogCapture log;
        EXPECT_THAT(MembersOf(ShareLogger::Console()), ElementsAre(ConsoleLogger::Default(), ShareLogger::Target()));
        // Without a target the console remains a container, now with one member.
        ShareLogger::SetInstance(nullptr);
        FuncError("discarded");
        EXPECT_THAT(MembersOf(ShareLogger::Console()), ElementsAre(ConsoleLogger::Default()));
    }
    EXPECT_EQ(ShareLogger::Console(), ConsoleLogger::Default());
}

} // namespace
} // namespace Dravik

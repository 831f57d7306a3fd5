/*
 * Drives LogDBHelper against a service whose server is the test itself, and checks which
 * exceptions and log entries reach the manager's Sent list. Reports start either in FuncException
 * or in the engine event handed to Initialize, and they are sent only while the service given to
 * SetService is authenticated. The test is one long sequence: each expected size of Sent builds on
 * the steps before it, so an added or removed report shifts the later counts and indexes.
 */
#include "net/services/LogDBHelper.h"
#include "foundation/logging/Log.h"
#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/codec/ByteArrayReader.h"
#include "net/services/BaseService.h"
#include "tests/net/HandPeer.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Dravik::Net {
namespace {

using Testing::HandManager;
using Testing::HandPeer;

class HandService final : public BaseService {
public:
    explicit HandService(const std::shared_ptr<HandManager>& manager) : _peer(manager->CreateHandPeer()) {}

    std::shared_ptr<Net::ServicePeer> ServicePeer() const override { return _peer; }

    // Subscribes before answering, because Answer delivers the result within the call. Calling
    // this again after Disconnect starts the same peer anew.
    void Authenticate() {
        _peer->Start();
        SubscribeToPeer();
        _peer->Answer(AuthResult::Success);
    }

private:
    std::shared_ptr<HandPeer> _peer;
};

// Decodes a report payload: a count, then for each text a flag that must be true and the string
// itself. A wrong category or command is recorded as a failure, but decoding goes on.
std::vector<std::string> ReportOf(const HandManager::SentCommand& sent) {
    EXPECT_EQ(sent.Category, SubsystemCategory::ServiceSystem);
    EXPECT_EQ(sent.Command, 4);
    ByteArrayReader reader(sent.Payload);
    std::vector<std::string> texts(reader.Read3BytesLength());
    for (auto& text : texts) {
        EXPECT_TRUE(reader.Read<bool>());
        text = reader.ReadString();
    }
    return texts;
}

/// One place that logs, so that what it logs has one trace.
[[gnu::noinline]] void LogFromOnePlace(const std::string& message, const std::exception& exception) {
    FuncException(message, exception);
}

// A separate function that is not inlined, so its trace differs from that of LogFromOnePlace.
[[gnu::noinline]] void LogFromAnotherPlace(const std::exception& exception) {
    FuncException("elsewhere", exception);
}

TEST(LogDBHelper, ReportsEachPlaceOnceWhileItsServiceIsConnected) {
    Testing::LogCapture log;
    LogDBHelper::EngineExceptionEvent engine;
    LogDBHelper::Initialize({"Linux", "Box", 8192, "GPU", 1024, 0.5f}, &engine);
    EXPECT_EQ(LogDBHelper::SystemInformation(),
              R"({ "OS" : "Linux", "Device" : "Box", "Memory" : 8192, "Graphic Device" : "GPU", )"
              R"("Graphic Memory" : 1024, "Battery" : 0.5 })");

    const auto manager = std::make_shared<HandManager>(std::make_shared<ManualTaskScheduler>());
    HandService service(manager);
    LogDBSystem::LogObject entry;
    LogDBHelper::SendLog(entry);
    EXPECT_TRUE(manager->Sent.empty()) << "no service, no entry";

    LogDBHelper::SetService(&service);
    // The same place logs twice before the service is authenticated and twice after: it is not remembered while
    // nothing is sent, and then it is reported once, whatever the second message says.
    for (const bool authenticated : {false, true}) {
        if (authenticated)
            service.Authenticate();
        // Both the message and the exception text differ between the two rounds, so only the
        // shared place can make the second a repeat.
        for (const char* text : {"first", "second, other text"})
            LogFromOnePlace(text, std::logic_error(text[0] == 'f' ? "outer" : "again"));
        EXPECT_EQ(manager->Sent.size(), authenticated ? 1u : 0u);
    }
    ASSERT_TRUE(service.ServicePeer()->IsConnected());
    try {
        try {
            throw std::out_of_range("inner");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (const std::exception& nested) {
        LogFromAnotherPlace(nested);
    }
    ASSERT_EQ(manager->Sent.size(), 2u);
    const auto first = ReportOf(manager->Sent[0]);
    // The five texts are, in order: system information with the thread id, message, exception
    // type, exception text and trace.
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[0].rfind(LogDBHelper::SystemInformation() + ", ThreadId :", 0), 0u);
    EXPECT_EQ(first[1], "first");
    EXPECT_NE(first[2].find("logic_error"), std::string::npos);
    EXPECT_EQ(first[3], "outer");
    EXPECT_FALSE(first[4].empty());
    const auto second = ReportOf(manager->Sent[1]);
    EXPECT_NE(second[2].find("out_of_range"), std::string::npos) << "the inner exception's type and message";
    EXPECT_EQ(second[3], "inner");
    EXPECT_NE(second[4], first[4]);

    // The engine's reports: with its own trace, and without one.
    engine("condition", "engine trace");
    // Repeats the condition and trace just reported, so it adds nothing: the two earlier reports,
    // one for this pair and one for the call without a trace make four.
    engine("condition", "engine trace");
    engine("no trace", "");
    ASSERT_EQ(manager->Sent.size(), 4u);
    // The first text carries a thread id that can't be written out here, so it is compared with
    // itself and only the other four are really checked.
    EXPECT_EQ(ReportOf(manager->Sent[2]), (std::vector<std::string>{ReportOf(manager->Sent[2])[0], "EngineException",
                                                                    "condition", "", "engine trace"}));
    EXPECT_FALSE(ReportOf(manager->Sent[3])[4].empty());

    LogDBHelper::SendLog(entry);
    ASSERT_EQ(manager->Sent.size(), 5u);
    EXPECT_EQ(manager->Sent[4].Command, 5);
    EXPECT_EQ(manager->Sent[4].Payload, LogDBSystem::LogObjectExtension::GetBytes(entry));

    // Silent while disconnected; connecting again subscribes each source once.
    service.Disconnect();
    engine("while away", "trace while away");
    EXPECT_EQ(manager->Sent.size(), 5u);
    service.Authenticate();
    engine("back", "trace when back");
    EXPECT_EQ(manager->Sent.size(), 6u);

    // Without a service nothing is reported.
    LogDBHelper::SetService(nullptr);
    // The trace is a new one, so the unchanged count comes from the unset service and not from the
    // rule against repeats.
    engine("unset", "trace when unset");
    EXPECT_EQ(manager->Sent.size(), 6u);
}

} // namespace
} // namespace Dravik::Net

#include "foundation/scheduling/ManualTaskScheduler.h"
#include "net/services/VirtualServicePeer.h"
#include "tests/net/HandPeer.h"
#include "tests/support/foundation/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Dravik::Net {
namespace {

using Testing::HandManager;

struct Line {
    std::shared_ptr<ManualTaskScheduler> Scheduler = std::make_shared<ManualTaskScheduler>();
    std::shared_ptr<HandManager> Manager = std::make_shared<HandManager>(Scheduler);
    std::shared_ptr<Testing::HandPeer> Peer = Manager->CreateHandPeer();
};

TEST(ServicePeer, RoutesByCategoryAndCommand) {
    static_assert(RoutingKey(SubsystemCategory::TeamSubsystem, 5) == 327'700);
    static_assert(RoutingKey(SubsystemCategory::ServiceSystem, -1) == -65'536);
    static_assert(CommandOfKey(-65'536) == -1 && CategoryOfKey(-65'536) == SubsystemCategory::ServiceSystem);

    Testing::LogCapture log;
    Line line;
    std::vector<std::string> calls;
    const auto record = [&](const char* name) { return [&calls, name](const Payload&) { calls.push_back(name); }; };
    line.Peer->AddCommandHandler(SubsystemCategory::TeamSubsystem, 5, record("first"));
    line.Peer->AddCommandHandler(SubsystemCategory::TeamSubsystem, 5, record("second"));
    line.Peer->AddCommandHandler(SubsystemCategory::ServiceSystem, -1, record("negative"));
    EXPECT_EQ(log.Count("already have handler"), 1u);
    line.Peer->OnReceiveCommand(SubsystemCategory::TeamSubsystem, 5, Bytes{});
    line.Peer->OnReceiveCommand(SubsystemCategory::ZQMatchManger, 5, Bytes{});
    line.Peer->OnReceiveCommand(SubsystemCategory::ServiceSystem, -1, Bytes{});
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "negative"}));
    EXPECT_EQ(log.Count("Unhandle Payload : Category = ZQMatchManger, Command = 5"), 1u);
    // The service-exception count has a handler even though nobody listens.
    line.Peer->OnReceiveCommand(SubsystemCategory::ServiceSystem, 7, Bytes{1, 0, 0, 0});
    EXPECT_EQ(log.Count("Unhandle"), 1u);

    // A command whose handler has been removed is a late answer: dropped without a warning, until a handler for it
    // comes back.
    const ServiceCommandHandler late = record("late");
    line.Peer->AddCommandHandler(SubsystemCategory::SalonSystem, 2, late);
    line.Peer->RemoveCommandHandler(SubsystemCategory::SalonSystem, 2, late);
    line.Peer->OnReceiveCommand(SubsystemCategory::SalonSystem, 2, Bytes{});
    EXPECT_EQ(log.Count("Unhandle"), 1u);
    EXPECT_EQ(log.Count("Late payload dropped : Category = SalonSystem, Command = 2"), 1u);
    line.Peer->AddCommandHandler(SubsystemCategory::SalonSystem, 2, late);
    line.Peer->OnReceiveCommand(SubsystemCategory::SalonSystem, 2, Bytes{});
    EXPECT_EQ(calls.back(), "late");
    line.Peer->OnReceiveCommand(SubsystemCategory::ZQMatchManger, 5, Bytes{});
    EXPECT_EQ(log.Count("Unhandle"), 2u) << "a command never handled still warns";
}

TEST(ServicePeer, ReportsAuthenticationAndTheServersStop) {
    const struct {
        const char* Why;
        AuthResult Result;
        Payload Disconnect;
        std::vector<std::string> Expected;
    } cases[] = {
        {"refused", AuthResult::IsBlocked, std::nullopt, {"authed IsBlocked", "stopped AuthFailure"}},
        {"stopped without a reason", AuthResult::Success, std::nullopt, {"authed Success", "stopped ByService"}},
        {"stopped with one", AuthResult::Success, Bytes{3, 0, 0, 0}, {"authed Success", "stopped AuthFailure"}},
    };
    for (const auto& [why, result, disconnect, expected] : cases) {
        SCOPED_TRACE(why);
        Line line;
        std::vector<std::string> events;
        line.Peer->OnAuthed.Add([&](ServicePeer& peer, AuthResult authed, int64_t, const WireString&) {
            events.push_back(fmt::format("authed {}", EnumToString(authed)));
            EXPECT_FALSE(peer.IsConnected() && authed != AuthResult::Success);
        });
        line.Peer->OnStoped.Add([&](ServicePeer&, StopReason reason) {
            events.push_back(fmt::format("stopped {}", EnumToString(reason)));
        });
        line.Peer->Start();
        line.Peer->Answer(result);
        if (result == AuthResult::Success) {
            EXPECT_TRUE(line.Peer->IsConnected());
            line.Peer->OnReceiveCommand(SubsystemCategory::ServiceSystem, 2, disconnect);
        }
        EXPECT_EQ(events, expected);
        EXPECT_FALSE(line.Peer->IsConnected());
    }
}

TEST(ServicePeer, HandsExtraAuthenticationDataToItsFirstCommandOnly) {
    Line line;
    int calls = 0;
    line.Peer->OnAuthExtraData.Add([&](const Payload&) { ++calls; });
    line.Peer->OnReceiveCommand(SubsystemCategory::ServiceSystem, 6, Bytes{1});
    line.Peer->OnReceiveCommand(SubsystemCategory::ServiceSystem, 6, Bytes{2});
    EXPECT_EQ(calls, 1);
}

// Ordered commands wait for a peer and leave in order once bound; unordered ones are lost meanwhile. Handlers move
// with every rebinding.
// A peer and a virtual peer warn alike of their handlers, each in its own words and under its own name.
TEST(ServicePeer, BothKindsWarnOfEmptyConflictingAndMissingHandlers) {
    Line line;
    VirtualServicePeer virtualPeer;
    const struct {
        IServicePeer& Peer;
        const char* Tag;
        const char* Between;
    } peers[] = {{*line.Peer, "[ServicePeer.", " "}, {virtualPeer, "[VirtualServicePeer.", ", "}};
    constexpr auto kSalon = SubsystemCategory::SalonSystem;
    for (const auto& [peer, tag, between] : peers) {
        SCOPED_TRACE(tag);
        Testing::LogCapture log;
        const ServiceCommandHandler first = [](const Payload&) {};
        const ServiceCommandHandler second = [](const Payload&) {};
        peer.AddCommandHandler(kSalon, 2, ServiceCommandHandler());
        peer.RemoveCommandHandler(kSalon, 2, ServiceCommandHandler());
        peer.AddCommandHandler(kSalon, 2, first);
        peer.AddCommandHandler(kSalon, 2, second);
        peer.RemoveCommandHandler(kSalon, 2, first);
        peer.RemoveCommandHandler(kSalon, 2, second);
        peer.RemoveCommandHandler(kSalon, 2, second);
        const std::string key = fmt::format("Categroy : SalonSystem{}Command : 2", between);
        EXPECT_EQ(log.Count(fmt::format("{}AddCommandHandler]", tag)), 2u);
        EXPECT_EQ(log.Count(fmt::format("{}RemoveCommandHandler]", tag)), 3u);
        EXPECT_EQ(log.Count("Invalid handler."), 2u);
        EXPECT_EQ(log.Count(key + " already have handler"), 1u);
        EXPECT_EQ(log.Count(key + " have another handler."), 1u);
        EXPECT_EQ(log.Count(key + " have no handler."), 1u);
        EXPECT_EQ(log.Warnings().size(), 5u);
    }
}

TEST(VirtualServicePeer, HoldsOrderedCommandsAndMovesHandlers) {
    Line a;
    Line b;
    VirtualServicePeer peer;
    int calls = 0;
    peer.AddCommandHandler(SubsystemCategory::TeamSubsystem, 1, [&](const Payload&) { ++calls; });
    peer.SendCommand(SubsystemCategory::TeamSubsystem, 1, Bytes{1});
    peer.SendNoOrderCommand(SubsystemCategory::TeamSubsystem, 1, Bytes{2});
    peer.SendCommand(SubsystemCategory::TeamSubsystem, 1, Bytes{3});

    peer.SetServicePeer(a.Peer);
    ASSERT_EQ(a.Manager->Sent.size(), 2u);
    EXPECT_EQ(a.Manager->Sent[0].Payload, Bytes{1});
    EXPECT_EQ(a.Manager->Sent[1].Payload, Bytes{3});
    a.Peer->OnReceiveCommand(SubsystemCategory::TeamSubsystem, 1, Bytes{});
    EXPECT_EQ(calls, 1);

    peer.SetServicePeer(b.Peer);
    a.Peer->OnReceiveCommand(SubsystemCategory::TeamSubsystem, 1, Bytes{});
    b.Peer->OnReceiveCommand(SubsystemCategory::TeamSubsystem, 1, Bytes{});
    EXPECT_EQ(calls, 2);
    peer.SendNoOrderCommand(SubsystemCategory::TeamSubsystem, 2, Bytes{4});
    ASSERT_EQ(b.Manager->Sent.size(), 1u);
    EXPECT_FALSE(b.Manager->Sent[0].Ordered);
}

} // namespace
} // namespace Dravik::Net

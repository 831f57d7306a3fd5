#pragma once

#include "client/flow/ui/UISeams.h"
#include "client/meta/FeaturePeers.h"
#include "client/ui/popups/UIPopupConfirm.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "net/codec/Payload.h"
#include "tests/support/host/HostTest.h"
#include "tests/support/net/RecordingPeer.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Testing {

/// The confirm and message popups, which only note what they were asked to show.
class NotedPopup final : public Engine::Component, public ZQ::IUIPopupConfirm, public ZQ::UI::IUIPopupMessage {
public:
    void SetType(ZQ::PopConfirmType) override {}
    void SetInfo(const std::string& title, const std::string& content) override {
        Noted->push_back(title + "|" + content);
    }
    void EditButtonName(const std::string&, const std::string&) override {}
    void RegistConfirmEvent(const Delegate<>&) override {}
    void UnRegistConfirmEvent(const Delegate<>&) override {}
    void RegistCancelEvent(const Delegate<>&) override {}
    void UnRegistCancelEvent(const Delegate<>&) override {}
    void SetMessage(const std::string& content, ZQ::UI::MessageKind) override { Noted->push_back(content); }

    std::vector<std::string>* Noted = nullptr;
};

/// A signed-in player (id 42) whose global and lobby servers are the test, and popups that are noted. Texts read as
/// "text <id>".
class MetaTest : public HostTest {
protected:
    MetaTest() {
        ZQ::FeaturePeers::Override(ZQ::FeaturePeers{global, lobby, 42, this});
        ZQ::LocalizeUtility::Install([](int id) { return "text " + std::to_string(id); });
        ZQ::LoadUISceneHelper::Install([this](const std::string& name, std::function<void(Engine::Scene*)> callback) {
            Engine::Scene& scene = Engine::Scenes::Create(name);
            Engine::SceneObject& root = Engine::SceneObject::Create(name);
            root.MoveToScene(scene);
            Engine::SceneObject::Create("Popup", &root).AddComponent<NotedPopup>().Noted = &popups;
            callback(&scene);
        });
    }
    ~MetaTest() override {
        ZQ::FeaturePeers::Override(std::nullopt);
        ZQ::LoadUISceneHelper::Install({});
        ZQ::LocalizeUtility::Install({});
    }

    /// Concatenates pieces of a payload.
    static Net::Bytes Join(std::initializer_list<Net::Bytes> pieces) {
        Net::Bytes bytes;
        for (const auto& piece : pieces)
            bytes.insert(bytes.end(), piece.begin(), piece.end());
        return bytes;
    }

    /// Another login: new peers, as a new services container brings, by default of another player.
    void SignInAgain(int64_t playerID = 43) {
        global = std::make_shared<RecordingPeer>();
        lobby = std::make_shared<RecordingPeer>();
        ZQ::FeaturePeers::Override(ZQ::FeaturePeers{global, lobby, playerID, global.get()});
    }

    std::shared_ptr<RecordingPeer> global = std::make_shared<RecordingPeer>();
    std::shared_ptr<RecordingPeer> lobby = std::make_shared<RecordingPeer>();
    std::vector<std::string> popups;
};

} // namespace Dravik::Testing

#pragma once

#include "client/host/Singleton.h"
#include "foundation/events/Event.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Dravik::ZQ {

/// Whether the developers' debug information is on screen, and the room id it shows. F4 flips the switch and F3
/// opens the log viewer. Never stored: every run starts with it off.
class ZQDebugInfo final : public Singleton<ZQDebugInfo> {
public:
    static constexpr std::string_view DefaultRoomID = "N/A";

    /// Raised after every write of the switch, also one that changes nothing.
    Event<> OnShowDeubgInfoChange;

    bool ShowDeubgInfo() const { return _showDeubgInfo; }
    void SetShowDeubgInfo(bool value);
    const std::string& BattleRoomID() const { return _battleRoomID; }
    void SetBattleRoomID(std::string roomID) { _battleRoomID = std::move(roomID); }
    /// "N/A" for a negative id, else at least three digits.
    void SetBattleRoomID(int64_t roomID);
    /// Shows the log viewer when it is hidden.
    void OpenRepoter();

private:
    void Update() override;

    bool _showDeubgInfo = false;
    std::string _battleRoomID{DefaultRoomID};
};

/// Base of every debug overlay: it hears each change of the switch for as long as it lives.
class UIDebugShower : public Engine::Component {
public:
    static bool IsOn();

protected:
    void Start() override;
    void OnDestroyed() override;
    virtual void OnShowDeubgInfoChangeHandler() {}

private:
    bool _isSubscribed = false;
};

/// Shows its object only while the developers' debug information is on, as the developers' buttons of the screens are.
class UIDebugShowObject final : public UIDebugShower {
protected:
    void Start() override;
    void OnShowDeubgInfoChangeHandler() override;
};

} // namespace Dravik::ZQ

#pragma once

#include "client/host/ClientNames.h"
#include "client/login/AccountBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"

#include <memory>
#include <string>

namespace Dravik::ZQ {

/// The account's bindings, one switch per kind of account. A switch shows a change only once the server confirms it;
/// while a request is out the screen is locked.
class UIBind final : public Component {
public:
    static constexpr const char* _popUpUIName = "UI_PopupConfirm";

    void BindOrUnbind(bool on, Net::LoginWay way);
    void BindPirnOrUnbind(bool on);
    void OnBind(const Net::BindResult& result);
    void OnUnbind(const Net::BindResult& result);
    void OnOpenPirnLoginQRCode(const std::string& url);

    AccountBinder* Binder() const { return _binder.get(); }

    void Describe(Schema& schema) override;

protected:
    void Start() override;

private:
    void PrepareToggles();
    void OnGetBindInfo(const std::vector<Net::LoginWay>& ways);
    /// Null for a way without a switch.
    Engine::Toggle* ToggleOf(Net::LoginWay way) const;
    void SetAllOff();

    Ref<Engine::Text> PlayerId;
    Ref<Engine::Toggle> PirnBinder;
    Ref<Engine::Toggle> GoogleSignInBinder;
    Ref<Engine::Toggle> FacebookBinder;
    Ref<Engine::Toggle> SignInWithAppleBinder;
    Ref<Engine::RawImage> PirnQRCode;
    std::unique_ptr<AccountBinder> _binder;
};

} // namespace Dravik::ZQ

/*
 * Keeps the binding switches in step with the server. A click is first undone on the switch, then
 * sent to the AccountBinder as a bind or an unbind, and the result callback puts the switch in its
 * final state. Start wires the switches before it asks for the current bindings, whose answer sets
 * them afresh. The code's own changes to a switch are made with Notify::No, so that they don't
 * come back as clicks and start another request. The request callbacks hold a Ref to the component
 * and test it, since the screen may be gone when the answer comes.
 */
#include "client/login/UIBind.h"

#include "client/flow/ui/InputConstraint.h"
#include "client/flow/ui/UISeams.h"
#include "client/login/QRCodeHelper.h"
#include "client/login/VornUtility.h"
#include "client/services/ServicesContainer.h"
#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "foundation/logging/Log.h"
#include "foundation/text/EnumNames.h"

namespace Dravik::ZQ {
namespace {

using Net::LoginWay;

constexpr int kQRCodeSize = 512;

void Lock() {
    InputConstraint::Lock();
}

void Unlock() {
    InputConstraint::Unlock();
}

} // namespace

void UIBind::Describe(Schema& schema) {
    schema("PlayerId", PlayerId)("PirnBinder", PirnBinder)("GoogleSignInBinder", GoogleSignInBinder);
    schema("FacebookBinder", FacebookBinder)("SignInWithAppleBinder", SignInWithAppleBinder);
    schema("PirnQRCode", PirnQRCode);
}

void UIBind::Start() {
    PrepareToggles();
    if (PlayerId)
        PlayerId->SetValue(std::to_string(VornUtility::PlayerId()));
    _binder = std::make_unique<AccountBinder>(AgenetContainer::LoginServicePeer());
    // Subscribed before the request goes out, so that the answer finds its listener.
    _binder->OnGetBindInfo.Add(this, &UIBind::OnGetBindInfo);
    _binder->GetBindInfo();
}

void UIBind::PrepareToggles() {
    if (PirnQRCode)
        PirnQRCode->Owner().SetActive(false);
    SetAllOff();
    // Pirn is wired apart from the others because binding it takes one more callback, the one that
    // delivers the address for the QR code.
    if (PirnBinder)
        PirnBinder->OnValueChanged.Add(this, [this](bool on) { BindPirnOrUnbind(on); });
    for (const auto& [toggle, way] :
         {std::pair{GoogleSignInBinder.Get(), LoginWay::Google}, std::pair{FacebookBinder.Get(), LoginWay::Facebook},
          std::pair{SignInWithAppleBinder.Get(), LoginWay::Apple}}) {
        if (toggle)
            toggle->OnValueChanged.Add(this, [this, way](bool on) { BindOrUnbind(on, way); });
    }
}

void UIBind::SetAllOff() {
    for (Engine::Toggle* toggle :
         {PirnBinder.Get(), GoogleSignInBinder.Get(), FacebookBinder.Get(), SignInWithAppleBinder.Get()}) {
        if (toggle)
            toggle->SetOn(false, Engine::Notify::No);
    }
}

Engine::Toggle* UIBind::ToggleOf(LoginWay way) const {
    switch (way) {
    case LoginWay::Pirn: return PirnBinder;
    case LoginWay::Google: return GoogleSignInBinder;
    case LoginWay::Facebook: return FacebookBinder;
    case LoginWay::Apple: return SignInWithAppleBinder;
    default: return nullptr;
    }
}

void UIBind::OnGetBindInfo(const std::vector<LoginWay>& ways) {
    // The list names only the bound ways, so the switches are cleared first: {Google, Apple} must
    // also leave Pirn and Facebook off.
    SetAllOff();
    for (const LoginWay way : ways) {
        if (Engine::Toggle* toggle = ToggleOf(way))
            toggle->SetOn(true, Engine::Notify::No);
    }
}

void UIBind::BindOrUnbind(bool on, LoginWay way) {
    Engine::Toggle* toggle = ToggleOf(way);
    if (on) {
        // The switch turns on when the server says so.
        if (toggle)
            toggle->SetOn(false, Engine::Notify::No);
        _binder->Bind(
            way,
            [ref = Ref<UIBind>(this)](const Net::BindResult& result) {
                if (ref)
                    ref->OnBind(result);
            },
            Lock, Unlock);
        return;
    }
    // Unbind isn't given the Lock and Unlock pair that Bind gets, so the lock is taken here and
    // released in OnUnbind.
    Lock();
    // The click has already turned the switch off. It goes back on because the binding stands
    // until the server agrees to end it.
    if (toggle)
        toggle->SetOn(true, Engine::Notify::No);
    _binder->Unbind(way, [ref = Ref<UIBind>(this)](const Net::BindResult& result) {
        if (ref)
            ref->OnUnbind(result);
    });
}

void UIBind::BindPirnOrUnbind(bool on) {
    if (!on)
        return BindOrUnbind(false, LoginWay::Pirn);
    if (PirnBinder)
        PirnBinder->SetOn(false, Engine::Notify::No);
    const Ref<UIBind> ref(this);
    _binder->BindPirnLogin(
        [ref](const Net::BindResult& result) {
            if (ref)
                ref->OnBind(result);
        },
        Lock, Unlock,
        [ref](const std::string& url) {
            if (ref)
                ref->OnOpenPirnLoginQRCode(url);
        });
}

void UIBind::OnBind(const Net::BindResult& result) {
    FuncInfo("{0} : {1}", EnumToString(result.LoginWay), EnumToString(result.AuthResult));
    if (Engine::Toggle* toggle = ToggleOf(result.LoginWay))
        toggle->SetOn(result.AuthResult == Net::AuthResult::Success, Engine::Notify::No);
    // The attempt is over whatever its result, so its code is taken off the screen.
    if (PirnQRCode)
        PirnQRCode->Owner().SetActive(false);
    Unlock();
    // Other failures show only in the switch staying off; a conflict also gets a message.
    if (result.AuthResult != Net::AuthResult::BindConflict)
        return;
    const std::string content = "[Magic]" + EnumToString(result.LoginWay) + " 已綁定其他遊戲帳號";
    LoadUISceneHelper::GetUISceneInstance<IUIPopupConfirm>(_popUpUIName, [content](IUIPopupConfirm* popup) {
        if (!popup)
            return;
        popup->SetType(PopConfirmType::GeneralSingleBtn);
        popup->SetInfo("[Magic]綁定失敗", content);
    });
}

void UIBind::OnUnbind(const Net::BindResult& result) {
    FuncInfo("{0} : {1}", EnumToString(result.LoginWay), EnumToString(result.AuthResult));
    // The reverse of OnBind: success turns the switch off, and a failed unbind leaves it on, as
    // the account is still bound.
    if (Engine::Toggle* toggle = ToggleOf(result.LoginWay))
        toggle->SetOn(result.AuthResult != Net::AuthResult::Success, Engine::Notify::No);
    Unlock();
}

void UIBind::OnOpenPirnLoginQRCode(const std::string& url) {
    if (!PirnQRCode)
        return;
    // The picture is replaced before the image is shown, so a code from an earlier attempt doesn't
    // appear.
    PirnQRCode->SetPicture(QRCodeHelper::Encode(url, kQRCodeSize, kQRCodeSize));
    PirnQRCode->Owner().SetActive(true);
}

} // namespace Dravik::ZQ

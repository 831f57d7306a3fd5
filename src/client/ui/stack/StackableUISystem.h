#pragma once

#include "client/host/Singleton.h"
#include "client/ui/stack/StackableUIBase.h"
#include "engine/core/Scene.h"
#include "foundation/common/TypeName.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Dravik::ZQ::UI {

/// The lobby's full-screen screens, stacked: opening one puts the one in front aside, the return button goes back to
/// the previous one and the home button to the first. Screens put aside stay loaded and hidden, so that going back
/// and forth reloads nothing; they age with every stacking and are unloaded once older than their type's keep limit.
///
/// A screen type is its class name. The screens register from above, and only registered types can be opened.
class StackableUISystem final : public Singleton<StackableUISystem> {
public:
    struct UIStackData {
        std::string UIType;
        /// Defined by each screen; may be empty.
        std::any UIOpenData;
    };

    using ScreenCallback = std::function<void(UIZQBaseScene*)>;

    /// Adds a screen type, or replaces its scene and limit; the order of registration is the order of preloading.
    void Register(std::string uiType, std::string sceneName, int32_t keepLimit);
    template <typename T>
    void Register(std::string sceneName, int32_t keepLimit = 99) {
        Register(ShortTypeName(typeid(T)), std::move(sceneName), keepLimit);
    }
    /// Empty for a type that is not registered.
    std::string SceneNameOf(const std::string& uiType) const;

    /// Brings a screen of the type to the front. The callback gets it once stacked, before it opens.
    void OpenUI(const std::string& uiType, std::any openData = {}, ScreenCallback callback = {});
    template <typename T>
    void OpenUI(std::any openData = {}, std::function<void(T*)> callback = {}) {
        OpenUI(ShortTypeName(typeid(T)), std::move(openData), [callback](UIZQBaseScene* screen) {
            if (callback)
                callback(dynamic_cast<T*>(screen));
        });
    }
    /// As OpenUI, with an action that does not need the screen.
    void OpenUIWithoutT(const std::string& uiType, std::any openData, std::function<void()> action);
    void OpenUIByStackData(const UIStackData& data, std::function<void()> action = {});
    /// Opens a screen of any scene in front of the stack, without touching the stack.
    void OpenPopupUI(const std::string& loadSceneName, std::any openData, ScreenCallback callback);

    /// Loads every registered screen hidden; the callback runs once all are in.
    void PreLoadALLUI(std::function<void()> callback);
    void PreLoadUI(const std::string& uiType);

    /// Forgets the stack and the screen in front; hides and unloads nothing.
    void ClearStack();
    void UnloadALLKeepUI();
    void UpdatePeekOpenData(const std::string& uiType, std::any openData);
    void UpdatePeekOpenDataByStackData(const UIStackData& data) { UpdatePeekOpenData(data.UIType, data.UIOpenData); }

    const std::vector<UIStackData>& Stack() const { return _uiStack; }
    /// Null when no screen is in front or its scene is gone.
    UIZQBaseScene* CurrentUI() const { return _currStackableUI.Get(); }
    const std::string& CurrentUIType() const { return _currUIType; }
    /// The age of the kept screen of a type; 0 when none is kept.
    int32_t KeptAge(const std::string& uiType) const;

private:
    struct Screen {
        std::string UIType;
        std::string SceneName;
        int32_t KeepLimit = 0;
    };

    struct Kept {
        std::string UIType;
        Engine::Ref<UIZQBaseScene> Screen;
        int32_t Age = 1;
    };

    /// A screen asked for, and the scene that was active when it was.
    struct Request {
        std::string UIType;
        Engine::Ref<Engine::Scene> World;
        /// Whether that scene has been changed for another since.
        bool IsMoot() const;
    };

    const Screen* Find(const std::string& uiType) const;
    int32_t KeepLimitOf(const std::string& uiType) const;
    void Keep(const std::string& uiType, UIZQBaseScene& screen);
    void OnRootArrived(IUIScene* root, Engine::Ref<UIZQBaseScene> noted, const Request& request, std::any openData,
                       ScreenCallback callback);
    static void DropMoot(const Request& request);
    /// Whether the screen is in front or kept.
    bool IsHeld(const UIZQBaseScene& screen) const;
    void StackNewUI(const std::string& uiType, UIZQBaseScene* screen, const std::any& openData);
    void KeepUICountAndCheck();
    void OnCloseHandler();
    void OnHomeHandler();

    std::vector<Screen> _nameDict;
    std::vector<Kept> _stackableUIKeeper;
    std::vector<UIStackData> _uiStack;
    Engine::Ref<UIZQBaseScene> _currStackableUI;
    std::string _currUIType;
    int32_t _preLoadUIDone = 0;
    std::function<void()> _preLoadUIDoneCallBack;
};

} // namespace Dravik::ZQ::UI

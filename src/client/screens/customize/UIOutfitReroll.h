#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {
class Button;
class SceneObject;
class Text;
class Toggle;
class TweenAnimation;
} // namespace Dravik::Engine

namespace Dravik::Net::Outfit {
struct OutfitInstanceData;
}

namespace Dravik::ZQ {

namespace UI {
class AtlasImage;
}

/// One ability that a reroll may give: its icon, and either the stack the outfit has now or the range it may roll.
class UIOutfitRerollIcon final : public Engine::Component {
public:
    /// An unknown type leaves the row as it is.
    void SetInfo(int32_t buffType, int32_t currentStack, int32_t minBuffStack, int32_t maxBuffStack);
    /// The current stack shows on the ability the outfit has; the range and the glow on the others.
    void SetBuffIconActive(bool value);

    void Describe(Engine::Schema& schema) override;

private:
    Engine::Ref<UI::AtlasImage> _buffIcon;
    Engine::Ref<Engine::SceneObject> _buffIconEffect;
    Engine::Ref<Engine::Text> _activeBuffText;
    Engine::Ref<Engine::Text> _inactiveBuffText;
};

/// A material's icon in the reroll view.
struct RerollMaterialIconID {
    int32_t ItemID = 0;
    std::string SpriteName;

    void Describe(Engine::Schema& schema);
};

/// The reroll view of a main outfit: every ability its skin row may roll with the stacks each can reach, the one it
/// has, and what a reroll costs against what the player owns. The outfit panel sends the reroll.
class UIOutfitReroll final : public Engine::Component {
public:
    static constexpr int32_t CoinItemID = 10700003;
    static constexpr std::string_view InsufficientFormat = "<color=red>{0}</color> / {1}";
    static constexpr std::string_view SufficientFormat = "{0} / {1}";

    std::function<void(const std::string& guid)> SendRerollRequest;

    void UpdateInfo(const std::string& spriteName, const std::string& frameSpriteName, const std::string& nameText,
                    const Net::Outfit::OutfitInstanceData& instance);
    /// The abilities and the costs only; nothing without the skin row or ability rows.
    void UpdateInfo(const Net::Outfit::OutfitInstanceData& instance);
    /// After a reroll went through.
    void UpdateInfoAndPlayAnimation(const Net::Outfit::OutfitInstanceData& instance);
    /// After a refused reroll: only the wait ends.
    void EndReroll() { SetRerollPlaying(false); }
    void OnRerollPlayComplete() { SetRerollPlaying(false); }
    void OnRerollClick();

    bool RerollPlaying() const { return _rerollPlaying; }
    void SetRerollPlaying(bool playing);
    const std::string& CurrentGuid() const { return _currentGuid; }

    /// The smallest and largest level (from 1) whose weight is at least 1; (0, 0) when none is.
    static std::pair<int32_t, int32_t> StackRange(const std::vector<int32_t>& levelWeights);
    /// Owned against required, the owned count in red when it falls short.
    static std::string CostText(int32_t owned, int32_t required);

    void Describe(Engine::Schema& schema) override;

protected:
    void Start() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void UpdateAbilities(const Net::Outfit::OutfitInstanceData& instance);
    void UpdateCosts();
    void UpdateButtons();
    void Confirm();

    Engine::Ref<Engine::TweenAnimation> _tween;
    Engine::Ref<UI::AtlasImage> _outfitImage;
    Engine::Ref<UI::AtlasImage> _rarityFrameImage;
    Engine::Ref<Engine::Text> _outfitNameText;
    std::vector<Engine::Ref<UIOutfitRerollIcon>> _buffRerollIcon;
    Engine::Ref<Engine::Text> _materialRequirementText;
    Engine::Ref<Engine::Text> _coinRequirementText;
    Engine::Ref<Engine::Button> _rerollButton;
    Engine::Ref<UI::AtlasImage> _rerollMaterialIcon;
    Engine::Ref<Engine::Toggle> _skipConfirmToggle;
    Engine::Ref<Engine::Button> _closeButton;
    int32_t _rerollConfirmLocalizationKey = 89925012;
    std::vector<RerollMaterialIconID> _rerollMaterialIconList;
    std::map<int32_t, std::string> _rerollMaterialIconDict;

    std::string _currentGuid;
    int32_t _currentRequiredMaterialID = 0;
    int32_t _currentMaterialCost = 0;
    int32_t _currentCoinCost = 0;
    int32_t _currentCoin = 0;
    bool _rerollPlaying = false;
};

} // namespace Dravik::ZQ

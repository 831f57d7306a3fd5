#pragma once

#include "client/host/ClientNames.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/renderers/Renderer.h"
#include "foundation/messaging/MessageKey.h"
#include "foundation/messaging/Subscription.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::Engine {
class TypeRegistry;
}

namespace Dravik::ZQ {

/// The colours of one dye, which its game data names.
class DyeColorData final : public Engine::Asset {
public:
    Color DyeColorDif{1, 1, 1, 1};
    Color DyeColorSpec{1, 1, 1, 1};
    Color DyeColorShade{1, 1, 1, 1};

    void Describe(Engine::Schema& schema) override;
};

/// Colours the three dye slots of a character model's material. The battle's avatars and the showcase use it. Writes go
/// to the renderer's own copy of its material, so other models of the same outfit keep their colours.
class CharacterDye final : public Engine::Component {
public:
    static constexpr MessageKey<int32_t, int32_t, DyeColorData*> MessageKeyDyeCharacter{"[MessageKey]DyeCharacter"};
    /// A character's stored dyes changed: its salon avatars read them again.
    static constexpr MessageKey<int32_t> MessageKeyRefreshDyeCharacter{"[MessageKey]RefreshDyeCharacter"};

    /// The colours of a dye by its game-data id; null without them.
    static std::shared_ptr<DyeColorData> ColorOf(int32_t dyeID);
    /// Previews a colour on every showcase model.
    static void DyeOutfit(int32_t outfitID, int32_t index, DyeColorData* color);
    /// Tells every model of the character (by game-data id) that `AddEvent` set up to take its stored dyes again.
    static void RefreshDye(int32_t characterID);

    /// Colours slot i with the dye of game-data id `dyeIDs[i]`; an entry without game data leaves its slot as it is.
    void InitializeS(const std::vector<int32_t>& dyeIDs);
    void InitializeL(const std::vector<int32_t>& dyeIDs);
    /// `InitializeL`, then takes every preview colour.
    void InitializeInShowcase(const std::vector<int32_t>& dyeIDs);
    /// Makes the model one of the character's, which takes the character's stored dyes on every refresh.
    void AddEvent(int32_t characterID);
    /// The refresh handler: the dyes of the character's worn main outfit, for this character only.
    void RefreshL(const int32_t& characterID);
    /// The preview handler: every subscribed model takes the colour, whatever the outfit.
    void Dye(const int32_t& outfitID, const int32_t& index, DyeColorData* const& colorData);
    /// The diffuse, specular and shade colours of a slot in the shared material; white where it has none.
    std::array<Color, 3> GetColorsL(int32_t index) const;

    Engine::Renderer* Part() const { return _part.Get(); }
    void SetPart(Engine::Renderer* part) { _part = part; }

    void Describe(Engine::Schema& schema) override;

protected:
    void OnDestroyed() override;

private:
    void Apply(int32_t index, const DyeColorData& color);

    Engine::Ref<Engine::Renderer> _part;
    int32_t _characterID = -1;

    Subscription _dyeSubscription;
    Subscription _refreshLSubscription;
};

/// Makes the dye component and the dye colours known to content.
void RegisterOutfit(Engine::TypeRegistry& types);

} // namespace Dravik::ZQ

#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ::UI {

/// The kit's text sizes. An entry's place in the list is its size id.
class UIFontSizeConfig final : public Engine::Asset {
public:
    struct FontSizeType {
        /// For the authoring tools.
        std::string FontSizeName;
        int32_t FontSize = 0;
        /// The height to give the text's rectangle; never less than the font size.
        float RectHight = 0;

        void Describe(Engine::Schema& schema);
    };

    std::vector<FontSizeType> FontSizeTypes;

    /// 0 for an empty list; an id outside the list means its nearest end.
    int32_t GetFontSize(int32_t typeID) const;
    float GetRectHight(int32_t typeID) const;

    void Describe(Engine::Schema& schema) override;

private:
    const FontSizeType* Entry(int32_t typeID) const;
};

/// Gives a text element a size of the kit.
class UIFontSizeHelper final : public Engine::Component {
public:
    int32_t FontSizeID() const { return _fontSizeID; }

    void Describe(Engine::Schema& schema) override;

private:
    void Start() override;
    void Apply();

    int32_t _fontSizeID = 0;
    std::shared_ptr<UIFontSizeConfig> _config;
    bool _automaticHeight = true;
    Engine::Ref<Engine::Text> _target;
};

} // namespace Dravik::ZQ::UI

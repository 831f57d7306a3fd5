#pragma once

#include "engine/core/Component.h"
#include "engine/ui/graphics/Text.h"

#include <cstdint>
#include <string>

namespace Dravik::ZQ::UI {

/// A text whose pattern is a localization id, filled with one or two values, that shows or hides with them.
class UILocalizeObjectPack final : public Engine::Component {
public:
    /// -1 shows the bare text. Hiding leaves the text as it was.
    void SetData(bool isActive, int32_t value);
    /// With no id the value is shown as it is.
    void SetData(bool isActive, const std::string& value);
    void SetData(bool isActive, const std::string& value1, const std::string& value2);

    void Describe(Engine::Schema& schema) override;

private:
    void Show(bool isActive, const std::string& text);

    Engine::Ref<Engine::Text> _text;
    int32_t _textID = 0;
};

} // namespace Dravik::ZQ::UI

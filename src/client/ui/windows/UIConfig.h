#pragma once

#include "client/host/Config.h"

#include <string>
#include <string_view>

namespace Dravik::ZQ::UI {

/// Where the kit's templates live.
class UIConfig final : public Config<UIConfig> {
public:
    static constexpr FolderAttribute Attribute{"UI"};
    static constexpr std::string_view TemplateExtension = ".json";

    std::string UITemplatePath = "templates/ui/";

    /// The folder, the name and, when asked, the extension; empty, after an error in the log, for an empty name.
    std::string GetUITemplatePath(std::string_view templateName, bool hasExt) const;

    void Describe(Engine::Schema& schema) override;
};

} // namespace Dravik::ZQ::UI

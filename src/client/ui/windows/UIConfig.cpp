/*
 * Joins the configured template folder, a template name and an optional extension into one path.
 */
#include "client/ui/windows/UIConfig.h"

#include "engine/assets/Schema.h"
#include "foundation/logging/ShareLogger.h"

#include <fmt/format.h>

namespace Dravik::ZQ::UI {

std::string UIConfig::GetUITemplatePath(std::string_view templateName, bool hasExt) const {
    if (templateName.empty()) {
        ShareLogger::Instance()->Error(fmt::format(
            "[UIConfig.GetUITemplatePath]Get UI template path failed, template name is missing. templateName: {0}",
            templateName));
        return {};
    }
    // No separator is added, so the folder must end in its own slash: with the default folder,
    // "Shop" becomes "templates/ui/Shop.json".
    return fmt::format("{0}{1}{2}", UITemplatePath, templateName, hasExt ? TemplateExtension : std::string_view());
}

void UIConfig::Describe(Engine::Schema& schema) {
    Asset::Describe(schema);
    schema("UITemplatePath", UITemplatePath);
}

} // namespace Dravik::ZQ::UI

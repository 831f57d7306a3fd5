#pragma once

#include "client/host/SceneSingleton.h"
#include "client/ui/localization/LocalizationHelper.h"

#include <memory>

namespace Dravik::Gameplay::AttributeData {
class ZQ_BeforeBundleTextSoParser;
}

namespace Dravik::ZQ::UI {

/// The texts of the screens that show before the downloadable content is there, from the small table that ships with
/// the application. One per scene.
class BeforeBundleLocalizeUtility final : public SceneSingleton<BeforeBundleLocalizeUtility> {
public:
    /// Empty, with an error in the log, when the table is not set; empty for an id without a row.
    std::string GetLocalize(int32_t localizeID) const;

    void Describe(Engine::Schema& schema) override;

private:
    std::shared_ptr<Gameplay::AttributeData::ZQ_BeforeBundleTextSoParser> _textSoParser;
};

/// A LocalizationHelper that reads the before-bundle table of its scene.
class BeforeBundleLocalizationHelper final : public LocalizationHelper {
protected:
    std::string TextOf(int32_t key) const override;
};

} // namespace Dravik::ZQ::UI

#pragma once

#include "client/host/ClientNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Dravik::Engine {
class Text;
}

namespace Dravik::ZQ::MapEditor {

class MapEditorData;

/// The front of the map authoring scene: merges the partial maps of its settings into their main map, and adds the
/// records that the authoring objects below it stand for (loot positions, obstacle groups and obstacles) to that map.
/// Its summary line counts what the main map holds; an operation that cannot be done says why there instead.
class MapAuthoringBoard final : public Component {
public:
    std::shared_ptr<MapEditorData> Settings;

    /// A fresh main map from the first partial map, its single-valued settings, then the chosen categories of all.
    void Merge();
    /// Appends one record per authoring object below the board, in the order the objects stand.
    void AddAuthoredRecords();
    const std::string& Summary() const { return _summary; }

    void Describe(Schema& schema) override;

protected:
    void Start() override;

private:
    void ShowSummary();
    void Say(std::string line);

    Ref<Engine::Text> _summaryText;
    std::string _summary;
};

} // namespace Dravik::ZQ::MapEditor

#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineLog.h"
#include "engine/math/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace Dravik::Engine {

/// Keeps the latest lines of the log from when it wakes, and shows them in a window on request.
class LogViewer final : public Component {
public:
    static constexpr size_t kCapacity = 2000;

    struct Line {
        LogType Type;
        std::string Value;
    };

    bool IsShown() const { return _isShown; }
    void Show() { _isShown = true; }
    void Hide() { _isShown = false; }
    void Clear();
    void SetSearch(std::string text) { _search = std::move(text); }

    /// Those that pass the window's filters, oldest first.
    std::vector<Line> Lines() const;

    void Describe(Schema& schema) override;

private:
    /// Any thread may log, also while the viewer is being destroyed.
    struct History;

    void Awake() override;
    void OnDestroyed() override;
    void DrawGui() override;
    void DrawContent();
    bool Passes(const Line& line) const;

    std::shared_ptr<History> _history;
    decltype(EngineLog::OnEntry)::Handler _subscription;
    bool _isShown = false;
    bool _showsMessages = true;
    bool _showsWarnings = true;
    bool _showsErrors = true;
    std::string _search;
    Rect _area{40, 40, 1000, 560};
};

} // namespace Dravik::Engine

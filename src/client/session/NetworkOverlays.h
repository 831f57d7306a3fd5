#pragma once

#include "client/devtools/WaterMark.h"
#include "client/devtools/ZQDebugInfo.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::ZQ {

/// Base of the online battle's overlays: the watermark label on the same object shows its text while the debug
/// information is on.
class NetworkDebugShower : public UIDebugShower {
protected:
    void Awake() override;
    void OnShowDeubgInfoChangeHandler() override;
    /// Sets the text and shows it while the switch is on.
    void ShowText(const std::string& text);
    WaterMarkLabel* Label() const { return _label.Get(); }

private:
    Engine::Ref<WaterMarkLabel> _label;
};

/// How many rollbacks repaired the copies and what the last one cost; hidden 5 seconds after the last.
class RollbackCountShower final : public NetworkDebugShower {
public:
    static constexpr float KeepTime = 5;
    int32_t Count() const { return _count; }
    const std::string& Text() const { return _text; }

protected:
    void Awake() override;
    void OnDestroyed() override;
    void DrawGui() override;

private:
    void OnStopwatch(const float& seconds);

    int32_t _count = 0;
    float _showTime = 0;
    std::string _text;
};

/// How many snapshots were asked for and loaded, by reason, and what the last load cost.
class SyncTimeShower final : public NetworkDebugShower {
public:
    static constexpr float KeepTime = 5;
    const std::string& Text() const { return _text; }

protected:
    void Awake() override;
    void OnDestroyed() override;
    void DrawGui() override;

private:
    void OnWaitSync(const int32_t& reason);
    void OnStopwatch(const float& seconds);
    std::string CountsText() const;

    int32_t _reason = 0;
    std::array<int32_t, 2> _counts{};
    float _showTime = 0;
    std::string _text;
};

/// The last compared pair of state hashes of the main or the last copy, in the safe colour when they agree.
class GameStateHashCodeShower final : public NetworkDebugShower {
public:
    bool IsMainGame = true;
    Engine::Color SafeColor = Engine::Color::White;
    Engine::Color ErrorColor = Engine::Color::White;

    void Describe(Engine::Schema& schema) override;
    const std::string& Text() const { return _text; }

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnPair(const int64_t& frame, const int32_t& client, const int32_t& server);

    std::string _text;
};

/// Warns, in its watermark and while the debug information is shown, that this client's battle data differs from the
/// room's, naming the tables; the fingerprints come at the start of each online battle.
class DataHashCodeCheckerShower final : public NetworkDebugShower {
public:
    const std::string& Text() const { return _text; }

protected:
    void Awake() override;
    void OnDestroyed() override;
    void OnShowDeubgInfoChangeHandler() override;

private:
    void OnCheck(const std::vector<uint32_t>& server);

    bool _isEqual = true;
    std::string _text;
};

/// The process's memory against the device's, and the frame rate, once a second.
class MemoryDisplay final : public NetworkDebugShower {
public:
    /// "1.50 GB", "1024.00 KB": bytes in the largest unit that leaves at most 1024.
    static std::string FormatSize(double bytes);

protected:
    void Start() override;
    void Update() override;
    void OnShowDeubgInfoChangeHandler() override;

private:
    void ResetSums();

    float _timeleft = 1;
    double _systemMemorySize = 0;
    float _accum = 0;
    int32_t _frames = 0;
    float _accumR = 0;
};

/// The remote configuration site in force, with buttons that switch to the local sites named "dev", "daily" and "gcp".
class WebConfigInfo final : public Engine::Component {
public:
    int32_t FontSize = 36;
    void Describe(Engine::Schema& schema) override;

protected:
    void DrawGui() override;
};

} // namespace Dravik::ZQ

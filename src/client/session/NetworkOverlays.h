#pragma once

#include "client/devtools/WaterMark.h"
#include "client/devtools/ZQDebugInfo.h"
#include "client/session/OnlineBattleKeys.h"
#include "engine/core/Ref.h"
#include "foundation/events/Event.h"
#include "foundation/messaging/Subscription.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
    static constexpr const auto& _messageKeyStopwatch = OnlineBattleKeys::RollbackStopwatch;

    /// Times one rollback attempt; once it ends it reports the time, but only for an attempt that rolled back.
    class Stopwatch {
    public:
        Stopwatch() { Reset(); }
        ~Stopwatch() { Dispose(); }
        Stopwatch(const Stopwatch&) = delete;
        Stopwatch& operator=(const Stopwatch&) = delete;

        void Reset();
        void HasRollback(bool value) { _hasRollback = value; }
        /// Reports at most once per reset.
        void Dispose();

    private:
        double _startTime = 0;
        bool _hasRollback = false;
    };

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

    Subscription _stopwatchSubscription;
};

/// How many snapshots were asked for and loaded, by reason, and what the last load cost.
class SyncTimeShower final : public NetworkDebugShower {
public:
    static constexpr float KeepTime = 5;
    static constexpr const auto& _messageKeyStopwatch = OnlineBattleKeys::SyncStopwatch;
    static constexpr const auto& _messageKeyWaitSync = OnlineBattleKeys::SyncWait;

    /// Times the loading of one snapshot and reports it when it ends.
    class Stopwatch {
    public:
        Stopwatch();
        ~Stopwatch();
        Stopwatch(const Stopwatch&) = delete;
        Stopwatch& operator=(const Stopwatch&) = delete;

    private:
        double _startTime = 0;
    };

    /// Announces a request for the whole state, with its reason code.
    static void WaitSync(int32_t reason);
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

    Subscription _stopwatchSubscription;
    Subscription _waitSyncSubscription;
};

/// The last compared pair of state hashes of the main or the last copy, in the safe colour when they agree.
class GameStateHashCodeShower final : public NetworkDebugShower {
public:
    static constexpr const auto& _msgKeyShowMainGame = OnlineBattleKeys::ShowMainGame;
    static constexpr const auto& _msgKeyShowLastGame = OnlineBattleKeys::ShowLastGame;

    /// Listens to the pairs of one copy and words them; raises the text and whether the hashes agree.
    class ModuleBase {
    public:
        Event<const std::string&, bool> OnShowHandler;

        virtual ~ModuleBase() = default;
        /// Stops listening.
        virtual void Dispose();
        virtual const MessageKey<int64_t, int32_t, int32_t>& _msgKey() const = 0;
        virtual std::string GetMsg(int64_t frame, int32_t client, int32_t server) const = 0;

    protected:
        /// Listening starts here rather than in the constructor, once the key can be asked for.
        void Listen();

    private:
        void OnPair(const int64_t& frame, const int32_t& client, const int32_t& server);

        Subscription _pairSubscription;
    };

    class MainGameModule final : public ModuleBase {
    public:
        MainGameModule() { Listen(); }
        ~MainGameModule() override { Dispose(); }
        const MessageKey<int64_t, int32_t, int32_t>& _msgKey() const override { return _msgKeyShowMainGame; }
        std::string GetMsg(int64_t frame, int32_t client, int32_t server) const override;
    };

    class LastGameModule final : public ModuleBase {
    public:
        LastGameModule() { Listen(); }
        ~LastGameModule() override { Dispose(); }
        const MessageKey<int64_t, int32_t, int32_t>& _msgKey() const override { return _msgKeyShowLastGame; }
        std::string GetMsg(int64_t frame, int32_t client, int32_t server) const override;
    };

    bool IsMainGame = true;
    Engine::Color SafeColor = Engine::Color::White;
    Engine::Color ErrorColor = Engine::Color::White;

    /// Announce a compared pair of the main or the last copy.
    static void ShowMainGame(int64_t frame, int32_t client, int32_t server);
    static void ShowLastGame(int64_t frame, int32_t client, int32_t server);

    void Describe(Engine::Schema& schema) override;
    const std::string& Text() const { return _text; }

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnShow(const std::string& text, bool isEqual);

    std::unique_ptr<ModuleBase> _module;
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

    Subscription _checkSubscription;
};

/// The process's memory against the device's, and the frame rate, once a second.
class MemoryDisplay final : public NetworkDebugShower {
public:
    static constexpr double _divbase = 1024;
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
    /// Makes the first local site of that name the one in force; without one nothing changes.
    static void UpdateRuntimeConfig(std::string_view tag);

protected:
    void DrawGui() override;
};

} // namespace Dravik::ZQ

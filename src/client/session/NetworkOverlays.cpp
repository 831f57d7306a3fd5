/*
 * Draws the developers' overlays for rollbacks, syncs, state hashes, design data, memory and the
 * choice of web configuration. The measuring side broadcasts its numbers as messages and needs no
 * reference to an overlay, while the overlays subscribe, format a text and put it on the label
 * found by their common base. The memory display and the configuration buttons work without
 * messages, the first sampling in Update and the second drawing directly. Subscriptions are bound
 * to the component, so they are released in OnDestroyed before the base is torn down.
 */
#include "client/session/NetworkOverlays.h"

#include "client/assets/remote/WebConfigSetting.h"
#include "client/session/GameStateCheckManager.h"
#include "client/session/OnlineBattleKeys.h"
#include "engine/assets/Schema.h"
#include "engine/core/EngineLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/gui/Gui.h"
#include "foundation/messaging/MessageManager.h"
#include "foundation/text/FormatText.h"
#include "foundation/time/TimeX.h"

#include <fmt/format.h>

#include <fstream>

#include <unistd.h>

namespace Dravik::ZQ {

namespace {

// Every value but 1 reads as MissInput, the same folding that OnWaitSync applies before it uses
// the reason as an index.
const char* ReasonName(int32_t reason) {
    return reason == 1 ? "StateInconsistent" : "MissInput";
}

/// The bytes this process holds in memory.
double ReservedBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first field is the total size, read only to reach the resident pages behind it. With
    // pages of 4096 bytes, 25000 resident pages give 102400000 bytes. If the file cannot be read,
    // the result is 0.
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

/// The monotonic clock in seconds, which the stopwatches read also where no engine runs.
double ElapsedSeconds() {
    // The ticks become a double before the division, which keeps the fractions of a second.
    return static_cast<double>(TimeX::Elapsed().Ticks) / TimeSpan::TicksPerSecond;
}

} // namespace

void NetworkDebugShower::Awake() {
    _label = Engine::Ref<WaterMarkLabel>(Owner().GetComponent<WaterMarkLabel>());
}

// Touches only the visibility; the label keeps its text for when it is switched on again.
void NetworkDebugShower::OnShowDeubgInfoChangeHandler() {
    if (WaterMarkLabel* label = _label.Get())
        label->SetEnabled(IsOn());
}

// The text is set even while the overlays are off, so switching them on shows the latest one. An
// owner without a label is tolerated.
void NetworkDebugShower::ShowText(const std::string& text) {
    WaterMarkLabel* label = _label.Get();
    if (!label)
        return;
    label->SetEnabled(IsOn());
    label->LabelText = text;
}

// Starts a new measurement and forgets a rollback noted in the previous one.
void RollbackCountShower::Stopwatch::Reset() {
    _startTime = ElapsedSeconds();
    _hasRollback = false;
}

void RollbackCountShower::Stopwatch::Dispose() {
    // Only a measurement in which a rollback was noted is reported. The flag is cleared in the
    // same step, so a second Dispose broadcasts nothing.
    if (!std::exchange(_hasRollback, false))
        return;
    MessageManager::Broadcast(_messageKeyStopwatch, static_cast<float>(ElapsedSeconds() - _startTime));
}

void RollbackCountShower::Awake() {
    NetworkDebugShower::Awake();
    _stopwatchSubscription.Listen(OnlineBattleKeys::RollbackStopwatch, this, &RollbackCountShower::OnStopwatch);
}

void RollbackCountShower::OnDestroyed() {
    _stopwatchSubscription.Reset();
    NetworkDebugShower::OnDestroyed();
}

void RollbackCountShower::OnStopwatch(const float& seconds) {
    ++_count;
    _showTime = Engine::Time::Now();
    _text = fmt::format("RollbackCount: {0}, Cost: {1}s", _count, seconds);
    ShowText(_text);
}

// Hides the label once KeepTime has passed since the last rollback; the next ShowText brings it
// back. As this runs on each GUI pass, switching the overlays on cannot revive an expired text for
// long.
void RollbackCountShower::DrawGui() {
    if (Engine::Time::Now() - _showTime > KeepTime) {
        if (WaterMarkLabel* label = Label())
            label->SetEnabled(false);
    }
}

SyncTimeShower::Stopwatch::Stopwatch() : _startTime(ElapsedSeconds()) {}

// The object's lifetime is the measured time, so leaving the scope early reports as well. Unlike
// the rollback stopwatch, it broadcasts unconditionally.
SyncTimeShower::Stopwatch::~Stopwatch() {
    MessageManager::Broadcast(_messageKeyStopwatch, static_cast<float>(ElapsedSeconds() - _startTime));
}

void SyncTimeShower::WaitSync(int32_t reason) {
    MessageManager::Broadcast(_messageKeyWaitSync, reason);
}

void SyncTimeShower::Awake() {
    NetworkDebugShower::Awake();
    _waitSyncSubscription.Listen(OnlineBattleKeys::SyncWait, this, &SyncTimeShower::OnWaitSync);
    _stopwatchSubscription.Listen(OnlineBattleKeys::SyncStopwatch, this, &SyncTimeShower::OnStopwatch);
}

void SyncTimeShower::OnDestroyed() {
    _waitSyncSubscription.Reset();
    _stopwatchSubscription.Reset();
    NetworkDebugShower::OnDestroyed();
}

// Positions in _counts match the numbers ReasonName takes, giving for example "MissInput: 2,
// StateInconsistent: 1".
std::string SyncTimeShower::CountsText() const {
    return fmt::format("{0}: {1}, {2}: {3}", ReasonName(0), _counts[0], ReasonName(1), _counts[1]);
}

void SyncTimeShower::OnWaitSync(const int32_t& reason) {
    // The reason later indexes the two counts, so an unexpected value such as 7 is folded to 0
    // here.
    _reason = reason == 1 ? 1 : 0;
    _showTime = Engine::Time::Now();
    _text = "Waiting Sync\n" + CountsText();
    ShowText(_text);
}

// The message carries only the duration, so the sync is booked under the reason of the latest
// OnWaitSync. Counting happens at the end, which is why the waiting text does not yet include the
// sync in progress.
void SyncTimeShower::OnStopwatch(const float& seconds) {
    ++_counts[static_cast<size_t>(_reason)];
    _showTime = Engine::Time::Now();
    _text = fmt::format("SyncCount, Cost: {0}s\n", seconds) + CountsText();
    ShowText(_text);
}

// A wait longer than KeepTime loses its waiting text, and the label returns when the stopwatch
// reports.
void SyncTimeShower::DrawGui() {
    if (Engine::Time::Now() - _showTime > KeepTime) {
        if (WaterMarkLabel* label = Label())
            label->SetEnabled(false);
    }
}

void GameStateHashCodeShower::Describe(Engine::Schema& schema) {
    NetworkDebugShower::Describe(schema);
    schema("_isMainGame", IsMainGame)("_safeColor", SafeColor)("_errorColor", ErrorColor);
}

void GameStateHashCodeShower::ModuleBase::Listen() {
    // The key from _msgKey() decides whether the module hears the pairs of the main copy or of the
    // last copy.
    _pairSubscription.Listen(_msgKey(), this, &ModuleBase::OnPair);
}

void GameStateHashCodeShower::ModuleBase::Dispose() {
    _pairSubscription.Reset();
}

// The module supplies the wording and the equality of the two hashes; the colour is left to the
// listener.
void GameStateHashCodeShower::ModuleBase::OnPair(const int64_t& frame, const int32_t& client, const int32_t& server) {
    OnShowHandler(GetMsg(frame, client, server), client == server);
}

std::string GameStateHashCodeShower::MainGameModule::GetMsg(int64_t frame, int32_t client, int32_t server) const {
    // The server's hash is printed above the copy's, so the arguments are passed in a different
    // order from the parameters.
    return fmt::format("frame: {0}\nserver: {1}\nmain game: {2}", frame, server, client);
}

std::string GameStateHashCodeShower::LastGameModule::GetMsg(int64_t frame, int32_t client, int32_t server) const {
    return fmt::format("frame: {0}\nserver: {1}\nlast game: {2}", frame, server, client);
}

void GameStateHashCodeShower::ShowMainGame(int64_t frame, int32_t client, int32_t server) {
    MessageManager::Broadcast(_msgKeyShowMainGame, frame, client, server);
}

void GameStateHashCodeShower::ShowLastGame(int64_t frame, int32_t client, int32_t server) {
    MessageManager::Broadcast(_msgKeyShowLastGame, frame, client, server);
}

void GameStateHashCodeShower::Start() {
    NetworkDebugShower::Start();
    // Here rather than on waking, once the fields say which copy it follows.
    if (IsMainGame)
        _module = std::make_unique<MainGameModule>();
    else
        _module = std::make_unique<LastGameModule>();
    _module->OnShowHandler.Add(this, &GameStateHashCodeShower::OnShow);
}

void GameStateHashCodeShower::OnDestroyed() {
    // The module exists only after Start, so a component destroyed earlier has none. Its
    // subscription is released before the module itself.
    if (_module) {
        _module->Dispose();
        _module.reset();
    }
    NetworkDebugShower::OnDestroyed();
}

void GameStateHashCodeShower::OnShow(const std::string& text, bool isEqual) {
    _text = text;
    ShowText(_text);
    // The colour is set for every pair, so an equal pair after a differing one returns the label
    // to SafeColor.
    if (WaterMarkLabel* label = Label())
        label->UserColor = isEqual ? SafeColor : ErrorColor;
}

void DataHashCodeCheckerShower::Awake() {
    NetworkDebugShower::Awake();
    _checkSubscription.Listen(OnlineBattleKeys::DataHashCheck, this, &DataHashCodeCheckerShower::OnCheck);
}

void DataHashCodeCheckerShower::OnDestroyed() {
    _checkSubscription.Reset();
    NetworkDebugShower::OnDestroyed();
}

// Does more than display: Compare also stores its result in DataHashCodeChecker::IsEqual, which
// governs requests for the whole state. The label is set directly because ShowText would show it
// even when the tables are equal.
void DataHashCodeCheckerShower::OnCheck(const std::vector<uint32_t>& server) {
    std::string message;
    _isEqual = DataHashCodeChecker::Compare(server, message);
    _text = message + "資料不同步";
    if (WaterMarkLabel* label = Label()) {
        label->LabelText = _text;
        label->SetEnabled(IsOn() && !_isEqual);
    }
}

// Replaces the base's rule, so that switching the overlays on does not show a warning while the
// data is equal.
void DataHashCodeCheckerShower::OnShowDeubgInfoChangeHandler() {
    if (WaterMarkLabel* label = Label())
        label->SetEnabled(IsOn() && !_isEqual);
}

// Each limit is inclusive. If _divbase is 1024, then 1024 still reads "1024.00 byte" and 1536
// reads "1.50 KB". Gigabytes are the largest unit, however big the number gets.
std::string MemoryDisplay::FormatSize(double bytes) {
    constexpr double kBase = _divbase;
    if (bytes <= kBase)
        return fmt::format("{0:.2f} byte", bytes);
    if (bytes / kBase <= kBase)
        return fmt::format("{0:.2f} KB", bytes / kBase);
    if (bytes / (kBase * kBase) <= kBase)
        return fmt::format("{0:.2f} MB", bytes / (kBase * kBase));
    return fmt::format("{0:.2f} GB", bytes / (kBase * kBase * kBase));
}

void MemoryDisplay::Start() {
    _timeleft = 1;
    // The physical memory is read once, as the fixed total against which each sample is shown.
    _systemMemorySize = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    NetworkDebugShower::Start();
}

void MemoryDisplay::ResetSums() {
    _accum = 0;
    _frames = 0;
    _accumR = 0;
    _timeleft = 1;
}

// Update collects nothing while the overlay is off, so a fresh window starts here instead of
// continuing one that was cut short.
void MemoryDisplay::OnShowDeubgInfoChangeHandler() {
    NetworkDebugShower::OnShowDeubgInfoChangeHandler();
    if (IsOn())
        ResetSums();
}

void MemoryDisplay::Update() {
    const float delta = Engine::Time::UnscaledDelta();
    // A delta of zero would divide by zero below, so such a frame is left out of the average
    // altogether.
    if (!IsOn() || delta <= 0)
        return;
    _timeleft -= delta;
    // Sums a rate per frame, and the report shows the mean of those rates. At time scale 1, frames
    // of 0.01 and 0.03 seconds give about 66.7, not the 50 that frames over time would give.
    _accum += Engine::Time::Scale() / delta;
    // Every frame here is drawn.
    _accumR += Engine::Time::Scale() / delta;
    ++_frames;
    if (_timeleft > 0)
        return;
    const double reserved = ReservedBytes();
    // At least one frame has been counted by now, so the averages can be divided. An unknown
    // memory total of 0 shows as 0 percent.
    ShowText(fmt::format("Memory {0} / {1}\nMemUseg {2:.2f} %\nFps {3:.2f}, FpsR {4:.2f}", FormatSize(reserved),
                         FormatSize(_systemMemorySize),
                         _systemMemorySize > 0 ? reserved / _systemMemorySize * 100 : 0.0, _accum / _frames,
                         _accumR / _frames));
    ResetSums();
}

void WebConfigInfo::Describe(Engine::Schema& schema) {
    Component::Describe(schema);
    schema("FontSize", FontSize);
}

void WebConfigInfo::DrawGui() {
    // The site switch is a developer's tool: a player's build never offers to sign in elsewhere.
    if (!Engine::EngineLog::IsDevelopmentBuild())
        return;
    const auto f = static_cast<float>(FontSize);
    const auto width = static_cast<float>(Engine::Screen::Width());
    const WebConfigSetting* setting = WebConfigSetting::Instance();
    // Stays empty while there is no setting or no runtime configuration, and the label is then
    // drawn without text.
    const std::string name = setting && setting->RuntimeConfig() ? setting->RuntimeConfig()->Name : std::string();
    Engine::Gui::Label({width - 12 * f, 2 * f, 8 * f, 2 * f}, name, {.FontSize = f, .Tint = Engine::Color::Red});
    // Right is the distance of a button's left edge from the right screen edge, in font sizes.
    // Each button is 4 wide, so they adjoin: at width 1000 and font size 20 they start at 760, 840
    // and 920.
    const struct {
        const char* Caption;
        const char* Tag;
        float Right;
    } buttons[] = {{"Dev", "dev", 12}, {"Daily", "daily", 8}, {"GCP", "gcp", 4}};
    for (const auto& button : buttons) {
        // The call both draws the button and tells whether it was pressed, so it has to run for
        // each button on every pass.
        if (Engine::Gui::Button({width - button.Right * f, 0, 4 * f, 2 * f}, button.Caption, f))
            UpdateRuntimeConfig(button.Tag);
    }
}

void WebConfigInfo::UpdateRuntimeConfig(std::string_view tag) {
    WebConfigSetting::SetRuntimeConfig(tag);
}

} // namespace Dravik::ZQ

/*
 * Sends a numbered ping when one is due and blends the round trip of the echo matching the latest
 * number into a running mean and deviation, which readers copy out as a pair under the same lock.
 */
#include "client/session/PingProbe.h"

#include "foundation/logging/Log.h"
#include "foundation/time/TimeX.h"
#include "net/agents/ZQRoomAgent.h"

#include <cmath>

namespace Dravik::ZQ {

namespace {

double Seconds() {
    return static_cast<double>(TimeX::Elapsed().Ticks) / TimeSpan::TicksPerSecond;
}

} // namespace

PingProbe::PingProbe(Net::ZQRoomAgent& agent) : _agent(agent), _nextPingTime(Seconds() + pingInterval) {
    _agent.OnPingEvent.Add(this, &PingProbe::OnPing);
}

PingProbe::~PingProbe() {
    _agent.OnPingEvent.Remove(this, &PingProbe::OnPing);
}

void PingProbe::Update() {
    if (!Enable)
        return;
    const double now = Seconds();
    if (now <= _nextPingTime)
        return;
    _agent.Ping(++_pingNumber);
    // Counted from now, so a long stall costs one late ping, not a burst.
    _nextPingTime = now + pingInterval;
}

void PingProbe::GetConnectionQuatility(float& rtt, float& devRtt) const {
    Lock();
    rtt = _rtt;
    devRtt = _devRtt;
    Unlock();
}

void PingProbe::OnPing(int32_t number, TimeSpan span) {
    const auto sample = static_cast<float>(static_cast<double>(span.Ticks) / TimeSpan::TicksPerMillisecond);
    if (number != _pingNumber) {
        FuncWarn("Mismatch ping number due to high ping or missing packet. This RTT is meaningless : {0}", sample);
        return;
    }
    Lock();
    // A negative value means no sample yet, so the first is taken whole. After 100 ms, a sample of
    // 180 gives 110, and the deviation goes from 0 to 17.5.
    _rtt = _rtt < 0 ? sample : (1 - rttBlend) * _rtt + rttBlend * sample;
    const float error = std::fabs(sample - _rtt);
    _devRtt = _devRtt < 0 ? error : devRttBlend * error + (1 - devRttBlend) * _devRtt;
    Unlock();
}

void PingProbe::Lock() const {
    int32_t expected = 0;
    while (!_syncLock.compare_exchange_weak(expected, 1, std::memory_order_acquire))
        expected = 0;
}

} // namespace Dravik::ZQ

#pragma once

#include "foundation/time/TimeSpan.h"

#include <atomic>
#include <cstdint>

namespace Dravik::Net {
class ZQRoomAgent;
}

namespace Dravik::ZQ {

/// Measures the room connection's round trip: a numbered ping a second, each matching echo folded into a smoothed
/// round-trip time and deviation. Echoes may come on the socket's thread; the statistics are read under a spin lock.
class PingProbe {
public:
    static constexpr float rttBlend = 0.125F;
    static constexpr float devRttBlend = 0.25F;
    static constexpr double pingInterval = 1.0;
    static constexpr float Unmeasured = -3.4028235e38F;

    explicit PingProbe(Net::ZQRoomAgent& agent);
    ~PingProbe();

    void Update();
    void GetConnectionQuatility(float& rtt, float& devRtt) const;
    bool Enable = false;

    void OnPing(int32_t number, TimeSpan span);

private:
    void Lock() const;
    void Unlock() const { _syncLock.store(0, std::memory_order_release); }

    Net::ZQRoomAgent& _agent;
    double _nextPingTime;
    std::atomic<uint8_t> _pingNumber = 0;
    mutable std::atomic<int32_t> _syncLock = 0;
    float _rtt = Unmeasured;
    float _devRtt = Unmeasured;
};

} // namespace Dravik::ZQ

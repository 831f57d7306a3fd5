#pragma once

#include "net/gateway/ByteArray.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace Dravik::Net::Gateway {

/// One service joined on the gateway link: its numbers in both directions and the ordered frames the gateway may still
/// ask for again.
class CService {
public:
    /// Ordered frames are numbered 1 to 60000, then 1 again; 0 marks an unordered one.
    static constexpr int32_t kLastPacketNumber = 60000;
    static constexpr int32_t packetKeepTime = 60000;

    explicit CService(int32_t num);

    /// Numbers the message, keeps its frame and returns it.
    ByteArray addPacket(const ByteArray& data);
    ByteArray getNoOrderPacket(const ByteArray& data) const;
    /// What to send again, oldest first, from the frame the gateway expects next; nothing if it is not kept.
    std::vector<CPacket> getSendHistory(int32_t serverRecvNum);
    int32_t getNewSendNumber();

    const int32_t serviceID;
    const ByteArray serviceIDBytes;
    /// The number expected next from the gateway.
    int32_t recvNum = 1;
    /// False from a reconnect's start until the gateway has taken this service back and been sent its kept frames
    /// again; frames numbered in between are only kept, and what the service sends meanwhile comes again after its
    /// rejoin. Guarded by the link's service list lock.
    bool rejoined = true;

private:
    ByteArray Frame(int32_t number, const ByteArray& data) const;

    std::mutex L_Packet;
    int32_t m_iSendNum = 0;
    std::deque<CPacket> sendHistory;
};

} // namespace Dravik::Net::Gateway

/*
 * Builds the data frames of one service and numbers the ordered ones, keeping copies so that a
 * rejoin can fetch those the gateway missed. The lock covers the number and the history together.
 */
#include "net/gateway/CService.h"

#include "foundation/time/TimeX.h"
#include "net/gateway/GatewayFrame.h"

namespace Dravik::Net::Gateway {

CService::CService(int32_t num) : serviceID(num), serviceIDBytes(ByteArray::writeInt(num, 2)) {}

ByteArray CService::Frame(int32_t number, const ByteArray& data) const {
    ByteArray frame;
    frame.writeByte(GatewayFrame::Data);
    frame.writeBytes(serviceIDBytes);
    frame.writeBytes(ByteArray::writeInt(number, 2));
    frame.writeBytes(data);
    return frame;
}

ByteArray CService::addPacket(const ByteArray& data) {
    const std::lock_guard lock(L_Packet);
    const TimeSpan now = TimeX::Elapsed();
    // Frames kept for more than 60000 ms are dropped, but only when a new one is added.
    while (!sendHistory.empty() &&
           (now - sendHistory.front().sendTime).TotalMilliseconds() > static_cast<double>(packetKeepTime))
        sendHistory.pop_front();
    // After 60000 the next number is 1, because 0 marks unordered frames.
    m_iSendNum = m_iSendNum + 1 > kLastPacketNumber ? 1 : m_iSendNum + 1;
    ByteArray frame = Frame(m_iSendNum, data);
    sendHistory.emplace_back(m_iSendNum, frame);
    return frame;
}

ByteArray CService::getNoOrderPacket(const ByteArray& data) const {
    return Frame(0, data);
}

std::vector<CPacket> CService::getSendHistory(int32_t serverRecvNum) {
    const std::lock_guard lock(L_Packet);
    // With 5 to 9 kept and 7 expected, 5 and 6 are discarded as received and 7 to 9 are returned.
    while (!sendHistory.empty() && sendHistory.front().packetNo != serverRecvNum)
        sendHistory.pop_front();
    return {sendHistory.begin(), sendHistory.end()};
}

int32_t CService::getNewSendNumber() {
    const std::lock_guard lock(L_Packet);
    m_iSendNum = m_iSendNum + 1 > kLastPacketNumber ? 1 : m_iSendNum + 1;
    return m_iSendNum;
}

} // namespace Dravik::Net::Gateway

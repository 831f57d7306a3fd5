#pragma once

namespace Dravik::ZQ {

/// Decodes the answer for the waiting callback, calls it, and frees its slot afterwards; an answer that does not
/// decode frees the slot too, since it is lost either way.
template <typename Callback, typename Decode>
void AnswerSlot(Callback& slot, Decode decode) {
    if (!slot)
        return;
    try {
        const auto answer = decode();
        slot(answer);
    } catch (...) {
        slot = nullptr;
        throw;
    }
    slot = nullptr;
}

} // namespace Dravik::ZQ

#pragma once

namespace asio {
class io_context;
} // namespace asio

namespace Dravik::Net {

/// The one context behind every socket of the process, run by one thread that starts on first use and stops at
/// shutdown. Its thread only waits for the operating system and hands work on: a handler must never block.
asio::io_context& NetworkContext();

} // namespace Dravik::Net

#pragma once

namespace asio {
class io_context;
} // namespace asio

namespace Dravik::Net {

/// The one context behind every socket of the process, run by one thread that starts on first use and stops at
/// shutdown. Its thread waits for the operating system, parses what a socket has read when the socket's scheduler is
/// free, and hands work on: nothing that runs on it may wait.
asio::io_context& NetworkContext();

} // namespace Dravik::Net

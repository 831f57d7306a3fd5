/*
 * Runs one asio context on one named thread, created on first use and joined at shutdown.
 */
#include "net/transport/NetworkContext.h"

#include "foundation/common/Shutdown.h"
#include "foundation/logging/Log.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <exception>
#include <optional>
#include <thread>

namespace Dravik::Net {
namespace {

class Context {
public:
    // The guard keeps run() from returning while there is no work.
    Context() : _work(asio::make_work_guard(_context)), _thread([this] { Run(); }) {
        pthread_setname_np(_thread.native_handle(), "Network");
        Shutdown::Register(Shutdown::Stage::Services, [this] { Stop(); });
    }

    asio::io_context& Get() { return _context; }

private:
    void Run() {
        // An exception from a handler leaves run(); it is logged and the loop goes back in, so
        // later handlers still run.
        while (!_context.stopped()) {
            try {
                _context.run();
            } catch (const std::exception& error) {
                FuncException(error);
            }
        }
    }

    void Stop() {
        _work.reset();
        _context.stop();
        if (_thread.joinable())
            _thread.join();
    }

    asio::io_context _context;
    asio::executor_work_guard<asio::io_context::executor_type> _work;
    // Declared last, so the context and guard exist before the thread uses them.
    std::thread _thread;
};

} // namespace

asio::io_context& NetworkContext() {
    // Never deleted, so references to the context stay valid during static destruction.
    static auto& context = *new Context;
    return context.Get();
}

} // namespace Dravik::Net

/*
 * Runs an accept loop on the network context and passes accepted sockets on as bare handles. The
 * constructor binds the port at once and posts the first accept; each completion starts the next
 * until Close has closed the acceptor. Queued handlers share the Impl, so one that outlives the
 * listener still finds it alive.
 */
#include "harness/standin/TcpListener.h"

#include "foundation/logging/Log.h"
#include "net/transport/NetworkContext.h"

#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

#include <future>

namespace Dravik::Standin {

struct TcpListener::Impl : std::enable_shared_from_this<Impl> {
    Impl(Accepted accepted, uint16_t port)
        : Acceptor(Net::NetworkContext(), {asio::ip::make_address_v4("127.0.0.1"), port}),
          OnAccepted(std::move(accepted)), ListenPort(Acceptor.local_endpoint().port()) {}

    void Accept() {
        Acceptor.async_accept([self = shared_from_this()](const asio::error_code& error, asio::ip::tcp::socket socket) {
            // A connection may complete without error just before the close; the open check ends
            // the loop then too, and the socket closes with its handler.
            if (error == asio::error::operation_aborted || !self->Acceptor.is_open())
                return;
            // Releasing gives up ownership, so the callback has to see to closing the handle.
            if (!error)
                self->OnAccepted(socket.release());
            self->Accept();
        });
    }

    asio::ip::tcp::acceptor Acceptor;
    Accepted OnAccepted;
    const uint16_t ListenPort;
};

TcpListener::TcpListener(Accepted onAccepted, uint16_t port)
    : _impl(std::make_shared<Impl>(std::move(onAccepted), port)) {
    asio::post(Net::NetworkContext(), [impl = _impl] { impl->Accept(); });
}

TcpListener::~TcpListener() {
    Close();
}

uint16_t TcpListener::Port() const {
    return _impl->ListenPort;
}

void TcpListener::Close() {
    // Shared, because the task may still run after the 5-second wait has given up.
    const auto closed = std::make_shared<std::promise<void>>();
    auto done = closed->get_future();
    asio::post(Net::NetworkContext(), [impl = _impl, closed] {
        asio::error_code ignored;
        impl->Acceptor.close(ignored);
        closed->set_value();
    });
    done.wait_for(std::chrono::seconds(5));
}

} // namespace Dravik::Standin

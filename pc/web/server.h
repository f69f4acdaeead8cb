// The web view's server: one listening socket, answered through the door,
// with at most one controlling viewer on a WebSocket. It runs on an
// io_context that its owner polls or runs; it never starts a thread.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace pc::web {

class Viewer;
class HttpSession;

struct ServerEvents {
    std::function<void()> viewer_joined;             // a new viewer wants the whole screen
    std::function<void(std::string_view)> message;    // a valid message from the viewer
};

class Server {
public:
    // Listen on address:port (port 0: any free one). Throws
    // boost::system::system_error when the address cannot be bound. The
    // listening socket and every connection are close-on-exec: a program
    // started meanwhile holds neither the port nor a viewer.
    Server(boost::asio::io_context &io, const std::string &address, uint16_t port, ServerEvents events);
    ~Server();

    // http://ADDRESS:PORT/?key=KEY
    std::string url() const;

    // A viewer is connected and nothing is on its way to it.
    bool ready_to_send() const;

    // Send a binary message to the viewer, or the text "ended" and close.
    void send(std::string bytes);
    void end();

    // Nothing is left to send and no viewer is connected.
    bool finished() const;

private:
    friend class Viewer;
    friend class HttpSession;
    void await_connection();
    void take_connection();
    void back_off();
    void start_session(int fd);
    bool close_oldest_keyless();
    void viewer_left(const Viewer *viewer);

    boost::asio::io_context &io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::ip::tcp protocol_ = boost::asio::ip::tcp::v4();
    std::string key_;
    std::string bound_address_; // numeric, IPv6 without brackets
    ServerEvents events_;
    std::shared_ptr<Viewer> viewer_;
    // Connections whose request header has not yet come with the key, oldest first.
    std::list<HttpSession *> keyless_;
    boost::asio::steady_timer backoff_timer_;
    std::chrono::milliseconds backoff_;
    bool ended_ = false;
};

} // namespace pc::web

// The web view's server: one listening socket, answered through the door,
// with at most one controlling viewer on a WebSocket and, when watching is
// allowed, further viewers who only watch. It runs on an io_context that its
// owner polls or runs; it never starts a thread.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pc::web {

class Viewer;
class HttpSession;

// The error (an errno value) says the process or the system has no descriptor
// or buffer to spare: no fault of the address or of the peer.
bool out_of_descriptors(int error);

// Viewers are told apart by a number that is never used again.
using ViewerId = uint64_t;

struct ServerEvents {
    std::function<void(ViewerId)> viewer_joined;   // a new viewer wants the whole screen
    std::function<void(ViewerId)> viewer_left;
    std::function<void(std::string_view)> message; // a valid message from the controlling viewer
};

struct ServerOptions {
    std::string address = "127.0.0.1"; // numeric
    uint16_t port = 0;                 // 0: any free one
    bool watchers = false;             // further viewers with the key may watch
    std::string program;               // named in the page's title
};

class Server {
public:
    // Listen where the options say. Throws boost::system::system_error when
    // the address cannot be bound, or no descriptor is left for the socket.
    // The listening socket and every connection are close-on-exec: a program
    // started meanwhile holds neither the port nor a viewer.
    Server(boost::asio::io_context &io, const ServerOptions &options, ServerEvents events);
    ~Server();

    // http://ADDRESS:PORT/?key=KEY
    std::string url() const;

    // The viewers connected, the controlling one (if any) first.
    std::vector<ViewerId> viewers() const;

    // The viewer is connected and nothing is on its way to it.
    bool ready_to_send(ViewerId viewer) const;

    // Send a message to a viewer: binary, or text.
    void send(ViewerId viewer, std::string bytes, bool text = false);

    // Send the text "ended" to every viewer, after what is on its way, and close.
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
    void viewer_left(ViewerId viewer);

    boost::asio::io_context &io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::ip::tcp protocol_ = boost::asio::ip::tcp::v4();
    std::string key_;
    std::string bound_address_; // numeric, IPv6 without brackets
    bool watchers_allowed_;
    std::string page_;
    ServerEvents events_;
    std::map<ViewerId, std::shared_ptr<Viewer>> viewers_;
    ViewerId controller_ = 0; // 0: none
    ViewerId last_id_ = 0;
    // Connections whose request header has not yet come with the key, oldest first.
    std::list<HttpSession *> keyless_;
    boost::asio::steady_timer backoff_timer_;
    std::chrono::milliseconds backoff_;
    bool ended_ = false;
};

} // namespace pc::web

#include "web/server.h"
#include "web/door.h"
#include "web/page.h"
#include "web/page_input.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace pc::web {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// A request's header must arrive whole within this time, and be this small.
constexpr auto request_time = std::chrono::seconds(10);
constexpr uint32_t largest_request_header = 8192;

// At most this many connections are held whose request header has not yet
// come with the key; a newer one closes the oldest.
constexpr size_t most_keyless = 32;

// Out of descriptors with nothing to give up, the server tries again after a
// pause that doubles from the first to the last.
constexpr auto shortest_backoff = std::chrono::milliseconds(10);
constexpr auto longest_backoff = std::chrono::milliseconds(1000);

std::string_view view(beast::string_view s)
{
    return {s.data(), s.size()};
}

} // namespace

// ---- a viewer's WebSocket ----

class Viewer : public std::enable_shared_from_this<Viewer> {
public:
    enum class Role { controlling, watching, refused };

    Viewer(tcp::socket socket, Server *server, ViewerId id, Role role)
        : ws_(std::move(socket)), server_(server), id_(id), role_(role)
    {
    }

    // Take the socket over from the request; a viewer that may neither
    // control nor watch is told the screen is in use and closed.
    void start(http::request<http::empty_body> request)
    {
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
        // An idle screen sends nothing, not even pings.
        timeout.idle_timeout = websocket::stream_base::none();
        ws_.set_option(timeout);
        ws_.read_message_max(largest_page_message);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
            if (error)
                return self->gone();
            if (self->role_ == Role::refused)
                self->refuse();
            else
                self->begin();
        });
    }

    bool idle() const { return outbox_.empty() && !writing_; }

    void send(std::string bytes, bool text = false)
    {
        outbox_.push_back({std::move(bytes), text});
        write_next();
    }

    // Say the program ended, after everything already queued, and close.
    void end()
    {
        send("ended", true);
        closing_ = true;
    }

    void detach() { server_ = nullptr; }

private:
    struct Outgoing {
        std::string bytes;
        bool text;
    };

    void begin()
    {
        if (role_ == Role::watching)
            send("watching", true);
        if (server_ && server_->events_.viewer_joined)
            server_->events_.viewer_joined(id_);
        read();
    }

    void refuse()
    {
        ws_.async_close(websocket::close_reason(websocket::close_code::try_again_later,
                                                "the screen is in use by another viewer"),
                        [self = shared_from_this()](beast::error_code) {});
    }

    void read()
    {
        ws_.async_read(in_, [self = shared_from_this()](beast::error_code error, size_t) {
            if (error)
                return self->gone();
            self->take_message();
        });
    }

    // A message that is not text, or not one the page sends, closes this
    // connection; the program runs on. A watcher's messages go nowhere.
    void take_message()
    {
        std::string message = beast::buffers_to_string(in_.data());
        in_.consume(in_.size());
        if (!ws_.got_text() || !parse_page_input(message)) {
            ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, "bad message"),
                            [self = shared_from_this()](beast::error_code) { self->gone(); });
            return;
        }
        if (role_ == Role::controlling && server_ && server_->events_.message)
            server_->events_.message(message);
        read();
    }

    void write_next()
    {
        if (writing_ || dead_)
            return;
        if (outbox_.empty()) {
            if (closing_)
                ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
                    self->gone();
                });
            return;
        }
        writing_ = true;
        ws_.text(outbox_.front().text);
        ws_.async_write(net::buffer(outbox_.front().bytes), [self = shared_from_this()](beast::error_code error, size_t) {
            self->writing_ = false;
            self->outbox_.pop_front();
            if (error)
                return self->gone();
            self->write_next();
        });
    }

    void gone()
    {
        if (dead_)
            return;
        dead_ = true;
        outbox_.clear();
        if (server_)
            server_->viewer_left(id_);
    }

    websocket::stream<beast::tcp_stream> ws_;
    Server *server_;
    ViewerId id_;
    Role role_;
    beast::flat_buffer in_;
    std::deque<Outgoing> outbox_;
    bool writing_ = false, closing_ = false, dead_ = false;
};

// ---- one HTTP request ----

// A connection counts among the server's keyless ones from when it is taken
// until its request header comes with the key, or it closes.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, Server *server)
        : stream_(std::move(socket)), server_(server),
          place_(server->keyless_.insert(server->keyless_.end(), this)), keyless_(true)
    {
    }
    ~HttpSession() { leave_keyless(); }

    void start()
    {
        parser_.emplace();
        parser_->header_limit(largest_request_header);
        parser_->body_limit(0);
        stream_.expires_after(request_time);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, size_t) {
            if (!error && self->server_)
                self->answer();
        });
    }

    // Close the connection unanswered, to make room for a newer one.
    void drop()
    {
        leave_keyless();
        stream_.close();
    }

    // The server goes before the io_context that holds this session.
    void forget_server()
    {
        keyless_ = false;
        server_ = nullptr;
    }

private:
    void leave_keyless()
    {
        if (keyless_)
            server_->keyless_.erase(place_);
        keyless_ = false;
    }

    void answer()
    {
        http::request<http::empty_body> request = parser_->release();
        if (has_key(view(request.target()), server_->key_))
            leave_keyless();
        Request asked{view(request.method_string()), view(request.target()), view(request[http::field::origin]),
                      view(request[http::field::host]), websocket::is_upgrade(request)};
        switch (door_answer(asked, server_->key_, server_->bound_address_)) {
        case DoorAnswer::page:
            return respond(http::status::ok, "text/html; charset=utf-8", server_->page_);
        case DoorAnswer::socket:
            return take_socket(std::move(request));
        case DoorAnswer::forbidden:
            return respond(http::status::forbidden, "text/plain", "forbidden\n");
        case DoorAnswer::not_found:
            return respond(http::status::not_found, "text/plain", "not found\n");
        case DoorAnswer::bad_method:
            return respond(http::status::method_not_allowed, "text/plain", "method not allowed\n");
        }
    }

    // The first viewer controls the machine; while it stays, others watch
    // when watching is allowed, else they are refused.
    void take_socket(http::request<http::empty_body> request)
    {
        using Role = Viewer::Role;
        Role role = server_->ended_                ? Role::refused
                    : !server_->controller_        ? Role::controlling
                    : server_->watchers_allowed_   ? Role::watching
                                                   : Role::refused;
        ViewerId id = ++server_->last_id_;
        auto viewer = std::make_shared<Viewer>(stream_.release_socket(), role == Role::refused ? nullptr : server_,
                                               id, role);
        if (role != Role::refused)
            server_->viewers_[id] = viewer;
        if (role == Role::controlling)
            server_->controller_ = id;
        viewer->start(std::move(request));
    }

    // One answer per connection, then it closes.
    void respond(http::status status, const char *type, std::string_view body)
    {
        auto response = std::make_shared<http::response<http::string_body>>(status, 11);
        response->set(http::field::content_type, type);
        response->set(http::field::cache_control, "no-store");
        response->set("Referrer-Policy", "no-referrer");
        response->set("X-Frame-Options", "DENY");
        response->body() = std::string(body);
        response->keep_alive(false);
        response->prepare_payload();
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code, size_t) {
            beast::error_code ignored;
            self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    beast::tcp_stream stream_;
    Server *server_;
    std::list<HttpSession *>::iterator place_; // in the server's keyless connections
    bool keyless_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
};

// ---- the server ----

namespace {

// Asio opens its sockets without close-on-exec; the listening socket is made
// with it, so that no program started meanwhile can hold the port.
void open_close_on_exec(tcp::acceptor &acceptor, const tcp &protocol)
{
    int fd = ::socket(protocol.family(), SOCK_STREAM | SOCK_CLOEXEC, protocol.protocol());
    if (fd < 0)
        throw boost::system::system_error(errno, boost::system::system_category());
    beast::error_code error;
    acceptor.assign(protocol, fd, error);
    if (error) {
        ::close(fd);
        throw boost::system::system_error(error);
    }
}

} // namespace

bool out_of_descriptors(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

Server::Server(net::io_context &io, const ServerOptions &options, ServerEvents events)
    : io_(io), acceptor_(io), key_(make_key()), watchers_allowed_(options.watchers),
      page_(page_for_program(options.program)), events_(std::move(events)), backoff_timer_(io),
      backoff_(shortest_backoff)
{
    tcp::endpoint endpoint(net::ip::make_address(options.address), options.port);
    protocol_ = endpoint.protocol();
    open_close_on_exec(acceptor_, protocol_);
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    bound_address_ = acceptor_.local_endpoint().address().to_string();
    await_connection();
}

Server::~Server()
{
    for (auto &[id, viewer] : viewers_)
        viewer->detach();
    for (HttpSession *session : keyless_)
        session->forget_server();
    keyless_.clear();
}

std::string Server::url() const
{
    tcp::endpoint endpoint = acceptor_.local_endpoint();
    std::string host = endpoint.address().to_string();
    if (endpoint.address().is_v6())
        host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(endpoint.port()) + "/?key=" + key_;
}

// One connection is taken each time the listening socket is ready, so that a
// flood of them never keeps the loop from the viewer and the program.
void Server::await_connection()
{
    acceptor_.async_wait(tcp::acceptor::wait_read, [this](beast::error_code error) {
        if (error == net::error::operation_aborted || !acceptor_.is_open())
            return;
        if (error)
            return back_off();
        take_connection();
    });
}

// Taken with accept4 for close-on-exec from the start. When descriptors run
// out, the oldest keyless connection is closed to make room, so that a flood
// of connections without the key can hold the server's spare descriptors but
// never keep a viewer with the key out. With none to close (the program
// itself holds every descriptor) the server backs off and keeps serving
// what it has; the waiting connections stay queued in the kernel meanwhile.
void Server::take_connection()
{
    for (;;) {
        int fd = ::accept4(acceptor_.native_handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            backoff_ = shortest_backoff;
            start_session(fd);
            return await_connection();
        }
        if (!out_of_descriptors(errno))
            return await_connection(); // that connection failed, or none waits
        if (!close_oldest_keyless())
            return back_off();
    }
}

void Server::back_off()
{
    backoff_timer_.expires_after(backoff_);
    backoff_ = std::min(backoff_ * 2, longest_backoff);
    backoff_timer_.async_wait([this](beast::error_code error) {
        if (!error && acceptor_.is_open())
            await_connection();
    });
}

void Server::start_session(int fd)
{
    tcp::socket socket(io_);
    beast::error_code error;
    socket.assign(protocol_, fd, error);
    if (error) {
        ::close(fd);
        return;
    }
    if (keyless_.size() >= most_keyless)
        close_oldest_keyless();
    std::make_shared<HttpSession>(std::move(socket), this)->start();
}

bool Server::close_oldest_keyless()
{
    if (keyless_.empty())
        return false;
    keyless_.front()->drop();
    return true;
}

std::vector<ViewerId> Server::viewers() const
{
    std::vector<ViewerId> ids;
    if (controller_)
        ids.push_back(controller_);
    for (const auto &[id, viewer] : viewers_)
        if (id != controller_)
            ids.push_back(id);
    return ids;
}

bool Server::ready_to_send(ViewerId viewer) const
{
    auto found = viewers_.find(viewer);
    return found != viewers_.end() && found->second->idle() && !ended_;
}

void Server::send(ViewerId viewer, std::string bytes, bool text)
{
    auto found = viewers_.find(viewer);
    if (found != viewers_.end() && !ended_)
        found->second->send(std::move(bytes), text);
}

void Server::end()
{
    ended_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    backoff_timer_.cancel();
    for (auto &[id, viewer] : viewers_)
        viewer->end();
}

bool Server::finished() const
{
    return viewers_.empty();
}

void Server::viewer_left(ViewerId viewer)
{
    auto found = viewers_.find(viewer);
    if (found == viewers_.end())
        return;
    found->second->detach();
    viewers_.erase(found);
    if (controller_ == viewer)
        controller_ = 0;
    if (events_.viewer_left)
        events_.viewer_left(viewer);
}

} // namespace pc::web

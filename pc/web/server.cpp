#include "web/server.h"
#include "web/door.h"
#include "web/page.h"
#include "web/page_input.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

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

std::string_view view(beast::string_view s)
{
    return {s.data(), s.size()};
}

} // namespace

// ---- the viewer's WebSocket ----

class Viewer : public std::enable_shared_from_this<Viewer> {
public:
    Viewer(tcp::socket socket, Server *server) : ws_(std::move(socket)), server_(server) {}

    // Take the socket over from the request; a viewer that is not the first
    // is told the screen is in use and closed.
    void start(http::request<http::empty_body> request, bool controlling)
    {
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
        // An idle screen sends nothing, not even pings.
        timeout.idle_timeout = websocket::stream_base::none();
        ws_.set_option(timeout);
        ws_.read_message_max(largest_page_message);
        ws_.async_accept(request, [self = shared_from_this(), controlling](beast::error_code error) {
            if (error)
                return self->gone();
            if (controlling)
                self->begin();
            else
                self->refuse_second();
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
        if (server_ && server_->events_.viewer_joined)
            server_->events_.viewer_joined();
        read();
    }

    void refuse_second()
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
    // connection; the program runs on.
    void take_message()
    {
        std::string message = beast::buffers_to_string(in_.data());
        in_.consume(in_.size());
        if (!ws_.got_text() || !parse_page_input(message)) {
            ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, "bad message"),
                            [self = shared_from_this()](beast::error_code) { self->gone(); });
            return;
        }
        if (server_ && server_->events_.message)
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
        dead_ = true;
        outbox_.clear();
        if (server_)
            server_->viewer_left(this);
    }

    websocket::stream<beast::tcp_stream> ws_;
    Server *server_;
    beast::flat_buffer in_;
    std::deque<Outgoing> outbox_;
    bool writing_ = false, closing_ = false, dead_ = false;
};

// ---- one HTTP request ----

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, Server *server) : stream_(std::move(socket)), server_(server) {}

    void start()
    {
        parser_.emplace();
        parser_->header_limit(largest_request_header);
        parser_->body_limit(0);
        stream_.expires_after(request_time);
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, size_t) {
            if (!error)
                self->answer();
        });
    }

private:
    void answer()
    {
        http::request<http::empty_body> request = parser_->release();
        Request asked{view(request.method_string()), view(request.target()), view(request[http::field::origin]),
                      view(request[http::field::host]), websocket::is_upgrade(request)};
        switch (door_answer(asked, server_->key_, server_->bound_address_)) {
        case DoorAnswer::page:
            return respond(http::status::ok, "text/html; charset=utf-8", page_html);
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

    void take_socket(http::request<http::empty_body> request)
    {
        bool controlling = !server_->viewer_ && !server_->ended_;
        auto viewer = std::make_shared<Viewer>(stream_.release_socket(), controlling ? server_ : nullptr);
        if (controlling)
            server_->viewer_ = viewer;
        viewer->start(std::move(request), controlling);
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

Server::Server(net::io_context &io, const std::string &address, uint16_t port, ServerEvents events)
    : io_(io), acceptor_(io), key_(make_key()), events_(std::move(events))
{
    tcp::endpoint endpoint(net::ip::make_address(address), port);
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
    if (viewer_)
        viewer_->detach();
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
        take_connection();
    });
}

// Taken with accept4 for close-on-exec from the start.
void Server::take_connection()
{
    int fd = ::accept4(acceptor_.native_handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0)
        start_session(fd);
    await_connection();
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
    std::make_shared<HttpSession>(std::move(socket), this)->start();
}

bool Server::ready_to_send() const
{
    return viewer_ && viewer_->idle() && !ended_;
}

void Server::send(std::string bytes)
{
    if (viewer_)
        viewer_->send(std::move(bytes));
}

void Server::end()
{
    ended_ = true;
    beast::error_code ignored;
    acceptor_.close(ignored);
    if (viewer_)
        viewer_->end();
}

bool Server::finished() const
{
    return !viewer_;
}

void Server::viewer_left(const Viewer *viewer)
{
    if (viewer_.get() == viewer) {
        viewer_->detach();
        viewer_.reset();
    }
}

} // namespace pc::web

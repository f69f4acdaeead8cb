// The web front end: the server runs on an io_context of its own that the
// machine polls when the program looks at its input and runs when the
// program waits, so an idle program sleeps in the kernel, and nothing is
// sent while the screen stays as it is.
#include "web/web.h"
#include "machine.h"
#include "standard_streams.h"
#include "web/frame_encoding.h"
#include "web/page_input.h"
#include "web/server.h"

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/system/system_error.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace pc {

namespace {

namespace net = boost::asio;
using Clock = std::chrono::steady_clock;

// At most as many updates a second as a display shows frames.
constexpr auto update_interval = std::chrono::microseconds(1'000'000 / 60);

// How long the ending program waits for the page to get its last screen.
constexpr auto farewell_time = std::chrono::seconds(2);

class WebFrontEnd final : public FrontEnd {
public:
    explicit WebFrontEnd(const Settings &settings);
    ~WebFrontEnd() override { shutdown(); }

    void pump(Machine &machine) override;
    void wait_for_input(Machine &machine) override;
    void pause(Machine &machine, unsigned milliseconds) override;
    void shutdown() override;
    void serve_child(Machine &machine, int child_ended) override;

private:
    void show(Machine &machine, bool waiting);
    void take(std::string_view message);
    void viewer_joined();

    net::io_context io_;
    std::optional<web::Server> server_;
    net::steady_timer timer_{io_};
    bool timer_armed_ = false;
    web::FrameEncoder encoder_;
    Clock::time_point last_update_{};
    Machine *machine_ = nullptr; // the machine being served, during a poll or run
    bool ended_ = false;
};

WebFrontEnd::WebFrontEnd(const Settings &settings)
{
    web::ServerEvents events;
    events.viewer_joined = [this] { viewer_joined(); };
    events.message = [this](std::string_view message) { take(message); };
    try {
        server_.emplace(io_, settings.web_address, settings.web_port, std::move(events));
    } catch (const boost::system::system_error &e) {
        report("KS_PC_WEB: cannot listen on %s:%u: %s", settings.web_address.c_str(), settings.web_port,
               e.code().message().c_str());
        std::exit(2);
    }
    // The address carries the key: a view that nobody can be told of would
    // run on unseen, for ever.
    if (!report("web view at %s", server_->url().c_str()))
        std::exit(2);
}

void WebFrontEnd::viewer_joined()
{
    encoder_.reset();
    last_update_ = {};
    server_->send(web::setup_message());
}

// The page's input goes into the machine's queue, where the program that
// runs takes it at its next look: this one, or a program it started.
void WebFrontEnd::take(std::string_view message)
{
    std::optional<web::PageInput> input = web::parse_page_input(message);
    if (!input || !machine_)
        return;
    // What the user did is new to the program, which must look before the
    // machine may take it for idle again.
    machine_->note_change();
    if (input->kind == web::PageInput::Kind::key)
        machine_->input.push_back(InputEvent::keystroke(input->key));
    else
        machine_->input.push_back(InputEvent::move(input->row, input->col, input->buttons));
}

// Send what changed, when the viewer has taken the last update and a frame's
// time has passed; a waiting program that drew too soon after the last
// update gets a timer, so its screen still goes out.
void WebFrontEnd::show(Machine &machine, bool waiting)
{
    if (!server_->ready_to_send())
        return;
    Clock::time_point now = Clock::now();
    if (now - last_update_ < update_interval) {
        if (waiting && !timer_armed_) {
            timer_armed_ = true;
            timer_.expires_at(last_update_ + update_interval);
            timer_.async_wait([this](boost::system::error_code) { timer_armed_ = false; });
        }
        return;
    }
    std::string update = encoder_.update(web::capture_web_screen(machine.memory, machine.mouse));
    if (update.empty())
        return;
    server_->send(std::move(update));
    last_update_ = now;
}

void WebFrontEnd::pump(Machine &machine)
{
    if (ended_)
        return;
    machine_ = &machine;
    io_.restart();
    io_.poll();
    show(machine, false);
}

// Sleep until the page says something, a write is done or an update is due.
void WebFrontEnd::wait_for_input(Machine &machine)
{
    if (ended_)
        return machine.end_for_want_of_input();
    machine_ = &machine;
    show(machine, true);
    io_.restart();
    io_.run_one();
    io_.poll();
}

// The page is served during the pause too; what comes in waits in the queue.
void WebFrontEnd::pause(Machine &machine, unsigned milliseconds)
{
    if (ended_)
        return;
    machine_ = &machine;
    show(machine, true);
    io_.restart();
    io_.run_for(std::chrono::milliseconds(milliseconds));
}

// The started program draws on the shared screen and sleeps for input in
// the shared queue: its screen goes out at the usual rate while it is awake,
// and once more when it falls asleep having seen all input; then nothing
// until the page says something or the program ends.
void WebFrontEnd::serve_child(Machine &machine, int child_ended)
{
    if (ended_)
        return;
    machine_ = &machine;
    net::posix::stream_descriptor ending(io_, child_ended);
    bool running = true;
    ending.async_wait(net::posix::stream_descriptor::wait_read, [&running](boost::system::error_code) {
        running = false;
    });
    while (running) {
        bool asleep = machine.input.reader_asleep();
        show(machine, true);
        io_.restart();
        if (asleep)
            io_.run_one();
        else
            io_.run_one_for(update_interval);
    }
    ending.release(); // the descriptor stays the caller's
}

// The page gets the last screen and word that the program ended.
void WebFrontEnd::shutdown()
{
    if (ended_)
        return;
    ended_ = true;
    if (machine_) {
        std::string update = encoder_.update(web::capture_web_screen(machine_->memory, machine_->mouse));
        if (!update.empty())
            server_->send(std::move(update));
    }
    server_->end();
    timer_.cancel();
    Clock::time_point deadline = Clock::now() + farewell_time;
    while (!server_->finished() && Clock::now() < deadline) {
        io_.restart();
        io_.run_one_until(deadline);
    }
    machine_ = nullptr;
}

} // namespace

std::unique_ptr<FrontEnd> make_web_front_end(const Settings &settings)
{
    return std::make_unique<WebFrontEnd>(settings);
}

} // namespace pc

// The web front end: the server runs on an io_context of its own that the
// machine polls when the program looks at its input and runs when the
// program waits, so an idle program sleeps in the kernel, and nothing is
// sent while the screen stays as it is.
#include "web/web.h"
#include "display/font.h"
#include "machine.h"
#include "screen_capture.h"
#include "standard_streams.h"
#include "start_up.h"
#include "web/frame_encoding.h"
#include "web/message_compressor.h"
#include "web/page_input.h"
#include "web/server.h"

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/system/system_error.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>

namespace pc {

namespace {

namespace net = boost::asio;
using Clock = std::chrono::steady_clock;

// At most as many updates a second as a display shows frames.
constexpr auto update_interval = std::chrono::microseconds(1'000'000 / 60);

// Input from the page held back for the program at most: the page sends a
// paste a piece at a time, each after the last has gone in, so only a page
// that does not wait fills this; what comes beyond it is lost, as keys typed
// into a full keyboard buffer are.
constexpr size_t most_pending_input = 4096;

// How long the ending program waits for the page to get its last screen.
constexpr auto farewell_time = std::chrono::seconds(2);

// What the speaker does, as the page is told it: a tone is its frequency
// and the moment of the machine's clock it began.
struct Tone {
    uint32_t frequency = 0;
    uint64_t start = 0;
    bool operator==(const Tone &) const = default;
};

// Input from the page on its way to the machine's queue, in the order the
// user gave it. A pasted key waits until the program has taken everything
// before it, as keys typed one by one would.
struct PendingInput {
    InputEvent event;
    bool pasted = false;
};

class WebFrontEnd final : public FrontEnd {
public:
    explicit WebFrontEnd(const Settings &settings);
    ~WebFrontEnd() override { shutdown(); }

    void pump(Machine &machine) override;
    void wait_for_input(Machine &machine) override;
    void beep() override;
    void silence() override;
    void pause(Machine &machine, unsigned milliseconds) override;
    void shutdown() override;
    void serve_child(Machine &machine, int child_ended) override;

private:
    // Each viewer gets the changes since the screen it was last sent.
    struct ViewerState {
        web::FrameEncoder encoder;
        web::MessageCompressor compressor;
        Clock::time_point last_update{};
    };

    void show(Machine &machine, bool waiting);
    void show_to(web::ViewerId id, ViewerState &viewer, const Screen &screen, bool waiting);
    void tell_tone(const Machine &machine);
    bool feed_input(Machine &machine);
    void take(std::string_view message);
    void viewer_joined(web::ViewerId id);

    net::io_context io_;
    std::optional<web::Server> server_;
    net::steady_timer timer_{io_};
    bool timer_armed_ = false;
    std::map<web::ViewerId, ViewerState> viewers_;
    std::deque<PendingInput> pending_;
    bool paste_told_ = true; // the page was told the last paste was typed
    Tone tone_told_;
    Machine *machine_ = nullptr; // the machine being served, during a poll or run
    bool ended_ = false;
    std::string setup_; // the setup message, the same for every viewer
};

WebFrontEnd::WebFrontEnd(const Settings &settings)
{
    try {
        setup_ = web::setup_message(screen_font(settings.font_path));
    } catch (const FontError &e) {
        refuse(std::string("KS_PC=web: no font to draw the screen with: ") + e.what() +
               " (KS_PC_FONT names a PSF font to use)");
    }
    web::ServerEvents events;
    events.viewer_joined = [this](web::ViewerId id) { viewer_joined(id); };
    events.viewer_left = [this](web::ViewerId id) { viewers_.erase(id); };
    events.message = [this](std::string_view message) { take(message); };
    web::ServerOptions options{settings.web_address, settings.web_port, settings.web_watch,
                               program_invocation_short_name};
    try {
        server_.emplace(io_, options, std::move(events));
    } catch (const boost::system::system_error &e) {
        if (e.code().category() == boost::system::system_category() && web::out_of_descriptors(e.code().value()))
            throw; // no fault of the address
        refuse("KS_PC_WEB: cannot listen on " + settings.web_address + ":" + std::to_string(settings.web_port) +
               ": " + e.code().message());
    }
    // The address carries the key: a view that nobody can be told of would
    // run on unseen, for ever.
    if (!report("web view at %s", server_->url().c_str()))
        std::exit(refused_status);
}

// A new viewer gets the font, the whole screen at the next update, and the
// tone sounding now.
void WebFrontEnd::viewer_joined(web::ViewerId id)
{
    ViewerState &viewer = viewers_[id] = ViewerState{};
    server_->send(id, viewer.compressor.compress(setup_));
    if (tone_told_.frequency)
        server_->send(id, "tone " + std::to_string(tone_told_.frequency), true);
}

// The page's input goes into the machine's queue, where the program that
// runs takes it at its next look: this one, or a program it started.
void WebFrontEnd::take(std::string_view message)
{
    std::optional<web::PageInput> input = web::parse_page_input(message);
    if (!input || pending_.size() + std::max<size_t>(1, input->pasted.size()) > most_pending_input)
        return;
    switch (input->kind) {
    case web::PageInput::Kind::key:
        pending_.push_back({InputEvent::keystroke(input->key), false});
        break;
    case web::PageInput::Kind::mouse:
        pending_.push_back({InputEvent::move(input->row, input->col, input->buttons), false});
        break;
    case web::PageInput::Kind::paste:
        for (uint16_t key : input->pasted)
            pending_.push_back({InputEvent::keystroke(key), true});
        paste_told_ = false;
        break;
    }
    if (machine_)
        feed_input(*machine_);
}

// Move what the page sent into the machine's queue: everything up to a
// pasted key, and that only into an empty queue, so that a paste goes in
// no faster than the program takes it and never overflows the queue. The
// page is told when its paste has gone in, and sends the next piece.
// Returns whether anything went in.
bool WebFrontEnd::feed_input(Machine &machine)
{
    bool fed = false;
    while (!pending_.empty() && !(pending_.front().pasted && !machine.input.empty())) {
        machine.input.push_back(pending_.front().event);
        pending_.pop_front();
        fed = true;
    }
    // What the user did is new to the program, which must look before the
    // machine may take it for idle again.
    if (fed)
        machine.note_change();
    if (!paste_told_ && std::none_of(pending_.begin(), pending_.end(), [](const PendingInput &p) { return p.pasted; })) {
        paste_told_ = true;
        std::vector<web::ViewerId> ids = server_->viewers();
        if (!ids.empty())
            server_->send(ids.front(), "pasted", true);
    }
    return fed;
}

// Tell every viewer when a tone starts or the speaker falls silent: the
// machine's own program drives the speaker, or a program it started, in
// the shared memory.
void WebFrontEnd::tell_tone(const Machine &machine)
{
    const SpeakerState &speaker = machine.speaker.state();
    Tone now{speaker.frequency, speaker.frequency ? speaker.tone_start : 0};
    if (now == tone_told_)
        return;
    tone_told_ = now;
    for (web::ViewerId id : server_->viewers())
        server_->send(id, "tone " + std::to_string(now.frequency), true);
}

void WebFrontEnd::beep()
{
    if (machine_ && !ended_)
        tell_tone(*machine_);
}

void WebFrontEnd::silence()
{
    if (machine_ && !ended_)
        tell_tone(*machine_);
}

// Send each viewer what changed, when it has taken its last update and a
// frame's time has passed; a waiting program that drew too soon after the
// last update gets a timer, so its screen still goes out.
void WebFrontEnd::show(Machine &machine, bool waiting)
{
    tell_tone(machine);
    if (viewers_.empty())
        return;
    Screen screen = capture_screen(machine.memory, machine.mouse);
    for (auto &[id, viewer] : viewers_)
        show_to(id, viewer, screen, waiting);
}

void WebFrontEnd::show_to(web::ViewerId id, ViewerState &viewer, const Screen &screen, bool waiting)
{
    if (!server_->ready_to_send(id))
        return;
    Clock::time_point now = Clock::now();
    if (now - viewer.last_update < update_interval) {
        if (waiting && !timer_armed_) {
            timer_armed_ = true;
            timer_.expires_at(viewer.last_update + update_interval);
            timer_.async_wait([this](boost::system::error_code) { timer_armed_ = false; });
        }
        return;
    }
    std::string update = viewer.encoder.update(screen);
    if (update.empty())
        return;
    server_->send(id, viewer.compressor.compress(update));
    viewer.last_update = now;
}

void WebFrontEnd::pump(Machine &machine)
{
    if (ended_)
        return;
    machine_ = &machine;
    io_.restart();
    io_.poll();
    feed_input(machine);
    show(machine, false);
}

// Sleep until the page says something, a write is done or an update is due;
// a paste still going in needs no sleep.
void WebFrontEnd::wait_for_input(Machine &machine)
{
    if (ended_)
        return machine.end_for_want_of_input();
    machine_ = &machine;
    if (feed_input(machine))
        return;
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
        feed_input(machine);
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
        tell_tone(*machine_);
        Screen screen = capture_screen(machine_->memory, machine_->mouse);
        for (auto &[id, viewer] : viewers_) {
            std::string update = viewer.encoder.update(screen);
            if (!update.empty())
                server_->send(id, viewer.compressor.compress(update));
        }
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

// What a link asks for by name to take the web view into a program
// (front_ends.cpp says why).
extern "C" const char ks_pc_web_front_end = 1;

// The io_context's epoll and its wake-up eventfd, and the listening socket,
// each take a descriptor: with too few left the view cannot start, and the
// program says so and ends.
std::unique_ptr<FrontEnd> make_web_front_end(const Settings &settings)
{
    try {
        return std::make_unique<WebFrontEnd>(settings);
    } catch (const boost::system::system_error &e) {
        refuse("KS_PC=web: cannot start the web view: " + e.code().message());
    }
}

} // namespace pc

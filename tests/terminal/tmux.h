// A tmux server of the test's own: one pane of a given size running a plain
// shell, keys sent as a user types them, and the pane read back as text and
// as styled cells.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tmuxtest {

// How one cell of the pane is drawn: colours -1 are the terminal's defaults.
struct Style {
    int fg = -1, bg = -1;
    bool bold = false, underline = false, reverse = false;
    bool operator==(const Style &) const = default;
};

std::string describe(const Style &style);

struct Cell {
    std::string text; // one character, UTF-8
    Style style;
};

// The rows of `capture-pane -e` output, each a list of cells.
std::vector<std::vector<Cell>> parse_styled(std::string_view captured);

class Tmux {
public:
    Tmux(int cols, int rows);
    ~Tmux();
    Tmux(const Tmux &) = delete;
    Tmux &operator=(const Tmux &) = delete;

    // A file in the test's own directory, which goes when the server does.
    std::string file(const std::string &name) const { return dir_ + "/" + name; }

    // Run a tmux command against this server; its standard output.
    std::string command(const std::vector<std::string> &args);

    void type(const std::string &text);                  // literally, character by character
    void keys(std::initializer_list<std::string> names);  // tmux key names: Enter, Up, C-c, M-x ...
    void bytes(const std::vector<unsigned char> &raw);    // as the terminal would send them
    void resize(int cols, int rows);

    std::string screen();                   // the pane's text, wrapped lines joined
    std::vector<std::string> rows();        // the pane's text, row by row, every cell
    std::vector<std::vector<Cell>> cells(); // the pane's cells with their styles, every cell
    Cell cell(int row, int col);            // one of them; an empty one beyond the pane
    std::string format(const std::string &format); // a tmux format of the pane, such as #{cursor_x}

    // Poll until ok() holds; false, with a failure naming what and showing the
    // pane, when it does not within the timeout.
    bool wait_until(const std::function<bool()> &ok, const std::string &what);
    bool wait_for_text(const std::string &text);
    bool wait_for_format(const std::string &format, const std::string &expected);

private:
    std::string dir_;
    std::string socket_;
    std::string config_;
};

} // namespace tmuxtest

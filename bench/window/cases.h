// The cases of the window benchmarks, written once for either side (kslib or
// ncurses): the scene each one builds and the work one iteration does.
#pragma once

#include "cell.h"

#include <functional>
#include <string>
#include <vector>

namespace scenes {

enum class Work {
    show_hide_80x24,  // show and hide a framed 80 x 24 window over a full screen
    show_hide_63x15,  // the same with a 63 x 15 window
    print_line,       // a 60-character line into a 63 x 15 window that scrolls every line
    print_line_newer, // the same with a newer window shown elsewhere
    cell,             // one cell of a window, with `windows` newer shown ones
    cell_alone,       // one cell of the newest window, nothing composed after it
    make_frame,       // make, colour, clear and frame an 80 x 24 window, and give it back
    menu_move,        // move the highlight of a 7-item menu one item down or up
    menu_draw,        // draw the whole menu, the first item highlighted
};

struct Case {
    std::string name;
    Work work;
    int windows = 0;     // newer shown windows, for Work::cell
    bool covering = false; // whether the newest of them covers the cell
    bool output = false;   // ncurses works out the terminal output each time
};

// Every case of the benchmark table, in its order.
inline std::vector<Case> all_cases()
{
    std::vector<Case> cases = {
        {"show+hide 80x24", Work::show_hide_80x24},
        {"show+hide 63x15", Work::show_hide_63x15},
        {"print line, scrolls", Work::print_line},
        {"print line, scrolls, newer window shown", Work::print_line_newer},
        {"one cell, 64 newer windows not covering", Work::cell, 64, false},
        {"one cell, uncovered, no newer windows", Work::cell_alone},
        {"make+colour+clear+frame 80x24", Work::make_frame},
        {"menu: move highlight", Work::menu_move},
        {"menu: draw whole menu", Work::menu_draw},
    };
    for (int n : {0, 1, 4, 16, 64, 256})
        for (bool covering : {false, true})
            if (n > 0 || !covering)
                cases.push_back({"one cell, " + std::to_string(n) + " newer, " + (covering ? "covering" : "not covering"),
                                 Work::cell, n, covering});
    for (const char *name : {"show+hide 80x24", "show+hide 63x15", "print line, scrolls", "menu: move highlight"})
        for (Case c : std::vector<Case>(cases))
            if (c.name == name) {
                c.name += " +doupdate";
                c.output = true;
                cases.push_back(c);
            }
    return cases;
}

inline const char sixty[] = "The quick brown fox jumps over the lazy dog, again and again";
static_assert(sizeof sixty == 61);

// The scene of a case and the work of one iteration, on side S.
template <class S>
class Scene {
public:
    Scene(S &side, const Case &c) : side_(side), case_(c)
    {
        int below = side.add(0, 0, rows, cols, '.', 0, false);
        side.show(below);
        switch (c.work) {
        case Work::show_hide_80x24:
            target_ = side.add(1, 0, 24, 80, 'A', 1, true);
            break;
        case Work::show_hide_63x15:
            target_ = side.add(5, 8, 15, 63, 'B', 2, true);
            break;
        case Work::print_line:
        case Work::print_line_newer:
            target_ = side.add(5, 8, 15, 63, ' ', 1, true);
            side.show(target_);
            side.to_last_line(target_);
            if (c.work == Work::print_line_newer)
                side.show(side.add(0, 0, 4, 6, 'N', 3, true));
            break;
        case Work::cell:
        case Work::cell_alone:
            target_ = side.add(0, 0, 5, 10, 'C', 1, true);
            side.show(target_);
            for (int i = 0; i < c.windows; i++) {
                bool covers = c.covering && i == c.windows - 1;
                side.show(covers ? side.add(0, 0, 3, 3, 'V', 5, false)
                                 : side.add(10 + i % 13, 12 + (i * 7) % 66, 3, 3, 'W', 4, false));
            }
            break;
        case Work::make_frame:
            break;
        case Work::menu_move:
        case Work::menu_draw:
            target_ = side.add(5, 30, 9, 16, ' ', 1, true);
            side.show(target_);
            side.make_menu(target_, 1, 4);
            side.draw_menu();
            break;
        }
        side.compose();
    }

    void step()
    {
        switch (case_.work) {
        case Work::show_hide_80x24:
        case Work::show_hide_63x15:
            side_.show(target_);
            side_.compose();
            finish();
            side_.hide(target_);
            side_.compose();
            break;
        case Work::print_line:
        case Work::print_line_newer:
            side_.print_line(target_, sixty);
            side_.compose();
            break;
        case Work::cell:
            side_.put(target_, 1, 1, (ch_ ^= 1) ? 'x' : 'y');
            side_.compose();
            break;
        case Work::cell_alone:
            side_.put(target_, 1, 1, (ch_ ^= 1) ? 'x' : 'y');
            break;
        case Work::make_frame:
            S::make_and_release(24, 80, 1);
            break;
        case Work::menu_move:
            side_.move_highlight();
            side_.compose();
            break;
        case Work::menu_draw:
            side_.draw_menu();
            side_.compose();
            break;
        }
        finish();
    }

private:
    void finish()
    {
        if (case_.output)
            side_.output();
    }

    S &side_;
    Case case_;
    int target_ = 0;
    int ch_ = 0;
};

// The composed screen after `steps` iterations of a case on either side.
std::vector<Cell> kslib_screen_after(const Case &c, int steps);
std::vector<Cell> ncurses_screen_after(const Case &c, int steps);

// Registers every case of one side with Google Benchmark, named "SIDE/case".
void register_kslib_benchmarks();
void register_ncurses_benchmarks();

} // namespace scenes

// The scenes of the window benchmarks built with ncurses' panel and menu
// libraries, on a 25 x 80 terminal that writes to /dev/null: it pays for
// composing the panels (update_panels) and, where asked, for working out the
// output (doupdate), never for a real terminal.
#pragma once

#include "cell.h"

#include <curses.h>
#include <menu.h>
#include <panel.h>

#include <cstdio>
#include <cstdlib>

namespace scenes {

class Ncurses {
public:
    Ncurses()
    {
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out_ = std::fopen("/dev/null", "w");
        in_ = std::fopen("/dev/null", "r");
        screen_ = newterm("xterm-256color", out_, in_);
        start_color();
        for (int bg = 0; bg < 8; bg++)
            init_pair(static_cast<short>(bg + 1), COLOR_WHITE, static_cast<short>(bg));
        curs_set(0);
    }
    ~Ncurses()
    {
        if (menu_) {
            unpost_menu(menu_);
            free_menu(menu_);
            for (ITEM *item : items_)
                if (item)
                    free_item(item);
        }
        for (PANEL *p : panels_)
            del_panel(p);
        for (WINDOW *w : subwindows_)
            delwin(w);
        for (WINDOW *w : windows_)
            delwin(w);
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }
    Ncurses(const Ncurses &) = delete;
    Ncurses &operator=(const Ncurses &) = delete;

    static chtype colour(int bg) { return COLOR_PAIR(bg + 1) | A_BOLD; }

    int add(int row, int col, int height, int width, char fill, int bg, bool frame)
    {
        WINDOW *w = newwin(height, width, row, col);
        wbkgdset(w, ' ' | colour(bg));
        werase(w);
        for (int r = 0; r < height; r++)
            for (int c = 0; c < width; c++)
                mvwaddch(w, r, c, static_cast<chtype>(fill) | colour(bg));
        if (frame)
            box(w, 0, 0);
        PANEL *p = new_panel(w);
        hide_panel(p);
        windows_.push_back(w);
        panels_.push_back(p);
        text_.push_back(nullptr);
        return static_cast<int>(windows_.size()) - 1;
    }

    void show(int k) { show_panel(panels_[k]); }
    void hide(int k) { hide_panel(panels_[k]); }
    void compose() { update_panels(); }

    void put(int k, int r, int c, char ch) { mvwaddch(windows_[k], r, c, static_cast<chtype>(ch)); }

    // Text goes into a scrolling window inside the frame, 13 x 60 for a 15 x 63
    // window: the columns kslib writes text in (59) and the margin after them.
    void to_last_line(int k)
    {
        int height = getmaxy(windows_[k]), width = getmaxx(windows_[k]);
        WINDOW *text = derwin(windows_[k], height - 2, width - 3, 1, 2);
        scrollok(text, TRUE);
        syncok(text, TRUE); // changes reach the framed window that the panel composes
        wmove(text, height - 3, 0);
        subwindows_.push_back(text);
        text_[k] = text;
    }

    void print_line(int k, const char *text)
    {
        waddnstr(text_[k], text, getmaxx(text_[k]) - 1);
        waddch(text_[k], '\n');
    }

    static void make_and_release(int height, int width, int bg)
    {
        WINDOW *w = newwin(height, width, 1, 0);
        wbkgdset(w, ' ' | colour(bg));
        werase(w);
        box(w, 0, 0);
        delwin(w);
    }

    void make_menu(int k, int bg, int hl_bg)
    {
        for (int n = 1; n <= menu_items; n++)
            names_.push_back(item_text(n));
        for (int n = 1; n <= menu_items; n++)
            items_.push_back(new_item(names_[n - 1].c_str(), ""));
        items_.push_back(nullptr);
        menu_ = new_menu(items_.data());
        set_menu_opts(menu_, O_ONEVALUE);
        set_menu_mark(menu_, "");
        set_menu_format(menu_, menu_items, 1);
        set_menu_fore(menu_, colour(hl_bg));
        set_menu_back(menu_, colour(bg));
        set_menu_grey(menu_, colour(bg));
        set_menu_win(menu_, windows_[k]);
        WINDOW *sub = derwin(windows_[k], menu_items, static_cast<int>(names_[0].size()), 1, 2);
        subwindows_.push_back(sub);
        set_menu_sub(menu_, sub);
    }

    void draw_menu()
    {
        unpost_menu(menu_);
        set_current_item(menu_, items_[0]);
        post_menu(menu_);
        down_ = true;
    }

    void move_highlight()
    {
        menu_driver(menu_, down_ ? REQ_DOWN_ITEM : REQ_UP_ITEM);
        down_ = !down_;
    }

    void output() { doupdate(); }

    // The composed screen as update_panels leaves it, before any output.
    static Cell cell(int y, int x)
    {
        chtype c = mvwinch(newscr, y, x);
        short fg = 0, bg = 0;
        pair_content(static_cast<short>(PAIR_NUMBER(c)), &fg, &bg);
        int ch = static_cast<int>(c & A_CHARTEXT);
        if (c & A_ALTCHARSET)
            ch = box_glyph(ch);
        return {ch, fg + ((c & A_BOLD) ? 8 : 0), bg};
    }

private:
    // The line-drawing characters of the alternate set as code page 437 has them.
    static int box_glyph(int ch)
    {
        switch (ch) {
        case 'l': return 0xDA;
        case 'k': return 0xBF;
        case 'm': return 0xC0;
        case 'j': return 0xD9;
        case 'q': return 0xC4;
        case 'x': return 0xB3;
        default: return ch;
        }
    }

    FILE *out_ = nullptr;
    FILE *in_ = nullptr;
    SCREEN *screen_ = nullptr;
    std::vector<WINDOW *> windows_;
    std::vector<WINDOW *> subwindows_;
    std::vector<WINDOW *> text_;
    std::vector<PANEL *> panels_;
    std::vector<std::string> names_;
    std::vector<ITEM *> items_;
    MENU *menu_ = nullptr;
    bool down_ = true;
};

} // namespace scenes

// The scenes of the window benchmarks built with kslib on a headless machine.
#pragma once

#include "cell.h"
#include "kslib.h"
#include "testing.h"

#include <cstdlib>

namespace scenes {

class Kslib {
public:
    Kslib()
    {
        pc::test::reset();
        release_all();
    }
    ~Kslib() { release_all(); }
    Kslib(const Kslib &) = delete;
    Kslib &operator=(const Kslib &) = delete;

    // A window filled with fill on background colour bg (white text), framed
    // in single lines when asked; hidden. Its number is returned.
    int add(int row, int col, int height, int width, char fill, int bg, bool frame)
    {
        WINDOW *wn = wn_make(static_cast<int16_t>(row), static_cast<int16_t>(col), static_cast<int16_t>(height),
                             static_cast<int16_t>(width));
        int16_t att = mk_att(static_cast<int16_t>(bg), 15);
        wn_wnclr(wn, att);
        wn_bclr(wn, att);
        wn_clear(wn);
        for (int r = 0; r < height; r++)
            for (int c = 0; c < width; c++)
                wn_char(wn, static_cast<int16_t>(r), static_cast<int16_t>(c), att, fill);
        if (frame)
            wn_mkbdr(wn, &bdr_ln);
        windows_.push_back(wn);
        return static_cast<int>(windows_.size()) - 1;
    }

    void show(int k) { wn_dsply(windows_[k]); }
    void hide(int k) { wn_hide(windows_[k]); }
    void compose() {}
    void output() {}

    // Window k's cell at window position (r, c).
    void put(int k, int r, int c, char ch)
    {
        wn_char(windows_[k], static_cast<int16_t>(r), static_cast<int16_t>(c), windows_[k]->clr->txt_att, ch);
    }

    // Text output into window k goes to the start of its last interior line.
    void to_last_line(int k) { wn_csr(windows_[k], static_cast<int16_t>(windows_[k]->height - 3), 0); }

    // A line of text and a line feed, at the last line, so that it scrolls.
    void print_line(int k, const char *text) { wn_printf(windows_[k], "%s\n", text); }

    // Make, colour, clear and frame a window of height x width, and give it back.
    static void make_and_release(int height, int width, int bg)
    {
        WINDOW *wn = wn_make(1, 0, static_cast<int16_t>(height), static_cast<int16_t>(width));
        int16_t att = mk_att(static_cast<int16_t>(bg), 15);
        wn_wnclr(wn, att);
        wn_bclr(wn, att);
        wn_clear(wn);
        wn_mkbdr(wn, &bdr_ln);
        unlink(wn);
    }

    // A menu of 7 items in window k, one per interior line from window column 2.
    void make_menu(int k, int bg, int hl_bg)
    {
        menu_ = make_mnu(windows_[k]);
        int16_t att = mk_att(static_cast<int16_t>(bg), 15);
        int16_t hl_att = mk_att(static_cast<int16_t>(hl_bg), 15);
        for (int n = 1; n <= menu_items; n++) {
            texts_.push_back(item_text(n));
        }
        for (int n = 1; n <= menu_items; n++)
            make_item(static_cast<int16_t>(n), 1, att, hl_att, texts_[n - 1].c_str(), nullptr, 'I', att, menu_);
    }

    // The whole menu, the first item highlighted, as the menu loop begins.
    void draw_menu()
    {
        mnu_dsply(menu_);
        active_dsply(menu_, 1);
        current_ = 1;
    }

    // What one Down (then, from the second item, one Up) key does to the highlight.
    void move_highlight()
    {
        int next = current_ == 1 ? 2 : 1;
        inactive_dsply(menu_, static_cast<int16_t>(current_));
        active_dsply(menu_, static_cast<int16_t>(next));
        current_ = next;
    }

    static Cell cell(int y, int x)
    {
        uint16_t c = pc::test::cell(y, x);
        return {c & 0xFF, (c >> 8) & 0x0F, (c >> 12) & 0x0F};
    }

private:
    static void unlink(WINDOW *wn)
    {
        listtail = wn->prev;
        if (listtail)
            listtail->next = nullptr;
        else
            listhead = nullptr;
        std::free(wn->save);
        std::free(wn->csr);
        std::free(wn->clr);
        std::free(wn);
    }

    void release_all()
    {
        while (listtail)
            unlink(listtail);
        windows_.clear();
        if (menu_) {
            for (ITEM *item = menu_->items; item;) {
                ITEM *next = item->next;
                std::free(item);
                item = next;
            }
            std::free(menu_);
            menu_ = nullptr;
        }
    }

    std::vector<WINDOW *> windows_;
    std::vector<std::string> texts_;
    MENU *menu_ = nullptr;
    int current_ = 1;
};

} // namespace scenes

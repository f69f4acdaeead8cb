// Random sequences of window operations on overlapping windows, each step
// checked against a simple model: every window's own contents and the screen
// beneath, composed in stacking order.
//
// KS_MODEL_SEED and KS_MODEL_SEQUENCES choose another seed and length.
#include "fixture.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kstest::cell;

constexpr int rows = 25;
constexpr int cols = 80;
constexpr int steps_per_sequence = 30;
constexpr size_t max_windows = 7;

BORDER *const border_sets[] = {&bdr_ln, &bdr_dln, &bdr_sln, &bdr_12n, &bdr_21n, &bdr_110ln, &bdr_220ln};

// One window as the model sees it: its own cells and its text state.
struct ModelWindow {
    WINDOW *real = nullptr;
    int row = 0, col = 0, height = 0, width = 0, margin = 1;
    bool shown = false;
    int line = 0, csr_col = 0, txt_att = 0x0F;
    std::vector<uint16_t> own;

    uint16_t &at(int r, int c) { return own[r * width + c]; }
    uint16_t at(int r, int c) const { return own[r * width + c]; }
    bool covers(int y, int x) const { return y >= row && y < row + height && x >= col && x < col + width; }
};

class Model {
public:
    explicit Model(std::vector<uint16_t> beneath) : beneath_(std::move(beneath)) {}

    std::vector<ModelWindow> windows;

    // The cell at a screen position with only the windows below `below` counted.
    uint16_t composed(int y, int x, size_t below) const
    {
        for (size_t i = below; i-- > 0;)
            if (windows[i].shown && windows[i].covers(y, x))
                return windows[i].at(y - windows[i].row, x - windows[i].col);
        return beneath_[y * cols + x];
    }

    std::vector<uint16_t> screen() const
    {
        std::vector<uint16_t> cells(rows * cols);
        for (int y = 0; y < rows; y++)
            for (int x = 0; x < cols; x++)
                cells[y * cols + x] = composed(y, x, windows.size());
        return cells;
    }

private:
    std::vector<uint16_t> beneath_;
};

// ---- The model's view of each operation ---------------------------------------

void model_frame(ModelWindow &w, const BORDER &b, int att, const WN_TITLE *title, int ttl_att)
{
    int bottom = w.height - 1, right = w.width - 1;
    w.at(0, 0) = cell(att, b.top_left);
    w.at(0, right) = cell(att, b.top_right);
    for (int r = 1; r < bottom; r++)
        w.at(r, 0) = w.at(r, right) = cell(att, b.vertical);
    w.at(bottom, 0) = cell(att, b.bottom_left);
    w.at(bottom, right) = cell(att, b.bottom_right);
    for (int c = 1; c < right; c++)
        w.at(0, c) = w.at(bottom, c) = cell(att, b.horizontal);
    if (title)
        for (size_t j = 0; j <= std::strlen(title->text); j++)
            w.at(0, title->col + static_cast<int>(j)) = cell(ttl_att, title->text[j]);
}

void model_blank_row(ModelWindow &w, int row, int from, int to)
{
    for (int c = from; c <= to; c++)
        w.at(row, c) = cell(w.txt_att, ' ');
}

void model_scroll(ModelWindow &w, bool up, bool newest)
{
    int h = w.height, wd = w.width, m = w.margin;
    if (newest && w.shown && h > 3) {
        int left = m, right = wd - 2 * m;
        if (up) {
            for (int r = 1; r < h - 2; r++)
                for (int c = left; c <= right; c++)
                    w.at(r, c) = w.at(r + 1, c);
            model_blank_row(w, h - 2, left, right);
        } else {
            for (int r = h - 2; r > 1; r--)
                for (int c = left; c <= right; c++)
                    w.at(r, c) = w.at(r - 1, c);
            model_blank_row(w, 1, left, right);
        }
        return;
    }
    if (up) {
        for (int r = 2; r <= h - 2; r++)
            for (int c = m; c <= wd - m - 2; c++)
                w.at(r - 1, c) = w.at(r, c);
        model_blank_row(w, h - 2, 1, wd - 2);
    } else {
        for (int r = h - 3; r >= 1; r--)
            for (int c = 1; c <= wd - 2; c++)
                w.at(r + 1, c) = w.at(r, c);
        model_blank_row(w, 1, 1, wd - 2);
    }
}

bool model_in_text_area(const ModelWindow &w, int col)
{
    return w.line >= 0 && w.line <= w.height - 3 && col >= w.margin && col <= w.width - w.margin - 3;
}

void model_print(ModelWindow &w, const std::string &text, bool newest)
{
    for (char ch : text) {
        if (ch == '\t') {
            do {
                if (model_in_text_area(w, w.csr_col))
                    w.at(w.line + 1, w.csr_col + 1) = cell(w.txt_att, ' ');
                w.csr_col++;
            } while (w.csr_col % 4 != 0 && w.margin + w.csr_col < w.width - w.margin);
        } else if (ch == '\n') {
            if (w.line == w.height - 3)
                model_scroll(w, true, newest);
            else
                w.line++;
            w.csr_col = w.margin;
        } else {
            if (w.csr_col < w.margin)
                w.csr_col = w.margin;
            if (w.csr_col + 1 < w.width - w.margin - 1) {
                w.at(w.line + 1, w.csr_col + 1) = cell(w.txt_att, ch);
                w.csr_col++;
            }
        }
    }
}

// ---- Driving the library and the model together -------------------------------

class Sequence {
public:
    Sequence(uint32_t seed, std::vector<uint16_t> beneath) : random_(seed), model_(std::move(beneath)) {}

    // One random operation on the library and the model; what it was.
    std::string step()
    {
        if (model_.windows.empty())
            return make();
        switch (pick(0, 9)) {
        case 0:
            return model_.windows.size() < max_windows ? make() : show();
        case 1:
        case 2:
            return show();
        case 3:
            return hide();
        case 4:
            return write();
        case 5:
            return clear();
        case 6:
            return frame();
        case 7:
        case 8:
            return print();
        default:
            return scroll();
        }
    }

    // The first difference between the library and the model, or "".
    std::string mismatch() const
    {
        std::vector<uint16_t> expected = model_.screen();
        std::vector<uint16_t> actual = pc::test::screen_cells();
        for (int i = 0; i < rows * cols; i++)
            if (expected[i] != actual[i])
                return describe("screen", i / cols, i % cols, expected[i], actual[i]);
        for (size_t k = 0; k < model_.windows.size(); k++) {
            const ModelWindow &w = model_.windows[k];
            for (int r = 0; r < w.height; r++) {
                for (int c = 0; c < w.width; c++) {
                    std::string where = "window " + std::to_string(k);
                    if (!w.shown && w.real->save[r * w.width + c] != w.at(r, c))
                        return describe(where + " hidden", r, c, w.at(r, c), w.real->save[r * w.width + c]);
                    if (!w.shown)
                        continue;
                    uint16_t got = wn_getch(w.real, static_cast<int16_t>(r), static_cast<int16_t>(c));
                    if (got != w.at(r, c))
                        return describe(where + " read", r, c, w.at(r, c), got);
                    uint16_t beneath = model_.composed(w.row + r, w.col + c, k);
                    if (w.real->save[r * w.width + c] != beneath)
                        return describe(where + " beneath", r, c, beneath, w.real->save[r * w.width + c]);
                }
            }
        }
        return "";
    }

private:
    static std::string describe(const std::string &where, int r, int c, uint16_t expected, uint16_t actual)
    {
        std::ostringstream out;
        out << where << " at " << r << "," << c << ": expected " << std::hex << expected << ", got " << actual;
        return out.str();
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    ModelWindow &any_window() { return model_.windows[pick(0, static_cast<int>(model_.windows.size()) - 1)]; }

    bool is_newest(const ModelWindow &w) const { return &w == &model_.windows.back(); }

    std::string make()
    {
        ModelWindow w;
        w.height = pick(3, 12);
        w.width = pick(3, 30);
        w.row = pick(0, rows - w.height);
        w.col = pick(0, cols - w.width);
        w.real = wn_make(static_cast<int16_t>(w.row), static_cast<int16_t>(w.col), static_cast<int16_t>(w.height),
                         static_cast<int16_t>(w.width));
        w.own.assign(static_cast<size_t>(w.height * w.width), cell(0x0F, ' '));
        model_frame(w, bdr_ln, 0x0F, nullptr, 0);
        if (w.width >= 7 && pick(0, 1)) {
            w.margin = 2;
            wn_margin(w.real, 2);
        }
        w.csr_col = w.margin - 1;
        model_.windows.push_back(std::move(w));
        return "make";
    }

    std::string show()
    {
        ModelWindow &w = any_window();
        wn_dsply(w.real);
        w.shown = true;
        return "show";
    }

    std::string hide()
    {
        ModelWindow &w = any_window();
        wn_hide(w.real);
        w.shown = false;
        return "hide";
    }

    std::string write()
    {
        ModelWindow &w = any_window();
        int r = pick(0, w.height - 1), c = pick(0, w.width - 1);
        uint16_t value = static_cast<uint16_t>(pick(0, 0xFFFF));
        wn_char(w.real, static_cast<int16_t>(r), static_cast<int16_t>(c), value >> 8, value & 0xFF);
        w.at(r, c) = value;
        return "write";
    }

    std::string clear()
    {
        ModelWindow &w = any_window();
        w.txt_att = pick(0, 0xFF);
        wn_wnclr(w.real, static_cast<int16_t>(w.txt_att));
        wn_clear(w.real);
        std::fill(w.own.begin(), w.own.end(), cell(w.txt_att, ' '));
        return "clear";
    }

    std::string frame()
    {
        ModelWindow &w = any_window();
        BORDER *set = border_sets[pick(0, 6)];
        int att = pick(0, 0xFF);
        wn_bclr(w.real, static_cast<int16_t>(att));
        w.real->title = nullptr;
        if (pick(0, 1)) {
            WN_TITLE &title = titles_.emplace_back();
            std::string &text = title_texts_.emplace_back(static_cast<size_t>(pick(0, w.width - 2)), 'T');
            title.text = text.c_str();
            title.col = static_cast<int16_t>(pick(0, w.width - 1 - static_cast<int>(text.size())));
            w.real->title = &title;
            w.real->clr->ttl_att = static_cast<int16_t>(pick(0, 0xFF));
        }
        wn_mkbdr(w.real, set);
        model_frame(w, *set, att, w.real->title, w.real->clr->ttl_att);
        return "frame";
    }

    std::string print()
    {
        ModelWindow &w = any_window();
        if (pick(0, 1)) {
            w.line = pick(0, w.height - 3);
            w.csr_col = pick(0, w.width - 2);
            wn_csr(w.real, static_cast<int16_t>(w.line), static_cast<int16_t>(w.csr_col));
        }
        std::string text;
        static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789\t\n";
        for (int n = pick(1, 40); n > 0; n--)
            text += alphabet[pick(0, sizeof alphabet - 2)];
        wn_printf(w.real, "%s", text.c_str());
        model_print(w, text, is_newest(w));
        return "print";
    }

    std::string scroll()
    {
        ModelWindow &w = any_window();
        bool up = pick(0, 1);
        wn_scroll(w.real, up ? 200 : 0);
        model_scroll(w, up, is_newest(w));
        return up ? "scroll up" : "scroll down";
    }

    std::mt19937 random_;
    Model model_;
    std::deque<WN_TITLE> titles_;
    std::deque<std::string> title_texts_;
};

uint32_t setting(const char *name, uint32_t fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

std::vector<uint16_t> random_screen(std::mt19937 &random)
{
    std::vector<uint16_t> cells(rows * cols);
    for (uint16_t &c : cells)
        c = static_cast<uint16_t>(random());
    return cells;
}

TEST(OverlapModel, RandomSequencesKeepEveryCellWhereItBelongs)
{
    uint32_t seed = setting("KS_MODEL_SEED", 20261212);
    uint32_t sequences = setting("KS_MODEL_SEQUENCES", 2000);
    std::mt19937 seeds(seed);
    int mismatches = 0;
    std::string first;
    for (uint32_t n = 0; n < sequences && mismatches == 0; n++) {
        pc::test::reset();
        kstest::reset_library();
        std::vector<uint16_t> beneath = random_screen(seeds);
        for (int i = 0; i < rows * cols; i++)
            pc::test::set_cell(i / cols, i % cols, beneath[i]);
        Sequence sequence(seeds(), beneath);
        std::string history;
        for (int step = 0; step < steps_per_sequence; step++) {
            history += sequence.step() + " ";
            std::string difference = sequence.mismatch();
            if (!difference.empty()) {
                mismatches++;
                first = "sequence " + std::to_string(n) + " step " + std::to_string(step) + " (" + history +
                        "): " + difference;
                break;
            }
        }
    }
    kstest::reset_library();
    EXPECT_EQ(mismatches, 0) << "seed " << seed << ", " << first;
}

} // namespace

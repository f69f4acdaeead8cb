#include "terminal/writer.h"
#include "display/cp437.h"

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <vector>

namespace pc {

namespace {

// Terminal colour numbers of the PC's colours 0 to 7.
constexpr int pc_to_terminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The parameters of an SGR sequence ESC [ ... m, as written by a terminal's
// own strings; false when the string is something else.
bool sgr_parameters(const std::string &sequence, std::string &parameters)
{
    if (sequence.size() < 3 || sequence.compare(0, 2, "\033[") != 0 || sequence.back() != 'm')
        return false;
    std::string inside = sequence.substr(2, sequence.size() - 3);
    if (!std::all_of(inside.begin(), inside.end(), [](char c) { return (c >= '0' && c <= '9') || c == ';'; }))
        return false;
    parameters = inside.empty() ? "0" : inside;
    return true;
}

// The normal-colours string as a parameter 0 where it holds one: xterm's and
// tmux's also reset the character set, which the screen never changes.
std::string reset_parameter(const std::string &sgr0)
{
    if (sgr0.find("\033[m") != std::string::npos || sgr0.find("\033[0m") != std::string::npos)
        return "\033[0m";
    return sgr0;
}

// Several SGR sequences as one, when every one of them is plain SGR;
// otherwise all of them in turn.
std::string combined_sgr(const std::vector<std::string> &pieces)
{
    std::string joined, parameters;
    for (const std::string &piece : pieces) {
        if (!sgr_parameters(piece, parameters)) {
            std::string all;
            for (const std::string &p : pieces)
                all += p;
            return all;
        }
        joined += (joined.empty() ? "" : ";") + parameters;
    }
    return joined.empty() ? "" : "\033[" + joined + "m";
}

std::string repeated(const std::string &s, int times)
{
    std::string out;
    for (int i = 0; i < times; i++)
        out += s;
    return out;
}

// The shortest of the candidates that the terminal has; an empty candidate
// is one it lacks, and "" is returned when it lacks them all.
std::string shortest(std::initializer_list<std::string> candidates)
{
    const std::string *best = nullptr;
    for (const std::string &c : candidates)
        if (!c.empty() && (!best || c.size() < best->size()))
            best = &c;
    return best ? *best : "";
}

// A name as the terminal may show it: control characters would be taken
// for commands.
std::string printable(std::string name)
{
    for (char &c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return name;
}

} // namespace

int terminal_colour(int pc_colour)
{
    return pc_to_terminal[pc_colour & 7] + (pc_colour & 8);
}

// A glyph that the locale does not give one column (none should, in a UTF-8
// locale) would shift the rest of its row, so it shows as a question mark.
ScreenWriter::ScreenWriter(TerminalStrings strings, std::string program)
    : strings_(std::move(strings)), palette_(strings_.setaf.empty() ? Palette::none : palette_for(strings_.colours)),
      program_(printable(std::move(program)))
{
    strings_.sgr0 = reset_parameter(strings_.sgr0);
    for (int c = 0; c < 256; c++) {
        char32_t glyph = glyph_for_cp437(static_cast<uint8_t>(c));
        if (wcwidth(static_cast<wchar_t>(glyph)) != 1)
            glyph = U'?';
        append_utf8(glyphs_[c], glyph);
    }
}

void ScreenWriter::resize(int rows, int cols)
{
    rows_ = rows;
    cols_ = cols;
    origin_ = screen_origin(rows, cols);
    invalidate();
}

void ScreenWriter::invalidate()
{
    shown_.reset();
    cursor_look_.reset();
    notice_shown_ = false;
    row_ = col_ = -1;
}

ScreenWriter::Pen ScreenWriter::pen_for(uint16_t cell, bool monochrome) const
{
    CellLook look = look_for_attribute(static_cast<uint8_t>(cell >> 8), monochrome, palette_);
    Pen pen;
    if (look.foreground >= 0)
        pen.foreground = terminal_colour(look.foreground);
    if (look.background >= 0)
        pen.background = terminal_colour(look.background);
    pen.bold = look.bold;
    pen.underline = look.underline;
    pen.reverse = look.reverse;
    return pen;
}

// Attributes can only be switched off all together, by going back to normal
// colours; what stays on is set again in the same sequence.
std::string ScreenWriter::set_pen(const Pen &to)
{
    if (to == pen_)
        return {};
    Pen from = pen_;
    std::vector<std::string> pieces;
    bool reset = (from.bold && !to.bold) || (from.underline && !to.underline) || (from.reverse && !to.reverse) ||
                 (from.foreground >= 0 && to.foreground < 0) || (from.background >= 0 && to.background < 0);
    if (reset) {
        pieces.push_back(strings_.sgr0);
        from = Pen{};
    }
    if (to.bold && !from.bold)
        pieces.push_back(strings_.bold);
    if (to.underline && !from.underline)
        pieces.push_back(strings_.smul);
    if (to.reverse && !from.reverse)
        pieces.push_back(strings_.rev);
    if (to.foreground != from.foreground)
        pieces.push_back(expand(strings_.setaf, to.foreground));
    if (to.background != from.background)
        pieces.push_back(expand(strings_.setab, to.background));
    pen_ = to;
    return combined_sgr(pieces);
}

// Along the cursor's row: by a column number, by a count, step by step, or
// from the row's start.
std::string ScreenWriter::horizontal_move(int from_col, int to_col) const
{
    if (from_col == to_col)
        return {};
    int n = std::abs(to_col - from_col);
    int to_terminal_col = to_col + origin_->left;
    std::string absolute = expand(strings_.hpa, to_terminal_col);
    if (to_col > from_col)
        return shortest({absolute, expand(strings_.cuf, n), strings_.cuf1.empty() ? "" : repeated(strings_.cuf1, n)});
    std::string from_start = strings_.cr.empty() || to_terminal_col == 0 ? strings_.cr
                             : strings_.cuf.empty() ? ""
                                                    : strings_.cr + expand(strings_.cuf, to_terminal_col);
    return shortest({absolute, expand(strings_.cub, n), strings_.cub1.empty() ? "" : repeated(strings_.cub1, n),
                     from_start});
}

// The fewest bytes that take the cursor to (row, col). On its own row, the
// cells in between may simply be written again when they are in the colours
// the terminal has now.
std::string ScreenWriter::move(int row, int col, const Screen &screen) const
{
    if (row == row_ && col == col_)
        return {};
    std::string absolute = absolute_move(row, col);
    if (row_ < 0)
        return absolute;
    if (row == row_) {
        std::string rewrite;
        for (int c = col_; c < col; c++) {
            uint16_t cell = screen.cell(row, c);
            if (pen_for(cell, screen.monochrome()) != pen_ || skipped(row, c))
                return shortest({absolute, horizontal_move(col_, col)});
            rewrite += cell_text(cell, screen.monochrome());
        }
        return shortest({absolute, horizontal_move(col_, col), rewrite});
    }
    int n = std::abs(row - row_);
    std::string vertical =
        shortest({expand(strings_.vpa, row + origin_->top), expand(row > row_ ? strings_.cud : strings_.cuu, n)});
    if (vertical.empty())
        return absolute;
    return shortest({absolute, vertical + horizontal_move(col_, col)});
}

// The cursor addressed to the screen's cell (row, col) wherever the screen
// sits on the terminal.
std::string ScreenWriter::absolute_move(int row, int col) const
{
    return expand(strings_.cup, row + origin_->top, col + origin_->left);
}

// A terminal that scrolls as soon as its bottom right cell is written cannot
// have that cell drawn; the centred screen reaches it only on a terminal of
// exactly its size.
bool ScreenWriter::skipped(int row, int col) const
{
    return strings_.auto_margins && !strings_.newline_glitch && row + origin_->top == rows_ - 1 &&
           col + origin_->left == cols_ - 1;
}

// What a cell shows: its glyph, or a blank where the attribute hides it.
const std::string &ScreenWriter::cell_text(uint16_t cell, bool monochrome) const
{
    static const std::string blank = " ";
    bool invisible = look_for_attribute(static_cast<uint8_t>(cell >> 8), monochrome, palette_).invisible;
    return invisible ? blank : glyphs_[cell & 0xFF];
}

void ScreenWriter::put_cell(std::string &out, const Screen &screen, int row, int col)
{
    uint16_t cell = screen.cell(row, col);
    out += move(row, col, screen);
    Pen pen = pen_for(cell, screen.monochrome());
    out += set_pen(pen);
    out += cell_text(cell, screen.monochrome());
    row_ = row;
    col_ = col + 1;
    // At the last column the terminal's cursor waits to wrap: where it is
    // depends on the terminal, so the next move is an absolute one.
    if (col_ + origin_->left >= cols_)
        row_ = col_ = -1;
}

// Every cell when all, else those that differ from what is shown.
void ScreenWriter::draw_cells(std::string &out, const Screen &screen, bool all)
{
    for (int row = 0; row < screen_rows; row++)
        for (int col = 0; col < screen_cols; col++)
            if ((all || screen.cell(row, col) != shown_->cell(row, col)) && !skipped(row, col))
                put_cell(out, screen, row, col);
}

// The terminal's cursor where the screen shows one: a block where it covers
// half the cell or more, the normal cursor otherwise. A hidden cursor stays
// wherever the last cell left it.
void ScreenWriter::place_cursor(std::string &out, const Screen &screen)
{
    std::optional<ShownCursor> cursor = screen.shown_cursor();
    CursorLook look = !cursor ? CursorLook::hidden : screen.block_cursor() ? CursorLook::block : CursorLook::normal;
    if (cursor) {
        out += move(cursor->row, cursor->col, screen);
        row_ = cursor->row;
        col_ = cursor->col;
    }
    if (cursor_look_ == look)
        return;
    cursor_look_ = look;
    if (look == CursorLook::hidden)
        out += strings_.civis;
    else if (look == CursorLook::block && !strings_.cvvis.empty())
        out += strings_.cvvis;
    else
        out += strings_.cnorm;
}

// The program's name where the whole sentence fits the terminal's width,
// else the sizes alone, cut to the width as a last resort.
std::string ScreenWriter::notice(int width) const
{
    std::string needed = std::to_string(screen_cols) + "x" + std::to_string(screen_rows);
    std::string has = std::to_string(cols_) + "x" + std::to_string(rows_);
    std::string sentence = program_ + " needs at least " + needed + "; this terminal is " + has;
    if (int(sentence.size()) <= width)
        return sentence;
    return ("needs " + needed + ", this is " + has).substr(0, static_cast<size_t>(std::max(width, 0)));
}

// The notice in the middle of a cleared terminal, once until the terminal
// changes size or is taken back; nothing is drawn of the screen meanwhile.
std::string ScreenWriter::show_notice()
{
    if (notice_shown_)
        return {};
    notice_shown_ = true;
    int row = (rows_ - 1) / 2;
    bool last_cell_scrolls = strings_.auto_margins && !strings_.newline_glitch && row == rows_ - 1;
    std::string text = notice(cols_ - (last_cell_scrolls ? 1 : 0));
    int col = (cols_ - int(text.size())) / 2;
    std::string out = strings_.sgr0 + strings_.clear + expand(strings_.cup, row, col) + text;
    if (cursor_look_ != CursorLook::hidden)
        out += strings_.civis;
    pen_ = Pen{};
    row_ = col_ = -1;
    cursor_look_ = CursorLook::hidden;
    return out;
}

// Inside synchronized output where the terminal has it.
std::string ScreenWriter::synchronized(std::string out) const
{
    if (out.empty() || strings_.sync_begin.empty())
        return out;
    return strings_.sync_begin + out + strings_.sync_end;
}

// A repaint starts from a cleared screen in normal colours, so nothing of
// what was there before (another program's output, a bigger size) stays
// beside the PC screen.
std::string ScreenWriter::update(const Screen &screen)
{
    if (!origin_)
        return synchronized(show_notice());
    std::string out;
    bool repaint = !shown_ || shown_->monochrome() != screen.monochrome();
    if (repaint) {
        out += strings_.sgr0 + strings_.clear;
        pen_ = Pen{};
        // Clearing homes the cursor, to the screen's first cell where the
        // screen fills the terminal from its top left.
        row_ = col_ = *origin_ == ScreenOrigin{} ? 0 : -1;
    }
    draw_cells(out, screen, repaint);
    place_cursor(out, screen);
    shown_ = screen;
    return synchronized(std::move(out));
}

// A cell that shows nothing: a blank character on black.
bool ScreenWriter::plain_blank(uint16_t cell, bool monochrome) const
{
    uint8_t character = cell & 0xFF;
    bool blank = character == ' ' || character == 0 || character == 0xFF ||
                 look_for_attribute(static_cast<uint8_t>(cell >> 8), monochrome, palette_).invisible;
    Pen pen = pen_for(cell, monochrome);
    return blank && (pen.background <= 0) && !pen.reverse && !pen.underline;
}

std::string ScreenWriter::lines(const Screen &screen)
{
    auto line_end = [&](int row) {
        int end = screen_cols;
        while (end > 0 && plain_blank(screen.cell(row, end - 1), screen.monochrome()))
            end--;
        return end;
    };
    int rows = screen_rows;
    while (rows > 0 && line_end(rows - 1) == 0)
        rows--;
    std::string out = strings_.sgr0;
    pen_ = Pen{};
    for (int row = 0; row < rows; row++) {
        for (int col = 0, end = line_end(row); col < end; col++) {
            uint16_t cell = screen.cell(row, col);
            out += set_pen(pen_for(cell, screen.monochrome()));
            out += cell_text(cell, screen.monochrome());
        }
        out += set_pen(Pen{});
        out += "\r\n";
    }
    invalidate();
    return out;
}

} // namespace pc

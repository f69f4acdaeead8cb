/*
 * Writes and reads the recording's line format. The writers build one line per record: a screen is
 * an F line plus C lines for the cells that changed. The Reader walks the text line by line and
 * splits each line into words. It builds a Recording in which each screen starts as a copy of the
 * one before and is patched by the C lines that follow it. Its fail throws RecordingError with the
 * current line number.
 */
#include "recording.h"

#include <charconv>
#include <cstdio>

namespace pc {

namespace {

void append_cell(std::string &line, uint16_t cell)
{
    char hex[6];
    // Six bytes: a space, four digits and the terminating null.
    std::snprintf(hex, sizeof hex, " %04X", cell);
    line += hex;
}

// The cells of row that differ from before, as runs of "C" lines; a run
// goes on over up to two unchanged cells, which cost less than a new line.
void append_changed_runs(std::string &out, const Screen &screen, const Screen &before, int row)
{
    constexpr int bridged = 2;
    int col = 0;
    while (col < screen_cols) {
        if (screen.cell(row, col) == before.cell(row, col)) {
            col++;
            continue;
        }
        int end = col + 1; // one past the last changed cell of the run
        // Example: changed cells at 5 and 8 give end 6, then 9, as 8 is two past 6; changed cells
        // at 5 and 9 make two runs.
        for (int next = end; next < screen_cols && next - end <= bridged; next++)
            if (screen.cell(row, next) != before.cell(row, next))
                end = next + 1;
        out += "C " + std::to_string(row) + ' ' + std::to_string(col);
        for (int c = col; c < end; c++)
            append_cell(out, screen.cell(row, c));
        out += '\n';
        col = end;
    }
}

// The words of one line, split at single spaces.
std::vector<std::string_view> words_of(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t start = 0;
    // Running up to size, not below it, adds an empty word after a final space and gives an empty
    // line one empty word, so words[0] always exists; double spaces give empty words too, which
    // number rejects.
    while (start <= line.size()) {
        size_t space = line.find(' ', start);
        if (space == std::string_view::npos)
            space = line.size();
        words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

template <typename T> bool number(std::string_view word, T &value, int base = 10)
{
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The whole word must be the number; a minus sign passes only for signed types, whose callers
    // check the range.
    return !word.empty() && error == std::errc{} && end == word.data() + word.size();
}

bool in_range(int value, int low, int high)
{
    return value >= low && value <= high;
}

class Reader {
public:
    Recording read(std::string_view text)
    {
        if (!text.starts_with(recording_signature))
            throw RecordingError("not a recording: the first line is not \"" +
                                 std::string(recording_signature.substr(0, recording_signature.size() - 1)) + "\"");
        text.remove_prefix(recording_signature.size());
        line_number_ = 1;
        while (!text.empty()) {
            line_number_++;
            size_t end = text.find('\n');
            // A last line without a line feed is refused, as the writer ends every line with one.
            if (end == std::string_view::npos)
                fail("has no line feed at its end");
            read_line(words_of(text.substr(0, end)));
            text.remove_prefix(end + 1);
        }
        return std::move(recording_);
    }

private:
    [[noreturn]] void fail(const std::string &what) const
    {
        throw RecordingError("line " + std::to_string(line_number_) + " " + what);
    }

    int64_t time_of(std::string_view word)
    {
        int64_t time = 0;
        if (!number(word, time) || time < 0)
            fail("has no time");
        // One last time is shared by screens and inputs, so the order is checked across every
        // kind; C lines carry no time.
        if (time < last_time_)
            fail("goes back in time");
        last_time_ = time;
        return time;
    }

    int small_number(std::string_view word, int low, int high)
    {
        int value = 0;
        if (!number(word, value) || !in_range(value, low, high))
            fail("has a number out of range: \"" + std::string(word) + "\"");
        return value;
    }

    void read_line(const std::vector<std::string_view> &words)
    {
        std::string_view kind = words[0];
        // The count includes the kind word, which the field message leaves out.
        size_t sizes = kind == "F" ? 7 : kind == "K" ? 3 : kind == "P" || kind == "M" ? 5 : kind == "B" ? 2 : 0;
        if (kind == "C")
            return read_cells(words);
        if (sizes == 0)
            fail("is not a record");
        if (words.size() != sizes)
            fail("has " + std::to_string(words.size() - 1) + " fields, not " + std::to_string(sizes - 1));
        int64_t time = time_of(words[1]);
        if (kind == "F")
            return read_screen(time, words);
        // Kept as is for B, which has only its time.
        InputEvent event = InputEvent::user_break_key();
        if (kind == "K") {
            uint16_t key = 0;
            // Exactly four hex digits, in either case, though the writer uses upper case.
            if (words[2].size() != 4 || !number(words[2], key, 16))
                fail("has no key");
            event = InputEvent::keystroke(key);
        } else if (kind != "B") {
            auto row = static_cast<uint8_t>(small_number(words[2], 0, screen_rows - 1));
            auto col = static_cast<uint8_t>(small_number(words[3], 0, screen_cols - 1));
            auto buttons = static_cast<uint16_t>(small_number(words[4], 0, 7));
            event = kind == "P" ? InputEvent::press(row, col, buttons) : InputEvent::move(row, col, buttons);
        }
        recording_.inputs.push_back({time, event});
    }

    void read_screen(int64_t time, const std::vector<std::string_view> &words)
    {
        // A screen starts as the one before and its C lines patch it, matching the writer's diffs;
        // the first starts from Screen{}.
        Screen screen = recording_.screens.empty() ? Screen{} : recording_.screens.back().screen;
        int mode = small_number(words[2], 0, 255);
        if (mode != monochrome_mode && mode != colour_mode)
            fail("has a mode that is neither 3 nor 7");
        screen.mode = static_cast<uint8_t>(mode);
        screen.cursor = {small_number(words[3], 0, 255), small_number(words[4], 0, 255),
                         small_number(words[5], 0, 255), small_number(words[6], 0, 255)};
        recording_.screens.push_back({time, screen});
    }

    void read_cells(const std::vector<std::string_view> &words)
    {
        if (recording_.screens.empty())
            fail("has cells before any screen");
        if (words.size() < 4)
            fail("has no cells");
        int row = small_number(words[1], 0, screen_rows - 1), col = small_number(words[2], 0, screen_cols - 1);
        // The cells must fit the row: a run starting two columns before its end holds at most two.
        if (col + static_cast<int>(words.size() - 3) > screen_cols)
            fail("has cells past the end of the row");
        Screen &screen = recording_.screens.back().screen;
        for (size_t i = 3; i < words.size(); i++) {
            uint16_t cell = 0;
            if (words[i].size() != 4 || !number(words[i], cell, 16))
                fail("has a cell that is not four hex digits: \"" + std::string(words[i]) + "\"");
            screen.cells[row * screen_cols + col++] = cell;
        }
    }

    Recording recording_;
    // Starts at zero, so the first record's time only has to be non-negative.
    int64_t last_time_ = 0;
    int line_number_ = 0;
};

} // namespace

std::string format_recorded_screen(int64_t time, const Screen &screen, const std::optional<Screen> &before)
{
    const BiosCursor &cursor = screen.cursor;
    std::string out = "F " + std::to_string(time) + ' ' + std::to_string(screen.mode) + ' ' +
                      std::to_string(cursor.row) + ' ' + std::to_string(cursor.col) + ' ' +
                      std::to_string(cursor.start) + ' ' + std::to_string(cursor.end) + '\n';
    const Screen blank; // every cell 0000
    for (int row = 0; row < screen_rows; row++)
        append_changed_runs(out, screen, before ? *before : blank, row);
    return out;
}

std::string format_recorded_input(int64_t time, const InputEvent &event)
{
    std::string at = ' ' + std::to_string(time);
    auto place = [&] {
        return ' ' + std::to_string(event.row) + ' ' + std::to_string(event.col) + ' ' + std::to_string(event.buttons);
    };
    switch (event.kind) {
    case InputEvent::Kind::key: {
        char key[6];
        std::snprintf(key, sizeof key, " %04X", event.key);
        return "K" + at + key + '\n';
    }
    case InputEvent::Kind::mouse_press:
        return "P" + at + place() + '\n';
    case InputEvent::Kind::mouse_move:
        return "M" + at + place() + '\n';
    // Falls out of the switch to the B line below.
    case InputEvent::Kind::user_break:
        break;
    }
    return "B" + at + '\n';
}

Recording parse_recording(std::string_view text)
{
    // A new Reader per call, so line numbers and the last time start over.
    return Reader().read(text);
}

} // namespace pc

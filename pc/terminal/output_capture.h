// The program's standard output while the terminal shows the machine's
// screen: what it writes would land in the middle of the drawn screen and
// vanish with it, so it is kept in a file and written out on the terminal
// when the terminal is given back.
#pragma once

namespace pc {

class OutputCapture {
public:
    // terminal: a descriptor of the terminal that standard output was.
    explicit OutputCapture(int terminal);
    ~OutputCapture();
    OutputCapture(const OutputCapture &) = delete;
    OutputCapture &operator=(const OutputCapture &) = delete;

    // Standard output goes to the file from now on.
    void capture();

    // Standard output is the terminal again: for another program, or at the
    // end, when what was kept is written out by replay.
    void release();

    // Copy everything kept so far onto the terminal.
    void replay();

    // The file, for a signal handler to replay; -1 when there is none.
    int file() const { return file_; }

private:
    int terminal_;
    int file_ = -1;
};

} // namespace pc

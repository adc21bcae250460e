// A pseudo-terminal whose master side the test holds: a program runs on
// its slave side as on a user's terminal (its controlling terminal, on
// standard input, output and error), and the test types keys and reads what
// the program writes, or stops reading, as a stalled remote login does.
#pragma once

#include <termios.h>

#include <string>

#include "tests/support/child_process.h"

class PseudoTerminal {
public:
    // 80 by 25 cells, in the modes a new terminal has.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool opened() const { return master_ >= 0 && slave_ >= 0; }
    // The slave side's name: standard input a terminal on which nobody
    // types, as where a person starts the program.
    const std::string& name() const { return slave_name_; }
    // Streams that put a program on the terminal, in a session of its own.
    ChildStreams program_streams() const;

    // Keys as the terminal sends them; false when the terminal takes no
    // more input now.
    bool type(const std::string& bytes);
    // Reads what the program wrote until it holds text (true) or the
    // generous limit passes (false).
    bool read_until(const std::string& text);
    // Reads what is there without waiting.
    void read_available();
    // Everything read so far.
    const std::string& output() const { return output_; }
    // The terminal takes no more output: the program's writes wait.
    bool output_full() const;
    // The terminal's modes now.
    termios modes() const;

private:
    int master_ = -1;
    int slave_ = -1;   // held so that the terminal can be asked even when no program runs on it
    std::string slave_name_;
    std::string output_;
};

// The same modes, as tcgetattr gives them.
bool same_modes(const termios& a, const termios& b);

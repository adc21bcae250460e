// Taking the terminal for the text screen and giving it back.
#pragma once

#include <string>

// Raw mode (no echo, no canonical input, no signal keys, no flow control)
// and, as the first output, the alternate screen, no automatic wrap, a
// blank screen. The keys come from standard input, which must be a
// terminal; the screen is drawn on standard output when that is a terminal,
// otherwise on the controlling terminal. False when there is no terminal
// for either.
bool take_terminal();
// Raw mode and the alternate screen again after restore_terminal (the
// process has been stopped and continued); output that was waiting is
// dropped.
void take_terminal_back();
// Everything back as it was, also on a terminal that takes no output: the
// modes at once, the screen's sequences within half a second or, where the
// terminal takes nothing meanwhile, ahead of what still waits for it. Safe
// in a signal handler; does nothing the second time.
void restore_terminal();
// True when the screen is drawn on standard output, false when standard
// output goes elsewhere (a file, a pipe).
bool screen_on_standard_output();
// The terminal's size; false when it cannot be told.
bool terminal_size(int& columns, int& rows);

// Output never waits for the terminal: what it does not take at once
// waits, in order, for the next write_terminal or send_waiting_output. A
// terminal that has stopped reading (a stalled remote login) then holds no
// thread. One thread at a time (the front end's lock).
//
// Writes text after what waits, as far as the terminal takes it now.
void write_terminal(const std::string& text);
// Writes what waits as far as the terminal takes it now; true when nothing
// waits any more.
bool send_waiting_output();
// The descriptor to poll for POLLOUT while output waits.
int terminal_output_descriptor();

/*
 * Opens a pseudo-terminal pair, keeps the master non-blocking for the test and the slave open so
 * that its modes and free output space can be asked, and hands programs the slave by name. Output
 * read from the master accumulates in output_, which read_until searches after each
 * read_available.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

#include "tests/support/polling.h"

PseudoTerminal::PseudoTerminal() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, &size) != 0) return;
    slave_name_ = name;
    // Non-blocking lets read_available drain what is there and stop when nothing is left, instead
    // of waiting.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
}

ChildStreams PseudoTerminal::program_streams() const {
    ChildStreams streams;
    streams.input = slave_name_;
    streams.output = slave_name_;
    streams.prepare = [] {
        // setsid gives the child a session without a terminal, so TIOCSCTTY can make standard
        // input, the slave, its controlling terminal.
        if (setsid() < 0 || ioctl(STDIN_FILENO, TIOCSCTTY, 0) != 0) _exit(127);
    };
    return streams;
}

bool PseudoTerminal::type(const std::string& bytes) {
    return write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void PseudoTerminal::read_available() {
    char bytes[4096];
    ssize_t n;
    while ((n = read(master_, bytes, sizeof bytes)) > 0) output_.append(bytes, static_cast<size_t>(n));
}

bool PseudoTerminal::read_until(const std::string& text) {
    return wait_until([&] {
        read_available();
        return output_.find(text) != std::string::npos;
    });
}

bool PseudoTerminal::output_full() const {
    pollfd slave{slave_, POLLOUT, 0};
    // A zero-timeout poll returning 0 means the slave is not writable: its output buffer is full.
    return poll(&slave, 1, 0) == 0;
}

termios PseudoTerminal::modes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

#include "front_ends/terminal/terminal_mode.h"

#include "front_ends/terminal/terminal_sequences.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using std::chrono::steady_clock;

// How long giving the terminal back waits for a terminal that takes no
// output before it drops what waits for it.
constexpr std::chrono::milliseconds leave_wait{500};

termios saved_mode;
std::atomic<bool> terminal_taken{false};
int screen_fd = -1;   // the terminal the screen is drawn on, never waiting where it can be had so
bool screen_is_standard_output = false;
std::string waiting_output;   // drawn, not yet taken by the terminal

namespace ts = terminal_sequence;

// Alternate screen, no automatic wrap, cursor hidden, blank screen.
const std::string enter_bytes = ts::joined({ts::alternate_screen_on, ts::wrap_off, ts::cursor_hidden,
                                            ts::own_colours, ts::cursor_home, ts::screen_blank});
// Made before any signal can come, so a crash handler only writes it. CAN
// first: it ends any sequence that a crash, or output dropped, has cut short.
const std::string leave_bytes = ts::joined({ts::cancel, ts::own_colours, ts::cursor_shown, ts::wrap_on,
                                            ts::alternate_screen_off});

// Writes what of text the terminal takes without waiting; returns how much
// of it is done with: taken, or all of it when the terminal is gone.
std::size_t write_now(std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(screen_fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return done;
        return text.size();   // the terminal is gone
    }
    return done;
}

// Writes text, waiting for the terminal until the deadline; false when it
// has not taken all of it by then.
bool write_by(std::string_view text, steady_clock::time_point deadline) {
    for (;;) {
        text.remove_prefix(write_now(text));
        if (text.empty()) return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd output{screen_fd, POLLOUT, 0};
        poll(&output, 1, static_cast<int>(left.count()));
    }
}

termios raw_mode(termios mode) {
    mode.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    mode.c_oflag &= ~OPOST;
    mode.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    mode.c_cflag &= ~(CSIZE | PARENB);
    mode.c_cflag |= CS8;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

constexpr int screen_open_flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// An open file description of its own for the terminal on fd, whose writes
// never wait: the one fd shares with the shell keeps its blocking mode.
// Through /proc, or through /dev/tty where that is the same terminal (a
// user who may not open the device by its name); fd itself where neither
// can be had.
int description_of_its_own(int fd) {
    const int own = open(("/proc/self/fd/" + std::to_string(fd)).c_str(), screen_open_flags);
    if (own >= 0) return own;
    struct stat wanted {}, found {};
    const int controlling = open("/dev/tty", screen_open_flags);
    if (controlling >= 0 && fstat(fd, &wanted) == 0 && fstat(controlling, &found) == 0 &&
        wanted.st_rdev == found.st_rdev)
        return controlling;
    if (controlling >= 0) close(controlling);
    return fd;
}

// Standard output when it is a terminal; otherwise the controlling
// terminal, as full-screen programs draw on it when their output is
// redirected. -1 when there is none.
int open_screen_terminal() {
    screen_is_standard_output = isatty(STDOUT_FILENO);
    if (screen_is_standard_output) return description_of_its_own(STDOUT_FILENO);
    return open("/dev/tty", screen_open_flags);
}

bool enter_raw_mode() {
    termios raw = raw_mode(saved_mode);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
    terminal_taken.store(true);
    waiting_output.clear();
    write_terminal(enter_bytes);
    return true;
}

}  // namespace

bool take_terminal() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_mode) != 0) return false;
    screen_fd = open_screen_terminal();
    if (screen_fd < 0) return false;
    if (!enter_raw_mode()) {
        if (screen_fd != STDOUT_FILENO) close(screen_fd);
        return false;
    }
    std::atexit(restore_terminal);
    std::at_quick_exit(restore_terminal);   // the process's end (end_process)
    return true;
}

void take_terminal_back() {
    enter_raw_mode();
}

// The modes first, as they need no output. Keys left unread would
// otherwise reach the shell as typed commands. What waits for a terminal
// that takes nothing is dropped, so that the way back is the first thing it
// reads again.
void restore_terminal() {
    if (!terminal_taken.exchange(false)) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    tcflush(STDIN_FILENO, TCIFLUSH);
    if (write_by(leave_bytes, steady_clock::now() + leave_wait)) return;
    tcflush(screen_fd, TCOFLUSH);
    write_now(leave_bytes);
}

bool screen_on_standard_output() {
    return screen_is_standard_output;
}

bool terminal_size(int& columns, int& rows) {
    winsize size{};
    if (ioctl(screen_fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return false;
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

void write_terminal(const std::string& text) {
    waiting_output += text;
    send_waiting_output();
}

bool send_waiting_output() {
    waiting_output.erase(0, write_now(waiting_output));
    return waiting_output.empty();
}

int terminal_output_descriptor() {
    return screen_fd;
}

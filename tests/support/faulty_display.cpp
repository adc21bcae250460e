/*
 * Claims a free X display number through its lock file, listens on that number's Unix socket, and
 * runs one background thread that either relays each client to the real server's socket or accepts
 * a client and leaves it unanswered. The constructor sets display only after the socket listens,
 * so an empty display means no thread was started. The thread and the destructor share ending_,
 * and taken_ is written by the thread and read by the test.
 */
#include "tests/support/faulty_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

const std::string socket_folder = "/tmp/.X11-unix/X";

// The first display number from which on no server runs; its lock file,
// made here, keeps an X server from taking it meanwhile.
int claim_display_number(std::string& lock_path) {
    for (int number = 600; number < 700; ++number) {
        lock_path = "/tmp/.X" + std::to_string(number) + "-lock";
        // O_EXCL makes creation fail when the lock file already exists, so a number held by a
        // running server or another test is skipped.
        const int lock = ::open(lock_path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (lock < 0) continue;
        ::close(lock);
        // A socket without a lock means a server holds the number anyway, so the fresh lock is
        // removed and the search goes on.
        if (access((socket_folder + std::to_string(number)).c_str(), F_OK) != 0) return number;
        unlink(lock_path.c_str());
    }
    lock_path.clear();
    return -1;
}

sockaddr_un socket_address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zero-initialised sun_path keeps its last byte as the terminator; a longer path is cut
    // short.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

int connect_to(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = socket_address(path);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

bool pass_on(int from, int to) {
    char bytes[65536];
    const ssize_t n = read(from, bytes, sizeof bytes);
    // One read of up to 64 KiB, passed on whole; false on end of stream, a read error or a short
    // write, which ends that connection.
    return n > 0 && write(to, bytes, static_cast<size_t>(n)) == n;
}

}  // namespace

FaultyDisplay::FaultyDisplay(const std::string& server_display, DisplayFault fault) {
    const int number = claim_display_number(lock_path_);
    if (number < 0) return;
    socket_path_ = socket_folder + std::to_string(number);
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = socket_address(socket_path_);
    // On failure display stays empty, and the destructor still closes the listener and removes the
    // socket and lock paths.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0)
        return;
    display = ":" + std::to_string(number);
    // The thread copies server_display, and ":N" yields N by dropping its first character.
    if (fault == DisplayFault::never_answers) relay_thread_ = std::thread([this] { hold_unanswered(); });
    else relay_thread_ = std::thread([this, server_display] { relay(std::stoi(server_display.substr(1))); });
}

FaultyDisplay::~FaultyDisplay() {
    // Setting ending_ before the join lets either loop leave at its next 50 ms poll timeout.
    ending_.store(true);
    if (relay_thread_.joinable()) relay_thread_.join();
    if (listener_ >= 0) ::close(listener_);
    if (!socket_path_.empty()) unlink(socket_path_.c_str());
    if (!lock_path_.empty()) unlink(lock_path_.c_str());
}

// Each connection: the client's first message (the connection's opening)
// goes to the server, the server's answers come back, and the client's
// next message closes both sides.
void FaultyDisplay::relay(int server_number) {
    constexpr int look_ms = 50;
    while (!ending_.load()) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, look_ms) <= 0) continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const int server = connect_to(socket_folder + std::to_string(server_number));
        int client_messages = 0;
        while (client >= 0 && server >= 0 && !ending_.load()) {
            pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(ends, 2, look_ms) <= 0) continue;
            // The client's first readable turn is passed on; any later one ends the connection
            // without passing its bytes.
            if (ends[0].revents && (++client_messages > 1 || !pass_on(client, server))) break;
            if (ends[1].revents && !pass_on(server, client)) break;
        }
        for (int fd : {client, server})
            if (fd >= 0) ::close(fd);
        // Only a cut at a second client turn marks taken_; a connection that ended because either
        // side closed does not.
        if (client_messages > 1) taken_.store(true);
    }
}

// Takes the connection, reads nothing and answers nothing until the end.
void FaultyDisplay::hold_unanswered() {
    constexpr int look_ms = 50;
    int client = -1;
    while (!ending_.load()) {
        pollfd waiting{listener_, POLLIN, 0};
        // Once a client is held the loop only sleeps, so later connections wait unaccepted in the
        // listen backlog.
        if (client >= 0 || poll(&waiting, 1, look_ms) <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(look_ms));
            continue;
        }
        client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        taken_.store(client >= 0);
    }
    if (client >= 0) ::close(client);
}

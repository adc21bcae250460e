// A display that takes the program's connection and breaks it at once: a
// relay to a real X server that passes on the connection's opening and its
// answer, and closes the connection at the first request after it. The
// program meets a lost display in the midst of opening its window, at the
// same point every time.
#pragma once

#include <atomic>
#include <string>
#include <thread>

class XConnectionCutter {
public:
    // Listens as a display of its own that relays to server_display (":N").
    // display stays empty when no display number could be had.
    explicit XConnectionCutter(const std::string& server_display);
    ~XConnectionCutter();
    XConnectionCutter(const XConnectionCutter&) = delete;
    XConnectionCutter& operator=(const XConnectionCutter&) = delete;

    std::string display;
    // True once a connection has been cut.
    bool cut() const { return cut_.load(); }

private:
    void relay(int server_number);

    int listener_ = -1;
    std::string socket_path_;
    std::string lock_path_;
    std::atomic<bool> cut_{false};
    std::atomic<bool> ending_{false};
    std::thread relay_thread_;
};

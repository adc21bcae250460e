// A display that fails the program while it opens its window, at the same
// point every time. It either takes the connection and breaks it at once
// (a relay to a real X server that passes on the connection's opening and
// its answer, and closes the connection at the first request after it), or
// takes it and never answers (the program waits in its opening).
#pragma once

#include <atomic>
#include <string>
#include <thread>

enum class DisplayFault { cuts_after_opening, never_answers };

class FaultyDisplay {
public:
    // Listens as a display of its own that relays to server_display (":N").
    // display stays empty when no display number could be had.
    FaultyDisplay(const std::string& server_display, DisplayFault fault = DisplayFault::cuts_after_opening);
    ~FaultyDisplay();
    FaultyDisplay(const FaultyDisplay&) = delete;
    FaultyDisplay& operator=(const FaultyDisplay&) = delete;

    std::string display;
    // True once the program has connected: its connection cut, or held.
    bool took_connection() const { return taken_.load(); }

private:
    void relay(int server_number);
    void hold_unanswered();

    int listener_ = -1;
    std::string socket_path_;
    std::string lock_path_;
    std::atomic<bool> taken_{false};
    std::atomic<bool> ending_{false};
    std::thread relay_thread_;
};

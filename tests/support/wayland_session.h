// A headless Wayland compositor (weston), as a Wayland desktop runs one
// beside its X server, for the window tests.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/polling.h"
#include "tests/support/test_files.h"

class WaylandCompositor {
public:
    // What names the compositor to a program (WAYLAND_DISPLAY and
    // XDG_RUNTIME_DIR); empty when the compositor did not come up.
    std::vector<std::string> environment;

    void start(const std::string& log_path) {
        // XDG_RUNTIME_DIR must be the user's alone: a fresh temporary
        // folder is of mode 0700.
        const std::vector<std::string> settings = {"WAYLAND_DISPLAY=" + socket_name,
                                                   "XDG_RUNTIME_DIR=" + runtime_folder.path.string()};
        if (!compositor.start({"/usr/bin/weston", "--backend=headless-backend.so", "--socket=" + socket_name,
                               "--idle-time=0"},
                              {.input = "/dev/null", .output = log_path}, child_environment(settings)))
            return;
        if (wait_until([&] { return accepts_clients() || !compositor.running(); }) && accepts_clients())
            environment = settings;
    }

private:
    // The compositor listens on its socket.
    bool accepts_clients() const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = runtime_folder / socket_name;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool connected = client >= 0 && connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (client >= 0) close(client);
        return connected;
    }

    const std::string socket_name = "wayland-stlwire";
    TempFolder runtime_folder;   // goes after the compositor has ended
    ChildProcess compositor;
};

#pragma once

// A session bus of the test's own: a dbus-daemon started on a socket in a fresh folder and
// stopped with the test, so no test ever talks to the desktop of whoever runs it.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace engine::testing {

class PrivateSessionBus {
public:
    PrivateSessionBus() {
        char folder[] = "/tmp/figurio-bus-XXXXXX";
        if (!mkdtemp(folder)) {
            return;
        }
        _folder = folder;
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        const std::string listen = "--address=unix:path=" + (_folder / "bus").string();
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], 1);
            // The daemon's complaints about its own limits are no test's business.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 2);
            close(out[0]);
            close(out[1]);
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", listen.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* reader = fdopen(out[0], "r");
        char line[512] = {};
        if (reader && std::fgets(line, sizeof line, reader)) {
            _address = line;
            while (!_address.empty() && (_address.back() == '\n' || _address.back() == '\r')) {
                _address.pop_back();
            }
        }
        if (reader) {
            std::fclose(reader);
        }
    }
    ~PrivateSessionBus() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        if (!_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_folder, ignored);
        }
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when dbus-daemon could not be started.
    const std::string& Address() const { return _address; }

private:
    std::filesystem::path _folder;
    std::string _address;
    pid_t _pid = -1;
};

}  // namespace engine::testing

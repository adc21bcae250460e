// The program run by a user of its own, held to a process limit: a copy of
// the program that any user can start (the clone may lie in a folder that
// is closed to others, such as root's /root or a mktemp -d folder), and a
// user id that no process on the machine has, since the limit counts every
// process of the user. A test that does not run as root runs the copy as
// its own user, whose other processes count too.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>

#include "tests/support/test_files.h"

class ProgramAsOtherUser {
public:
    ProgramAsOtherUser();

    // Empty when the user can start the copy; else why not (a test skips).
    const std::string& unreachable() const { return unreachable_; }
    const std::string& program() const { return program_; }
    uid_t user() const { return user_; }

    // For ChildStreams::prepare: in the child, root gives up its rights
    // (root is not held to the limit) for the user, held to process_limit
    // processes. It calls _exit(127) on a failure.
    std::function<void()> prepare(rlim_t process_limit) const;
    // The same as a shell command that runs the copy (setpriv and prlimit).
    std::string command(rlim_t process_limit) const;

private:
    TempFolder folder_;
    std::string program_;
    uid_t user_;
    std::string unreachable_;
};

#include "tests/support/other_user.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/shell_command.h"

namespace {

// The user ids of every process on the machine: real, effective, saved
// and file system, as /proc tells them.
std::set<uid_t> user_ids_in_use() {
    std::set<uid_t> in_use;
    std::error_code gone;
    for (const auto& process : std::filesystem::directory_iterator("/proc", gone)) {
        std::ifstream status(process.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Uid:", 0) != 0) continue;
            std::istringstream ids(line.substr(4));
            for (uid_t id; ids >> id;) in_use.insert(id);
        }
    }
    return in_use;
}

// Far above the ids of real users; offset by the test's process id, which
// no other process running now has, so that tests running at once choose
// different users.
uid_t unused_user_id() {
    const std::set<uid_t> in_use = user_ids_in_use();
    uid_t id = 1'000'000'000 + static_cast<uid_t>(getpid());
    while (in_use.count(id)) id += 4'194'304;   // the largest pid_max
    return id;
}

// In the child: the user and its group, no other groups; a test that does
// not run as root stays its own user.
bool become(uid_t user) {
    if (geteuid() == user) return true;
    return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0;
}

// Whether the user may start the program: checked by a child that becomes
// the user, as the folders on the way may be closed to it.
bool may_start(uid_t user, const std::string& program) {
    const pid_t child = fork();
    if (child == 0) _exit(become(user) && access(program.c_str(), X_OK) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

ProgramAsOtherUser::ProgramAsOtherUser()
    : program_(folder_ / "stlwire"), user_(geteuid() == 0 ? unused_user_id() : geteuid()) {
    std::error_code failed;
    std::filesystem::permissions(folder_.path, std::filesystem::perms(0755), failed);
    if (!failed) std::filesystem::copy_file(STLWIRE_BINARY, program_, failed);
    if (failed)
        unreachable_ = "cannot copy the program to " + program_ + ": " + failed.message();
    else if (!may_start(user_, program_))
        unreachable_ = "another user cannot reach " + program_ + " (a folder on its way is closed to others)";
}

std::function<void()> ProgramAsOtherUser::prepare(rlim_t process_limit) const {
    const uid_t user = user_;
    return [user, process_limit] {
        const rlimit limit{process_limit, process_limit};
        if (!become(user) || setrlimit(RLIMIT_NPROC, &limit) != 0) _exit(127);
    };
}

std::string ProgramAsOtherUser::command(rlim_t process_limit) const {
    const std::string user = std::to_string(user_), limit = std::to_string(process_limit);
    const std::string as_user =
        geteuid() == user_ ? "" : "setpriv --reuid=" + user + " --regid=" + user + " --clear-groups ";
    return as_user + "prlimit --nproc=" + limit + ":" + limit + " " + shell_quoted(program_);
}

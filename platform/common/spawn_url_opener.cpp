/*
 * Starts an external program for each accepted web address and keeps its process id until the
 * child is reaped. Nothing runs in the background: finished children are collected when open() is
 * next called, on destruction, or in waitForChildren().
 */
#include "platform/common/spawn_url_opener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/log.hpp"

namespace qv {

SpawnUrlOpener::SpawnUrlOpener(Log& log, std::string program)
    : log_(log), program_(std::move(program)) {}

// Does not block: an opener still running is left to run on.
SpawnUrlOpener::~SpawnUrlOpener() {
    reapFinished();
}

void SpawnUrlOpener::open(const std::string& address) {
    reapFinished();
    // Checked again here: this opener may be called without going through Platform::openUrl.
    std::string why;
    if (!isWebAddress(address, &why)) {
        log_.write("Refused to start " + program_ + " for an address: " + why);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv wants writable strings, so these copies must live until the spawn call returns.
    std::string program = program_, argument = address;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself and does not report through errno.
    if (err != 0) {
        log_.write("Could not start " + program_ + ": " + std::strerror(err));
        return;
    }
    children_.push_back(pid);
}

void SpawnUrlOpener::reapFinished() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // 0 means still running, so the id is kept; a reaped child or an error drops it.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

int SpawnUrlOpener::waitForChildren() {
    int succeeded = 0;
    for (const int pid : children_) {
        int status = 0;
        // `status` means something only when waitpid returned this pid; a child ended by a signal
        // is not counted.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            ++succeeded;
    }
    children_.clear();
    return succeeded;
}

}  // namespace qv

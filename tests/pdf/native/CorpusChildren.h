#pragma once

// Corpus tests run each file in a child process of its own, so that a crash, a hang or a runaway
// allocation on one file is counted against that file instead of ending the whole test.

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace corpuschildren {

// What one child wrote to its report pipe and how it ended.
struct ChildEnd {
    std::string report;
    // Killed by the alarm it set for itself.
    bool timedOut = false;
    // Killed by another signal, or exited with a status other than 0.
    bool crashed = false;
    long maxRssKiB = 0;
};

namespace detail {

struct Running {
    pid_t pid;
    int fd;
    size_t index;
};

inline void Reap(const Running& child, std::vector<ChildEnd>& ends) {
    ChildEnd& end = ends[child.index];
    char block[512];
    ssize_t got;
    while ((got = read(child.fd, block, sizeof block)) > 0)
        end.report.append(block, size_t(got));
    close(child.fd);
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    end.maxRssKiB = usage.ru_maxrss;
    if (WIFSIGNALED(status)) {
        end.timedOut = WTERMSIG(status) == SIGALRM;
        end.crashed = !end.timedOut;
    } else {
        end.crashed = WEXITSTATUS(status) != 0;
    }
}

// Reads what the running children write until one of them has closed its report pipe, and reaps
// that one: a child that takes long does not hold back the start of the next ones.
inline void ReapOne(std::vector<Running>& running, std::vector<ChildEnd>& ends) {
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        for (const Running& child : running)
            fds.push_back(pollfd{child.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            Reap(running.front(), ends);
            running.erase(running.begin());
            return;
        }
        for (size_t k = 0; k < fds.size(); ++k) {
            if ((fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            char block[4096];
            const ssize_t got = read(running[k].fd, block, sizeof block);
            if (got > 0) {
                ends[running[k].index].report.append(block, size_t(got));
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            Reap(running[k], ends);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
            return;
        }
    }
}

} // namespace detail

// Runs run(index, reportFd) in a forked child for every index below count, at most parallel at
// once; run writes its report to the descriptor and must end the child with _exit. Fills ends
// with what every child said and how it ended; false when a pipe or a fork could not be made
// (the children already started are reaped first).
inline bool RunInChildren(size_t count, size_t parallel,
                          const std::function<void(size_t, int)>& run,
                          std::vector<ChildEnd>& ends) {
    ends.assign(count, ChildEnd());
    std::vector<detail::Running> running;
    bool made = true;
    for (size_t i = 0; i < count; ++i) {
        while (!running.empty() && running.size() >= parallel)
            detail::ReapOne(running, ends);
        int fds[2];
        if (pipe(fds) != 0) {
            made = false;
            break;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            made = false;
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            run(i, fds[1]);
            _exit(1);
        }
        close(fds[1]);
        running.push_back(detail::Running{pid, fds[0], i});
    }
    for (const detail::Running& child : running)
        detail::Reap(child, ends);
    return made;
}

} // namespace corpuschildren

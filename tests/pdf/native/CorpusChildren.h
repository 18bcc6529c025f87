#pragma once

// Corpus tests run each file in a child process (RunInChildren: a child of its own; RunInWorkers:
// a worker child that takes one file after another), so that a crash, a hang or a runaway
// allocation on one file is counted against that file instead of ending the whole test.

#include "tests/ResidentPython.h"

#include <fcntl.h>
#include <poll.h>
#if defined(__SANITIZE_ADDRESS__)
#define QZV_CHILDREN_PURGE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZV_CHILDREN_PURGE 1
#endif
#endif
#ifdef QZV_CHILDREN_PURGE
#include <sanitizer/allocator_interface.h>
#endif
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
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
    for (;;) {
        const ssize_t got = read(child.fd, block, sizeof block);
        if (got > 0)
            end.report.append(block, size_t(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(child.fd);
    int status = 0;
    rusage usage{};
    while (wait4(child.pid, &status, 0, &usage) < 0) {
        // An end that cannot be known is no success.
        if (errno != EINTR) {
            end.crashed = true;
            return;
        }
    }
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

// Runs run(index, reportFd) in a child forked from this process for every index below count, as
// RunInChildren describes.
inline bool RunDirectly(size_t count, size_t parallel, const std::function<void(size_t, int)>& run,
                        std::vector<ChildEnd>& ends) {
    ends.assign(count, ChildEnd());
    std::vector<Running> running;
    bool made = true;
    for (size_t i = 0; i < count; ++i) {
        while (!running.empty() && running.size() >= parallel)
            ReapOne(running, ends);
        // Not inherited by the tools a child starts: one still running when the child's alarm
        // ended it would hold the child's report open, and its end back, until it ends itself.
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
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
        running.push_back(Running{pid, fds[0], i});
    }
    for (const Running& child : running)
        Reap(child, ends);
    return made;
}

inline bool WriteAll(int fd, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t wrote = write(fd, bytes.data() + at, bytes.size() - at);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        at += size_t(wrote);
    }
    return true;
}

// A worker child: its request pipe (the parent writes the indices to run, one a line) and its
// report pipe (the worker writes "<report size> <peak RSS>\n" and the report's bytes after each).
struct Worker {
    pid_t pid = -1;
    int requests = -1;
    int reports = -1;
    // The index it runs, none when it waits; what it sent of the current record.
    size_t index = 0;
    bool busy = false;
    std::string received;
};

[[noreturn]] inline void RunWorker(int requests, int reports,
                                   const std::function<std::string(size_t)>& report) {
    // The tools a run starts get the default end on a closed pipe, as from a child of their own.
    signal(SIGPIPE, SIG_DFL);
    for (std::string line; residentpython::detail::ReadLine(requests, line);) {
        const std::string text = report(size_t(std::strtoull(line.c_str(), nullptr, 10)));
        alarm(0);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const std::string head =
            std::to_string(text.size()) + " " + std::to_string(usage.ru_maxrss) + "\n";
        if (!WriteAll(reports, head + text))
            _exit(1);
    }
    _exit(0);
}

// The record the worker sent whole: its report and peak RSS into end; false while it is not.
inline bool TakeRecord(Worker& worker, ChildEnd& end) {
    const size_t line = worker.received.find('\n');
    if (line == std::string::npos)
        return false;
    unsigned long long size = 0;
    long maxRss = 0;
    if (std::sscanf(worker.received.c_str(), "%llu %ld", &size, &maxRss) != 2 ||
        worker.received.size() - line - 1 < size)
        return false;
    end.report = worker.received.substr(line + 1, size_t(size));
    end.maxRssKiB = maxRss;
    worker.received.erase(0, line + 1 + size_t(size));
    return true;
}

inline bool Hand(Worker& worker, size_t index) {
    worker.index = index;
    worker.busy = true;
    return WriteAll(worker.requests, std::to_string(index) + "\n");
}

// Reaps a worker whose report pipe closed; the run it was in (if any) ended with it.
inline void EndWorker(Worker& worker, std::vector<ChildEnd>& ends) {
    close(worker.reports);
    if (worker.requests >= 0)
        close(worker.requests);
    int status = 0;
    rusage usage{};
    bool known = true;
    while (wait4(worker.pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            known = false;
            break;
        }
    }
    if (!worker.busy)
        return;
    ChildEnd& end = ends[worker.index];
    end = ChildEnd();
    end.maxRssKiB = usage.ru_maxrss;
    if (!known) {
        end.crashed = true;
    } else if (WIFSIGNALED(status)) {
        end.timedOut = WTERMSIG(status) == SIGALRM;
        end.crashed = !end.timedOut;
    } else {
        end.crashed = WEXITSTATUS(status) != 0;
    }
}

// RunInWorkers with the workers forked from this process.
inline bool RunInWorkersDirectly(size_t count, size_t parallel,
                                 const std::function<std::string(size_t)>& report,
                                 std::vector<ChildEnd>& ends) {
    ends.assign(count, ChildEnd());
    parallel = std::max<size_t>(parallel, 1);
    // A worker that ended leaves its request pipe closed: writing there fails instead of ending
    // this process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    sigaction(SIGPIPE, &ignore, &before);
    std::vector<Worker> workers;
    size_t next = 0;
    bool made = true;
    const auto start = [&]() {
        int requests[2];
        int reports[2];
        if (pipe2(requests, O_CLOEXEC) != 0)
            return false;
        if (pipe2(reports, O_CLOEXEC) != 0) {
            close(requests[0]);
            close(requests[1]);
            return false;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            for (const int fd : {requests[0], requests[1], reports[0], reports[1]})
                close(fd);
            return false;
        }
        if (pid == 0) {
            // The other workers see the end of their requests when this process closes them.
            for (const Worker& other : workers) {
                close(other.requests);
                close(other.reports);
            }
            close(requests[1]);
            close(reports[0]);
            RunWorker(requests[0], reports[1], report);
        }
        close(requests[0]);
        close(reports[1]);
        Worker worker;
        worker.pid = pid;
        worker.requests = requests[1];
        worker.reports = reports[0];
        workers.push_back(worker);
        return true;
    };
    // Hands the next index to an idle worker, or lets it end when none is left.
    const auto feed = [&](Worker& worker) {
        worker.busy = false;
        if (next < count) {
            Hand(worker, next++);
        } else if (worker.requests >= 0) {
            close(worker.requests);
            worker.requests = -1;
        }
    };
    while (made && next < count && workers.size() < parallel) {
        made = start();
        if (made)
            feed(workers.back());
    }
    std::vector<pollfd> fds;
    while (!workers.empty()) {
        fds.clear();
        for (const Worker& worker : workers)
            fds.push_back(pollfd{worker.reports, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            made = false;
            break;
        }
        for (size_t k = 0; k < fds.size(); ++k) {
            if ((fds[k].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            Worker& worker = workers[k];
            char block[65536];
            const ssize_t got = read(worker.reports, block, sizeof block);
            if (got < 0 && errno == EINTR)
                continue;
            if (got > 0) {
                worker.received.append(block, size_t(got));
                while (worker.busy && TakeRecord(worker, ends[worker.index]))
                    feed(worker);
                continue;
            }
            EndWorker(worker, ends);
            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
            if (made && next < count) {
                made = start();
                if (made)
                    feed(workers.back());
            }
            break;
        }
    }
    for (Worker& worker : workers) {
        if (worker.requests >= 0)
            close(worker.requests);
        worker.requests = -1;
        EndWorker(worker, ends);
    }
    sigaction(SIGPIPE, &before, nullptr);
    return made;
}

// The runner's account of the children: "<made>\n", then for each child "<report size> <timed
// out> <crashed> <max RSS>\n" and the report's bytes.
inline std::string EndsText(bool made, const std::vector<ChildEnd>& ends) {
    std::string text = made ? "1\n" : "0\n";
    for (const ChildEnd& end : ends)
        text += std::to_string(end.report.size()) + " " + std::to_string(int(end.timedOut)) + " " +
                std::to_string(int(end.crashed)) + " " + std::to_string(end.maxRssKiB) + "\n" +
                end.report;
    return text;
}

// Reads EndsText's account of count children; false when it is not whole.
inline bool ReadEndsText(const std::string& text, size_t count, bool& made,
                         std::vector<ChildEnd>& ends) {
    ends.assign(count, ChildEnd());
    size_t at = text.find('\n');
    if (at != 1 || (text[0] != '0' && text[0] != '1'))
        return false;
    made = text[0] == '1';
    ++at;
    for (ChildEnd& end : ends) {
        const size_t line = text.find('\n', at);
        if (line == std::string::npos)
            return false;
        unsigned long long size = 0;
        int timedOut = 0, crashed = 0;
        long maxRss = 0;
        char rest = 0;
        if (std::sscanf(text.substr(at, line - at).c_str(), "%llu %d %d %ld%c", &size, &timedOut,
                        &crashed, &maxRss, &rest) != 4 ||
            size > text.size() - line - 1)
            return false;
        end.report = text.substr(line + 1, size_t(size));
        end.timedOut = timedOut != 0;
        end.crashed = crashed != 0;
        end.maxRssKiB = maxRss;
        at = line + 1 + size_t(size);
    }
    return at == text.size();
}

// Forks one child, the runner, which gives the memory this process has freed and kept back (under
// AddressSanitizer, the quarantine that catches a use after free, and the allocator's free memory)
// back to the system in its own copy of the process, forks the children from there (direct, which
// is RunDirectly or RunInWorkersDirectly over the count indices) and hands their ends back through
// a pipe. After a test that read renders of hundreds of
// megabytes that memory is most of the process: every fork copies its page tables and every
// child's exit takes them down again, which cost more than most children's work. This process
// keeps its quarantine; each child starts with an empty one, as a process of its own would, and
// its own frees go through it.
inline bool RunThroughRunner(size_t count,
                             const std::function<bool(std::vector<ChildEnd>&)>& direct,
                             std::vector<ChildEnd>& ends) {
    ends.assign(count, ChildEnd());
    // Not inherited by the tools the children start, which might outlive a child ended by its
    // alarm and hold the account back.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t parent = getpid();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        // The runner ends with this process (this thread waits for it throughout): killed on its
        // own (by pid, or by the kernel out of memory), the test starts no further children,
        // as it does without a runner. The children running then end by their alarm.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(1);
#ifdef QZV_CHILDREN_PURGE
        __sanitizer_purge_allocator();
#endif
        std::vector<ChildEnd> own;
        const bool made = direct(own);
        _exit(WriteAll(fds[1], EndsText(made, own)) ? 0 : 1);
    }
    close(fds[1]);
    std::string text;
    char block[65536];
    for (;;) {
        const ssize_t got = read(fds[0], block, sizeof block);
        if (got > 0)
            text.append(block, size_t(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    bool made = false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ReadEndsText(text, count, made, ends)) {
        ends.assign(count, ChildEnd());
        return false;
    }
    return made;
}

} // namespace detail

// Whether RunInChildren forks the children from a runner (detail::RunThroughRunner) rather than
// from this process (detail::RunDirectly): by default under AddressSanitizer, where the runner
// saves most of what the forks cost. Both give the same ends; the switch lets a test compare them.
inline bool& ChildrenThroughRunner() {
#ifdef QZV_CHILDREN_PURGE
    static bool through = true;
#else
    static bool through = false;
#endif
    return through;
}

// Runs run(index, reportFd) in a forked child for every index below count, at most parallel at
// once; run writes its report to the descriptor and must end the child with _exit. Fills ends
// with what every child said and how it ended; false when a pipe or a fork could not be made
// (the children already started are reaped first).
inline bool RunInChildren(size_t count, size_t parallel,
                          const std::function<void(size_t, int)>& run,
                          std::vector<ChildEnd>& ends) {
    const auto direct = [&](std::vector<ChildEnd>& own) {
        return detail::RunDirectly(count, parallel, run, own);
    };
    return ChildrenThroughRunner() ? detail::RunThroughRunner(count, direct, ends) : direct(ends);
}

// Whether RunInWorkers hands the indices to worker children that each take one after another
// (detail::RunInWorkersDirectly) rather than forking a child for every index (RunInChildren): by
// default it does, since a fork of a process under AddressSanitizer and the child's first touches
// of its memory cost more than most files' work. Both give the same ends; the switch lets a test
// compare them.
inline bool& IndicesThroughWorkers() {
    static bool workers = true;
    return workers;
}

// Runs report(index) for every index below count in forked children, at most parallel at once,
// and fills ends with what each returned (the report) and how its run ended, as RunInChildren
// does: a run ended by its alarm is timedOut, one that ended its process (a crash, a signal, an
// exit) is crashed, with an empty report, and maxRssKiB is the peak of the process that ran it
// until then. report sets its own alarm (as a child of RunInChildren does); it is cancelled when
// report returns. With workers, a child runs one index after another, each as the parent hands it
// out, and one that ended during a run is replaced by a new one for the indices left; false when a
// pipe or a fork could not be made (the children already started are reaped first).
inline bool RunInWorkers(size_t count, size_t parallel,
                         const std::function<std::string(size_t)>& report,
                         std::vector<ChildEnd>& ends) {
    if (!IndicesThroughWorkers()) {
        return RunInChildren(
            count, parallel,
            [&](size_t index, int fd) {
                const std::string text = report(index);
                alarm(0);
                _exit(detail::WriteAll(fd, text) ? 0 : 1);
            },
            ends);
    }
    const auto direct = [&](std::vector<ChildEnd>& own) {
        return detail::RunInWorkersDirectly(count, parallel, report, own);
    };
    return ChildrenThroughRunner() ? detail::RunThroughRunner(count, direct, ends) : direct(ends);
}

} // namespace corpuschildren

#undef QZV_CHILDREN_PURGE

#pragma once

// The answers of the independent tools (qpdf, pdftotext, pikepdf scripts, ...) over the files of
// the corpus, computed once and kept in the build tree: many tests, and the shards of one test,
// ask the same tool about the same file. An answer is found again by what decides it: the command
// line (with the input files' paths taken out), the contents of its input files (the corpus file,
// the script it runs) and what the tool's version command prints. Only the tools' own answers are
// kept, never a value our code computed: a command is run on files as they are given.
//
// The folder is QZV_REFERENCE_CACHE when set (empty: keep nothing), else the one the build
// compiled in (<build>/reference-cache).
//
// With QZV_REFERENCE_CACHE_LOG naming a file, every answer a tool is run for (not one found in the
// cache) appends a line to it: the seconds the run took, its status and the command line with the
// input files' paths taken out and the names of the input files (without their folders, separated
// by blanks), separated by tabs (a tab or line break inside the command written as \t, \n), so that
// a cold run shows what each tool and each form of command costs and which files take long.

#include "tests/FileBytes.h"
#include "tests/OptimizedLoop.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace referencecache {

namespace detail {

// Two FNV-1a hashes of 64 bits with different offsets, as 32 hexadecimal digits. Add walks every
// byte of the corpus files and is compiled with optimisation, which test code goes without.
struct Digest {
    uint64_t a = 0xcbf29ce484222325ull;
    uint64_t b = 0x84222325cbf29ce4ull;
    QZV_OPTIMIZED_TEST_LOOP void Add(const std::string& bytes) {
        const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
        const size_t size = bytes.size();
        uint64_t x = a;
        uint64_t y = b;
        for (size_t i = 0; i < size; ++i) {
            x = (x ^ data[i]) * 0x100000001b3ull;
            y = (y ^ data[i]) * 0x100000001b3ull;
        }
        const std::string length = "|" + std::to_string(size) + "|";
        for (const char c : length) {
            const unsigned char u = static_cast<unsigned char>(c);
            x = (x ^ u) * 0x100000001b3ull;
            y = (y ^ (u + 1u)) * 0x100000001b3ull;
        }
        a = x;
        b = y;
    }
    std::string Hex() const {
        char text[33];
        std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a),
                      static_cast<unsigned long long>(b));
        return text;
    }
};

inline bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes = filebytes::ReadStream(in);
    return true;
}

// Whether AddFile gives the digests of files that did not change from what the process found
// before (on unless a test turns it off to compare with every file read again).
inline bool& RememberFileDigests() {
    static bool remember = true;
    return remember;
}

// The digest states AddFile found, keyed by the file's status and the state before it; at most
// kMaxStates, forgotten all at once when full.
struct FileDigests {
    static constexpr size_t kMaxStates = 4096;
    std::mutex mutex;
    std::map<std::string, std::pair<uint64_t, uint64_t>> states;
};

inline FileDigests& RememberedDigests() {
    static FileDigests digests;
    return digests;
}

// The seconds a file must have gone unchanged before AddFile gives its digest again: a change
// within them may fall on the same tick of the file system's clock as the one before, while a
// later change is seen by its change time, which the writer cannot set back.
inline long long& SettledSeconds() {
    static long long seconds = 2;
    return seconds;
}

// What decides a file's bytes as the process sees them, with the digest's state before it; empty
// for a file that is no regular file or changed within the last SettledSeconds.
inline std::string StableFileKey(const std::string& path, const Digest& digest) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    const long long now = static_cast<long long>(std::time(nullptr));
    if (now - static_cast<long long>(info.st_ctim.tv_sec) < SettledSeconds() ||
        now - static_cast<long long>(info.st_mtim.tv_sec) < SettledSeconds())
        return std::string();
    char key[256];
    std::snprintf(
        key, sizeof key, "%llu %llu %lld %lld.%ld %lld.%ld %016llx %016llx|",
        static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
        static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
        static_cast<long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_ctim.tv_sec),
        static_cast<long>(info.st_ctim.tv_nsec), static_cast<unsigned long long>(digest.a),
        static_cast<unsigned long long>(digest.b));
    return key + path;
}

// Adds the bytes of the file at path to digest as digest.Add(bytes) does; false when it cannot be
// read. The corpus originals are the input of every answer a test looks up, several per page: the
// state a file that has not changed takes the digest to is given again without reading the file.
inline bool AddFile(const std::string& path, Digest& digest) {
    const std::string key = RememberFileDigests() ? StableFileKey(path, digest) : std::string();
    FileDigests& remembered = RememberedDigests();
    if (!key.empty()) {
        const std::lock_guard<std::mutex> lock(remembered.mutex);
        const auto found = remembered.states.find(key);
        if (found != remembered.states.end()) {
            digest.a = found->second.first;
            digest.b = found->second.second;
            return true;
        }
    }
    const Digest before = digest;
    std::string bytes;
    if (!ReadAll(path, bytes))
        return false;
    digest.Add(bytes);
    // Kept only when the file did not change while it was read.
    if (!key.empty() && StableFileKey(path, before) == key) {
        const std::lock_guard<std::mutex> lock(remembered.mutex);
        if (remembered.states.size() >= FileDigests::kMaxStates)
            remembered.states.clear();
        remembered.states[key] = {digest.a, digest.b};
    }
    return true;
}

// The names in folder but "." and "..", sorted; false when it cannot be listed.
inline bool SortedNames(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

// Adds the names and contents of the files under folder, in name order.
inline bool AddFolder(const std::string& folder, Digest& digest) {
    std::vector<std::string> names;
    if (!SortedNames(folder, names))
        return false;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0)
            return false;
        digest.Add(name);
        if (S_ISDIR(info.st_mode)) {
            if (!AddFolder(path, digest))
                return false;
        } else if (!AddFile(path, digest)) {
            return false;
        }
    }
    return true;
}

// Runs command through /bin/sh -c, as popen does (posix_spawn, which does not copy the test
// process's page tables as fork would: under AddressSanitizer they are large); what it prints on
// its standard output into output, the CPU seconds (user and system) that it and the processes it
// waited for took into cpuSeconds when given. The exit status, -1 when it could not be started or
// did not exit.
inline int Run(const std::string& command, std::string& output, double* cpuSeconds = nullptr) {
    output.clear();
    if (cpuSeconds)
        *cpuSeconds = 0;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::fflush(nullptr);
    const char* const argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return -1;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fds[0], chunk, sizeof chunk);
        if (got > 0)
            output.append(chunk, size_t(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (cpuSeconds)
        *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the version command prints, asked once per process.
inline const std::string& Version(const std::string& versionCommand) {
    static std::map<std::string, std::string> versions;
    auto found = versions.find(versionCommand);
    if (found == versions.end()) {
        std::string text;
        const int status = Run(versionCommand + " 2>&1", text);
        found = versions.emplace(versionCommand, std::to_string(status) + " " + text).first;
    }
    return found->second;
}

// Appends the line of one run to the file QZV_REFERENCE_CACHE_LOG names; nothing when it is unset
// or empty. One write of the whole line to a file opened for appending, so that the lines of
// processes running at once do not mix.
inline void Log(const std::string& line, const std::vector<std::string>& inputs, double seconds,
                int status) {
    const char* file = std::getenv("QZV_REFERENCE_CACHE_LOG");
    if (file == nullptr || *file == 0)
        return;
    char head[64];
    std::snprintf(head, sizeof head, "%.3f\t%d\t", seconds, status);
    std::string record = head;
    for (const char c : line) {
        if (c == '\t')
            record += "\\t";
        else if (c == '\n')
            record += "\\n";
        else
            record += c;
    }
    record += '\t';
    for (size_t i = 0; i < inputs.size(); ++i)
        record += (i == 0 ? "" : " ") + inputs[i].substr(inputs[i].rfind('/') + 1);
    record += '\n';
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const ssize_t written = ::write(fd, record.data(), record.size());
    static_cast<void>(written);
    ::close(fd);
}

// Runs the command as Run does and logs it under line.
inline int RunLogged(const std::string& command, const std::string& line,
                     const std::vector<std::string>& inputs, std::string& output,
                     double* cpuSeconds = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    const int status = Run(command, output, cpuSeconds);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Log(line, inputs, took.count(), status);
    return status;
}

inline std::string Folder() {
    if (const char* value = std::getenv("QZV_REFERENCE_CACHE"))
        return value;
#ifdef QZV_REFERENCE_CACHE_DIR
    return QZV_REFERENCE_CACHE_DIR;
#else
    return std::string();
#endif
}

} // namespace detail

namespace detail {

// Where the answer of a command is kept: the command line with the inputs' paths taken out (line)
// and the file of its answer (path, empty when the answer is not kept: no cache folder, or an
// input that cannot be read).
struct Entry {
    std::string line;
    std::string path;
};

inline Entry EntryOf(const std::string& command, const std::vector<std::string>& inputs,
                     const std::string& versionCommand) {
    Entry entry;
    const std::string folder = Folder();
    Digest digest;
    bool keyed = !folder.empty();
    entry.line = command;
    for (size_t i = 0; keyed && i < inputs.size(); ++i) {
        struct stat info {};
        if (::stat(inputs[i].c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            keyed = AddFolder(inputs[i], digest);
            continue;
        }
        for (size_t at;
             !inputs[i].empty() && (at = entry.line.find(inputs[i])) != std::string::npos;)
            entry.line.replace(at, inputs[i].size(), "<input " + std::to_string(i) + ">");
        keyed = AddFile(inputs[i], digest);
    }
    if (!keyed)
        return entry;
    digest.Add(entry.line);
    digest.Add(Version(versionCommand));
    const std::string key = digest.Hex();
    ::mkdir(folder.c_str(), 0755);
    ::mkdir((folder + "/" + key.substr(0, 2)).c_str(), 0755);
    entry.path = folder + "/" + key.substr(0, 2) + "/" + key;
    return entry;
}

// The kept answer at path: true with its status and output when there is one.
inline bool Kept(const std::string& path, int& status, std::string& output) {
    std::string kept;
    if (!ReadAll(path, kept) || kept.find('\n') == std::string::npos)
        return false;
    status = std::atoi(kept.c_str());
    // In place: a render's answer is megabytes.
    kept.erase(0, kept.find('\n') + 1);
    output.swap(kept);
    return true;
}

// The seconds a number at text's start gives ("20" or "20s") when a blank follows it; 0 for any
// other text. end is set past the blank.
inline double SecondsAt(const char* text, const char** end) {
    char* past = nullptr;
    const double seconds = std::strtod(text, &past);
    if (past == text || !(seconds > 0))
        return 0;
    if (*past == 's')
        ++past;
    if (*past != ' ')
        return 0;
    *end = past + 1;
    return seconds;
}

// The seconds a command run under `timeout` is given ("timeout 20 ..." or "timeout 20s ..."), or
// the CPU seconds when it runs the tool under a lower CPU limit ("timeout 30 prlimit --cpu=5
// ..."), which a tool that loops reaches first whatever else keeps the machine busy; 0 for any
// other command, or a limit written otherwise.
inline double TimeLimit(const std::string& command) {
    if (command.compare(0, 8, "timeout ") != 0)
        return 0;
    const char* rest = nullptr;
    const double seconds = SecondsAt(command.c_str() + 8, &rest);
    if (!(seconds > 0))
        return 0;
    const std::string cpu = "prlimit --cpu=";
    const char* cpuRest = nullptr;
    const double cpuSeconds = std::strncmp(rest, cpu.c_str(), cpu.size()) == 0
                                  ? SecondsAt(rest + cpu.size(), &cpuRest)
                                  : 0;
    return cpuSeconds > 0 ? std::min(seconds, cpuSeconds) : seconds;
}

// Whether a run under `timeout` that ran out of time (status 124, or 137 when killed, by
// `timeout` or at its CPU limit) is an answer to keep: only when the tool kept a CPU busy for
// nearly all of its time (TimeLimit). A tool that got less had to wait for the CPU on a busy
// machine and may finish on the next run; one that spent its whole time working runs out of it
// again, and every later run would wait as long for the same end.
inline bool KeepsTimeOut(const std::string& command, int status, double cpuSeconds) {
    const bool underTimeout = command.compare(0, 8, "timeout ") == 0;
    // Status 124 of anything else (a probe script whose own tool ran out of its limit says so
    // as timeout(1) does): how long it worked is not known, so it is asked again.
    if (!underTimeout && status == 124)
        return false;
    const bool timedOut = underTimeout && (status == 124 || status == 137);
    if (!timedOut)
        return true;
    const double limit = TimeLimit(command);
    return limit > 0 && cpuSeconds >= 0.9 * limit;
}

// Keeps the answer of command at path, unless it is none: status -1, or a run under `timeout`
// that ran out of time while waiting for the CPU (KeepsTimeOut; cpuSeconds is what the run took).
inline void Keep(const std::string& command, const std::string& path, int status,
                 const std::string& output, double cpuSeconds = 0) {
    if (!KeepsTimeOut(command, status, cpuSeconds))
        return;
    if (status == -1)
        return;
    std::ostringstream part;
    part << path << "." << ::getpid() << "." << std::this_thread::get_id();
    std::ofstream out(part.str(), std::ios::binary);
    out << status << "\n" << output;
    out.close();
    if (out)
        std::rename(part.str().c_str(), path.c_str());
    else
        std::remove(part.str().c_str());
}

// Held while one process computes a kept answer, so that processes asking for the same one at
// once wait for it (an entry's lock file beside it; a lock that cannot be made waits for nothing).
class EntryLock {
public:
    explicit EntryLock(const std::string& path)
        : mFd(::open((path + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (mFd >= 0)
            ::flock(mFd, LOCK_EX);
    }
    ~EntryLock() {
        if (mFd >= 0)
            ::close(mFd);
    }
    EntryLock(const EntryLock&) = delete;
    EntryLock& operator=(const EntryLock&) = delete;

private:
    int mFd;
};

} // namespace detail

// Runs command, a shell command line of an independent tool that reads inputs (their paths as
// they appear in it) and answers on its standard output, unless the cache holds its answer; the
// exit status as shellcommand::RunCommand gives it (-1 when it did not exit), what it printed into
// output. An answer with status -1 is not kept, nor one of a command run under `timeout` that ran
// out of time (status 124, or 137 when killed) without keeping a CPU busy for nearly all of its
// time: the next run asks again (KeepsTimeOut). An input is a file, whose
// path is taken out of the command line for the key, or a folder, whose files all count (its path
// stays in the key: a tool's answer may name the files it found there). Processes asking for the
// same answer at once wait for the one that computes it.
inline int Run(const std::string& command, const std::vector<std::string>& inputs,
               const std::string& versionCommand, std::string* output = nullptr) {
    std::string text;
    const detail::Entry entry = detail::EntryOf(command, inputs, versionCommand);
    if (entry.path.empty()) {
        const int status = detail::RunLogged(command, entry.line, inputs, text);
        if (output)
            *output = text;
        return status;
    }
    int status = 0;
    if (detail::Kept(entry.path, status, text)) {
        if (output)
            *output = text;
        return status;
    }
    {
        const detail::EntryLock lock(entry.path);
        if (!detail::Kept(entry.path, status, text)) {
            double cpuSeconds = 0;
            status = detail::RunLogged(command, entry.line, inputs, text, &cpuSeconds);
            detail::Keep(command, entry.path, status, text, cpuSeconds);
        }
    }
    if (output)
        *output = text;
    return status;
}

// As Run, for a question that several tests of one process ask about the same file (pdfimages'
// list of a corpus file, which three image tests read): an answer that ran out of its time is
// given again to this process's later asks of the same command, which would wait as long again
// for the same end. Run decides whether it is kept for the next processes.
inline int RunRemembered(const std::string& command, const std::vector<std::string>& inputs,
                         const std::string& versionCommand, std::string* output = nullptr) {
    static std::mutex mutex;
    static std::map<std::string, std::pair<int, std::string>> timedOut;
    std::string key = command;
    for (const std::string& input : inputs)
        key += '\n' + input;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = timedOut.find(key);
        if (found != timedOut.end()) {
            if (output)
                *output = found->second.second;
            return found->second.first;
        }
    }
    std::string text;
    const int status = Run(command, inputs, versionCommand, &text);
    if (command.compare(0, 8, "timeout ") == 0 && (status == 124 || status == 137)) {
        const std::lock_guard<std::mutex> lock(mutex);
        timedOut[key] = {status, text};
    }
    if (output)
        *output = text;
    return status;
}

// text as one word of a shell command line, whatever it holds (blanks, quotes, $, `, \): in
// single quotes, each single quote in it written '\''.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// The command line of tests/forked_answers.py (at runner, run by python) that answers for each of
// the argument lists what script prints run with it alone: every word quoted for the shell, the
// number of lists given for the runner to check, and with seconds above 0 the time each list may
// take (a list past it gets no answer).
inline std::string ForkedAnswersCommand(const std::string& python, const std::string& runner,
                                        const std::string& script,
                                        const std::vector<std::vector<std::string>>& lists,
                                        unsigned seconds = 0) {
    std::string command =
        python + " " + ShellQuoted(runner) + " --lists " + std::to_string(lists.size());
    if (seconds > 0)
        command += " --seconds " + std::to_string(seconds);
    command += " " + ShellQuoted(script);
    for (size_t k = 0; k < lists.size(); ++k) {
        if (k > 0)
            command += " --";
        for (const std::string& word : lists[k])
            command += " " + ShellQuoted(word);
    }
    return command;
}

// One command of RunEach: its command line and inputs as Run takes them.
struct Request {
    std::string command;
    std::vector<std::string> inputs;
};

// A batch command of RunEach and KeepEach: batch(indices) is the command line that answers the
// requests of those indices.
using BatchCommand = std::function<std::string(const std::vector<size_t>&)>;

namespace detail {

// The answers in a batch's output text for a share of `count` requests: (place, status, output)
// of each, in the order given; those before an end cut short (a run killed while it printed).
// False, with none, when a head is not "<place> <status> <length>" or gives a place out of the
// share or one given before: the places of such an output cannot be trusted.
inline bool BatchAnswers(const std::string& text, size_t count,
                         std::vector<std::pair<size_t, std::pair<int, std::string>>>& answers) {
    answers.clear();
    std::vector<char> seen(count, 0);
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            break;
        std::istringstream head(text.substr(at, end - at));
        size_t place = 0, length = 0;
        int status = 0;
        std::string rest;
        if (!(head >> place >> status >> length) || (head >> rest) || place >= count ||
            seen[place]) {
            answers.clear();
            return false;
        }
        if (length > text.size() - end - 1)
            break;
        seen[place] = 1;
        answers.push_back({place, {status, text.substr(end + 1, length)}});
        at = end + 1 + length;
    }
    return true;
}

// Answers the requests the cache does not hold yet by batch runs, keeping each answer as its
// request's: statuses, outputs and answered (1) for those the cache held or a batch answered.
inline void RunBatches(const std::vector<Request>& requests, const std::string& versionCommand,
                       const BatchCommand& batch, size_t runs, std::vector<int>& statuses,
                       std::vector<std::string>& outputs, std::vector<char>& answered) {
    statuses.assign(requests.size(), -1);
    outputs.assign(requests.size(), std::string());
    // One entry per request, each written by one batch's thread alone (no packed bits).
    answered.assign(requests.size(), 0);
    std::vector<Entry> entries;
    std::vector<size_t> missing;
    for (size_t i = 0; i < requests.size(); ++i) {
        entries.push_back(EntryOf(requests[i].command, requests[i].inputs, versionCommand));
        if (!entries[i].path.empty() && Kept(entries[i].path, statuses[i], outputs[i]))
            answered[i] = 1;
        else if (!entries[i].path.empty())
            missing.push_back(i);
    }
    runs = std::max<size_t>(1, std::min(runs, missing.size()));
    std::vector<std::vector<size_t>> shares(runs);
    for (size_t k = 0; k < missing.size(); ++k)
        shares[k % runs].push_back(missing[k]);
    std::vector<std::thread> workers;
    for (const std::vector<size_t>& share : shares) {
        // A request alone gains nothing from a batch: Run asks it.
        if (share.size() < 2)
            continue;
        workers.emplace_back([&, share] {
            const std::string command = batch(share);
            std::string text;
            std::vector<std::string> names;
            for (const size_t i : share)
                for (const std::string& input : requests[i].inputs)
                    if (std::find(names.begin(), names.end(), input) == names.end())
                        names.push_back(input);
            const std::string line =
                "[" + std::to_string(share.size()) + " at once] " + entries[share[0]].line;
            RunLogged(command, line, names, text);
            std::vector<std::pair<size_t, std::pair<int, std::string>>> answers;
            if (!BatchAnswers(text, share.size(), answers))
                return;
            for (const auto& answer : answers) {
                const size_t i = share[answer.first];
                const int status = answer.second.first;
                if (status == -1)
                    continue;
                statuses[i] = status;
                outputs[i] = answer.second.second;
                answered[i] = 1;
                Keep(requests[i].command, entries[i].path, status, outputs[i]);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace detail

// The answers of the requests, each as Run gives it (statuses returned, outputs into outputs),
// where those the cache does not hold come from batch runs, which answer several requests in one
// start of the tool: batch(indices) is the command line that answers the requests of those
// indices, printing for each "<i> <status> <length>\n" (i its place in indices) and the <length>
// bytes of what the request's command prints; it must give each request's own answer, which is
// kept as that request's. The requests not yet answered are shared among `runs` batch runs side by
// side (a share of one request is asked alone). A request a batch leaves out (or answers with
// status -1) is asked on its own, through Run, and so is every request of a batch whose output
// holds a line that is no such head, or a place out of the batch or given twice.
inline std::vector<int> RunEach(const std::vector<Request>& requests,
                                const std::string& versionCommand, const BatchCommand& batch,
                                size_t runs, std::vector<std::string>& outputs) {
    std::vector<int> statuses;
    std::vector<char> answered;
    detail::RunBatches(requests, versionCommand, batch, runs, statuses, outputs, answered);
    for (size_t i = 0; i < requests.size(); ++i)
        if (!answered[i])
            statuses[i] = Run(requests[i].command, requests[i].inputs, versionCommand, &outputs[i]);
    return statuses;
}

// As RunEach, but only the batch runs: their answers are kept, and a request they leave out is not
// asked here. For a caller that asks each request later where it can bound the time it takes
// (in a child under alarm), so that a request that hangs the tool is found there by name.
inline void KeepEach(const std::vector<Request>& requests, const std::string& versionCommand,
                     const BatchCommand& batch, size_t runs) {
    std::vector<int> statuses;
    std::vector<std::string> outputs;
    std::vector<char> answered;
    detail::RunBatches(requests, versionCommand, batch, runs, statuses, outputs, answered);
}

} // namespace referencecache

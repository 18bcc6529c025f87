#pragma once

// The tests' runs of their Python scripts ("/usr/bin/python3 <script> <arguments>"), answered by
// one interpreter per test process (tests/resident_python.py) that has pikepdf and fontTools
// loaded and runs each script in a forked child of its own, as a start of its own would run it:
// the same arguments, working folder and environment, its standard output and exit status. A
// start of Python with pikepdf costs some 140 ms of CPU; suites that run hundreds of probes spent
// most of their time on it.
//
// Only a command line of plain words is taken (the interpreter, a script ending in ".py" or "-c"
// and the code, words of letters, digits and -_./,:+=@%, in single quotes or in double quotes
// without a variable or a command inside); any other (redirections, pipes, variables, a time
// limit) runs through the shell as before, and so does a request the interpreter does not answer
// (a script that died of a signal, an interpreter that could not start). A script at the end of a
// pipeline ("qpdf --json f | python3 s.py") is answered too: the shell runs the commands before it,
// and what they print is the script's standard input. The script's standard error goes with its
// output, is thrown away, or (for a command run without a redirection of its own) goes where the
// test process's went when its interpreter started, as a start of Python's own would write it
// there.

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace residentpython {

constexpr const char* kInterpreter = "/usr/bin/python3";

namespace detail {

inline bool PlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("-_./,:+=@%", c) != nullptr;
}

// The double-quoted part of line that starts at at (the opening quote) appended to word as the
// shell reads it: a backslash quotes "$`\ and a line break (which it removes), and stays before
// any other character. The index of the closing quote; npos when there is none, or when the part
// holds a variable or a command ($ or ` unquoted), which only the shell can expand.
inline size_t DoubleQuoted(const std::string& line, size_t at, std::string& word) {
    for (size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            return i;
        if (c == '$' || c == '`')
            return std::string::npos;
        if (c == '\\' && i + 1 < line.size()) {
            const char next = line[i + 1];
            if (next == '\n') {
                ++i;
                continue;
            }
            if (next != 0 && std::strchr("$`\"\\", next) != nullptr) {
                word += next;
                ++i;
                continue;
            }
        }
        word += c;
    }
    return std::string::npos;
}

// The words of a command line made of plain characters, single-quoted and double-quoted parts,
// separated by blanks; false for any other line, which only the shell can read.
inline bool PlainWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            inWord = false;
            continue;
        }
        if (!inWord) {
            words.emplace_back();
            inWord = true;
        }
        if (c == '\'') {
            const size_t end = line.find('\'', i + 1);
            if (end == std::string::npos)
                return false;
            words.back().append(line, i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            const size_t end = DoubleQuoted(line, i, words.back());
            if (end == std::string::npos)
                return false;
            i = end;
        } else if (PlainCharacter(c)) {
            words.back() += c;
        } else {
            return false;
        }
    }
    return true;
}

inline bool WriteAll(int fd, const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        // A request to an interpreter that has ended fails instead of ending the test process.
        const ssize_t wrote = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        at += size_t(wrote);
    }
    return true;
}

inline bool ReadExactly(int fd, size_t length, std::string& bytes) {
    bytes.resize(length);
    size_t at = 0;
    while (at < length) {
        const ssize_t got = ::read(fd, &bytes[at], length - at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += size_t(got);
    }
    return true;
}

inline bool ReadLine(int fd, std::string& line) {
    line.clear();
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
}

// The shell's run of line: its standard output into output, its exit status (-1 when it could not
// be started or did not exit), as shellcommand::RunCommand gives them.
inline int RunInShell(const std::string& line, std::string& output) {
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where a script's standard error goes.
enum class Errors { kWithOutput, kThrownAway, kPassedOn };

inline void AddField(std::string& request, const std::string& field) {
    request += std::to_string(field.size()) + "\n" + field;
}

// The interpreter of this process: started on the first request, and again in a forked child
// (which must not share its parent's socket). Its socket closes when the process ends, which ends
// it.
class Server {
public:
    static Server& Instance() {
        static Server server;
        return server;
    }

    // The script's exit status and output, or -1 when the interpreter gave no answer.
    int Ask(const std::vector<std::string>& argv, Errors errors, const std::string* input,
            std::string& output) {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (mOwner != ::getpid() && !Start())
            return -1;
        char folder[4096];
        if (::getcwd(folder, sizeof folder) == nullptr)
            return -1;
        size_t entries = 0;
        for (char** entry = environ; entry && *entry; ++entry)
            ++entries;
        std::string request = std::to_string(4 + argv.size() + entries) + "\n";
        AddField(request, folder);
        AddField(request, errors == Errors::kWithOutput   ? "1"
                          : errors == Errors::kThrownAway ? "0"
                                                          : "2");
        // The standard input: "-" for none (/dev/null), else "+" and its bytes.
        AddField(request, input ? "+" + *input : std::string("-"));
        AddField(request, std::to_string(argv.size()));
        for (const std::string& word : argv)
            AddField(request, word);
        for (char** entry = environ; entry && *entry; ++entry)
            AddField(request, *entry);
        std::string head;
        if (!WriteAll(mSocket, request) || !ReadLine(mSocket, head)) {
            Stop();
            return -1;
        }
        char* end = nullptr;
        const long status = std::strtol(head.c_str(), &end, 10);
        const unsigned long length = std::strtoul(end, nullptr, 10);
        if (!ReadExactly(mSocket, length, output)) {
            Stop();
            return -1;
        }
        return int(status);
    }

private:
    bool Start() {
        mOwner = ::getpid();
        mSocket = -1;
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return false;
        // posix_spawn, not fork: the test process's page tables are not copied for the start.
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const char* const argv[] = {kInterpreter, QZV_SOURCE_DIR "/tests/resident_python.py",
                                    nullptr};
        pid_t pid = -1;
        const int spawned = ::posix_spawn(&pid, kInterpreter, &actions, nullptr,
                                          const_cast<char* const*>(argv), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (spawned != 0) {
            ::close(ends[0]);
            return false;
        }
        mPid = pid;
        mSocket = ends[0];
        return true;
    }

    // Closes the socket of an interpreter that failed to answer; the next request starts another.
    void Stop() {
        if (mSocket >= 0)
            ::close(mSocket);
        mSocket = -1;
        if (mPid > 0)
            ::waitpid(mPid, nullptr, 0);
        mPid = -1;
        mOwner = -1;
    }

    std::mutex mMutex;
    pid_t mOwner = -1;
    pid_t mPid = -1;
    int mSocket = -1;
};

} // namespace detail

// The words of command when it runs a Python script of plain words, or code given by -c (see
// above); false otherwise.
inline bool ScriptWords(const std::string& command, std::vector<std::string>& words) {
    if (!detail::PlainWords(command, words) || words.size() < 2 || words[0] != kInterpreter)
        return false;
    const std::string& script = words[1];
    const bool code = script == "-c" && words.size() >= 3;
    if (!code &&
        (script.size() < 4 || script.compare(script.size() - 3, 3, ".py") != 0 || script[0] == '-'))
        return false;
    words.erase(words.begin());
    return true;
}

// When command is a pipeline whose last command runs a Python script of plain words (as
// ScriptWords takes it): the commands before it into before, the script's words into words. Only
// a line the shell reads as "<before> | <script>" is taken: the last | outside quotes (not ||), and
// before it no ; & ( ) { } ! comment or line break outside quotes (but for the & of a descriptor's
// copy, "2>&1"), which could make the script's input another command's output than before's.
inline bool PipedScriptWords(const std::string& command, std::string& before,
                             std::vector<std::string>& words) {
    size_t bar = std::string::npos;
    char quote = 0;
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else if (quote == '"' && c == '\\')
                ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == '|') {
            if (i + 1 < command.size() && command[i + 1] == '|')
                return false;
            bar = i;
        } else if (c == '&' && i > 0 && (command[i - 1] == '>' || command[i - 1] == '<')) {
            // A descriptor's copy ("2>&1").
        } else if (c == '#' && (i == 0 || command[i - 1] == ' ' || command[i - 1] == '\t')) {
            // A comment: the rest of the line is no command.
            return false;
        } else if (std::strchr(";&(){}!\n", c) != nullptr && c != 0) {
            return false;
        }
    }
    if (quote != 0 || bar == std::string::npos || command.find_first_not_of(" \t") >= bar ||
        !ScriptWords(command.substr(bar + 1), words))
        return false;
    before = command.substr(0, bar);
    return true;
}

namespace detail {

inline int Run(const std::string& command, Errors errors, std::string& output) {
    std::vector<std::string> argv;
    if (ScriptWords(command, argv)) {
        const int status = Server::Instance().Ask(argv, errors, nullptr, output);
        if (status >= 0)
            return status;
    }
    std::string before;
    if (PipedScriptWords(command, before, argv)) {
        // The pipeline's status is the script's; what the commands before it print on their
        // standard error goes where it would go.
        std::string input;
        RunInShell(before, input);
        const int status = Server::Instance().Ask(argv, errors, &input, output);
        if (status >= 0)
            return status;
    }
    output.clear();
    return RunInShell(command + (errors == Errors::kWithOutput   ? " 2>&1"
                                 : errors == Errors::kThrownAway ? " 2>/dev/null"
                                                                 : ""),
                      output);
}

} // namespace detail

// Runs command as shellcommand::RunCommand runs "<command> 2>&1" (withErrors: its standard error
// goes with its standard output) or "<command> 2>/dev/null": its output into output, its exit
// status (-1 when it did not exit). A Python script of plain words is answered by the interpreter
// of this process instead.
inline int Run(const std::string& command, bool withErrors, std::string& output) {
    return detail::Run(
        command, withErrors ? detail::Errors::kWithOutput : detail::Errors::kThrownAway, output);
}

// Runs command as shellcommand::RunCommand runs it without a redirection: its standard error goes
// where the test process's goes. A Python script of plain words is answered by the interpreter of
// this process, whose scripts write their standard error where the test process's went when the
// interpreter started (a test that moves its own standard error later runs its scripts through
// the shell, or with a redirection).
inline int RunPassingErrors(const std::string& command, std::string& output) {
    return detail::Run(command, detail::Errors::kPassedOn, output);
}

} // namespace residentpython

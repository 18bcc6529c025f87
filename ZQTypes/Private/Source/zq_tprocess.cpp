#include "ZQTypes/zq_tprocess.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tlist.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

extern char** environ;

struct ZQ_TProcess::Binding {
    pid_t processId;
    bool isSelf;
    bool reaped;
    bool killed;
    int status;
    char image[PATH_MAX + 1];
};

namespace {

ZQ_TObject* ZQTProcessFactory() {
    return new ZQ_TProcess;
}

[[noreturn]] void ZQTProcessRaise(bool alreadyBound, const char* commandLine, ZQ_TUInt32 line) {
    const ZQ_TAny detail(commandLine);
    if (alreadyBound) {
        ZQ_EProcessAlreadyBound exception(ZQ_TString(), detail);
        exception.SetOrigin(line, kZQ_SourceTProcess).Throw();
    }
    ZQ_ECouldNotCreateProcess exception(ZQ_TString(), detail);
    exception.SetOrigin(line, kZQ_SourceTProcess).Throw();
    __builtin_unreachable();
}

// The words of a command line; false for an open quote.
bool ZQTProcessSplit(const char* text, std::vector<std::string>& words) {
    std::string word;
    bool inWord = false;
    for (const char* p = text; *p != 0; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else if (c == '\'') {
            inWord = true;
            for (++p; *p != '\''; ++p) {
                if (*p == 0) {
                    return false;
                }
                word += *p;
            }
        } else if (c == '"') {
            inWord = true;
            for (++p; *p != '"'; ++p) {
                if (*p == 0) {
                    return false;
                }
                if (*p == '\\' && (p[1] == '"' || p[1] == '\\')) {
                    ++p;
                }
                word += *p;
            }
        } else if (c == '\\') {
            inWord = true;
            if (p[1] != 0) {
                ++p;
                word += *p;
            }
        } else {
            inWord = true;
            word += c;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return true;
}

// The program's image: the process's own link while it can be read, else the program the
// command's first word names, found as the spawn found it (a child that already ended has no
// link left).
void ZQTProcessReadImage(pid_t pid, const char* program, char* image) {
    const std::string link =
        pid == 0 ? std::string("/proc/self/exe") : "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t length = readlink(link.c_str(), image, PATH_MAX);
    image[length < 0 ? 0 : length] = 0;
    if (length > 0 || program == nullptr) {
        return;
    }
    std::string found = program;
    if (std::strchr(program, '/') == nullptr) {
        const char* path = std::getenv("PATH");
        std::string folders = path != nullptr ? path : "/bin:/usr/bin";
        found.clear();
        size_t start = 0;
        while (start <= folders.size() && found.empty()) {
            size_t end = folders.find(':', start);
            if (end == std::string::npos) {
                end = folders.size();
            }
            const std::string folder = end == start ? "." : folders.substr(start, end - start);
            const std::string candidate = folder + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) {
                found = candidate;
            }
            start = end + 1;
        }
    }
    if (!found.empty() && realpath(found.c_str(), image) == nullptr) {
        image[0] = 0;
    }
}

} // namespace

ZQ_TProcess::~ZQ_TProcess() {
    Release();
}

void ZQ_TProcess::Release() {
    ZQ_Free(m_binding);
    m_binding = nullptr;
}

void ZQ_TProcess::RequireBinding() const {
    if (m_binding == nullptr) {
        ZQ_Raise<ZQ_EProcessNotBound>(kZQ_SourceTProcess, __LINE__);
    }
}

ZQ_TProcess* ZQ_TProcess::Current() {
    static ZQ_TProcess current;
    if (current.m_binding != nullptr && current.m_binding->processId == getpid()) {
        return &current;
    }
    current.Release();
    auto* binding = static_cast<Binding*>(ZQ_Malloc(sizeof(Binding)));
    new (binding) Binding{getpid(), true, false, false, 0, {}};
    ZQTProcessReadImage(0, nullptr, binding->image);
    current.m_binding = binding;
    return &current;
}

bool ZQ_TProcess::SplitCommandLine(const char* commandLine, ZQ_TList& words) {
    std::vector<std::string> split;
    if (commandLine == nullptr || !ZQTProcessSplit(commandLine, split)) {
        return false;
    }
    for (const std::string& word : split) {
        words.Append(ZQ_TAny(word.c_str()));
    }
    return !split.empty();
}

ZQ_TProcess& ZQ_TProcess::Create(const char* commandLine) {
    const char* line = commandLine == nullptr ? "" : commandLine;
    if (m_binding != nullptr) {
        ZQTProcessRaise(true, line, __LINE__);
    }
    std::vector<std::string> words;
    if (!ZQTProcessSplit(line, words) || words.empty()) {
        errno = EINVAL;
        ZQTProcessRaise(false, line, __LINE__);
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(&word[0]);
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The child inherits the standard streams, the environment and the current folder.
    const int failure = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failure != 0) {
        errno = failure;
        ZQTProcessRaise(false, line, __LINE__);
    }
    auto* binding = static_cast<Binding*>(ZQ_Malloc(sizeof(Binding)));
    new (binding) Binding{pid, false, false, false, 0, {}};
    ZQTProcessReadImage(pid, argv[0], binding->image);
    m_binding = binding;
    return *this;
}

bool ZQ_TProcess::Reap(bool block) {
    if (m_binding->isSelf) {
        return false;
    }
    if (m_binding->reaped) {
        return true;
    }
    int status = 0;
    pid_t answer;
    do {
        answer = waitpid(m_binding->processId, &status, block ? 0 : WNOHANG);
    } while (answer < 0 && errno == EINTR);
    if (answer != m_binding->processId) {
        return false;
    }
    m_binding->reaped = true;
    m_binding->status = status;
    return true;
}

ZQ_TProcess& ZQ_TProcess::Wait() {
    RequireBinding();
    Reap(true);
    return *this;
}

ZQ_TProcess& ZQ_TProcess::Kill() {
    RequireBinding();
    if (!m_binding->isSelf && !Reap(false)) {
        m_binding->killed = kill(m_binding->processId, SIGKILL) == 0;
        Reap(true);
    }
    return *this;
}

bool ZQ_TProcess::IsRunning() {
    RequireBinding();
    return !Reap(false);
}

ZQ_TUInt32 ZQ_TProcess::GetExitCode() {
    RequireBinding();
    if (!Reap(false)) {
        return 0;
    }
    const int status = m_binding->status;
    if (WIFEXITED(status)) {
        return static_cast<ZQ_TUInt32>(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return m_binding->killed && WTERMSIG(status) == SIGKILL
                   ? 1U
                   : 128U + static_cast<ZQ_TUInt32>(WTERMSIG(status));
    }
    return 0;
}

ZQ_TAny ZQ_TProcess::GetProcessId() {
    RequireBinding();
    return ZQ_TAny(static_cast<ZQ_TUInt32>(m_binding->processId));
}

ZQ_TString ZQ_TProcess::GetImageName() {
    RequireBinding();
    const char* image = m_binding->image;
    const char* slash = std::strrchr(image, '/');
    return ZQ_TString(slash == nullptr ? image : slash + 1);
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TProcess, ZQ_TObject, &ZQTProcessFactory, nullptr, nullptr)

void* ZQ_TProcess::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TProcess")) {
        return const_cast<ZQ_TProcess*>(this);
    }
    return ZQ_TObject::QueryInterface(name);
}

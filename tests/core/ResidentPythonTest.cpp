// The resident interpreter answers a script run as a start of Python of its own answers it: the
// same output (with or without its error output), exit status, arguments, working folder,
// environment and imports beside the script; a line only the shell can read, and a script that
// dies of a signal, are run through the shell.
#include "tests/ResidentPython.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace residentpythontest {

const char* const kProbe = R"(import os
import sys

import sibling

what = sys.argv[1]
print("argv", sys.argv[1:])
print("cwd", os.getcwd())
print("env", os.environ.get("QZV_RESIDENT_PYTHON_TEST"))
print("sibling", sibling.NAME, __name__)
print("error output", file=sys.stderr)
sys.stdout.flush()
if what == "exit":
    sys.exit(int(sys.argv[2]))
if what == "message":
    sys.exit("a message")
if what == "raise":
    raise ValueError("raised")
if what == "signal":
    os.kill(os.getpid(), 9)
)";

// What the shell gives for the line: a start of Python of its own.
int ByShell(const std::string& line, bool withErrors, std::string& output) {
    output.clear();
    FILE* pipe = ::popen((line + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ResidentPythonTest, AnswersAsAStartOfItsOwn) {
    scratch::ScratchFolder folder;
    scratch::WriteFile(folder.Path("probe.py"), kProbe);
    scratch::WriteFile(folder.Path("sibling.py"), "NAME = 'beside the script'\n");
    const std::string run =
        std::string(residentpython::kInterpreter) + " " + folder.Path("probe.py");
    struct Case {
        const char* what;
        std::string arguments;
        bool plain; // the interpreter of the process answers it
    };
    const std::vector<Case> cases = {
        {"plain words", "print a-b_c./,:+=@%", true},
        {"quoted words", "print '{\"a\": [1, 2]}' 'two words' '' x'y z'", true},
        {"exit status", "exit 3", true},
        {"SystemExit with a message", "message", true},
        {"an exception", "raise", true},
        {"a redirection", "print < /dev/null", false},
        {"a variable", "print $HOME", false},
        {"an open quote", "print 'open", false},
        {"a signal", "signal", true},
    };
    ASSERT_EQ(::setenv("QZV_RESIDENT_PYTHON_TEST", "first", 1), 0);
    for (const bool withErrors : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withErrors ? " with errors" : ""));
            const std::string line = run + " " + c.arguments;
            std::vector<std::string> words;
            EXPECT_EQ(residentpython::ScriptWords(line, words), c.plain);
            std::string expected;
            const int expectedStatus = ByShell(line, withErrors, expected);
            std::string output = "left over";
            EXPECT_EQ(residentpython::Run(line, withErrors, output), expectedStatus);
            EXPECT_EQ(output, expected);
        }
        // The environment and the working folder as they are at each run.
        ASSERT_EQ(::setenv("QZV_RESIDENT_PYTHON_TEST", "second", 1), 0);
        char here[4096];
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
        std::string expected;
        const int expectedStatus = ByShell(run + " print", withErrors, expected);
        EXPECT_NE(expected.find("env second"), std::string::npos) << expected;
        std::string output;
        EXPECT_EQ(residentpython::Run(run + " print", withErrors, output), expectedStatus);
        EXPECT_EQ(output, expected);
        ASSERT_EQ(::chdir(here), 0);
        // A script that cannot be opened: the interpreter's own message.
        const std::string missing =
            std::string(residentpython::kInterpreter) + " " + folder.Path("missing.py");
        const int missingStatus = ByShell(missing, withErrors, expected);
        EXPECT_EQ(residentpython::Run(missing, withErrors, output), missingStatus);
        EXPECT_EQ(output, expected);
    }
    ::unsetenv("QZV_RESIDENT_PYTHON_TEST");
}

// A forked child asks an interpreter of its own, not its parent's.
TEST(ResidentPythonTest, AForkedChildAsksItsOwnInterpreter) {
    scratch::ScratchFolder folder;
    scratch::WriteFile(folder.Path("pid.py"), "import os\nprint(os.getppid())\n");
    const std::string line =
        std::string(residentpython::kInterpreter) + " " + folder.Path("pid.py");
    std::string parentAnswer;
    ASSERT_EQ(residentpython::Run(line, false, parentAnswer), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string first;
        std::string second;
        const bool same = residentpython::Run(line, false, first) == 0 &&
                          residentpython::Run(line, false, second) == 0 && first == second;
        // The child's interpreter is its own: the scripts' parent is not the parent's one.
        ::_exit(same && first != parentAnswer ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace residentpythontest

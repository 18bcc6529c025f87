// The resident interpreter answers a script run as a start of Python of its own answers it: the
// same output (with or without its error output), exit status, arguments, working folder,
// environment and imports beside the script, files left open, atexit handlers and threads as the
// interpreter's own end leaves them; a line only the shell can read, a script that dies of a
// signal and a run that sets what Python reads at its start are run through the shell.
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
if what == "unclosed":
    # A file left open and a function beside it: closed, and written, when the interpreter ends.
    def unused():
        pass
    kept = open(sys.argv[2], "w")
    kept.write("written")
if what == "finalizer":
    # Objects the script leaves behind are let go of at its end: their finalizers run, and a
    # file held in a reference cycle is written.
    class Finalized:
        def __del__(self):
            print("finalized")
    left = Finalized()
    cycle = [open(sys.argv[2], "w")]
    cycle.append(cycle)
    cycle[0].write("in a cycle")
if what == "atexit":
    import atexit
    atexit.register(lambda: print("at exit"))
if what == "thread":
    import threading
    import time
    def late():
        time.sleep(0.2)
        print("late")
    threading.Thread(target=late).start()
if what == "closed":
    sys.stdout.close()
if what == "path":
    import besidepath
    print("path", besidepath.NAME)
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
        {"at exit", "atexit", true},
        {"a finalizer and a cycle", "finalizer /dev/null", true},
        {"a thread", "thread", true},
        {"its output closed", "closed", true},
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
    // A file the script leaves open holds what it wrote, as at a start of its own.
    for (const char* name : {"by-shell.txt", "resident.txt"}) {
        const std::string line = run + " unclosed " + folder.Path(name);
        std::string output;
        if (name[0] == 'b')
            ASSERT_EQ(ByShell(line, true, output), 0) << output;
        else
            ASSERT_EQ(residentpython::Run(line, true, output), 0) << output;
        FILE* written = std::fopen(folder.Path(name).c_str(), "r");
        ASSERT_NE(written, nullptr);
        char text[16] = {};
        EXPECT_EQ(std::fread(text, 1, sizeof text - 1, written), 7u) << name;
        std::fclose(written);
        EXPECT_STREQ(text, "written") << name;
    }
    // What Python reads at its start (here PYTHONPATH) set for one run: the run is a start of
    // its own.
    scratch::ScratchFolder elsewhere;
    scratch::WriteFile(elsewhere.Path("besidepath.py"), "NAME = 'on the path'\n");
    ASSERT_EQ(::setenv("PYTHONPATH", elsewhere.Path().c_str(), 1), 0);
    std::string expected;
    const int expectedStatus = ByShell(run + " path", true, expected);
    EXPECT_NE(expected.find("path on the path"), std::string::npos) << expected;
    std::string output;
    EXPECT_EQ(residentpython::Run(run + " path", true, output), expectedStatus);
    EXPECT_EQ(output, expected);
    ::unsetenv("PYTHONPATH");
}

// Code given by -c, in single or double quotes, is answered as the interpreter's own -c answers
// it: its arguments, the working folder on the path, its frames named "<string>", its exit
// status; double quotes holding a variable or a command are the shell's.
TEST(ResidentPythonTest, CodeGivenByMinusCAnswersAsAStartOfItsOwn) {
    scratch::ScratchFolder folder;
    scratch::WriteFile(folder.Path("nearby.py"), "NAME = 'in the working folder'\n");
    const std::string python = std::string(residentpython::kInterpreter) + " -c ";
    struct Case {
        const char* what;
        std::string line;
        bool plain;
    };
    const std::vector<Case> cases = {
        {"single quotes",
         python + "'import os, sys\nprint(sys.argv, repr(sys.path[0]), __name__, os.getcwd())\n"
                  "print(\"to errors\", file=sys.stderr)' one 'two words'",
         true},
        {"double quotes and their escapes", python + R"py("import sys
print('a\"b', '\$x', '\`', 'c\\\\d', '\n', sys.argv);\
print(len(sys.argv))" x)py",
         true},
        {"a module of the working folder", python + "'import nearby; print(nearby.NAME)'", true},
        {"an exit status", python + "'import sys; sys.exit(4)'", true},
        {"an exception", python + "'def f():\n  raise KeyError(7)\nf()'", true},
        {"a syntax error", python + "'x = (1,'", true},
        {"a variable in double quotes", python + "\"print('$HOME')\"", false},
        {"a command in double quotes", python + "\"print('`true`')\"", false},
        {"an open double quote", python + "\"print(1)", false},
        {"no code", python, false},
    };
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    for (const bool withErrors : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withErrors ? " with errors" : ""));
            std::vector<std::string> words;
            EXPECT_EQ(residentpython::ScriptWords(c.line, words), c.plain);
            std::string expected;
            const int expectedStatus = ByShell(c.line, withErrors, expected);
            std::string output = "left over";
            EXPECT_EQ(residentpython::Run(c.line, withErrors, output), expectedStatus);
            EXPECT_EQ(output, expected);
        }
    }
    ASSERT_EQ(::chdir(here), 0);
}

// A script at the end of a pipeline reads what the commands before it print, as the shell's run
// gives it; a line whose script could read another command's output is the shell's.
TEST(ResidentPythonTest, AScriptAtThePipelinesEndReadsWhatTheCommandsBeforeItPrint) {
    scratch::ScratchFolder folder;
    scratch::WriteFile(
        folder.Path("reverse.py"),
        "import sys\ntext = sys.stdin.read()\nprint(text[::-1], len(text))\n"
        "print('to errors', file=sys.stderr)\nsys.exit(2 if 'fail' in text else 0)\n");
    const std::string script =
        std::string(residentpython::kInterpreter) + " " + folder.Path("reverse.py");
    const std::string bytes = std::string(residentpython::kInterpreter) +
                              " -c 'import sys; print(len(sys.stdin.buffer.read()))'";
    struct Case {
        const char* what;
        std::string line;
        bool piped; // the interpreter of the process answers it
    };
    const std::vector<Case> cases = {
        {"one command", "printf 'abc\\ndef' | " + script, true},
        {"a pipeline before", "printf 'x|y' | tr x z | " + script, true},
        {"its errors copied", "printf 'ab' 2>&1 | " + script, true},
        {"a failing script", "echo fail | " + script, true},
        {"a failing command before", "false | " + script, true},
        {"bytes", "head -c 70000 /dev/zero | " + bytes, true},
        {"a list before", "echo a; echo b | " + script, false},
        {"a group before", "{ echo a; } | " + script, false},
        {"a subshell before", "(echo a) | " + script, false},
        {"or", "false || echo a | " + script, false},
        {"a negation", "! echo a | " + script, false},
        {"a comment", "echo a # | " + script, false},
        {"a quoted bar", "echo 'a | b' " + script, false},
        {"no command before", " | " + script, false},
        {"a redirection after", "echo a | " + script + " < /dev/null", false},
    };
    for (const bool withErrors : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withErrors ? " with errors" : ""));
            std::vector<std::string> words;
            std::string before;
            EXPECT_EQ(residentpython::PipedScriptWords(c.line, before, words), c.piped);
            std::string expected;
            const int expectedStatus = ByShell(c.line, withErrors, expected);
            std::string output = "left over";
            EXPECT_EQ(residentpython::Run(c.line, withErrors, output), expectedStatus);
            EXPECT_EQ(output, expected);
        }
    }
}

// Run without a redirection, a script writes its standard error where the test process's goes,
// as a start of its own (through the shell) writes it: not into its output. Asked in a forked
// child whose standard error is a file, whose interpreter starts there.
TEST(ResidentPythonTest, ErrorsPassedOnGoWhereTheProcesssErrorsGo) {
    scratch::ScratchFolder folder;
    scratch::WriteFile(folder.Path("errors.py"),
                       "import sys\nprint('out')\nprint('to errors', file=sys.stderr)\n"
                       "sys.exit(int(sys.argv[1]))\n");
    const std::string run =
        std::string(residentpython::kInterpreter) + " " + folder.Path("errors.py");
    struct Case {
        const char* what;
        std::string line;
        bool resident; // answered by the interpreter of the process
    };
    const std::vector<Case> cases = {
        {"a script", run + " 0", true},
        {"an exit status", run + " 5", true},
        {"at a pipeline's end", "echo in | " + run + " 0", true},
        {"a variable", run + " $((1+1))", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> words;
        std::string before;
        EXPECT_EQ(residentpython::ScriptWords(c.line, words) ||
                      residentpython::PipedScriptWords(c.line, before, words),
                  c.resident);
        std::string answers[2];
        std::string errors[2];
        int statuses[2] = {-1, -1};
        for (int way = 0; way < 2; ++way) {
            const std::string file = folder.Path("errors-" + std::to_string(way) + ".txt");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FILE* target = std::freopen(file.c_str(), "w", stderr);
                std::string output;
                int status = -1;
                if (target != nullptr && way == 0) {
                    output.clear();
                    FILE* pipe = ::popen(c.line.c_str(), "r");
                    char chunk[256];
                    size_t n;
                    while (pipe && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
                        output.append(chunk, n);
                    const int waited = pipe ? ::pclose(pipe) : -1;
                    status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
                } else if (target != nullptr) {
                    status = residentpython::RunPassingErrors(c.line, output);
                }
                scratch::WriteFile(file + ".out", std::to_string(status) + " " + output);
                ::_exit(0);
            }
            int waited = 0;
            ASSERT_EQ(::waitpid(child, &waited, 0), child);
            ASSERT_TRUE(WIFEXITED(waited) && WEXITSTATUS(waited) == 0);
            errors[way] = scratch::ReadFile(file);
            answers[way] = scratch::ReadFile(file + ".out");
            statuses[way] = std::atoi(answers[way].c_str());
        }
        EXPECT_EQ(answers[1], answers[0]);
        EXPECT_EQ(statuses[1], statuses[0]);
        EXPECT_EQ(errors[1], errors[0]);
        EXPECT_NE(errors[0].find("to errors"), std::string::npos) << errors[0];
        EXPECT_EQ(answers[0].find("to errors"), std::string::npos) << answers[0];
    }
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

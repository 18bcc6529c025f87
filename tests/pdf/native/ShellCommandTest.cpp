// The tests' runs of the outside tools and their Python scripts.
#include "tests/pdf/native/ShellCommand.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>

namespace shellcommandtest {

// The tests' shell commands: a script's line with its error output joined or thrown away is
// answered by the resident interpreter (which has pikepdf loaded before the script runs) with the
// shell's output and status; a line with its error output left to the test's goes to the shell.
TEST(ShellCommandTest, AScriptOfPlainWordsTakesTheResidentInterpreter) {
    scratch::ScratchFolder folder;
    scratch::WriteFile(folder.Path("answer.py"),
                       "import sys\nprint('out', sys.argv[1:])\nprint('err', file=sys.stderr)\n"
                       "sys.exit(int(sys.argv[1]))\n");
    scratch::WriteFile(folder.Path("where.py"), "import sys\nprint('pikepdf' in sys.modules)\n");
    const std::string python = std::string(residentpython::kInterpreter) + " ";
    const struct {
        const char* redirection;
        bool resident;
    } cases[] = {{" 2>&1", true}, {" 2>/dev/null", true}, {" 2>/dev/null </dev/null", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.redirection);
        for (const char* code : {"0", "3"}) {
            const std::string line =
                python + "'" + folder.Path("answer.py") + "' " + code + c.redirection;
            std::string byShell;
            const int shellStatus = shellcommand::RunForStatus(line, byShell);
            ASSERT_TRUE(WIFEXITED(shellStatus));
            std::string output = "left over";
            EXPECT_EQ(shellcommand::RunCommand(line, &output), WEXITSTATUS(shellStatus));
            EXPECT_EQ(output, byShell);
        }
        std::string where;
        EXPECT_EQ(
            shellcommand::RunCommand(python + folder.Path("where.py") + c.redirection, &where), 0);
        EXPECT_EQ(where, c.resident ? "True\n" : "False\n");
    }
}

} // namespace shellcommandtest

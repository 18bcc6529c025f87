/*
 * Gives the font tests their process-wide surroundings: a started font layer, one scratch folder,
 * and the generated files in it. The scratch folder and the fixture fonts are made when first
 * asked for and then shared by all callers, so tests that need none do not pay for them. The
 * helpers build command lines, run them and hand back the output. What they put into the scratch
 * folder lasts until the environment is torn down.
 */
#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"
#include "fonts/management/GFFontLayer.h"
#include "tests/ResidentPython.h"
#include "tests/ScratchUserFolders.h"
#include "tests/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

std::unique_ptr<scratch::ScratchFolder> gScratch;
// Empty until the fixtures have been made; after that it is the folder's path.
std::string gFixtures;

// The font layer is process-wide, as in the program: started once for the whole test binary,
// with the user's folders redirected into a scratch folder first.
class FontsTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(InitializeFontLayer());
    }
    // Taken down in the opposite order of the start: the font layer ends while the redirected user
    // folders still exist.
    void TearDown() override {
        TerminateFontLayer();
        gScratch.reset();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

// Registered during static initialization, before the tests are run. GoogleTest takes ownership of
// the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const gFontsEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontsTestEnvironment);

scratch::ScratchFolder& Scratch() {
    if (!gScratch)
        gScratch = std::make_unique<scratch::ScratchFolder>();
    return *gScratch;
}

} // namespace

namespace fonttest {

const std::string& FixtureFolder() {
    if (gFixtures.empty()) {
        const std::string folder = Scratch().Path("fixtures");
        const std::string command = std::string(kPython) +
                                    " " QZV_SOURCE_DIR "/tests/fonts/make_fixtures.py '" + folder +
                                    "' 2>&1";
        std::string output;
        const int status = shellcommand::RunCommand(command, &output);
        if (status != 0)
            ADD_FAILURE() << "making the fixture fonts failed: " << output;
        // Remembered after a failure too, so a broken script is run and reported once and not
        // again by each later caller.
        gFixtures = folder;
    }
    return gFixtures;
}

std::string Python(const std::string& code, const std::string& args) {
    // The same file is overwritten by each call. The arguments are appended as they stand, so a
    // caller can pass several and has to quote those with blanks.
    const std::string script = ScratchPath("snippet.py");
    WriteWholeFile(script, code);
    std::string output;
    const int status = residentpython::RunPassingErrors(
        std::string(kPython) + " '" + script + "' " + args, output);
    EXPECT_EQ(status, 0) << "python3 failed on:\n" << code;
    return output;
}

// A Python script of plain words is answered by the test process's interpreter, which has
// fontTools loaded; without a redirection of its own, its standard error goes where a start of
// its own would write it.
std::string Shell(const std::string& command) {
    std::string output;
    // A command that ends in its own redirection, such as "fc-query x.ttf 2>/dev/null", goes to a
    // real shell command.
    const bool redirected =
        shellcommand::EndsWith(command, " 2>&1") || shellcommand::EndsWith(command, " 2>/dev/null");
    const int status = redirected ? shellcommand::RunCommand(command, &output)
                                  : residentpython::RunPassingErrors(command, output);
    if (status != 0)
        return std::string();
    return output;
}

std::string ReadWholeFile(const std::string& path) {
    return scratch::ReadFile(path);
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    scratch::WriteFile(path, bytes);
}

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

const std::vector<std::string>& ExtractedCFFTables() {
    static const std::vector<std::string> files = [] {
        const char* const urwFolder = "/usr/share/fonts/opentype/urw-base35";
        std::vector<std::string> fonts;
        // Without this folder the list holds just the CJK faces.
        if (DIR* dir = opendir(urwFolder)) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name.size() > 4 && name.substr(name.size() - 4) == ".otf")
                    fonts.push_back(std::string(urwFolder) + "/" + name);
            }
            closedir(dir);
        }
        // readdir promises no order. Sorting makes the positions in the result repeatable, and the
        // CJK faces are added afterwards so that they stay at the end.
        std::sort(fonts.begin(), fonts.end());
        for (const char* face : kCJKCFFFaces)
            fonts.push_back(face);
        std::string command = std::string(kPython) +
                              " " QZV_SOURCE_DIR "/tests/fonts/cff_reference.py extract " +
                              FixtureFolder();
        for (const std::string& font : fonts)
            command += " '" + font + "'";
        std::vector<std::string> out;
        // The script's output is taken as one path per line. If it fails, Shell answers an empty
        // string, and the empty list is then kept for the rest of the process.
        std::istringstream lines(Shell(command));
        for (std::string line; std::getline(lines, line);)
            out.push_back(line);
        return out;
    }();
    return files;
}

std::string ScratchPath(const std::string& name) {
    return Scratch().Path(name);
}

} // namespace fonttest

// Copying one page of a file written by pikepdf into another file with the page-limited
// strategy: the saved target is judged by qpdf (page_copy_fixture.py prints what qpdf reads).
#include "pdf/objects/GACloneStrategyPageDictsLimited.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GANumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gaclonestrategypagedictslimitedtest {

namespace {

// The system's interpreter, which has the python3-pikepdf package.
constexpr const char* kSystemPython = "/usr/bin/python3";
constexpr const char* kScript = QZV_SOURCE_DIR "/tests/pdf/objects/page_copy_fixture.py";

GPathName NativePath(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

GADoc OpenWritable(const std::string& file) {
    return GADocFactory::GetDefault()->OpenDocument(NativePath(file), GBuffer(), true);
}

// One page of three goes to another file: its own annotations point to the copy, the link
// whose P is a page not copied leaves Annots, and no other page comes along.
TEST(GACloneStrategyPageDictsLimitedTest, OneOfThreePagesIsCopiedIntoAnotherFile) {
    QZV_NEED_TOOLS("qpdf", kSystemPython);
    std::string output;
    QZV_NEED(shellcommand::RunCommand(std::string(kSystemPython) + " -c 'import pikepdf' 2>&1",
                                      &output) == 0,
             "python3-pikepdf");
    scratch::ScratchFolder folder;
    ASSERT_EQ(shellcommand::RunCommand(std::string(kSystemPython) + " " + kScript + " make '" +
                                           folder.Path(".") + "' 2>&1",
                                       &output),
              0)
        << output;
    const std::string saved = folder.Path("copied.pdf");
    {
        GADoc source = OpenWritable(folder.Path("pages3.pdf"));
        GADoc target = OpenWritable(folder.Path("target.pdf"));
        const GADict sourcePage = source.GetRoot().GetDict("Pages").GetArray("Kids").GetDict(0);
        GAObject copy = sourcePage;
        GACloneStrategyPageDictsLimited strategy;
        copy.Clone(strategy, target);
        ASSERT_FALSE(copy == GAObject(sourcePage));
        EXPECT_EQ(GADict(copy).GetArray("Annots").GetCount(), 2);

        const GADict pages = target.GetRoot().GetDict("Pages");
        GADict(copy).Put("Parent", pages);
        pages.GetArray("Kids").Append(copy);
        pages.Put("Count", GANumber(target, 2, GAObjectImp::kCreateDirect));
        target.Save(GADocSaveParams(NativePath(saved), 0, 0, 0));
        target.Close();
        source.Close();
    }
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(kSystemPython) + " " + kScript + " show '" +
                                           saved + "' 2>&1",
                                       &output),
              0)
        << output;
    EXPECT_EQ(output, "2 page dictionaries\n"
                      "2 pages\n"
                      "page2 Link P=page2 Dest=page2\n"
                      "page2 Text P=none Dest=none\n");
}

} // namespace

} // namespace gaclonestrategypagedictslimitedtest

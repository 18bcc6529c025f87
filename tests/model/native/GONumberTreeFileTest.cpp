// A number tree grown by 10,000 insertions in scrambled order and shrunk by removals, saved and
// read back by pikepdf (check_number_tree.py): every key and value is there, the nodes keep
// their limits, order and capacity, and qpdf checks the file clean.
#include "model/native/GONumberTree.h"

#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gonumbertreefiletest {

TEST(GONumberTreeFileTest, TenThousandInsertionsAsPikepdfReadsThem) {
    std::string output;
    QZV_NEED(shellcommand::RunCommand(
                 std::string(pikepdffixtures::kPython) + " -c 'import pikepdf' 2>&1", &output) == 0,
             "python3-pikepdf");
    ASSERT_TRUE(GOLibraryStartup());
    scratch::ScratchFolder folder;
    const std::string saved = folder.Path("numbers.pdf");
    std::map<int, int> expected;
    {
        GODocument doc(true);
        doc.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        const GADoc pdf = doc.GetPDFDoc();
        const GADict root(pdf, GAObjectImp::kCreateIndirect);
        pdf.GetRoot().Put("QzvNumbers", root);
        GONumberTree tree(root);
        // 7919 is prime to 10,000: every key from 0 to 29,997 in steps of 3, scrambled.
        for (int i = 0; i < 10000; ++i) {
            const int key = (i * 7919) % 10000 * 3;
            tree.Insert(key, GANumber(pdf, key + 1, GAObjectImp::kCreateDirect));
            expected[key] = key + 1;
        }
        // Replacements and removals on top.
        for (int key = 0; key < 3000; key += 30) {
            tree.Insert(key, GANumber(pdf, -key, GAObjectImp::kCreateDirect));
            expected[key] = -key;
        }
        for (int key = 3; key < 30000; key += 300) {
            EXPECT_TRUE(tree.Remove(key));
            expected.erase(key);
        }
        EXPECT_FALSE(tree.Remove(1));
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
    }
    GOLibraryShutdown();

    output.clear();
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/native/check_number_tree.py '" +
                                           saved + "' /QzvNumbers 2>&1",
                                       &output),
              0)
        << output.substr(0, 2000);
    std::istringstream in(output);
    std::map<int, int> read;
    for (std::string line; std::getline(in, line);) {
        ASSERT_NE(line.rfind("error", 0), 0u) << line;
        std::istringstream words(line);
        int key = 0;
        int value = 0;
        ASSERT_TRUE(words >> key >> value) << line;
        read[key] = value;
    }
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_TRUE(read == expected);
    output.clear();
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output), 0) << output;
}

} // namespace gonumbertreefiletest

// The label of every page read through the number tree of /PageLabels and GOPageLabel, against
// the labels pikepdf gives the pages of a file it wrote (the ISO 32000 example among them) and
// of the corpus files with page labels (make_page_label_fixtures.py).
#include "model/content/GOPageLabel.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/native/GONumberTree.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopagelabelfiletest {

// The label text of the page from the catalog's label tree; false when no range holds it.
bool LabelOfPage(const GADict& catalog, int32_t page, std::string& text) {
    GONumberTree tree(catalog.GetDict("PageLabels"));
    GTable<int32_t> keys;
    tree.GetKeys(keys);
    int32_t first = -1;
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        if (keys[i] <= page && keys[i] > first)
            first = keys[i];
    if (first < 0)
        return false;
    GAObject labelDict;
    if (!tree.Lookup(first, labelDict))
        return false;
    GOPageLabel label;
    label.ReadFrom(GADict(labelDict), page - first);
    text = GString::ToStdString(label.GetText(), GUtf8EncodingGet());
    return true;
}

class GOPageLabelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/model/content/make_page_label_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOLibraryShutdown();
    }
    // file -> page -> label, as pikepdf wrote them.
    std::map<std::string, std::map<int, std::string>> ReadExpected() const {
        std::map<std::string, std::map<int, std::string>> expected;
        std::ifstream in(mFolder->Path("labels.txt"));
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            const size_t second = line.find('\t', tab + 1);
            if (tab == std::string::npos || second == std::string::npos)
                continue;
            expected[line.substr(0, tab)][std::stoi(line.substr(tab + 1, second - tab - 1))] =
                line.substr(second + 1);
        }
        return expected;
    }
    void ExpectLabels(const std::string& file, const std::map<int, std::string>& pages) {
        SCOPED_TRACE(file);
        GODocument doc(pikepdffixtures::PathOf(file));
        const GADict catalog = doc.GetPDFDoc().GetRoot();
        for (const auto& [page, label] : pages) {
            std::string text;
            ASSERT_TRUE(LabelOfPage(catalog, page, text)) << page;
            EXPECT_EQ(text, label) << "page " << page;
        }
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    bool mStarted = false;
};

TEST_F(GOPageLabelFileTest, LabelsOfAFileWrittenByPikepdf) {
    const auto expected = ReadExpected();
    const std::string file = mFolder->Path("labels.pdf");
    ASSERT_EQ(expected.count(file), 1u);
    ASSERT_EQ(expected.at(file).size(), 16u);
    EXPECT_EQ(expected.at(file).at(7), "A-8");
    ExpectLabels(file, expected.at(file));
}

TEST_F(GOPageLabelFileTest, LabelsOfTheCorpus) {
    QZV_NEED_CORPUS();
    std::unique_ptr<scratch::ScratchFolder> folder = std::make_unique<scratch::ScratchFolder>();
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " " QZV_SOURCE_DIR "/tests/model/content/make_page_label_fixtures.py '" +
                      folder->Path() + "' '" + testtools::CorpusDir() + "' 2>&1",
                  &output),
              0)
        << output;
    mFolder = std::move(folder);
    const auto expected = ReadExpected();
    int files = 0;
    for (const auto& [file, pages] : expected) {
        if (file == mFolder->Path("labels.pdf"))
            continue;
        ++files;
        try {
            ExpectLabels(file, pages);
        } catch (const GException& e) {
            ADD_FAILURE() << file << ": error " << e.GetErrorId();
        }
    }
    EXPECT_GT(files, 10);
}

} // namespace gopagelabelfiletest

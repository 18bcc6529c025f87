// The page content saver: one default saver for the process, an installed saver that is handed
// the page and left alone when the process does not own it, and the default saver writing a
// changed line width into a page that pikepdf wrote (read back with qpdf and pikepdf) while an
// unchanged page keeps its dictionary and streams.
#include "visitors/services/GotPageContentSaver.h"

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOPath.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gotpagecontentsavertest {

struct RecordingSaver : GotPageContentSaver {
    explicit RecordingSaver(bool* deleted) : mDeleted(deleted) {}
    ~RecordingSaver() override {
        if (mDeleted)
            *mDeleted = true;
    }
    void SaveContent(GOPage* page) override { pages.push_back(page); }
    bool* mDeleted;
    std::vector<GOPage*> pages;
};

// Puts a default saver back after each test, so that tests do not meet one another's savers.
class GotPageContentSaverTest : public ::testing::Test {
protected:
    void TearDown() override { GotPageContentSaver::SetInstance(new GotPageContentSaver, true); }
};

TEST_F(GotPageContentSaverTest, TwoCallsGiveOneDefaultSaver) {
    GotPageContentSaver::SetInstance(nullptr, false);
    GotPageContentSaver* first = GotPageContentSaver::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GotPageContentSaver::Instance(), first);
    EXPECT_EQ(typeid(*first), typeid(GotPageContentSaver));
}

TEST_F(GotPageContentSaverTest, InstalledSaverGetsThePageAndIsDeletedOnlyWhenOwned) {
    GODocument doc(true);
    doc.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    bool unownedDeleted = false;
    RecordingSaver unowned(&unownedDeleted);
    GotPageContentSaver::SetInstance(&unowned, false);
    GotPageContentSaver::Instance()->SaveContent(page.Get());
    EXPECT_EQ(unowned.pages, std::vector<GOPage*>{page.Get()});
    // Replacing it leaves it to its owner.
    bool ownedDeleted = false;
    GotPageContentSaver::SetInstance(new RecordingSaver(&ownedDeleted), true);
    EXPECT_FALSE(unownedDeleted);
    // Replacing an owned saver deletes it.
    GotPageContentSaver::SetInstance(&unowned, false);
    EXPECT_TRUE(ownedDeleted);
    EXPECT_EQ(GotPageContentSaver::Instance(), &unowned);
    GotPageContentSaver::SetInstance(nullptr, false);
    EXPECT_FALSE(unownedDeleted);
}

class GotPageContentSaverFileTest : public GotPageContentSaverTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
            "tests/visitors/services/make_page_content_saver_fixtures.py", mFolder));
    }

    std::string Run(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    std::string Probe(const std::string& arguments) {
        return Run(std::string(pikepdffixtures::kPython) +
                   " " QZV_SOURCE_DIR "/tests/visitors/services/page_content_probe.py " +
                   arguments);
    }

    // The object numbers of a page (1-based) and of its content stream.
    std::pair<int, int> Objects(const std::string& file, int page) {
        std::istringstream numbers(Probe("objects '" + file + "' " + std::to_string(page)));
        std::pair<int, int> objects(0, 0);
        numbers >> objects.first >> objects.second;
        return objects;
    }

    // The page's content as pikepdf parses the stream that qpdf decodes: one line per operation,
    // saves and restores of the graphics state left out.
    std::string ParsedContent(const std::string& file, int page) {
        const std::string data = mFolder->Path("content.bin");
        Run("qpdf --show-object=" + std::to_string(Objects(file, page).second) +
            " --filtered-stream-data '" + file + "' > '" + data + "'");
        // The writer keeps the graphics state in saves and restores of its own choosing: the
        // operations between them are what the page says.
        std::istringstream lines(Probe("parse '" + data + "'"));
        std::string operations, line;
        while (std::getline(lines, line))
            if (line != "q" && line != "Q")
                operations += line + "\n";
        return operations;
    }

    // qpdf's JSON of the page's dictionary and content stream, the stream's data as stored.
    std::string PageJson(const std::string& file, int page) {
        return Probe("pagejson '" + file + "' " + std::to_string(page));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
};

TEST_F(GotPageContentSaverFileTest, DefaultSaverWritesTheChangedLineWidth) {
    const std::string original = mFolder->Path("saver.pdf");
    const std::string saved = mFolder->Path("saved.pdf");
    std::string expected = ParsedContent(original, 1);
    const std::string before = "\n2.0 w\n";
    ASSERT_NE(expected.find(before), std::string::npos) << expected;
    expected.replace(expected.find(before), before.size(), "\n5.0 w\n");
    {
        GODocument doc{pikepdffixtures::PathOf(original)};
        const GSharedObject<GOPage> page = doc.GetPage(0);
        GOContent* content = page->GetContent();
        ASSERT_NE(content, nullptr);
        GOPath* stroked = nullptr;
        for (int32_t i = 0; i < content->GetCount() && !stroked; ++i)
            stroked = dynamic_cast<GOPath*>(content->GetAt(i));
        ASSERT_NE(stroked, nullptr);
        stroked->SetLineWidth(5);
        GotPageContentSaver::Instance()->SaveContent(page.Get());
        EXPECT_FALSE(content->IsChanged());
        doc.SetSavePath(pikepdffixtures::PathOf(saved));
        doc.Save(nullptr);
    }
    Run("qpdf --check '" + saved + "'");
    EXPECT_EQ(ParsedContent(saved, 1), expected);
}

TEST_F(GotPageContentSaverFileTest, UnchangedPageKeepsItsDictionaryAndStreams) {
    const std::string original = mFolder->Path("saver.pdf");
    const std::string saved = mFolder->Path("unchanged.pdf");
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const std::string before = PageJson(original, page);
        {
            GODocument doc{pikepdffixtures::PathOf(original)};
            const GSharedObject<GOPage> model = doc.GetPage(page - 1);
            ASSERT_NE(model->GetContent(), nullptr);
            GotPageContentSaver::Instance()->SaveContent(model.Get());
            doc.SetSavePath(pikepdffixtures::PathOf(saved));
            doc.Save(nullptr);
        }
        EXPECT_EQ(PageJson(saved, page), before);
    }
}

} // namespace gotpagecontentsavertest

// The page rotation normalisation run as an action of a list over pages pikepdf wrote: it expands
// into the page selections, selection-stack operators and rotation fixes of its method, and the
// saved boxes and /Rotate, read back with qpdf, are those of the method; pdftoppm renders every
// page whose look the method keeps like the input.
#include "visitors/structure/GOVChangeNormalizePageRotateKey.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVChangePageRotation.h"
#include "visitors/document/GOVSelectByPageOrientation.h"
#include "visitors/document/GOVSelectPageRotation.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangenormalizepagerotatekeytest {

using runlistfixture::Entries;

std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

// The ids of the run list the action expands into, after the select-all the list starts with,
// and the angle or orientation each rotation or orientation visitor carries (-1 for others).
void ExpandedAs(const GOVisitorBase& action, std::vector<int32_t>& ids,
                std::vector<int32_t>& arguments) {
    Entries entries;
    runlistfixture::Expand({&action}, entries);
    for (size_t i = 1; i < entries.size(); ++i) {
        const GOVisitorBase* entry = entries[i].get();
        ids.push_back(entry->GetID());
        int32_t argument = -1;
        if (const auto* s = dynamic_cast<const GOVSelectPageRotation*>(entry))
            argument = s->GetRotation();
        else if (const auto* c = dynamic_cast<const GOVChangePageRotation*>(entry))
            argument = c->GetRotation();
        else if (const auto* o = dynamic_cast<const GOVSelectByPageOrientation*>(entry))
            argument = o->GetAction() * 10 + o->GetReferenceBox();
        arguments.push_back(argument);
    }
}

TEST(ChangeNormalizePageRotateKeyUnitTest, EachMethodExpandsIntoItsSelectionsAndFixes) {
    const struct {
        int32_t method;
        std::vector<int32_t> ids;
        std::vector<int32_t> arguments;
    } cases[] = {
        {0, {1215, 4341}, {-1, -1}},
        // Landscape by the trim box (action 1, box 4), rotation 0 or 180, AND; to 270, apply,
        // to 90; portrait (action 0), rotation 90 or 270, AND; apply.
        {1,
         {4211, 4500, 4500, 1216, 1217, 4340, 4341, 4340, 4211, 4500, 4500, 1216, 1217, 4341},
         {14, 0, 180, -1, -1, 270, -1, 90, 4, 90, 270, -1, -1, -1}},
        {2, {1215, 4340}, {-1, 0}},
        {3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        GOVChangeNormalizePageRotateKey action(0, GOPage::kMediaBox);
        Set(action, "NormalizeMethod", c.method);
        Set(action, "ReferenceBox", GOPage::PageBoxType(GOPage::kTrimBox));
        action.LoadSettings();
        std::vector<int32_t> ids, arguments;
        ExpandedAs(action, ids, arguments);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(arguments, c.arguments);
    }
    GOVChangeNormalizePageRotateKey action(1, GOPage::kTrimBox);
    EXPECT_EQ(action.GetID(), 4701);
    EXPECT_EQ(action.GetFlags(), 0x0C01FFE0u);
    EXPECT_EQ(action.ModificationFlags(), 0x20);
    EXPECT_EQ(action.OperandCount(), 1);
    EXPECT_EQ(action.GetVersion(), 2);
    // A method of another value kind loads as 0; a box of another kind is left as it was.
    Set(action, "NormalizeMethod", 1.0);
    Set(action, "ReferenceBox", int32_t(1));
    action.LoadSettings();
    EXPECT_EQ(action.GetMethod(), 0);
    EXPECT_EQ(action.GetReferenceBox(), GOPage::kTrimBox);
}

// The reference box is written only when it is not the media box, with version 2; a record of
// version 1 reads the media box; one of another version reads nothing.
TEST(ChangeNormalizePageRotateKeyUnitTest, TheReferenceBoxIsStoredFromVersionTwo) {
    const struct {
        int32_t box;
        int32_t version;
        bool hasBox;
    } cases[] = {{GOPage::kTrimBox, 2, true}, {GOPage::kMediaBox, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOVChangeNormalizePageRotateKey(2, c.box).WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        EXPECT_EQ(record.Has(2), c.hasBox);
        GOVChangeNormalizePageRotateKey read(0, GOPage::kBleedBox);
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetMethod(), 2);
        EXPECT_EQ(read.GetReferenceBox(), c.box);
    }
    recordfile::RecordDocument doc;
    const GOTaggedRecord old(doc.Record(), false, false);
    old.WriteLong(1, 1);
    old.WriteLong(2, GOPage::kArtBox);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    GOVChangeNormalizePageRotateKey read(0, GOPage::kBleedBox);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetMethod(), 1);
    EXPECT_EQ(read.GetReferenceBox(), GOPage::kMediaBox);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    GOVChangeNormalizePageRotateKey other(2, GOPage::kBleedBox);
    ASSERT_TRUE(other.ReadSettings(old));
    EXPECT_EQ(other.GetMethod(), 2);
}

class ChangeNormalizePageRotateKeyTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        if (!sFolder)
            pikepdffixtures::WriteFixtures(
                "tests/visitors/structure/make_normalize_rotate_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
};

// rotate.pdf of the fixture's description, by method: the media box and /Rotate of each page as
// qpdf reads them back (landscape as portrait leaves pages 2, 3, 5 and 6 alone), and the pages
// that keep their look render as the input does.
TEST_F(ChangeNormalizePageRotateKeyTest, PagesEndWithTheBoxesAndRotationsOfTheMethod) {
    const char* const portrait = "0.0 0.0 200.0 300.0";
    const char* const landscape = "0.0 0.0 300.0 200.0";
    const char* const square = "0.0 0.0 200.0 200.0";
    const struct {
        int32_t method;
        std::vector<std::string> media;
        std::vector<int> rotations;
        std::vector<bool> keepsLook;
    } cases[] = {
        {0,
         {landscape, landscape, landscape, portrait, portrait, square},
         {0, 0, 0, 0, 0, 0},
         {true, true, true, true, true, true}},
        {1,
         {portrait, portrait, portrait, portrait, portrait, square},
         {90, 90, 270, 0, 180, 0},
         {true, true, true, true, true, true}},
        {2,
         {landscape, portrait, portrait, landscape, portrait, square},
         {0, 0, 0, 0, 0, 0},
         {true, false, false, false, false, true}},
        {3,
         {landscape, portrait, portrait, landscape, portrait, square},
         {0, 90, 270, 90, 180, 0},
         {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const std::string in = mFolder + "/rotate.pdf";
        const std::string out = mOut.Path() + "/out-" + std::to_string(c.method) + ".pdf";
        {
            GOVChangeNormalizePageRotateKey action(c.method, GOPage::kTrimBox);
            GODocument document(pikepdffixtures::PathOf(in));
            Entries entries;
            runlistfixture::Expand({&action}, entries);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        Output("qpdf --check '" + out + "' 2>&1");
        std::istringstream lines(
            Output(std::string(pikepdffixtures::kPython) +
                   " " QZV_SOURCE_DIR "/tests/visitors/document/page_entries_of.py '" + out + "'"));
        std::vector<std::string> media;
        std::vector<int> rotations;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            int page = 0;
            std::string key;
            words >> page >> key;
            std::string rest;
            std::getline(words, rest);
            if (key == "/MediaBox")
                media.push_back(rest.substr(1));
            else if (key == "/Rotate")
                rotations.push_back(int(std::stod(rest)));
        }
        EXPECT_EQ(media, c.media);
        EXPECT_EQ(rotations, c.rotations);
        std::istringstream shares(Output(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/render_difference.py --threshold 25 --resolution 18 '" + in +
            "' '" + out + "'"));
        std::vector<bool> keepsLook;
        for (double share = 0; shares >> share;)
            keepsLook.push_back(share < 0.001);
        EXPECT_EQ(keepsLook, c.keepsLook);
    }
}

} // namespace govchangenormalizepagerotatekeytest

// The empty-page selection, check and removal run as actions of a list over pages pikepdf wrote:
// which pages are empty by their objects follows from the fixture's layout, which are visually
// empty from Ghostscript's ink coverage of the same box; removed documents pass qpdf's check and
// keep every other page pixel for pixel as pdftoppm renders it.
#include "visitors/document/GOVCheckEmptyPages.h"
#include "visitors/document/GOVRemoveEmptyPages.h"
#include "visitors/document/GOVSelectEmptyPageObj.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueToTextVisitor.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/GhostscriptInkCoverage.h"
#include "tests/visitors/document/RenderingStart.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace govemptypagestest {

// The number of pages in pages.pdf and media.pdf. The tests number them from 0 to 9, while Render
// and the page options of pdftoppm count from 1.
const int kPageCount = 10;

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The fixtures are written once and the static folder keeps them until the program ends, so the
// tests share these files and must not change them. The path comes back through a parameter
// because the ASSERT macros work only in functions that return void.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "gs", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_empty_page_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// The pages Ghostscript finds no ink on.
std::vector<int> InklessPages(const std::string& file, const std::string& options) {
    // The page count is checked with EXPECT, as the function returns a value, and the loop runs
    // over the coverages really obtained, so a short answer is reported without reading past its
    // end.
    std::vector<int> pages;
    const auto coverages = ghostscriptinkcoverage::PageCoverages(file, options);
    EXPECT_EQ(int(coverages.size()), kPageCount) << file << " " << options;
    for (size_t i = 0; i < coverages.size(); ++i)
        if (ghostscriptinkcoverage::ColorType(coverages[i]) == 0)
            pages.push_back(int(i));
    return pages;
}

// Turns instance counts per page into the indices of the pages that have any, so {0, 2, 0, 1}
// becomes {1, 3}. How often a page was reported is lost here; tests that care compare the counts
// themselves.
std::vector<int> PagesWith(const std::vector<int>& instances) {
    std::vector<int> pages;
    for (size_t i = 0; i < instances.size(); ++i)
        if (instances[i] > 0)
            pages.push_back(int(i));
    return pages;
}

// The three settings shared by the selection, the check and the removal, in the order of their
// constructor arguments: leave out objects outside the box, the page box, and leave out white and
// invisible objects by rendering. The boxes are numbered 1 media, 2 crop, 3 art, 4 trim and 5
// bleed.
struct Setting {
    bool outside;
    int32_t box;
    bool white;
};

std::string Describe(const Setting& s) {
    return std::string(s.outside ? "outside " : "") + "box " + std::to_string(s.box) +
           (s.white ? " white" : "");
}

// Gives each test the shared fixture files, a started rendering and helpers that run the check or
// the removal as a list. Results go to mOut, which is new for each test, and never to the shared
// mFolder. The rendering starts last in SetUp, after the fixtures are known to exist and the base
// class is set up.
class EmptyPagesTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
        // IccFolder is virtual, and SetUp runs after the whole object is constructed, so a derived
        // fixture's folder is used here. From a constructor of this class the call would not reach
        // the override.
        ASSERT_NO_FATAL_FAILURE(mRendering.Start(IccFolder()));
    }
    // Where the colour settings take their profiles from.
    virtual const char* IccFolder() const { return QZV_SOURCE_DIR "/Resources/ICC"; }
    std::string Pages() const { return mFolder + "/pages.pdf"; }
    // This file goes to Ghostscript alone, and its inkless pages are compared with runs of the
    // check over pages.pdf. The two files must therefore keep corresponding pages in the same
    // order.
    std::string Media() const { return mFolder + "/media.pdf"; }

    // The check's plain and box instances per page.
    void Check(const Setting& s, GODocument& document, std::vector<int>& plain,
               std::vector<int>& box, GrRecordConfiguration*& plainRecord,
               GrRecordConfiguration*& boxRecord) {
        // The check has two records: the plain one, and the box one for empty pages judged inside
        // a box they have. A failed ASSERT returns early and leaves the output arguments unfilled,
        // so callers wrap this function in ASSERT_NO_FATAL_FAILURE.
        GOVCheckEmptyPages check(s.outside, s.box, s.white);
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        auto* run = runlistfixture::EntryOf<GOVCheckEmptyPages>(entries);
        ASSERT_NE(run, nullptr);
        plainRecord = run->GetRecordConfiguration();
        boxRecord = run->GetBoxConfiguration();
        ASSERT_NE(plainRecord, nullptr);
        ASSERT_NE(boxRecord, nullptr);
        plain = PageInstances(document, plainRecord);
        box = PageInstances(document, boxRecord);
    }

    // Renders one page, numbered from 1, and returns the bytes of the image file. With -singlefile
    // the name is the stem plus .ppm, without a page number. If the file cannot be opened the
    // result is empty, so callers assert that one image is not empty before comparing two;
    // otherwise two failures would count as equal.
    std::string Render(const std::string& file, int page, const std::string& stem) {
        const std::string base = mOut.Path(stem);
        EXPECT_EQ(shellcommand::RunCommand("pdftoppm -r 72 -singlefile -f " + std::to_string(page) +
                                           " -l " + std::to_string(page) + " '" + file + "' '" +
                                           base + "'"),
                  0);
        std::ifstream in(base + ".ppm", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Removes with the setting, saves, and gives the entries' removal and refusal instances.
    void Remove(const Setting& s, const std::string& in, const std::string& out, int& removed,
                int& refused) {
        GODocument document(pikepdffixtures::PathOf(in));
        GOVRemoveEmptyPages removal(s.outside, s.box, s.white);
        removal.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&removal}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        auto* run = runlistfixture::EntryOf<GOVRemoveEmptyPages>(entries);
        ASSERT_NE(run, nullptr);
        // These are totals over the document, not counts per page. A removal that is turned down
        // is counted on the refusal record instead of the removal record.
        removed = Instances(document, run->GetRecordConfiguration());
        refused = Instances(document, run->GetRefusalConfiguration());
        EXPECT_EQ(run->GetRecordConfiguration()->GetContext()->GetMessageID(),
                  s.white ? 4313800 : 4301022);
        EXPECT_EQ(run->GetRefusalConfiguration()->GetContext()->GetMessageID(), 4309785);
        // The vector still holds references to the walked pages, including those taken out of the
        // document. They are released before the document is saved.
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    renderingstart::RenderingStart mRendering;
};

// Pages empty by their objects follow from the layout the fixture script documents; pages
// visually empty are those Ghostscript finds no ink on inside the same box.
TEST_F(EmptyPagesTest, TheCheckReportsThePagesTheSettingsFindEmpty) {
    const std::vector<int> inklessMedia = InklessPages(Media(), "");
    const std::vector<int> inklessCrop = InklessPages(Pages(), "-dUseCropBox");
    const std::vector<int> inklessTrim = InklessPages(Pages(), "-dUseTrimBox");
    // The white fills, and the crop box of page 3 that leaves its cyan outside.
    ASSERT_EQ(inklessMedia, (std::vector<int>{0, 1, 5, 7}));
    // Pages 0, 1, 5 and 7 have no ink in either box, so page 3 is the one page whose answer
    // depends on the box. Asserting both lists first keeps a changed fixture from looking like an
    // error of the check.
    ASSERT_EQ(inklessCrop, (std::vector<int>{0, 1, 3, 5, 7}));
    // Page 7 shows what the first setting does: it has an element, but outside its box, so it is
    // empty only when such elements are ignored. Under {true, 1, false} pages 0 and 7 have a media
    // box and go on the box record. Under {true, 2, false} they lack a crop box and go on the
    // plain record, while page 3 has one and goes on the box record. With the first setting off,
    // nothing goes on the box record.
    const struct {
        Setting setting;
        std::vector<int> plain;
        std::vector<int> box;
    } cases[] = {
        {{false, 1, false}, {0}, {}},
        // An element outside the box is left out only when asked; any element counts otherwise.
        {{false, 2, false}, {0}, {}},
        // Pages that lack the box go on the plain record.
        {{true, 1, false}, {}, {0, 7}},
        {{true, 2, false}, {0, 7}, {3}},
        {{true, 4, false}, {0, 7}, {3}},
        {{false, 1, true}, inklessMedia, {}},
        {{false, 2, true}, inklessCrop, {}},
        {{true, 4, true}, {0, 7}, {}},
    };
    GODocument document(pikepdffixtures::PathOf(Pages()));
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.setting));
        std::vector<int> plain, box;
        GrRecordConfiguration* plainRecord = nullptr;
        GrRecordConfiguration* boxRecord = nullptr;
        ASSERT_NO_FATAL_FAILURE(Check(c.setting, document, plain, box, plainRecord, boxRecord));
        std::vector<int> expectedPlain = c.plain, expectedBox = c.box;
        // With trim box and rendering, pages that have a trim box report inside it.
        if (c.setting.outside && c.setting.white) {
            // The expectation for this setting is built from Ghostscript's answer for the trim box
            // in place of the lists in the table. Page 3 is sent to the box record, matching the
            // rows for boxes 2 and 4 without rendering.
            expectedPlain.clear();
            expectedBox.clear();
            for (int page : inklessTrim)
                (page == 3 ? expectedBox : expectedPlain).push_back(page);
        }
        EXPECT_EQ(PagesWith(plain), expectedPlain);
        EXPECT_EQ(PagesWith(box), expectedBox);
        EXPECT_EQ(plainRecord->GetContext()->GetMessageID(), c.setting.white ? 4301187 : 4301021);
        EXPECT_EQ(boxRecord->GetContext()->GetMessageID(), c.setting.white ? 4301188 : 4301185);
        if (!expectedBox.empty()) {
            const std::vector<GrValueRef> names = Values(document, boxRecord, "PageBox");
            // The list must hold a value before front() is called on it.
            ASSERT_FALSE(names.empty());
            GString name;
            GrValueSupport::GrValueToTextVisitor toText(name, -1);
            names.front()->Accept(toText);
            // The array is indexed by the box number, and since the boxes start at 1 the first
            // name is a filler. It ends at 4, so a case for box 5 that expects box instances needs
            // another entry.
            const char* const kNames[] = {"", "media box", "crop box", "art box", "trim box"};
            EXPECT_EQ(Text(name), kNames[c.setting.box]);
        }
    }
}

// The selection leaves every object of an empty page selected with it, and nothing else.
TEST_F(EmptyPagesTest, TheSelectionTakesTheObjectsOfEmptyPagesAlong) {
    // One selection visitor expands to four entries, because the selected pages must pass their
    // selection on to the objects on them and the two results are then joined. The size is
    // asserted before entries[1] to entries[3] are read.
    GODocument document(pikepdffixtures::PathOf(Pages()));
    const GOVSelectEmptyPageObj select(true, GOPage::kCropBox, false);
    runlistfixture::Entries entries;
    runlistfixture::Expand({&select}, entries);
    // Select-all, the selection, the objects of selected pages, OR.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_NE(dynamic_cast<GOVSelectEmptyPageObj*>(entries[1].get()), nullptr);
    EXPECT_EQ(entries[2]->GetID(), 2070);
    EXPECT_EQ(entries[3]->GetID(), 1216);
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    for (int i = 0; i < kPageCount; ++i) {
        SCOPED_TRACE(i);
        // These are the pages the check finds for the same setting: 0 and 7 on its plain record
        // and 3 on its box record.
        const bool empty = i == 0 || i == 3 || i == 7;
        EXPECT_EQ(pages[size_t(i)]->IsSelected(), empty);
    }
}

// The kept lists are the ten pages less those the check finds for the same setting. The first case
// drops 0, 3 and 7 and keeps seven; the second renders the media box, drops 0, 1, 5 and 7 and
// keeps six.
TEST_F(EmptyPagesTest, RemovalKeepsTheOtherPagesAsTheyRendered) {
    const struct {
        Setting setting;
        std::vector<int> kept;
    } cases[] = {
        {{true, 2, false}, {1, 2, 4, 5, 6, 8, 9}},
        {{false, 1, true}, {2, 3, 4, 6, 8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.setting));
        const std::string out = mOut.Path("removed.pdf");
        int removed = 0, refused = 0;
        ASSERT_NO_FATAL_FAILURE(Remove(c.setting, Pages(), out, removed, refused));
        EXPECT_EQ(removed, kPageCount - int(c.kept.size()));
        EXPECT_EQ(refused, 0);
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &output), 0)
            << output;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --show-npages '" + out + "'", &output), 0);
        EXPECT_EQ(std::stoi(output), int(c.kept.size()));
        for (size_t i = 0; i < c.kept.size(); ++i) {
            SCOPED_TRACE(i);
            // A kept page has moved forward by the number of pages removed before it. In the first
            // case i = 2 compares page 5 of the input with page 3 of the output.
            const std::string before = Render(Pages(), c.kept[i] + 1, "before");
            const std::string after = Render(out, int(i) + 1, "after");
            ASSERT_FALSE(before.empty());
            // The images are compared inside EXPECT_TRUE, as EXPECT_EQ would print the whole
            // binary contents of both when they differ.
            EXPECT_TRUE(before == after);
        }
    }
}

// A document must keep at least one page. The check still reports the empty page, but the removal
// leaves it in place, adds one instance to the refusal record, and the document can still be saved
// as a valid file of one page.
TEST_F(EmptyPagesTest, TheOnlyPageIsReportedButNeverRemoved) {
    const std::string one = mFolder + "/one.pdf";
    {
        GODocument document(pikepdffixtures::PathOf(one));
        std::vector<int> plain, box;
        GrRecordConfiguration* plainRecord = nullptr;
        GrRecordConfiguration* boxRecord = nullptr;
        ASSERT_NO_FATAL_FAILURE(
            Check({false, 1, false}, document, plain, box, plainRecord, boxRecord));
        EXPECT_EQ(plain, (std::vector<int>{1}));
    }
    const std::string out = mOut.Path("one-out.pdf");
    int removed = 0, refused = 0;
    ASSERT_NO_FATAL_FAILURE(Remove({false, 1, false}, one, out, removed, refused));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(refused, 1);
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &output), 0) << output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --show-npages '" + out + "'", &output), 0);
    EXPECT_EQ(std::stoi(output), 1);
}

// A page that cannot be rendered within the pixel limit is never taken for visually empty.
TEST_F(EmptyPagesTest, AHugePageIsNotTakenForEmpty) {
    // The file has two pages, and neither may be reported. Rendering is switched on by the third
    // setting, so the pixel limit comes into play.
    GODocument document(pikepdffixtures::PathOf(mFolder + "/huge.pdf"));
    std::vector<int> plain, box;
    GrRecordConfiguration* plainRecord = nullptr;
    GrRecordConfiguration* boxRecord = nullptr;
    ASSERT_NO_FATAL_FAILURE(Check({false, 1, true}, document, plain, box, plainRecord, boxRecord));
    EXPECT_EQ(plain, (std::vector<int>{0, 0}));
}

// An installation without the default profiles cannot convert a DeviceRGB page's colours onto
// the CMYK rendering: the fill is left out of the rendering. Such a page is not taken for
// visually empty, so neither reported nor removed; the page with nothing on it still is.
class EmptyPagesWithoutProfilesTest : public EmptyPagesTest {
protected:
    const char* IccFolder() const override { return mNoProfiles.Path().c_str(); }
    // An empty folder, so that no profile can be found in it. As a member it is constructed before
    // SetUp asks IccFolder for its path.
    scratch::ScratchFolder mNoProfiles;
};

TEST_F(EmptyPagesWithoutProfilesTest, PagesWithObjectsLeftOutOfTheRenderingAreNotEmpty) {
    const std::string rgb = mFolder + "/rgb.pdf";
    {
        GODocument document(pikepdffixtures::PathOf(rgb));
        std::vector<int> plain, box;
        GrRecordConfiguration* plainRecord = nullptr;
        GrRecordConfiguration* boxRecord = nullptr;
        ASSERT_NO_FATAL_FAILURE(
            Check({false, 1, true}, document, plain, box, plainRecord, boxRecord));
        // The first page has a fill that the rendering left out, so it is not reported although
        // its rendering shows nothing; the second page has nothing on it and is.
        EXPECT_EQ(plain, (std::vector<int>{0, 1}));
    }
    const std::string out = mOut.Path("removed.pdf");
    int removed = 0, refused = 0;
    ASSERT_NO_FATAL_FAILURE(Remove({false, 1, true}, rgb, out, removed, refused));
    EXPECT_EQ(removed, 1);
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --show-npages '" + out + "'", &output), 0);
    EXPECT_EQ(std::stoi(output), 1);
    const std::string before = Render(rgb, 1, "before");
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == Render(out, 1, "after"));
}

// The removal's run list: a copy of the selection stack's top, the selection ANDed with it, the
// removal, and the copy taken off again.
TEST(EmptyPagesRecordTest, RemovalExpandsAroundItsOwnSelection) {
    // The ids follow the order of the run: 4199 copies the stack's top, 4201 selects the empty
    // pages, 2070 adds the objects of selected pages and 1216 joins them by OR. Then 1217 applies
    // AND with the copy, 1043 removes the pages and 1219 takes the copy off. Another order would
    // remove pages by the wrong selection.
    const GOVRemoveEmptyPages removal(true, GOPage::kTrimBox, false);
    GTable<GOVisitorBase*> list;
    removal.ExpandInto(list);
    std::vector<std::unique_ptr<GOVisitorBase>> owned;
    // ExpandInto fills the table with raw pointers. They are handed to unique_ptr before the first
    // assertion, so that an early return still frees them.
    for (int32_t i = 0; i < list.GetCount(); ++i)
        owned.emplace_back(list[i]);
    ASSERT_EQ(owned.size(), 7u);
    const int32_t ids[] = {4199, 4201, 2070, 1216, 1217, 1043, 1219};
    for (size_t i = 0; i < owned.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(owned[i]->GetID(), ids[i]);
    }
    const auto* select = dynamic_cast<const GOVSelectEmptyPageObj*>(owned[1].get());
    // The selection inside the list must carry the removal's own settings, otherwise the removal
    // would act on pages chosen by other rules.
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->GetIgnoreObjectsOutsidePageBox());
    EXPECT_EQ(select->GetPageBox(), GOPage::kTrimBox);
    EXPECT_FALSE(select->GetIgnoreWhiteAndInvisibleObjects());
}

// Holds one in-memory document and makes a new indirect dictionary in it for each record, so that
// no tags carry over from one case to the next. It is declared ahead of the records in a test and
// so outlives them.
class RecordDoc {
public:
    GOTaggedRecord Record() const {
        return GOTaggedRecord(GADict(mDoc, GAObjectImp::kCreateIndirect), false, false);
    }

private:
    GADoc mDoc{GAMakeInMemoryDocument()};
};

// Reads the list of versions through a temporary selection, whatever visitor wrote the record. The
// table is copied to a vector so that EXPECT_EQ can compare and print it.
std::vector<int32_t> StoredVersions(const GOTaggedRecord& record) {
    GTable<int32_t> versions;
    GOVSelectEmptyPageObj(false, 1, false).ReadVersionList(record, versions);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < versions.GetCount(); ++i)
        out.push_back(versions[i]);
    return out;
}

// The check and the removal store version 3 with three tags when rendering, version 2 with two
// tags when only objects touching the box count, else version 1 without tags.
TEST(EmptyPagesRecordTest, CheckAndRemovalStoreTheirSettingsByVersion) {
    // Version 1 has no tags, so a box set without either of the other two settings is not stored:
    // {false, 4, false} comes back with box 1. Rendering takes precedence, as {false, 2, true} is
    // stored as version 3 with all three tags even though objects outside the box count.
    const struct {
        Setting setting;
        int32_t version;
        bool tags12;
        bool tag3;
    } cases[] = {
        {{false, 1, false}, 1, false, false}, {{false, 4, false}, 1, false, false},
        {{true, 4, false}, 2, true, false},   {{true, 5, true}, 3, true, true},
        {{false, 2, true}, 3, true, true},
    };
    RecordDoc doc;
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.setting));
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE(kind == 0 ? "check" : "removal");
            const GOTaggedRecord record = doc.Record();
            std::unique_ptr<GOVisitorBase> written;
            if (kind == 0)
                written = std::make_unique<GOVCheckEmptyPages>(c.setting.outside, c.setting.box,
                                                               c.setting.white);
            else
                written = std::make_unique<GOVRemoveEmptyPages>(c.setting.outside, c.setting.box,
                                                                c.setting.white);
            written->WriteSettings(record);
            EXPECT_EQ(StoredVersions(record), std::vector<int32_t>{c.version});
            EXPECT_EQ(record.Has(1), c.tags12);
            EXPECT_EQ(record.Has(2), c.tags12);
            EXPECT_EQ(record.Has(3), c.tag3);
            // Read back into a visitor of other settings.
            const Setting expected = c.version == 1 ? Setting{false, 1, false} : c.setting;
            // The readers start with box 3, which no case uses, so a box left over from
            // construction cannot pass as one that was read.
            if (kind == 0) {
                GOVCheckEmptyPages read(true, 3, true);
                read.ReadSettings(record);
                EXPECT_EQ(read.GetIgnoreObjectsOutsidePageBox(), expected.outside);
                EXPECT_EQ(read.GetPageBox(), expected.box);
                EXPECT_EQ(read.GetIgnoreWhiteAndInvisibleObjects(), expected.white);
                // The check keeps a selection visitor of its own. Reading must renew it as well,
                // or the check would show the new settings while still finding pages by the old
                // ones.
                const auto* select =
                    dynamic_cast<const GOVSelectEmptyPageObj*>(read.GetSelectVisitor());
                ASSERT_NE(select, nullptr);
                EXPECT_EQ(select->GetIgnoreObjectsOutsidePageBox(), expected.outside);
                EXPECT_EQ(select->GetPageBox(), expected.box);
                EXPECT_EQ(select->GetIgnoreWhiteAndInvisibleObjects(), expected.white);
            } else {
                GOVRemoveEmptyPages read(true, 3, true);
                read.ReadSettings(record);
                EXPECT_EQ(read.GetIgnoreObjectsOutsidePageBox(), expected.outside);
                EXPECT_EQ(read.GetPageBox(), expected.box);
                EXPECT_EQ(read.GetIgnoreWhiteAndInvisibleObjects(), expected.white);
            }
        }
    }
}

// Older records of version 1 may carry tags 1 and 2: the check reads them when both are there,
// the removal never does; a version this program does not know reads as the defaults.
TEST(EmptyPagesRecordTest, OldRecordsReadAsTheirVersionAllows) {
    RecordDoc doc;
    // Builds a record by hand in layouts the present visitors do not write. Tag 1 is set and tag 2
    // is written on request with box 4. Tag 3 is set in every record, so a reader that took it
    // regardless of the version would wrongly switch rendering on.
    const auto make = [&doc](int32_t version, bool both) {
        const GOTaggedRecord record = doc.Record();
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
        record.WriteBool(1, true);
        if (both)
            record.WriteLong(2, 4);
        record.WriteBool(3, true);
        return record;
    };
    const struct {
        int32_t version;
        bool both;
        bool checkReads;
    } cases[] = {{1, true, true}, {1, false, false}, {7, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + (c.both ? " both" : " one"));
        const GOTaggedRecord record = make(c.version, c.both);
        // Box 2 and rendering on differ from the defaults and from the record, so both outcomes
        // are visible: box 4 when the tags are read, box 1 when the defaults are taken.
        GOVCheckEmptyPages check(false, 2, true);
        check.ReadSettings(record);
        EXPECT_EQ(check.GetIgnoreObjectsOutsidePageBox(), c.checkReads);
        EXPECT_EQ(check.GetPageBox(), c.checkReads ? 4 : 1);
        EXPECT_FALSE(check.GetIgnoreWhiteAndInvisibleObjects());
        // The removal must fall back to its defaults in all three cases, even for the record the
        // check reads, because its version 1 never takes the tags.
        GOVRemoveEmptyPages removal(false, 2, true);
        removal.ReadSettings(record);
        EXPECT_FALSE(removal.GetIgnoreObjectsOutsidePageBox());
        EXPECT_EQ(removal.GetPageBox(), 1);
        EXPECT_FALSE(removal.GetIgnoreWhiteAndInvisibleObjects());
    }
}

// The selection writes tag 3 and version 2 only when rendering; version 1 reads it as off.
TEST(EmptyPagesRecordTest, TheSelectionStoresRenderingOnlyWhenOn) {
    // The version numbers here are not those of the check and the removal. The selection writes
    // tags 1 and 2 in both versions, and its version 2 means rendering, while theirs means that
    // objects outside the box are ignored.
    RecordDoc doc;
    for (const Setting& s : {Setting{true, 4, false}, Setting{false, 2, true}}) {
        SCOPED_TRACE(Describe(s));
        const GOTaggedRecord record = doc.Record();
        GOVSelectEmptyPageObj(s.outside, s.box, s.white).WriteSettings(record);
        EXPECT_EQ(StoredVersions(record), std::vector<int32_t>{s.white ? 2 : 1});
        EXPECT_TRUE(record.Has(1));
        EXPECT_TRUE(record.Has(2));
        EXPECT_EQ(record.Has(3), s.white);
        GOVSelectEmptyPageObj read(true, 3, true);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetIgnoreObjectsOutsidePageBox(), s.outside);
        EXPECT_EQ(read.GetPageBox(), s.box);
        EXPECT_EQ(read.GetIgnoreWhiteAndInvisibleObjects(), s.white);
    }
    // The tag says true and the reader starts with true, so the expected false can come only from
    // the version.
    const GOTaggedRecord old = doc.Record();
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    old.WriteBool(3, true);
    GOVSelectEmptyPageObj read(false, 1, true);
    read.ReadSettings(old);
    EXPECT_FALSE(read.GetIgnoreWhiteAndInvisibleObjects());
}

// Settings load only from values of their own kind: a page box given as a plain number is not
// taken.
TEST(EmptyPagesRecordTest, SettingsLoadByValueKind) {
    // The three visitors take the same setting names and are driven through their common base. The
    // flag for white and invisible objects is given as a bool and is taken. The other flag is
    // given as the number 1, which is not converted, so it stays false.
    GOVCheckEmptyPages check(false, 1, false);
    GOVRemoveEmptyPages removal(false, 1, false);
    GOVSelectEmptyPageObj select(false, 1, false);
    for (GOVisitorBase* visitor : std::vector<GOVisitorBase*>{&check, &removal, &select}) {
        SCOPED_TRACE(visitor->GetID());
        visitor->SetSetting(GBuffer("PageBox"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(4)));
        visitor->SetSetting(GBuffer("IgnoreObjectsOutsidePageBox"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
        visitor->SetSetting(GBuffer("IgnoreWhiteAndInvisibleObjects"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
        visitor->LoadSettings();
        visitor->SetSetting(GBuffer("PageBox"),
                            GSharedObject<GValueImp>(
                                new GConcreteValueImp<GOPage::PageBoxType>(GOPage::kBleedBox)));
        visitor->LoadSettings();
    }
    // The bleed box has the number 5. It arrives as a value of the page box type, and LoadSettings
    // has to run again after SetSetting before the member shows it.
    EXPECT_EQ(check.GetPageBox(), 5);
    EXPECT_FALSE(check.GetIgnoreObjectsOutsidePageBox());
    EXPECT_TRUE(check.GetIgnoreWhiteAndInvisibleObjects());
    EXPECT_EQ(removal.GetPageBox(), 5);
    EXPECT_TRUE(removal.GetIgnoreWhiteAndInvisibleObjects());
    EXPECT_EQ(select.GetPageBox(), 5);
    EXPECT_FALSE(select.GetIgnoreObjectsOutsidePageBox());
    EXPECT_TRUE(select.GetIgnoreWhiteAndInvisibleObjects());
}

} // namespace govemptypagestest

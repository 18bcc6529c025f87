// Imposing a document two-up through an action list's run: the order of the pages on the sheet
// sides, the sheets' boxes and the clip around each placed page as qpdf reads the saved file
// (imposition_probe.py), renders against the same pages placed as forms by pikepdf
// (imposed_sheets_model.py), the reports of placed and empty halves, the marks mutool traces,
// and what the settings store. Every file written passes qpdf --check.
#include "visitors/document/GOVChangeImposeDocument.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GProgressCenter.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GAbortException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestRegex.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVSelectPages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorExHandler.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangeimposedocumenttest {

using runlistfixture::Entries;
using Fix = GOVChangeImposeDocument;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The settings a case changes from the defaults.
struct Settings {
    int32_t spread = Fix::kPrinterSpreads;
    int32_t binding = Fix::kBindingFromDocument;
    double gutter = 0;
    int32_t box = GOPage::kBleedBox;
    bool enforce = false;
    double margin = 0;
    bool marks = false;
    bool manual = false;
    double width = 0;
    double height = 0;
};

template <class T>
void Set(GOVisitorBase& fix, const char* key, T value) {
    fix.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

void Configure(Fix& fix, const Settings& s) {
    Set<int32_t>(fix, "SpreadType", s.spread);
    Set<int32_t>(fix, "BindingEdge", s.binding);
    Set<double>(fix, "GutterWidth", s.gutter);
    Set<GOPage::PageBoxType>(fix, "SourcePageBox", GOPage::PageBoxType(s.box));
    Set<bool>(fix, "EnforceBleedMargin", s.enforce);
    Set<double>(fix, "BleedMargin", s.margin);
    Set<bool>(fix, "InsertPrinterMarks", s.marks);
    Set<bool>(fix, "SizeSignatureManually", s.manual);
    if (s.manual) {
        Set<double>(fix, "SignatureWidth", s.width);
        Set<double>(fix, "SignatureHeight", s.height);
    }
    fix.LoadSettings();
}

class ImposeDocumentTest : public runlistfixture::RunListTest {
protected:
    static void SetUpTestSuite() { GOVLibraryMessageTables(); }
    static void TearDownTestSuite() { sFolder.reset(); }
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", "mutool", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/document/make_imposition_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        RunListTest::SetUp();
    }

    static std::string In(const std::string& name) { return sFolder->Path() + "/" + name; }
    std::string NextOut() { return mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf"; }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    static std::string Script(const std::string& name, const std::string& arguments) {
        return Shell(std::string(pikepdffixtures::kPython) +
                     " " QZV_SOURCE_DIR "/tests/visitors/document/" + name + " " + arguments);
    }

    // Runs the fix behind a select-all (and the extra actions before it) over the fixture,
    // saves the document to out (unless out is empty) and lets qpdf check it; answers the page
    // count after the run. The run's entry of the fix stays in mEntries for the reports.
    int32_t Impose(const Fix& fix, const std::string& fixture, const std::string& out,
                   const std::vector<const GOVisitorBase*>& before = {}) {
        GODocument document(pikepdffixtures::PathOf(In(fixture)));
        std::vector<const GOVisitorBase*> actions = before;
        actions.push_back(&fix);
        mEntries.clear();
        runlistfixture::Expand(actions, mEntries);
        for (auto& entry : mEntries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(mEntries, document, pages);
        pages.clear();
        // The findings as the stored database keeps them.
        CommitPageSlices(document);
        CollectReports(document);
        const int32_t count = document.GetPageCount();
        if (out.empty())
            return count;
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
        const std::string check = Shell("qpdf --check '" + out + "'");
        EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
        return count;
    }

    // The numbers each sheet page's record of the configuration holds under the key, and its
    // instances, as "instances:n,n" per page.
    std::vector<std::string> Reports(GODocument& document, GrRecordConfiguration* configuration,
                                     const char* key) {
        std::vector<std::string> texts;
        const std::vector<int> instances = PageInstances(document, configuration);
        const std::vector<std::vector<GrValueRef>> values =
            PageValues(document, configuration, key);
        for (size_t page = 0; page < instances.size(); ++page) {
            std::string text = std::to_string(instances[page]) + ":";
            for (size_t i = 0; i < values[page].size(); ++i) {
                const auto* number = dynamic_cast<const GrValueNumber*>(values[page][i].Get());
                text += (i ? "," : "") + (number ? std::to_string(int(number->GetValue())) : "?");
            }
            texts.push_back(text);
        }
        return texts;
    }

    void CollectReports(GODocument& document) {
        Fix* entry = runlistfixture::EntryOf<Fix>(mEntries);
        ASSERT_NE(entry, nullptr);
        mLeftPages = Reports(document, entry->GetLeftPagesRecord(), "LeftImposedPageCount");
        mRightPages = Reports(document, entry->GetRightPagesRecord(), "RightImposedPageCount");
        mLeftEmpty = PageInstances(document, entry->GetLeftEmptyRecord());
        mRightEmpty = PageInstances(document, entry->GetRightEmptyRecord());
        GrRecordConfiguration* failures = entry->GetVisitorExHandler().GetFailureConfiguration();
        // One failure files one description.
        mFailures = 0;
        mFailureIds.clear();
        for (const GrRecord* record : RecordsOf(document, failures)) {
            mFailures += int(finding::IDsUnder(record, "FailureDescription").size());
            for (const GrValueRef& value : finding::ValuesUnder(record, "FailureDescription"))
                if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                    mFailureIds.push_back(id->GetID());
        }
    }

    // Each sheet page as "left|right" page numbers, "-" for an empty half.
    static std::vector<std::string> SideOrder(const std::vector<std::string>& probe) {
        static const testregex::Regex kForm("([LR])=(\\S+)");
        std::vector<std::string> sides;
        for (const std::string& line : probe) {
            std::string left = "-";
            std::string right = "-";
            for (const testregex::Match& matched : kForm.FindAll(line))
                (matched[1] == "L" ? left : right) = matched[2];
            sides.push_back(left + "|" + right);
        }
        return sides;
    }

    std::vector<std::string> Probe(const std::string& file) {
        return Lines(Script("imposition_probe.py", "'" + file + "'"));
    }

    Entries mEntries;
    std::vector<std::string> mLeftPages;
    std::vector<std::string> mRightPages;
    std::vector<int> mLeftEmpty;
    std::vector<int> mRightEmpty;
    int mFailures = 0;
    std::vector<int32_t> mFailureIds;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> ImposeDocumentTest::sFolder;

// Which pages land on which half of which side, as qpdf finds the forms on the saved sheets;
// the source pages are gone, so the sheets are all the document holds.
TEST_F(ImposeDocumentTest, SheetSidesFollowTheSpreadAndTheBinding) {
    const int32_t right = Fix::kBindingRight;
    const int32_t left = Fix::kBindingLeft;
    const int32_t reader = Fix::kReaderSpreads;
    const int32_t printer = Fix::kPrinterSpreads;
    const struct {
        const char* what;
        const char* fixture;
        int32_t spread;
        int32_t binding;
        std::vector<std::string> sides;
    } cases[] = {
        {"eight pages, booklet, left binding",
         "booklet8.pdf",
         printer,
         left,
         {"8|1", "2|7", "6|3", "4|5"}},
        {"six pages padded to eight", "booklet6.pdf", printer, left, {"-|1", "2|-", "6|3", "4|5"}},
        {"five pages, reader spreads: the fourth side is left out",
         "reader5.pdf",
         reader,
         left,
         {"-|1", "2|3", "4|5"}},
        {"right binding mirrors every side",
         "booklet8.pdf",
         printer,
         right,
         {"1|8", "7|2", "3|6", "5|4"}},
        {"the binding of a document read right to left",
         "r2l8.pdf",
         printer,
         Fix::kBindingFromDocument,
         {"1|8", "7|2", "3|6", "5|4"}},
        {"a left-to-right document takes left binding",
         "booklet8.pdf",
         printer,
         Fix::kBindingFromDocument,
         {"8|1", "2|7", "6|3", "4|5"}},
        {"left binding chosen over the document's direction",
         "r2l8.pdf",
         printer,
         left,
         {"8|1", "2|7", "6|3", "4|5"}},
        {"a binding code of no meaning acts as left binding",
         "r2l8.pdf",
         printer,
         7,
         {"8|1", "2|7", "6|3", "4|5"}},
        {"reader spreads, right binding", "reader5.pdf", reader, right, {"1|-", "3|2", "5|4"}},
        {"one page: a sheet of two sides, the second empty",
         "one.pdf",
         printer,
         left,
         {"-|1", "-|-"}},
        {"one page in reader spreads: one side", "one.pdf", reader, left, {"-|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fix fix;
        Settings s;
        s.spread = c.spread;
        s.binding = c.binding;
        Configure(fix, s);
        const std::string out = NextOut();
        Impose(fix, c.fixture, out);
        EXPECT_EQ(SideOrder(Probe(out)), c.sides);
        EXPECT_EQ(mFailures, 0);
    }
}

// The sheet boxes and where each placed page's clip reaches, for pages of trim box 595 x 842
// inside a bleed box (and media box) 3 larger on every side, as qpdf reads them: media, trim,
// bleed, then the first side's right and left forms (page 1 and page 8).
TEST_F(ImposeDocumentTest, SheetBoxesAndClipsAreWhereTheSettingsPutThem) {
    const auto gutter = [](double g) {
        Settings s;
        s.gutter = g;
        return s;
    };
    Settings margin = gutter(10);
    margin.enforce = true;
    margin.margin = 1;
    Settings wideMargin = margin;
    wideMargin.margin = 20;
    Settings trimOnly = gutter(10);
    trimOnly.box = GOPage::kTrimBox;
    Settings manual;
    manual.manual = true;
    manual.width = 1300;
    manual.height = 900;
    const struct {
        const char* what;
        Settings settings;
        const char* first;
    } cases[] = {
        {"no gutter: the bleed is cut at the spine", gutter(0),
         "media 0.000 0.000 1202.000 848.000 | trim 6.000 3.000 1196.000 845.000 | "
         "bleed 3.000 0.000 1199.000 848.000 | R=1 601.000 0.000 1199.000 848.000 | "
         "L=8 3.000 0.000 601.000 848.000"},
        {"a gutter of 10: the bleed reaches 3 into it", gutter(10),
         "media 0.000 0.000 1212.000 848.000 | trim 6.000 3.000 1206.000 845.000 | "
         "bleed 3.000 0.000 1209.000 848.000 | R=1 608.000 0.000 1209.000 848.000 | "
         "L=8 3.000 0.000 604.000 848.000"},
        {"a bleed margin of 1", margin,
         "media 0.000 0.000 1212.000 848.000 | trim 6.000 3.000 1206.000 845.000 | "
         "bleed 3.000 0.000 1209.000 848.000 | R=1 610.000 0.000 1209.000 848.000 | "
         "L=8 3.000 0.000 602.000 848.000"},
        {"a bleed margin wider than half the gutter", wideMargin,
         "media 0.000 0.000 1212.000 848.000 | trim 6.000 3.000 1206.000 845.000 | "
         "bleed 3.000 0.000 1209.000 848.000 | R=1 608.000 0.000 1209.000 848.000 | "
         "L=8 3.000 0.000 604.000 848.000"},
        {"clipped to the trim box", trimOnly,
         "media 0.000 0.000 1212.000 848.000 | trim 6.000 3.000 1206.000 845.000 | "
         "bleed 3.000 0.000 1209.000 848.000 | R=1 611.000 3.000 1206.000 845.000 | "
         "L=8 6.000 3.000 601.000 845.000"},
        {"a sheet of 1300 x 900 set by hand", manual,
         "media 0.000 0.000 1300.000 900.000 | trim 55.000 29.000 1245.000 871.000 | "
         "bleed 52.000 26.000 1248.000 874.000 | R=1 650.000 26.000 1248.000 874.000 | "
         "L=8 52.000 26.000 650.000 874.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fix fix;
        Configure(fix, c.settings);
        const std::string out = NextOut();
        Impose(fix, "booklet8.pdf", out);
        const std::vector<std::string> probe = Probe(out);
        ASSERT_EQ(probe.size(), 4u);
        EXPECT_EQ(probe[0], c.first);
    }
}

// Pages of other shapes on the second side of a four-page booklet with a gutter of 10: a page
// turned by /Rotate is placed and measured as it is shown (the third page, shown 601 x 848 with
// its trim box 11 short of its right edge, reaching those 11 points beyond it); a smaller page
// (the second, trim box 400 x 600) sits against the gutter centred in height, the sheet taking
// its size from the larger pages.
TEST_F(ImposeDocumentTest, PagesOfOtherShapesArePlacedAsTheyAreShown) {
    const struct {
        const char* what;
        const char* fixture;
        const char* second;
    } cases[] = {
        {"a turned page", "rotated4.pdf",
         "media 0.000 0.000 1212.000 848.000 | trim 6.000 3.000 1206.000 845.000 | "
         "bleed 3.000 0.000 1209.000 848.000 | R=3 608.000 0.000 1209.000 848.000 | "
         "L=2 3.000 0.000 604.000 848.000"},
        {"a smaller page", "mixed4.pdf",
         "media 0.000 0.000 1212.000 848.000 | trim 6.000 3.000 1206.000 845.000 | "
         "bleed 3.000 0.000 1209.000 848.000 | R=3 608.000 0.000 1209.000 848.000 | "
         "L=2 198.000 121.000 604.000 727.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fix fix;
        Settings s;
        s.gutter = 10;
        Configure(fix, s);
        const std::string out = NextOut();
        Impose(fix, c.fixture, out);
        const std::vector<std::string> probe = Probe(out);
        ASSERT_EQ(probe.size(), 2u);
        EXPECT_EQ(probe[1], c.second);
    }
}

// What the sheets show: the source pages placed as forms by pikepdf at the same spots with the
// same clips, rendered by pdftoppm at 72 dpi; at most 0.05 % of the pixels may differ by more
// than a tenth of the range (edge pixels of the anti-aliasing), while a clip one point off
// changes about 0.1 %.
TEST_F(ImposeDocumentTest, SheetsRenderAsTheSourcePagesPlacedByPikepdf) {
    Settings margin;
    margin.gutter = 10;
    margin.enforce = true;
    margin.margin = 1;
    Settings wide;
    wide.gutter = 10;
    const struct {
        const char* what;
        const char* fixture;
        Settings settings;
        const char* reach;
        const char* sides;
    } cases[] = {
        {"eight pages, gutter 10", "booklet8.pdf", wide, "5", "8,1;2,7;6,3;4,5"},
        {"eight pages, bleed margin 1", "booklet8.pdf", margin, "1", "8,1;2,7;6,3;4,5"},
        {"six pages, no gutter", "booklet6.pdf", Settings(), "0", "0,1;2,0;6,3;4,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fix fix;
        Configure(fix, c.settings);
        const std::string out = NextOut();
        Impose(fix, c.fixture, out);
        const std::string expected = NextOut();
        std::ostringstream gutter;
        gutter << c.settings.gutter;
        Script("imposed_sheets_model.py", "'" + In(c.fixture) + "' '" + expected + "' " +
                                              gutter.str() + " " + c.reach + " '" + c.sides + "'");
        const std::vector<std::string> shares =
            Lines(Shell(std::string(pikepdffixtures::kPython) +
                        " " QZV_SOURCE_DIR "/tests/render_difference.py --threshold 25 "
                        "--resolution 72 '" +
                        out + "' '" + expected + "'"));
        ASSERT_EQ(shares.size(), 4u);
        for (size_t page = 0; page < shares.size(); ++page)
            EXPECT_LE(std::stod(shares[page]), 0.0005) << "sheet side " << page + 1;
    }
}

// Six pages: each placed page is reported on its sheet page under its number, each empty half
// once in the empty record of its side.
TEST_F(ImposeDocumentTest, PlacedPagesAndEmptyHalvesAreReportedOnTheirSheets) {
    Fix fix;
    const std::string out = NextOut();
    Impose(fix, "booklet6.pdf", out);
    // Sides [- | 1], [2 | -], [6 | 3], [4 | 5].
    EXPECT_EQ(mLeftPages, (std::vector<std::string>{"0:", "1:2", "1:6", "1:4"}));
    EXPECT_EQ(mRightPages, (std::vector<std::string>{"1:1", "0:", "1:3", "1:5"}));
    EXPECT_EQ(mLeftEmpty, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(mRightEmpty, (std::vector<int>{0, 1, 0, 0}));
    Fix* entry = runlistfixture::EntryOf<Fix>(mEntries);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetLeftPagesRecord()->GetContext()->GetMessageID(), 4312450);
    EXPECT_EQ(entry->GetLeftEmptyRecord()->GetContext()->GetMessageID(), 4312451);
    EXPECT_EQ(entry->GetRightPagesRecord()->GetContext()->GetMessageID(), 4312452);
    EXPECT_EQ(entry->GetRightEmptyRecord()->GetContext()->GetMessageID(), 4312453);
}

// Without selected pages nothing is added or removed; a document whose permissions forbid
// adding pages keeps its pages and the refusal is recorded as the run's failure; pages whose
// sheet cannot be made stay.
TEST_F(ImposeDocumentTest, NothingChangesWithoutPagesOrWithoutPermission) {
    const GOVSelectOperator none(GOVSelectOperator::kNot);
    {
        SCOPED_TRACE("no page selected");
        Fix fix;
        const std::string out = NextOut();
        Impose(fix, "booklet8.pdf", out, {&none});
        EXPECT_EQ(Shell("qpdf --show-npages '" + out + "'"), "8\n");
        EXPECT_EQ(mFailures, 0);
        const std::vector<std::string> probe = Probe(out);
        ASSERT_EQ(probe.size(), 8u);
        EXPECT_EQ(probe[0],
                  "media 0.000 0.000 601.000 848.000 | trim 3.000 3.000 598.000 845.000 | "
                  "bleed 0.000 0.000 601.000 848.000");
    }
    {
        SCOPED_TRACE("locked");
        Fix fix;
        const std::string out = NextOut();
        Impose(fix, "locked.pdf", out);
        EXPECT_EQ(Shell("qpdf --show-npages '" + out + "'"), "2\n");
        EXPECT_EQ(mFailures, 1);
        // "Document permissions don't allow modifying document".
        EXPECT_EQ(mFailureIds, (std::vector<int32_t>{1122100}));
    }
    {
        // The sheet for the two pages would be infinitely wide: it is not made, and the pages
        // stay rather than all but one of them going.
        // Not saved: our writer does not keep a number this large as it was read.
        SCOPED_TRACE("a sheet too wide to write");
        Fix fix;
        EXPECT_EQ(Impose(fix, "huge.pdf", ""), 2);
        EXPECT_EQ(mFailures, 0);
        EXPECT_EQ(mRightPages, (std::vector<std::string>{"0:", "0:"}));
    }
}

// With the even pages selected only they are imposed and removed: the odd pages stay in front
// of the two sheets, which hold [8 | 2] and [4 | 6].
TEST_F(ImposeDocumentTest, OnlyTheSelectedPagesAreImposed) {
    GOVSelectPages even(GOVSelectPages::kByKindID);
    Set<int32_t>(even, "SpecialPageType", GOVSelectPages::kEvenOrOddPages);
    Set<bool>(even, "Even", true);
    Set<bool>(even, "Odd", false);
    even.LoadSettings();
    Fix fix;
    const std::string out = NextOut();
    Impose(fix, "booklet8.pdf", out, {&even});
    EXPECT_EQ(SideOrder(Probe(out)),
              (std::vector<std::string>{"-|-", "-|-", "-|-", "-|-", "8|2", "4|6"}));
    // The pages left are the odd ones, in their order.
    EXPECT_EQ(Shell("qpdf --show-npages '" + out + "'"), "6\n");
    EXPECT_EQ(
        Shell(std::string(pikepdffixtures::kPython) + " -c \"import pikepdf,re; d=pikepdf.open('" +
              out +
              "'); print(' '.join(re.search(rb'([0-9.]+) 0.5 0.2 rg', "
              "d.pages[i].obj.Contents.read_bytes()).group(1).decode() for i in range(4)))\""),
        "0.1 0.3 0.5 0.7\n");
}

// A progress center whose sections refuse to begin once an abort was asked for.
class AbortingCenter : public GProgressCenter {
public:
    void BeginSection(double) override {
        if (mAbort)
            throw GAbortException();
    }
    void EndSection() override {}
    void RequestAbort() override { mAbort = true; }
    void CheckAbort() override {
        if (mAbort)
            throw GAbortException();
    }

private:
    bool mAbort = false;
};

struct CenterScope {
    explicit CenterScope(GProgressCenter* center) : mPrevious(SetDefaultProgressCenter(center)) {}
    ~CenterScope() { SetDefaultProgressCenter(mPrevious); }
    GProgressCenter* mPrevious;
};

// A cancel asked for before the imposition begins ends the run there: it travels on as a cancel
// (no failure is recorded) and the document keeps its pages.
TEST_F(ImposeDocumentTest, ACancelEndsTheImpositionBeforeItChangesAnything) {
    AbortingCenter center;
    const CenterScope installed(&center);
    GODocument document(pikepdffixtures::PathOf(In("booklet8.pdf")));
    Fix fix;
    Entries entries;
    runlistfixture::Expand({&fix}, entries);
    std::vector<GSharedObject<GOPage>> pages;
    for (int32_t page = 0; page < document.GetPageCount(); ++page)
        pages.push_back(document.GetPage(page));
    {
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        runlistfixture::RunEntry(*entries[0], document, pages);
        GOVisitorBase& impose = *entries[1];
        impose.PrepareRun();
        impose.PrepareRecordConfiguration();
        document.Process(impose);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(impose);
        center.RequestAbort();
        EXPECT_THROW(impose.LeaveDocument(&document), GAbortException);
        // The run ends also after a cancel.
        impose.FinishRun();
    }
    EXPECT_EQ(document.GetPageCount(), 8);
    EXPECT_EQ(static_cast<Fix&>(*entries[1]).GetVisitorExHandler().GetFailureConfiguration(),
              nullptr);
}

// The entries of one run list serve document after document: each is imposed from its own
// pages only.
TEST_F(ImposeDocumentTest, EachDocumentIsImposedFromItsOwnPages) {
    Fix fix;
    Entries entries;
    runlistfixture::Expand({&fix}, entries);
    const std::string first = NextOut();
    const std::string second = NextOut();
    for (const auto& [fixture, out] :
         {std::pair<const char*, std::string>("one.pdf", first),
          std::pair<const char*, std::string>("booklet8.pdf", second)}) {
        GODocument document(pikepdffixtures::PathOf(In(fixture)));
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        for (auto& entry : entries) {
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            // As a runner that prepares the run once for all its documents.
            entry->PrepareRecordConfiguration();
            document.Process(*entry);
            for (const GSharedObject<GOPage>& page : pages)
                page->Process(*entry);
            entry->LeaveDocument(&document);
        }
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
    }
    EXPECT_EQ(SideOrder(Probe(first)), (std::vector<std::string>{"-|1", "-|-"}));
    EXPECT_EQ(SideOrder(Probe(second)), (std::vector<std::string>{"8|1", "2|7", "6|3", "4|5"}));
}

// With printer marks every sheet side gets the trim marks at the corners of its trim box and
// the fold and gutter marks: mutool traces four stroked paths (two mark sets, each a white line
// under a black one), and the fold mark runs at the middle of the sheet.
TEST_F(ImposeDocumentTest, PrinterMarksGoOnEverySheetSide) {
    Fix fix;
    Settings s;
    s.gutter = 10;
    s.marks = true;
    Configure(fix, s);
    const std::string out = NextOut();
    Impose(fix, "booklet8.pdf", out);
    ASSERT_EQ(Probe(out).size(), 4u);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const std::string trace = Shell("mutool trace '" + out + "' " + std::to_string(page));
        size_t strokes = 0;
        for (size_t at = trace.find("<stroke_path"); at != std::string::npos;
             at = trace.find("<stroke_path", at + 1))
            ++strokes;
        EXPECT_EQ(strokes, 4u);
        // The fold mark from 6 to 21 points above the trim box (top 845) at the sheet's middle.
        EXPECT_NE(trace.find("x=\"606\" y=\"851\""), std::string::npos) << trace;
        EXPECT_NE(trace.find("x=\"606\" y=\"866\""), std::string::npos) << trace;
    }
}

TEST(GOVChangeImposeDocumentTest, DefaultsKeysAndRecordTags) {
    Fix fix;
    EXPECT_EQ(fix.GetID(), 4923);
    EXPECT_EQ(fix.GetSpreadType(), Fix::kPrinterSpreads);
    EXPECT_EQ(fix.GetGutterWidth(), 0);
    EXPECT_EQ(fix.GetSourcePageBox(), GOPage::kBleedBox);
    EXPECT_EQ(fix.GetBindingEdge(), Fix::kBindingFromDocument);
    EXPECT_FALSE(fix.GetEnforceBleedMargin());
    EXPECT_EQ(fix.GetBleedMargin(), 0);
    EXPECT_FALSE(fix.GetInsertPrinterMarks());
    EXPECT_FALSE(fix.GetSizeSignatureManually());
    EXPECT_DOUBLE_EQ(fix.GetSignatureWidth(), 841.8897637795276);
    EXPECT_DOUBLE_EQ(fix.GetSignatureHeight(), 595.2755905511812);
    const auto* box =
        GetValueAs<GOPage::PageBoxType>(fix.GetSetting(GBuffer("SourcePageBox")).Get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(*box, GOPage::kBleedBox);

    Settings s;
    s.spread = Fix::kReaderSpreads;
    s.binding = Fix::kBindingRight;
    s.gutter = 12.5;
    s.box = GOPage::kMediaBox;
    s.enforce = true;
    s.margin = 2.25;
    s.marks = true;
    s.manual = true;
    s.width = 1000;
    s.height = 700;
    Configure(fix, s);
    // A value of another kind is not taken.
    Set<bool>(fix, "GutterWidth", true);
    Set<double>(fix, "SpreadType", 0.0);
    Set<int32_t>(fix, "SourcePageBox", 4);
    fix.LoadSettings();
    EXPECT_EQ(fix.GetGutterWidth(), 12.5);
    EXPECT_EQ(fix.GetSpreadType(), Fix::kReaderSpreads);
    EXPECT_EQ(fix.GetSourcePageBox(), GOPage::kMediaBox);

    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    fix.WriteHeader(record);
    fix.WriteSettings(record);
    const struct {
        int32_t tag;
        double value;
    } stored[] = {{1, 1},    {2, 12.5}, {3, 1}, {4, 2},    {5, 1},
                  {6, 2.25}, {7, 1},    {8, 1}, {9, 1000}, {10, 700}};
    for (const auto& t : stored) {
        SCOPED_TRACE(t.tag);
        double value = -1;
        int32_t whole = -1;
        bool flag = false;
        if (t.tag == 5 || t.tag == 7 || t.tag == 8) {
            ASSERT_TRUE(record.ReadBool(t.tag, flag));
            EXPECT_EQ(flag, t.value != 0);
        } else if (t.tag == 1 || t.tag == 3 || t.tag == 4) {
            ASSERT_TRUE(record.ReadLong(t.tag, whole));
            EXPECT_EQ(whole, int32_t(t.value));
        } else {
            ASSERT_TRUE(record.ReadDouble(t.tag, value));
            EXPECT_EQ(value, t.value);
        }
    }
    Fix reader;
    ASSERT_TRUE(reader.ReadHeader(record));
    EXPECT_EQ(reader.GetSpreadType(), Fix::kReaderSpreads);
    EXPECT_EQ(reader.GetBindingEdge(), Fix::kBindingRight);
    EXPECT_EQ(reader.GetGutterWidth(), 12.5);
    EXPECT_EQ(reader.GetSourcePageBox(), GOPage::kMediaBox);
    EXPECT_TRUE(reader.GetEnforceBleedMargin());
    EXPECT_EQ(reader.GetBleedMargin(), 2.25);
    EXPECT_TRUE(reader.GetInsertPrinterMarks());
    EXPECT_TRUE(reader.GetSizeSignatureManually());
    EXPECT_EQ(reader.GetSignatureWidth(), 1000);
    EXPECT_EQ(reader.GetSignatureHeight(), 700);
    const auto* published = GetValueAs<double>(reader.GetSetting(GBuffer("SignatureWidth")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(*published, 1000);

    // A record without the sheet size keeps the defaults rather than a sheet of 0 x 0.
    recordfile::RecordDocument older;
    const GOTaggedRecord partial(older.Record(), false, false);
    partial.WriteLong(1, 1);
    Fix fromOlder;
    ASSERT_TRUE(fromOlder.ReadSettings(partial));
    EXPECT_EQ(fromOlder.GetSpreadType(), Fix::kReaderSpreads);
    EXPECT_DOUBLE_EQ(fromOlder.GetSignatureWidth(), 841.8897637795276);
    EXPECT_EQ(fromOlder.GetSourcePageBox(), GOPage::kBleedBox);

    // A copy has the settings and no pages.
    std::unique_ptr<GOVisitorBase> copy(reader.Clone());
    EXPECT_EQ(static_cast<Fix&>(*copy).GetGutterWidth(), 12.5);
    EXPECT_TRUE(static_cast<Fix&>(*copy).GetPageList().empty());
    GString name;
    reader.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Impose document");
}

// The padded list and the four entries of each sheet.
TEST(GOVChangeImposeDocumentTest, PaddingAndSheetEntries) {
    const std::vector<int32_t> six{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(Fix::PaddedPageList(six, Fix::kPrinterSpreads),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 5, -1, -1}));
    EXPECT_EQ(Fix::PaddedPageList(six, Fix::kReaderSpreads),
              (std::vector<int32_t>{-1, 0, 1, 2, 3, 4, 5, -1}));
    EXPECT_TRUE(Fix::PaddedPageList({}, Fix::kReaderSpreads).empty());
    EXPECT_EQ(Fix::PaddedPageList({0, 1, 2, 3}, Fix::kPrinterSpreads).size(), 4u);
    const std::vector<int32_t> padded = Fix::PaddedPageList(six, Fix::kPrinterSpreads);
    const Fix::SheetSides second = Fix::SidesOfSheet(padded, 1, Fix::kPrinterSpreads, 1);
    EXPECT_EQ((std::vector<int32_t>{second.left1, second.right1, second.left2, second.right2}),
              (std::vector<int32_t>{5, 2, 3, 4}));
    // A sheet beyond the list is blank.
    const Fix::SheetSides beyond = Fix::SidesOfSheet(padded, 2, Fix::kPrinterSpreads, 1);
    EXPECT_EQ(beyond.left1, Fix::kBlank);
    EXPECT_EQ(beyond.right2, Fix::kBlank);
}

} // namespace govchangeimposedocumenttest

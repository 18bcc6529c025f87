// Page boxes, rotation and geometry over files written by pikepdf, against what pdfinfo reads,
// and the box, rotation, group and article-bead edits.
#include "model/GOPage.h"

#include "core/containers/GSignal.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/model/GOPageTreeFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {
using pagetreetest::QpdfChecks;

using OPageRect = GRectBase<double>;

// An absolute bound on each coordinate by itself, not on the box as a whole. The matrix tests
// don't use it for their entries: they compare exactly or within 1e-9.
constexpr double kTolerance = 1.6e-5;

// Compares corner by corner without ordering the corners first, so a box returned with its corners
// swapped fails even if it covers the same area.
void ExpectRect(const OPageRect& actual, const OPageRect& expected) {
    EXPECT_NEAR(actual.mX0, expected.mX0, kTolerance);
    EXPECT_NEAR(actual.mY0, expected.mY0, kTolerance);
    EXPECT_NEAR(actual.mX1, expected.mX1, kTolerance);
    EXPECT_NEAR(actual.mY1, expected.mY1, kTolerance);
}

// What pdfinfo -box says of one page: the five boxes (codes 1 to 5) and the rotation.
struct PdfinfoPage {
    // Indexed directly by box code, which leaves slot 0 unused. A box pdfinfo doesn't print keeps
    // its default rectangle.
    OPageRect boxes[6];
    int rotation = 0;
};

// Runs pdfinfo once for pages 1 to the given count and sorts its lines into one entry per page.
// The result has that many entries whatever pdfinfo prints, so callers can index it by page
// without checking its size.
std::vector<PdfinfoPage> ReadPdfinfo(const std::string& file, int pages) {
    std::string output;
    shellcommand::RunCommand("pdfinfo -f 1 -l " + std::to_string(pages) + " -box '" + file + "'",
                             &output);
    std::vector<PdfinfoPage> result(static_cast<size_t>(pages));
    std::istringstream in(output);
    // The position of each label is its box code, so the order must follow GOPage's constants:
    // media is 1 and bleed is 5. The empty entry 0 is never compared, as the loop below starts at
    // 1.
    const char* const names[] = {"", "MediaBox:", "CropBox:", "ArtBox:", "TrimBox:", "BleedBox:"};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, what;
        int page = 0;
        // Lets through only lines shaped like "Page 2 MediaBox: 0 0 612 792". A line whose second
        // word is no number fails the extraction, and a per-page line with another label passes
        // here but matches nothing below.
        if (!(words >> first >> page >> what) || first != "Page" || page < 1 || page > pages)
            continue;
        // pdfinfo counts pages from 1, the vector from 0.
        PdfinfoPage& p = result[static_cast<size_t>(page - 1)];
        if (what == "rot:")
            words >> p.rotation;
        for (int code = 1; code <= 5; ++code) {
            if (what == names[code]) {
                OPageRect& r = p.boxes[code];
                words >> r.mX0 >> r.mY0 >> r.mX1 >> r.mY1;
            }
        }
    }
    return result;
}

class GOPageTest : public pagetreetest::PageTreeTest {};

// The fixtures keep every box within the one it falls back to, where pdfinfo's clipping and
// ours agree.
TEST_F(GOPageTest, BoxesAndRotationAsPdfinfoReadsThem) {
    for (const char* name : {"boxes.pdf", "inherit.pdf", "deep.pdf"}) {
        SCOPED_TRACE(name);
        GODocument doc(pagetreetest::PathOf(Fixture(name)));
        // The number of pages asked for comes from the document under test, so the vector has an
        // entry for each index of the loop below.
        const std::vector<PdfinfoPage> expected = ReadPdfinfo(Fixture(name), doc.GetPageCount());
        for (int32_t i = 0; i < doc.GetPageCount(); ++i) {
            SCOPED_TRACE(i);
            const GSharedObject<GOPage> page = doc.GetPage(i);
            for (int32_t code = GOPage::kMediaBox; code <= GOPage::kBleedBox; ++code) {
                SCOPED_TRACE(code);
                ExpectRect(page->GetBox(code, true, 0),
                           expected[static_cast<size_t>(i)].boxes[code]);
            }
            // GetRotate hands back the angle as stored, negative or above a full turn, while
            // pdfinfo gives it reduced. Adding 360 before the second remainder handles negatives:
            // -90 stays -90 under the first remainder, becomes 270 and matches pdfinfo's 270.
            EXPECT_EQ((page->GetRotate() % 360 + 360) % 360,
                      expected[static_cast<size_t>(i)].rotation);
        }
    }
}

// Each matrix turns the page and then shifts it back to the origin. For page 1, (x, y) goes to (y,
// 612 - x), so the corner (612, 792) lands on (792, 0) and the page shows 792 wide and 612 high.
// On page 4 the user unit doubles everything: (x, y) goes to (600 - 2y, 2x), and the 300-unit
// square becomes 600.
TEST_F(GOPageTest, PageMatricesAreExactForQuarterTurns) {
    struct Case {
        int32_t page;
        int32_t rotate;
        GMatrix matrix;
    };
    // boxes.pdf: 612 x 792 turned 90; 612 x 792 given as [612 792 0 0] turned -90; 500 x 400
    // turned 180; 300 x 300 turned 270 at user unit 2.
    const Case cases[] = {
        {0, 0, GMatrix()},
        {1, 90, GMatrix(0, -1, 1, 0, 0, 612)},
        {2, -90, GMatrix(0, 1, -1, 0, 792, 0)},
        {3, 180, GMatrix(-1, 0, 0, -1, 500, 400)},
        {4, 270, GMatrix(0, 2, -2, 0, 600, 0)},
    };
    GODocument doc(pagetreetest::PathOf(Fixture("boxes.pdf")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const GSharedObject<GOPage> page = doc.GetPage(c.page);
        // The sign is kept: page 2 reports -90, not 270.
        EXPECT_EQ(page->GetRotate(), c.rotate);
        GMatrix m;
        page->GetPageMatrix(m);
        // Exact, not nearly: quarter turns must not leave sine residue in the matrix.
        EXPECT_EQ(m.mA, c.matrix.mA);
        EXPECT_EQ(m.mB, c.matrix.mB);
        EXPECT_EQ(m.mC, c.matrix.mC);
        EXPECT_EQ(m.mD, c.matrix.mD);
        EXPECT_EQ(m.mE, c.matrix.mE);
        EXPECT_EQ(m.mF, c.matrix.mF);
        // In page-matrix space the media box starts at the origin.
        const OPageRect shown = page->GetBox(GOPage::kMediaBox, false, GOPage::kPageMatrixSpace);
        EXPECT_NEAR(shown.mX0, 0, kTolerance);
        EXPECT_NEAR(shown.mY0, 0, kTolerance);
    }
}

// A rotation of 450 is read unreduced; its matrix is that of the quarter turn.
TEST_F(GOPageTest, ARotationOf450IsNotReduced) {
    GODocument doc(pagetreetest::PathOf(Fixture("boxes.pdf")));
    const GSharedObject<GOPage> page = doc.GetPage(5);
    // Code that switches on the angle has to reduce it first: 450 is 360 + 90, and the page must
    // show as one turned by 90. The 200 in the matrix below is the shift that brings the turned
    // page back to the origin.
    EXPECT_EQ(page->GetRotate(), 450);
    GMatrix m;
    page->GetPageMatrix(m);
    const GMatrix expected(0, -1, 1, 0, 0, 200);
    EXPECT_NEAR(m.mA, expected.mA, 1e-9);
    EXPECT_NEAR(m.mB, expected.mB, 1e-9);
    EXPECT_NEAR(m.mC, expected.mC, 1e-9);
    EXPECT_NEAR(m.mD, expected.mD, 1e-9);
    EXPECT_NEAR(m.mE, expected.mE, 1e-9);
    EXPECT_NEAR(m.mF, expected.mF, 1e-9);
    EXPECT_EQ(page->GetOrientation(GOPage::kMediaBox), 580);
}

TEST_F(GOPageTest, OnlyMediaAndCropBoxesAreInherited) {
    GODocument doc(pagetreetest::PathOf(Fixture("inherit.pdf")));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    EXPECT_TRUE(page->HasBox(GOPage::kCropBox));
    // The raw query reports only what is there, so the art box is absent. GetBox on the same code
    // still succeeds below, because it falls back to the crop box and returns that rectangle.
    EXPECT_FALSE(page->HasRawBox(GOPage::kArtBox));
    ExpectRect(page->GetRawBox(GOPage::kCropBox), OPageRect(10, 10, 190, 290));
    ExpectRect(page->GetBox(GOPage::kArtBox, false, 0), OPageRect(10, 10, 190, 290));
}

TEST_F(GOPageTest, OrientationFollowsTheRotation) {
    GODocument doc(pagetreetest::PathOf(Fixture("boxes.pdf")));
    struct Case {
        int32_t page;
        int32_t orientation;
    };
    // The codes describe the page as shown, after rotation: 580 is taller than wide, 581 wider
    // than tall, 582 square. Page 1 is 612 x 792 but turned by 90, so it counts as wide; page 3 is
    // 500 x 400 and stays wide when turned by 180.
    const Case cases[] = {{0, 580}, {1, 581}, {2, 581}, {3, 581}, {4, 582}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(doc.GetPage(c.page)->GetOrientation(GOPage::kMediaBox), c.orientation);
    }
    // Within the tolerance a box is square.
    GODocument fresh(true);
    // The sides differ by 0.00001, which must still count as square rather than as taller than
    // wide.
    fresh.InsertNewPage(0, OPageRect(0, 0, 500, 500.00001));
    EXPECT_EQ(fresh.GetPage(0)->GetOrientation(GOPage::kMediaBox), 582);
}

TEST_F(GOPageTest, MissingBoxesFallBackAndAMissingMediaBoxFails) {
    GODocument doc(true);
    doc.InsertNewPage(0, OPageRect(0, 0, 400, 300));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    // With the last argument false the box is stored without adjusting the others. The art box,
    // not set, then reads as this crop box.
    page->SetBox(GOPage::kCropBox, OPageRect(10, 10, 390, 290), false);
    ExpectRect(page->GetBox(GOPage::kArtBox, false, 0), OPageRect(10, 10, 390, 290));
    GOPageBoxFallbacks fallbacks;
    // Overrides the fallback for the trim box on this page: it now skips the crop box set above
    // and reads as the full media box.
    fallbacks.mTrim = GOPage::kMediaBox;
    page->SetBoxFallbacks(fallbacks);
    ExpectRect(page->GetBox(GOPage::kTrimBox, false, 0), OPageRect(0, 0, 400, 300));
    // Fallbacks pointing at each other end at the media box instead of going round.
    fallbacks.mArt = GOPage::kTrimBox;
    // Trim points to art and art back to trim. The crop box is present but not part of the cycle,
    // so the answer is the media box and not 10 10 390 290.
    fallbacks.mTrim = GOPage::kArtBox;
    page->SetBoxFallbacks(fallbacks);
    ExpectRect(page->GetBox(GOPage::kTrimBox, false, 0), OPageRect(0, 0, 400, 300));
    // Also when the cycle runs through a missing crop box, and when all four go round.
    doc.InsertNewPage(1, OPageRect(0, 0, 200, 100));
    const GSharedObject<GOPage> bare = doc.GetPage(1);
    GOPageBoxFallbacks ring;
    ring.mCrop = GOPage::kTrimBox;
    ring.mTrim = GOPage::kCropBox;
    bare->SetBoxFallbacks(ring);
    ExpectRect(bare->GetBox(GOPage::kCropBox, false, 0), OPageRect(0, 0, 200, 100));
    // The art box is not in the ring itself. Its default fallback leads to the crop box and so
    // into the cycle, which must end at the media box here too.
    ExpectRect(bare->GetBox(GOPage::kArtBox, false, 0), OPageRect(0, 0, 200, 100));
    ring.mCrop = GOPage::kArtBox;
    ring.mArt = GOPage::kBleedBox;
    ring.mBleed = GOPage::kTrimBox;
    ring.mTrim = GOPage::kCropBox;
    bare->SetBoxFallbacks(ring);
    // Starts from each of the four members, since the walk must stop wherever it enters the ring.
    for (int32_t kind = GOPage::kCropBox; kind <= GOPage::kBleedBox; ++kind)
        ExpectRect(bare->GetBox(kind, false, 0), OPageRect(0, 0, 200, 100));
    // Taken out of the dictionary directly, because RemoveBox leaves the page with a media box, as
    // BoxChangesAreSignalled checks. The art and trim boxes still point at each other here, so the
    // lookup ends at the media box and finds none.
    page->GetPageDict().Remove("MediaBox");
    try {
        page->GetBox(GOPage::kArtBox, false, 0);
        // Reached only if GetBox returns instead of throwing. An exception of an unrelated type
        // passes the handler below and fails the test as well.
        ADD_FAILURE() << "no media box";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1119000);
    }
}

TEST_F(GOPageTest, SettingBoxesWithAdjustment) {
    struct Case {
        const char* what;
        int32_t code;
        OPageRect box;
        OPageRect media;
        // Whether the page still has a trim box of its own afterwards. If not, the trim rectangle
        // is not compared, since GetBox would answer with a fallback.
        bool trimKept;
        OPageRect trim;
    };
    // The page: media 0 0 600 800, trim 50 50 550 750. Without a crop box the crop, bleed and
    // art boxes fall back to the media box, which therefore joins the union.
    const Case cases[] = {
        {"trim out of the media box grows it", GOPage::kTrimBox, OPageRect(-20, 50, 550, 900),
         OPageRect(-20, 0, 600, 900), true, OPageRect(-20, 50, 550, 900)},
        {"media box clips a trim box it cuts", GOPage::kMediaBox, OPageRect(0, 0, 300, 400),
         OPageRect(0, 0, 300, 400), true, OPageRect(50, 50, 300, 400)},
        {"media box drops a trim box it misses", GOPage::kMediaBox, OPageRect(600, 800, 700, 900),
         OPageRect(600, 800, 700, 900), false, OPageRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GODocument doc(true);
        doc.InsertNewPage(0, OPageRect(0, 0, 600, 800));
        const GSharedObject<GOPage> page = doc.GetPage(0);
        // Stored unadjusted, so each case starts from the same boxes. The adjusting call then
        // either grows or cuts: a trim box of -20 50 550 900 joined with 0 0 600 800 gives the
        // media box -20 0 600 900, while a media box of 0 0 300 400 cuts the trim box 50 50 550
        // 750 to 50 50 300 400.
        page->SetBox(GOPage::kTrimBox, OPageRect(50, 50, 550, 750), false);
        page->SetBox(c.code, c.box, true);
        ExpectRect(page->GetBox(GOPage::kMediaBox, false, 0), c.media);
        EXPECT_EQ(page->HasBox(GOPage::kTrimBox), c.trimKept);
        if (c.trimKept)
            ExpectRect(page->GetBox(GOPage::kTrimBox, false, 0), c.trim);
    }
}

TEST_F(GOPageTest, BoxChangesAreSignalled) {
    struct Log : GReceiver<GOPageBoxMessage> {
        // Box messages arrive under this number. The receiver must be connected before the edits
        // whose codes it is to record.
        Log() { Connect(311); }
        void Receive(int32_t, const GOPageBoxMessage& m) override { codes.push_back(m.mBoxCode); }
        std::vector<int32_t> codes;
    };
    GODocument doc(true);
    doc.InsertNewPage(0, OPageRect(0, 0, 600, 800));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    Log log;
    page->SetBox(GOPage::kBleedBox, OPageRect(1, 1, 599, 799), false);
    page->RemoveBox(GOPage::kBleedBox);
    page->RemoveBox(GOPage::kMediaBox);
    // Setting and removing the bleed box each send code 5. Removing the media box sends code 1,
    // although the page still has a media box afterwards.
    EXPECT_EQ(log.codes, (std::vector<int32_t>{5, 5, 1}));
    EXPECT_TRUE(page->HasBox(GOPage::kMediaBox));
}

TEST_F(GOPageTest, RotationIsWrittenReducedAndOnlyWhenItChanges) {
    struct Case {
        int32_t page;
        int32_t set;
        bool written;
        int32_t stored;
    };
    // inherit.pdf: page 0 inherits 180, page 2 inherits 270, page 1 has 90 of its own.
    const Case cases[] = {
        {0, -90, true, 270}, {0, 540, false, 0},  {2, -90, false, 0},
        {2, 450, true, 90},  {1, 810, false, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.set));
        GODocument doc(pagetreetest::PathOf(Fixture("inherit.pdf")));
        const GSharedObject<GOPage> page = doc.GetPage(c.page);
        // Read before SetRotate, which may create the entry. It tells apart the two ways of
        // writing nothing: page 1 keeps its own 90, while a page that inherits its angle must
        // still have no entry.
        const bool had = page->GetPageDict().HasKey("Rotate");
        // The new angle is reduced and compared with the effective one, inherited or not. On page
        // 0, 540 reduces to the inherited 180 and nothing is written, while -90 reduces to 270 and
        // is stored. On page 1, 810 reduces to 90, which it already has.
        page->SetRotate(c.set);
        const GAObject rotate = page->GetPageDict().Get("Rotate");
        if (c.written || had)
            EXPECT_EQ(GANumber(rotate).GetInt(), c.stored);
        else
            EXPECT_TRUE(rotate.IsNull());
    }
}

TEST_F(GOPageTest, ViewModeBoxesAreEffectiveUntilABoxIsSet) {
    GODocument doc(pagetreetest::PathOf(Fixture("viewmode.pdf")));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    ExpectRect(page->GetBox(GOPage::kMediaBox, false, 0), OPageRect(0, 0, 400, 500));
    ExpectRect(page->GetBox(GOPage::kCropBox, false, 0), OPageRect(5, 5, 395, 495));
    // The raw boxes are those of the page dictionary.
    ExpectRect(page->GetRawBox(GOPage::kCropBox), OPageRect(0, 0, 250, 250));
    // The flag without a box: the media box reads as the zero rectangle.
    ExpectRect(doc.GetPage(1)->GetBox(GOPage::kMediaBox, false, 0), OPageRect());

    const bool modified = doc.GetPDFDoc().IsModified();
    // Setting any box ends the view mode. The boxes that were effective until now are written to
    // the page dictionary and the flag goes, so the crop box keeps reading 5 5 395 495 instead of
    // jumping back to 0 0 250 250.
    page->SetBox(GOPage::kArtBox, OPageRect(20, 20, 100, 100), false);
    EXPECT_FALSE(page->GetPageDict().HasKey("TOLK:ViewModeSupport"));
    ExpectRect(page->GetRawBox(GOPage::kMediaBox), OPageRect(0, 0, 400, 500));
    ExpectRect(page->GetRawBox(GOPage::kCropBox), OPageRect(5, 5, 395, 495));
    // Fails only if the edit clears a modified flag that was set before it.
    EXPECT_TRUE(doc.GetPDFDoc().IsModified() || !modified);
}

TEST_F(GOPageTest, TransparencyGroupEntries) {
    GODocument doc(true);
    doc.InsertNewPage(0, OPageRect(0, 0, 100, 100));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    // Without a group all three queries answer false rather than failing.
    EXPECT_FALSE(page->IsTransparencyGroup());
    EXPECT_FALSE(page->IsIsolated());
    EXPECT_FALSE(page->IsKnockout());
    // A new group starts out isolated and not knockout. The two settings are then changed one at a
    // time below, to show that each can be switched on an existing group.
    page->MakeTransparencyGroup();
    EXPECT_TRUE(page->IsTransparencyGroup());
    EXPECT_TRUE(page->IsIsolated());
    EXPECT_FALSE(page->IsKnockout());
    page->SetIsolated(false);
    page->SetKnockout(true);
    EXPECT_FALSE(page->IsIsolated());
    EXPECT_TRUE(page->IsKnockout());
    page->RemoveTransparencyGroup();
    EXPECT_FALSE(page->GetPageDict().HasKey("Group"));
}

TEST_F(GOPageTest, DeletingPagesUnlinksTheirArticleBeads) {
    GODocument doc(pagetreetest::PathOf(Fixture("threads.pdf")));
    const GADict thread1 = doc.GetPDFDoc().GetRoot().GetArray("Threads").GetDict(0);
    const GADict bead0 = thread1.GetDict("F");
    // Beads form a ring, with N leading to the next and V to the previous one, so going back from
    // the first bead reaches the last. The handles are taken before any page is deleted, to
    // compare the links afterwards.
    const GADict bead2 = bead0.GetDict("V");
    // The middle page: its bead is cut out, and the thread lying on it alone goes.
    doc.DeletePage(1);
    EXPECT_EQ(bead0.Get("N"), bead2);
    EXPECT_EQ(bead2.Get("V"), bead0);
    EXPECT_EQ(doc.GetPDFDoc().GetRoot().GetArray("Threads").GetCount(), 1);
    // The first page: the thread starts at the next bead.
    doc.DeletePage(0);
    // With the first bead's page gone, F must move on, or the thread would start at a bead whose
    // page is no longer in the document.
    EXPECT_EQ(thread1.Get("F"), bead2);
    const GADocSaveParams params(pagetreetest::PathOf(Fixture("threads-out.pdf")), 1, 0, 0);
    doc.Save(&params);
    std::string output;
    // Checks the saved file as a whole with qpdf, beyond the links compared above; its output is
    // shown if the check fails.
    EXPECT_TRUE(QpdfChecks(Fixture("threads-out.pdf"), output)) << output;
}

TEST_F(GOPageTest, PieceInfoKeys) {
    GODocument doc(true);
    doc.InsertNewPage(0, OPageRect(0, 0, 100, 100));
    const GSharedObject<GOPage> page = doc.GetPage(0);
    std::vector<GName> keys;
    page->GetPieceInfoKeys(keys);
    EXPECT_TRUE(keys.empty());
    GADict info(doc.GetPDFDoc(), GAObjectImp::kCreateDirect);
    info.Put("App1", GADict(doc.GetPDFDoc(), GAObjectImp::kCreateDirect));
    info.Put("App2", GADict(doc.GetPDFDoc(), GAObjectImp::kCreateDirect));
    page->GetPageDict().Put("PieceInfo", info);
    // Reports the names directly under PieceInfo, here App1 and App2. Only their number is
    // checked, so the test sets no order for them.
    page->GetPieceInfoKeys(keys);
    EXPECT_EQ(keys.size(), 2u);
    page->RemovePieceInfo();
    EXPECT_FALSE(page->GetPageDict().HasKey("PieceInfo"));
}

} // namespace

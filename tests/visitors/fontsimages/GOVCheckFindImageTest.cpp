// The find-image check runs as an action list over a page pikepdf wrote (tests/visitors/
// fontsimages/make_barcode_fixtures.py). With the built-in hooks it reports once per document
// that it cannot run; with a host's engine installed through SetInstance, a finder answering
// fixed candidates shows what the check asks for (size, similarity and rotation filters) and
// how it reports (order, areas on the page, counts, reference problems).
#include "visitors/fontsimages/GOVCheckFindImage.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/values/GrAreaID.h"
#include "tests/TestTools.h"
#include "tests/visitors/fontsimages/RenderFixTestSupport.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVComputerVisionFindAreasOfInterestSupport.h"
#include "visitors/library/GOVComputerVisionFindImageSupport.h"
#include "visitors/library/GOVComputerVisionSupport.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace govcheckfindimagetest {

using renderfixtest::Set;
using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Lets the tests compare a GString with plain UTF-8 literals.
std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Stands for an engine's image by holding raw bytes. Encode hands back the same bytes, so a test
// can tell from the stored content which image the check kept.
class TestImage : public GOVComputerVisionImage {
public:
    explicit TestImage(std::string bytes) : mBytes(std::move(bytes)) {}
    // Does no work beyond leaving a trace: AcceptReference refuses an image without this flag, so
    // a check that skips the call gets its content refused.
    void Prepare() override { mPrepared = true; }
    void Encode(GBuffer& out) const override {
        out = GBuffer(mBytes.data(), int32_t(mBytes.size()));
    }
    std::string mBytes;
    bool mPrepared = false;
};

// A candidate the finder knows, with what the filters look at.
struct Candidate {
    // Pixel coordinates with y growing downwards, unlike the page's.
    GRectBase<int32_t> box; // x0, y0 top-left, x1, y1
    // Given by hand and not worked out from the box; Find compares this number with the pixel
    // bounds.
    int32_t size;
    int32_t rotation;
    int32_t similarity;
};

// What the finder was asked, kept outside it because the check holds the finder. The three
// counters add up over several runs until a test resets the log, while the other fields hold the
// values of the last call.
struct FinderLog {
    int loads = 0;
    int ends = 0;
    int finds = 0;
    bool between = false;
    // Starts at -1 because 0 is a real request, meaning no size limit; a bound still at -1 shows
    // that Find was not called.
    int32_t minPixels = -1;
    int32_t maxPixels = -1;
    std::vector<std::pair<int32_t, int32_t>> similarity;
    std::vector<std::pair<int32_t, int32_t>> rotations;
    int32_t pageWidth = 0;
};

// Flattens a range into start and end pairs, both inclusive, so gtest can compare and print it.
// The range text "0-90,180" gives {0, 90} and {180, 180}.
std::vector<std::pair<int32_t, int32_t>> Intervals(const GRange& range) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < range.GetIntervalCount(); ++i)
        out.emplace_back(range.StartAt(i).mValue, range.EndAt(i).mValue);
    return out;
}

// Applies the requested filters itself to a fixed candidate list, so the number of matches depends
// on what the check passed in. Each call also writes its arguments to the shared log.
class TestFinder : public GOVComputerVisionImageFinder {
public:
    TestFinder(FinderLog* log, std::vector<Candidate> candidates, int32_t loadCode)
        : mLog(log), mCandidates(std::move(candidates)), mLoadCode(loadCode) {}
    // The cast gives null for an empty handle or a foreign image, and both are refused. The bytes
    // "refuse" are the agreed way for a test to have a prepared image turned down.
    bool AcceptReference(const GOVComputerVisionImageHandle& image) override {
        auto* test = dynamic_cast<TestImage*>(image.Get());
        return test && test->mPrepared && test->mBytes != "refuse";
    }
    int32_t LoadReference(const GOVComputerVisionImageHandle& image) override {
        ++mLog->loads;
        // The reference counts as loaded if there is an image and the planned code is 0. The code
        // is returned either way, so a test picks the failure the check has to report.
        mHasReference = !image.IsNull() && mLoadCode == 0;
        return mLoadCode;
    }
    bool HasReference() const override { return mHasReference; }
    // Records the request, then appends one match for each candidate that passes the size,
    // similarity and rotation filters. The second match table is left untouched.
    bool Find(const GOVComputerVisionImageHandle&, const GTable<GRectBase<double>>&, bool between,
              int32_t minPixels, int32_t maxPixels, const GRange& similarity,
              const GRange& rotations, GTable<FindImageMatch>& matches,
              GTable<FindImageMatch>&) override {
        ++mLog->finds;
        mLog->between = between;
        mLog->minPixels = minPixels;
        mLog->maxPixels = maxPixels;
        mLog->similarity = Intervals(similarity);
        mLog->rotations = Intervals(rotations);
        for (const Candidate& c : mCandidates) {
            // Bounds of 0 and 0 switch the size filter off. Otherwise the inclusive test is
            // compared with between, so false selects what lies outside. With bounds 15 and 40 and
            // sizes 10, 60 and 30, true keeps 30 and false keeps 10 and 60.
            const bool sized = minPixels == 0 && maxPixels == 0
                                   ? true
                                   : (c.size >= minPixels && c.size <= maxPixels) == between;
            if (!sized || !similarity.Contains(c.similarity) || !rotations.Contains(c.rotation))
                continue;
            FindImageMatch match;
            // The corners in an order of their own: the check must box them.
            match.mPoints[0][0] = c.box.mX1;
            // The order is top right, bottom left, top left, bottom right, so neither the first
            // point nor the first two in reading order give the box's upper left corner.
            match.mPoints[0][1] = c.box.mY0;
            match.mPoints[1][0] = c.box.mX0;
            match.mPoints[1][1] = c.box.mY1;
            match.mPoints[2][0] = c.box.mX0;
            match.mPoints[2][1] = c.box.mY0;
            match.mPoints[3][0] = c.box.mX1;
            match.mPoints[3][1] = c.box.mY1;
            matches.Append(match);
        }
        // A failure is signalled by the return value alone; matches appended before it stay in the
        // table.
        return !mFail;
    }
    void EndDocument() override { ++mLog->ends; }

    bool mFail = false;

private:
    FinderLog* mLog;
    std::vector<Candidate> mCandidates;
    int32_t mLoadCode;
    bool mHasReference = false;
};

// Makes a TestImage for each of the three sources an image can come from. The width asked for a
// page goes out through the pointer, which has to stay valid as long as this hook is in use.
class TestGeneral : public GOVComputerVisionSupport {
public:
    explicit TestGeneral(int32_t* pageWidth) : mPageWidth(pageWidth) {}
    bool IsAvailable() const override { return true; }
    void CreateImageFromData(GOVComputerVisionImageHandle& out, const GBuffer& bytes,
                             int32_t) override {
        // Empty data gives a null handle, the case LoadReference in TestFinder guards against.
        out = bytes.Length() ? new TestImage(std::string(bytes.Data(), size_t(bytes.Length())))
                             : nullptr;
    }
    // The stream is not read: the finder's answers do not depend on the page's pixels, so the
    // width is all that is worth keeping.
    void CreateImageFromStream(GOVComputerVisionImageHandle& out, GInStream&, int32_t width,
                               int32_t) override {
        *mPageWidth = width;
        out = new TestImage("page");
    }
    // The raster's bytes pass through unchanged and its rectangle is ignored, which lets a short
    // word such as "grabbed" or "refuse" stand for a picture.
    void CreateImageFromRaster(GOVComputerVisionImageHandle& out, const GBuffer& raster,
                               const GRectBase<double>&) override {
        out = new TestImage(std::string(raster.Data(), size_t(raster.Length())));
    }

private:
    int32_t* mPageWidth;
};

// Overrides availability and nothing else; the finder's answers do not depend on it.
class TestAreas : public GOVComputerVisionFindAreasOfInterestSupport {
public:
    bool IsAvailable() const override { return true; }
};

class TestFinderHook : public GOVComputerVisionFindImageSupport {
public:
    TestFinderHook(FinderLog* log, std::vector<Candidate> candidates, int32_t loadCode)
        : mLog(log), mCandidates(std::move(candidates)), mLoadCode(loadCode) {}
    bool IsAvailable() const override { return true; }
    // The candidates are copied into the finder and not moved, so a second matcher from the same
    // hook still has the full list.
    void CreateMatcher(GOVComputerVisionImageFinderHandle& out) override {
        out = new TestFinder(mLog, mCandidates, mLoadCode);
    }

private:
    FinderLog* mLog;
    std::vector<Candidate> mCandidates;
    int32_t mLoadCode;
};

// Runs the check over the fixture PDFs with the library started. Tests install their engine first,
// then build a check, give it visual content and pass it to Run, which turns the records into an
// Outcome.
class GOVCheckFindImageTest : public pikepdfrunlisttest::PikepdfRunListTest<GOVCheckFindImageTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("zint", pikepdffixtures::kPython);
        // A fatal failure inside a called function leaves just that function, so the wrapper is
        // needed to stop SetUp when the fixtures could not be made.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/fontsimages/make_barcode_fixtures.py"));
        ASSERT_TRUE(GOVLibraryStartup());
        // Set after a successful startup, because gtest calls TearDown even when SetUp failed or
        // skipped, and shutdown must match a startup.
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted)
            GOVLibraryShutdown();
        PikepdfRunListTest::TearDown();
    }

    // Must come before SetVisualContent, which answers kNoEngine and stores nothing with the
    // built-in hooks. The hooks get pointers into mLog, a fixture member whose address stays the
    // same for the whole test. A loadCode of 0 means that the reference loads.
    void InstallEngine(std::vector<Candidate> candidates, int32_t loadCode = 0) {
        GOVComputerVisionSupport::SetInstance(new TestGeneral(&mLog.pageWidth));
        GOVComputerVisionFindAreasOfInterestSupport::SetInstance(new TestAreas);
        GOVComputerVisionFindImageSupport::SetInstance(
            new TestFinderHook(&mLog, std::move(candidates), loadCode));
    }

    // Found areas are kept as rectangles in page points; the other records are reduced to their
    // number of instances.
    struct Outcome {
        std::vector<GRectBase<double>> found;
        int notFound = 0;
        int notLoadable = 0;
        int tooLittle = 0;
        int libraryMissing = 0;
    };

    // Expands the check into the entries of a run, runs them over the document and reads the
    // outcome from the entry of the check's own type. The rectangles are copied out, so the result
    // outlives the document and the entries.
    Outcome Run(const std::string& file, const GOVCheckFindImage& check) {
        Outcome outcome;
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        RunListTest::Run(entries, document);
        auto* run = EntryOf<GOVCheckFindImage>(entries);
        // An ASSERT would return without a value, which this function's return type forbids, hence
        // the EXPECT followed by an explicit exit.
        EXPECT_NE(run, nullptr);
        if (!run)
            return outcome;
        // An instance counts if it is an area with exactly one rectangle. Other instances are
        // passed over, so a match reported in another form shows up as a missing area.
        for (const GrRecord* record : RecordsOf(document, run->GetFoundRecord()))
            for (const GrObjectID* id : finding::IDsUnder(record, "Instances"))
                if (const auto* area = dynamic_cast<const GrAreaID*>(id))
                    if (area->GetRects().GetCount() == 1)
                        outcome.found.push_back(area->GetRects()[0]);
        outcome.notFound = Instances(document, run->GetNotFoundRecord());
        outcome.notLoadable = Instances(document, run->GetNotLoadableRecord());
        outcome.tooLittle = Instances(document, run->GetTooLittleRecord());
        outcome.libraryMissing = Instances(document, run->GetLibraryMissingRecord());
        // Comes after the counting, since the records above are reached through these entries.
        for (auto& entry : entries)
            entry->FinishRun();
        return outcome;
    }

    // A check with a label, as Validate requires. At 72 ppi a pixel is a point, which keeps the
    // expected numbers readable. LoadSettings has to follow the Set calls, so a test that changes
    // more settings afterwards calls it again.
    static GOVCheckFindImage Labelled(int32_t logType = GOVCheckFindImage::kLogFound) {
        GOVCheckFindImage check;
        Set<GString>(check, "Label", GString("Logo"));
        Set<int32_t>(check, "Resolution", 72);
        Set<GOVCheckFindImage::LogType>(check, "LogType", GOVCheckFindImage::LogType(logType));
        check.LoadSettings();
        return check;
    }

    FinderLog mLog;
    bool mStarted = false;
};

TEST_F(GOVCheckFindImageTest, BuiltInHooksReportTheMissingLibraryOncePerDocument) {
    GOVCheckFindImage check = Labelled(GOVCheckFindImage::kLogNotFound);
    // With no engine the raster cannot be turned into an image, and the content stays empty as the
    // next line shows.
    EXPECT_EQ(check.SetVisualContent(GBuffer("raster"), {0, 0, 10, 10}),
              GOVCheckFindImage::kNoEngine);
    EXPECT_EQ(check.GetVisualContent().Length(), 0);
    // One page with a symbol and one without: the missing library is reported once for either, so
    // the record does not depend on what the page holds. The same check object serves both runs.
    for (const char* file : {"qr-vector.pdf", "no-code.pdf"}) {
        SCOPED_TRACE(file);
        const Outcome outcome = Run(file, check);
        EXPECT_EQ(outcome.libraryMissing, 1);
        // No page is searched, so not even log type 1 finds anything missing.
        EXPECT_EQ(outcome.notFound, 0);
        EXPECT_TRUE(outcome.found.empty());
    }
}

TEST_F(GOVCheckFindImageTest, VisualContentIsWhatTheEngineEncodesWhenItAccepts) {
    // No candidates are needed, as no document is run here.
    InstallEngine({});
    GOVCheckFindImage check;
    EXPECT_EQ(check.SetVisualContent(GBuffer("grabbed"), {0, 0, 10, 10}),
              GOVCheckFindImage::kContentSet);
    EXPECT_EQ(std::string(check.GetVisualContent().Data(), 7), "grabbed");
    // A refusal must leave the earlier content in place: the bytes read below are still those of
    // the first call.
    EXPECT_EQ(check.SetVisualContent(GBuffer("refuse"), {0, 0, 10, 10}),
              GOVCheckFindImage::kContentRefused);
    EXPECT_EQ(std::string(check.GetVisualContent().Data(), 7), "grabbed");
}

// The selected symbol's bars span (40, 60) to (71.5, 91.5); the area grows by an inch, so at 72
// ppi pixel (0, 0) is the page point (-32, 163.5) and a pixel is a point.
TEST_F(GOVCheckFindImageTest, MatchesAreReportedInOrderOnThePage) {
    // Listed out of order, and two share x 10, so both the first key and the tie-break matter.
    InstallEngine({{{50, 30, 70, 40}, 20, 0, 95},
                   {{10, 60, 30, 80}, 20, 0, 95},
                   {{10, 20, 30, 40}, 20, 0, 95}});
    GOVCheckFindImage check = Labelled();
    ASSERT_EQ(check.SetVisualContent(GBuffer("logo"), {0, 0, 10, 10}),
              GOVCheckFindImage::kContentSet);
    const Outcome outcome = Run("qr-vector.pdf", check);
    // Reference loading and the end-of-document call happen once each for the run, not once per
    // match.
    EXPECT_EQ(mLog.loads, 1);
    EXPECT_EQ(mLog.ends, 1);
    // The grown area runs from 40 - 72 = -32 to 71.5 + 72 = 143.5, which is 175.5 points wide; at
    // 72 ppi that is rounded up to 176 whole pixels.
    EXPECT_EQ(mLog.pageWidth, 176);
    // With exactly three areas found and three different ones expected, finding each expected area
    // below also rules out extra ones.
    ASSERT_EQ(outcome.found.size(), 3u);
    // The box (10, 20, 30, 40) gives x from -32 + 10 = -22 to -32 + 30 = -2, and y from 163.5 - 40
    // = 123.5 to 163.5 - 20 = 143.5. The y axis flips, so the pixel box's lower edge becomes the
    // smaller y.
    const GRectBase<double> expected[] = {
        {-22, 123.5, -2, 143.5}, {-22, 83.5, -2, 103.5}, {18, 123.5, 38, 133.5}};
    // Instances come back by their ids, not in report order: compare as sets.
    for (const GRectBase<double>& want : expected) {
        bool seen = false;
        for (const GRectBase<double>& got : outcome.found)
            seen = seen || got.IsNearlyEqual(want);
        EXPECT_TRUE(seen) << want.mX0 << " " << want.mY0;
    }
    EXPECT_EQ(outcome.notFound, 0);
}

// Calls OrderedBoxes directly, because the order is lost by the time Run collects the instances.
// Corners go in as bottom right, top left, bottom left, top right, another order than TestFinder
// uses.
TEST_F(GOVCheckFindImageTest, BoxesAreOrderedByFirstXThenFirstY) {
    GTable<FindImageMatch> matches;
    const int32_t boxes[][4] = {{50, 30, 70, 40}, {10, 60, 30, 80}, {10, 20, 30, 40}};
    for (const auto& box : boxes) {
        FindImageMatch match;
        match.mPoints[0][0] = box[2];
        match.mPoints[0][1] = box[3];
        match.mPoints[1][0] = box[0];
        match.mPoints[1][1] = box[1];
        match.mPoints[2][0] = box[0];
        match.mPoints[2][1] = box[3];
        match.mPoints[3][0] = box[2];
        match.mPoints[3][1] = box[1];
        matches.Append(match);
    }
    const GTable<GRectBase<int32_t>> ordered = GOVCheckFindImage::OrderedBoxes(matches);
    ASSERT_EQ(ordered.GetCount(), 3);
    // Two boxes start at x 10, so the smaller y decides: 20 comes before 60. The box at x 50 is
    // last although its y of 30 lies between them.
    EXPECT_EQ(ordered[0].mY0, 20);
    EXPECT_EQ(ordered[1].mY0, 60);
    EXPECT_EQ(ordered[2].mX0, 50);
    EXPECT_EQ(ordered[2].mX1, 70);
}

TEST_F(GOVCheckFindImageTest, FiltersAndCountsDecideWhatIsReported) {
    // Sizes 10, 60 and 30, rotations 0, 90 and 200, similarities 95, 85 and 90. The values differ
    // in each column, so a count tells which candidates passed.
    const std::vector<Candidate> candidates = {{{10, 10, 20, 20}, 10, 0, 95},
                                               {{30, 10, 90, 70}, 60, 90, 85},
                                               {{100, 10, 130, 40}, 30, 200, 90}};
    // Each row names the settings to change, the expected records and the intervals the finder
    // must be asked for. Checking the intervals as well as the counts catches a wrong filter that
    // happens to let the right number through.
    const struct {
        const char* name;
        std::map<std::string, int32_t> numbers;
        std::map<std::string, bool> flags;
        const char* rotations;
        int found;
        int notFound;
        std::vector<std::pair<int32_t, int32_t>> similarity;
        std::vector<std::pair<int32_t, int32_t>> rotationsAsked;
    } cases[] = {
        {"no filter", {}, {}, "", 3, 0, {{0, 100}}, {{0, 359}}},
        {"similarity below 90",
         {{"ThresholdOperator", 1}, {"ThresholdValue", 90}},
         {{"RestrictThreshold", true}},
         "",
         2,
         0,
         {{0, 90}},
         {{0, 359}}},
        {"similarity from 90",
         {{"ThresholdOperator", 6}, {"ThresholdValue", 90}},
         {{"RestrictThreshold", true}},
         "",
         2,
         0,
         {{90, 100}},
         {{0, 359}}},
        {"rotations", {}, {{"RestrictRotation", true}}, "0-90", 2, 0, {{0, 100}}, {{0, 90}}},
        {"nothing found, reported missing",
         {{"LogType", 1}},
         {{"RestrictRotation", true}},
         "300-359",
         0,
         1,
         {{0, 100}},
         {{300, 359}}},
        {"exactly one: three are too many", {{"LogType", 2}}, {}, "", 0, 0, {{0, 100}}, {{0, 359}}},
        {"exactly one",
         {{"LogType", 2}},
         {{"RestrictRotation", true}},
         "200",
         1,
         0,
         {{0, 100}},
         {{200, 200}}},
        {"at least two",
         {{"LogType", 2}, {"AmountCompareOperator", 5}, {"AmountCompareValue", 2}},
         {},
         "",
         3,
         0,
         {{0, 100}},
         {{0, 359}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallEngine(candidates);
        GOVCheckFindImage check = Labelled();
        for (const auto& number : c.numbers) {
            // LogType is set with its enum type and the rest as int32_t; a value of another kind
            // is not taken over as it stands, as the last test shows.
            if (number.first == "LogType")
                Set<GOVCheckFindImage::LogType>(check, "LogType",
                                                GOVCheckFindImage::LogType(number.second));
            else
                Set<int32_t>(check, number.first.c_str(), number.second);
        }
        for (const auto& flag : c.flags)
            Set<bool>(check, flag.first.c_str(), flag.second);
        // Without text the range stays as constructed and replaces the default rotation. The rows
        // that do not restrict rotation still expect 0 to 359, so the stored range must be ignored
        // there.
        GRange rotations;
        if (*c.rotations)
            rotations.Parse(GBuffer(c.rotations));
        Set<GRange>(check, "RotationRange", rotations);
        check.LoadSettings();
        ASSERT_EQ(check.SetVisualContent(GBuffer("logo"), {0, 0, 1, 1}), 0);
        const Outcome outcome = Run("qr-vector.pdf", check);
        EXPECT_EQ(int(outcome.found.size()), c.found);
        EXPECT_EQ(outcome.notFound, c.notFound);
        EXPECT_EQ(mLog.similarity, c.similarity);
        EXPECT_EQ(mLog.rotations, c.rotationsAsked);
    }
}

TEST_F(GOVCheckFindImageTest, SizeBoundsArePixelsInOrder) {
    // Sizes are set in points and asked for in pixels, as points * resolution / 72. In the last
    // row 144 and 72 at 300 ppi become 600 and 300, and the check must put the smaller first. None
    // of the candidates' sizes 10, 60 and 30 reach 300, so nothing is found. The first row turns
    // the limit off: it asks for 0 and 0 with between true, whatever the size settings say.
    const struct {
        const char* name;
        bool restrict;
        bool between;
        double minSize;
        double maxSize;
        int32_t resolution;
        int32_t minPixels;
        int32_t maxPixels;
        bool betweenAsked;
        int found;
    } cases[] = {
        {"unrestricted", false, false, 0, 72, 72, 0, 0, true, 3},
        {"between 15 and 40 pt at 72 ppi", true, true, 15, 40, 72, 15, 40, true, 1},
        {"outside", true, false, 15, 40, 72, 15, 40, false, 2},
        {"bounds swapped, 300 ppi", true, true, 144, 72, 300, 300, 600, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallEngine({{{10, 10, 20, 20}, 10, 0, 95},
                       {{30, 10, 90, 70}, 60, 90, 85},
                       {{100, 10, 130, 40}, 30, 200, 90}});
        GOVCheckFindImage check = Labelled();
        Set<bool>(check, "RestrictSize", c.restrict);
        Set<bool>(check, "BetweenSize", c.between);
        Set<double>(check, "MinSize", c.minSize);
        Set<double>(check, "MaxSize", c.maxSize);
        Set<int32_t>(check, "Resolution", c.resolution);
        check.LoadSettings();
        ASSERT_EQ(check.SetVisualContent(GBuffer("logo"), {0, 0, 1, 1}), 0);
        const Outcome outcome = Run("qr-vector.pdf", check);
        EXPECT_EQ(mLog.minPixels, c.minPixels);
        EXPECT_EQ(mLog.maxPixels, c.maxPixels);
        EXPECT_EQ(mLog.between, c.betweenAsked);
        EXPECT_EQ(int(outcome.found.size()), c.found);
    }
}

TEST_F(GOVCheckFindImageTest, ReferenceProblemsAreReportedPerDocument) {
    // Codes 1 and 10 give the not-loadable record and 11 the too-little record. Code 12 gives no
    // record but still prevents the search, and 0 loads the reference and searches once.
    const struct {
        int32_t code;
        int notLoadable;
        int tooLittle;
        int finds;
    } cases[] = {{1, 1, 0, 0}, {10, 1, 0, 0}, {11, 0, 1, 0}, {12, 0, 0, 0}, {0, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The find counter would otherwise add up over the rows. Assigning keeps the log's
        // address, which the hooks point to.
        mLog = FinderLog();
        InstallEngine({{{10, 10, 20, 20}, 10, 0, 95}}, c.code);
        GOVCheckFindImage check = Labelled(GOVCheckFindImage::kLogNotFound);
        ASSERT_EQ(check.SetVisualContent(GBuffer("logo"), {0, 0, 1, 1}), 0);
        const Outcome outcome = Run("qr-vector.pdf", check);
        EXPECT_EQ(outcome.notLoadable, c.notLoadable);
        EXPECT_EQ(outcome.tooLittle, c.tooLittle);
        EXPECT_EQ(outcome.libraryMissing, 0);
        // Without a reference no page is searched.
        EXPECT_EQ(mLog.finds, c.finds);
        EXPECT_EQ(outcome.notFound, 0);
    }
}

// A hairline's box has no height: the page is not searched, and nothing is reported missing.
TEST_F(GOVCheckFindImageTest, SelectionsWithoutAreaAreNotSearched) {
    InstallEngine({{{10, 10, 20, 20}, 10, 0, 95}});
    GOVCheckFindImage check = Labelled(GOVCheckFindImage::kLogNotFound);
    ASSERT_EQ(check.SetVisualContent(GBuffer("logo"), {0, 0, 1, 1}), 0);
    // The flat selection comes first, so the counter is still 0 when it is checked.
    const Outcome flat = Run("flat.pdf", check);
    EXPECT_EQ(mLog.finds, 0);
    EXPECT_EQ(flat.notFound, 0);
    // Shows that the same check and engine do search once the selection has an area. The candidate
    // is found there, but this log type reports absence, so no area is recorded.
    EXPECT_EQ(Run("no-code.pdf", check).found.size(), 0u);
    EXPECT_EQ(mLog.finds, 1);
}

TEST_F(GOVCheckFindImageTest, AFailedSearchReportsNothing) {
    // A finder that works but knows no candidates: the search succeeds, and the absence is
    // reported once.
    InstallEngine({});
    GOVCheckFindImage check = Labelled(GOVCheckFindImage::kLogNotFound);
    ASSERT_EQ(check.SetVisualContent(GBuffer("logo"), {0, 0, 1, 1}), 0);
    EXPECT_EQ(Run("qr-vector.pdf", check).notFound, 1);
    // The same with a finder that fails: no record.
    struct FailingHook : GOVComputerVisionFindImageSupport {
        explicit FailingHook(FinderLog* log) : mLog(log) {}
        bool IsAvailable() const override { return true; }
        void CreateMatcher(GOVComputerVisionImageFinderHandle& out) override {
            auto* finder = new TestFinder(mLog, {}, 0);
            finder->mFail = true;
            out = finder;
        }
        FinderLog* mLog;
    };
    // Replaces the finder's hook alone; the other two from InstallEngine stay in use.
    GOVComputerVisionFindImageSupport::SetInstance(new FailingHook(&mLog));
    GOVCheckFindImage failing = Labelled(GOVCheckFindImage::kLogNotFound);
    ASSERT_EQ(failing.SetVisualContent(GBuffer("logo"), {0, 0, 1, 1}), 0);
    // A search that failed says nothing about the page, so it must not be taken for an absent
    // image, unlike the empty result above.
    EXPECT_EQ(Run("qr-vector.pdf", failing).notFound, 0);
}

// Needs no PDF fixtures, so it stands outside the fixture class and starts and shuts down the
// library itself.
TEST(GOVCheckFindImageSettingsTest, DescriptionsAndValidation) {
    ASSERT_TRUE(GOVLibraryStartup());
    // An empty why means that the settings are valid. The "%1" is expected literally, as Validate
    // leaves the placeholder in its text. "10-" fails like "0-360" because an open end goes past
    // 359, and the "fine" row passes without rotations because it does not restrict them. An
    // unknown log type is valid but has no description.
    const struct {
        const char* name;
        const char* label;
        int32_t logType;
        bool content;
        bool restrictRotation;
        const char* rotations;
        bool rotationBound;
        const char* description;
        const char* why;
    } cases[] = {
        {"no label", "", 0, true, false, "", false, "Check if visual content exists",
         "Line %1: A label is required"},
        {"no content", "Logo", 0, false, false, "", false,
         "Check if visual content \"Logo\" exists", "Line %1: Visual content is required"},
        {"fine", "Logo", 2, true, false, "", false, "Check if visual content \"Logo\" exists", ""},
        {"not exists", "Logo", 1, true, true, "180-359", false,
         "Check if visual content \"Logo\" not exists", ""},
        {"no rotation", "Logo", 0, true, true, "", false, "Check if visual content \"Logo\" exists",
         "Line %1: Rotation must be specified"},
        {"reverse range", "Logo", 0, true, true, "r3-r1", false,
         "Check if visual content \"Logo\" exists",
         "Line %1: Reverse range is not allowed for rotations"},
        {"beyond 359", "Logo", 0, true, true, "0-360", false,
         "Check if visual content \"Logo\" exists",
         "Line %1: Rotation must be between 0 and 359 degrees"},
        {"open end", "Logo", 0, true, true, "10-", false, "Check if visual content \"Logo\" exists",
         "Line %1: Rotation must be between 0 and 359 degrees"},
        {"rotation from a variable", "Logo", 0, true, true, "", true,
         "Check if visual content \"Logo\" exists", ""},
        {"other log type", "Logo", 7, true, false, "", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        // The version has to be 1 for the settings to be read; with another one they are reset, as
        // the next test shows.
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        record.WriteLong(GOVCheckFindImage::kLogTypeTag, c.logType);
        record.WriteText(GOVCheckFindImage::kLabelTag, GString(c.label));
        if (c.content)
            record.WriteStringFlagged(GOVCheckFindImage::kVisualContentTag, GBuffer("png"),
                                      GOTaggedRecord::kBytesAsFlateStream);
        record.WriteBool(GOVCheckFindImage::kRestrictRotationTag, c.restrictRotation);
        if (*c.rotations)
            record.WriteText(GOVCheckFindImage::kRotationRangeTag, GString(c.rotations));
        GOVCheckFindImage check;
        ASSERT_TRUE(check.ReadSettings(record));
        const GString variable("Turn");
        // A bound RestrictRotation lifts the demand for a rotation range: this row differs from
        // "no rotation" just by the binding, and it validates.
        if (c.rotationBound)
            check.GetVariableBindings().Rebind(GName("RestrictRotation"), &variable);
        GString description;
        check.GetDescription(description);
        EXPECT_EQ(Text(description), c.description);
        GString why;
        // The return value and the text must agree: true goes with an empty reason.
        EXPECT_EQ(check.Validate(why), *c.why == 0);
        EXPECT_EQ(Text(why), c.why);
    }
    GOVLibraryShutdown();
}

// qpdf reads the stored tags: the version list, the visual content as a Flate stream and the
// rotations as range text.
TEST(GOVCheckFindImageSettingsTest, StoresAndReadsTheTaggedSettings) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    GOVCheckFindImage check;
    // A new check starts with one rotation interval, which sets it apart from the reset check at
    // the end, where there is none.
    EXPECT_EQ(check.GetRotationRange().GetIntervalCount(), 1);
    GRange rotations;
    rotations.Parse(GBuffer("0-90,180"));
    Set<GString>(check, "Label", GString("Logo"));
    Set<GRange>(check, "RotationRange", rotations);
    Set<bool>(check, "RestrictRotation", true);
    Set<double>(check, "MinSize", 12.5);
    Set<int32_t>(check, "ThresholdValue", 80);
    check.LoadSettings();
    recordfile::RecordDocument doc;
    check.WriteHeader(GOTaggedRecord(doc.Record(), false, false));
    const GOTaggedRecord own(doc.Record(), false, false);
    // No engine is installed in this test, so the content cannot come through SetVisualContent and
    // is written straight under its tag.
    own.WriteStringFlagged(GOVCheckFindImage::kVisualContentTag, GBuffer("image bytes"),
                           GOTaggedRecord::kBytesAsFlateStream);
    const std::string path = folder.Path("find.pdf");
    const GADict reopened = doc.SaveAndReopen(path);
    std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    // Tags 5, 6 and 12 are not in this table and so not compared here; tag 6, the visual content,
    // is read separately below.
    const std::map<std::string, std::string> expected = {
        {"/100005", "R [1]"}, {"/1", "0"},    {"/2", "3"},    {"/3", "1"},   {"/4", "300"},
        {"/7", "false"},      {"/8", "true"}, {"/9", "12.5"}, {"/10", "72"}, {"/11", "true"},
        {"/13", "false"},     {"/14", "6"},   {"/15", "80"},  {"/16", ""},
    };
    // Entries that are not expected are ignored, and a missing one is taken as empty text, so
    // "/16" matches whether it is absent or empty.
    std::map<std::string, std::string> got;
    for (const auto& entry : expected)
        got[entry.first] = entries.count(entry.first) ? entries[entry.first] : "";
    EXPECT_EQ(got, expected);
    // The script uses double quotes because the shell passes it in single quotes, and end="" keeps
    // a newline out of the result. Since read_bytes undoes the filter, the printed line checks
    // both the filter's name and the plain bytes.
    const std::string stream =
        renderfixtest::Shell(std::string(pikepdffixtures::kPython) +
                             " -c 'import pikepdf, sys\n"
                             "s = pikepdf.open(sys.argv[1]).Root.Rec[\"/6\"]\n"
                             "print(s.Filter, s.read_bytes().decode(), end=\"\")' '" +
                             path + "'");
    EXPECT_EQ(stream, "/FlateDecode image bytes");

    // A fresh check, so the values below can come from nowhere but the file. The lone 180 comes
    // back as the interval from 180 to 180.
    GOVCheckFindImage read;
    EXPECT_TRUE(read.ReadHeader(GOTaggedRecord(reopened, false, false)));
    EXPECT_EQ(Text(read.GetLabel()), "Logo");
    EXPECT_EQ(std::string(read.GetVisualContent().Data(), 11), "image bytes");
    EXPECT_EQ(Intervals(read.GetRotationRange()),
              (std::vector<std::pair<int32_t, int32_t>>{{0, 90}, {180, 180}}));
    EXPECT_DOUBLE_EQ(read.GetMinSize(), 12.5);
    EXPECT_EQ(read.GetThresholdValue(), 80);

    // Another version resets, and the rotations become empty rather than the single 0.
    recordfile::RecordDocument other;
    const GOTaggedRecord two(other.Record(), false, false);
    two.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    // Written to show that it is ignored: the resolution below is the default 300, not 150.
    // ReadSettings still returns true, so another version is not treated as an error.
    two.WriteLong(GOVCheckFindImage::kResolutionTag, 150);
    GOVCheckFindImage reset;
    EXPECT_TRUE(reset.ReadSettings(two));
    EXPECT_EQ(reset.GetResolution(), 300);
    EXPECT_EQ(reset.GetRotationRange().GetIntervalCount(), 0);
    EXPECT_EQ(reset.GetThresholdOperator(), 6);
}

TEST(GOVCheckFindImageSettingsTest, OperatorsOfAnotherKindReadAsZero) {
    GOVCheckFindImage check;
    // Both operators get a value of the wrong type, a double and a string. They become 0 and do
    // not keep their defaults; for the threshold operator that default is 6. The amount value,
    // also given as a double, keeps its default of 1 and does not become 2.
    Set<double>(check, "AmountCompareOperator", 3.0);
    Set<GString>(check, "ThresholdOperator", GString("6"));
    Set<double>(check, "AmountCompareValue", 2.0);
    check.LoadSettings();
    EXPECT_EQ(check.GetAmountOperator(), 0);
    EXPECT_EQ(check.GetThresholdOperator(), 0);
    // Other values of another kind are left alone.
    EXPECT_EQ(check.GetAmountValue(), 1);
}

} // namespace govcheckfindimagetest

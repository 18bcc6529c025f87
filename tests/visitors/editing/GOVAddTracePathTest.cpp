// Traced paths run as action lists over pages pikepdf wrote. Without an engine the built-in hooks
// make the document report once and nothing is added; with test hooks installed through
// SetInstance, which answer fixed outlines in pixels, the added path is checked in page space:
// the region rendered (selected objects, the MediaBox, the inverted page box, a turned page), the
// tracer's arguments, the size and largest-outline filters and the whole-image fallback. Every
// output passes qpdf --check.
#include "visitors/editing/GOVAddTracePath.h"
#include "core/memory/GConcreteValueImp.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/ink/GOVSelectProcessColorant.h"
#include "visitors/library/GOVComputerVisionImage.h"
#include "visitors/library/GOVComputerVisionSupport.h"
#include "visitors/library/GOVComputerVisionTraceImageSupport.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace govaddtracepathtest {

using runlistfixture::Entries;

// What the test hooks saw and answer.
struct EngineScript {
    GTable<GOPathSegments> outlines;
    std::map<int32_t, int32_t> containedIn;
    int32_t width = -1;
    int32_t height = -1;
    int64_t streamBytes = 0;
    double whiteTolerance = -1;
    double curveTolerance = -1;
    bool externalOnly = false;
    bool invert = false;
    int traced = 0;
    // Pixels of the preview that show cyan and magenta.
    int64_t cyanPixels = 0;
    int64_t magentaPixels = 0;
};

EngineScript* gScript = nullptr;

class TestImage : public GOVComputerVisionImage {
public:
    void Prepare() override {}
    void Encode(GBuffer& out) const override { out = GBuffer(); }
};

class TestGeneralHook : public GOVComputerVisionSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateImageFromStream(GOVComputerVisionImageHandle& out, GInStream& stream, int32_t width,
                               int32_t height) override {
        gScript->width = width;
        gScript->height = height;
        GBuffer bytes;
        GBuffer all;
        while (stream.Read(bytes, 1 << 16) > 0)
            all += bytes;
        gScript->streamBytes = all.Length();
        gScript->cyanPixels = 0;
        gScript->magentaPixels = 0;
        const auto* rgb = reinterpret_cast<const unsigned char*>(all.Data());
        for (int32_t i = 0; i + 2 < all.Length(); i += 3) {
            gScript->cyanPixels += rgb[i] < 128 && rgb[i + 1] >= 128 && rgb[i + 2] >= 128;
            gScript->magentaPixels += rgb[i] >= 128 && rgb[i + 1] < 128 && rgb[i + 2] >= 128;
        }
        out = GOVComputerVisionImageHandle(new TestImage);
    }
};

class TestTraceHook : public GOVComputerVisionTraceImageSupport {
public:
    bool IsAvailable() const override { return true; }
    void TraceImage(const GOVComputerVisionImageHandle& image, double whiteTolerance,
                    double curveTolerance, bool externalOnly, bool invert,
                    GTable<GOPathSegments>& paths,
                    std::map<int32_t, int32_t>& containedIn) override {
        EXPECT_FALSE(image.IsNull());
        gScript->whiteTolerance = whiteTolerance;
        gScript->curveTolerance = curveTolerance;
        gScript->externalOnly = externalOnly;
        gScript->invert = invert;
        ++gScript->traced;
        for (int32_t i = 0; i < gScript->outlines.GetCount(); ++i)
            paths.Append(gScript->outlines[i]);
        containedIn = gScript->containedIn;
    }
};

GOPathSegments Pixels(double x0, double y0, double x1, double y1) {
    GOPathSegments segments;
    segments.AddRect(GRectBase<double>(x0, y0, x1, y1));
    return segments;
}

std::string Box(const GRectBase<double>& box) {
    return std::to_string(int(std::lround(box.mX0))) + " " +
           std::to_string(int(std::lround(box.mY0))) + " " +
           std::to_string(int(std::lround(box.mX1))) + " " +
           std::to_string(int(std::lround(box.mY1)));
}

class AddTracePathTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_trace_path_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        // The whole library: the rendering comes with it.
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
        gScript = &mScript;
    }
    void TearDown() override {
        RunListTest::TearDown();
        // The library's end deletes whatever hooks are installed.
        GOVLibraryShutdown();
        gScript = nullptr;
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static void InstallTestHooks() {
        GOVComputerVisionSupport::SetInstance(new TestGeneralHook);
        GOVComputerVisionTraceImageSupport::SetInstance(new TestTraceHook);
    }

    struct Outcome {
        int added = 0;
        int notAvailable = 0;
        // Per page: the added path's outline count and box in page space ("" without one).
        std::vector<std::pair<int, std::string>> paths;
    };

    Outcome RunAndSave(const GOVAddTracePath& trace, const std::string& input) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        Entries entries;
        runlistfixture::Expand({&trace}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        Outcome outcome;
        if (auto* entry = runlistfixture::EntryOf<GOVAddTracePath>(entries)) {
            outcome.added = Instances(document, entry->GetRecordConfiguration());
            outcome.notAvailable = Instances(document, entry->GetNotAvailableRecord());
        }
        for (const GSharedObject<GOPage>& page : pages) {
            GOContent* content = page->GetContent();
            const auto* last = content->GetCount() > 0
                                   ? dynamic_cast<GOPath*>(content->GetAt(content->GetCount() - 1))
                                   : nullptr;
            if (last == nullptr || (last->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) == 0) {
                outcome.paths.emplace_back(0, "");
                continue;
            }
            EXPECT_TRUE(last->IsStroked());
            EXPECT_EQ(last->GetUserFlags(), GOVAddTracePath::kAddedPathFlags);
            GOPathSegments segments;
            for (int32_t i = 0; i < last->GetSubPathCount(); ++i)
                segments.Append(last->GetSubPath(i)->GetSegments());
            outcome.paths.emplace_back(last->GetSubPathCount(),
                                       Box(GOPathSegments::GetBounds(segments, GMatrix())));
            page->CommitContent(true);
        }
        const std::string output = Fixture("traced-" + input);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        std::string log;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + output + "' 2>&1", &log), 0) << log;
        return outcome;
    }

    EngineScript mScript;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> AddTracePathTest::sFolder;

TEST_F(AddTracePathTest, WithoutTheEngineTheDocumentReportsOnceAndNothingIsAdded) {
    GOVAddTracePath trace;
    const Outcome outcome = RunAndSave(trace, "two.pdf");
    EXPECT_EQ(outcome.notAvailable, 1);
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(outcome.paths, (std::vector<std::pair<int, std::string>>{{0, ""}, {0, ""}}));
}

// At 72 pixels per inch a pixel is a point: the region of the gray rectangle, (100, 50) to
// (300, 200), renders 200 x 150 pixels, pixel (0, 0) at its upper left. The engine's outlines, in
// pixels: A 100 x 10, B 50 x 50, C 160 x 110 (the largest), D 30 x 30 inside C, E inside B.
TEST_F(AddTracePathTest, TheEnginesOutlinesBecomeOneStrokedPath) {
    InstallTestHooks();
    const auto engine = [](EngineScript& s) {
        s.outlines.Append(Pixels(10, 10, 110, 20));
        s.outlines.Append(Pixels(120, 40, 170, 90));
        s.outlines.Append(Pixels(20, 30, 180, 140));
        s.outlines.Append(Pixels(30, 100, 60, 130));
        s.outlines.Append(Pixels(150, 50, 160, 55));
        s.containedIn = {{3, 2}, {4, 1}};
    };
    const struct {
        const char* name;
        const char* input;
        std::function<void(GOVAddTracePath&)> set;
        std::function<void(EngineScript&)> answer;
        int outlines;
        const char* box;
        const char* image;
    } kCases[] = {
        {"every outline", "objects.pdf", [](GOVAddTracePath&) {}, engine, 5, "110 60 280 190",
         "200 150"},
        // A stays for its width; B, D and E are below 72 both ways.
        {"only larger than 72", "objects.pdf", [](GOVAddTracePath& t) { t.mOnlyLargerThan = true; },
         engine, 2, "110 60 280 190", "200 150"},
        // C and D, which C contains; E is inside B, not C.
        {"only the largest", "objects.pdf", [](GOVAddTracePath& t) { t.mOnlyLargest = true; },
         engine, 2, "120 60 280 170", "200 150"},
        {"nothing found", "objects.pdf", [](GOVAddTracePath&) {}, [](EngineScript&) {}, 1,
         "100 50 300 200", "200 150"},
        // Every outline filtered away: the whole image again.
        {"everything filtered", "objects.pdf",
         [](GOVAddTracePath& t) {
             t.mOnlyLargerThan = true;
             t.mMinSize = 500;
         },
         engine, 1, "100 50 300 200", "200 150"},
        // A page without objects is traced over its MediaBox.
        {"empty page", "empty.pdf", [](GOVAddTracePath&) {}, [](EngineScript&) {}, 1, "0 0 400 300",
         "400 300"},
        // The turned page is rendered as shown and the path drawn back in its page space.
        {"turned page", "rotated.pdf", [](GOVAddTracePath&) {}, [](EngineScript&) {}, 1,
         "50 100 200 300", "200 150"},
        // Inverted: the MediaBox is traced, and its own outline always stays.
        {"inverted, only the largest", "objects.pdf",
         [](GOVAddTracePath& t) {
             t.mInvert = true;
             t.mOnlyLargest = true;
         },
         [](EngineScript& s) {
             s.outlines.Append(Pixels(0, 0, 400, 300));
             s.outlines.Append(Pixels(10, 10, 20, 20));
             s.outlines.Append(Pixels(100, 100, 250, 250));
             s.outlines.Append(Pixels(120, 120, 130, 130));
             s.containedIn = {{3, 2}};
         },
         3, "0 0 400 300", "400 300"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        mScript = EngineScript();
        c.answer(mScript);
        GOVAddTracePath trace;
        trace.mResolution = 72;
        c.set(trace);
        trace.PublishValues();
        const Outcome outcome = RunAndSave(trace, c.input);
        EXPECT_EQ(outcome.notAvailable, 0);
        EXPECT_EQ(outcome.added, 1);
        ASSERT_EQ(outcome.paths.size(), 1u);
        EXPECT_EQ(outcome.paths[0].first, c.outlines);
        EXPECT_EQ(outcome.paths[0].second, c.box);
        EXPECT_EQ(std::to_string(mScript.width) + " " + std::to_string(mScript.height), c.image);
        // The engine saw an RGB preview of the rendering.
        EXPECT_EQ(mScript.streamBytes, int64_t(mScript.width) * mScript.height * 3);
    }
}

TEST_F(AddTracePathTest, TheTracerGetsItsSettingsAndAnInvertedBlankFindsNothing) {
    InstallTestHooks();
    GOVAddTracePath trace;
    trace.mResolution = 36;
    trace.mWhiteTolerance = 0.3;
    trace.mCurveTolerance = 0.7;
    trace.mExternalOnly = true;
    trace.mInvert = true;
    trace.PublishValues();
    const Outcome outcome = RunAndSave(trace, "objects.pdf");
    EXPECT_EQ(mScript.traced, 1);
    EXPECT_DOUBLE_EQ(mScript.whiteTolerance, 0.3);
    EXPECT_DOUBLE_EQ(mScript.curveTolerance, 0.7);
    EXPECT_TRUE(mScript.externalOnly);
    EXPECT_TRUE(mScript.invert);
    // The MediaBox at half a pixel per point.
    EXPECT_EQ(mScript.width, 200);
    EXPECT_EQ(mScript.height, 150);
    // Inverted, no outline means nothing to add.
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(outcome.paths[0].first, 0);
}

// With the colorant selection the engine sees the page printed with the selected colorants only:
// behind a selection of magenta the cyan square is gone from the preview.
TEST_F(AddTracePathTest, TheColorantSelectionLeavesOutThePlatesNotSelected) {
    InstallTestHooks();
    for (const bool useSelection : {false, true}) {
        SCOPED_TRACE(useSelection);
        mScript = EngineScript();
        GODocument document(pikepdffixtures::PathOf(Fixture("colours.pdf")));
        GOVSelectProcessColorant magenta(false, true, false, false);
        GOVAddTracePath trace;
        trace.mResolution = 72;
        trace.mUseColorantSelection = useSelection;
        trace.PublishValues();
        Entries entries;
        runlistfixture::Expand({&magenta, &trace}, entries);
        Run(entries, document);
        EXPECT_EQ(mScript.traced, 1);
        // The region is the box of both squares: 300 x 100 pixels.
        EXPECT_EQ(mScript.width, 300);
        EXPECT_GT(mScript.magentaPixels, 9000);
        if (useSelection) {
            EXPECT_EQ(mScript.cyanPixels, 0);
        } else {
            EXPECT_GT(mScript.cyanPixels, 9000);
        }
    }
}

TEST(AddTracePathSettingsTest, RecordsOperandsAndNames) {
    ASSERT_TRUE(GOVLibraryStartup());
    const GADoc doc(GAMakeInMemoryDocument());
    GOVAddTracePath written;
    written.mResolution = 150;
    written.mWhiteTolerance = 0.25;
    written.mCurveTolerance = 0.5;
    written.mExternalOnly = true;
    written.mInvert = true;
    written.mInvertPageBox = GOPage::kTrimBox;
    written.mOnlyLargerThan = true;
    written.mMinSize = 10;
    written.mOnlyLargest = true;
    written.mUseColorantSelection = true;
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    written.WriteSettings(record);
    GOVAddTracePath read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.mResolution, 150);
    EXPECT_DOUBLE_EQ(read.mWhiteTolerance, 0.25);
    EXPECT_DOUBLE_EQ(read.mCurveTolerance, 0.5);
    EXPECT_TRUE(read.mExternalOnly);
    EXPECT_TRUE(read.mInvert);
    EXPECT_EQ(read.mInvertPageBox, GOPage::kTrimBox);
    EXPECT_TRUE(read.mOnlyLargerThan);
    EXPECT_DOUBLE_EQ(read.mMinSize, 10);
    EXPECT_TRUE(read.mOnlyLargest);
    EXPECT_TRUE(read.mUseColorantSelection);
    // The colorant selection is the second operand.
    EXPECT_EQ(read.OperandCount(), 2);
    EXPECT_EQ(GOVAddTracePath().OperandCount(), 1);

    // Another version reads as the defaults.
    const GOTaggedRecord later(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    written.WriteSettings(later);
    later.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    ASSERT_TRUE(read.ReadSettings(later));
    EXPECT_EQ(read.mResolution, 300);
    EXPECT_DOUBLE_EQ(read.mWhiteTolerance, 0.1);
    EXPECT_FALSE(read.mInvert);
    EXPECT_EQ(read.mInvertPageBox, GOPage::kMediaBox);
    EXPECT_DOUBLE_EQ(read.mMinSize, 72);

    // A setting of another type leaves its member.
    GOVAddTracePath loaded;
    loaded.SetSetting(GBuffer("WhiteTolerance"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    loaded.SetSetting(GBuffer("Resolution"),
                      GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(600)));
    loaded.LoadSettings();
    EXPECT_DOUBLE_EQ(loaded.mWhiteTolerance, 0.1);
    EXPECT_EQ(loaded.mResolution, 600);

    GString text;
    loaded.GetName(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Add trace path");
    loaded.GetDescription(text);
    EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), "Add trace path");
    EXPECT_EQ(loaded.GetVersion(), 1);
    EXPECT_EQ(loaded.GetFlags(), 0x0C01F080u);
    GOVLibraryShutdown();
}

// With "OnlyLargerThan" and a minimum of 72 an outline 100 wide and 10 high stays, one of 50 by 50
// goes; a containment chain that loops keeps nothing but the largest.
TEST(AddTracePathSettingsTest, FiltersTakeTheOutlinesAsTheySay) {
    GOVAddTracePath trace;
    trace.mOnlyLargerThan = true;
    GTable<GOPathSegments> outlines;
    outlines.Append(Pixels(0, 0, 100, 10));
    outlines.Append(Pixels(0, 0, 50, 50));
    trace.FilterOutlines(outlines, {});
    ASSERT_EQ(outlines.GetCount(), 1);
    EXPECT_EQ(Box(GOPathSegments::GetBounds(outlines[0], GMatrix())), "0 0 100 10");

    trace.mOnlyLargerThan = false;
    trace.mOnlyLargest = true;
    GTable<GOPathSegments> looped;
    looped.Append(Pixels(0, 0, 10, 10));
    looped.Append(Pixels(0, 0, 20, 20));
    looped.Append(Pixels(0, 0, 300, 300));
    trace.FilterOutlines(looped, {{0, 1}, {1, 0}});
    ASSERT_EQ(looped.GetCount(), 1);
    EXPECT_EQ(Box(GOPathSegments::GetBounds(looped[0], GMatrix())), "0 0 300 300");
}

} // namespace govaddtracepathtest

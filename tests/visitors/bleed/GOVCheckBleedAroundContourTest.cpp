// The check of bleed around a contour as an action list over pages pikepdf wrote: with the
// built-in hook it only says once per document that it cannot run; with a test detector that
// reports the band pixels lighter than the white tolerance, the page whose artwork stops short
// of the band on one side gets one finding with its picture, the covered page none.
#include "visitors/bleed/GOVCheckBleedAroundContour.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueViewingMode.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/CVContourSet.h"
#include "visitors/library/GOVComputerVisionCheckBleedAroundContourSupport.h"
#include "visitors/library/GOVComputerVisionContourSupport.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSelectObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace govcheckbleedaroundcontourtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using C = GOVCheckBleedAroundContour;

const double kMM = 2.834645669291339;

// The object and, for a path, its sub-paths, as a selection of the whole path holds them.
void SelectWhole(GOObject* object, GTable<GOObject*>& out) {
    out.Append(object);
    if (auto* path = dynamic_cast<GOPath*>(object))
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            out.Append(path->GetSubPath(i));
}

GOTaggedRecord NewRecord(const GADoc& doc) {
    return GOTaggedRecord(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
}

TEST(GOVCheckBleedAroundContourRecordTest, SettingsRoundTripAndTolerancesArePercentsOutside) {
    const GADoc doc(GAMakeInMemoryDocument());
    C written;
    written.SetOffset(5);
    written.SetUseInnerOffset(true);
    written.SetInnerOffset(2);
    written.SetMargin(0.5);
    written.SetMinSize(3);
    written.SetColor(0, 0.5, 1);
    written.PublishValues();
    // 25 in a pane is the fraction 0.25, stored under tag 4 and published back as 25.
    written.SetSetting(GBuffer("WhiteTolerance"),
                       GSharedObject<GValueImp>(new GConcreteValueImp<double>(25)));
    written.LoadSettings();
    EXPECT_DOUBLE_EQ(written.GetWhiteTolerance(), 0.25);
    const GOTaggedRecord record = NewRecord(doc);
    written.WriteSettings(record);
    double stored = 0;
    ASSERT_TRUE(record.ReadDouble(C::kWhiteToleranceTag, stored));
    EXPECT_DOUBLE_EQ(stored, 0.25);

    C read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_DOUBLE_EQ(read.GetOffset(), 5);
    EXPECT_TRUE(read.GetUseInnerOffset());
    EXPECT_DOUBLE_EQ(read.GetInnerOffset(), 2);
    EXPECT_DOUBLE_EQ(read.GetMargin(), 0.5);
    EXPECT_DOUBLE_EQ(read.GetWhiteTolerance(), 0.25);
    EXPECT_DOUBLE_EQ(read.GetMinSize(), 3);
    EXPECT_DOUBLE_EQ(read.GetColor(0), 0);
    EXPECT_DOUBLE_EQ(read.GetColor(1), 0.5);
    EXPECT_DOUBLE_EQ(read.GetColor(2), 1);
    const double* published = GetValueAs<double>(read.GetSetting(GBuffer("WhiteTolerance")).Get());
    ASSERT_NE(published, nullptr);
    EXPECT_DOUBLE_EQ(*published, 25);

    // A newer version keeps the defaults; a missing tag under version 1 reads 0.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_DOUBLE_EQ(read.GetOffset(), 3 * kMM);
    EXPECT_DOUBLE_EQ(read.GetMargin(), 0.01 * kMM);
    EXPECT_DOUBLE_EQ(read.GetColor(0), 1);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.Remove(C::kOffsetTag);
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_DOUBLE_EQ(read.GetOffset(), 0);

    // A value of another type leaves the member.
    read.SetSetting(GBuffer("UseInnerOffset"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)));
    read.LoadSettings();
    EXPECT_TRUE(read.GetUseInnerOffset());
}

TEST(GOVCheckBleedAroundContourRecordTest, SampleStepsAndBackground) {
    const GRectBase<double> a4(0, 0, 595, 842);
    struct Case {
        const char* name;
        double offset;
        bool useInner;
        double inner;
        GRectBase<double> media;
        int32_t n;
        double step;
    } cases[] = {
        {"3 mm", 3 * kMM, false, 0, a4, 18, 3 * kMM / 18},
        {"over 18 points", 20, false, 0, a4, 36, 20.0 / 36},
        {"inner 1 mm", 3 * kMM, true, 1 * kMM, a4, 6, 3 * kMM / 6},
        {"inner over the offset", 3 * kMM, true, 10, a4, 18, 3 * kMM / 18},
        {"a huge page", 3 * kMM, false, 0, GRectBase<double>(0, 0, 20000, 20000), 18, 4},
        {"no offset", 0, false, 0, a4, 0, 0},
        {"a negative inner offset", 3 * kMM, true, -1, a4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C check;
        check.SetOffset(c.offset);
        check.SetUseInnerOffset(c.useInner);
        check.SetInnerOffset(c.inner);
        int32_t n = -1;
        EXPECT_NEAR(check.SampleStep(c.media, &n), c.step, 1e-12);
        EXPECT_EQ(n, c.n);
    }
    C check;
    EXPECT_NEAR(check.SampleStep(a4), 0.47244, 1e-5);
    EXPECT_EQ(check.BackgroundGrey(), 0);
    check.SetColor(0, 0, 0);
    EXPECT_EQ(check.BackgroundGrey(), 1);
    check.SetColor(0, 0, 0.01);
    EXPECT_EQ(check.BackgroundGrey(), 0);
}

// An engine image that gives its samples.
class RgbImage : public GOVComputerVisionImage {
public:
    RgbImage(int32_t width, int32_t height, GBuffer samples)
        : mWidth(width), mHeight(height), mSamples(std::move(samples)) {}
    void Prepare() override {}
    void Encode(GBuffer&) const override {}
    bool GetRGBSamples(int32_t& width, int32_t& height, GBuffer& out) const override {
        width = mWidth;
        height = mHeight;
        out = mSamples;
        return true;
    }

private:
    int32_t mWidth;
    int32_t mHeight;
    GBuffer mSamples;
};

// Even-odd inside test of a pixel centre against the polygons of a set.
bool Inside(const CVContourSet* set, double x, double y) {
    bool inside = false;
    for (int32_t k = 0; set && k < set->GetContourCount(); ++k) {
        const std::vector<GPointBase<double>>& p = set->GetContour(k);
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].mY > y) != (p[j].mY > y) &&
                x < (p[j].mX - p[i].mX) * (y - p[i].mY) / (p[j].mY - p[i].mY) + p[i].mX)
                inside = !inside;
    }
    return inside;
}

struct Seen {
    int calls = 0;
    int missing = 0;
};

// Reports the pixels of the band (inside the outer contour, outside the inner one) lighter than
// the white tolerance, as an image in the highlight colour over the background.
class BandDetector : public GOVComputerVisionCheckBleedAroundContourSupport {
public:
    explicit BandDetector(Seen* seen) : mSeen(seen) {}
    bool IsAvailable() const override { return true; }
    void DetectMissingBleed(GOVComputerVisionImageHandle& result, GInStream& preview,
                            const GRectBase<int32_t>& pixels, const CVContourSet* inner,
                            const CVContourSet* outer, const CVContourSet*, int32_t, int32_t,
                            int32_t, double tolerance, double red, double green, double blue,
                            double b0, double b1, double b2) override {
        ++mSeen->calls;
        const int32_t w = pixels.mX1 - pixels.mX0;
        const int32_t h = pixels.mY1 - pixels.mY0;
        GBuffer grey;
        preview.Read(grey, w * h);
        if (grey.Length() < w * h)
            return;
        const auto* g = reinterpret_cast<const uint8_t*>(grey.Data());
        GBuffer rgb;
        int missing = 0;
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) {
                const double x = c + 0.5;
                const double y = r + 0.5;
                const bool band = Inside(outer, x, y) && !Inside(inner, x, y);
                const bool light = g[r * w + c] > 255 * (1 - tolerance);
                const bool hit = band && light;
                missing += hit ? 1 : 0;
                const double colour[3] = {hit ? red : b0, hit ? green : b1, hit ? blue : b2};
                for (double v : colour) {
                    const char byte = char(uint8_t(std::lround(v * 255)));
                    rgb.Append(&byte, 1);
                }
            }
        mSeen->missing += missing;
        if (missing > 0)
            result = new RgbImage(w, h, rgb);
    }

private:
    Seen* mSeen;
};

class Contours : public GOVComputerVisionContourSupport {
public:
    bool IsAvailable() const override { return true; }
    void CreateContours(CVContourSetHandle& out, int32_t) override { out = new CVContourSet; }
};

class CheckBleedAroundContourTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/bleed/make_contour_bleed_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }

    // Everything selected, then (with onlyFirst) only the first object of each page, the
    // contour, then the check, page by page as a run takes it.
    C* Run(bool onlyFirst, GODocument& document) {
        std::vector<GSharedObject<GOPage>> pages;
        GTable<GOObject*> contours;
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            pages.push_back(document.GetPage(i));
            GOContent* content = pages.back()->GetContent();
            if (content && content->GetCount() > 0)
                SelectWhole(content->GetAt(0), contours);
        }
        C action;
        action.SetSeverity(GrDefaultLogging::kWarning);
        GTable<GOVisitorBase*> list;
        list.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
        if (onlyFirst)
            GOVSelectObjects(contours).ExpandInto(list);
        action.ExpandInto(list);
        mEntries.clear();
        for (int32_t i = 0; i < list.GetCount(); ++i)
            mEntries.emplace_back(list[i]);
        mPageByPage = true;
        RunListTest::Run(mEntries, document, pages);
        return runlistfixture::EntryOf<C>(mEntries);
    }

    Entries mEntries;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> CheckBleedAroundContourTest::sFolder;

TEST_F(CheckBleedAroundContourTest, WithoutTheHookOnlyTheDocumentIsReported) {
    for (const char* file : {"contours.pdf", "missing.pdf"}) {
        SCOPED_TRACE(file);
        GODocument document(pikepdffixtures::PathOf(sFolder->Path(file)));
        C* check = Run(false, document);
        ASSERT_NE(check, nullptr);
        EXPECT_FALSE(check->IsComputerVisionAvailable());
        for (int32_t kind = 0; kind < C::kFindingCount; ++kind)
            EXPECT_EQ(Instances(document, check->GetConfiguration(kind)),
                      kind == C::kNoComputerVision ? 1 : 0)
                << kind;
        EXPECT_EQ(Messages(document, check->GetConfiguration(C::kNoComputerVision)),
                  std::vector<int32_t>{4312351});
    }
}

TEST_F(CheckBleedAroundContourTest, ABandLeftWhiteIsReportedWithItsPicture) {
    Seen seen;
    GOVComputerVisionCheckBleedAroundContourSupport::SetInstance(new BandDetector(&seen));
    GOVComputerVisionContourSupport::SetInstance(new Contours);
    GODocument document(pikepdffixtures::PathOf(sFolder->Path("missing.pdf")));
    C* check = Run(true, document);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(seen.calls, 2) << "one region per contour and page";
    EXPECT_GT(seen.missing, 0);
    EXPECT_EQ(PageInstances(document, check->GetConfiguration(C::kMissingBleed)),
              (std::vector<int>{1, 0}));
    for (int32_t kind = 1; kind < C::kFindingCount; ++kind)
        EXPECT_EQ(Instances(document, check->GetConfiguration(kind)), 0) << kind;

    const std::vector<GrValueRef> views =
        Values(document, check->GetConfiguration(C::kMissingBleed), "MissingBleedHighlighting");
    ASSERT_EQ(views.size(), 1u);
    const auto* view = dynamic_cast<const GrValueViewingMode*>(views[0].Get());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetXObject(), nullptr);
    const GAStream stream(view->GetXObject()->GetPDFObject());
    const GADict form = stream.GetDict();
    const GAArray box(form.Get(GName("BBox")));
    ASSERT_EQ(box.GetCount(), 4);
    EXPECT_DOUBLE_EQ(GANumber(box.Get(2)).GetReal(), 400);
    const GADict resources = form.GetDict(GName("Resources"));
    const GADict states = resources.GetDict(GName("ExtGState"));
    EXPECT_EQ(states.GetDict(GName("GS0")).GetName(GName("BM")).GetValue(), GBuffer("Multiply"));
    EXPECT_EQ(states.GetDict(GName("GS1")).GetName(GName("BM")).GetValue(), GBuffer("Saturation"));
    const GAStream image(resources.GetDict(GName("XObject")).Get(GName("Im0")));
    const GADict info = image.GetDict();
    EXPECT_EQ(info.GetName(GName("ColorSpace")).GetValue(), GBuffer("DeviceRGB"));
    // A red highlight on black: black is keyed out.
    const GAArray mask(info.Get(GName("Mask")));
    ASSERT_EQ(mask.GetCount(), 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(GANumber(mask.Get(i)).GetReal(), 0) << i;
    GBuffer content;
    ASSERT_TRUE(stream.GetData(content));
    const std::string text(content.Data(), size_t(content.Length()));
    EXPECT_NE(text.find("/Im0 Do"), std::string::npos) << text;
    EXPECT_EQ(text.find("/Im1 Do"), std::string::npos) << text;
    EXPECT_NE(text.find("0.7 g"), std::string::npos) << text;

    // The picture's red pixels lie in the left part of the band: between the contour's outward
    // offset (91.5) and the artwork's left edge (95), as the region box places the image.
    GBuffer samples;
    ASSERT_TRUE(image.GetData(samples));
    const int32_t w = GANumber(info.Get(GName("Width"))).GetInt();
    const int32_t h = GANumber(info.Get(GName("Height"))).GetInt();
    ASSERT_EQ(samples.Length(), w * h * 3);
    const auto* s = reinterpret_cast<const uint8_t*>(samples.Data());
    int red = 0;
    int outside = 0;
    const double step = 3 * kMM / 18;
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            if (s[(r * w + c) * 3] != 255)
                continue;
            ++red;
            // Pixel centres on the page: the region starts one step outside the outer contour.
            const double x = 100 - 3 * kMM - step + (c + 0.5) * step;
            if (x < 100 - 3 * kMM - step || x > 95 + step)
                ++outside;
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace govcheckbleedaroundcontourtest

namespace govcheckbleedaroundcontourtest {

// The picture alone: the background is keyed out (255 for a black highlight on white, 0 for any
// other on black), and each image is placed on its region mapped back through the inverse of
// the page matrix; an image without samples is left out.
TEST_F(CheckBleedAroundContourTest, ThePictureKeysTheBackgroundAndPlacesEachRegion) {
    GODocument* scratch = GODocument::ScratchDocument();
    ASSERT_NE(scratch, nullptr);
    GBuffer red;
    for (int i = 0; i < 4; ++i)
        red.Append("\xff\x00\x00", 3);
    GTable<GRectBase<double>> regions;
    regions.Append(GRectBase<double>(10, 20, 30, 60));
    regions.Append(GRectBase<double>(0, 0, 5, 5));
    GTable<GOVComputerVisionImageHandle> images;
    images.Append(GOVComputerVisionImageHandle(new RgbImage(2, 2, red)));
    images.Append(GOVComputerVisionImageHandle(new RgbImage(3, 3, GBuffer())));
    // A page matrix of a quarter turn: page (x, y) is displayed at (y, 400 - x).
    const GMatrix turned(0, -1, 1, 0, 0, 400);
    for (double background : {0.0, 1.0}) {
        SCOPED_TRACE(background);
        GOResource* form = C::MakeHighlightForm(*scratch, GRectBase<double>(0, 0, 400, 400), turned,
                                                regions, images, background);
        ASSERT_NE(form, nullptr);
        const GAStream stream(form->GetPDFObject());
        const GADict xobjects =
            stream.GetDict().GetDict(GName("Resources")).GetDict(GName("XObject"));
        const GAStream image(xobjects.Get(GName("Im0")));
        const GAArray mask(image.GetDict().Get(GName("Mask")));
        ASSERT_EQ(mask.GetCount(), 6);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(GANumber(mask.Get(i)).GetReal(), 255 * background) << i;
        EXPECT_TRUE(xobjects.Get(GName("Im1")).IsNull());
        GBuffer content;
        ASSERT_TRUE(stream.GetData(content));
        const std::string text(content.Data(), size_t(content.Length()));
        // The unit square onto display (10, 20)-(30, 60), then back onto the page: display
        // (x, y) is page (400 - y, x).
        const std::string cm = "q 0 20 -40 0 380 10 cm /Im0 Do Q";
        EXPECT_NE(text.find(cm), std::string::npos) << text << " wants " << cm;
    }
}

} // namespace govcheckbleedaroundcontourtest

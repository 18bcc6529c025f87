// Cropping, combining line art and converting strokes to fills run as action lists over files
// pikepdf wrote. Each painted path of the result is read by pikepdf and its filled area computed by
// shapely (GEOS, tests/visitors/editing/area_probe.py); the expected areas are GEOS buffers of
// the input strokes, intersected with the clips, and for the combinations also the areas Clipper
// (pyclipper) gives. qpdf accepts every file and pdftoppm renders it as its input.
#include "visitors/editing/GOVLineArtParts.h"
#include "visitors/editing/GOVChangeCombineLineArt.h"
#include "visitors/editing/GOVChangeConvertStrokeToFill.h"
#include "visitors/editing/GOVChangeCropLineArtToClip.h"

#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "tests/model/ModelTestObjects.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govlineartpartstest {

using runlistfixture::Entries;

// One painted path as the probe reads it.
struct Painted {
    std::string content;
    std::string op;
    std::string colour;
    double area = 0;
};

class LineArtPartsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/editing/make_line_art_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        ASSERT_TRUE(GOVEditVisitorsStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVEditVisitorsShutdown();
    }
    static void TearDownTestSuite() { sFolder.reset(); }
    static std::string Fixture(const std::string& name) { return sFolder->Path(name); }

    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // The instances of every record of the edit on the only page.
    int RunAndSave(const GOVisitorBase& edit, const std::string& input, const std::string& output) {
        GODocument document(pikepdffixtures::PathOf(input));
        Entries entries;
        runlistfixture::Expand({&edit}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        RunListTest::Run(entries, document, pages);
        int instances = 0;
        for (const auto& entry : entries)
            if (entry->GetID() == edit.GetID())
                instances = PageInstances(document, entry->GetRecordConfiguration()).at(0);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        document.SetSavePath(pikepdffixtures::PathOf(output));
        document.Save(nullptr);
        Shell("qpdf --check '" + output + "'");
        return instances;
    }

    static std::vector<Painted> Paths(const std::string& file) {
        std::istringstream probe(
            Shell(std::string(pikepdffixtures::kPython) +
                  " " QZV_SOURCE_DIR "/tests/visitors/editing/area_probe.py '" + file + "'"));
        std::vector<Painted> paths;
        for (std::string line; std::getline(probe, line);) {
            if (line.empty())
                continue;
            std::istringstream fields(line);
            Painted p;
            fields >> p.content >> p.op;
            std::vector<std::string> rest;
            for (std::string word; fields >> word;)
                rest.push_back(word);
            if (rest.empty())
                continue;
            p.area = std::stod(rest.back());
            rest.pop_back();
            for (size_t i = 0; i < rest.size(); ++i)
                p.colour += (i ? " " : "") + rest[i];
            paths.push_back(p);
        }
        return paths;
    }

    // The share of pixels of the two files' pages, rendered by pdftoppm at 288 dpi, that differ
    // by more than 24 of 255 in a channel. poppler paints a stroke over every pixel its edge
    // touches and a fill over those whose centre it holds, so edges on pixel boundaries differ
    // by one pixel; the fine resolution keeps that rim small against the page.
    static double OffPixels(const std::string& a, const std::string& b) {
        Shell("pdftoppm -r 288 -singlefile '" + a + "' '" + a + "-page'");
        Shell("pdftoppm -r 288 -singlefile '" + b + "' '" + b + "-page'");
        const std::string out = Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys\nfrom PIL import Image, ImageChops\n"
            "a=Image.open(sys.argv[1]).convert('RGB'); b=Image.open(sys.argv[2]).convert('RGB')\n"
            "assert a.size==b.size, (a.size, b.size)\n"
            "r,g,bl=ImageChops.difference(a,b).split()\n"
            "h=ImageChops.lighter(ImageChops.lighter(r,g),bl).histogram()\n"
            "print(sum(h[25:])/float(a.size[0]*a.size[1]))\" '" +
            a + "-page.ppm' '" + b + "-page.ppm'");
        return std::stod(out);
    }

    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> LineArtPartsTest::sFolder;

// Areas within 0.1 %.
void ExpectArea(double actual, double expected) {
    EXPECT_NEAR(actual, expected, expected * 0.001 + 0.01);
}

TEST_F(LineArtPartsTest, CroppedLineArtPaintsItsVisibleFillAndStrokeAsFills) {
    GOVChangeCropLineArtToClip crop;
    crop.SetSeverity(GrDefaultLogging::kWarning);
    const std::string output = Fixture("clipped-out.pdf");
    // The findings go to the records of the clipped fill and stroke, none to the own record.
    EXPECT_EQ(RunAndSave(crop, Fixture("clipped.pdf"), output), 0);
    const std::vector<Painted> paths = Paths(output);
    ASSERT_EQ(paths.size(), 2u);
    // The fill first, then the stroke outline in the stroke colour; neither keeps the clip.
    EXPECT_EQ(paths[0].colour, "0 0 1");
    ExpectArea(paths[0].area, 4900);
    EXPECT_EQ(paths[1].colour, "1 0 0");
    ExpectArea(paths[1].area, 1400);
    for (const Painted& p : paths)
        EXPECT_NE(p.op, "S");
    EXPECT_LT(OffPixels(output, Fixture("clipped.pdf")), 0.01);

    // With a copy the source stays below the new paths.
    GOVChangeCropLineArtToClip copy(true, true, GOPage::kMediaBox, true, true, true);
    copy.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(copy, Fixture("clipped.pdf"), Fixture("clipped-copy.pdf"));
    const std::vector<Painted> copied = Paths(Fixture("clipped-copy.pdf"));
    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[0].colour, "clip");
    EXPECT_EQ(copied[1].op, "B");
    ExpectArea(copied[2].area, 4900);
    ExpectArea(copied[3].area, 1400);
}

TEST_F(LineArtPartsTest, CropCasesFollowTheirClipsAndBoxes) {
    struct Case {
        const char* name;
        // The painted paths' areas afterwards, in order.
        std::vector<double> areas;
    };
    const Case cases[] = {
        // Still rebuilt from the clip, without visible change: fill, then the stroke outline.
        {"inside", {14400, 130 * 130 - 110 * 110}},
        // Nothing of it lies on the page: the path is gone.
        {"outside", {}},
        // A clip text crops nothing; the page box holds the path, so it stays.
        {"textclip", {14400}},
        // Half-transparent stroke: fill and outline go into one knockout form.
        {"alpha", {4900, 1400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeCropLineArtToClip crop;
        crop.SetSeverity(GrDefaultLogging::kWarning);
        const std::string input = Fixture(std::string(c.name) + ".pdf");
        const std::string output = Fixture(std::string(c.name) + "-out.pdf");
        RunAndSave(crop, input, output);
        std::vector<double> areas;
        for (const Painted& p : Paths(output))
            areas.push_back(p.area);
        ASSERT_EQ(areas.size(), c.areas.size());
        for (size_t i = 0; i < areas.size(); ++i)
            ExpectArea(areas[i], c.areas[i]);
        if (!c.areas.empty()) {
            EXPECT_LT(OffPixels(output, input), 0.01);
        }
    }
    // Knockout: the two parts sit in a form.
    const std::vector<Painted> alpha = Paths(Fixture("alpha-out.pdf"));
    ASSERT_EQ(alpha.size(), 2u);
    EXPECT_EQ(alpha[0].content, "form");
    EXPECT_EQ(alpha[1].content, "form");
    // Without the knockout group the fill loses the area under the stroke.
    GOVChangeCropLineArtToClip plain(true, true, GOPage::kMediaBox, true, false, false);
    plain.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(plain, Fixture("alpha.pdf"), Fixture("alpha-plain.pdf"));
    const std::vector<Painted> cut = Paths(Fixture("alpha-plain.pdf"));
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].content, "page");
    ExpectArea(cut[0].area, 65 * 65 - 0.0);
    ExpectArea(cut[1].area, 1400);
}

TEST_F(LineArtPartsTest, StrokesBecomeFilledOutlinesOfTheAreaTheyPainted) {
    struct Case {
        const char* name;
        bool knockout;
        // The painted paths: colour and area, in order.
        std::vector<std::pair<std::string, double>> paths;
    };
    const Case cases[] = {
        // The GEOS buffer of the zigzag with mitred joins and butt caps.
        {"stroke", true, {{"1 0 0", 4080.44}}},
        // Opaque: fill, then the outline, no form, the fill not cut.
        {"filled", true, {{"0 0 1", 14400}, {"1 0 0", 130 * 130 - 110 * 110}}},
        // Half-transparent without knockout group: the fill has a hole under the outline.
        {"filled-alpha", false, {{"0 0 1", 110 * 110}, {"1 0 0", 130 * 130 - 110 * 110}}},
        // The separate dash pieces.
        {"dashed", true, {{"1 0 0", 1100}}},
        // A path that is only filled stays.
        {"fill-only", true, {{"0 0 1", 10000}}},
        {"four", true, {{"1 0 0", 2560}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeConvertStrokeToFill convert;
        convert.mUseKnockoutGroup = c.knockout;
        convert.SetSeverity(GrDefaultLogging::kWarning);
        const std::string input = Fixture(std::string(c.name) + ".pdf");
        const std::string output = Fixture(std::string(c.name) + "-fill.pdf");
        EXPECT_EQ(RunAndSave(convert, input, output), std::string(c.name) == "fill-only" ? 0 : 1);
        const std::vector<Painted> paths = Paths(output);
        ASSERT_EQ(paths.size(), c.paths.size());
        for (size_t i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(paths[i].content, "page");
            EXPECT_EQ(paths[i].colour, c.paths[i].first);
            EXPECT_NE(paths[i].op, "S");
            ExpectArea(paths[i].area, c.paths[i].second);
        }
        // Without the knockout group a half-transparent stroke no longer darkens the fill.
        if (c.knockout) {
            EXPECT_LT(OffPixels(output, input), 0.01);
        }
    }
    // The knockout group keeps a half-transparent fill and outline together.
    GOVChangeConvertStrokeToFill convert;
    convert.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(convert, Fixture("filled-alpha.pdf"), Fixture("filled-alpha-ko.pdf"));
    const std::vector<Painted> grouped = Paths(Fixture("filled-alpha-ko.pdf"));
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[0].content, "form");
    ExpectArea(grouped[0].area, 14400);
    EXPECT_LT(OffPixels(Fixture("filled-alpha-ko.pdf"), Fixture("filled-alpha.pdf")), 0.01);
}

// A content the edit leaves alone keeps the bytes it was stored with: neither an untouched page
// nor a form without strokes is encoded again, also where the page around the form changes.
TEST_F(LineArtPartsTest, StrokesToFillsKeepTheStoredBytesOfUntouchedContents) {
    // One line for the page's contents and one for each form it paints: the name, a digest of
    // the raw (still encoded) stream bytes and the filter, as pikepdf reads them.
    const auto streams = [](const std::string& file) {
        std::istringstream probe(Shell(
            std::string(pikepdffixtures::kPython) +
            " -c \"import sys, hashlib, pikepdf\n"
            "pdf = pikepdf.open(sys.argv[1])\n"
            "page = pdf.pages[0].obj\n"
            "def show(name, s):\n"
            "    print(name, hashlib.sha1(s.read_raw_bytes()).hexdigest(), s.get('/Filter'))\n"
            "c = page.Contents\n"
            "for s in (c if isinstance(c, pikepdf.Array) else [c]): show('page', s)\n"
            "for n, x in page.Resources.get('/XObject', {}).items(): show(n, x)\" '" +
            file + "'"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(probe, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    };
    struct Case {
        const char* name;
        int instances;
        bool pageKept;
    };
    const Case cases[] = {
        {"fill-only", 0, true},
        {"mixed", 0, true},
        {"form-beside-stroke", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeConvertStrokeToFill convert;
        convert.SetSeverity(GrDefaultLogging::kWarning);
        const std::string input = Fixture(std::string(c.name) + ".pdf");
        const std::string output = Fixture(std::string(c.name) + "-kept.pdf");
        EXPECT_EQ(RunAndSave(convert, input, output), c.instances);
        const std::vector<std::string> before = streams(input);
        const std::vector<std::string> after = streams(output);
        ASSERT_GE(before.size(), 1u);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.front() == before.front(), c.pageKept) << after.front();
        for (size_t i = 1; i < before.size(); ++i)
            EXPECT_EQ(after[i], before[i]);
        EXPECT_LT(OffPixels(output, input), 0.01);
    }
}

// A form placed several times is written once where its placements come out the same: all of
// them paint the one converted stream, and each still paints what it painted before. A form whose
// content takes its line width from where it is placed is converted per width.
TEST_F(LineArtPartsTest, StrokesToFillsWriteAFormPlacedSeveralTimesOnce) {
    // One line for each form stream the page reaches, every stream's content walked once: how
    // many "Do" name it and how many stroking operators it holds, sorted; then how many names
    // the contents paint forms by (a stream shared by writing it once is named once, a stream
    // written for every placement and merged only when the file is saved keeps a name for
    // each).
    const auto forms = [](const std::string& file) {
        std::istringstream probe(
            Shell(std::string(pikepdffixtures::kPython) +
                  " -c \"import sys, collections, pikepdf\n"
                  "pdf = pikepdf.open(sys.argv[1])\n"
                  "refs = collections.Counter(); strokes = {}; names = set()\n"
                  "def walk(obj, res, key):\n"
                  "    xo = res.get('/XObject', {}) if res is not None else {}\n"
                  "    for op in pikepdf.parse_content_stream(obj):\n"
                  "        if str(op.operator) != 'Do': continue\n"
                  "        names.add((key, str(op.operands[0])))\n"
                  "        x = xo[str(op.operands[0])]; k = x.objgen; refs[k] += 1\n"
                  "        if k in strokes: continue\n"
                  "        strokes[k] = sum(str(o.operator) in ('S', 's', 'B', 'B*', 'b', 'b*')\n"
                  "                         for o in pikepdf.parse_content_stream(x))\n"
                  "        walk(x, x.get('/Resources'), k)\n"
                  "page = pdf.pages[0]\n"
                  "walk(page, page.Resources, 'page')\n"
                  "for line in sorted('%d %d' % (refs[k], strokes[k]) for k in refs): print(line)\n"
                  "print('names', len(names))\" '" +
                  file + "'"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(probe, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    };
    struct Case {
        const char* name;
        int instances;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"placed-thrice", 3, {"3 1", "names 1"}, {"3 0", "names 1"}},
        {"placed-widths", 2, {"2 1", "names 1"}, {"1 0", "1 0", "names 2"}},
        // The outer form and the zigzag form inside it, each one stream.
        {"placed-nested", 4, {"2 0", "2 1", "names 2"}, {"2 0", "2 0", "names 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVChangeConvertStrokeToFill convert;
        convert.SetSeverity(GrDefaultLogging::kWarning);
        const std::string input = Fixture(std::string(c.name) + ".pdf");
        const std::string output = Fixture(std::string(c.name) + "-shared.pdf");
        EXPECT_EQ(RunAndSave(convert, input, output), c.instances);
        EXPECT_EQ(forms(input), c.before);
        EXPECT_EQ(forms(output), c.after);
        EXPECT_LT(OffPixels(output, input), 0.01);
    }
}

TEST(GOVLineArtPartsSettingsTest, CopyRecordsAreVersionTwo) {
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GOVChangeConvertStrokeToFill convert;
        convert.mCreateCopy = copy;
        convert.mUseKnockoutGroup = false;
        convert.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), copy ? 2 : 1);
        bool flag = false;
        EXPECT_EQ(record.ReadBool(GOVChangeConvertStrokeToFill::kCreateCopyTag, flag), copy);
        GOVChangeConvertStrokeToFill read;
        read.ReadSettings(record);
        EXPECT_EQ(read.mCreateCopy, copy);
        EXPECT_FALSE(read.mUseKnockoutGroup);

        recordfile::RecordDocument cropDocument;
        const GOTaggedRecord cropRecord(cropDocument.Record(), false, false);
        GOVChangeCropLineArtToClip crop(false, true, GOPage::kTrimBox, false, true, copy);
        crop.WriteSettings(cropRecord);
        EXPECT_EQ(cropRecord.ReadBool(GOVChangeCropLineArtToClip::kCreateCopyTag, flag), copy);
        GOVChangeCropLineArtToClip cropRead;
        cropRead.ReadSettings(cropRecord);
        EXPECT_EQ(cropRead.mCreateCopy, copy);
        EXPECT_FALSE(cropRead.mUseClip);
        EXPECT_EQ(cropRead.mPageBox, GOPage::kTrimBox);
        EXPECT_FALSE(cropRead.mUseForms);
    }
    GOVChangeCropLineArtToClip none(false, false, 1, false, true, false);
    GString why;
    EXPECT_FALSE(none.Validate(why));
    EXPECT_EQ(why, GString("Line %1: No crop option selected"));
    GOVChangeCropLineArtToClip all;
    all.GetDescription(why);
    EXPECT_EQ(why, GString("Crop line art to clip masks, media box and forms"));
}

} // namespace govlineartpartstest

namespace govlineartpartstest {

class CombineLineArtTest : public LineArtPartsTest {
protected:
    // The area GEOS (or, with clipper, Clipper) gives the input's painted shapes combined by
    // the operation.
    static double Expected(const std::string& file, const char* op, bool clipper = false) {
        return std::stod(Shell(std::string(pikepdffixtures::kPython) +
                               " " QZV_SOURCE_DIR "/tests/visitors/editing/area_probe.py '" + file +
                               "' --combine " + op + (clipper ? " --clipper" : "")));
    }
};

TEST_F(CombineLineArtTest, TheOperationsGiveTheAreasGEOSAndClipperGive) {
    struct Case {
        int32_t operation;
        const char* geos;
        // The result's fill colour: the reference path's.
        const char* colour;
    };
    const Case cases[] = {
        {GOVChangeCombineLineArt::kUnite, "unite", "1 0 0"},
        {GOVChangeCombineLineArt::kIntersect, "intersect", "1 0 0"},
        {GOVChangeCombineLineArt::kExclude, "exclude", "1 0 0"},
        // The square less the circle keeps the square's state, the circle less the square
        // the circle's.
        {GOVChangeCombineLineArt::kMinusFront, "minusfront", "0 0 1"},
        {GOVChangeCombineLineArt::kMinusBack, "minusback", "1 0 0"},
    };
    const std::string input = Fixture("pair.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.geos);
        GOVChangeCombineLineArt combine(c.operation, false);
        combine.SetSeverity(GrDefaultLogging::kWarning);
        const std::string output = Fixture(std::string("pair-") + c.geos + ".pdf");
        RunAndSave(combine, input, output);
        const std::vector<Painted> paths = Paths(output);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0].colour, c.colour);
        ExpectArea(paths[0].area, Expected(input, c.geos));
        ExpectArea(paths[0].area, Expected(input, c.geos, true));
    }
    // Divided: the square's own part, the overlap and the circle's own part.
    GOVChangeCombineLineArt divide(GOVChangeCombineLineArt::kDivide, false);
    divide.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(divide, input, Fixture("pair-divide.pdf"));
    const std::vector<Painted> pieces = Paths(Fixture("pair-divide.pdf"));
    ASSERT_EQ(pieces.size(), 3u);
    double total = 0;
    for (const Painted& p : pieces)
        total += p.area;
    ExpectArea(total, Expected(input, "unite"));
    // With a copy the sources stay and the union stands above the front one.
    GOVChangeCombineLineArt copy(GOVChangeCombineLineArt::kUnite, true);
    copy.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(copy, input, Fixture("pair-copy.pdf"));
    const std::vector<Painted> copied = Paths(Fixture("pair-copy.pdf"));
    ASSERT_EQ(copied.size(), 3u);
    ExpectArea(copied[0].area, 10000);
    ExpectArea(copied[2].area, Expected(input, "unite"));
}

TEST_F(CombineLineArtTest, SubPathsFormsAndEmptyResultsCombineAsThePageHoldsThem) {
    // One path of three rectangles: each is a shape; their union is 3 x 3200 less the two
    // overlaps of 800.
    GOVChangeCombineLineArt unite(GOVChangeCombineLineArt::kUnite, false);
    unite.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(unite, Fixture("three.pdf"), Fixture("three-out.pdf"));
    std::vector<Painted> paths = Paths(Fixture("three-out.pdf"));
    ASSERT_EQ(paths.size(), 1u);
    ExpectArea(paths[0].area, 8000);
    // Disjoint squares intersect in nothing: both are gone.
    GOVChangeCombineLineArt intersect(GOVChangeCombineLineArt::kIntersect, false);
    intersect.SetSeverity(GrDefaultLogging::kWarning);
    RunAndSave(intersect, Fixture("disjoint.pdf"), Fixture("disjoint-out.pdf"));
    EXPECT_TRUE(Paths(Fixture("disjoint-out.pdf")).empty());
    // The pair in a form: the union goes into the form, mapped back into its space.
    RunAndSave(unite, Fixture("in-form.pdf"), Fixture("in-form-out.pdf"));
    paths = Paths(Fixture("in-form-out.pdf"));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].content, "form");
    ExpectArea(paths[0].area, Expected(Fixture("in-form.pdf"), "unite"));
    // A path on the page and one in a form: the union goes onto the page.
    RunAndSave(unite, Fixture("mixed.pdf"), Fixture("mixed-out.pdf"));
    paths = Paths(Fixture("mixed-out.pdf"));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].content, "page");
    ExpectArea(paths[0].area, Expected(Fixture("mixed.pdf"), "unite"));
    // One path of one sub-path is no pair.
    RunAndSave(unite, Fixture("fill-only.pdf"), Fixture("single-out.pdf"));
    paths = Paths(Fixture("single-out.pdf"));
    ASSERT_EQ(paths.size(), 1u);
    ExpectArea(paths[0].area, 10000);
}

TEST(GOVCombineLineArtSettingsTest, RecordsOfVersionOneReadBothTags) {
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    GOVChangeCombineLineArt written(GOVChangeCombineLineArt::kMinusBack, true);
    written.WriteSettings(record);
    GOVChangeCombineLineArt read(GOVChangeCombineLineArt::kUnite, false);
    read.ReadSettings(record);
    EXPECT_EQ(read.mOperation, GOVChangeCombineLineArt::kMinusBack);
    EXPECT_TRUE(read.mCreateCopy);
    GString text;
    read.GetDescription(text);
    EXPECT_EQ(text, GString("Minus back line art"));
    // Another version keeps the defaults.
    recordfile::RecordDocument newer;
    const GOTaggedRecord future(newer.Record(), false, false);
    written.WriteSettings(future);
    future.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{7});
    read.ReadSettings(future);
    EXPECT_EQ(read.mOperation, GOVChangeCombineLineArt::kUnite);
    EXPECT_FALSE(read.mCreateCopy);
}

} // namespace govlineartpartstest

namespace govlineartpartstest {

std::vector<int32_t> ChildIds(const GOContent& content) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < content.GetCount(); ++i)
        ids.push_back(static_cast<LoggingObject*>(content.GetAt(i))->GetId());
    return ids;
}

// A page and a content nested in it, as a form's content is visited inside the page: each
// list's parts go right behind their references in their own content, marked as last added; a
// part whose reference left its content is dropped; emptied objects of both contents are
// deleted, repeats and objects already out of their content left alone.
TEST(GOVLineArtPartsListsTest, PartsAndDeletionsLandInTheirOwnContents) {
    const int32_t live = LoggingObject::GetLiveCount();
    {
        PlainContent page;
        PlainContent nested;
        for (int32_t id = 0; id < 5; ++id)
            page.Append(std::make_unique<LoggingObject>(id, nullptr));
        for (int32_t id = 100; id < 104; ++id)
            nested.Append(std::make_unique<LoggingObject>(id, nullptr));
        std::unique_ptr<GOContentObject> gone = page.Remove(page.GetAt(3));
        auto part = [](int32_t id) { return std::make_unique<LoggingObject>(id, nullptr); };

        GOVLineArtParts parts;
        parts.PushList();
        parts.Queue(*page.GetAt(0), part(10));
        parts.Queue(*page.GetAt(0), part(11));
        parts.Queue(*page.GetAt(3), part(12)); // the last child
        parts.PushList();
        parts.Queue(*nested.GetAt(1), part(110));
        parts.Queue(*nested.GetAt(3), part(111));
        parts.Queue(*nested.GetAt(1), part(112));
        parts.PopList();
        EXPECT_EQ(ChildIds(nested), (std::vector<int32_t>{100, 101, 112, 110, 102, 103, 111}));
        EXPECT_EQ(ChildIds(page), (std::vector<int32_t>{0, 1, 2, 4}));
        parts.Queue(*page.GetAt(2), part(13));
        parts.Queue(*gone, part(14));
        parts.PopList();
        EXPECT_EQ(ChildIds(page), (std::vector<int32_t>{0, 11, 10, 1, 2, 13, 4, 12}));

        for (GOContent* content :
             {static_cast<GOContent*>(&page), static_cast<GOContent*>(&nested)})
            for (int32_t i = 0; i < content->GetCount(); ++i) {
                GOContentObject* child = content->GetAt(i);
                const int32_t id = static_cast<LoggingObject*>(child)->GetId();
                const bool added = id % 100 >= 10;
                EXPECT_EQ(child->GetOwnerContent(), content) << id;
                EXPECT_EQ((child->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) != 0, added)
                    << id;
            }

        page.ClearChanged();
        nested.ClearChanged();
        GOVLineArtParts::DeleteObjects({nested.GetAt(0), page.GetAt(7), page.GetAt(1), gone.get(),
                                        nested.GetAt(6), page.GetAt(1)});
        EXPECT_EQ(ChildIds(page), (std::vector<int32_t>{0, 10, 1, 2, 13, 4}));
        EXPECT_EQ(ChildIds(nested), (std::vector<int32_t>{101, 112, 110, 102, 103}));
        EXPECT_TRUE(page.IsChanged());
        EXPECT_TRUE(nested.IsChanged());
        EXPECT_EQ(gone->GetOwnerContent(), nullptr);
    }
    // The dropped part and every deleted object died, nothing more.
    EXPECT_EQ(LoggingObject::GetLiveCount(), live);
}

} // namespace govlineartpartstest

// The colour-curve fix through a run list: fill, stroke and text colours, image samples on both
// the lookup-table path and the curve-filter path (Decode arrays, 16 bits), Indexed palettes,
// stencil colours and shadings of the written file (read back by pikepdf) against a NumPy model
// of the curve; every output passes qpdf --check. Also the stored records in both versions.
#include "visitors/ink/GOVChangeColorCurve.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/functions/GColorCurve.h"
#include "graphics/functions/GSampledFunction.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOFunctionType0.h"
#include "pdf/objects/GADocSaveParams.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace govchangecolorcurvetest {

// A curve whose x controls are not at the thirds: x(t) is no straight line.
const char* const kCurve = "0;0;1;1;0.2;0.5;0.6;0.95";
// The form WriteSettings gives kCurve: whole numbers gain ".0", the other values keep their
// digits. The eight numbers are the two end points, (0, 0) and (1, 1), followed by the two control
// points, (0.2, 0.5) and (0.6, 0.95).
const char* const kCurveWritten = "0.0;0.0;1.0;1.0;0.2;0.5;0.6;0.95";
// The "ObjectType" texts of the findings.
const int32_t kText = 4311082;
// These ids are compared with GrValueStringID::GetID in RunFix, so the tests depend on the ids and
// not on the wording of the texts.
const int32_t kLineArt = 4311083;
const int32_t kImage = 4311084;
const int32_t kShading = 4311085;

std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// An empty text is accepted too: RecordsOfBothVersions stores such a curve and expects it back as
// an empty string.
GSmartPtr<GColorCurve> CurveOf(const char* text) {
    return GSmartPtr<GColorCurve>(new GColorCurve(GColorCurve::FromText(GBuffer(text))));
}

// The names of the visitor's curves, in slot order, with their texts.
std::vector<std::string> CurveNames(const GOVChangeColorCurve& visitor) {
    // Next(i) gives the first used slot at or after i and a negative number when none is left,
    // hence the restart at i + 1. Slot order is neither alphabetical nor the order of insertion
    // that a test could rely on, so callers that expect several names sort the result before they
    // compare it.
    GOVChangeColorCurve::Curves curves;
    visitor.GetCurves(curves);
    std::vector<std::string> names;
    for (int32_t i = curves.Next(0); i >= 0; i = curves.Next(i + 1))
        names.push_back(curves.KeyAt(i).CStr());
    return names;
}

// Ties the two halves of a check together: RunFix gives what the visitor reports, and Compare
// gives what the written file holds. A test needs both, since a run could report a change it did
// not write, or write one it did not report.
class ChangeColorCurveTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        // Importing numpy in a child process is the probe: an exit status other than 0 means that
        // the model script could not run either.
        QZV_NEED(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                              " -c 'import numpy' 2>&1") == 0,
                 "python3-numpy");
        // The Python script runs for the first test alone; later tests find the folder filled. If
        // it fails, the macro returns from SetUp at once and the test body is skipped, so no test
        // dereferences an empty Folder().
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/ink/make_color_curve_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    // Returns a reference to the one static pointer, so that WriteFixtures can fill the same
    // object that SetUp tests for null. The folder therefore outlives each test and is shared by
    // them all, which is why output names must differ between cases, as in "curved-4810paint.pdf"
    // and "curved-4812paint.pdf".
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    // Serves inputs and outputs alike. It dereferences the folder, so it must not be called before
    // SetUp has filled it.
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Runs the fix over the input, writes the output and checks it with qpdf; the instances.
    int RunFix(const GOVChangeColorCurve& fix, const std::string& input,
               const std::string& output, std::set<int32_t>* objectTypes = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(input)));
        // Works on a copy: setting the severity leaves the caller's visitor as it was, and one
        // visitor can be run over several inputs, as FreshVisitorsChangeNothing does.
        GOVChangeColorCurve action(fix);
        action.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // The content must be committed before Save below, because qpdf and the model judge the
        // written file and not the pages in memory.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        // The record configuration is taken from the entry in the run list, the object that took
        // part in the run, and not from the local action it was expanded from.
        auto* entry = runlistfixture::EntryOf<GOVChangeColorCurve>(entries);
        const int instances = Instances(document, entry->GetRecordConfiguration());
        // Collects the distinct object types over all records. Being a set, it says nothing of how
        // often a type was found; that is what the returned instances are for. Values that are not
        // string ids are passed over, and a caller that gives no set skips the collecting.
        for (const GrRecord* record : RecordsOf(document, entry->GetRecordConfiguration())) {
            for (const GrValueRef& value : finding::ValuesUnder(record, "ObjectType")) {
                if (const auto* id = dynamic_cast<const GrValueStringID*>(value.Get()))
                    if (objectTypes)
                        objectTypes->insert(id->GetID());
            }
        }
        const GADocSaveParams params(pikepdffixtures::PathOf(Fixture(output)), 1, 0, 0);
        EXPECT_NO_THROW(document.Save(&params));
        std::string check;
        // The error stream is joined to the output so that a failure prints qpdf's own words.
        // EXPECT is used because the function returns a value, and GoogleTest's ASSERT macros
        // compile in void functions only.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + Fixture(output) + "' 2>&1", &check),
                  0)
            << check;
        return instances;
    }

    // The model's verdicts on the output: the number of items compared, failures in the text.
    static int Compare(const std::string& input, const std::string& output, const char* curve,
                       const std::string& curved, std::string& failures) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/ink/check_color_curves.py '" +
                                               Fixture(input) + "' '" + Fixture(output) + "' '" +
                                               curve + "' '" + curved + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::istringstream lines(out);
        std::string line;
        int items = 0;
        // Each printed line counts as one item. As the error stream is mixed in, a Python
        // traceback also lands here: its lines lack the "ok " prefix and end up in failures,
        // besides the exit status being reported above.
        while (std::getline(lines, line)) {
            ++items;
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test. Lines are appended to failures without clearing it first; callers pass
            // in an empty string for each comparison.
            if (line.rfind("ok ", 0) != 0)
                failures += line + "\n";
        }
        return items;
    }
};

TEST_F(ChangeColorCurveTest, FreshVisitorsChangeNothing) {
    // Most of these ids bring channel names with them (4812 has five), while 4794 has none.
    // Neither may change anything: a name without a curve behind it has to act like no entry at
    // all.
    for (int32_t id : {4809, 4810, 4811, 4812, 4813, 4794}) {
        SCOPED_TRACE(id);
        GOVChangeColorCurve fix(id);
        for (const char* input : {"paint.pdf", "images.pdf", "spot.pdf", "shading.pdf"}) {
            const std::string output = std::string("fresh-") + std::to_string(id) + input;
            EXPECT_EQ(RunFix(fix, input, output), 0) << input;
            std::string failures;
            // Requiring at least one compared item keeps a script that prints nothing from passing
            // as "no failures". The last word, "none", tells the model that no colour space was
            // curved, so each item must have kept its values.
            EXPECT_GT(Compare(input, output, kCurve, "none", failures), 0);
            EXPECT_EQ(failures, "") << input;
        }
    }
}

TEST_F(ChangeColorCurveTest, CurvesFollowTheModelPerSpace) {
    struct Case {
        int32_t id;
        // The key the curve is stored under. The field "curved" below is the matching word for the
        // Python model, which has its own vocabulary: "BuiltIn-Cyan", for example, goes with
        // "process-colorant".
        const char* channel;
        const char* input;
        const char* curved;
        int instances;
        // The number of lines the model prints, which depends on the input alone: 4 for paint.pdf,
        // 11 for images.pdf, 2 for spot.pdf and 5 for shading.pdf. A new object in a fixture
        // changes the number in each row that uses that file.
        int items;
        std::set<int32_t> objectTypes;
    };
    const Case cases[] = {
        // The CMYK fill stays, the RGB stroke and the RGB square change: two paths.
        {4810, "Combined-RGB", "paint.pdf", "rgb", 2, 4, {kLineArt}},
        {4812, "Combined-CMYK", "paint.pdf", "cmyk", 1, 4, {kLineArt}},
        {4809, "BuiltIn-Gray", "paint.pdf", "gray", 1, 4, {kText}},
        // RGB placed twice, 16-bit RGB, the palette, the stencil colour, the inline image.
        {4810, "Combined-RGB", "images.pdf", "rgb", 6, 11, {kImage}},
        // The lookup tables and, for the Decode array, the curve filter.
        {4812, "Combined-CMYK", "images.pdf", "cmyk", 2, 11, {kImage}},
        // Under 4813 the process channels have entries: Combined-Other is for spot colorants.
        {4813, "Combined-Other", "images.pdf", "none", 0, 11, {}},
        // Flate with a predictor, re-encoded; the 1-bit image keeps its samples.
        {4809, "BuiltIn-Gray", "images.pdf", "gray", 1, 11, {kImage}},
        // Under 4813 Combined-Other is the curve of every spot colorant; the process colorant
        // has a channel of its own (empty) and keeps its tint.
        {4813, "Combined-Other", "spot.pdf", "spot", 1, 2, {kLineArt}},
        {4794, "Spot-Gold", "spot.pdf", "spot", 1, 2, {kLineArt}},
        {4812, "BuiltIn-Cyan", "spot.pdf", "process-colorant", 1, 2, {kLineArt}},
        {4810, "Combined-RGB", "shading.pdf", "rgb", 1, 5, {kShading}},
        {4812, "Combined-CMYK", "shading.pdf", "none", 0, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " over " + c.input);
        GOVChangeColorCurve fix(c.id);
        GOVChangeColorCurve::Curves curves;
        // Starts from the names the id brings along instead of an empty list. The rows for 4813
        // rely on this: its empty process channels are what keeps Combined-Other away from process
        // colours.
        fix.GetCurves(curves);
        curves.Set(GBuffer(c.channel), CurveOf(kCurve));
        fix.SetCurves(curves);
        const std::string output = std::string("curved-") + std::to_string(c.id) + c.input;
        std::set<int32_t> objectTypes;
        EXPECT_EQ(RunFix(fix, c.input, output, &objectTypes), c.instances);
        EXPECT_EQ(objectTypes, c.objectTypes);
        std::string failures;
        // The model looks at the curved objects and at those that had to stay, so a curve that
        // spills over into another colour space fails here even when the instance count is right.
        EXPECT_EQ(Compare(c.input, output, kCurve, c.curved, failures), c.items);
        EXPECT_EQ(failures, "");
    }
}

TEST_F(ChangeColorCurveTest, OwnCurveRunsBeforeTheCombinedOne) {
    // Red through the curve then Combined-RGB through the curve again; green and blue once.
    GOVChangeColorCurve fix(4810);
    // Begins with an empty list, unlike the test above, so that these two curves are the only ones
    // the channels can find.
    GOVChangeColorCurve::Curves curves;
    curves.Set(GBuffer("BuiltIn-Red"), CurveOf(kCurve));
    curves.Set(GBuffer("Combined-RGB"), CurveOf("0;0;1;0.5;0.333333333333;0.166666666667;"
                                                 "0.666666666667;0.333333333333"));
    fix.SetCurves(curves);
    // The function of a channel is its own curve followed by the combined one of its space. Green
    // has no curve of its own and gets the combined one alone; gray belongs to neither entry and
    // gets null.
    GFunction* red = fix.GetChannelFunction(GBuffer("BuiltIn-Red"));
    GFunction* green = fix.GetChannelFunction(GBuffer("BuiltIn-Green"));
    ASSERT_NE(red, nullptr);
    ASSERT_NE(green, nullptr);
    // A second request must return the same object, so the combination is built once per channel
    // and kept by the visitor.
    EXPECT_EQ(fix.GetChannelFunction(GBuffer("BuiltIn-Red")), red);
    EXPECT_EQ(fix.GetChannelFunction(GBuffer("BuiltIn-Gray")), nullptr);
    GTable<double> out;
    // The straight combined curve halves what the red curve gives.
    GSmartPtr<GColorCurve> own = CurveOf(kCurve);
    GTable<double> alone;
    // The order of the two curves shows in the numbers. For x = 0.5 the red curve gives about
    // 0.74, and halving that gives 0.37. Halving first would send 0.25 through the red curve and
    // give about 0.46, far outside the tolerance.
    for (double x : {0.1, 0.5, 0.9}) {
        own->GetFunction()->Evaluate(GTable<double>{x}, alone);
        red->Evaluate(GTable<double>{x}, out);
        EXPECT_NEAR(out[0], alone[0] / 2, 1e-3) << x;
        green->Evaluate(GTable<double>{x}, out);
        EXPECT_NEAR(out[0], x / 2, 1e-3) << x;
    }
}

// y = 2x - 0.25 on [0, 1].
class ColorCurveTestLine : public GFunction {
public:
    // Leaves [0, 1] on purpose: input 0 gives -0.25 and input 1 gives 1.75. With no range
    // declared, nothing in the function limits these values, so the limiting has to come from
    // MakeCurveLookupTable.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        output.Resize(1);
        output[0] = 2 * input[0] - 0.25;
    }
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return 1; }
    // Counts the numbers in the domain, lower and upper bound, and so has to agree with mDomain.
    // The range size of 0 agrees with the empty table of GetRange in the same way.
    int32_t GetDomainSize() const override { return 2; }
    int32_t GetRangeSize() const override { return 0; }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return GTable<double>(); }

private:
    GTable<double> mDomain{0.0, 1.0};
};

TEST(GOVChangeColorCurveLookupTest, TableRoundsHalfUpAndClamps) {
    // Below 0 and above 1 clamp.
    ColorCurveTestLine line;
    // One entry for each 16-bit sample value. Without the clamp, -0.25 and 1.75 times 65535 would
    // not fit a uint16_t, and converting such a double is undefined in C++.
    const GTable<uint16_t> table = MakeCurveLookupTable(line);
    ASSERT_EQ(table.GetCount(), 65536);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[65535], 65535);
    // Entry i = (2i/65535 - 0.25) * 65535 + 0.5 truncated: 2i - 16383.75 + 0.5.
    EXPECT_EQ(table[10000], 3616);
    EXPECT_EQ(table[20000], 23616);
    // The first entry that needs no clamp: 16384 - 16383.75 = 0.25, which rounds to 0. The next
    // one is 2.25 and rounds to 2, so the table steps over 1.
    EXPECT_EQ(table[8192], 0);
    EXPECT_EQ(table[8193], 2);
}

TEST_F(ChangeColorCurveTest, NamesFollowTheCurvesHeld) {
    const struct {
        int32_t id;
        const char* name;
    } cases[] = {{4809, "Apply Gray curve"}, {4810, "Apply RGB curve"}, {4811, "Apply Lab curve"},
                 {4812, "Apply CMYK curve"}, {4813, "Apply color curve"},
                 {4794, "Apply color curve"}};
    for (const auto& c : cases) {
        GOVChangeColorCurve fix(c.id);
        GString name;
        fix.GetName(name);
        EXPECT_EQ(Utf8(name), c.name) << c.id;
        EXPECT_EQ(fix.GetID(), c.id);
        GString why;
        // Validation succeeds although no curve has been set: a visitor that would change nothing
        // is still a valid one.
        EXPECT_TRUE(fix.Validate(why));
    }
    std::vector<std::string> cmyk = CurveNames(GOVChangeColorCurve(4812));
    std::sort(cmyk.begin(), cmyk.end());
    EXPECT_EQ(cmyk, (std::vector<std::string>{"BuiltIn-Black", "BuiltIn-Cyan", "BuiltIn-Magenta",
                                              "BuiltIn-Yellow", "Combined-CMYK"}));
    EXPECT_EQ(CurveNames(GOVChangeColorCurve(4794)).size(), 0u);
    EXPECT_EQ(CurveNames(GOVChangeColorCurve(4813)).size(), 5u);
}

TEST_F(ChangeColorCurveTest, RecordsOfBothVersions) {
    {
        SCOPED_TRACE("version 2 written and read back");
        GOVChangeColorCurve fix(4810);
        GOVChangeColorCurve::Curves curves;
        curves.Set(GBuffer("Combined-RGB"), CurveOf(kCurve));
        curves.Set(GBuffer("Spot-Gold"), CurveOf("0;0;1;1;0.1234567;0.5;1;1"));
        // An empty curve is an entry like the others: it is counted, written as an empty text and
        // still there after reading.
        curves.Set(GBuffer("BuiltIn-Blue"), CurveOf(""));
        fix.SetCurves(curves);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        fix.WriteSettings(record);
        int32_t count = 0;
        ASSERT_TRUE(record.ReadLong(GOVChangeColorCurve::kCountTag, count));
        EXPECT_EQ(count, 3);
        std::vector<std::string> texts;
        // Names and curves are interleaved, so entry k lies 2 * k above both base tags. The third
        // entry, for example, has its name at kNameTag + 4 and its curve at kCurveTag + 4.
        for (int32_t k = 0; k < count; ++k) {
            GBuffer name;
            GBuffer text;
            ASSERT_TRUE(record.ReadString(GOVChangeColorCurve::kNameTag + 2 * k, name));
            ASSERT_TRUE(record.ReadString(GOVChangeColorCurve::kCurveTag + 2 * k, text));
            texts.push_back(std::string(name.CStr()) + "=" + text.CStr());
        }
        std::sort(texts.begin(), texts.end());
        // Numbers are written with six digits, so 0.1234567 comes back as 0.123457 and a stored
        // curve can differ slightly from the one that was set.
        EXPECT_EQ(texts, (std::vector<std::string>{
                             "BuiltIn-Blue=", std::string("Combined-RGB=") + kCurveWritten,
                             "Spot-Gold=0.0;0.0;1.0;1.0;0.123457;0.5;1.0;1.0"}));
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], 2);

        // The reader starts out as the gray visitor, so the result shows that reading replaces the
        // whole list: the three stored names are all it holds, and its displayed name changes with
        // them. The spot entry does not keep it from being called the RGB curve.
        GOVChangeColorCurve read(4809);
        ASSERT_TRUE(read.ReadSettings(record));
        std::vector<std::string> names = CurveNames(read);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"BuiltIn-Blue", "Combined-RGB", "Spot-Gold"}));
        GString name;
        read.GetName(name);
        EXPECT_EQ(Utf8(name), "Apply RGB curve");
    }
    {
        SCOPED_TRACE("version 1 with sampled functions");
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        GSampledFunction engine;
        engine.SetDomain({0, 1});
        engine.SetRange({0, 1});
        // Four evenly spaced samples: f(0) = 0, f(1/3) = 0.6, f(2/3) = 0.8 and f(1) = 1, with
        // straight lines between them.
        engine.SetSamples({0, 0.6, 0.8, 1}, GTable<int32_t>{4}, {0, 1});
        GOFunctionType0* sampled =
            GOObjectFactory::Instance()->CreateSampledFunction(record.GetDoc(), engine);
        ASSERT_NE(sampled, nullptr);
        const GAObject function = sampled->GetPDFObject();
        // The count covers the numbered pairs; the default function has a tag of its own and is
        // not part of it. No version table is written, which is how ReadSettings can tell such a
        // record from a version 2 one.
        record.WriteLong(GOVChangeColorCurve::kCountTag, 2);
        record.WriteString(GOVChangeColorCurve::kNameTag, GBuffer("Spot-Cyan"), true);
        record.Set(GOVChangeColorCurve::kCurveTag, function);
        record.WriteString(GOVChangeColorCurve::kNameTag + 2, GBuffer("Spot-Black"), true);
        record.Set(GOVChangeColorCurve::kCurveTag + 2, function);
        record.Set(GOVChangeColorCurve::kLegacyDefaultTag, function);
        GOVChangeColorCurve read(4810);
        ASSERT_TRUE(read.ReadSettings(record));
        std::vector<std::string> names = CurveNames(read);
        std::sort(names.begin(), names.end());
        // Reading translates the old names: the process colorants stored as "Spot-Cyan" and
        // "Spot-Black" become the BuiltIn channels, and the default function becomes Combined-All.
        EXPECT_EQ(names,
                  (std::vector<std::string>{"BuiltIn-Black", "BuiltIn-Cyan", "Combined-All"}));
        GFunction* cyan = read.GetChannelFunction(GBuffer("BuiltIn-Cyan"));
        ASSERT_NE(cyan, nullptr);
        GTable<double> out;
        // Cyan through its own curve, then through Combined-All: f(f(1/3)) = f(0.6).
        cyan->Evaluate(GTable<double>{1.0 / 3}, out);
        ASSERT_EQ(out.GetCount(), 1);
        // The second step starts from 0.6, which lies 0.8 of the way from 1/3 to 2/3, so the
        // expected value is 0.6 + 0.8 * 0.2 = 0.76. Cyan's own curve alone would have given 0.6.
        EXPECT_NEAR(out[0], 0.6 + (0.6 - 1.0 / 3) * 3 * (0.8 - 0.6), 0.02);

        GOVChangeColorCurve one(4810);
        // Lowers the count in the same record and leaves the other tags in place. The second pair
        // now lies beyond the count and is ignored, and the default function, though still stored,
        // adds no Combined-All entry when there is a single curve.
        record.WriteLong(GOVChangeColorCurve::kCountTag, 1);
        ASSERT_TRUE(one.ReadSettings(record));
        EXPECT_EQ(CurveNames(one), std::vector<std::string>{"BuiltIn-Cyan"});
    }
}

} // namespace govchangecolorcurvetest

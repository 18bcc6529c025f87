/*
 * Exercises the sampled function type: unpacking samples from a PDF stream, the checks in Init,
 * and evaluation by linear and cubic interpolation. A function is used by filling its public
 * fields, calling Init, which validates them and may lower the order, and then calling
 * EvaluateScalar for one input or Evaluate for several. Stream tests need the PDF layer and a
 * document, so they have their own fixture; the others work on fields alone. The last two tests
 * compare whole grids with numbers printed by Python scripts that use NumPy, parsed here into
 * GridCase records.
 */
#include "graphics/functions/FunctionType0.h"
#include "graphics/functions/Exception.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "pdf/GAPDFLayer.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/graphics/functions/ReferenceRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using GraphicsTools::FunctionType0;
using namespace functiontests;

constexpr double kFunctionType0NaN = std::numeric_limits<double>::quiet_NaN();

// A one-input function over [0, 1] with one output per Range pair.
std::unique_ptr<FunctionType0> Sampled(std::vector<double> samples, std::vector<int32_t> size,
                                       std::vector<double> range, int32_t order = 1,
                                       std::vector<std::pair<double, double>> decode = {},
                                       std::vector<std::pair<double, double>> domain = {{0, 1}}) {
    // Init comes last because it checks the fields and may change order, so callers can read the
    // order in effect from the returned object.
    auto f = std::make_unique<FunctionType0>();
    f->domain = std::move(domain);
    f->range = std::move(range);
    f->size = std::move(size);
    f->samples = std::move(samples);
    f->order = order;
    f->decode = std::move(decode);
    f->Init();
    return f;
}

// For functions with one output only, since there is room for a single double. The start value -1
// lies outside the Range [0, 1] used by the callers, so an output that was never written is
// noticed.
double At(FunctionType0& f, double x) {
    double y = -1;
    f.EvaluateScalar(x, &y);
    return y;
}

// Returns the text of the exception from Init, or an empty string when Init accepts the fields;
// the error table uses that empty string for its valid rows.
std::string InitError(FunctionType0& f) {
    try {
        f.Init();
    } catch (const GraphicsTools::Exception& e) {
        return e.Message();
    }
    return "";
}

// The PDF layer is started once for the whole suite, while each test gets a new document to hold
// its streams.
class FunctionType0StreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GAInitializePDFLayer()); }
    static void TearDownTestSuite() { GATerminatePDFLayer(); }
    void SetUp() override { mDoc.CreateNew(); }
    void TearDown() override {
        if (mDoc.IsValid())
            mDoc.Close();
    }

    // The bytes are given plain even with flate set; the filter is attached to the stream, and
    // ReadSamples is expected to give back the values of the plain bytes.
    GAStream Stream(const std::vector<uint8_t>& bytes, bool flate = false) const {
        const GADict dict(mDoc, GAObjectImp::kCreateDirect);
        GTable<GAFilter> filters;
        if (flate)
            filters.Append(MakeFlateFilter(1, 1, 1, 8));
        return GAStream(mDoc, dict, GBuffer(bytes.data(), int32_t(bytes.size())), false, filters);
    }

    GADoc mDoc;
};

TEST_F(FunctionType0StreamTest, ReadsSamplesMostSignificantBitFirst) {
    // A sample of n bits is divided by 2^n - 1, so all bits set gives exactly 1. With 4 bits, 0x1F
    // 0xA0 splits into 1, 15 and 10, giving 1/15, 1 and 10/15; the last half byte is not used.
    // With 12 bits, the second sample starts in the middle of the second byte.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t count, bits;
        std::vector<double> expected;
        bool flate;
    };
    // Samples past the end of the data read as zero: three 16-bit samples need six bytes, and with
    // two present the result is 1, 0, 0. Widths of 0 and 33 bits, counts below 1 and counts above
    // kMaxSampleValues give no samples at all.
    const Case cases[] = {
        {"8 bits", {0x00, 0xFF, 0x80}, 3, 8, {0, 1, 128.0 / 255}, false},
        {"32 bits all set is exactly 1",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0},
         2,
         32,
         {1.0, 2147483648.0 / 4294967295.0},
         false},
        {"4 bits", {0x1F, 0xA0}, 3, 4, {1.0 / 15, 1.0, 10.0 / 15}, false},
        {"12 bits across bytes",
         {0xAB, 0xCD, 0xEF},
         2,
         12,
         {0xABC / 4095.0, 0xDEF / 4095.0},
         false},
        {"1 bit", {0xA0}, 4, 1, {1, 0, 1, 0}, false},
        {"24 bits", {0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF}, 2, 24, {1.0 / 16777215, 1.0}, false},
        {"short stream reads zeros", {0xFF, 0xFF}, 3, 16, {1, 0, 0}, false},
        {"empty stream", {}, 2, 8, {0, 0}, false},
        {"decoded through the filters", {0x00, 0x33, 0xFF, 0x66}, 4, 8, {0, 0.2, 1, 0.4}, true},
        {"no bit width", {0xFF}, 1, 0, {}, false},
        {"33 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 33, {}, false},
        {"no samples", {0xFF}, 0, 8, {}, false},
        {"negative count", {0xFF}, -1, 8, {}, false},
        {"more than the limit", {0xFF}, int32_t(FunctionType0::kMaxSampleValues + 1), 8, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content 42 must disappear in every case, including those that are refused and
        // expect an empty result.
        std::vector<double> samples = {42};
        FunctionType0::ReadSamples(Stream(c.bytes, c.flate), c.count, c.bits, samples);
        // The sizes must agree before the loop indexes both vectors.
        ASSERT_EQ(samples.size(), c.expected.size());
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_EQ(samples[i], c.expected[i]) << "sample " << i;
    }
}

TEST_F(FunctionType0StreamTest, HugeCountsWithWideSamplesDoNotOverflowTheByteCount) {
    // count x bits leaves 32 bits; the limit refuses it before any allocation.
    std::vector<double> samples;
    // 200000000 x 32 is 6400000000 bits, which would wrap to 2105032704 in 32 bits and look like
    // an acceptable size.
    FunctionType0::ReadSamples(Stream({0x01}), 200000000, 32, samples);
    EXPECT_TRUE(samples.empty());
}

TEST(FunctionType0Test, TwoSamplesWithRangeAndDecode) {
    auto plain = Sampled({0, 1}, {2}, {0, 1});
    EXPECT_DOUBLE_EQ(At(*plain, 0.5), 0.5);
    EXPECT_EQ(At(*plain, 0), 0.0);
    EXPECT_EQ(At(*plain, 1), 1.0);
    // Decode [1 0] maps sample 0 to 1 and sample 1 to 0, so the ends swap while the middle stays
    // at 0.5.
    auto inverted = Sampled({0, 1}, {2}, {0, 1}, 1, {{1, 0}});
    EXPECT_DOUBLE_EQ(At(*inverted, 0.5), 0.5);
    EXPECT_EQ(At(*inverted, 0), 1.0);
    EXPECT_EQ(At(*inverted, 1), 0.0);
    // Decode beyond the Range is clipped to it.
    auto wide = Sampled({0, 1}, {2}, {0, 1}, 1, {{-1, 3}});
    EXPECT_EQ(At(*wide, 0), 0.0);
    EXPECT_EQ(At(*wide, 0.5), 1.0);
    // Decode [-1 3] turns a sample s into 4s - 1. Input 0 gives -1 and is clipped to 0, while
    // 0.375 gives 0.5, which lies inside the Range and must come through unclipped.
    EXPECT_DOUBLE_EQ(At(*wide, 0.375), 0.375 * 4 - 1);
}

TEST(FunctionType0Test, EncodeAndDomainMapping) {
    // The input is clipped to the domain, mapped to a grid position by Encode, and clipped again
    // to the table. By default Encode runs from 0 to size - 1: on [2, 4], 3.5 is three quarters of
    // the way, position 3, value 0.75. With Encode [-4 8], 0.9 gives -4 + 0.9 x 12 = 6.8, which is
    // clipped to position 4, value 1.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> domain, encode;
        double x, expected;
    };
    // Five samples 0, 0.25, ..., 1: the sample value is the grid position / 4.
    const Case cases[] = {
        {"default encode on [0, 1]", {{0, 1}}, {}, 0.3, 0.3},
        {"default encode on [2, 4]", {{2, 4}}, {}, 3.5, 0.75},
        {"reversed encode", {{0, 1}}, {{4, 0}}, 0.25, 0.75},
        {"encode on part of the table", {{0, 1}}, {{1, 3}}, 0.5, 0.5},
        {"encode beyond the table is clipped", {{0, 1}}, {{-4, 8}}, 0.9, 1.0},
        {"encode before the table is clipped", {{0, 1}}, {{-4, 8}}, 0.1, 0.0},
        {"input below the domain", {{0, 1}}, {}, -2, 0.0},
        {"input above the domain", {{0, 1}}, {}, 2, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionType0 f;
        f.domain = c.domain;
        f.encode = c.encode;
        f.range = {0, 1};
        f.size = {5};
        f.samples = {0, 0.25, 0.5, 0.75, 1};
        f.Init();
        EXPECT_NEAR(At(f, c.x), c.expected, 1e-12);
    }
}

TEST(FunctionType0Test, NaNInputsAndZeroWidthDomainsStayInsideTheTable) {
    for (int32_t order : {1, 3}) {
        SCOPED_TRACE("order " + std::to_string(order));
        // Five samples are enough for order 3 to stay cubic, so both interpolation paths are
        // covered. The first sample is 0.5 and not 0, which tells a NaN mapped to the start of the
        // table from an output that is merely zero.
        auto f = Sampled({0.5, 0.25, 0, 1, 0.75}, {5}, {0, 1}, order);
        EXPECT_EQ(At(*f, kFunctionType0NaN), 0.5);
        // A domain of width zero would mean dividing by zero when the input is scaled. Every
        // input, NaN included, must give the first sample instead.
        auto flat = Sampled({0.5, 0.25, 0, 1, 0.75}, {5}, {0, 1}, order, {}, {{0.5, 0.5}});
        for (double x : {0.0, 0.5, 1.0, kFunctionType0NaN})
            EXPECT_EQ(At(*flat, x), 0.5) << "at " << x;
    }
    // The same for several inputs: NaN in both, with a zero-width domain for the second, must
    // select the first corner, whose sample is 0.
    FunctionType0 grid;
    grid.domain = {{0, 1}, {1, 1}};
    grid.range = {0, 1};
    grid.size = {2, 2};
    grid.samples = {0, 0.5, 0.25, 1};
    grid.Init();
    const double inputs[2] = {kFunctionType0NaN, kFunctionType0NaN};
    double y = -1;
    grid.Evaluate(inputs, &y);
    EXPECT_EQ(y, 0.0);
}

TEST(FunctionType0Test, SeveralOutputsInterleaved) {
    // Outputs innermost: (0, 1) at sample 0, (1, 0) at sample 1, (0.5, 0.5) at sample 2.
    auto f = Sampled({0, 1, 1, 0, 0.5, 0.5}, {3}, {0, 1, 0, 2});
    // The second output has Range [0, 2], and without Decode its samples are stretched to that
    // Range, so a sample of 0.5 comes out as 1.
    double y[2] = {};
    // Input 0.25 is grid position 0.5, halfway between (0, 1) and (1, 0). Both samples interpolate
    // to 0.5, and the second is then scaled to 1.
    f->EvaluateScalar(0.25, y);
    EXPECT_DOUBLE_EQ(y[0], 0.5);
    EXPECT_DOUBLE_EQ(y[1], 1.0);
    f->EvaluateScalar(1.0, y);
    EXPECT_DOUBLE_EQ(y[0], 0.5);
    EXPECT_DOUBLE_EQ(y[1], 1.0);
}

TEST(FunctionType0Test, CubicOrderFallsBackToLinearForSmallTables) {
    // Init itself rewrites the order field: three samples are too few for cubic and drop to 1,
    // four keep 3. The value at 0.25 confirms it, as position 0.5 gives the plain average of 0 and
    // 1.
    auto three = Sampled({0, 1, 0}, {3}, {0, 1}, 3);
    EXPECT_EQ(three->order, 1);
    EXPECT_DOUBLE_EQ(At(*three, 0.25), 0.5);
    FunctionType0 grid;
    grid.domain = {{0, 1}, {0, 1}};
    grid.range = {0, 1};
    grid.size = {3, 3};
    grid.samples.assign(9, 0.5);
    grid.order = 3;
    grid.Init();
    EXPECT_EQ(grid.order, 1);
    auto four = Sampled({0, 1, 0, 1}, {4}, {0, 1}, 3);
    EXPECT_EQ(four->order, 3);
}

TEST(FunctionType0Test, CubicOvershootIsClippedToTheRange) {
    // Input 0.5 is grid position 2.5, midway between the two samples of 1, where the spline bulges
    // above them.
    const std::vector<double> steps = {0, 0, 1, 1, 0, 0};
    for (const bool withDecode : {false, true}) {
        SCOPED_TRACE(withDecode ? "Decode [0 1]" : "no Decode");
        // Decode [0 1] equals the default taken from the Range, so results must be clipped alike
        // whether or not it is given.
        auto f = Sampled(steps, {6}, {0, 1}, 3,
                         withDecode ? std::vector<std::pair<double, double>>{{0, 1}}
                                    : std::vector<std::pair<double, double>>{});
        bool clippedHigh = false, clippedLow = false;
        for (int i = 0; i <= 100; ++i) {
            const double y = At(*f, i / 100.0);
            EXPECT_GE(y, 0.0);
            EXPECT_LE(y, 1.0);
            clippedHigh = clippedHigh || y == 1.0;
            // The two ends are left out because the samples there are 0 themselves, so a 0 at
            // those inputs would say nothing about clipping.
            clippedLow = clippedLow || (y == 0.0 && i > 0 && i < 100);
        }
        // Between the two equal ones the spline rises above 1, next to the zeros it dips below.
        EXPECT_EQ(At(*f, 0.5), 1.0);
        EXPECT_TRUE(clippedHigh);
        EXPECT_TRUE(clippedLow);
    }
}

TEST(FunctionType0Test, OneInputToAGridTakesTheOtherInputsAtTheirStart) {
    for (int32_t order : {1, 3}) {
        SCOPED_TRACE("order " + std::to_string(order));
        FunctionType0 f;
        f.domain = {{0, 1}, {2, 3}};
        f.range = {0, 1, 0, 1};
        f.size = {5, 4};
        // The grid holds 5 x 4 points with two outputs each, 40 values. The formula scatters them
        // between 0 and 1, starting 0, 0.7, 0.3, 1, so reading from a wrong place is likely to
        // show.
        for (int32_t k = 0; k < 40; ++k)
            f.samples.push_back((k * 7 % 11) / 10.0);
        f.order = order;
        f.Init();
        double scalar[2] = {}, grid[2] = {};
        f.EvaluateScalar(0.3, scalar);
        // 2 is the lower end of the second domain, the value EvaluateScalar has to assume for the
        // input it is not given.
        const double inputs[2] = {0.3, 2};
        f.Evaluate(inputs, grid);
        // Exact equality is asked for: the scalar call must give the very same number as the full
        // one, not just a close one.
        EXPECT_EQ(scalar[0], grid[0]);
        EXPECT_EQ(scalar[1], grid[1]);
    }
}

TEST(FunctionType0Test, IsLinear) {
    // With one input, the samples are held against a straight line with a tolerance of 0.0001:
    // 0.50009 is off by 0.00009 and passes, 0.5002 is off by 0.0002 and fails. A grid with two
    // samples per input passes by its size alone, since the corners 0, 1, 1, 0 lie on no plane.
    struct Case {
        const char* name;
        std::vector<double> samples;
        std::vector<int32_t> size;
        std::vector<std::pair<double, double>> domain;
        bool expected;
    };
    const Case cases[] = {
        {"even steps", {0, 0.25, 0.5, 0.75, 1}, {5}, {{0, 1}}, true},
        {"within 0.0001", {0, 0.25, 0.50009, 0.75, 1}, {5}, {{0, 1}}, true},
        {"beyond 0.0001", {0, 0.25, 0.5002, 0.75, 1}, {5}, {{0, 1}}, false},
        {"two samples", {0.3, 0.9}, {2}, {{0, 1}}, true},
        {"a grid of twos", {0, 1, 1, 0}, {2, 2}, {{0, 1}, {0, 1}}, true},
        {"a grid with a three", {0, 1, 1, 0, 0, 1}, {3, 2}, {{0, 1}, {0, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionType0 f;
        f.domain = c.domain;
        f.range = {0, 1};
        f.size = c.size;
        f.samples = c.samples;
        f.Init();
        EXPECT_EQ(f.IsLinear(), c.expected);
    }
}

TEST(FunctionType0Test, InitErrorsInOrder) {
    // Init looks for missing data first, then for inconsistent counts, then for a bad order. Rows
    // that break two rules at once pin that order, so rearranging the checks changes the message
    // and fails here.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> domain, encode, decode;
        std::vector<double> range;
        std::vector<int32_t> size;
        // Only the number of samples matters to these checks, so each row gives a count and the
        // loop fills in 0.5.
        size_t samples;
        int32_t order;
        const char* message;
    };
    // The size products need more than 32 bits: 65536 x 65536 is 2^32 and the three-input row
    // reaches 2^33. Both would wrap to 0, and two samples would then seem enough for the table.
    // The last two rows are valid and expect no message.
    const Case cases[] = {
        {"no domain", {}, {}, {}, {0, 1}, {2}, 2, 1, "Type 0 function data missing"},
        {"no range", {{0, 1}}, {}, {}, {}, {2}, 2, 1, "Type 0 function data missing"},
        {"no size", {{0, 1}}, {}, {}, {0, 1}, {}, 2, 1, "Type 0 function data missing"},
        {"no samples", {{0, 1}}, {}, {}, {0, 1}, {2}, 0, 1, "Type 0 function data missing"},
        {"missing data before a bad order",
         {{0, 1}},
         {},
         {},
         {},
         {2},
         2,
         2,
         "Type 0 function data missing"},
        {"fewer samples than the grid",
         {{0, 1}},
         {},
         {},
         {0, 1},
         {4},
         3,
         1,
         "Type 0 function data missing"},
        {"a table beyond the limit",
         {{0, 1}, {0, 1}},
         {},
         {},
         {0, 1},
         {65536, 65536},
         2,
         1,
         "Type 0 function data missing"},
        {"a table whose 32-bit product wraps",
         {{0, 1}, {0, 1}, {0, 1}},
         {},
         {},
         {0, 1},
         {65536, 65536, 2},
         2,
         1,
         "Type 0 function data missing"},
        {"encode pairs",
         {{0, 1}},
         {{0, 1}, {0, 1}},
         {},
         {0, 1},
         {2},
         2,
         1,
         "Inconsistent type 0 function data"},
        {"decode pairs",
         {{0, 1}},
         {},
         {{0, 1}, {0, 1}},
         {0, 1},
         {2},
         2,
         1,
         "Inconsistent type 0 function data"},
        {"fewer sizes than inputs",
         {{0, 1}, {0, 1}},
         {},
         {},
         {0, 1},
         {2},
         4,
         1,
         "Inconsistent type 0 function data"},
        {"size 0", {{0, 1}}, {}, {}, {0, 1}, {0}, 2, 1, "Inconsistent type 0 function data"},
        {"odd range", {{0, 1}}, {}, {}, {0, 1, 0}, {2}, 2, 1, "Inconsistent type 0 function data"},
        {"inconsistency before a bad order",
         {{0, 1}},
         {{0, 1}, {0, 1}},
         {},
         {0, 1},
         {2},
         2,
         2,
         "Inconsistent type 0 function data"},
        {"order 2", {{0, 1}}, {}, {}, {0, 1}, {2}, 2, 2, "Invalid type 0 function order"},
        {"order 0", {{0, 1}}, {}, {}, {0, 1}, {2}, 2, 0, "Invalid type 0 function order"},
        {"size 1 is usable", {{0, 1}}, {}, {}, {0, 1}, {1}, 1, 1, ""},
        {"order 3", {{0, 1}}, {{0, 3}}, {{0, 1}}, {0, 1}, {4}, 4, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FunctionType0 f;
        f.domain = c.domain;
        f.encode = c.encode;
        f.decode = c.decode;
        f.range = c.range;
        f.size = c.size;
        f.samples.assign(c.samples, 0.5);
        f.order = c.order;
        EXPECT_EQ(InitError(f), c.message);
    }
}

TEST(FunctionType0Test, ManyInputsWithOneSampleEachEvaluateQuickly) {
    // 63 inputs: only the corners of non-zero weight are visited, not 2^63 of them.
    FunctionType0 f;
    f.domain.assign(63, {0, 1});
    f.range = {0, 1};
    f.size.assign(63, 1);
    // Only the first input has two grid points. At 0.5 it lies midway between 0.25 and 0.75, which
    // gives 0.5; the other 62 inputs have a single point and nothing to interpolate.
    f.size[0] = 2;
    f.samples = {0.25, 0.75};
    f.Init();
    std::vector<double> inputs(63, 0.5);
    double y = 0;
    f.Evaluate(inputs.data(), &y);
    EXPECT_DOUBLE_EQ(y, 0.5);
    // 63 inputs are accepted and 64 are refused, although a table with one sample per input would
    // need just one value.
    FunctionType0 tooMany;
    tooMany.domain.assign(64, {0, 1});
    tooMany.range = {0, 1};
    tooMany.size.assign(64, 1);
    tooMany.samples = {0.5};
    EXPECT_EQ(InitError(tooMany), "Inconsistent type 0 function data");
}

// One function from a reference script with its queries; expected[q] holds the outputs for
// queries[q]. The domain is a flat list of lower and upper ends, two per input, and only the
// multilinear test reads it. The output count stays 1 when the script does not print one.
struct GridCase {
    int32_t inputs = 0;
    int32_t outputs = 1;
    std::vector<int32_t> sizes;
    std::vector<double> domain;
    std::vector<double> samples;
    std::vector<std::vector<double>> queries;
    std::vector<std::vector<double>> expected;
};

// Reads the case blocks both reference scripts print.
std::vector<GridCase> ReadGridCases(const std::string& text) {
    // A line "case 2 1" opens a record with two inputs and one output, and the lines after it fill
    // that record until the next "case". Lines before the first case and lines with an unknown
    // first word are skipped.
    std::vector<GridCase> cases;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without a line break still counts: its end is the end of the text, and the
        // next start then lies beyond it and ends the loop.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::vector<std::string> words = Words(text.substr(start, end - start));
        start = end + 1;
        if (words.empty())
            continue;
        if (words[0] == "case") {
            cases.emplace_back();
            cases.back().inputs = int32_t(ParseNumber(words.at(1)));
            if (words.size() > 2)
                cases.back().outputs = int32_t(ParseNumber(words[2]));
        } else if (cases.empty()) {
            continue;
        } else if (words[0] == "sizes") {
            for (double v : ParseNumbers(words, 1, words.size()))
                cases.back().sizes.push_back(int32_t(v));
        } else if (words[0] == "domain") {
            cases.back().domain = ParseNumbers(words, 1, words.size());
        } else if (words[0] == "samples") {
            cases.back().samples = ParseNumbers(words, 1, words.size());
        } else if (words[0] == "query") {
            // Numbers before the word "expect" are inputs, those after it outputs. In "query 0.2
            // 0.7 expect 0.4" the split is at word 3, so words 1 and 2 are the query and word 4 is
            // the expected result.
            size_t split = 1;
            while (split < words.size() && words[split] != "expect")
                ++split;
            cases.back().queries.push_back(ParseNumbers(words, 1, split));
            cases.back().expected.push_back(ParseNumbers(words, split + 1, words.size()));
        }
    }
    return cases;
}

bool NumPyAvailable() {
    // The import is tried only when the interpreter was found, and NumPy counts as present if that
    // command exits with status 0.
    return testtools::ToolAvailable(kPython) &&
           std::system((std::string(kPython) + " -c 'import numpy'").c_str()) == 0;
}

TEST(FunctionType0Test, MultilinearMatchesNumPy) {
    QZV_NEED(NumPyAvailable(), "python3-numpy");
    const std::vector<GridCase> cases = ReadGridCases(
        RunCommand(std::string(kPython) + " " QZV_SOURCE_DIR
                                          "/tests/graphics/functions/multilinear_reference.py 70"));
    // A fixed case count makes a script that printed nothing, or stopped early, fail here; the
    // loop below would otherwise pass without checking anything.
    ASSERT_EQ(cases.size(), 12u);
    for (size_t c = 0; c < cases.size(); ++c) {
        const GridCase& grid = cases[c];
        SCOPED_TRACE("case " + std::to_string(c) + " with " + std::to_string(grid.inputs) +
                     " inputs");
        FunctionType0 f;
        for (int32_t j = 0; j < grid.inputs; ++j)
            f.domain.emplace_back(grid.domain.at(2 * j), grid.domain.at(2 * j + 1));
        f.size = grid.sizes;
        // The reference samples lie in [-1, 1]: Decode [0 1] passes them through the Range.
        f.samples = grid.samples;
        // Without Decode, the Range [-1, 1] would turn a sample s into 2s - 1, so that -0.5 would
        // become -2 and be clipped to -1. The explicit [0 1] keeps the samples as they are.
        for (int32_t i = 0; i < grid.outputs; ++i) {
            f.range.insert(f.range.end(), {-1, 1});
            f.decode.emplace_back(0, 1);
        }
        f.Init();
        // One buffer with a slot per output, reused by all queries, since Evaluate writes every
        // output in a single call.
        std::vector<double> y(size_t(grid.outputs));
        for (size_t q = 0; q < grid.queries.size(); ++q) {
            f.Evaluate(grid.queries[q].data(), y.data());
            for (int32_t i = 0; i < grid.outputs; ++i)
                EXPECT_NEAR(y[size_t(i)], grid.expected[q].at(size_t(i)), 1e-12)
                    << "query " << q << " output " << i;
        }
    }
}

TEST(FunctionType0Test, CubicMatchesNumPySpline) {
    QZV_NEED(NumPyAvailable(), "python3-numpy");
    const std::vector<GridCase> cases = ReadGridCases(RunCommand(
        std::string(kPython) + " " QZV_SOURCE_DIR "/tests/graphics/functions/cubic_reference.py"));
    ASSERT_EQ(cases.size(), 6u);
    for (size_t c = 0; c < cases.size(); ++c) {
        const GridCase& grid = cases[c];
        SCOPED_TRACE("case " + std::to_string(c) + " with " + std::to_string(grid.inputs) +
                     " inputs");
        FunctionType0 f;
        // Unlike the multilinear cases, these use [0, 1] for every input and have a single output,
        // so the domain is set here and not taken from the script.
        f.domain.assign(size_t(grid.inputs), {0, 1});
        f.size = grid.sizes;
        f.samples = grid.samples;
        // Cubic results are clipped to this Range, so the script's expected values have to stay
        // within [0, 1] as well, even where the spline itself overshoots.
        f.range = {0, 1};
        f.order = 3;
        f.Init();
        for (size_t q = 0; q < grid.queries.size(); ++q) {
            double y = -1;
            f.Evaluate(grid.queries[q].data(), &y);
            // The tolerance of 1e-9 leaves the spline more room for rounding than the 1e-12 used
            // for multilinear results.
            EXPECT_NEAR(y, grid.expected[q].at(0), 1e-9) << "query " << q;
        }
    }
}

} // namespace

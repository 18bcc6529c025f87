/*
 * Runs the converters between gray, RGB, CMYK and the identity spaces on small literal tables and
 * compares the results with expected numbers. Most tests loop over rows that pair a factory with
 * its input and answer, and build a fresh converter for each row. Transfer functions, undercolour
 * removal and black generation are handed over as pointers to the function objects below, which
 * live as long as the program. Two tests chain converters and check what the later steps get to
 * see. The tests of the direct and four-a-step paths for gray compare buffers byte by byte; they
 * flip static switches, which have to be on again when a test ends.
 */
#include "graphics/colour/GCDeviceConverters.h"
#include "graphics/colour/GCMultiStepConverter.h"
#include "tests/graphics/colour/ColourTestFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using colourtest::LambdaFunction;

namespace {

// At 0.5 the square tells apart no application (0.5), one (0.25) and two (0.0625), so a function
// applied twice shows in the result.
LambdaFunction gSquare([](double x) { return x * x; });
LambdaFunction gZero([](double) { return 0.0; });
LambdaFunction gHalf([](double x) { return x / 2; });
LambdaFunction gInvert([](double x) { return 1 - x; });
// Leaves the range 0 to 1 on purpose: 4 * 0.5 is 2 and 4 * 0.4 is 1.6, which the converters have
// to clamp.
LambdaFunction gQuadruple([](double x) { return 4 * x; });
LambdaFunction gNotANumber([](double) { return std::nan(""); });

// One row of the conversion table. An empty transfer list means no transfer functions. A null
// undercolorRemoval or blackGeneration means the black amount itself is used, not zero; a row that
// wants zero passes gZero.
struct ConvertCase {
    const char* name;
    // The factory returns a new object that the caller owns; the tests put it straight into a
    // unique_ptr.
    std::function<GCConverter*()> make;
    std::vector<double> input;
    // Pointers are borrowed, and a null entry leaves its component as it is.
    std::vector<GFunction*> transfer;
    GFunction* undercolorRemoval;
    GFunction* blackGeneration;
    std::vector<double> expected;
};

GTable<double> ToTable(const std::vector<double>& values) {
    return GTable<double>(values.data(), int32_t(values.size()));
}

// Null entries and the number of functions pass through unchanged, since both carry meaning: the
// rows below use one function, two, and four with gaps.
GCTransferTable ToTransfer(const std::vector<GFunction*>& functions) {
    return GCTransferTable(functions.data(), int32_t(functions.size()));
}

// The count is asserted first so that the loop can't index past the expected values. That ASSERT
// only leaves this helper; the calling test goes on. The tolerance is needed because sums such as
// 1 - (0.2 + 0.1) are not exact in binary.
void ExpectValues(const GTable<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.GetCount(), int32_t(expected.size()));
    for (int32_t i = 0; i < actual.GetCount(); ++i)
        EXPECT_NEAR(actual[i], expected[size_t(i)], 1e-12) << "value " << i;
}

// Turns a type into a factory, so that rows of different converters fit in one vector. T must have
// a default constructor and convert by pointer to GCConverter.
template <typename T>
std::function<GCConverter*()> Maker() {
    return [] { return new T; };
}

} // namespace

TEST(GCDeviceConverters, ConvertByTheDeviceFormulas) {
    // CMYK to RGB is 1 - min(1, ink + k), so 0.9 + 0.6 gives 0 and not -0.5. CMYK to gray takes
    // 0.3, 0.59 and 0.11 of the inks plus all of k from 1. A transfer function acts on CMYK
    // through the complement, 1 - f(1 - x): the square turns 0.5 into 0.75 and leaves an ink of 0
    // at 0. A single function serves every component; of four, gray takes the last and RGB the
    // first three.
    const std::vector<ConvertCase> cases = {
        {"cmyk to rgb",
         Maker<GCCMYKToRGB>(),
         {0.2, 0.3, 0.4, 0.1},
         {},
         nullptr,
         nullptr,
         {0.7, 0.6, 0.5}},
        {"cmyk to rgb, sums past 1",
         Maker<GCCMYKToRGB>(),
         {0.9, 0.5, 0, 0.6},
         {},
         nullptr,
         nullptr,
         {0, 0, 0.4}},
        {"rgb to cmyk",
         Maker<GCRGBToCMYK>(),
         {0.2, 0.4, 0.6},
         {},
         nullptr,
         nullptr,
         {0.4, 0.2, 0, 0.4}},
        {"rgb to cmyk, white and black",
         Maker<GCRGBToCMYK>(),
         {1, 1, 1, 0, 0, 0},
         {},
         nullptr,
         nullptr,
         {0, 0, 0, 0, 0, 0, 0, 1}},
        {"rgb to cmyk, no black generated",
         Maker<GCRGBToCMYK>(),
         {0.2, 0.2, 0.2},
         {},
         nullptr,
         &gZero,
         {0, 0, 0, 0}},
        {"rgb to cmyk, half undercolour removed",
         Maker<GCRGBToCMYK>(),
         {0.2, 0.4, 0.6},
         {},
         &gHalf,
         nullptr,
         {0.6, 0.4, 0.2, 0.4}},
        {"rgb to cmyk, black generation clamped",
         Maker<GCRGBToCMYK>(),
         {0.5, 0.5, 0.5},
         {},
         nullptr,
         &gQuadruple,
         {0, 0, 0, 1}},
        {"rgb to cmyk, removal clamped",
         Maker<GCRGBToCMYK>(),
         {0.2, 0.4, 0.6},
         {},
         &gQuadruple,
         nullptr,
         {0, 0, 0, 0.4}},
        {"cmyk to gray, sum clipped",
         Maker<GCCMYKToGray>(),
         {0.5, 0.5, 0.5, 0.5, 0, 0, 0, 0},
         {},
         nullptr,
         nullptr,
         {0, 1}},
        {"cmyk to gray, weights",
         Maker<GCCMYKToGray>(),
         {0.1, 0.2, 0.3, 0.1},
         {},
         nullptr,
         nullptr,
         {1 - (0.03 + 0.118 + 0.033 + 0.1)}},
        {"rgb to gray, weights",
         Maker<GCRGBToGray>(),
         {1, 0, 0, 0, 1, 0, 0, 0, 1},
         {},
         nullptr,
         nullptr,
         {0.3, 0.59, 0.11}},
        {"gray to rgb",
         Maker<GCGrayToRGB>(),
         {0.25, 1},
         {},
         nullptr,
         nullptr,
         {0.25, 0.25, 0.25, 1, 1, 1}},
        {"gray to cmyk takes any count",
         Maker<GCGrayToCMYK>(),
         {0, 0.25, 0.5, 0.75, 1},
         {},
         nullptr,
         nullptr,
         {0, 0, 0, 1, 0, 0, 0, 0.75, 0, 0, 0, 0.5, 0, 0, 0, 0.25, 0, 0, 0, 0}},
        {"gray to gray copies",
         Maker<GCGrayToGray>(),
         {0.3, 0.7},
         {},
         nullptr,
         nullptr,
         {0.3, 0.7}},
        // Transfer functions act on the source before the conversion.
        {"cmyk transfer on complements",
         Maker<GCCMYKToCMYK>(),
         {0.5, 0.5, 0.5, 0.5},
         {&gSquare},
         nullptr,
         nullptr,
         {0.75, 0.75, 0.75, 0.75}},
        {"cmyk transfer per component",
         Maker<GCCMYKToCMYK>(),
         {0.5, 0.5, 0.5, 0.5},
         {&gSquare, nullptr, nullptr, &gInvert},
         nullptr,
         nullptr,
         {0.75, 0.5, 0.5, 0.5}},
        {"gray transfer of four uses the fourth",
         Maker<GCGrayToGray>(),
         {0.5},
         {&gZero, &gZero, &gZero, &gSquare},
         nullptr,
         nullptr,
         {0.25}},
        {"gray transfer of two applies nothing",
         Maker<GCGrayToGray>(),
         {0.5},
         {&gZero, &gZero},
         nullptr,
         nullptr,
         {0.5}},
        {"rgb transfer of four skips the fourth",
         Maker<GCRGBToRGB>(),
         {0.5, 0.5, 0.5},
         {&gSquare, nullptr, &gZero, &gZero},
         nullptr,
         nullptr,
         {0.25, 0.5, 0}},
        {"rgb transfer before cmyk",
         Maker<GCRGBToCMYK>(),
         {0.5, 0.5, 0.5},
         {&gSquare},
         nullptr,
         nullptr,
         {0, 0, 0, 0.75}},
        {"gray transfer before rgb",
         Maker<GCGrayToRGB>(),
         {0.5},
         {&gSquare},
         nullptr,
         nullptr,
         {0.25, 0.25, 0.25}},
        {"cmyk transfer before rgb",
         Maker<GCCMYKToRGB>(),
         {0.5, 0, 0, 0},
         {&gSquare},
         nullptr,
         nullptr,
         {0.25, 1, 1}},
        {"identity copies",
         Maker<GCLabIdentity>(),
         {50, 10, -10},
         {&gZero},
         nullptr,
         nullptr,
         {50, 10, -10}},
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GCConverter> converter(c.make());
        // Starts with a stale value: if Convert appended instead of replacing, the count check
        // would fail.
        GTable<double> output{9.0};
        converter->Convert(ToTable(c.input), ToTransfer(c.transfer), c.undercolorRemoval,
                           c.blackGeneration, output);
        ExpectValues(output, c.expected);
        // Running again gives the same: converters keep nothing between calls.
        GTable<double> again;
        converter->Convert(ToTable(c.input), ToTransfer(c.transfer), c.undercolorRemoval,
                           c.blackGeneration, again);
        ExpectValues(again, c.expected);
    }
}

// A converter whose source colours have three or four values refuses a table that ends inside a
// colour, and it does so before changing the output. Gray sources are not listed, because each
// single value is a whole colour there.
TEST(GCDeviceConverters, PartialColoursRaiseAndLeaveTheOutput) {
    const std::vector<std::pair<const char*, std::function<GCConverter*()>>> needWhole = {
        {"rgb to gray", Maker<GCRGBToGray>()}, {"rgb to rgb", Maker<GCRGBToRGB>()},
        {"rgb to cmyk", Maker<GCRGBToCMYK>()}, {"cmyk to gray", Maker<GCCMYKToGray>()},
        {"cmyk to rgb", Maker<GCCMYKToRGB>()}, {"cmyk to cmyk", Maker<GCCMYKToCMYK>()},
    };
    // Five values are one RGB colour and two left over, or one CMYK colour and one left over. A
    // converter that wrote colour by colour would have replaced the output before it met the
    // incomplete one.
    const GTable<double> five{0.1, 0.2, 0.3, 0.4, 0.5};
    for (const auto& [name, make] : needWhole) {
        SCOPED_TRACE(name);
        std::unique_ptr<GCConverter> converter(make());
        // Two values that no conversion of the input gives, so any write or resize shows in the
        // check after the catch.
        GTable<double> output{7.0, 8.0};
        try {
            converter->Convert(five, GCTransferTable(), nullptr, nullptr, output);
            // Reached only if Convert returns normally; the failure is recorded and the output is
            // still checked.
            ADD_FAILURE() << "no exception";
        } catch (const GCSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1200006);
        }
        ExpectValues(output, {7, 8});
    }
}

// Converters within one space have an effect only when there are transfer functions, those between
// spaces in either case, and the identities in neither. The answer goes by the table and not by
// the outcome: two entries count for gray to gray, although the conversion rows show that gray
// applies nothing from a table of two.
TEST(GCDeviceConverters, HasEffectOnlyWhereTheValuesCanChange) {
    // Returns its input unchanged, so a true answer below must come from the presence of the
    // entries and not from what they compute.
    LambdaFunction f([](double x) { return x; });
    const GCTransferTable none;
    const GCTransferTable two{&f, &f};
    struct Case {
        const char* name;
        std::function<GCConverter*()> make;
        bool withoutTransfer;
        bool withTwoEntries;
    };
    const Case cases[] = {
        {"gray to gray", Maker<GCGrayToGray>(), false, true},
        {"rgb to rgb", Maker<GCRGBToRGB>(), false, true},
        {"cmyk to cmyk", Maker<GCCMYKToCMYK>(), false, true},
        {"gray to rgb", Maker<GCGrayToRGB>(), true, true},
        {"rgb to cmyk", Maker<GCRGBToCMYK>(), true, true},
        {"cal gray identity", Maker<GCCalGrayIdentity>(), false, false},
        {"cal rgb identity", Maker<GCCalRGBIdentity>(), false, false},
        {"lab identity", Maker<GCLabIdentity>(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GCConverter> converter(c.make());
        EXPECT_EQ(converter->HasEffect(none), c.withoutTransfer);
        EXPECT_EQ(converter->HasEffect(two), c.withTwoEntries);
    }
}

// Input and output may be one table. Here four values shrink to three and each result needs the
// fourth input, as in 0.7 = 1 - (0.2 + 0.1), so the input must not be overwritten or cut before it
// has been read.
TEST(GCDeviceConverters, SameTableForInputAndOutput) {
    GTable<double> values{0.2, 0.3, 0.4, 0.1};
    GCCMYKToRGB().Convert(values, GCTransferTable(), nullptr, nullptr, values);
    ExpectValues(values, {0.7, 0.6, 0.5});
    GTable<double> gray{0.5};
    // The square is applied once, in place: 0.5 becomes 0.25.
    GCGrayConverter().Apply(gray, gray, GCTransferTable{&gSquare});
    ExpectValues(gray, {0.25});
}

// The gray converters write into the caller's buffer what Convert writes, to the bit (values
// beyond the ends and NaN included), for colours without transfer functions and their own
// output count; with transfer functions, other counts or the direct path switched off they
// answer false and leave the buffer alone.
TEST(GCDeviceConverters, GrayColorsDirectlyAsConvertWritesThem) {
    struct Case {
        const char* name;
        std::function<GCConverter*()> make;
        // Values written for each gray; the buffer lengths and the last argument of ConvertColors
        // follow from it.
        int32_t outputs;
    };
    const Case cases[] = {
        {"gray to gray", [] { return new GCGrayToGray(); }, 1},
        {"gray to RGB", [] { return new GCGrayToRGB(); }, 3},
        {"gray to CMYK", [] { return new GCGrayToCMYK(); }, 4},
    };
    // Nine grays, so that count / 3 in the refused call below still describes whole colours that
    // lie within this input.
    const std::vector<double> input = {0.0, 1.0, 0.25, 0.7, -0.5, 1.5, std::nan(""), 1e-300, 0.1};
    const int32_t count = int32_t(input.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GCConverter> converter(c.make());
        GTable<double> expected;
        converter->Convert(ToTable(input), GCTransferTable(), nullptr, nullptr, expected);
        ASSERT_EQ(expected.GetCount(), count * c.outputs);
        // Filled with a number that is not among the inputs, so that a slot the direct path skips
        // differs from the expected table.
        std::vector<double> direct(size_t(count * c.outputs), -2.0);
        // True means the buffer has been filled. This is an ASSERT because comparing an unfilled
        // buffer would only add noise.
        ASSERT_TRUE(converter->ConvertColors(input.data(), 1, count, GCTransferTable(),
                                             direct.data(), c.outputs));
        // Bytes are compared and not doubles: NaN is unequal to itself and -0.0 equals 0.0, so ==
        // would reject one right answer and accept one wrong one.
        EXPECT_EQ(
            std::memcmp(direct.data(), expected.GetElements(), direct.size() * sizeof(double)), 0);
        // No colours is a request that succeeds, even with a null output pointer.
        EXPECT_TRUE(
            converter->ConvertColors(input.data(), 1, 0, GCTransferTable(), nullptr, c.outputs));

        const std::vector<double> untouched(direct.size(), -2.0);
        // One buffer goes through all four refusals and is compared once at the end, so a write by
        // any of them is caught.
        std::vector<double> refused = untouched;
        EXPECT_FALSE(converter->ConvertColors(input.data(), 1, count, GCTransferTable{&gSquare},
                                              refused.data(), c.outputs));
        // The buffer has room for c.outputs values a gray only, so a converter that accepted one
        // more would write beyond its end.
        EXPECT_FALSE(converter->ConvertColors(input.data(), 1, count, GCTransferTable(),
                                              refused.data(), c.outputs + 1));
        // Three values a colour is not gray input, so the stride alone must lead to a refusal.
        EXPECT_FALSE(converter->ConvertColors(input.data(), 3, count / 3, GCTransferTable(),
                                              refused.data(), c.outputs));
        // The switch is static and holds for the whole program. Between here and the call that
        // turns it on again only EXPECT is used, since an ASSERT would return early and leave it
        // off for later tests.
        GCGrayConverter::SetDirectColors(false);
        EXPECT_FALSE(converter->ConvertColors(input.data(), 1, count, GCTransferTable(),
                                              refused.data(), c.outputs));
        GCGrayConverter::SetDirectColors(true);
        EXPECT_EQ(refused, untouched);
    }
}

// The first chain takes 0.5 to 0.25 by the square, to 0.25 three times, then to complements of
// 0.75 that all move into black. If the RGB step squared again, black would be 0.9375; if gZero
// reached the last step, black would be 0.
TEST(GCMultiStepConverter, OnlyTheFirstStepSeesTheFunctions) {
    // Steps run in the order they are appended, and each one's output space must be the next one's
    // source space.
    GCConverterSteps steps;
    steps.Append(GSmartPtr<GCConverter>(new GCGrayToRGB));
    steps.Append(GSmartPtr<GCConverter>(new GCRGBToRGB));
    steps.Append(GSmartPtr<GCConverter>(new GCRGBToCMYK));
    GCMultiStepConverter chain(steps);
    GTable<double> output;
    // The square applies once, on gray; black generation never reaches the CMYK step.
    chain.Convert(GTable<double>{0.5}, GCTransferTable{&gSquare}, nullptr, &gZero, output);
    ExpectValues(output, {0, 0, 0, 0.75});

    // Two steps in place of three, with the functions withheld from the last step just the same:
    // black stays 0.5. The output still holds the four values of the first chain and must be
    // replaced.
    GCConverterSteps two;
    two.Append(GSmartPtr<GCConverter>(new GCRGBToRGB));
    two.Append(GSmartPtr<GCConverter>(new GCRGBToCMYK));
    GCMultiStepConverter shortChain(two);
    shortChain.Convert(GTable<double>{0.5, 0.5, 0.5}, GCTransferTable{}, nullptr, &gZero, output);
    ExpectValues(output, {0, 0, 0, 0.5});
}

TEST(GCMultiStepConverter, EffectAndEmptyChains) {
    // Braces are needed here: with parentheses the line would declare a function and not an
    // object.
    GCMultiStepConverter empty{GCConverterSteps()};
    EXPECT_FALSE(empty.HasEffect(GCTransferTable()));
    GTable<double> output;
    // Without steps the input is copied, whatever number of values it has.
    empty.Convert(GTable<double>{0.1, 0.2}, GCTransferTable(), nullptr, nullptr, output);
    ExpectValues(output, {0.1, 0.2});

    // Lab identity has no effect even with functions, as the table of answers above shows, so the
    // true answer at the end can't be the first step's alone.
    GCConverterSteps identities;
    identities.Append(GSmartPtr<GCConverter>(new GCLabIdentity));
    identities.Append(GSmartPtr<GCConverter>(new GCGrayToGray));
    GCMultiStepConverter chain(identities);
    EXPECT_FALSE(chain.HasEffect(GCTransferTable()));
    EXPECT_TRUE(chain.HasEffect(GCTransferTable{&gSquare}));
}

// A NaN slips through a clamp written with plain comparisons, because each comparison with it is
// false. Here it comes from the transfer, the removal and the generation at once, and still may
// not reach the output.
TEST(GCDeviceConverters, FunctionsGivingNoNumberWriteNoNumber) {
    const GCTransferTable transfer{&gNotANumber};
    const std::vector<std::pair<const char*, std::function<GCConverter*()>>> converters = {
        {"gray to rgb", Maker<GCGrayToRGB>()},
        {"rgb to cmyk", Maker<GCRGBToCMYK>()},
        {"cmyk to rgb", Maker<GCCMYKToRGB>()},
    };
    for (const auto& [name, make] : converters) {
        SCOPED_TRACE(name);
        std::unique_ptr<GCConverter> converter(make());
        GTable<double> output;
        // Twelve values are whole colours for sources of one, three and four components, so the
        // same input suits all three converters.
        converter->Convert(GTable<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 0, 0.5},
                           transfer, &gNotANumber, &gNotANumber, output);
        // An empty output would let the loop below pass without checking a value.
        ASSERT_GT(output.GetCount(), 0);
        for (int32_t i = 0; i < output.GetCount(); ++i)
            EXPECT_TRUE(std::isfinite(output[i])) << "value " << i;
    }
}

// The CMYK of grays written four grays a step gives the values written gray by gray, bit for
// bit, through ConvertColors and Convert: counts that end at every place of a step, grays at
// and past both ends, -0, NaN and the smallest numbers. Grays in the buffer the values go to,
// where the values of the second gray on overwrite them, are left to the gray-by-gray loop (read
// four at a time they would give other values).
TEST(GCDeviceConverters, GrayToCMYKFourAStepWritesTheValuesOfGrayByGray) {
    // The hexadecimal entries are the largest double below 1 and the smallest one above 0, where a
    // rounding difference between the two ways of computing would show.
    const double grays[] = {0.0,  1.0, 0.25, 0.7,         -0.5,      1.5,   std::nan(""), 1e-300,
                            -0.0, 0.1, 1e-5, 1 - 0x1p-53, 0x1p-1074, 0.999, 0.5,          0.3};
    GCGrayToCMYK converter;
    // Running through 1 to 16 ends a step of four with each possible remainder; a count of 6, for
    // example, is one full step and two grays over.
    for (int32_t count = 1; count <= int32_t(std::size(grays)); ++count) {
        SCOPED_TRACE("count " + std::to_string(count));
        const std::vector<double> input(grays, grays + count);
        // Each pair is indexed by the bool of the loop below: 0 holds gray by gray, 1 holds four a
        // step.
        std::vector<double> values[2];
        GTable<double> tables[2];
        std::vector<double> inPlace[2];
        for (const bool four : {false, true}) {
            GCGrayToCMYK::SetFourLaneValues(four);
            // One slot more than the values need. It keeps its -2.0 unless the last step writes
            // beyond the final colour.
            values[four].assign(size_t(4 * count) + 1, -2.0);
            ASSERT_TRUE(converter.ConvertColors(input.data(), 1, count, GCTransferTable(),
                                                values[four].data(), 4));
            converter.Convert(ToTable(input), GCTransferTable(), nullptr, nullptr, tables[four]);
            // The grays where the values of the second gray on go.
            inPlace[four].assign(size_t(4 * count) + 4, -2.0);
            std::copy(input.begin(), input.end(), inPlace[four].begin() + 4);
            ASSERT_TRUE(converter.ConvertColors(inPlace[four].data() + 4, 1, count,
                                                GCTransferTable(), inPlace[four].data(), 4));
        }
        GCGrayToCMYK::SetFourLaneValues(true);
        EXPECT_EQ(values[1].back(), -2.0) << "a value written past the colours";
        EXPECT_EQ(std::memcmp(values[0].data(), values[1].data(), values[0].size() * 8), 0);
        ASSERT_EQ(tables[0].GetCount(), tables[1].GetCount());
        ASSERT_EQ(tables[1].GetCount(), 4 * count);
        EXPECT_EQ(std::memcmp(tables[0].GetElements(), tables[1].GetElements(),
                              size_t(tables[0].GetCount()) * 8),
                  0);
        // ConvertColors and Convert have to agree too. The length comes from the count, since
        // values holds the extra slot and the table does not.
        EXPECT_EQ(std::memcmp(tables[1].GetElements(), values[1].data(), size_t(4 * count) * 8), 0);
        EXPECT_EQ(std::memcmp(inPlace[0].data(), inPlace[1].data(), inPlace[0].size() * 8), 0);
    }
}

// The CMYK of grays written four grays a step leaves the buffer as gray by gray does wherever
// the values fall about the grays: before them, after them, touching either end, and overlapping
// them in part or whole from either side (the values starting at the grays themselves too).
TEST(GCDeviceConverters, GrayToCMYKFourAStepMatchesGrayByGrayWhereverTheValuesFall) {
    // The converter keeps nothing between the calls; only the static switch differs between the
    // two runs.
    GCGrayToCMYK converter;
    // Counts below one step, of whole steps (4 and 8) and of whole steps with a remainder (5, 9
    // and 13).
    for (const int32_t count : {1, 2, 3, 4, 5, 8, 9, 13}) {
        const int32_t span = 4 * count;
        // Leaves room in front for the lowest offset: with one gray, span is 4, the gray sits at
        // slot 6 and offset -5 puts the first value at slot 1.
        const int32_t grays = span + 2;
        // Leaves slots free behind the highest offset as well: with one gray there are 15 slots,
        // and offset 2 ends at slot 11.
        const size_t size = size_t(grays + span + count + 4);
        // At -span the values end right where the grays begin, and at count they begin right after
        // the last gray. One step further on each side leaves a gap, and everything between
        // overlaps.
        for (int32_t offset = -(span + 1); offset <= count + 1; ++offset) {
            SCOPED_TRACE("count " + std::to_string(count) + ", values at " +
                         std::to_string(offset) + " from the grays");
            std::vector<double> buffers[2];
            for (const bool four : {false, true}) {
                GCGrayToCMYK::SetFourLaneValues(four);
                std::vector<double>& buffer = buffers[four];
                buffer.assign(size, -2.0);
                // The grays 0.0625, 0.1875, 0.3125 and so on are all different and exact in
                // binary, so reading the wrong one changes the bytes. From the ninth on they lie
                // above 1.
                for (int32_t i = 0; i < count; ++i)
                    buffer[size_t(grays + i)] = 0.125 * double(i + 1) - 0.0625;
                ASSERT_TRUE(converter.ConvertColors(buffer.data() + grays, 1, count,
                                                    GCTransferTable(),
                                                    buffer.data() + grays + offset, 4));
            }
            GCGrayToCMYK::SetFourLaneValues(true);
            // The whole buffer is compared, the slots around the grays and values included, so a
            // stray write counts as a difference.
            EXPECT_EQ(std::memcmp(buffers[0].data(), buffers[1].data(), size * 8), 0);
        }
    }
}

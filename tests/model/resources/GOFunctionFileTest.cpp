// Functions of every type read from a file that pikepdf wrote (make_function_fixtures.py),
// evaluated at the points that file lists with the values computed there from the published
// formulas of each type.
#include "model/resources/GOFunction.h"

#include "core/text/GBuffer.h"
#include "graphics/functions/GSampledFunction.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GOFunctionType0.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofunctionfiletest {

namespace {

using pikepdffixtures::PathOf;

// One line of the case file, split at '|'. A mode of "grid" picks EvaluateAtGridPoint and any
// other text picks Evaluate. The expected text holds either the output numbers or, after a leading
// '!', the failure that Outcome should name.
struct FileCase {
    std::string name;
    std::string mode;
    std::vector<double> inputs;
    std::string expected;
};

// Parsing stops at the first token that is no number, so empty text gives an empty vector and "1 x
// 2" gives just 1.
std::vector<double> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> values;
    double value = 0;
    while (in >> value)
        values.push_back(value);
    return values;
}

std::vector<FileCase> ReadCases(const std::string& path) {
    std::ifstream in(path);
    std::vector<FileCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '|'))
            fields.push_back(field);
        // getline yields no field after a trailing '|', so "A|eval|0.5|" splits into three.
        // Padding with empty strings keeps the indexing below in bounds, and an empty expected
        // text then means no outputs.
        fields.resize(4);
        cases.push_back({fields[0], fields[1], Numbers(fields[2]), fields[3]});
    }
    return cases;
}

class GOFunctionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        pikepdffixtures::WriteFixtures("tests/model/resources/make_function_fixtures.py", mFolder);
        // A fatal failure inside WriteFixtures only returns from that helper, so SetUp has to look
        // for it itself before it opens a file that may not exist.
        if (HasFatalFailure() || IsSkipped())
            return;
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc = GADocFactory::GetDefault()->OpenDocument(PathOf(mFolder->Path("functions.pdf")),
                                                        GBuffer(), true);
        mFunctions = mDoc.GetRoot().GetDict("QzvFunctions");
    }
    void TearDown() override {
        // The factory goes first, since its functions keep objects of the document that is closed
        // next. TearDown also runs after SetUp gave up early, which is why mDoc is tested.
        GOObjectFactory::SetInstance(nullptr);
        if (mDoc.IsValid())
            mDoc.Close();
    }

    GOFunction* Function(const std::string& name) {
        GName key;
        key.Assign(GBuffer(name.c_str()));
        return GOObjectFactory::Instance()->GetFunction(mFunctions.Get(key));
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mDoc;
    GADict mFunctions;
};

// Runs the evaluation and answers the outcome as the cases write it: the values, or !id.
std::string Outcome(GOFunction& function, const FileCase& c, std::vector<double>& values) {
    GTable<double> input;
    for (const double x : c.inputs)
        input.Append(x);
    GTable<double> output;
    try {
        // The static_cast checks nothing at run time, so the case file may use "grid" only with
        // sampled functions.
        if (c.mode == "grid")
            static_cast<GOFunctionType0&>(function).EvaluateAtGridPoint(input, output);
        else
            function.Evaluate(input, output);
    } catch (const GAExWrongObjectType&) {
        return "!wrong";
    } catch (const GOSimpleException& e) {
        return "!" + std::to_string(e.GetErrorId());
    }
    // Outputs are copied only once the evaluation has returned, so values stays as it was after a
    // failure.
    for (int32_t i = 0; i < output.GetCount(); ++i)
        values.push_back(output[i]);
    return "values";
}

TEST_F(GOFunctionFileTest, EvaluatesAsThePublishedFormulasSay) {
    const std::vector<FileCase> cases = ReadCases(mFolder->Path("cases.txt"));
    // A case file that could not be opened reads as no cases, and the loop would then pass without
    // testing anything.
    ASSERT_GT(cases.size(), 50u);
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name + " " + c.mode + " at " + [&] {
            std::ostringstream text;
            for (const double x : c.inputs)
                text << x << ' ';
            return text.str();
        }());
        GOFunction* function = nullptr;
        try {
            function = Function(c.name);
        } catch (const GAException& e) {
            ADD_FAILURE() << "the factory refused it: " << e.GetErrorId();
            continue;
        }
        ASSERT_NE(function, nullptr);
        std::vector<double> values;
        const std::string outcome = Outcome(*function, c, values);
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with '!'.
        if (c.expected.rfind('!', 0) == 0) {
            EXPECT_EQ(outcome, c.expected);
            // A failed load keeps nothing: the next try fails the same way.
            std::vector<double> again;
            EXPECT_EQ(Outcome(*function, c, again), c.expected);
            continue;
        }
        ASSERT_EQ(outcome, "values");
        const std::vector<double> expected = Numbers(c.expected);
        ASSERT_EQ(values.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(values[i], expected[i], 1e-9) << "output " << i;
    }
}

TEST_F(GOFunctionFileTest, FactoryRefusesOtherFunctionTypes) {
    // The refusal comes from the lookup itself, before anything is evaluated.
    for (const char* name : {"FType1", "FType5", "FNoType"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Function(name), GAExWrongObjectType);
    }
}

TEST_F(GOFunctionFileTest, SampledFunctionsReadTheirTables) {
    struct Case {
        const char* name;
        std::vector<int32_t> size;
        int32_t order;
        int32_t bits;
        std::vector<double> firstSamples;
    };
    // firstSamples lists the whole table, because the counts are compared too. It holds one number
    // per grid point and output: S12 has 3 points and 6 samples, hence 2 outputs, and S2x3 has 2 x
    // 2 points with 3 outputs each, hence 12. Values are the raw integers, so S32 reaches
    // 4294967295, which int32_t could not hold but double holds exactly.
    const Case cases[] = {
        {"S8", {5}, 1, 8, {0, 64, 128, 192, 255}},
        {"S12", {3}, 1, 12, {0, 4095, 2048, 1000, 4095, 0}},
        {"S32", {2}, 1, 32, {0, 4294967295.0}},
        {"S1", {8}, 1, 1, {1, 0, 1, 1, 0, 0, 1, 0}},
        // Only two bytes of four: the rest reads as zero.
        {"SShort", {4}, 1, 8, {200, 100, 0, 0}},
        // Order 3 on a Size below 4 is order 1.
        {"S2x3", {2, 2}, 1, 8, {0, 255, 0, 255, 0, 255, 128, 128, 0, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A function of another type gives null here and ends the test at the assertion instead of
        // being misread.
        auto* function = dynamic_cast<GOFunctionType0*>(Function(c.name));
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->GetFunctionKind(), GOFunction::kSampled);
        EXPECT_EQ(function->GetBitsPerSample(), c.bits);
        const GTable<int32_t>& size = function->GetSize();
        ASSERT_EQ(size.GetCount(), int32_t(c.size.size()));
        for (size_t i = 0; i < c.size.size(); ++i)
            EXPECT_EQ(size[int32_t(i)], c.size[i]);
        EXPECT_EQ(function->GetSampledFunction().GetOrder(), c.order);
        const GTable<double>& samples = function->GetSamples();
        ASSERT_EQ(samples.GetCount(), int32_t(c.firstSamples.size()));
        for (size_t i = 0; i < c.firstSamples.size(); ++i)
            EXPECT_EQ(samples[int32_t(i)], c.firstSamples[i]) << "sample " << i;
    }
}

} // namespace

} // namespace gofunctionfiletest

// The functions of the pikepdf fixture file (make_function_fixtures.py) evaluated by poppler's
// Function classes on the same objects of the same file, at the same points.
#include "model/resources/GOFunction.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOCalculatorOperators.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <poppler/Function.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofunctionpopplertest {

namespace {

// Points where the two follow different rules on purpose: a stitching function with a closed
// first or last subdomain evaluates the bound by the subdomain's first Encode value, where
// poppler gives the bound to the subdomain above it (or divides by its zero width).
const std::set<std::string> kDifferentRules = {"T3ClosedFirst 0", "T3ClosedLast 1"};
// Functions where poppler follows other rules throughout: samples missing from short data read
// as zero here, and a stitching function's own Range clamps its outputs here.
const std::set<std::string> kDifferentFunctions = {"SShort", "T3Three"};

class GOFunctionPopplerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pikepdffixtures::WriteFixtures("tests/model/resources/make_function_fixtures.py", mFolder);
        if (HasFatalFailure() || IsSkipped())
            return;
        if (!globalParams)
            globalParams = std::make_unique<GlobalParams>();
        GOCalculatorOperators::Register();
        GOObjectFactory::SetInstance(new GOObjectFactory);
        const std::string path = mFolder->Path("functions.pdf");
        mDoc = GADocFactory::GetDefault()->OpenDocument(pikepdffixtures::PathOf(path), GBuffer(),
                                                        true);
        mPoppler = std::make_unique<PDFDoc>(std::make_unique<GooString>(path.c_str()));
        ASSERT_TRUE(mPoppler->isOk());
    }
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        if (mDoc.IsValid())
            mDoc.Close();
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mDoc;
    std::unique_ptr<PDFDoc> mPoppler;
};

TEST_F(GOFunctionPopplerTest, EveryTypeAgreesWithPoppler) {
    const GADict ours = mDoc.GetRoot().GetDict("QzvFunctions");
    Object catalog = mPoppler->getXRef()->getCatalog();
    Object theirs = catalog.dictLookup("QzvFunctions");
    ASSERT_TRUE(theirs.isDict());

    std::ifstream in(mFolder->Path("cases.txt"));
    std::string line;
    int32_t compared = 0;
    std::set<char> types;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '|'))
            fields.push_back(field);
        // Evaluations with values only: failures are ours to define.
        if (fields.size() < 4 || fields[1] != "eval" || fields[3].empty() || fields[3][0] == '!')
            continue;
        std::istringstream values(fields[2]);
        std::vector<double> input;
        double x = 0;
        while (values >> x)
            input.push_back(x);
        std::ostringstream key;
        key << fields[0] << ' ' << input[0];
        if (kDifferentRules.count(key.str()) || kDifferentFunctions.count(fields[0]))
            continue;
        SCOPED_TRACE(line);

        GName name;
        name.Assign(GBuffer(fields[0].c_str()));
        GOFunction* function = GOObjectFactory::Instance()->GetFunction(ours.Get(name));
        ASSERT_NE(function, nullptr);
        GTable<double> inputs(input.data(), int32_t(input.size()));
        GTable<double> outputs;
        function->Evaluate(inputs, outputs);

        Object object = theirs.dictLookup(fields[0].c_str());
        std::unique_ptr<Function> peer(Function::parse(&object));
        if (!peer) {
            // Size written as one number is read here and refused by poppler.
            EXPECT_EQ(fields[0], "S8");
            continue;
        }
        if (peer->getInputSize() != int(input.size()))
            continue;
        double out[funcMaxOutputs] = {};
        peer->transform(input.data(), out);
        ASSERT_EQ(outputs.GetCount(), peer->getOutputSize());
        for (int32_t i = 0; i < outputs.GetCount(); ++i)
            EXPECT_NEAR(outputs[i], out[i], 1e-6) << "output " << i;
        ++compared;
        types.insert(fields[0][0]);
    }
    EXPECT_GT(compared, 50);
    // Sampled, exponential, stitching and calculator functions all took part.
    EXPECT_EQ(types, (std::set<char>{'S', 'E', 'T', 'C'}));
}

} // namespace

} // namespace gofunctionpopplertest

// Sampled functions written from an engine: the dictionary's entries, and the saved file as
// qpdf checks it, with the samples zlib-flate inflates from the stream.
#include "model/resources/GOFunctionType0.h"

#include "core/text/GBuffer.h"
#include "graphics/functions/GSampledFunction.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gofunctiontype0writetest {

namespace {

using pikepdffixtures::kPython;
using shellcommand::RunCommand;

std::vector<double> ValuesOf(const GAArray& array) {
    std::vector<double> values;
    for (int32_t i = 0; i < array.GetCount(); ++i)
        values.push_back(array.GetNumber(i).GetReal());
    return values;
}

class GOFunctionType0WriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc = GADocFactory::GetDefault()->NewDocument();
        // One input over four grid points, two outputs with sample ranges (0, 1) and (0, 10).
        mEngine.SetOrder(1);
        mEngine.SetSamples(GTable<double>{0, 5, 0.5, 2, 1, 10, 0.25, 0.2}, GTable<int32_t>{4},
                           GTable<double>{0, 1, 0, 10});
        mEngine.SetRange(GTable<double>{0, 1, 0, 10});
        mEngine.SetDomain(GTable<double>{0, 1});
    }
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        mDoc.Close();
    }

    GADoc mDoc;
    GSampledFunction mEngine;
};

TEST_F(GOFunctionType0WriteTest, DictionaryHoldsTheEnginesTables) {
    GOFunctionType0* function = GOObjectFactory::Instance()->CreateSampledFunction(mDoc, mEngine);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(GOObjectFactory::Instance()->GetFunction(function->GetPDFObject()), function);
    const GAStream stream(function->GetPDFObject());
    const GADict dict = stream.GetDict();
    EXPECT_EQ(dict.GetNumber("FunctionType").GetInt(), 0);
    EXPECT_EQ(dict.GetNumber("BitsPerSample").GetInt(), 8);
    EXPECT_EQ(dict.GetNumber("Order").GetInt(), 1);
    EXPECT_EQ(ValuesOf(dict.GetArray("Size")), (std::vector<double>{4}));
    EXPECT_EQ(ValuesOf(dict.GetArray("Encode")), (std::vector<double>{0, 3}));
    EXPECT_EQ(ValuesOf(dict.GetArray("Decode")), (std::vector<double>{0, 1, 0, 10}));
    EXPECT_EQ(ValuesOf(dict.GetArray("Range")), (std::vector<double>{0, 1, 0, 10}));
    EXPECT_EQ(ValuesOf(dict.GetArray("Domain")), (std::vector<double>{0, 1}));
    EXPECT_FALSE(dict.Get("Range").IsDirect());
    EXPECT_FALSE(dict.Get("Domain").IsDirect());
    EXPECT_TRUE(dict.Get("Size").IsDirect());
    // The function works from its engine: the grid values come back as they went in.
    GTable<double> output;
    function->EvaluateAtGridPoint(GTable<double>{1}, output);
    ASSERT_EQ(output.GetCount(), 2);
    EXPECT_DOUBLE_EQ(output[0], 0.5);
    EXPECT_DOUBLE_EQ(output[1], 2.0);
}

TEST_F(GOFunctionType0WriteTest, SavedStreamInflatesToTheQuantisedSamples) {
    QZV_NEED_TOOLS("qpdf", "zlib-flate", kPython);
    scratch::ScratchFolder folder;
    GOFunctionType0* function = GOObjectFactory::Instance()->CreateSampledFunction(mDoc, mEngine);
    mDoc.GetRoot().Put("QzvFunction", function->GetPDFObject());
    // An empty page tree, so that the file is a whole one for qpdf.
    const GADict pages(mDoc, GAObjectImp::kCreateIndirect);
    pages.Put("Type", GAName(mDoc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
    pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    pages.Put("Count", GANumber(mDoc, 0, GAObjectImp::kCreateDirect));
    mDoc.GetRoot().Put("Pages", pages);
    const std::string path = folder.Path("written.pdf");
    mDoc.Save(GADocSaveParams(pikepdffixtures::PathOf(path), 0, 0, 0));

    std::string output;
    EXPECT_EQ(RunCommand("qpdf --check '" + path + "' 2>&1", &output), 0) << output;
    std::string number;
    ASSERT_EQ(RunCommand(std::string(kPython) +
                             " -c 'import pikepdf,sys; p=pikepdf.open(sys.argv[1]); "
                             "s=p.Root.QzvFunction; print(s.objgen[0], s.Filter, "
                             "\"/DecodeParms\" in s)' '" +
                             path + "' 2>&1",
                         &number),
              0)
        << number;
    EXPECT_NE(number.find("/FlateDecode False"), std::string::npos) << number;
    std::string bytes;
    ASSERT_EQ(RunCommand("qpdf --show-object=" + number.substr(0, number.find(' ')) +
                             " --raw-stream-data '" + path + "' | zlib-flate -uncompress",
                         &bytes),
              0);
    // (sample - min) / (max - min) * 255, halves away from zero.
    const std::vector<int> expected = {0, 128, 128, 51, 255, 255, 64, 5};
    ASSERT_EQ(bytes.size(), expected.size());
    const double samples[] = {0, 5, 0.5, 2, 1, 10, 0.25, 0.2};
    const double widths[] = {1, 10};
    for (size_t i = 0; i < expected.size(); ++i) {
        const int byte = static_cast<unsigned char>(bytes[i]);
        EXPECT_EQ(byte, expected[i]) << "sample " << i;
        EXPECT_LE(std::fabs(byte / 255.0 * widths[i % 2] - samples[i]), widths[i % 2] / 255.0);
    }
}

} // namespace

} // namespace gofunctiontype0writetest

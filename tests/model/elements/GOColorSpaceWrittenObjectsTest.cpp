// The PDF objects the colour-space operations write, as qpdf reads them back from the saved
// file (show_special_spaces.py): a new colorant name, a colorant ramp, a new Indexed space and an
// interpolation function. The expected numbers are those of the published formulas.

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorspacewrittenobjectstest {

namespace {

// Builds colour spaces and functions in a new one-page document, saves it, and compares what
// outside tools read from the file with fixed text. The fixture installs a new object factory
// before the test and clears it afterwards, because the test body reaches the factory through
// Instance(). The objects are first made or changed through the factory's resources, then gathered
// by their PDF objects in one dictionary, and read back only once the document's scope has ended.
class GOColorSpaceWrittenObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { GOObjectFactory::SetInstance(new GOObjectFactory); }
    void TearDown() override { GOObjectFactory::SetInstance(nullptr); }
};

TEST_F(GOColorSpaceWrittenObjectsTest, SavedObjectsAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("written.pdf");
    {
        // The block ends the document, and the ramp reference held inside it, before the tools
        // open the file and before TearDown clears the factory.
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        const GADoc& doc = target.GetPDFDoc();
        const auto name = [&](const char* v) {
            return GAName(doc, GBuffer(v), GAObjectImp::kCreateDirect);
        };
        const auto numbers = [&](std::initializer_list<double> values) {
            GAArray array(doc, GAObjectImp::kCreateDirect);
            for (double v : values)
                array.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
            return array;
        };
        // An exponential function with N 1 runs straight from C0 to C1: a tint of 0.5 gives (0.5,
        // 0.25, 0.125).
        GADict tint(doc, GAObjectImp::kCreateDirect);
        tint.Put(GName("FunctionType"), GANumber(doc, 2, GAObjectImp::kCreateDirect));
        tint.Put(GName("Domain"), numbers({0, 1}));
        tint.Put(GName("C0"), numbers({0, 0, 0}));
        tint.Put(GName("C1"), numbers({1, 0.5, 0.25}));
        tint.Put(GName("N"), GANumber(doc, 1, GAObjectImp::kCreateDirect));
        GAArray separation(doc, GAObjectImp::kCreateIndirect);
        separation.Append(name("Separation"));
        separation.Append(name("Old"));
        separation.Append(name("DeviceRGB"));
        separation.Append(tint);
        GOColorSpaceResource* space =
            GOObjectFactory::Instance()->GetColorSpaceResource(separation, false);
        // The rename happens on the resource, while the file later gets the array it was made
        // from. Reading /New Gold back therefore shows that the change reached the PDF object.
        space->SetSeparationName(GBuffer("New Gold"));

        GSharedObject<GOFunction> ramp;
        // A Separation space has a single colorant, index 0. The ramp is no plain copy of the tint
        // function: its C0 is expected as (1, 1, 1), where the tint has (0, 0, 0).
        GOColorSpaceResource::CreateColorantRamp(ramp, *space, 0, doc);
        ASSERT_FALSE(ramp.IsNull());
        GTable<GOObjectFactory::Range> pairs;
        // Each pair describes one output, from its start to its end. The starts 0 and 0.5 are
        // written together as C0, the ends 1 and 0.25 as C1.
        pairs.Append({0, 1});
        pairs.Append({0.5, 0.25});
        GOFunction* interpolation = GOObjectFactory::CreateInterpolationFunction(doc, pairs);
        // The highest index 1 means two entries of three bytes each, "abc" and "def", so the six
        // bytes fill the palette exactly.
        GOColorSpaceResource* indexed = GOObjectFactory::CreateIndexedSpace(
            doc, *GOObjectFactory::Instance()->GetDeviceRGBSpace(), 1, GBuffer("abcdef"));
        EXPECT_EQ(indexed->GetType(), GOColorSpaceResource::kIndexed);
        EXPECT_FALSE(indexed->GetPDFObject().IsDirect());
        EXPECT_FALSE(interpolation->GetPDFObject().IsDirect());

        GADict spaces(doc, GAObjectImp::kCreateDirect);
        spaces.Put(GName("Sep"), separation);
        spaces.Put(GName("Ramp"), ramp->GetPDFObject());
        spaces.Put(GName("Interpolation"), interpolation->GetPDFObject());
        spaces.Put(GName("Indexed"), indexed->GetPDFObject());
        // Hung from the catalog, the objects are reachable in the saved file although no page uses
        // them.
        doc.GetRoot().Put(GName("QzvSpaces"), spaces);
        const GADocSaveParams params(pikepdffixtures::PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    std::string output;
    // Error output is folded into the captured text, so a failure prints what qpdf complained
    // about.
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    std::string got;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR
                                           "/tests/model/resources/show_special_spaces.py '" +
                                           file + "'",
                                       &got),
              0);
    // The ramp runs from white, the RGB colour of no colorant, to the tint at full strength.
    EXPECT_EQ(got, "Indexed=[/Indexed /DeviceRGB 1 u:abcdef]\n"
                   "Interpolation=<</C0 [0 0.5] /C1 [1 0.25] /Domain [0 1] /FunctionType 2 /N 1>>\n"
                   "Ramp=<</C0 [1 1 1] /C1 [1 0.5 0.25] /Domain [0 1] /FunctionType 2 /N 1>>\n"
                   "Sep=[/Separation /New Gold /DeviceRGB <</C0 [0 0 0] /C1 [1 0.5 0.25] "
                   "/Domain [0 1] /FunctionType 2 /N 1>>]\n");
}

} // namespace

} // namespace gocolorspacewrittenobjectstest

// The base of the CIE-based spaces: its kinds, the family name read from the space's array and
// the failures of that reading, and a copy into another document as the object factory and
// qpdf see it. The cases run on every calibrated space class through the table of makers.

#include "model/elements/GOCalibratedColorSpace.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/resources/GOCalibratedGraySpace.h"
#include "model/resources/GOCalibratedRGBSpace.h"
#include "model/resources/GOICCSpace.h"
#include "model/resources/GOLabSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/GOTestCalRGBSpace.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using pikepdffixtures::kPython;
using pikepdffixtures::PathOf;

// A calibrated space class under test: how to build one over a PDF object, the family its
// arrays begin with, and its kinds.
struct SpaceClass {
    // Label for the failure trace. The fields are filled by position in the table, so their order
    // here must match the entries there.
    const char* name;
    // Returns a bare pointer from new, so the caller has to put it in a GSharedObject at once;
    // each use in this file does.
    std::function<GOCalibratedColorSpace*(const GAObject&)> make;
    // Written without the slash. It both builds the test array and serves as the expected answer,
    // and two entries may share one, as the two CalRGB classes do.
    const char* family;
    // The full expected list, in the order GetKinds reports it, since it is compared as a whole
    // vector.
    std::vector<int32_t> kinds;
};

const std::vector<SpaceClass>& SpaceClasses() {
    // The first entry carries just the five kinds shared by the whole table; each of the other
    // four adds one of its own, from 59 to 62. A class added here is picked up by every test
    // below, so its maker must accept malformed objects too.
    static const std::vector<SpaceClass> classes = {
        {"test CalRGB",
         [](const GAObject& o) { return new GOTestCalRGBSpace(o); },
         "CalRGB",
         {1, 31, 32, 55, 58}},
        {"CalGray",
         [](const GAObject& o) { return new GOCalibratedGraySpace(o); },
         "CalGray",
         {1, 31, 32, 55, 58, 59}},
        {"CalRGB",
         [](const GAObject& o) { return new GOCalibratedRGBSpace(o); },
         "CalRGB",
         {1, 31, 32, 55, 58, 60}},
        {"Lab",
         [](const GAObject& o) { return new GOLabSpace(o); },
         "Lab",
         {1, 31, 32, 55, 58, 62}},
        {"ICCBased",
         [](const GAObject& o) { return new GOICCSpace(o); },
         "ICCBased",
         {1, 31, 32, 55, 58, 61}},
    };
    return classes;
}

class GOCalibratedColorSpaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure leaves SetUp here, so the source document is created only once the
        // library has started.
        ASSERT_TRUE(GOLibraryStartup());
        mSource.CreateNew();
    }
    void TearDown() override {
        // Reverse of SetUp: the document is closed while the library is still running.
        mSource.Close();
        GOLibraryShutdown();
    }

    static GAName Name(const GADoc& doc, const char* value) {
        return GAName(doc, GBuffer(value), GAObjectImp::kCreateDirect);
    }
    // An indirect [/<family> << /WhitePoint [x 1 z] >>].
    static GAArray SpaceArray(const GADoc& doc, const char* family, double x, double z) {
        // Only the outer array is indirect; the dictionary and the white point are direct and nest
        // inside it. All classes get this same layout, ICCBased included, because the tests look
        // at the name and the copying, not at usable colour data.
        GAArray array(doc, GAObjectImp::kCreateIndirect);
        array.Append(Name(doc, family));
        GADict dict(doc, GAObjectImp::kCreateDirect);
        GAArray white(doc, GAObjectImp::kCreateDirect);
        // The middle value is fixed at 1, so x = 0.9505 and z = 1.089 give [0.9505 1 1.089]. Each
        // container is filled before it is put into its parent, so the result does not depend on
        // whether adding copies or shares it.
        for (double v : {x, 1.0, z})
            white.Append(GANumber(doc, v, GAObjectImp::kCreateDirect));
        dict.Put(GName("WhitePoint"), white);
        array.Append(dict);
        return array;
    }
    // The space entered in the factory, as the factory does with the spaces it builds.
    static GSharedObject<GOCalibratedColorSpace> Entered(GOCalibratedColorSpace* space) {
        // The reference is taken before registration, so the new space already has an owner when
        // the factory sees it.
        GSharedObject<GOCalibratedColorSpace> held(space);
        GOObjectFactory::Instance()->RegisterResource(space);
        return held;
    }

    GADoc mSource;
};

TEST_F(GOCalibratedColorSpaceTest, KindSetAddsTheCalibratedKindToTheUniformOnes) {
    for (const SpaceClass& c : SpaceClasses()) {
        SCOPED_TRACE(c.name);
        const GSharedObject<GOCalibratedColorSpace> space(
            c.make(SpaceArray(mSource, c.family, 0.9505, 1.089)));
        std::vector<int32_t> kinds;
        space->GetKindSet().GetKinds(kinds);
        // Compares whole vectors: a missing kind, an extra one or a changed order fails.
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_TRUE(
            space->GetKindSet().Intersects(GOObjectKindSet(GOObjectKindSet::kAllColorSpaces)));
    }
}

// The family name is element 0 of the array; anything else leaves the name empty and raises
// "Color space has no name".
TEST_F(GOCalibratedColorSpaceTest, FamilyNameComesFromTheArrayOrFailsWithAnEmptyName) {
    // The object is given as a builder because it needs the open document and the family of the
    // class being tested, both known only inside the loops.
    struct Case {
        const char* name;
        std::function<GAObject(const GADoc&, const char* family)> object;
        bool named;
    };
    const Case cases[] = {
        {"[/family dict]",
         [](const GADoc& d, const char* f) { return SpaceArray(d, f, 0.9505, 1.089); }, true},
        {"[/family] alone",
         [](const GADoc& d, const char* f) {
             GAArray a(d, GAObjectImp::kCreateDirect);
             a.Append(Name(d, f));
             return GAObject(a);
         },
         true},
        {"a bare name", [](const GADoc& d, const char* f) { return GAObject(Name(d, f)); }, false},
        {"an empty array",
         [](const GADoc& d, const char*) {
             return GAObject(GAArray(d, GAObjectImp::kCreateDirect));
         },
         false},
        {"[1 /family]",
         [](const GADoc& d, const char* f) {
             // The name sits at index 1, so this case fails if the reading searches for the first
             // name instead of looking at element 0.
             GAArray a(d, GAObjectImp::kCreateDirect);
             a.Append(GANumber(d, 1.0, GAObjectImp::kCreateDirect));
             a.Append(Name(d, f));
             return GAObject(a);
         },
         false},
        {"a dictionary",
         [](const GADoc& d, const char*) {
             return GAObject(GADict(d, GAObjectImp::kCreateDirect));
         },
         false},
    };
    for (const SpaceClass& sc : SpaceClasses()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << sc.name << ", " << c.name);
            // Built outside the try block: constructing a space over a malformed object is
            // expected to succeed, and the error to come only from reading the name.
            const GSharedObject<GOCalibratedColorSpace> space(
                sc.make(c.object(mSource, sc.family)));
            // Filled beforehand so that the checks mean something: success must replace the text,
            // and failure must clear it rather than leave it untouched.
            GBuffer name("stale");
            if (c.named) {
                space->GetFamilyName(name);
                EXPECT_EQ(GBuffer::ToStdString(name), sc.family);
                continue;
            }
            try {
                space->GetFamilyName(name);
                // Not fatal, so the emptiness check and the remaining cases still run.
                ADD_FAILURE() << "no exception";
            } catch (const GOSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 1112000);
            }
            EXPECT_TRUE(name.IsEmpty());
        }
    }
}

// A copy made for another document wraps a copy of the array in that document and is the
// factory's resource for it; the saved target holds the array as qpdf reads it.
TEST_F(GOCalibratedColorSpaceTest, CloneIntoAnotherDocumentIsTheFactorysResourceForItsCopy) {
    QZV_NEED_TOOLS("qpdf", kPython);
    for (const SpaceClass& c : SpaceClasses()) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder folder;
        // The folder is declared outside the inner block, so it lives until both commands below
        // have read the file.
        const std::string file = folder.Path("target.pdf");
        {
            GODocument target(true);
            target.InsertNewPage(0, GRectBase<double>(0, 0, 200, 200));
            const GADoc& doc = target.GetPDFDoc();
            const GSharedObject<GOCalibratedColorSpace> source =
                Entered(c.make(SpaceArray(mSource, c.family, 0.9505, 1.089)));
            GSharedObject<GOResource> copy;
            {
                // The strategy ends with this small block, so the checks that follow use the copy
                // after its maker is gone.
                GOCloneStrategyDeepRes strategy(doc, false);
                copy = strategy.CloneResource(source.Get());
            }
            // Stops the test before the pointer is used; being fatal, it also skips the classes
            // left in the table.
            ASSERT_FALSE(copy.IsNull());
            ASSERT_NE(copy.Get(), source.Get());
            EXPECT_TRUE(copy->GetPDFObject().GetDoc() == doc);
            EXPECT_TRUE(source->GetPDFObject().GetDoc() == mSource);
            // Looking up the copied array must give this very object, not a second wrapper around
            // the same array.
            EXPECT_EQ(
                GOObjectFactory::Instance()->GetColorSpaceResource(copy->GetPDFObject(), false),
                copy.Get());
            auto* calibrated = dynamic_cast<GOCalibratedColorSpace*>(copy.Get());
            ASSERT_NE(calibrated, nullptr);
            GBuffer family;
            calibrated->GetFamilyName(family);
            EXPECT_EQ(GBuffer::ToStdString(family), c.family);

            // Hangs the copy on the page as /Resources /ColorSpace /CS0, the path the script below
            // follows to find it in the saved file.
            GADict spaces(doc, GAObjectImp::kCreateDirect);
            spaces.Put(GName("CS0"), copy->GetPDFObject());
            target.GetPage(0)
                ->GetPageDict()
                .GetDict(GName("Resources"))
                .Put(GName("ColorSpace"), spaces);
            const GADocSaveParams params(PathOf(file), 0, 0, 0);
            target.Save(&params);
        }
        std::string output;
        // Standard error is merged in so that the failure message shows what qpdf complained
        // about. Warnings fail as well, since qpdf then exits with a nonzero status.
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0)
            << output;
        output.clear();
        // In the script, val follows a reference such as "3 0 R" to objs['obj:3 0 R']['value'] and
        // returns anything else as it is, so direct and indirect entries both work. The exit
        // status is not checked; a failed script shows up as wrong output.
        shellcommand::RunCommand(
            "qpdf --json '" + file + "' | " + kPython + " -c \"" +
                "import json,sys\n"
                "d=json.load(sys.stdin)\n"
                "objs=d['qpdf'][1]\n"
                "val=lambda v: objs['obj:'+v]['value'] if isinstance(v,str) and v.endswith(' R') "
                "else v\n"
                "page=val(d['pages'][0]['object'])\n"
                "cs=val(val(val(page['/Resources'])['/ColorSpace'])['/CS0'])\n"
                "print(cs[0], ' '.join(str(x) for x in val(cs[1])['/WhitePoint']))\"",
            &output);
        // For CalGray this is "/CalGray 0.9505 1 1.089" and a newline from print. The middle
        // number must appear as 1, not 1.0.
        EXPECT_EQ(output, "/" + std::string(c.family) + " 0.9505 1 1.089\n");
    }
}

} // namespace

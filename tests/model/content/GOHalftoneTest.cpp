// Halftones of the types 1, 5 and 6 read from a file that pikepdf wrote
// (make_function_fixtures.py), with the answers the halftone keys give.
#include "model/content/GOHalftone.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gohalftonetest {

namespace {

// The fixture gives each test a new object factory and a newly opened document, so cache counts
// start from nothing and no halftone is carried from one test to the next. Tests hold plain
// pointers into the factory's cache, good only while the factory or a GSharedObject keeps the
// halftone.
class GOHalftoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        pikepdffixtures::WriteFixtures("tests/model/resources/make_function_fixtures.py", mFolder);
        // A fatal failure or skip inside WriteFixtures only leaves that helper. Without this check
        // SetUp would go on to use mFolder and a PDF that may not have been written.
        if (HasFatalFailure() || IsSkipped())
            return;
        GOObjectFactory::SetInstance(new GOObjectFactory);
        mDoc = GADocFactory::GetDefault()->OpenDocument(
            pikepdffixtures::PathOf(mFolder->Path("functions.pdf")), GBuffer(), true);
        mHalftones = mDoc.GetRoot().GetDict("QzvHalftones");
    }
    void TearDown() override {
        GOObjectFactory::SetInstance(nullptr);
        // gtest runs TearDown even after SetUp returned early, and then no document was opened.
        if (mDoc.IsValid())
            mDoc.Close();
    }

    // The lookup goes through the factory, so two calls with one name give the same object as long
    // as it stays cached.
    GOHalftone* Halftone(const char* name) {
        GName key;
        key.Assign(GBuffer(name));
        return GOObjectFactory::Instance()->GetHalftone(mHalftones.Get(key));
    }
    static std::vector<std::string> SortedKeys(const GOHalftone& halftone) {
        GTable<GBuffer> keys;
        halftone.GetComponentKeys(keys);
        std::vector<std::string> names;
        for (int32_t i = 0; i < keys.GetCount(); ++i)
            names.emplace_back(keys[i].Data(), size_t(keys[i].Length()));
        // The order of GetComponentKeys is no part of what is tested; sorting lets the lists be
        // compared with plain equality.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Utf8(const GString& text) {
        return GString::ToStdString(text, GUtf8EncodingGet());
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    GADoc mDoc;
    GADict mHalftones;
};

TEST_F(GOHalftoneTest, KeysTypesAndNames) {
    struct Case {
        const char* name;
        int32_t type;
        const char* halftoneName;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"Type1", 1, "", {"Angle", "Frequency", "SpotFunction"}},
        {"Type5", 5, "Press", {"Cyan", "Default", "Magenta"}},
        // A stream, read through its dictionary; a HalftoneName that is a name reads as empty.
        {"Type6", 6, "", {"Filter", "Height", "Length", "TransferFunction", "Width"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOHalftone* halftone = Halftone(c.name);
        ASSERT_NE(halftone, nullptr);
        // A second lookup has to give the same pointer, which shows that the factory caches by
        // object.
        EXPECT_EQ(halftone, Halftone(c.name));
        EXPECT_EQ(halftone->GetHalftoneType(), c.type);
        EXPECT_EQ(Utf8(halftone->GetHalftoneName()), c.halftoneName);
        std::vector<std::string> keys = c.keys;
        std::vector<std::string> got = SortedKeys(*halftone);
        // The writer may or may not compress the type 6 stream.
        got.erase(std::remove(got.begin(), got.end(), "DecodeParms"), got.end());
        // Filter is expected only if the writer put it there: for an uncompressed stream the list
        // shrinks to Height, Length, TransferFunction and Width.
        if (std::find(got.begin(), got.end(), "Filter") == got.end())
            keys.erase(std::remove(keys.begin(), keys.end(), "Filter"), keys.end());
        EXPECT_EQ(got, keys);
    }
    EXPECT_THROW(Halftone("NoType")->GetHalftoneType(), GAExWrongObjectType);
    // Only dictionaries and streams are halftones.
    EXPECT_THROW(
        GOObjectFactory::Instance()->GetHalftone(mHalftones.GetDict("Type1").Get("Frequency")),
        GAExWrongObjectType);
}

TEST_F(GOHalftoneTest, ComponentsAreTheFactorysHalftones) {
    GOHalftone* press = Halftone("Type5");
    GOHalftone* cyan = press->GetComponent(GBuffer("Cyan"));
    ASSERT_NE(cyan, nullptr);
    // A component reached through its parent and one asked of the factory directly must be one
    // object, so both ways share a cache entry.
    EXPECT_EQ(cyan, GOObjectFactory::Instance()->GetHalftone(press->GetDict().Get("Cyan")));
    EXPECT_EQ(cyan->GetDict().GetNumber("Angle").GetInt(), 15);
    EXPECT_EQ(press->GetComponent(GBuffer("Magenta"))->GetDict().GetNumber("Angle").GetInt(), 75);
    // An unknown colorant gives null even though this halftone has a Default entry; falling back
    // to Default is left to the caller.
    EXPECT_EQ(press->GetComponent(GBuffer("Yellow")), nullptr);
    // A type 5 halftone that names itself answers itself.
    GOHalftone* self = Halftone("SelfRef");
    EXPECT_EQ(self->GetComponent(GBuffer("Default")), self);
}

TEST_F(GOHalftoneTest, TransferFunctions) {
    // No TransferFunction key means null, whereas the name Identity below gives a real function
    // object, so callers can tell the two apart.
    EXPECT_EQ(Halftone("Type1")->GetTransferFunction(), nullptr);
    GOFunction* square = Halftone("Type6")->GetTransferFunction();
    ASSERT_NE(square, nullptr);
    GTable<double> output;
    square->Evaluate(GTable<double>{0.5}, output);
    ASSERT_EQ(output.GetCount(), 1);
    // The function squares its input: 0.5 gives 0.25.
    EXPECT_DOUBLE_EQ(output[0], 0.25);
    GOFunction* identity = Halftone("Identity")->GetTransferFunction();
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->GetFunctionKind(), GOFunction::kIdentity);
    for (const char* name : {"BadTransfer", "NumberTransfer", "DefaultTransfer"}) {
        SCOPED_TRACE(name);
        try {
            Halftone(name)->GetTransferFunction();
            // ADD_FAILURE does not return, so the remaining names are still tried.
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1122001);
        }
    }
}

TEST_F(GOHalftoneTest, PurgeDropsOnlyUnheldHalftones) {
    // Called only to put a second, unheld halftone in the cache.
    Halftone("Type1");
    GOHalftone* held = Halftone("Type5");
    GSharedObject<GOHalftone> holder(held);
    const int32_t before = GOObjectFactory::Instance()->GetHalftoneCount();
    // Two, not more: loading the type 5 halftone does not load its components.
    EXPECT_EQ(before, 2);
    GOObjectFactory::Instance()->PurgeCache(1, mDoc);
    EXPECT_EQ(GOObjectFactory::Instance()->GetHalftoneCount(), 1);
    EXPECT_EQ(Halftone("Type5"), held);
    GOObjectFactory::Instance()->ForgetDocument(mDoc);
    // Forgetting the document drops its halftones from the cache even while holder still refers to
    // one.
    EXPECT_EQ(GOObjectFactory::Instance()->GetHalftoneCount(), 0);
}

} // namespace

} // namespace gohalftonetest

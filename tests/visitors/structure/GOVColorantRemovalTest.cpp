// Copies of Separation and DeviceN spaces into another document with chosen colorants renamed
// "None".
#include "visitors/structure/GOVColorantRemoval.h"

#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcolorantremovaltest {

// Keeps two separate documents, so that a copy can be told to belong to the target and not to the
// source. The helpers below build their PDF objects in the source.
class GOVColorantRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mSource = std::make_unique<GODocument>(true);
        mTarget = std::make_unique<GODocument>(true);
    }
    void TearDown() override {
        // Both documents have to go before the library is shut down, so they are released here and
        // not left to the fixture's destructor, which runs after TearDown.
        mSource.reset();
        mTarget.reset();
        GOLibraryShutdown();
    }
    GAName N(const char* value) {
        return GAName(mSource->GetPDFDoc(), GBuffer(value), GAObjectImp::kCreateDirect);
    }
    // The creation flag decides whether the array is direct or an indirect object. The test makes
    // the outer colour space array indirect and the nested arrays direct.
    GAArray Arr(std::initializer_list<GAObject> elements, uint32_t creation) {
        GAArray array(mSource->GetPDFDoc(), creation);
        for (const GAObject& e : elements)
            array.Append(e);
        return array;
    }
    // Builds a tint transform dictionary with one 0 to 1 pair in Domain for each input, so 2
    // inputs give [0 1 0 1]. Range has a single pair because the alternate space is DeviceGray,
    // with one component.
    GADict Tint(int32_t inputs) {
        GADict dict(mSource->GetPDFDoc(), GAObjectImp::kCreateDirect);
        auto num = [&](double v) {
            return GANumber(mSource->GetPDFDoc(), v, GAObjectImp::kCreateDirect);
        };
        GAArray domain(mSource->GetPDFDoc(), GAObjectImp::kCreateDirect);
        for (int32_t i = 0; i < inputs; ++i) {
            domain.Append(num(0));
            domain.Append(num(1));
        }
        dict.Put("FunctionType", num(4));
        dict.Put("Domain", domain);
        dict.Put("Range", Arr({num(0), num(1)}, GAObjectImp::kCreateDirect));
        return dict;
    }
    GOColorSpaceResource* Space(const GAObject& array) {
        return GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
    }
    // Gives the names in the order of the space. A space that is not a special one gives an empty
    // list, which matches none of the expected lists below.
    static std::vector<std::string> ColorantsOf(GOColorSpaceResource& space) {
        std::vector<std::string> out;
        auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
        if (special == nullptr)
            return out;
        GTable<GBuffer> names;
        special->GetColorantNames(names);
        for (int32_t i = 0; i < names.GetCount(); ++i)
            out.push_back(GBuffer::ToStdString(names[i]));
        return out;
    }

    std::unique_ptr<GODocument> mSource;
    std::unique_ptr<GODocument> mTarget;
};

// Goes through both kinds of space with listed, unlisted and no names. Each case builds its source
// space anew.
TEST_F(GOVColorantRemovalTest, ListedColorantsBecomeNoneInACopyInTheTarget) {
    struct Case {
        const char* name;
        bool deviceN;
        std::vector<const char*> removed;
        // A removed colorant keeps its place and only its name changes: taking "Spot2" out of two
        // gives {"Spot1", "None"}, not a list of one. The number of components thus still fits the
        // tint transform's inputs.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"separation listed", false, {"Spot1"}, {"None"}},
        {"separation not listed", false, {"Other"}, {"Spot1"}},
        {"separation, empty list", false, {}, {"Spot1"}},
        {"DeviceN, one of two", true, {"Spot2"}, {"Spot1", "None"}},
        {"DeviceN, both", true, {"Spot1", "Spot2"}, {"None", "None"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DeviceN takes an array of names and Separation a single name. The argument to Tint
        // follows the number of colorants, 2 or 1.
        const GAArray array =
            c.deviceN
                ? Arr({N("DeviceN"), Arr({N("Spot1"), N("Spot2")}, GAObjectImp::kCreateDirect),
                       N("DeviceGray"), Tint(2)},
                      GAObjectImp::kCreateIndirect)
                : Arr({N("Separation"), N("Spot1"), N("DeviceGray"), Tint(1)},
                      GAObjectImp::kCreateIndirect);
        GOColorSpaceResource* source = Space(array);
        ASSERT_NE(source, nullptr);
        GTable<GBuffer> removed;
        for (const char* name : c.removed)
            removed.Append(GBuffer(name));
        const GSharedObject<GOColorSpaceResource> copy =
            CloneColorSpaceWithoutColorants(*source, removed, *mTarget);
        ASSERT_FALSE(copy.IsNull());
        // A copy is expected even when nothing is renamed, as with the unlisted name and the empty
        // list. The next check compares the underlying documents to show that the copy lives in
        // the target.
        EXPECT_NE(copy.Get(), source);
        EXPECT_EQ(copy->GetPDFObject().GetDoc().GetDocImp(), mTarget->GetPDFDoc().GetDocImp());
        EXPECT_EQ(ColorantsOf(*copy), c.expected);
        // The source keeps its names.
        EXPECT_EQ(ColorantsOf(*source)[0], "Spot1");
    }
}

} // namespace govcolorantremovaltest

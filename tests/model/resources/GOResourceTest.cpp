/*
 * Checks that a color space resource and the factory's lookup stay in step when the resource is
 * made unique, is given another PDF object or is cloned into another document. The tests build
 * small arrays that start with the name Pattern, get their resource from the factory, change it
 * and then look it up again by its object. Two documents take part: mDoc from the base fixture,
 * and mFileDoc, which the fixture opens and closes around each test.
 */
#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "tests/model/GOFactoryFixture.h"

#include <functional>
#include <vector>

namespace {

class GOResourceTest : public GOFactoryFixture {
protected:
    void SetUp() override {
        GOFactoryFixture::SetUp();
        mFileDoc.CreateNew();
    }
    void TearDown() override {
        // Closed before the base tear-down, the reverse of SetUp, so that its life lies inside
        // that of the base fixture.
        mFileDoc.Close();
        GOFactoryFixture::TearDown();
    }

    GAArray PatternIn(const GADoc& doc, uint32_t creation) {
        GAArray array(doc, creation);
        array.Append(Name("Pattern", &doc));
        return array;
    }

    // A document written to a file counts how often each of its indirect objects is referenced.
    GADoc mFileDoc;
};

// Clones resources into the target with deep copies of their PDF objects. A resource gets this
// same strategy for its own CloneResource, a null resource stays null, and a clip state is handed
// back uncopied, so source and clone would share it.
class DeepCopyInto : public GOCloneStrategy {
public:
    explicit DeepCopyInto(const GADoc& target) : GOCloneStrategy(target, &mDeep) {}
    GOClippingObject* CloneClipState(GOClippingObject* clipState) override { return clipState; }
    GOResource* CloneResource(GOResource* resource) override {
        return resource ? resource->CloneResource(*this) : nullptr;
    }

private:
    GADeepCloneStrategy mDeep;
};

// Copy-on-write: a resource is shared when three hold it, or when its object is referenced
// more than once in its document or the document keeps no count for it.
TEST_F(GOResourceTest, MakeUniqueCopiesOnlyWhatOthersShare) {
    struct Case {
        const char* name;
        std::function<GAObject()> object;
        int holders; // besides the factory
        bool copied;
    };
    const Case cases[] = {
        {"referenced once, held twice",
         [&] {
             GAArray pattern = PatternIn(mFileDoc, GAObjectImp::kCreateIndirect);
             GAArray(mFileDoc, GAObjectImp::kCreateIndirect).Append(pattern);
             return pattern;
         },
         1, false},
        {"referenced once, held three times",
         [&] {
             GAArray pattern = PatternIn(mFileDoc, GAObjectImp::kCreateIndirect);
             GAArray(mFileDoc, GAObjectImp::kCreateIndirect).Append(pattern);
             return pattern;
         },
         2, true},
        {"referenced twice",
         [&] {
             GAArray pattern = PatternIn(mFileDoc, GAObjectImp::kCreateIndirect);
             GAArray(mFileDoc, GAObjectImp::kCreateIndirect).Append(pattern);
             // This second reference is enough for a copy by itself: holders is 0 here, so only
             // the factory holds the resource.
             GAArray(mFileDoc, GAObjectImp::kCreateIndirect).Append(pattern);
             return pattern;
         },
         0, true},
        {"no count kept", [&] { return PatternIn(mFileDoc, GAObjectImp::kCreateDirect); }, 0, true},
        {"in memory, held twice", [&] { return PatternIn(mDoc, GAObjectImp::kCreateIndirect); }, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAObject object = c.object();
        GOColorSpaceResource* resource = Factory().GetColorSpaceResource(object, false);
        // Each element adds a holder to the factory's own: 1 makes two and leaves the resource in
        // place, 2 makes three and forces a copy. The vector has to outlive the MakeUnique call,
        // or its holders would no longer count.
        std::vector<GSharedObject<GOResource>> holders(c.holders,
                                                       GSharedObject<GOResource>(resource));
        GAShallowCloneStrategy strategy;
        GOResource* unique = resource->MakeUnique(strategy);
        ASSERT_NE(unique, nullptr);
        EXPECT_EQ(unique != resource, c.copied);
        EXPECT_EQ(unique->GetPDFObject() != object, c.copied);
        EXPECT_TRUE(unique->GetPDFObject().GetDoc() == object.GetDoc());
        EXPECT_EQ(dynamic_cast<GOColorSpaceResource*>(unique)->GetType(), 32768);
        // The copy is the factory's resource of the new object.
        EXPECT_EQ(Factory().GetColorSpaceResource(unique->GetPDFObject(), false), unique);
        // The other holders go on seeing the old object, so the source must be unchanged even when
        // a copy was made.
        EXPECT_TRUE(resource->GetPDFObject() == object);
    }
}

TEST_F(GOResourceTest, ReplacePDFObjectMovesTheFactorysEntry) {
    // Both arrays have equal contents, so the lookups below can tell them apart only by the
    // identity of the object.
    const GAArray old = PatternIn(mDoc, GAObjectImp::kCreateDirect);
    const GAArray replacement = PatternIn(mDoc, GAObjectImp::kCreateDirect);
    // The shared holder keeps the resource alive while its entry in the factory moves.
    const GSharedObject<GOColorSpaceResource> resource(Factory().GetColorSpaceResource(old, false));
    resource->ReplacePDFObject(replacement);
    EXPECT_TRUE(resource->GetPDFObject() == replacement);
    EXPECT_EQ(Factory().GetColorSpaceResource(replacement, false), resource.Get());
    EXPECT_NE(Factory().GetColorSpaceResource(old, false), resource.Get());
}

TEST_F(GOResourceTest, CloneResourceCopiesIntoTheTargetAndRegistersTheCopy) {
    GOColorSpaceResource* source =
        Factory().GetColorSpaceResource(Names({"Pattern", "DeviceRGB"}), false);
    DeepCopyInto strategy(mFileDoc);
    GOResource* copy = source->CloneResource(strategy);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->GetKindSet(), source->GetKindSet());
    EXPECT_TRUE(copy->GetPDFObject().GetDoc() == mFileDoc);
    // Contents are compared here, not identity, since the copy's object belongs to another
    // document.
    EXPECT_TRUE(copy->GetPDFObject().IsEquivalent(source->GetPDFObject()));
    EXPECT_EQ(Factory().GetColorSpaceResource(copy->GetPDFObject(), false), copy);
    // The copy is counted; the owning copy of plain model objects is refused.
    EXPECT_THROW(source->Clone(strategy), GOSimpleException);
}

} // namespace

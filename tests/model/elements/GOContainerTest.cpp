#include "model/elements/GOContainer.h"

#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOUnknownObject.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResourceManager.h"
#include "tests/model/GOFactoryFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A content of no particular kind: only its child list matters here.
class PlainContent : public GOContent {
public:
    explicit PlainContent(GOContainer* container) : GOContent(container) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

// A page-like holder of a content: a container with no resources unless given some.
class PageDouble : public GOContainer {
public:
    PageDouble() : mContent(this) {}
    // The base state is copied through the strategy, but the content is a fresh one bound to the
    // new page, so the source's children are not carried over.
    PageDouble(const PageDouble& other, GOCloneStrategy& strategy)
        : GOContainer(other, strategy), mContent(this) {}

    GOContent* GetContent() override { return &mContent; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
    void Process(GOVisitor&) override {}

    PlainContent mContent;
};

// A painted form: a content object of the form kind that holds a content of its own, or looks
// at somebody else's (to build a form that paints itself).
class FormDouble : public GOContentObject, public GOContainer {
public:
    // Without an argument the form shows its own content. A borrowed content is not owned here and
    // has to outlive any walk through this form.
    explicit FormDouble(GOContent* borrowedContent = nullptr)
        : mOwnContent(this), mContent(borrowedContent ? borrowedContent : &mOwnContent) {}

    const GOObjectKindSet& GetKindSet() const override {
        // The set is returned by reference, so it must outlive the call: it is built once and
        // shared by all instances. Kind 28 is added to what a plain content object reports.
        static const GOObjectKindSet kinds = GOContentObject::GetKindSet() | GOObjectKindSet(28);
        return kinds;
    }
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    GOContent* GetContent() override { return mContent; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}

    // Masks as the content reader leaves them: stored and, unless told, not yet combined.
    FormDouble* WithMasks(uint32_t own, uint32_t blocked, uint32_t nested, uint32_t second,
                          bool valid) {
        // The argument order differs from the caller's: SetUsageMasks takes own, nested, second,
        // while the blocked mask has a setter of its own. Invalidation comes last, so the form
        // ends up invalid whatever the setters do to the flag.
        SetUsageMasks(own, nested, second);
        SetBlockedMask(blocked);
        if (!valid)
            InvalidateUsageMasks();
        return this;
    }

    PlainContent mOwnContent;
    GOContent* mContent;
};

// Ownership passes to the content. The returned pointer stays usable as long as that content
// lives, and lets a caller chain WithMasks onto the new form.
FormDouble* AddForm(GOContent& content, FormDouble* form) {
    content.Append(std::unique_ptr<GOContentObject>(form));
    return form;
}

TEST(GOContainerTest, NewContainerHasValidMasksAndAnOpenSecondMask) {
    PageDouble page;
    EXPECT_TRUE(page.GetKindSet() == GOObjectKindSet(4));
    EXPECT_EQ(page.GetOwnUsageMask(), 0u);
    EXPECT_EQ(page.GetNestedUsageMask(), 0u);
    EXPECT_EQ(page.GetBlockedMask(), 0u);
    // Until the first update the second mask has all bits set, unlike the other three, which start
    // at zero.
    EXPECT_EQ(page.GetSecondNestedMask(), 0xFFFFFFFFu);
    EXPECT_TRUE(page.AreMasksValid());
}

TEST(GOContainerTest, UpdateUsageMasksCombinesThePaintedForms) {
    struct Case {
        const char* name;
        // Builds the page's content; the page's own mask is 0x100 throughout.
        void (*build)(GOContent& page);
        uint32_t nested;
        uint32_t second;
    };
    // The rule behind the expected values: a form hands up (own | nested) without its blocked bits
    // for the nested mask, and its second mask without the same blocked bits. The contributions of
    // several forms are or-ed together, and objects that are no forms add nothing.
    const Case cases[] = {
        {"no forms: the reader's second mask is replaced", [](GOContent&) {}, 0, 0},
        {"other objects are no forms",
         [](GOContent& c) { c.Append(std::make_unique<GOUnknownObject>()); }, 0, 0},
        {"own 3, blocked 1 gives 2",
         [](GOContent& c) { AddForm(c, new FormDouble)->WithMasks(3, 1, 0, 0, true); }, 2, 0},
        {"nested and second masks pass unless blocked",
         [](GOContent& c) { AddForm(c, new FormDouble)->WithMasks(0x1, 0x6, 0x6, 0x30, true); },
         0x1, 0x30},
        {"blocked bits leave the second mask too",
         [](GOContent& c) { AddForm(c, new FormDouble)->WithMasks(0, 0x10, 0, 0x30, true); }, 0,
         0x20},
        {"several forms are united",
         [](GOContent& c) {
             // Nested: 0x1 from this form and 0x4 | 0x8 from the other give 0xD. Second: 0x10 |
             // 0x20 gives 0x30. The unknown object between them must not end the walk.
             AddForm(c, new FormDouble)->WithMasks(0x1, 0, 0, 0x10, true);
             c.Append(std::make_unique<GOUnknownObject>());
             AddForm(c, new FormDouble)->WithMasks(0x4, 0, 0x8, 0x20, true);
         },
         0xD, 0x30},
        {"a middle form with invalid masks is brought up to date first",
         [](GOContent& c) {
             // The inner form yields 0xC without 0x4, which is 0x8, and second 0x40. The middle
             // form then yields (0x1 | 0x8) without 0x1, again 0x8, and passes 0x40 on.
             FormDouble* middle = AddForm(c, new FormDouble)->WithMasks(0x1, 0x1, 0, 0, false);
             AddForm(middle->mOwnContent, new FormDouble)->WithMasks(0xC, 0x4, 0, 0x40, true);
         },
         0x8, 0x40},
        {"a middle form with valid masks is taken as it is",
         [](GOContent& c) {
             // Because the middle form's masks are valid, the inner form's 0x8 and 0x40 are not
             // picked up: (0x1 | 0x2) without 0x1 leaves 0x2, and the second mask stays 0.
             FormDouble* middle = AddForm(c, new FormDouble)->WithMasks(0x1, 0x1, 0x2, 0, true);
             AddForm(middle->mOwnContent, new FormDouble)->WithMasks(0xC, 0x4, 0, 0x40, true);
         },
         0x2, 0},
        {"three levels deep",
         [](GOContent& c) {
             // Both outer levels are invalid and empty, so the innermost 0x80 and 0x1 reach the
             // page only if the update recurses through each of them. Nothing is blocked on the
             // way.
             FormDouble* first = AddForm(c, new FormDouble)->WithMasks(0, 0, 0, 0, false);
             FormDouble* second =
                 AddForm(first->mOwnContent, new FormDouble)->WithMasks(0, 0, 0, 0, false);
             AddForm(second->mOwnContent, new FormDouble)->WithMasks(0x80, 0, 0, 0x1, true);
         },
         0x80, 0x1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageDouble page;
        // The stale nested mask 0x7777 and the open second mask must be replaced, not or-ed into.
        // Otherwise even the row without forms would keep them instead of ending at 0 and 0.
        page.SetUsageMasks(0x100, 0x7777, 0xFFFFFFFFu);
        page.InvalidateUsageMasks();
        c.build(page.mContent);
        page.UpdateUsageMasks();
        // The page's own mask is input to the update of whoever paints it; combining the forms
        // leaves it alone and does not fold it into the nested mask.
        EXPECT_EQ(page.GetOwnUsageMask(), 0x100u);
        EXPECT_EQ(page.GetNestedUsageMask(), c.nested);
        EXPECT_EQ(page.GetSecondNestedMask(), c.second);
        EXPECT_TRUE(page.AreMasksValid());
    }
}

TEST(GOContainerTest, UpdateUsageMasksBringsNestedFormsUpToDate) {
    PageDouble page;
    FormDouble* middle = AddForm(page.mContent, new FormDouble)->WithMasks(0, 0, 0, 0, false);
    AddForm(middle->mOwnContent, new FormDouble)->WithMasks(0x3, 0x1, 0, 0, true);
    // The update also stores its result in the middle form: 0x3 without the blocked 0x1 leaves 0x2
    // there, and the form counts as valid afterwards.
    page.UpdateUsageMasks();
    EXPECT_TRUE(middle->AreMasksValid());
    EXPECT_EQ(middle->GetNestedUsageMask(), 0x2u);
}

// The model's own form element is found among a content's objects like the stand-ins above.
class PlacedForm : public GOForm {
public:
    PlacedForm() : mContent(this) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    GOContent* GetContent() override { return &mContent; }
    GOResourceManager* GetResources() override { return nullptr; }
    void GetInitialGraphicsState(GOGraphicsState&, int32_t) override {}
    void GetBBox(GRectBase<double>&, int32_t) override {}
    bool IntersectsQuad(const GQuad&) override { return false; }
    void SetMatrix(const GMatrix&) override {}
    GMatrix GetMatrix() const override { return GMatrix(); }
    PlainContent mContent;
};

TEST(GOContainerTest, PlacedFormsPassTheirUsageOn) {
    PageDouble page;
    // This class does not override the kind set, so finding it rests on what GOForm itself
    // reports.
    auto* form = new PlacedForm;
    page.mContent.Append(std::unique_ptr<GOContentObject>(form));
    form->SetUsageMasks(3, 0, 0x10);
    form->SetBlockedMask(1);
    // The page was never invalidated, yet it is recomputed: a direct call does not stop at a valid
    // flag as the walk does at a nested form. Own 3 without blocked 1 gives 2, and 0x10 is not
    // blocked.
    page.UpdateUsageMasks();
    EXPECT_EQ(page.GetNestedUsageMask(), 2u);
    EXPECT_EQ(page.GetSecondNestedMask(), 0x10u);
}

// A damaged file can make a form paint itself; the masks cannot be combined then, and the
// update must end instead of recursing until the stack is gone.
TEST(GOContainerTest, FormPaintingItselfEndsWithAModelException) {
    PageDouble page;
    FormDouble* form = AddForm(page.mContent, new FormDouble)->WithMasks(0, 0, 0, 0, false);
    // The inner form sits in the very content it shows. Both forms are invalid, since a valid one
    // would be taken as it is and end the walk early. The back pointer owns nothing, so destroying
    // the page still frees both forms.
    AddForm(form->mOwnContent, new FormDouble(&form->mOwnContent))->WithMasks(0, 0, 0, 0, false);
    try {
        page.UpdateUsageMasks();
        FAIL() << "no exception";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1121015);
    }
}

class GOContainerSpacesTest : public GOFactoryFixture {};

TEST_F(GOContainerSpacesTest, ContainerWithoutResourcesHasNoDefaultSpacesAfterUpdate) {
    PageDouble page;
    page.SetDefaultCMYK(Factory().GetDeviceCMYKSpace());
    page.SetDefaultGray(Factory().GetDeviceGraySpace());
    page.SetDefaultRGB(Factory().GetDeviceRGBSpace());
    EXPECT_EQ(page.GetDefaultRGB(), Factory().GetDeviceRGBSpace());
    // With no resource manager to read from, the update clears all three spaces rather than
    // keeping the ones set by hand.
    page.UpdateDefaultSpaces();
    EXPECT_EQ(page.GetDefaultCMYK(), nullptr);
    EXPECT_EQ(page.GetDefaultGray(), nullptr);
    EXPECT_EQ(page.GetDefaultRGB(), nullptr);
}

// Maps each resource to a stand-in, as a copying strategy maps sources to their copies.
class MappingStrategy : public GOCloneStrategy {
public:
    MappingStrategy() : GOCloneStrategy(GADoc(), nullptr) {}
    GOClippingObject* CloneClipState(GOClippingObject* clipState) override { return clipState; }
    GOResource* CloneResource(GOResource* resource) override {
        ++mCalls;
        // A resource without an entry, null included, comes back unchanged, so a test lists just
        // the replacements it cares about.
        auto found = mMap.find(resource);
        return found == mMap.end() ? resource : found->second;
    }
    std::map<GOResource*, GOResource*> mMap;
    int mCalls = 0;
};

TEST_F(GOContainerSpacesTest, CopyTakesMasksAndTheStrategysSpaces) {
    GOColorSpaceResource* rgb = Factory().GetDeviceRGBSpace();
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    GOColorSpaceResource* cmyk = Factory().GetDeviceCMYKSpace();
    PageDouble page;
    // Four different bits, so masks swapped during the copy would show up in the checks below.
    page.SetUsageMasks(0x1, 0x2, 0x4);
    page.SetBlockedMask(0x8);
    page.InvalidateUsageMasks();
    page.SetDefaultRGB(rgb);
    page.SetDefaultGray(gray);

    MappingStrategy strategy;
    strategy.mMap[rgb] = cmyk;
    // The device space is shared beyond this test, so the count is compared with a baseline and
    // not with a fixed number.
    const int32_t cmykCount = cmyk->GetRefCount();
    {
        // The inner scope ends the copy's life, so the last check can see its reference to the
        // mapped space given back.
        PageDouble copy(page, strategy);
        EXPECT_EQ(copy.GetOwnUsageMask(), 0x1u);
        EXPECT_EQ(copy.GetNestedUsageMask(), 0x2u);
        EXPECT_EQ(copy.GetSecondNestedMask(), 0x4u);
        EXPECT_EQ(copy.GetBlockedMask(), 0x8u);
        // The invalid state travels with the masks; a copy marked valid would pass on stale
        // values.
        EXPECT_FALSE(copy.AreMasksValid());
        EXPECT_EQ(copy.GetDefaultRGB(), cmyk);
        EXPECT_EQ(copy.GetDefaultGray(), gray);
        EXPECT_EQ(copy.GetDefaultCMYK(), nullptr);
        EXPECT_EQ(cmyk->GetRefCount(), cmykCount + 1);
    }
    EXPECT_EQ(cmyk->GetRefCount(), cmykCount);
}

// A page over a resources dictionary of the document, with a manager of its own.
class PageWithResources : public PageDouble {
public:
    explicit PageWithResources(const GAObject& resources) : mResources(resources) {}
    // Each page builds its own manager, so two pages over one dictionary share nothing but the
    // dictionary.
    GOResourceManager* GetResources() override { return &mResources; }
    GOResourceManager mResources;
};

// What the container sets is written into its resources, and a container built over those
// resources finds it there; a space taken away is gone from both.
TEST_F(GOContainerSpacesTest, DefaultSpacesTravelThroughTheResources) {
    GOColorSpaceResource* gray = Factory().GetColorSpaceResource(Name("DeviceGray"), false);
    GOColorSpaceResource* cmyk = Factory().GetColorSpaceResource(Name("DeviceCMYK"), false);
    // The handle is const, but the dictionary behind it is not frozen: the writer's entries appear
    // in it and are read back through this same handle.
    const GADict resources(mDoc, GAObjectImp::kCreateIndirect);
    {
        PageWithResources writer(resources);
        writer.SetDefaultGray(gray);
        writer.SetDefaultCMYK(cmyk);
        EXPECT_EQ(writer.GetDefaultGray(), gray);
    }
    // Taken once the writer is destroyed, so the difference checked below is the reader's
    // reference alone.
    const int32_t grayCount = gray->GetRefCount();
    PageWithResources reader(resources);
    EXPECT_EQ(reader.GetDefaultGray(), nullptr) << "read only when the owner asks";
    reader.UpdateDefaultSpaces();
    EXPECT_EQ(reader.GetDefaultGray(), gray);
    EXPECT_EQ(reader.GetDefaultCMYK(), cmyk);
    EXPECT_EQ(reader.GetDefaultRGB(), nullptr);
    EXPECT_EQ(gray->GetRefCount(), grayCount + 1);

    reader.SetDefaultGray(nullptr);
    EXPECT_EQ(reader.GetDefaultGray(), nullptr);
    EXPECT_EQ(gray->GetRefCount(), grayCount);
    // Removal works per key: the gray entry goes while the CMYK entry beside it stays.
    EXPECT_FALSE(resources.GetDict("ColorSpace").HasKey("DefaultGray"));
    EXPECT_TRUE(resources.GetDict("ColorSpace").HasKey("DefaultCMYK"));
}

} // namespace

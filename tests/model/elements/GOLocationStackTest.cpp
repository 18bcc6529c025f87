// Location stacks of single objects of pikepdf's page-walk fixture: a text on the page, a path
// inside a form, a path of an annotation's appearance, only the missing contexts inside a walk,
// nothing for the current document, a content without a known owner, and every context left
// again in reverse when the handle goes.
#include "model/elements/GOLocationStack.h"

#include "core/memory/GSharedObject.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOAnnotationAppearance.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOText.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace golocationstacktest {

using pikepdffixtures::PathOf;
using Scope = GOContextStack::Scope;

// A content that belongs to no page, form or appearance.
class OwnerlessContent : public GOContent {
public:
    OwnerlessContent() : GOContent(nullptr) {}
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

class GOLocationStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            pikepdffixtures::WriteFixtures("tests/model/make_page_walk_fixtures.py", mFolder));
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(PathOf(mFolder->Path("walk.pdf")));
        mPage = mDoc->GetPage(0);
        mContent = mPage->GetContent();
    }
    void TearDown() override {
        mPage = nullptr;
        mDoc.reset();
        GOLibraryShutdown();
    }
    template <class T>
    T* First(GOContent* content) {
        for (int32_t i = 0; i < content->GetCount(); ++i) {
            if (auto* found = dynamic_cast<T*>(content->GetAt(i)))
                return found;
        }
        return nullptr;
    }
    static std::vector<int32_t> Scopes(const GOLocationStack& stack) {
        std::vector<int32_t> scopes;
        for (const GOContextStack::Token& token : stack.GetEntries())
            scopes.push_back(token.mScope);
        return scopes;
    }
    static void ExpectNothingEntered() {
        EXPECT_EQ(GOContextStack::CurrentDocument(), nullptr);
        EXPECT_EQ(GOContextStack::GetPageDepth(), 1);
        EXPECT_EQ(GOContextStack::GetFormDepth(), 1);
        EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
        EXPECT_EQ(GOContextStack::GetObjectDepth(), 0);
        EXPECT_EQ(GOContextStack::TopAnnotation(), nullptr);
    }

    std::unique_ptr<scratch::ScratchFolder> mFolder;
    std::unique_ptr<GODocument> mDoc;
    GSharedObject<GOPage> mPage;
    GOContent* mContent = nullptr;
};

TEST_F(GOLocationStackTest, TextOnAPage) {
    GOText* text = First<GOText>(mContent);
    ASSERT_NE(text, nullptr);
    {
        const GSharedObject<GOLocationStack> stack = CreateLocationStack(text);
        EXPECT_EQ(Scopes(*stack),
                  (std::vector<int32_t>{Scope::kDocumentScope, Scope::kPageScope,
                                        Scope::kPageContentScope, Scope::kObjectScope}));
        EXPECT_EQ(GOContextStack::CurrentDocument(), mDoc.get());
        EXPECT_EQ(GOContextStack::TopPage(), mPage.Get());
        EXPECT_EQ(GOContextStack::TopContent(), mContent);
        EXPECT_EQ(GOContextStack::CurrentObject(), text);
    }
    ExpectNothingEntered();
}

TEST_F(GOLocationStackTest, PathInsideAForm) {
    GOForm* form = First<GOForm>(mContent);
    ASSERT_NE(form, nullptr);
    GOContent* formContent = form->GetContent();
    GOContentObject* path = formContent->GetAt(0);
    {
        const GSharedObject<GOLocationStack> stack = CreateLocationStack(path);
        EXPECT_EQ(Scopes(*stack),
                  (std::vector<int32_t>{Scope::kDocumentScope, Scope::kPageScope,
                                        Scope::kPageContentScope, Scope::kFormScope,
                                        Scope::kContentScope, Scope::kObjectScope}));
        EXPECT_EQ(GOContextStack::TopForm(), form);
        EXPECT_EQ(GOContextStack::TopContent(), formContent);
        EXPECT_EQ(GOContextStack::ContentAt(1), mContent);
        EXPECT_EQ(GOContextStack::CurrentObject(), path);
    }
    ExpectNothingEntered();
}

TEST_F(GOLocationStackTest, PathOfAnAppearance) {
    GOAnnotation* square = mPage->GetAnnotation(1);
    ASSERT_NE(square, nullptr);
    square->LoadAppearances();
    ASSERT_EQ(square->GetAppearanceCount(), 1);
    GOContent* appearance = square->GetAppearance(0)->GetContent();
    ASSERT_GT(appearance->GetCount(), 0);
    {
        const GSharedObject<GOLocationStack> stack = CreateLocationStack(appearance->GetAt(0));
        EXPECT_EQ(
            Scopes(*stack),
            (std::vector<int32_t>{Scope::kDocumentScope, Scope::kPageScope, Scope::kAnnotationScope,
                                  Scope::kContentScope, Scope::kObjectScope}));
        EXPECT_EQ(GOContextStack::TopAnnotation(), square);
        EXPECT_EQ(GOContextStack::TopContent(), appearance);
    }
    ExpectNothingEntered();
}

// Inside a walk that stands on the page, only the content and the object are entered; the
// current document itself enters nothing, and neither does null.
TEST_F(GOLocationStackTest, OnlyMissingContextsAreEntered) {
    GOText* text = First<GOText>(mContent);
    const GOContextStack::Token document = GOContextStack::SetCurrentDocument(mDoc.get());
    const GOContextStack::Token page = GOContextStack::PushPage(mPage.Get());
    {
        const GSharedObject<GOLocationStack> stack = CreateLocationStack(text);
        EXPECT_EQ(Scopes(*stack),
                  (std::vector<int32_t>{Scope::kPageContentScope, Scope::kObjectScope}));
        EXPECT_TRUE(CreateLocationStack(mDoc.get())->GetEntries().empty());
        EXPECT_TRUE(CreateLocationStack(mPage.Get())->GetEntries().empty());
        EXPECT_TRUE(CreateLocationStack(nullptr)->GetEntries().empty());
    }
    EXPECT_EQ(GOContextStack::GetContentDepth(), 1);
    EXPECT_EQ(GOContextStack::GetObjectDepth(), 0);
    EXPECT_EQ(GOContextStack::TopPage(), mPage.Get());
    GOContextStack::Pop(page);
    GOContextStack::Pop(document);
    ExpectNothingEntered();
}

// A content owned by neither a form, a page nor an appearance raises 1122500, and so does an
// object of another kind; what was entered on the way is left again.
TEST_F(GOLocationStackTest, ContentWithoutAKnownOwner) {
    OwnerlessContent ownerless;
    const int32_t index = mContent->IndexOf(First<GOText>(mContent));
    std::unique_ptr<GOContentObject> text = mContent->RemoveAt(index);
    GOContentObject* moved = text.get();
    ownerless.Append(std::move(text));
    // A form field has no place in a walk of contents at all.
    GOInteractiveFormField field(GADict(mDoc->GetPDFDoc(), GAObjectImp::kCreateIndirect), nullptr);
    for (GOObject* object : {static_cast<GOObject*>(moved), static_cast<GOObject*>(&ownerless),
                             static_cast<GOObject*>(&field)}) {
        try {
            CreateLocationStack(object);
            ADD_FAILURE() << "no exception";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1122500);
        }
        ExpectNothingEntered();
    }
}

} // namespace golocationstacktest

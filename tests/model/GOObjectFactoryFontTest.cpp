// Font kinds of font dictionaries and the font resources the object factory builds for them.
#include "model/GOObjectFactory.h"

#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOAnnotCustom.h"
#include "model/elements/GOAnnotSquareCircle.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOType0FontResource.h"
#include "model/resources/GOOutputIntent.h"
#include "model/resources/GOType3FontResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/FontResourceTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goobjectfactoryfonttest {

using fontresourcetest::Name;
using fontresourcetest::Number;
using fontresourcetest::Stream;
using fontresourcetest::Type0Font;

// Starts the library and opens a document for each test. The fonts are built as bare dictionaries
// in that document, with just the entries a case is about.
class GOObjectFactoryFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDocument = std::make_unique<GODocument>(true);
        mDoc = mDocument->GetPDFDoc();
    }
    // The handle is dropped before its document, and the document before the library ends.
    void TearDown() override {
        mDoc = GADoc();
        mDocument.reset();
        GOLibraryShutdown();
    }

    std::unique_ptr<GODocument> mDocument;
    GADoc mDoc;
};

// The Subtype name decides where it is known: MMType1 gives 1, Type3 gives 2, Type1 gives 3 and
// TrueType gives 4. Anything that settles nothing, such as an unknown name, a number or an empty
// dictionary, falls back to 3.
TEST_F(GOObjectFactoryFontTest, KindsOfFontDictionaries) {
    const struct {
        const char* name;
        std::function<void(const GADoc&, const GADict&)> build;
        int32_t kind;
    } cases[] = {
        {"Type1", [](const GADoc& d, const GADict& f) { f.Put("Subtype", Name(d, "Type1")); }, 3},
        {"MMType1", [](const GADoc& d, const GADict& f) { f.Put("Subtype", Name(d, "MMType1")); },
         1},
        {"Type3", [](const GADoc& d, const GADict& f) { f.Put("Subtype", Name(d, "Type3")); }, 2},
        {"TrueType", [](const GADoc& d, const GADict& f) { f.Put("Subtype", Name(d, "TrueType")); },
         4},
        {"unknown subtype, nothing else",
         [](const GADoc& d, const GADict& f) { f.Put("Subtype", Name(d, "Type9")); }, 3},
        {"Subtype not a name",
         [](const GADoc& d, const GADict& f) { f.Put("Subtype", Number(d, 1)); }, 3},
        {"CharProcs",
         [](const GADoc& d, const GADict& f) {
             // Without a Subtype, the presence of CharProcs is enough for kind 2, even when it is
             // empty.
             f.Put("CharProcs", GADict(d, GAObjectImp::kCreateDirect));
         },
         2},
        {"empty dictionary", [](const GADoc&, const GADict&) {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict font(mDoc, GAObjectImp::kCreateIndirect);
        c.build(mDoc, font);
        EXPECT_EQ(GOObjectFactory::GetFontKind(font), c.kind);
    }
}

// Without Subtype the descriptor's font file decides.
TEST_F(GOObjectFactoryFontTest, KindsFromTheFontFile) {
    // FontFile2 gives 4 and FontFile gives 3 by the key alone. FontFile3 depends on the Subtype of
    // its stream: CIDFontType0C gives 5, while Type1C, OpenType or none gives 3.
    const struct {
        const char* key;
        const char* subtype; // of the stream; nullptr: none
        int32_t kind;
    } cases[] = {
        {"FontFile2", nullptr, 4},    {"FontFile3", "Type1C", 3}, {"FontFile3", "CIDFontType0C", 5},
        {"FontFile3", "OpenType", 3}, {"FontFile3", nullptr, 3},  {"FontFile", nullptr, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.subtype ? c.subtype : "-"));
        const GADict font(mDoc, GAObjectImp::kCreateIndirect);
        font.Put("BaseFont", Name(mDoc, "ABCDEF+Nowhere-Installed"));
        // The font reaches its file through the descriptor, so the stream is stored there under
        // the key of the case and the font dictionary itself gets no Subtype.
        const GADict descriptor(mDoc, GAObjectImp::kCreateIndirect);
        const GAStream file = Stream(mDoc, GBuffer("data"));
        if (c.subtype)
            file.GetDict().Put("Subtype", Name(mDoc, c.subtype));
        descriptor.Put(c.key, file);
        font.Put("FontDescriptor", descriptor);
        EXPECT_EQ(GOObjectFactory::GetFontKind(font), c.kind);
    }
}

// The descendant's Subtype picks the kind: CIDFontType2 gives 6, while CIDFontType0 and anything
// else give 5. The general and the composite query must agree on it.
TEST_F(GOObjectFactoryFontTest, CompositeKinds) {
    const struct {
        const char* name;
        const char* descendantSubtype;
        int32_t kind;
    } cases[] = {
        {"CFF", "CIDFontType0", 5}, {"TrueType", "CIDFontType2", 6}, {"other", "Type1", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Type0Font f(mDoc, "Gothic", c.descendantSubtype);
        EXPECT_EQ(GOObjectFactory::GetFontKind(f.font), c.kind);
        EXPECT_EQ(GOObjectFactory::GetCompositeFontKind(f.font), c.kind);
        // Without Subtype the descendants make it composite all the same.
        f.font.Remove("Subtype");
        EXPECT_EQ(GOObjectFactory::GetFontKind(f.font), c.kind);
    }
    // With its descendant this font would be kind 6. Once DescendantFonts is missing, or is a
    // number instead of an array, that information is gone and the answer falls back to 5 without
    // an exception.
    const Type0Font bare(mDoc, "Gothic", "CIDFontType2");
    bare.font.Remove("DescendantFonts");
    EXPECT_EQ(GOObjectFactory::GetFontKind(bare.font), 5);
    bare.font.Put("DescendantFonts", Number(mDoc, 2));
    EXPECT_EQ(GOObjectFactory::GetCompositeFontKind(bare.font), 5);
}

// Caching is checked by pointer: each way of asking for the same dictionary must return the same
// object. The test deletes none of these pointers, since the factory hands the same objects out
// again.
TEST_F(GOObjectFactoryFontTest, FontResourcesAreCachedPerDictionary) {
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    const Type0Font f(mDoc, "Gothic", "CIDFontType2");
    GOResource* resource = factory.GetFontResource(f.font);
    ASSERT_NE(dynamic_cast<GOType0FontResource*>(resource), nullptr);
    EXPECT_EQ(factory.GetFontResource(f.font), resource);
    EXPECT_EQ(factory.GetResource(f.font), resource);
    // Asking an existing resource to create one for its own dictionary also ends in the cached
    // object and makes no second one.
    EXPECT_EQ(resource->CreateFromObject(f.font), resource);

    // Type 3 fonts get their own class, cached like the others.
    const GADict simple(mDoc, GAObjectImp::kCreateIndirect);
    simple.Put("Type", Name(mDoc, "Font"));
    simple.Put("Subtype", Name(mDoc, "Type3"));
    GOResource* type3 = factory.GetFontResource(simple);
    ASSERT_NE(dynamic_cast<GOType3FontResource*>(type3), nullptr);
    EXPECT_EQ(factory.GetFontResource(simple), type3);
    // A dictionary the cache holds as another family's resource.
    const GADict list(mDoc, GAObjectImp::kCreateIndirect);
    // This call has to come first, because it puts the dictionary in the cache as a properties
    // resource. The font request then finds an entry of the wrong class and throws instead of
    // returning it.
    factory.GetPropertiesResource(list);
    EXPECT_THROW(factory.GetFontResource(list), GOSimpleException);
}

} // namespace goobjectfactoryfonttest

namespace goobjectfactoryfonttest {

// Annotation and output-intent classes are not part of the model yet: the factory says so with
// the model's critical failure instead of handing out an object of the wrong class. A missing or
// non-name Subtype fails as a mistyped entry first.
TEST_F(GOObjectFactoryFontTest, AnnotationsByTheirSubtypeAndOutputIntentsStaged) {
    // A known subtype gives its own class and an unknown name gives GOAnnotCustom. The last two
    // cases expect an exception, so they have no class to check and carry nullptr.
    const struct {
        const char* name;
        // When this is false, the subtype text only tells two cases apart: empty means that the
        // entry is left out, and anything else means that the number 1 is stored.
        bool subtypeName;
        const char* subtype;
        bool (*isExpectedClass)(GOAnnotation*);
    } cases[] = {
        {"Circle", true, "Circle",
         [](GOAnnotation* a) { return dynamic_cast<GOAnnotSquareCircle*>(a) != nullptr; }},
        {"Widget", true, "Widget",
         [](GOAnnotation* a) { return dynamic_cast<GOAnnotWidget*>(a) != nullptr; }},
        {"unknown", true, "QzvShape",
         [](GOAnnotation* a) { return dynamic_cast<GOAnnotCustom*>(a) != nullptr; }},
        {"no Subtype", false, "", nullptr},
        {"number Subtype", false, "1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GADict annotation(mDoc, GAObjectImp::kCreateDirect);
        annotation.Put("Type", Name(mDoc, "Annot"));
        if (c.subtypeName)
            annotation.Put("Subtype", Name(mDoc, c.subtype));
        else if (*c.subtype)
            annotation.Put("Subtype", Number(mDoc, 1));
        if (c.subtypeName) {
            // The caller owns the annotation that is made, so it is held in a unique_ptr; the
            // annotation refers to the dictionary it was given.
            const std::unique_ptr<GOAnnotation> made(
                GOObjectFactory::Instance()->CreateAnnotation(annotation));
            EXPECT_TRUE(c.isExpectedClass(made.get()));
            EXPECT_EQ(made->GetDict(), annotation);
        } else {
            // Both a missing Subtype and one that is a number end in the same exception, so no
            // annotation comes back.
            EXPECT_THROW(GOObjectFactory::Instance()->CreateAnnotation(annotation),
                         GAExWrongObjectType);
        }
    }
    // Output intents are made over the dictionary, not cached, and only for dictionaries.
    const GADict intentDict(mDoc, GAObjectImp::kCreateDirect);
    const std::unique_ptr<GOOutputIntent> intent(
        GOObjectFactory::Instance()->CreateOutputIntent(intentDict));
    ASSERT_NE(intent, nullptr);
    EXPECT_EQ(intent->GetDict(), intentDict);
    // The first intent is still alive here, so a different address proves that a second object was
    // made. Each caller owns the one it gets.
    const std::unique_ptr<GOOutputIntent> again(
        GOObjectFactory::Instance()->CreateOutputIntent(intentDict));
    EXPECT_NE(again.get(), intent.get());
    // An object that is no dictionary gives nullptr, not an exception as with the annotations
    // above.
    EXPECT_EQ(
        GOObjectFactory::Instance()->CreateOutputIntent(GAArray(mDoc, GAObjectImp::kCreateDirect)),
        nullptr);
}

} // namespace goobjectfactoryfonttest

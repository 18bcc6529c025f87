// The object factory's form managers: one per document, made on first use, dropped when the
// document closes; and the form field of a dictionary, which is the manager's.
#include "model/GOObjectFactory.h"

#include "core/containers/GSignal.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOAnnotWidget.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

#include <gtest/gtest.h>

namespace goobjectfactoryformtest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

constexpr uint32_t kIndirect = GAObjectImp::kCreateIndirect;

class GOObjectFactoryFormTest : public ::testing::Test {
protected:
    void SetUp() override { GOObjectFactory::SetInstance(new GOObjectFactory); }
    void TearDown() override { GOObjectFactory::SetInstance(nullptr); }

    GOObjectFactory& Factory() { return *GOObjectFactory::Instance(); }

    // A new document whose form lists one text field with one kid.
    static GADoc NewFormDocument(GADict& field, GADict& kid) {
        GADoc doc;
        doc.CreateNew();
        const GADict form(doc, kIndirect);
        const GAArray fields(doc, kIndirect);
        form.Put("Fields", fields);
        doc.GetRoot().Put("AcroForm", form);
        field = GADict(doc, kIndirect);
        field.Put("FT", GAName(doc, GBuffer("Tx"), 0));
        fields.Append(field);
        kid = GADict(doc, kIndirect);
        kid.Put("Parent", field);
        field.Put("Kids", GAArray(doc, 0));
        field.GetArray("Kids").Append(kid);
        return doc;
    }
};

TEST_F(GOObjectFactoryFormTest, OneManagerPerDocument) {
    GADict field, kid;
    const GADoc first = NewFormDocument(field, kid);
    const GADoc second = NewFormDocument(field, kid);
    GOInteractiveFormManager* manager = Factory().GetFormManager(first);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetDocument(), first);
    EXPECT_EQ(Factory().GetFormManager(first), manager);
    EXPECT_EQ(Factory().GetFormManagerCount(), 1);
    GOInteractiveFormManager* other = Factory().GetFormManager(second);
    EXPECT_NE(other, manager);
    EXPECT_EQ(other->GetDocument(), second);
    EXPECT_EQ(Factory().GetFormManagerCount(), 2);
    first.Close();
    second.Close();
    EXPECT_EQ(Factory().GetFormManagerCount(), 0);
}

// The close signals each drop the closing document's manager, and only that one.
TEST_F(GOObjectFactoryFormTest, ClosingSignalsDropTheManager) {
    for (const int32_t id : {707, 708}) {
        SCOPED_TRACE(id);
        GADict field, kid;
        const GADoc closing = NewFormDocument(field, kid);
        const GADoc staying = NewFormDocument(field, kid);
        Factory().GetFormManager(closing);
        Factory().GetFormManager(staying);
        GSignal<GADoc>::Get(id)->Send(closing);
        EXPECT_EQ(Factory().GetFormManagerCount(), 1);
        EXPECT_EQ(Factory().GetFormManager(staying)->GetDocument(), staying);
        EXPECT_EQ(Factory().GetFormManagerCount(), 1);
        closing.Close();
        staying.Close();
        EXPECT_EQ(Factory().GetFormManagerCount(), 0);
    }
}

TEST_F(GOObjectFactoryFormTest, FormFieldsComeFromTheDocumentsManager) {
    GADict field, kid;
    const GADoc doc = NewFormDocument(field, kid);
    GOInteractiveFormField* made = Factory().GetFormField(field);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, Factory().GetFormManager(doc)->GetField(field).Get());
    EXPECT_EQ(Factory().GetFormField(field), made);
    EXPECT_EQ(Factory().GetFormField(kid), nullptr);
    EXPECT_EQ(Factory().GetFormField(GANumber(doc, 1, 0)), nullptr);
    doc.Close();
}

// Widgets find their field through the factory: two widget objects of one merged dictionary
// share the manager's field.
TEST_F(GOObjectFactoryFormTest, WidgetsShareTheManagersField) {
    GADict field, kid;
    const GADoc doc = NewFormDocument(field, kid);
    field.Put("Subtype", GAName(doc, GBuffer("Widget"), 0));
    GOAnnotWidget first(field);
    GOAnnotWidget second(field);
    GOInteractiveFormField* shared = first.GetFormField();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second.GetFormField(), shared);
    EXPECT_EQ(Factory().GetFormManager(doc)->GetField(field).Get(), shared);
    // A widget kid that is no listed field has none.
    EXPECT_EQ(GOAnnotWidget(kid).GetFormField(), nullptr);
    doc.Close();
}

} // namespace goobjectfactoryformtest

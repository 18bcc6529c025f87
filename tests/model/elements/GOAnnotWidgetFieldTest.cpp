// Widgets and their fields, links and their actions: a new widget's empty /MK, widgets tied to
// a field as kids (with /Parent, as pikepdf reads them back) or merged into its dictionary, a
// given field answered without a lookup, the permission the writers need, and the kinds of
// external links.
#include "model/elements/GOAnnotWidget.h"

#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/elements/GOAnnotLink.h"
#include "model/elements/GOInteractiveFormField.h"
#include "model/elements/GOSignatureField.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAString.h"
#include "tests/model/FieldTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goannotwidgetfieldtest {

using fieldtestsupport::ErrorOf;
using fieldtestsupport::FindFieldDict;
using pikepdffixtures::PathOf;
using Field = GSharedObject<GOInteractiveFormField>;

class GOAnnotWidgetFieldTest : public fieldtestsupport::FieldFixtureTest {
protected:
    static GRectBase<double> Rect() { return GRectBase<double>(10, 10, 60, 30); }
};

TEST_F(GOAnnotWidgetFieldTest, NewWidgetHasAnEmptyMK) {
    GODocument doc(PathOf(Fixture("empty.pdf")));
    GOAnnotWidget widget(doc.GetPDFDoc(), Rect());
    const GAObject mk = widget.GetDict().Get("MK");
    ASSERT_EQ(mk.GetType(), GAObjectImp::kDict);
    EXPECT_TRUE(mk.IsDirect());
    EXPECT_EQ(GADict(mk).GetCount(), 0);
    EXPECT_TRUE(widget.GetDict().GetName("Subtype").EqualsChars("Widget"));
}

// Two widgets tied to one field as kids: /Kids holds both, each names the field as /Parent;
// the widgets answer the given field from then on.
TEST_F(GOAnnotWidgetFieldTest, WidgetsAsKids) {
    GODocument doc(PathOf(Fixture("empty.pdf")));
    const Field field(new GOSignatureField(doc.GetPDFDoc(), nullptr, GString("Signed")));
    GOAnnotWidget first(doc.GetPDFDoc(), Rect());
    GOAnnotWidget second(doc.GetPDFDoc(), Rect());
    first.SetFormField(field.Get(), false);
    second.SetFormField(field.Get(), false);
    EXPECT_EQ(first.GetFormField(), field.Get());
    EXPECT_EQ(second.GetFormField(), field.Get());
    const GAArray kids = field->GetDict().GetArray("Kids");
    ASSERT_EQ(kids.GetCount(), 2);
    EXPECT_EQ(kids.Get(0), first.GetDict());
    EXPECT_EQ(kids.Get(1), second.GetDict());
    EXPECT_EQ(first.GetDict().GetDict("Parent"), field->GetDict());
    EXPECT_TRUE(field->IsWidgetField());
    const std::string saved = mFolder->Path("kids.pdf");
    doc.SetSavePath(PathOf(saved));
    doc.Save(nullptr);
    EXPECT_EQ(Pikepdf(saved, "[(str(k.Subtype), str(k.Parent.T)) for k in "
                             "pdf.Root.AcroForm.Fields[0].Kids]"),
              "[('/Widget', 'Signed'), ('/Widget', 'Signed')]");
}

// Merged, the field's dictionary takes every entry of the widget's and becomes the widget's:
// one dictionary that is field and widget.
TEST_F(GOAnnotWidgetFieldTest, WidgetMergedIntoItsField) {
    GODocument doc(PathOf(Fixture("empty.pdf")));
    const Field field(
        new GOInteractiveFormField(doc.GetPDFDoc(), nullptr, GBuffer("Tx"), GString("Name")));
    GOAnnotWidget widget(doc.GetPDFDoc(), Rect());
    widget.SetFormField(field.Get(), true);
    EXPECT_EQ(widget.GetDict(), field->GetDict());
    EXPECT_EQ(widget.GetFormField(), field.Get());
    const GADict merged = field->GetDict();
    EXPECT_TRUE(merged.GetName("Subtype").EqualsChars("Widget"));
    EXPECT_TRUE(merged.GetName("FT").EqualsChars("Tx"));
    EXPECT_TRUE(merged.HasKey("MK"));
    EXPECT_FALSE(merged.HasKey("Kids"));
    EXPECT_TRUE(field->IsWidgetField());
    GRectBase<double> rect;
    widget.GetRect(rect);
    EXPECT_EQ(rect.mX0, 10);
    EXPECT_EQ(rect.mY0, 10);
    EXPECT_EQ(rect.mX1, 60);
    EXPECT_EQ(rect.mY1, 30);
    // A null field is kept as the answer too.
    widget.SetFormField(nullptr, false);
    EXPECT_EQ(widget.GetFormField(), nullptr);
}

// A widget of a document whose forms may not change is not tied; the owner may tie it.
TEST_F(GOAnnotWidgetFieldTest, TyingNeedsThePermission) {
    const std::string locked = Locked("fields.pdf");
    for (const char* password : {"user", "owner"}) {
        SCOPED_TRACE(password);
        const bool owner = std::string(password) == "owner";
        GODocument doc(PathOf(locked), GBuffer(password));
        const GADict sigDict = FindFieldDict(doc.GetPDFDoc(), "Sig1");
        const Field field(new GOInteractiveFormField(sigDict, nullptr));
        GOAnnotWidget widget(FindFieldDict(doc.GetPDFDoc(), "B"));
        EXPECT_EQ(ErrorOf([&] { widget.SetFormField(field.Get(), false); }), owner ? 0 : 1122101);
        EXPECT_EQ(sigDict.HasKey("Kids"), owner);
    }
}

TEST_F(GOAnnotWidgetFieldTest, ExternalLinkKinds) {
    GODocument doc(PathOf(Fixture("empty.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    const struct {
        const char* action;
        int32_t kind;
    } cases[] = {
        {"GoToR", 1}, {"Launch", 2}, {"URI", 4}, {"Named", 0},
        {"GoTo", 0},  {"URIs", 0},   {"", 0},    {nullptr, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.action != nullptr ? test.action : "no action");
        const GADict dict(pdf, GAObjectImp::kCreateIndirect);
        dict.Put("Subtype", GAName(pdf, GBuffer("Link"), GAObjectImp::kCreateDirect));
        if (test.action != nullptr) {
            const GADict action(pdf, GAObjectImp::kCreateDirect);
            // The empty case is an action without /S.
            if (*test.action != '\0')
                action.Put("S", GAName(pdf, GBuffer(test.action), GAObjectImp::kCreateDirect));
            dict.Put("A", action);
        }
        const GOAnnotLink link(dict);
        EXPECT_EQ(link.GetExternalLinkKind(), test.kind);
    }
}

} // namespace goannotwidgetfieldtest

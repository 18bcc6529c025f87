// Field dictionaries held across saves and the document's form operations: fields added to a
// document without a form, /SigFlags, top-level and kid fields, a field found again by its
// position after a save (and read from /Fields at every call while the save runs), damaged
// forms, and a document that may not change its forms.
#include "model/native/GOCachedFieldDict.h"

#include "core/containers/GSignal.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "pdf/native/GADocDidSaveMessage.h"
#include "pdf/native/GAObjectCacheRegistry.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/model/FieldTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocachedfielddicttest {

using fieldtestsupport::FindFieldDict;
using fieldtestsupport::Utf8;
using pikepdffixtures::PathOf;

class GOCachedFieldDictTest : public fieldtestsupport::FieldFixtureTest {
protected:
    static void BeginSave(const GADoc& doc) {
        GSignal<GADoc>::Get(GAObjectCacheRegistry::kSaveOrCloseSignal)->Send(doc);
    }
    static void EndSave(const GADoc& doc) {
        GSignal<GADocDidSaveMessage>::Get(GAObjectCacheRegistry::kDidSaveSignal)
            ->Send(GADocDidSaveMessage{doc});
    }
    static GAArray Fields(const GADoc& doc) {
        return doc.GetRoot().GetDict("AcroForm").GetArray("Fields");
    }
    static std::string NameOf(const GADict& dict) {
        GString text;
        return dict.IsValid() && dict.TryGetText("T", text) ? Utf8(text) : "";
    }
    std::string Saved(GODocument& doc, const std::string& name) {
        const std::string path = mFolder->Path(name);
        doc.SetSavePath(PathOf(path));
        doc.Save(nullptr);
        return path;
    }
};

// A new field in a document without a form makes /AcroForm and /Fields, both indirect, with the
// field as the only entry; /SigFlags is still 0.
TEST_F(GOCachedFieldDictTest, NewFieldMakesTheForm) {
    GODocument doc(PathOf(Fixture("empty.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    EXPECT_EQ(GOCachedFieldDict::GetSigFlags(pdf), 0);
    GAArray fields;
    EXPECT_FALSE(GOCachedFieldDict::GetFields(pdf, fields));
    GOCachedFieldDict cache(pdf, GAObjectImp::kCreateIndirect);
    ASSERT_TRUE(GOCachedFieldDict::GetFields(pdf, fields));
    ASSERT_EQ(fields.GetCount(), 1);
    EXPECT_EQ(fields.Get(0), cache.GetDict());
    EXPECT_FALSE(cache.GetDict().IsDirect());
    EXPECT_TRUE(GOCachedFieldDict::IsTopLevelField(cache.GetDict()));
    EXPECT_EQ(GOCachedFieldDict::GetSigFlags(pdf), 0);
    const std::string saved = Saved(doc, "new-field.pdf");
    EXPECT_EQ(Pikepdf(saved,
                      "pdf.Root.AcroForm.is_indirect, pdf.Root.AcroForm.Fields.is_indirect,"
                      " len(pdf.Root.AcroForm.Fields), pdf.Root.AcroForm.Fields[0].is_indirect"),
              "True True 1 True");
}

// /SigFlags 3 in a document without a form: an indirect /AcroForm with /SigFlags and no /Fields.
TEST_F(GOCachedFieldDictTest, SigFlagsWithoutAForm) {
    GODocument doc(PathOf(Fixture("empty.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    GOCachedFieldDict::SetSigFlags(pdf, 3);
    EXPECT_EQ(GOCachedFieldDict::GetSigFlags(pdf), 3);
    const std::string saved = Saved(doc, "sigflags.pdf");
    EXPECT_EQ(Pikepdf(saved, "int(pdf.Root.AcroForm.SigFlags), '/Fields' in pdf.Root.AcroForm, "
                             "pdf.Root.AcroForm.is_indirect"),
              "3 False True");
}

// Listed fields are their own top fields; a kid's top field is its parent, one level up only,
// even when that parent is a kid itself.
TEST_F(GOCachedFieldDictTest, TopLevelAndKidFields) {
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    EXPECT_EQ(GOCachedFieldDict::GetSigFlags(pdf), 2);
    const GADict a = FindFieldDict(pdf, "A");
    const GADict b = FindFieldDict(pdf, "B");
    const GADict c = a.GetArray("Kids").GetDict(1);
    const GADict grandchild(pdf, GAObjectImp::kCreateIndirect);
    grandchild.Put("Parent", b);
    const struct {
        const char* name;
        GADict dict;
        bool topLevel;
        GADict top;
    } cases[] = {
        {"A", a, true, a},
        {"Sig1", FindFieldDict(pdf, "Sig1"), true, FindFieldDict(pdf, "Sig1")},
        {"B", b, false, a},
        {"C", c, false, a},
        {"grandchild", grandchild, false, b},
        {"Loop2", FindFieldDict(pdf, "Loop1").GetDict("Parent"), false,
         FindFieldDict(pdf, "Loop1")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(test.dict.IsValid());
        EXPECT_EQ(GOCachedFieldDict::IsTopLevelField(test.dict), test.topLevel);
        EXPECT_EQ(GOCachedFieldDict::GetTopField(test.dict), test.top);
    }
    EXPECT_FALSE(GOCachedFieldDict::IsTopLevelField(GADict()));
    // In a document without fields every dictionary is its own top field.
    GODocument other(PathOf(Fixture("empty.pdf")));
    const GADict lone(other.GetPDFDoc(), GAObjectImp::kCreateIndirect);
    lone.Put("Parent", GADict(other.GetPDFDoc(), GAObjectImp::kCreateIndirect));
    EXPECT_EQ(GOCachedFieldDict::GetTopField(lone), lone);
    EXPECT_FALSE(GOCachedFieldDict::IsTopLevelField(lone));
}

// Across a real save a top-level field is found again at its position and kept; a kid field,
// which /Fields does not list, is not found again.
TEST_F(GOCachedFieldDictTest, FieldsAcrossASave) {
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    GOCachedFieldDict top(FindFieldDict(pdf, "Sig1"));
    GOCachedFieldDict kid(FindFieldDict(pdf, "B"));
    ASSERT_TRUE(top.GetDict().IsValid());
    ASSERT_TRUE(kid.GetDict().IsValid());
    Saved(doc, "saved.pdf");
    const GADict again = top.GetDict();
    ASSERT_TRUE(again.IsValid());
    EXPECT_EQ(NameOf(again), "Sig1");
    EXPECT_EQ(top.GetPosition(), 1);
    EXPECT_EQ(top.GetDict().GetImp(), again.GetImp());
    EXPECT_FALSE(kid.GetDict().IsValid());
    // Saved twice: still there.
    Saved(doc, "saved-again.pdf");
    EXPECT_EQ(NameOf(top.GetDict()), "Sig1");
}

// While the save runs, /Fields is read at every call; after it the element is fetched once and
// kept. A field listed twice remembers its first place.
TEST_F(GOCachedFieldDictTest, DuringASaveFieldsIsReadAtEveryCall) {
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    const GADict sig = FindFieldDict(pdf, "Sig1");
    Fields(pdf).Append(sig);
    GOCachedFieldDict cache(sig);
    BeginSave(pdf);
    EXPECT_EQ(cache.GetPosition(), 1);
    EXPECT_EQ(cache.GetDict(), sig);
    const GADict other(pdf, GAObjectImp::kCreateIndirect);
    Fields(pdf).Put(1, other);
    EXPECT_EQ(cache.GetDict(), other);
    // A field made while the save runs holds no handle either.
    GOCachedFieldDict during(FindFieldDict(pdf, "A"));
    EXPECT_EQ(during.GetPosition(), 0);
    EndSave(pdf);
    EXPECT_EQ(cache.GetDict(), other);
    Fields(pdf).Put(1, sig);
    EXPECT_EQ(cache.GetDict(), other);
    EXPECT_EQ(NameOf(during.GetDict()), "A");
}

// Damaged forms: entries of the wrong kind raise the object layer's exception where a form is
// read or written, and a missing entry only where it is required. Leaving the live state never
// throws: the save that announced it must go on, and the field is just not found again.
TEST_F(GOCachedFieldDictTest, DamagedForms) {
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    const GADict root = pdf.GetRoot();
    const GADict acroForm = root.GetDict("AcroForm");
    const GADict field = FindFieldDict(pdf, "A");
    const auto wrongKind = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const GAExWrongObjectType&) {
            return true;
        }
        return false;
    };
    GOCachedFieldDict cache(field);
    GAArray fields;

    acroForm.Put("SigFlags", GAName(pdf, GBuffer("Two"), GAObjectImp::kCreateDirect));
    EXPECT_TRUE(wrongKind([&] { GOCachedFieldDict::GetSigFlags(pdf); }));

    acroForm.Put("Fields", GANumber(pdf, 5, GAObjectImp::kCreateDirect));
    EXPECT_TRUE(wrongKind([&] { GOCachedFieldDict::GetFields(pdf, fields); }));
    EXPECT_TRUE(wrongKind([&] { GOCachedFieldDict::AddField(pdf, field); }));
    EXPECT_TRUE(wrongKind([&] { cache.GetFieldsArray(); }));
    BeginSave(pdf);
    EXPECT_EQ(cache.GetPosition(), -1);
    EndSave(pdf);
    EXPECT_FALSE(cache.GetDict().IsValid());

    acroForm.Remove("Fields");
    EXPECT_FALSE(GOCachedFieldDict::GetFields(pdf, fields));
    EXPECT_TRUE(wrongKind([&] { cache.GetFieldsArray(); }));

    root.Put("AcroForm", GANumber(pdf, 5, GAObjectImp::kCreateDirect));
    EXPECT_TRUE(wrongKind([&] { GOCachedFieldDict::GetFields(pdf, fields); }));
    EXPECT_TRUE(wrongKind([&] { GOCachedFieldDict::GetSigFlags(pdf); }));
    EXPECT_TRUE(wrongKind([&] { GOCachedFieldDict::SetSigFlags(pdf, 1); }));
    EXPECT_TRUE(wrongKind([&] { GOCachedFieldDict::AddField(pdf, field); }));
    EXPECT_FALSE(cache.GetFieldsArray().IsValid());
    EXPECT_FALSE(cache.GetDictAtPosition().IsValid());

    root.Remove("AcroForm");
    EXPECT_FALSE(GOCachedFieldDict::GetFields(pdf, fields));
    EXPECT_EQ(GOCachedFieldDict::GetSigFlags(pdf), 0);
}

// The value is read again from the file; values that are direct, or no dictionary, are left.
TEST_F(GOCachedFieldDictTest, ReloadValue) {
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    const GADict b = FindFieldDict(pdf, "B");
    GOCachedFieldDict cache(b);
    const GAObject before = b.Get("V");
    cache.ReloadValue();
    const GAObject value = b.Get("V");
    ASSERT_EQ(value.GetType(), GAObjectImp::kDict);
    EXPECT_EQ(value.GetObjNum(), before.GetObjNum());
    EXPECT_TRUE(GADict(value).GetName("Kind").EqualsChars("Value"));
    b.Put("V", GADict(pdf, GAObjectImp::kCreateDirect));
    EXPECT_NO_THROW(cache.ReloadValue());
    b.Put("V", GANumber(pdf, 1, GAObjectImp::kCreateDirect));
    EXPECT_NO_THROW(cache.ReloadValue());
}

// A user who may not change forms adds no field and writes no /SigFlags; the owner may.
TEST_F(GOCachedFieldDictTest, WritersNeedThePermission) {
    const std::string locked = Locked("fields.pdf");
    for (const char* password : {"user", "owner"}) {
        SCOPED_TRACE(password);
        const bool owner = std::string(password) == "owner";
        GODocument doc(PathOf(locked), GBuffer(password));
        const GADoc pdf = doc.GetPDFDoc();
        const int32_t before = Fields(pdf).GetCount();
        const int32_t refused = owner ? 0 : 1122101;
        EXPECT_EQ(fieldtestsupport::ErrorOf([&] { GOCachedFieldDict cache(pdf, 1); }), refused);
        EXPECT_EQ(fieldtestsupport::ErrorOf([&] { GOCachedFieldDict::SetSigFlags(pdf, 3); }),
                  refused);
        EXPECT_EQ(Fields(pdf).GetCount(), before + (owner ? 1 : 0));
        EXPECT_EQ(GOCachedFieldDict::GetSigFlags(pdf), owner ? 3 : 2);
    }
}

} // namespace gocachedfielddicttest

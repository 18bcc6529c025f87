// Form fields over pikepdf's field trees: full names as qpdf gives them (and "A." for a kid
// without a name), parent chains that come back to themselves, widget fields, new fields and
// kids written into the form as pikepdf reads them back, signature fields and /SigFlags, kind
// sets, copies into another document, the walk, and documents whose forms may not change.
#include "model/elements/GOInteractiveFormField.h"

#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSignatureField.h"
#include "model/native/GOCachedFieldDict.h"
#include "model/native/GOTextField.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAName.h"
#include "tests/model/FieldTestSupport.h"
#include "tests/model/GORecordingVisitor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gointeractiveformfieldtest {

using fieldtestsupport::ErrorOf;
using fieldtestsupport::FindFieldDict;
using fieldtestsupport::Utf8;
using pikepdffixtures::PathOf;
using Field = GSharedObject<GOInteractiveFormField>;

// The field of the dictionary under fields made for its /Parent chain, top-level first.
Field FieldWithParents(const GADict& dict) {
    std::vector<GADict> chain;
    for (GAObject at = dict; at.GetType() == GAObjectImp::kDict; at = GADict(at).Get("Parent")) {
        bool seen = false;
        for (const GADict& earlier : chain)
            seen = seen || earlier == at;
        if (seen)
            break;
        chain.emplace_back(at);
    }
    Field field;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        field = Field(new GOInteractiveFormField(*it, field.Get()));
    return field;
}

class GOInteractiveFormFieldTest : public fieldtestsupport::FieldFixtureTest {
protected:
    // "object number" -> full name, from qpdf's form listing.
    std::map<int, std::string> QpdfFullNames(const std::string& file) {
        std::string output;
        shellcommand::RunCommand(
            "qpdf --json --json-key=acroform '" + file + "' 2>/dev/null | " +
                pikepdffixtures::kPython +
                " -c \"import json,sys\nfor f in json.load(sys.stdin)['acroform']['fields']: "
                "print(f['object'].split()[0], f['fullname'])\"",
            &output);
        std::map<int, std::string> names;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            const size_t space = line.find(' ');
            if (space != std::string::npos)
                names[std::atoi(line.substr(0, space).c_str())] = line.substr(space + 1);
        }
        return names;
    }
};

// Full names of the fields that have names all the way up are qpdf's; a kid without /T under A
// is "A." (qpdf leaves the nameless part out).
TEST_F(GOInteractiveFormFieldTest, FullNames) {
    const std::string file = Fixture("fields.pdf");
    GODocument doc(PathOf(file));
    const std::map<int, std::string> qpdf = QpdfFullNames(file);
    int compared = 0;
    for (const auto& entry : qpdf) {
        const GADict dict(doc.GetPDFDoc().GetObject(entry.first));
        if (!dict.HasKey("T"))
            continue;
        SCOPED_TRACE(entry.second);
        EXPECT_EQ(Utf8(FieldWithParents(dict)->GetFullName()), entry.second);
        ++compared;
    }
    EXPECT_EQ(compared, 2); // A.B and Sig1
    const GADict a = FindFieldDict(doc.GetPDFDoc(), "A");
    const Field c = FieldWithParents(a.GetArray("Kids").GetDict(1));
    EXPECT_EQ(Utf8(c->GetFullName()), "A.");
    EXPECT_EQ(Utf8(c->GetParent()->GetFullName()), "A");
    EXPECT_TRUE(c->GetPartialName().IsEmpty());
    EXPECT_EQ(c->GetFieldType(), GBuffer("Tx"));
    EXPECT_TRUE(c->GetParent()->GetFieldType().IsEmpty());
}

// Loop1 and Loop2 name each other as /Parent: a chain of field objects over them that comes
// back to a dictionary already named stops there.
TEST_F(GOInteractiveFormFieldTest, ParentChainsStopAtARepeat) {
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const GADict loop1 = FindFieldDict(doc.GetPDFDoc(), "Loop1");
    const GADict loop2 = loop1.GetDict("Parent");
    const Field outer(new GOInteractiveFormField(loop1, nullptr));
    const Field middle(new GOInteractiveFormField(loop2, outer.Get()));
    const Field inner(new GOInteractiveFormField(loop1, middle.Get()));
    EXPECT_EQ(Utf8(inner->GetFullName()), "Loop2.Loop1");
    EXPECT_EQ(Utf8(middle->GetFullName()), "Loop1.Loop2");
    // The helper's own walk over /Parent stops too.
    EXPECT_EQ(Utf8(FieldWithParents(loop2)->GetFullName()), "Loop1.Loop2");
}

TEST_F(GOInteractiveFormFieldTest, WidgetFields) {
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    const GADict plain(pdf, GAObjectImp::kCreateIndirect);
    const struct {
        const char* name;
        GADict dict;
        bool widget;
    } cases[] = {
        // Kids that are widgets.
        {"A", FindFieldDict(pdf, "A"), true},
        {"Radio", FindFieldDict(pdf, "Radio"), true},
        // Field and widget in one dictionary.
        {"B", FindFieldDict(pdf, "B"), true},
        {"Sig1", FindFieldDict(pdf, "Sig1"), true},
        // The first kid is itself a top-level field.
        {"Listed", FindFieldDict(pdf, "Listed"), false},
        // Neither kids nor a widget's subtype.
        {"Loop1", FindFieldDict(pdf, "Loop1"), false},
        {"plain", plain, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        GOInteractiveFormField field(test.dict, nullptr);
        EXPECT_EQ(field.IsWidgetField(), test.widget);
    }
}

// A new top-level field in a document without a form makes the form; a new kid names its
// parent, whose empty /Kids is made for it. pikepdf reads the saved entries back.
TEST_F(GOInteractiveFormFieldTest, NewFieldsAndKids) {
    GODocument doc(PathOf(Fixture("empty.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    const Field parent(new GOInteractiveFormField(pdf, nullptr, GBuffer("Tx"), GString("Top")));
    const Field kid(
        new GOInteractiveFormField(pdf, parent.Get(), GBuffer("Tx"),
                                   GString::FromStdString("K\xc3\xa4se", GUtf8EncodingGet())));
    EXPECT_EQ(Utf8(kid->GetFullName()), "Top.K\xc3\xa4se");
    EXPECT_EQ(kid->GetDict().GetDict("Parent"), parent->GetDict());
    const GAArray kids = parent->GetDict().GetArray("Kids");
    EXPECT_EQ(kids.GetCount(), 0);
    EXPECT_FALSE(kids.IsDirect());
    EXPECT_TRUE(GOCachedFieldDict::IsTopLevelField(parent->GetDict()));
    const std::string saved = mFolder->Path("new.pdf");
    doc.SetSavePath(PathOf(saved));
    doc.Save(nullptr);
    EXPECT_EQ(Pikepdf(saved, "[(str(f.FT), str(f.T), len(f.get('/Kids', [])), "
                             "str(f.Parent.T) if '/Parent' in f else '-') "
                             "for f in pdf.Root.AcroForm.Fields]"),
              "[('/Tx', 'Top', 0, '-'), ('/Tx', 'K\xc3\xa4se', 0, 'Top')]");
    // Found again after the save: both are listed in /Fields.
    EXPECT_EQ(Utf8(kid->GetFullName()), "Top.K\xc3\xa4se");
}

// A new signature field sets bit 1 of /SigFlags, keeping the others: 2 gives 3, none gives 1.
TEST_F(GOInteractiveFormFieldTest, SignatureFieldsSetSigFlags) {
    for (const char* name : {"fields.pdf", "empty.pdf"}) {
        SCOPED_TRACE(name);
        GODocument doc(PathOf(Fixture(name)));
        const Field sig(new GOSignatureField(doc.GetPDFDoc(), nullptr, GString("Signature1")));
        EXPECT_EQ(sig->GetFieldType(), GBuffer("Sig"));
        EXPECT_EQ(GOCachedFieldDict::GetSigFlags(doc.GetPDFDoc()),
                  std::string(name) == "fields.pdf" ? 3 : 1);
        EXPECT_TRUE(sig->GetDict().GetName("FT").EqualsChars("Sig"));
    }
}

TEST_F(GOInteractiveFormFieldTest, KindSets) {
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const GADoc pdf = doc.GetPDFDoc();
    const Field plain(new GOInteractiveFormField(FindFieldDict(pdf, "A"), nullptr));
    const Field text(new GOTextField(FindFieldDict(pdf, "B"), plain.Get()));
    const Field otherText(new GOTextField(FindFieldDict(pdf, "Loop1"), nullptr));
    const Field sig(new GOSignatureField(FindFieldDict(pdf, "Sig1"), nullptr));
    const struct {
        const char* name;
        const GOInteractiveFormField* field;
        std::vector<int32_t> kinds;
    } cases[] = {
        {"field", plain.Get(), {1, 76}},
        {"text", text.Get(), {1, 76, 78}},
        {"signature", sig.Get(), {1, 76, 80}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<int32_t> kinds;
        test.field->GetKindSet().GetKinds(kinds);
        EXPECT_EQ(kinds, test.kinds);
    }
    EXPECT_EQ(&text->GetKindSet(), &otherText->GetKindSet());
}

// A copy into another document is a top-level field of the same class there, with the same
// entries; the source stays as it was.
TEST_F(GOInteractiveFormFieldTest, CopyIntoAnotherDocument) {
    GODocument source(PathOf(Fixture("fields.pdf")));
    GODocument target(PathOf(Fixture("empty.pdf")));
    const Field sig(new GOSignatureField(FindFieldDict(source.GetPDFDoc(), "Sig1"), nullptr));
    GOCloneStrategyDeepRes strategy(target.GetPDFDoc(), false);
    const std::unique_ptr<GOObject> copy = sig->Clone(strategy);
    auto* field = dynamic_cast<GOSignatureField*>(copy.get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetDict().GetDoc().GetDocImp(), target.GetPDFDoc().GetDocImp());
    EXPECT_NE(field->GetDict(), sig->GetDict());
    EXPECT_TRUE(GOCachedFieldDict::IsTopLevelField(field->GetDict()));
    EXPECT_EQ(Utf8(field->GetFullName()), "Sig1");
    EXPECT_EQ(field->GetFieldType(), GBuffer("Sig"));
    GAArray fields;
    ASSERT_TRUE(GOCachedFieldDict::GetFields(source.GetPDFDoc(), fields));
    EXPECT_EQ(fields.GetCount(), 5);
}

// The walk visits the field as an object; a failure of the visit goes to the handler.
TEST_F(GOInteractiveFormFieldTest, Process) {
    struct Throwing : GORecordingVisitor {
        void VisitObject(GOObject* object) override {
            GORecordingVisitor::VisitObject(object);
            throw GSimpleException(7);
        }
    };
    GODocument doc(PathOf(Fixture("fields.pdf")));
    const Field field(new GOInteractiveFormField(FindFieldDict(doc.GetPDFDoc(), "A"), nullptr));
    GORecordingVisitor visitor;
    field->Process(visitor);
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>{"VisitObject"});
    Throwing throwing;
    field->Process(throwing);
    EXPECT_EQ(throwing.mCalls, std::vector<std::string>{"VisitObject"});
    EXPECT_EQ(throwing.mHandled, 1);
}

// Where the user may not change forms no field is made and nothing is written; the owner may.
TEST_F(GOInteractiveFormFieldTest, NewFieldsNeedThePermission) {
    const std::string locked = Locked("fields.pdf");
    for (const char* password : {"user", "owner"}) {
        SCOPED_TRACE(password);
        const bool owner = std::string(password) == "owner";
        GODocument doc(PathOf(locked), GBuffer(password));
        const GADoc pdf = doc.GetPDFDoc();
        const int32_t refused = owner ? 0 : 1122101;
        EXPECT_EQ(ErrorOf([&] { Field f(new GOSignatureField(pdf, nullptr, GString("S"))); }),
                  refused);
        EXPECT_EQ(ErrorOf([&] {
                      Field f(new GOInteractiveFormField(pdf, nullptr, GBuffer("Tx"), GString()));
                  }),
                  refused);
        GAArray fields;
        ASSERT_TRUE(GOCachedFieldDict::GetFields(pdf, fields));
        EXPECT_EQ(fields.GetCount(), owner ? 7 : 5);
        EXPECT_EQ(GOCachedFieldDict::GetSigFlags(pdf), owner ? 3 : 2);
    }
}

} // namespace gointeractiveformfieldtest

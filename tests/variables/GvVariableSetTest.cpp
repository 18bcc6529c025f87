#include "variables/GvVariableSet.h"
#include "variables/GvException.h"
#include "variables/GvLockEnvelope.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"

#include "tests/TestTools.h"
#include "tests/variables/VariablesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using vtest::Text;
using vtest::Utf8;

const GName kInline("com.ostrivo.variabletype.inline");

// Records every notification of a set as "code:arguments".
class Recorder : public GObserverT<bool>,
                 public GObserverT<GString>,
                 public GObserverT<GString, bool>,
                 public GObserverT<GString, long>,
                 public GObserverT<GString, GString>,
                 public GObserverT<GString, GName>,
                 public GObserverT<GString, GvVariableTypes::Result> {
public:
    explicit Recorder(GvVariableSet& set) {
        static_cast<GSubjectT<bool>&>(set).Attach(this, 0);
        static_cast<GSubjectT<GString>&>(set).Attach(this, 0);
        static_cast<GSubjectT<GString, bool>&>(set).Attach(this, 0);
        static_cast<GSubjectT<GString, long>&>(set).Attach(this, 0);
        static_cast<GSubjectT<GString, GString>&>(set).Attach(this, 0);
        static_cast<GSubjectT<GString, GName>&>(set).Attach(this, 0);
        static_cast<GSubjectT<GString, GvVariableTypes::Result>&>(set).Attach(this, 0);
    }
    void Update(GSubjectT<bool>*, int32_t code, const bool& flag) override {
        Add(code, flag ? "true" : "false");
    }
    void Update(GSubjectT<GString>*, int32_t code, const GString& name) override {
        Add(code, Utf8(name));
    }
    void Update(GSubjectT<GString, bool>*, int32_t code, const GString& name,
                const bool& flag) override {
        Add(code, Utf8(name) + "," + (flag ? "true" : "false"));
    }
    void Update(GSubjectT<GString, long>*, int32_t code, const GString& name,
                const long& value) override {
        Add(code, Utf8(name) + "," + std::to_string(value));
    }
    void Update(GSubjectT<GString, GString>*, int32_t code, const GString& a,
                const GString& b) override {
        Add(code, Utf8(a) + "," + Utf8(b));
    }
    void Update(GSubjectT<GString, GName>*, int32_t code, const GString& name,
                const GName& type) override {
        Add(code, Utf8(name) + "," + std::string(type.Text().Data(), size_t(type.Text().Length())));
    }
    void Update(GSubjectT<GString, GvVariableTypes::Result>*, int32_t code, const GString& name,
                const GvVariableTypes::Result& type) override {
        Add(code, Utf8(name) + "," + std::to_string(int(type)));
    }
    std::string Take() {
        std::string all;
        for (const std::string& entry : mEntries)
            all += (all.empty() ? "" : " ") + entry;
        mEntries.clear();
        return all;
    }

private:
    void Add(int32_t code, const std::string& arguments) {
        mEntries.push_back(std::to_string(code) + ":" + arguments);
    }
    std::vector<std::string> mEntries;
};

std::string Names(const GvVariableSet& set) {
    GTable<GString> names;
    set.CopyVariableNames(names);
    std::string text;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        text += (i ? "|" : "") + Utf8(names[i]);
    return text;
}

TEST(GvVariableSetTest, UniqueNames) {
    GvVariableSet set;
    Recorder recorder(set);
    set.AddVariable(GString(""), kInline, 0);
    EXPECT_EQ(recorder.Take(), "2:New Variable 8:true");
    set.AddVariable(GString(" \t"), kInline, 0);
    set.AddVariable(GString("Size"), kInline, 0);
    set.AddVariable(GString("Size"), kInline, 0);
    set.AddVariable(GString("Size"), kInline, 0);
    set.AddVariable(GString("Size 2"), kInline, 0);
    EXPECT_EQ(Names(set), "New Variable|New Variable 2|Size|Size 2|Size 3|Size 2 2");
    EXPECT_EQ(recorder.Take(), "2:New Variable 2 2:Size 2:Size 2 2:Size 3 2:Size 2 2");
}

TEST(GvVariableSetTest, DuplicatesHaveOperatorsOfTheirOwn) {
    GvVariableSet set;
    set.AddVariable(GString("Width"), kInline, 1);
    GvOperatorConstant::Item item(GvValue(int32_t(3)), Text("three"));
    const GvNode constant(new GvOperatorConstant(GvValue(2.5), false, true, {item}));
    set.GetVariable(GString("Width")).GetGraph().AddNode(constant);
    set.SetModified(false);
    Recorder recorder(set);
    set.DuplicateVariable(GString("Width"), GString());
    set.DuplicateVariable(GString("Width"), GString(" "));
    EXPECT_EQ(Names(set), "Width|Width copy|Width copy 2");
    EXPECT_EQ(recorder.Take(), "2:Width copy 8:true 2:Width copy 2");
    const GvVariable& copy = set.GetVariable(GString("Width copy"));
    EXPECT_EQ(copy.ResultType, 1);
    const GvNode copied = copy.GetGraph().GetRoot();
    ASSERT_FALSE(copied.IsNull());
    EXPECT_NE(copied.Get(), constant.Get());
    const auto* copiedConstant = dynamic_cast<const GvOperatorConstant*>(copied.Get());
    ASSERT_NE(copiedConstant, nullptr);
    EXPECT_FALSE(copiedConstant->AllowsKeyboardInput());
    EXPECT_EQ(copiedConstant->GetPredefined().GetCount(), 1);
    EXPECT_EQ(copiedConstant->GetValue().GetReal(), 2.5);
    // Editing the copy's graph speaks of the copy only.
    copy.GetGraph().AddChild(copied, GvNode(new GvOperatorConstant()));
    EXPECT_EQ(recorder.Take(), "7:Width copy,false");
    EXPECT_EQ(set.GetVariable(GString("Width")).GetGraph().GetChildren(constant).GetCount(), 0);
}

TEST(GvVariableSetTest, Renaming) {
    GvVariableSet set;
    set.AddVariable(GString("A"), kInline, 0);
    set.AddVariable(GString("B"), kInline, 0);
    set.AddVariable(GString("C"), kInline, 0);
    Recorder recorder(set);
    set.RenameVariable(GString("A"), GString("A"));
    set.RenameVariable(GString(" A "), GString("   "));
    EXPECT_EQ(recorder.Take(), "");
    set.RenameVariable(GString("A"), GString("B"));
    EXPECT_EQ(Names(set), "B 2|B|C");
    EXPECT_EQ(recorder.Take(), "0:A,B 2");
    EXPECT_TRUE(set.HasVariable(GString("B 2")));
    EXPECT_FALSE(set.HasVariable(GString("A")));
    set.RemoveVariable(GString("B"));
    set.RemoveVariable(GString("missing"));
    EXPECT_EQ(Names(set), "B 2|C");
    EXPECT_EQ(recorder.Take(), "1:B");
}

TEST(GvVariableSetTest, MissingVariablesAreReportedWithTheSetName) {
    GvVariableSet set;
    set.SetName(GString("Job"));
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"get", [&] { set.GetVariable(GString("Width")); }},
        {"rename", [&] { set.RenameVariable(GString("Width"), GString("X")); }},
        {"duplicate", [&] { set.DuplicateVariable(GString("Width"), GString()); }},
        {"result type", [&] { set.SetResultType(GString("Width"), 1); }},
        {"unit", [&] { set.SetDefaultUnit(GString("Width"), GString("mm")); }},
        {"source type", [&] { set.SetSourceType(GString("Width"), kInline); }},
        {"description", [&] { set.SetDescription(GString("Width"), GString("d")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no exception";
        } catch (const GvException& e) {
            EXPECT_EQ(e.GetErrorId(), kGvNoSuchVariable);
            EXPECT_EQ(Utf8(e.GetMessageText()),
                      "The Variable Set 'Job' does not contain a variable named 'Width'.");
        }
    }
    EXPECT_TRUE(set.GetVariableHandle(GString("Width")).IsNull());
}

TEST(GvVariableSetTest, FieldSettersNotifyOnlyOnChange) {
    GvVariableSet set;
    set.AddVariable(GString("W"), kInline, 0);
    set.SetModified(false);
    Recorder recorder(set);
    set.SetResultType(GString("W"), 0);
    set.SetDefaultUnit(GString("W"), GString("pt"));
    set.SetSourceVersion(GString("W"), 1);
    EXPECT_EQ(recorder.Take(), "");
    EXPECT_FALSE(set.IsModified());
    set.SetResultType(GString("W"), 1);
    set.SetDefaultUnit(GString("W"), GString("MM"));
    set.SetSourceVersion(GString("W"), 3);
    EXPECT_EQ(recorder.Take(), "3:W,1 8:true 6:W,MM 5:W,3");
    const GSmartPtr<GvOperatorGraph> before = set.GetVariable(GString("W")).GetGraphHandle();
    before->AddNode(GvNode(new GvOperatorConstant()));
    EXPECT_EQ(recorder.Take(), "7:W,false");
    set.SetSourceType(GString("W"), GName("com.ostrivo.variabletype.rulebased"));
    EXPECT_EQ(recorder.Take(), "4:W,com.ostrivo.variabletype.rulebased 7:W,true");
    EXPECT_NE(&set.GetVariable(GString("W")).GetGraph(), before.Get());
    EXPECT_EQ(set.GetVariable(GString("W")).GetGraph().GetEntryCount(), 0);
    before->AddNode(GvNode(new GvOperatorConstant())); // detached: nothing
    EXPECT_EQ(recorder.Take(), "");
    GSmartPtr<GvOperatorGraph> graph(new GvOperatorGraph());
    set.SetGraph(GString("W"), graph);
    EXPECT_EQ(recorder.Take(), "7:W,true");
    set.SetGraph(GString("W"), graph);
    EXPECT_EQ(recorder.Take(), "");
}

TEST(GvVariableSetTest, TextsOfOtherLanguagesAreReplaced) {
    const std::string file =
        "<VariableSet><Version>1</Version><Variables><Variable><Name>W</Name>"
        "<Description xml:lang=\"de\">Breite</Description>"
        "<Description xml:lang=\"en-US\">Width</Description></Variable></Variables>"
        "</VariableSet>";
    GvVariableSet set;
    set.ReadPresetBytes(GBuffer(file.data(), int32_t(file.size())));
    ASSERT_EQ(set.GetVariable(GString("W")).Description.GetCount(), 2);
    set.SetDescription(GString("W"), GString("Width"));
    EXPECT_FALSE(set.IsModified());
    set.SetDescription(GString("W"), GString("Page width"));
    EXPECT_TRUE(set.IsModified());
    const GvLocalizedText& description = set.GetVariable(GString("W")).Description;
    ASSERT_EQ(description.GetCount(), 1);
    EXPECT_EQ(Utf8(description.GetEntry(0).first), "en-US");
    EXPECT_EQ(Utf8(description.GetEntry(0).second), "Page width");
}

TEST(GvVariableSetTest, NamesByResultType) {
    GvVariableSet set;
    set.AddVariable(GString("N"), kInline, 0);
    set.AddVariable(GString("L"), kInline, 1);
    set.AddVariable(GString("V"), kInline, 4);
    set.AddVariable(GString("L2"), kInline, 1);
    GTable<GString> names;
    set.GetVariableNames(1, names);
    ASSERT_EQ(names.GetCount(), 3);
    EXPECT_EQ(Utf8(names[0]), "L");
    EXPECT_EQ(Utf8(names[1]), "V");
    EXPECT_EQ(Utf8(names[2]), "L2");
    set.GetVariableNames(-1, names);
    EXPECT_EQ(names.GetCount(), 4);
}

TEST(GvVariableSetTest, Passwords) {
    GvVariableSet set;
    EXPECT_FALSE(set.HasPassword());
    EXPECT_FALSE(set.CheckPassword(GString()));
    EXPECT_FALSE(set.CheckPassword(GString("x")));
    set.SetPassword(GString(""));
    EXPECT_TRUE(set.CheckPassword(GString("")));
    set.SetPassword(GString("first"));
    const GBuffer salt = set.GetSalt();
    EXPECT_EQ(salt.Length(), 16);
    set.SetModified(false);
    set.SetPassword(GString("first"));
    EXPECT_TRUE(set.GetSalt() == salt);
    EXPECT_FALSE(set.IsModified());
    set.SetPassword(GString("second"));
    EXPECT_TRUE(set.GetSalt() != salt);
    EXPECT_TRUE(set.CheckPassword(GString("second")));
    EXPECT_FALSE(set.CheckPassword(GString("first")));
    EXPECT_TRUE(GvLockDigest(GString("pw"), salt) != GvLockDigest(GString("pw"), GvMakeSalt()));
}

// The lock digest is PBKDF2-HMAC-SHA256 truncated to 16 bytes, as Python's hashlib computes it.
TEST(GvVariableSetTest, LockDigestAgreesWithPython) {
    const GBuffer salt("0123456789abcdef");
    const GBuffer digest = GvLockDigest(Text("p\xC3\xA4ss"), salt);
    std::string hex;
    for (int32_t i = 0; i < digest.Length(); ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", unsigned(uint8_t(digest.Data()[i])));
        hex += pair;
    }
    if (!testtools::CanCompareWith({"python3"}))
        return;
    const std::string expected = vtest::RunCommand(
        "python3 -c \"import hashlib;print(hashlib.pbkdf2_hmac('sha256', 'p\\u00e4ss'.encode(),"
        " b'0123456789abcdef', 100000, 16).hex())\"");
    EXPECT_EQ(hex + "\n", expected);
}

TEST(GvLocalizedTextTest, SelectionScores) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> entries;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {"same language, no region (7)",
         {{"en-US", "us"}, {"", "plain"}, {"de", "de"}},
         "de-DE",
         "de"},
        {"untagged (5)", {{"en-US", "us"}, {"", "plain"}}, "de-DE", "plain"},
        {"7 beats 6", {{"en-GB", "gb"}, {"en", "en"}}, "en-US", "en"},
        {"3 beats 2", {{"en-GB", "gb"}, {"en", "en"}}, "fr-FR", "en"},
        {"exact (8), case folded", {{"DE-de", "exact"}, {"de", "de"}}, "de-DE", "exact"},
        {"program code", {{"en-US", "us"}, {"ja-JP", "jp"}}, "jaJA", "jp"},
        {"first of equals", {{"fr", "a"}, {"it", "b"}}, "de", "a"},
        {"empty list", {}, "de", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GvLocalizedText text;
        for (const auto& entry : c.entries)
            text.SetTextForLanguage(GString(entry.first), GString(entry.second));
        EXPECT_EQ(Utf8(text.SelectText(GString(c.language))), c.expected);
    }
    EXPECT_EQ(Utf8(GvLocalizedText::NormalizeLanguage(GString("zhTW"))), "zh-Hant");
    EXPECT_EQ(Utf8(GvLocalizedText::NormalizeLanguage(GString("enUS"))), "en-US");
    EXPECT_EQ(Utf8(GvLocalizedText::NormalizeLanguage(GString("de-DE"))), "de-DE");
}

} // namespace

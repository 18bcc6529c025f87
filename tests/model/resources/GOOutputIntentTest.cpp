// Output-intent objects: typed getters, presence tests, setters and removers with their change
// signal, profile URLs, shared dictionaries and clones.
#include "model/resources/GOOutputIntent.h"

#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gooutputintenttest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

std::string Utf8(const GString& text) {
    // Gives UTF-8 bytes, so that texts compare with plain literals, including the one beyond ASCII
    // written as \xce\xa9.
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Counts the change signals per output intent.
class ChangeLog : public GReceiver<GOOutputIntent*> {
public:
    // The connection names the signal and no particular intent, so the log notes who sent each one
    // and the tests can check it. A log must exist before the change it is to count.
    ChangeLog() { Connect(GOOutputIntent::kChangedSignal); }
    void Receive(int32_t, GOOutputIntent* const& intent) override { mSeen.push_back(intent); }
    // Senders in order of arrival, one entry per signal, so the size is the count. The pointers
    // are not owned.
    std::vector<GOOutputIntent*> mSeen;
};

class GOOutputIntentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GOLibraryStartup());
        mDoc = std::make_unique<GODocument>(true);
        mPdf = mDoc->GetPDFDoc();
    }
    void TearDown() override {
        // The document has to go before the library is shut down. Left to the fixture's
        // destructor, it would be released after TearDown.
        mDoc.reset();
        GOLibraryShutdown();
    }

    GAString Text(const char* bytes) const {
        // Direct, like the names and dictionaries made below: the value is written inside whatever
        // dictionary or array it is put into.
        return GAString(mPdf, GBuffer(bytes), GAObjectImp::kCreateDirect);
    }
    GAName Name(const char* bytes) const {
        return GAName(mPdf, GBuffer(bytes), GAObjectImp::kCreateDirect);
    }
    GADict Dict() const { return GADict(mPdf, GAObjectImp::kCreateDirect); }

    std::unique_ptr<GODocument> mDoc;
    GADoc mPdf;
};

TEST_F(GOOutputIntentTest, TextGettersReadStringsOnly) {
    using Getter = bool (GOOutputIntent::*)(GString&) const;
    struct Case {
        const char* what;
        const char* key;
        Getter getter;
        bool asName; // the value is a name, else a string
        bool found;
    };
    // A name is accepted for OutputCondition alone; the identifier, registry and info getters take
    // a string and treat a name as not found.
    const Case cases[] = {
        {"condition string", "OutputCondition", &GOOutputIntent::GetOutputCondition, false, true},
        {"condition name", "OutputCondition", &GOOutputIntent::GetOutputCondition, true, true},
        {"identifier string", "OutputConditionIdentifier",
         &GOOutputIntent::GetOutputConditionIdentifier, false, true},
        {"identifier name", "OutputConditionIdentifier",
         &GOOutputIntent::GetOutputConditionIdentifier, true, false},
        {"registry string", "RegistryName", &GOOutputIntent::GetRegistryName, false, true},
        {"registry name", "RegistryName", &GOOutputIntent::GetRegistryName, true, false},
        {"info string", "Info", &GOOutputIntent::GetInfo, false, true},
        {"info name", "Info", &GOOutputIntent::GetInfo, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GADict dict = Dict();
        // Both branches are wrapped as GAObject because a conditional expression needs one common
        // type.
        dict.Put(c.key, c.asName ? GAObject(Name("FOGRA39")) : GAObject(Text("FOGRA39")));
        const GOOutputIntent intent(dict);
        // Filled beforehand to show that a getter that finds nothing also empties its output, so a
        // caller never goes on with an old text.
        GString text("stale");
        EXPECT_EQ((intent.*c.getter)(text), c.found);
        EXPECT_EQ(Utf8(text), c.found ? "FOGRA39" : "");
        // A number is never a text.
        dict.Put(c.key, GANumber(mPdf, 3, GAObjectImp::kCreateDirect));
        // Refilled because the first call has replaced the text. The intent reads the dictionary
        // at each call, so it meets the number just put there.
        text = GString("stale");
        EXPECT_FALSE((intent.*c.getter)(text));
        EXPECT_TRUE(text.IsEmpty());
    }
}

TEST_F(GOOutputIntentTest, SubtypeProfileAndPresence) {
    const GADict dict = Dict();
    GOOutputIntent intent(dict);
    GBuffer subtype("stale");
    EXPECT_FALSE(intent.GetSubtype(subtype));
    EXPECT_TRUE(subtype.IsEmpty());
    // A string with the right letters is not a subtype: /S must hold a name. SetSubtype then
    // replaces the string, and the getter succeeds.
    dict.Put("S", Text("GTS_PDFX"));
    EXPECT_FALSE(intent.GetSubtype(subtype));
    intent.SetSubtype(GBuffer("GTS_PDFX"));
    EXPECT_TRUE(intent.GetSubtype(subtype));
    EXPECT_EQ(subtype, GBuffer("GTS_PDFX"));

    GAObject profile;
    intent.GetDestOutputProfile(profile);
    EXPECT_TRUE(profile.IsNull());
    EXPECT_FALSE(intent.HasDestOutputProfile());
    // An indirect dictionary serves as the profile here. The getter hands back whatever object the
    // key holds, without asking for a stream.
    const GADict stream(mPdf, GAObjectImp::kCreateIndirect);
    dict.Put("DestOutputProfile", stream);
    intent.GetDestOutputProfile(profile);
    EXPECT_EQ(profile, stream);
    EXPECT_TRUE(intent.HasDestOutputProfile());

    // Hints of the wrong kind are absent for the getter, present for the test.
    std::optional<GADict> hints;
    intent.GetMixingHints(hints);
    EXPECT_FALSE(hints.has_value());
    EXPECT_FALSE(intent.HasMixingHints());
    dict.Put("MixingHints", GAArray(mPdf, GAObjectImp::kCreateDirect));
    intent.GetMixingHints(hints);
    // An array under the key leaves the optional empty while HasMixingHints says true, so the
    // presence test is no promise that the getter has a value.
    EXPECT_FALSE(hints.has_value());
    EXPECT_TRUE(intent.HasMixingHints());
    const GADict hintDict = Dict();
    dict.Put("MixingHints", hintDict);
    intent.GetMixingHints(hints);
    ASSERT_TRUE(hints.has_value());
    EXPECT_EQ(*hints, hintDict);

    EXPECT_FALSE(intent.HasSpectralData());
    dict.Put("SpectralData", Name("Anything"));
    // Any value counts as present, even a name that could not be spectral data.
    EXPECT_TRUE(intent.HasSpectralData());
    EXPECT_FALSE(intent.HasDestOutputProfileRef());
}

TEST_F(GOOutputIntentTest, ProfileURLsComeFromURLFileDictionaries) {
    const GADict reference = Dict();
    const GAArray urls(mPdf, GAObjectImp::kCreateDirect);
    // Passing null for the file system leaves /FS out altogether, which is a different case from
    // giving another name.
    const auto fileDict = [&](const char* system, const GAObject& file) {
        const GADict d = Dict();
        if (system != nullptr)
            d.Put("FS", Name(system));
        d.Put("F", file);
        return d;
    };
    // Seven entries, of which two qualify. The others fail by a different /FS, by being a bare
    // string, by an empty /F, by a name as /F and by a missing /FS.
    urls.Append(fileDict("URL", Text("http://example.org/a.icc")));
    urls.Append(fileDict("Other", Text("http://example.org/b.icc")));
    urls.Append(Text("http://example.org/c.icc"));
    urls.Append(fileDict("URL", Text("")));
    urls.Append(fileDict("URL", Name("d.icc")));
    urls.Append(fileDict(nullptr, Text("http://example.org/e.icc")));
    urls.Append(fileDict("URL", Text("http://example.org/f.icc")));
    reference.Put("URLs", urls);
    const GADict dict = Dict();
    GOOutputIntent intent(dict);
    GTable<GString> found;
    intent.GetProfileURLs(found);
    EXPECT_EQ(found.GetCount(), 0);
    // Put in after the intent was made, and found all the same, since the reference is looked up
    // when the URLs are asked for.
    dict.Put("DestOutputProfileRef", reference);
    intent.GetProfileURLs(found);
    ASSERT_EQ(found.GetCount(), 2);
    EXPECT_EQ(Utf8(found[0]), "http://example.org/a.icc");
    EXPECT_EQ(Utf8(found[1]), "http://example.org/f.icc");
    // A URLs value that is no array gives nothing.
    reference.Put("URLs", Text("http://example.org/a.icc"));
    // A fresh table, because found still holds the two URLs from before.
    GTable<GString> none;
    intent.GetProfileURLs(none);
    EXPECT_EQ(none.GetCount(), 0);
}

// Runs each setter and remover through one table: a setter starts without its key, a remover with
// it, and afterwards the key's presence must have flipped.
TEST_F(GOOutputIntentTest, EveryChangeButTheSubtypeSignalsOncePerCall) {
    struct Case {
        const char* what;
        const char* key; // the key the change writes or removes
        bool removes;
        std::function<void(GOOutputIntent&)> change;
    };
    const GADict profile(mPdf, GAObjectImp::kCreateIndirect);
    const Case cases[] = {
        {"profile", "DestOutputProfile", false,
         [&](GOOutputIntent& i) { i.SetDestOutputProfile(profile); }},
        {"profile ref", "DestOutputProfileRef", false,
         [&](GOOutputIntent& i) { i.SetDestOutputProfileRef(profile); }},
        {"info", "Info", false, [](GOOutputIntent& i) { i.SetInfo(GString("Coated")); }},
        {"condition", "OutputCondition", false,
         [](GOOutputIntent& i) { i.SetOutputCondition(GString("Coated")); }},
        {"identifier", "OutputConditionIdentifier", false,
         [](GOOutputIntent& i) { i.SetOutputConditionIdentifier(GString("Coated")); }},
        {"registry", "RegistryName", false,
         [](GOOutputIntent& i) { i.SetRegistryName(GString("http://www.color.org")); }},
        {"remove profile", "DestOutputProfile", true,
         [](GOOutputIntent& i) { i.RemoveDestOutputProfile(); }},
        {"remove profile ref", "DestOutputProfileRef", true,
         [](GOOutputIntent& i) { i.RemoveDestOutputProfileRef(); }},
        {"remove hints", "MixingHints", true, [](GOOutputIntent& i) { i.RemoveMixingHints(); }},
        {"remove condition", "OutputCondition", true,
         [](GOOutputIntent& i) { i.RemoveOutputCondition(); }},
        {"remove registry", "RegistryName", true,
         [](GOOutputIntent& i) { i.RemoveRegistryName(); }},
        {"remove spectral data", "SpectralData", true,
         [](GOOutputIntent& i) { i.RemoveSpectralData(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GADict dict = Dict();
        if (c.removes)
            dict.Put(c.key, Name("Present"));
        GOOutputIntent intent(dict);
        // Made inside the loop and after the intent, so each case counts its own signals from
        // zero.
        ChangeLog log;
        c.change(intent);
        EXPECT_EQ(dict.HasKey(c.key), !c.removes);
        ASSERT_EQ(log.mSeen.size(), 1u);
        EXPECT_EQ(log.mSeen[0], &intent);
        // Again, with the key already in its new state: one more signal.
        c.change(intent);
        // The second call changes nothing about the key's presence, yet it signals again:
        // receivers must expect notices without a difference behind them.
        EXPECT_EQ(log.mSeen.size(), 2u);
    }
    GOOutputIntent intent(Dict());
    ChangeLog log;
    // The subtype is written silently, so code that shows it cannot rely on the change signal.
    intent.SetSubtype(GBuffer("GTS_PDFA1"));
    EXPECT_TRUE(log.mSeen.empty());
}

TEST_F(GOOutputIntentTest, TextsAreWrittenAsTextStrings) {
    const GADict dict = Dict();
    GOOutputIntent intent(dict);
    intent.SetOutputConditionIdentifier(GString("FOGRA39"));
    // Text that PDFDocEncoding covers is stored byte for byte, with no byte-order mark in front.
    EXPECT_EQ(dict.GetString("OutputConditionIdentifier").GetBytes(), GBuffer("FOGRA39"));
    // Outside PDFDocEncoding the text goes out as UTF-16 with a byte-order mark.
    const GString accented = GString::FromStdString("Coat\xce\xa9", GUtf8EncodingGet());
    intent.SetInfo(accented);
    const GBuffer bytes = dict.GetString("Info").GetBytes();
    // Stops the test before the first byte is read if the string came out too short.
    ASSERT_GE(bytes.Length(), 2);
    // Without the cast a signed char would compare as -2 and not as 0xFE.
    EXPECT_EQ(static_cast<unsigned char>(bytes.Data()[0]), 0xFE);
    GString read;
    EXPECT_TRUE(intent.GetInfo(read));
    EXPECT_EQ(Utf8(read), "Coat\xce\xa9");
}

TEST_F(GOOutputIntentTest, CopiesShareTheDictionaryAndClonesDoNot) {
    const GADict dict = Dict();
    GOOutputIntent first(dict);
    // The copy refers to the same dictionary, so the identifier set through first is read through
    // second.
    GOOutputIntent second(first);
    first.SetOutputConditionIdentifier(GString("FOGRA39"));
    GString text;
    EXPECT_TRUE(second.GetOutputConditionIdentifier(text));
    EXPECT_EQ(Utf8(text), "FOGRA39");

    GODocument target(true);
    // The strategy is bound to the target's PDF document, and that is where the clone's dictionary
    // ends up, as checked below.
    GOCloneStrategyShallow strategy(target.GetPDFDoc());
    // The caller owns the clone. Being declared after target, it is destroyed before the document
    // its dictionary belongs to.
    const std::unique_ptr<GOOutputIntent> clone = GOOutputIntent::Clone(first, strategy);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->GetDict(), dict);
    EXPECT_EQ(clone->GetDict().GetDoc().GetDocImp(), target.GetPDFDoc().GetDocImp());
    EXPECT_TRUE(clone->GetOutputConditionIdentifier(text));
    EXPECT_EQ(Utf8(text), "FOGRA39");
    // Writing to the clone must leave the source as it was, which shows that the dictionary was
    // copied and not shared across documents.
    clone->SetOutputConditionIdentifier(GString("Other"));
    EXPECT_TRUE(first.GetOutputConditionIdentifier(text));
    EXPECT_EQ(Utf8(text), "FOGRA39");
}

} // namespace gooutputintenttest

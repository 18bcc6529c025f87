/*
 * Checks which text a message-id value shows, what it is compared by, which stored languages it
 * keeps and what it writes. Values start as stored dictionaries and pass through ReadValue; the
 * program's string tables and the current language, switched by LanguageScope, then decide the
 * text. The fixture's ids cover an id in both tables, one in the English table only and one in
 * neither. Stored texts fill gaps in what is shown, but play no part in equality or in writing.
 */
#include "report/values/GrValueStringID.h"

#include "core/localization/GStringTable.h"
#include "pdf/objects/GADictIterator.h"
#include "report/values/GrValueReader.h"
#include "tests/report/values/ReportValueFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using reportvalues::kBothLanguagesId;
using reportvalues::kEnglishOnlyId;
using reportvalues::kUnknownId;
using reportvalues::LanguageScope;
using reportvalues::ReportValueTest;
using reportvalues::Utf8;

// Adds both ends of a round trip to the shared fixture: Stored builds what the reader takes, and
// Entries flattens what Write returns into a map that can be compared at once.
class GrValueStringIDTest : public ReportValueTest {
protected:
    struct Entry {
        const char* key;
        const char* text;
    };
    // A stored message-id value: "Type", "StringID" and the given texts.
    GADict Stored(int32_t id, std::initializer_list<Entry> texts) const {
        const GADict dict = Typed("StringID");
        dict.Put("StringID", Number(id));
        for (const Entry& e : texts)
            dict.Put(e.key, Text(e.text));
        return dict;
    }
    // The cast is unchecked, so the value must be known to be a message id. The reference is good
    // only while a handle keeps the value alive.
    static GrValueStringID& AsId(const GrValueRef& value) {
        return static_cast<GrValueStringID&>(*value);
    }
    // The entries of a written dictionary, strings as their text and the rest as a kind.
    static std::map<std::string, std::string> Entries(const GAObject& written) {
        // A map makes the comparison independent of the order of entries, yet an additional or
        // missing key still fails it.
        std::map<std::string, std::string> entries;
        GName key;
        GAObject value;
        GADictIterator it{GADict(written)};
        while (it.Next(key, value)) {
            // Brackets and slash keep the kinds apart: the number 12 gives "12", the text gives
            // "(12)" and the name "/12". An empty text gives "()", while a value of another kind
            // leaves the string empty.
            std::string text;
            if (value.GetType() == GAObjectImp::kString)
                text = "(" + Utf8(GAString(value).GetText()) + ")";
            else if (value.GetType() == GAObjectImp::kName)
                text = "/" + GBuffer::ToStdString(GAName(value).GetValue());
            else if (value.GetType() == GAObjectImp::kNumber)
                text = std::to_string(GANumber(value).GetInt());
            entries[GBuffer::ToStdString(key.Text())] = text;
        }
        return entries;
    }
};

// What a read value shows: the running program's tables win over the stored texts, which stand
// in for ids the program does not know.
TEST_F(GrValueStringIDTest, ShowsTheCurrentTablesTextsFirst) {
    struct Case {
        const char* name;
        int32_t id;
        std::initializer_list<Entry> stored;
        const char* english;
        const char* german;
    };
    // In German the order is German table, stored German text, English table, stored English text.
    // The English-only id shows "gespeichert" ahead of "English only", and the unknown id falls
    // through to the stored "old text". With no text anywhere the result is empty, not an error.
    const Case cases[] = {
        {"known id with an old stored text", 5201014, {{"enUS", "old text"}}, "true", "true"},
        {"unknown id", kUnknownId, {{"enUS", "old text"}}, "old text", "old text"},
        {"unknown id without texts", kUnknownId, {}, "", ""},
        {"German text of an id the German table lacks",
         kEnglishOnlyId,
         {{"enUS", "stored"}, {"deDE", "gespeichert"}},
         "English only",
         "gespeichert"},
        {"German text of an id the German table has",
         kBothLanguagesId,
         {{"enUS", "stored"}, {"deDE", "alt"}},
         "Test message",
         "Testmeldung"},
        {"id both tables have, no stored texts",
         kBothLanguagesId,
         {},
         "Test message",
         "Testmeldung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GrValueRef value = ReadValue(Stored(c.id, c.stored));
        ASSERT_EQ(value->GetType(), GrValue::kStringID);
        EXPECT_EQ(AsId(value).GetID(), c.id);
        EXPECT_EQ(Utf8(AsId(value).GetText()), c.english);
        {
            const LanguageScope german("deDE");
            EXPECT_EQ(Utf8(AsId(value).GetText()), c.german);
        }
        // The German scope has ended, so English must be back. The text is looked up at each call
        // and not fixed by an earlier one.
        EXPECT_EQ(Utf8(AsId(value).GetText()), c.english);
    }
}

TEST_F(GrValueStringIDTest, EqualByIdWhateverTheTexts) {
    const GrValueRef a = ReadValue(Stored(kUnknownId, {{"enUS", "one"}}));
    const GrValueRef b = ReadValue(Stored(kUnknownId, {{"enUS", "two"}, {"deDE", "zwei"}}));
    // Equality and hash follow the id alone, while Less follows the shown texts, "one" before
    // "two". Two values can therefore be equal and still have an order, so Less must not be used
    // to decide equality.
    EXPECT_TRUE(a->Equals(*b));
    EXPECT_EQ(a->Hash(), b->Hash());
    EXPECT_FALSE(a->Equals(*ReadValue(Stored(kEnglishOnlyId, {{"enUS", "one"}}))));
    // The order of groupings is the order of the texts shown.
    EXPECT_TRUE(a->Less(*b));
    EXPECT_FALSE(b->Less(*a));
}

// Keys of a stored value other than its own are language codes from an outside file. Only codes
// on the language list are taken: an unknown code names no language files to look for, and its
// text is not kept.
TEST_F(GrValueStringIDTest, IgnoresLanguagesNotOnTheLanguageList) {
    const int32_t languagesBefore = GetRegisteredLanguageCodes().GetCount();
    // The whole key has to match a listed code, including case: "DEDE" and a key that merely
    // begins with "deDE" are both ignored.
    for (const char* key : {"zzZZ", "../../etc/passwd", "deDE/../x", "", "DEDE"}) {
        SCOPED_TRACE(key);
        const GrValueRef value =
            ReadValue(Stored(kEnglishOnlyId, {{"enUS", "stored"}, {key, "planted"}}));
        EXPECT_EQ(AsId(value).GetStoredLanguage(), GName());
        EXPECT_TRUE(AsId(value).GetTranslation().IsEmpty());
        EXPECT_EQ(Utf8(AsId(value).GetText()), "English only");
    }
    // An unchanged count shows that reading unknown keys did not add them to the registered
    // languages.
    EXPECT_EQ(GetRegisteredLanguageCodes().GetCount(), languagesBefore);

    // A listed code is kept beside unknown ones.
    const GrValueRef value = ReadValue(
        Stored(kEnglishOnlyId, {{"zzZZ", "planted"}, {"deDE", "gespeichert"}, {"xxXX", "x"}}));
    EXPECT_EQ(AsId(value).GetStoredLanguage(), GName("deDE"));
    EXPECT_EQ(Utf8(AsId(value).GetTranslation()), "gespeichert");
}

TEST_F(GrValueStringIDTest, WritesTheTextsOfTheRunningProgram) {
    struct Case {
        const char* name;
        int32_t id;
        const char* language;
        std::map<std::string, std::string> entries;
    };
    // English output has "enUS" only, and German output adds "deDE". A text the tables lack is
    // written as an empty string, not left out and not replaced by the stored one. The numbers
    // must agree with the fixture's id constants.
    const Case cases[] = {
        {"known id in English",
         5201014,
         "enUS",
         {{"Type", "/StringID"}, {"StringID", "5201014"}, {"enUS", "(true)"}}},
        {"unknown id in English",
         kUnknownId,
         "enUS",
         {{"Type", "/StringID"}, {"StringID", "5209999"}, {"enUS", "()"}}},
        {"id of both tables in German",
         kBothLanguagesId,
         "deDE",
         {{"Type", "/StringID"},
          {"StringID", "5209901"},
          {"enUS", "(Test message)"},
          {"deDE", "(Testmeldung)"}}},
        {"English-only id in German",
         kEnglishOnlyId,
         "deDE",
         {{"Type", "/StringID"},
          {"StringID", "5209902"},
          {"enUS", "(English only)"},
          {"deDE", "()"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored texts of the read value play no part.
        const GrValueRef value = ReadValue(Stored(c.id, {{"enUS", "old text"}}));
        // The scope opens after the read and lasts through Write, so the language at the time of
        // writing decides the entries.
        const LanguageScope language(c.language);
        EXPECT_EQ(Entries(value->Write(mDoc)), c.entries);
    }
}

TEST_F(GrValueStringIDTest, SetIDForgetsTheTexts) {
    const GrValueRef value =
        ReadValue(Stored(kEnglishOnlyId, {{"enUS", "stored"}, {"deDE", "gespeichert"}}));
    // The new id is one the tables do not know, so GetText could only show a leftover stored text.
    // With a known id the table's text would hide one.
    AsId(value).SetID(kUnknownId);
    EXPECT_EQ(AsId(value).GetID(), kUnknownId);
    EXPECT_TRUE(AsId(value).GetEnglishText().IsEmpty());
    EXPECT_TRUE(AsId(value).GetTranslation().IsEmpty());
    EXPECT_EQ(AsId(value).GetStoredLanguage(), GName());
    EXPECT_EQ(Utf8(AsId(value).GetText()), "");
}

} // namespace

/*
 * Tests a table of custom report messages, whose entries pair a message id with texts by language
 * code and with named constants. The fixture starts the report library and creates an empty
 * document before a test; its helpers build either stored dictionaries in that document or entries
 * in memory. Tests of reading pass hand-built arrays to Read, while the round trip writes a table,
 * saves the file, has qpdf describe it and reads it back. The remaining tests cover lookup,
 * merging, equality and copying.
 */
#include "report/values/GRDBCustomMessage.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrLibraryStartup.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr uint32_t kDirect = GAObjectImp::kCreateDirect;

std::string RDBCustomMessageUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString Text(const char* utf8) {
    return GString::FromStdString(utf8, GUtf8EncodingGet());
}

class GRDBCustomMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed start leaves SetUp here, before a document is created, and googletest then
        // skips the test body.
        ASSERT_TRUE(GrLibraryInit());
        mDoc.CreateNew();
    }
    void TearDown() override {
        // The document is closed and its handle replaced while the library is still started,
        // because the member itself is destroyed only after TearDown has ended the library.
        mDoc.Close();
        mDoc = GADoc();
        GrLibraryExit();
    }

    // Name and String give different PDF object kinds for the same characters. The reader tells
    // them apart, so a Type held as a string is refused.
    GAName Name(const char* bytes) const { return GAName(mDoc, GBuffer(bytes), kDirect); }
    GAString String(const char* utf8) const { return GAString(mDoc, Text(utf8), kDirect); }
    GANumber Number(double value) const { return GANumber(mDoc, value, kDirect); }

    // A stored entry as another program may have written it.
    GADict Stored(const char* type, const char* version, int32_t id, const char* english) const {
        // A null type, version or english leaves that key out. CustomMessage is still put, as an
        // empty dictionary, so a test for a missing one has to remove it afterwards.
        GADict dict(mDoc, kDirect);
        if (type)
            dict.Put("Type", Name(type));
        if (version)
            dict.Put("Version", Name(version));
        dict.Put("ContextString", Number(id));
        GADict texts(mDoc, kDirect);
        if (english)
            texts.Put("enUS", String(english));
        dict.Put("CustomMessage", texts);
        return dict;
    }

    GAArray ArrayOf(std::initializer_list<GAObject> elements) const {
        GAArray array(mDoc, kDirect);
        for (const GAObject& element : elements)
            array.Append(element);
        return array;
    }

    static GRDBCustomMessage
    Entry(int32_t id, std::initializer_list<std::pair<const char*, const char*>> texts) {
        // The pairs are language code and UTF-8 text. An empty text is set like any other, and
        // constants are left for the caller to add.
        GRDBCustomMessage entry(id);
        for (const auto& text : texts)
            entry.mTexts.Set(Text(text.first), Text(text.second));
        return entry;
    }

    GADoc mDoc;
};

// The stored form as qpdf shows it: names, the text under each language code, constants as the
// values' stored objects; entries without a text and empty texts are left out.
TEST_F(GRDBCustomMessageTest, WrittenMessagesAreWhatQpdfReadsAndReadBackTheSame) {
    QZV_NEED_TOOLS("qpdf", "python3");
    GRDBCustomMessageTable table;
    // The empty frFR text must not reach the file, so three texts in memory come back as two.
    GRDBCustomMessage first = Entry(
        5201014, {{"enUS", "Font %Name% is bad"}, {"deDE", "Schrift \xC3\xBC"}, {"frFR", ""}});
    first.mConstants.Set("Limit", GrValueRef(new GrValueNumber(12)));
    first.mConstants.Set("Unit", GrValueRef(new GrValueString(Text("mm"))));
    table.Append(first);
    // Constants alone do not get an entry written. This one is dropped, so the entry with id -1,
    // third in the table, is read back at index 1.
    GRDBCustomMessage onlyConstants(5201015);
    onlyConstants.mConstants.Set("Limit", GrValueRef(new GrValueNumber(3)));
    table.Append(onlyConstants);
    table.Append(Entry(-1, {{"enUS", "no id"}}));

    mDoc.GetRoot().Put("Messages", table.Write(mDoc));
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("messages.pdf");
    GPathName path;
    path.SetNativePath(Text(file.c_str()));
    mDoc.Save(GADocSaveParams(path, 0, 0, 0));

    // The catalog's entry with every reference resolved, keys sorted.
    const std::string script =
        "import json,sys\n"
        "objs=json.load(sys.stdin)['qpdf'][1]\n"
        "def r(v):\n"
        "  if isinstance(v,str) and v.endswith(' R'): return r(objs['obj:'+v]['value'])\n"
        "  if isinstance(v,dict): return {k:r(x) for k,x in v.items()}\n"
        "  if isinstance(v,list): return [r(x) for x in v]\n"
        "  return v\n"
        "root=r(objs['trailer']['value']['/Root'])\n"
        "print(json.dumps(root['/Messages'],sort_keys=True,ensure_ascii=False))\n";
    std::string output;
    // The quoted PY delimiter keeps the shell from expanding anything in the script, and the
    // quoted $( ) hands it to python3 as one argument. The script ends in a newline, which puts
    // the closing PY on a line of its own, as the here-document needs.
    ASSERT_EQ(shellcommand::RunCommand("qpdf --json=2 --json-key=qpdf '" + file +
                                           "' | python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\"",
                                       &output),
              0)
        << output;
    // qpdf marks text strings with "u:" and shows names with their slash, so "/1" proves that
    // Version is written as a name and not as a number.
    EXPECT_EQ(
        output,
        "[{\"/Constants\": {\"/Limit\": 12, \"/Unit\": \"u:mm\"}, \"/ContextString\": 5201014, "
        "\"/CustomMessage\": {\"/deDE\": \"u:Schrift \xC3\xBC\", \"/enUS\": \"u:Font %Name% is "
        "bad\"}, \"/Type\": \"/CustomRDBMessages\", \"/Version\": \"/1\"}, "
        "{\"/ContextString\": -1, \"/CustomMessage\": {\"/enUS\": \"u:no id\"}, \"/Type\": "
        "\"/CustomRDBMessages\", \"/Version\": \"/1\"}]\n");

    const GADoc reopened = GADocFactory::GetDefault()->OpenDocument(path, GBuffer(), false);
    GRDBCustomMessageTable read;
    read.Read(reopened.GetRoot().Get("Messages"));
    ASSERT_EQ(read.Count(), 2);
    // Equals does not look at texts, so the count and the German text are checked separately.
    EXPECT_TRUE(read.At(0).Equals(first));
    EXPECT_EQ(read.At(0).mTexts.Count(), 2);
    EXPECT_EQ(RDBCustomMessageUtf8(*read.GetCustomText(5201014, "deDE")), "Schrift \xC3\xBC");
    EXPECT_EQ(read.At(1).mMessageId, -1);
    EXPECT_EQ(read.At(1).mConstants.Count(), 0);
    reopened.Close();
}

TEST_F(GRDBCustomMessageTest, DamagedArraysFailWithTheirExceptionAndKeepWhatWasRead) {
    // A missing or wrong Type or Version raises the message with id 5201090; an element,
    // CustomMessage or text of the wrong object kind raises the object layer's own exception.
    enum Failure { kBadDictionary, kWrongObjectType };
    struct Case {
        const char* name;
        std::function<GAObject()> bad;
        Failure failure;
    };
    const Case cases[] = {
        {"wrong Type", [&] { return Stored("Custom", "1", 1, "x"); }, kBadDictionary},
        {"no Type", [&] { return Stored(nullptr, "1", 1, "x"); }, kBadDictionary},
        {"Type as a string",
         [&] {
             GADict dict = Stored("CustomRDBMessages", "1", 1, "x");
             // The characters are those of the valid name, so the object kind is the one thing
             // wrong.
             dict.Put("Type", String("CustomRDBMessages"));
             return dict;
         },
         kBadDictionary},
        {"Version 2", [&] { return Stored("CustomRDBMessages", "2", 1, "x"); }, kBadDictionary},
        {"no Version", [&] { return Stored("CustomRDBMessages", nullptr, 1, "x"); },
         kBadDictionary},
        {"Version as a number",
         [&] {
             GADict dict = Stored("CustomRDBMessages", "1", 1, "x");
             dict.Put("Version", Number(1));
             return dict;
         },
         kBadDictionary},
        {"element not a dictionary", [&] { return String("CustomRDBMessages"); }, kWrongObjectType},
        {"no CustomMessage",
         [&] {
             GADict dict = Stored("CustomRDBMessages", "1", 1, "x");
             dict.Remove("CustomMessage");
             return dict;
         },
         kWrongObjectType},
        {"text not a string",
         [&] {
             GADict dict = Stored("CustomRDBMessages", "1", 1, nullptr);
             // The inner dictionary is changed in place, so the number ends up in the entry that
             // is returned.
             dict.GetDict("CustomMessage").Put("enUS", Number(5));
             return dict;
         },
         kWrongObjectType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GRDBCustomMessageTable table;
        // The damaged element sits between ids 7 and 8. A count of 1 afterwards shows that the
        // entry read before it stays in the table and that reading stops there.
        const GAArray array = ArrayOf({Stored("CustomRDBMessages", "1", 7, "good"), c.bad(),
                                       Stored("CustomRDBMessages", "1", 8, "after")});
        if (c.failure == kBadDictionary) {
            try {
                table.Read(array);
                ADD_FAILURE() << "read";
            } catch (const GSimpleException& e) {
                EXPECT_EQ(e.GetErrorId(), 5201090);
                EXPECT_EQ(RDBCustomMessageUtf8(e.GetMessageText()),
                          "Bad custom report messages dictionary");
            }
        } else {
            EXPECT_THROW(table.Read(array), GAExWrongObjectType);
        }
        ASSERT_EQ(table.Count(), 1);
        EXPECT_EQ(table.At(0).mMessageId, 7);
    }
    GRDBCustomMessageTable table;
    // A dictionary in place of the array is refused, even though it would be a good entry inside
    // one.
    EXPECT_THROW(table.Read(Stored("CustomRDBMessages", "1", 7, "x")), GAExWrongObjectType);
}

// Each entry alone stays within the reader's bound of values per read; three entries that name
// the same stored table of more than half a million values do not.
TEST_F(GRDBCustomMessageTest, EntriesNamingOneLargeStoredTableShareOneReadBudget) {
    // Indirect objects are stored once and referred to by number. The 512 numbers therefore take
    // little room, yet the 1024 references to their table make a reader expand 1024 * 512 = 524288
    // numbers for one entry.
    const GAArray numbers(mDoc, GAObjectImp::kCreateIndirect);
    for (int32_t i = 0; i < 512; ++i)
        numbers.Append(Number(i));
    const GADict inner(mDoc, GAObjectImp::kCreateIndirect);
    inner.Put("Type", Name("Table"));
    inner.Put("Values", numbers);
    const GAArray repeated(mDoc, kDirect);
    for (int32_t i = 0; i < 1024; ++i)
        repeated.Append(inner);
    const GADict outer(mDoc, GAObjectImp::kCreateIndirect);
    outer.Put("Type", Name("Table"));
    outer.Put("Values", repeated);

    GAArray array(mDoc, kDirect);
    for (int32_t id = 1; id <= 3; ++id) {
        GADict entry = Stored("CustomRDBMessages", "1", id, "text");
        GADict constants(mDoc, kDirect);
        constants.Put("Large", outer);
        entry.Put("Constants", constants);
        array.Append(entry);
    }
    GRDBCustomMessageTable table;
    // The first entry fits and stays. The second brings the total to 2 * 524288 = 1048576 numbers,
    // not counting the tables around them, and the read ends there. With a fresh budget for each
    // entry, all three would be read and nothing thrown.
    EXPECT_THROW(table.Read(array), GException);
    EXPECT_EQ(table.Count(), 1);
}

TEST_F(GRDBCustomMessageTest, AMissingIdReadsAsMinusOneAndConstantsThatAreNoDictionaryAreSkipped) {
    // The stored id is 0 before it is removed, so the -1 expected below can come only from the
    // reader's default.
    GADict dict = Stored("CustomRDBMessages", "1", 0, "text");
    dict.Remove("ContextString");
    // Constants of the wrong kind are passed over, whereas a wrong CustomMessage raises an
    // exception.
    dict.Put("Constants", Number(3));
    GRDBCustomMessageTable table;
    table.Read(ArrayOf({dict}));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.At(0).mMessageId, -1);
    EXPECT_EQ(table.At(0).mConstants.Count(), 0);
}

TEST_F(GRDBCustomMessageTest, TheLastEntryOfAnIdWins) {
    GRDBCustomMessageTable table;
    table.Append(Entry(5201014, {{"enUS", "first"}}));
    table.Append(Entry(5201010, {{"enUS", "other"}}));
    table.Append(Entry(5201014, {{"enUS", "second"}}));
    // Id 5201014 stands at indexes 0 and 2. Lookup, ApplyMessage and SetConstant all have to
    // settle on index 2.
    EXPECT_EQ(RDBCustomMessageUtf8(*table.GetCustomText(5201014, "enUS")), "second");
    EXPECT_EQ(table.GetCustomText(5201014, "deDE"), nullptr);
    EXPECT_EQ(table.GetCustomText(5201011, "enUS"), nullptr);

    GrRecordContext context;
    table.ApplyMessage(context, 5201014);
    EXPECT_EQ(context.GetMessageID(), 5201014);
    EXPECT_EQ(RDBCustomMessageUtf8(context.GetStoredText("enUS")), "second");

    // The entry is chosen by the message id that ApplyMessage left in the context, so the context
    // must be set before this call.
    table.SetConstant(context, "Limit", GrValueRef(new GrValueNumber(4)));
    EXPECT_EQ(table.At(0).mConstants.Count(), 0);
    EXPECT_EQ(table.At(2).mConstants.Count(), 1);
    // No entry has this id, and the call must neither fail nor put the constant into another
    // entry.
    GrRecordContext unknown;
    unknown.SetMessageID(5201099);
    table.SetConstant(unknown, "Limit", GrValueRef(new GrValueNumber(4)));
    EXPECT_EQ(table.At(0).mConstants.Count() + table.At(1).mConstants.Count(), 0);
}

TEST_F(GRDBCustomMessageTest, EmptyTextsAreNeitherWrittenNorApplied) {
    GRDBCustomMessageTable table;
    GRDBCustomMessage entry = Entry(5201014, {{"enUS", ""}});
    // The constant keeps the entry from being wholly empty, so the test shows that a missing text
    // is enough to leave it out.
    entry.mConstants.Set("Limit", GrValueRef(new GrValueNumber(1)));
    table.Append(entry);
    EXPECT_FALSE(table.HasCustomText());
    EXPECT_EQ(table.Write(mDoc).GetCount(), 0);
    EXPECT_EQ(table.GetCustomText(5201014, "enUS"), nullptr);

    // The context keeps the standard text.
    GrRecordContext context;
    table.ApplyMessage(context, 5201014);
    EXPECT_EQ(RDBCustomMessageUtf8(context.GetText(false)), "true");
    GrRecordContext withoutEntry;
    // With no entry for the id, the context still takes the id and shows the standard text for it.
    table.ApplyMessage(withoutEntry, 5201015);
    EXPECT_EQ(withoutEntry.GetMessageID(), 5201015);
    EXPECT_EQ(RDBCustomMessageUtf8(withoutEntry.GetText(false)), "false");
}

TEST_F(GRDBCustomMessageTest, CollectingAddsOneEntryPerIdAndClearingKeepsIdsAndConstants) {
    GRDBCustomMessageTable table;
    GrRecordContext context;
    table.CollectMessage(context, 5201010);
    table.CollectMessage(context, 5201011);
    // The id is already in the table, so no entry is added, but it becomes the context's current
    // id again. That is why the constant set below lands in entry 0.
    table.CollectMessage(context, 5201010);
    EXPECT_EQ(context.GetMessageID(), 5201010);
    ASSERT_EQ(table.Count(), 2);

    table.SetConstant(context, "Limit", GrValueRef(new GrValueNumber(2)));
    table.At(0).mTexts.Set("enUS", "yes!");
    EXPECT_TRUE(table.HasCustomText());
    table.ClearTexts();
    EXPECT_FALSE(table.HasCustomText());
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.At(0).mMessageId, 5201010);
    EXPECT_EQ(table.At(0).mConstants.Count(), 1);
}

TEST_F(GRDBCustomMessageTest, MergingTakesTheTextsOfTheLastMatchingEntry) {
    GRDBCustomMessage sample(5201010);
    sample.mConstants.Set("Limit", GrValueRef(new GrValueNumber(2)));
    GRDBCustomMessage otherSample(5201010);
    otherSample.mConstants.Set("Limit", GrValueRef(new GrValueNumber(3)));

    GRDBCustomMessageTable source;
    GRDBCustomMessage a = Entry(5201010, {{"enUS", "by id"}});
    a.mConstants.Set("Limit", GrValueRef(new GrValueNumber(2)));
    source.Append(a);
    GRDBCustomMessage b = Entry(5201010, {{"enUS", "last"}});
    b.mConstants.Set("Limit", GrValueRef(new GrValueNumber(9)));
    source.Append(b);

    struct Case {
        bool byId;
        GRDBCustomMessage entry;
        const char* text; // null: no text after the merge
    };
    // By id, both source entries match and the later one wins, whatever its constants. By equality
    // the constants must match too: Limit 2 finds the first source entry, and Limit 3 finds none,
    // so the target stays without a text.
    const Case cases[] = {
        {true, sample, "last"},
        {false, sample, "by id"},
        {false, otherSample, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.byId ? "by id " : "by equality ") +
                     std::to_string(c.entry.mConstants.Count()));
        GRDBCustomMessageTable target;
        target.Append(c.entry);
        // The result does not tell whether a text was taken: the second case receives "by id" and
        // still returns false.
        EXPECT_EQ(target.MergeTexts(source, c.byId), c.byId);
        const GString* text = target.GetCustomText(5201010, "enUS");
        if (c.text) {
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(RDBCustomMessageUtf8(*text), c.text);
        } else {
            EXPECT_EQ(text, nullptr);
        }
    }
}

TEST_F(GRDBCustomMessageTest, EntriesAreEqualByIdAndConstantsNotByTexts) {
    GRDBCustomMessage base = Entry(5, {{"enUS", "a"}});
    base.mConstants.Set("Limit", GrValueRef(new GrValueNumber(2)));
    GRDBCustomMessage otherText = Entry(5, {{"enUS", "b"}});
    otherText.mConstants.Set("Limit", GrValueRef(new GrValueNumber(2)));
    GRDBCustomMessage otherId = base;
    otherId.mMessageId = 6;
    GRDBCustomMessage otherValue = base;
    otherValue.mConstants.Set("Limit", GrValueRef(new GrValueNumber(3)));
    GRDBCustomMessage otherKey(5);
    otherKey.mConstants.Set("Other", GrValueRef(new GrValueNumber(2)));
    GRDBCustomMessage more = base;
    more.mConstants.Set("Other", GrValueRef(new GrValueNumber(2)));
    GRDBCustomMessage otherKind = base;
    otherKind.mConstants.Set("Limit", GrValueRef(new GrValueString("2")));

    EXPECT_TRUE(base.Equals(otherText));
    for (const GRDBCustomMessage* other : {&otherId, &otherValue, &otherKey, &more, &otherKind}) {
        // Both directions are needed because of the entry with an extra constant. A comparison
        // that walked only its own keys would find Limit equal from the side of base and miss the
        // added key.
        EXPECT_FALSE(base.Equals(*other));
        EXPECT_FALSE(other->Equals(base));
    }
}

TEST_F(GRDBCustomMessageTest, CopiesAreDeep) {
    GRDBCustomMessageTable table;
    table.Append(Entry(1, {{"enUS", "one"}}));
    GRDBCustomMessageTable copy(table);
    copy.At(0).mTexts.Set("enUS", "changed");
    EXPECT_EQ(RDBCustomMessageUtf8(*table.GetCustomText(1, "enUS")), "one");
    // Assigning a table to itself must keep its entries; clearing the target before copying would
    // leave it empty.
    table.Assign(table);
    EXPECT_EQ(table.Count(), 1);
    table.Assign(copy);
    EXPECT_EQ(RDBCustomMessageUtf8(*table.GetCustomText(1, "enUS")), "changed");
}

} // namespace

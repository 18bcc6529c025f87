/*
 * Checks that the message tables of the visitor library put the right texts, encodings and numbers
 * of entries into the string tables. Some tests fill the English texts through
 * GOVLibraryMessageTables and look them up as the program does. The others register a single
 * table, chosen by its place, under a language code from FreshLanguage and then look into that
 * language's string table directly. The string tables are shared by the whole process, which is
 * why those tests need a new code for each registration.
 */
#include "visitors/library/GOVLibraryMessageTables.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string OVLibraryMessageTablesUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Each call gives a language no other test registers into, so that a table can be looked at
// alone, in a given order, without the English texts of the process in the way.
std::string FreshLanguage() {
    // The counter is static, so codes differ across all tests of this file in one process: the
    // first call gives "zzAA", the 26th "zzAZ", the 27th "zzBA". There is room for 26 * 26 = 676
    // codes before the first letter runs past Z.
    static int next = 0;
    std::string code = "zz";
    code += static_cast<char>('A' + next / 26);
    code += static_cast<char>('A' + next % 26);
    ++next;
    return code;
}

// Gives null both when the language has no table at all and when its table lacks the id. A test
// that expects an id to be absent must therefore first make sure that the table exists.
const GStringTableEntry* FindEntry(const std::string& language, int32_t id) {
    GStringTable* table = FindStringTable(GString(language.c_str()));
    return table ? table->Find(id) : nullptr;
}

struct IdText {
    int32_t id;
    const char* text;
};

// The texts the framework's own code looks up, and the basic editing operations.
const IdText kFrameworkTexts[] = {
    {410330, "Unknown action"},
    {400035, "Select all"},
    {400051, "CLEAR"},
    {400050, "NOT"},
    {400040, "OR"},
    {400045, "AND"},
    {400052, "XOR"},
    {400057, "Duplicate top of selection stack"},
    {400058, "Remove top of selection stack"},
    {410030, "Remove selection"},
    {410580, "Select last added objects"},
    {475800, "Split Action List"},
    {473500, "Group Actions"},
    {473501, "%1"},
    {474510, "ROLL"},
    {474511, "ROLL top %1 selections %2 positions up"},
    {474512, "Line %1: Both size and distance must be positive numbers"},
    {474513, "Line %1: Distance must be less than size"},
    {14700, "Correct"},
    {14705, "Line %1: XOR needs to be preceded by 2 Selects"},
    {14710, "Line %1: Incomplete Action"},
    {14712, "Line %1: Duplicate top of selection stack needs to be preceded by a Select"},
    {14716, "Line %1: Action needs to be preceded by a Select"},
    {4310063, "Font does not exist"},
    {311000, "Move selection"},
    {311001, "Scale selection"},
    {311002, "Rotate selection"},
    {311003, "Shear selection"},
    {311004, "Transform selection"},
    {311050, "Create new rectangle"},
    {311051, "Create new ellipse"},
    {311052, "Add object"},
    {1200010, "Invalid ICC profile was found"},
};

TEST(GOVLibraryMessageTablesTest, FrameworkTextsAreFoundInEnglish) {
    GOVLibraryMessageTables();
    for (const IdText& c : kFrameworkTexts) {
        SCOPED_TRACE(c.id);
        // Goes through the general lookup without naming a language, the way a caller in the
        // program gets its text; placeholders such as %1 come back unfilled.
        EXPECT_EQ(OVLibraryMessageTablesUtf8(GetLocalizedString(c.id)), c.text);
    }
}

TEST(GOVLibraryMessageTablesTest, EachTableHoldsItsTextsInItsEncoding) {
    struct Case {
        int32_t place;
        int32_t id;
        const char* text;
        GEncoding* encoding;
    };
    const Case cases[] = {
        {0, 308131, "halftone", GUtf8EncodingGet()},
        {1, 410003, "round", GUtf8EncodingGet()},
        {2, 440001, "less than or equal to", GUtf8EncodingGet()},
        {3, 475780, "Add barcode", GUtf8EncodingGet()},
        {4, 4111, "untitled", GWinAnsiEncodingGet()},
        {5, 14715, "Line %1: Not enough selections on stack preceding a ROLL",
         GWinAnsiEncodingGet()},
        {6, 4311951, "Barcode %BarcodeType% failed (%BarcodeError%)", GUtf8EncodingGet()},
        {6, 4311720,
         "PANTONE library spot color \"%OldColorantName%\" is replaced by \"%NewColorantName%\"",
         GUtf8EncodingGet()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new language for each case, not for each place: place 6 occurs twice, and its second
        // registration must not find the entries of the first.
        const std::string language = FreshLanguage();
        RegisterGOVLibraryMessageTable(c.place, language.c_str());
        const GStringTableEntry* entry = FindEntry(language, c.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(OVLibraryMessageTablesUtf8(entry->mText), c.text);
        // Compares addresses, so the entry has to refer to the same encoding object that the
        // getter returns.
        EXPECT_EQ(entry->mEncoding, c.encoding);
    }
}

// Id 1200010 is in the tables at places 0 and 6. Each table alone must supply the text, and with
// both registered the result must not depend on which one came last.
TEST(GOVLibraryMessageTablesTest, SharedIdHasItsTextWhicheverTableCameLast) {
    const int32_t kReportItems = 0;
    const int32_t kReportMessages = 6;
    const std::vector<std::vector<int32_t>> orders = {{kReportItems},
                                                      {kReportMessages},
                                                      {kReportItems, kReportMessages},
                                                      {kReportMessages, kReportItems}};
    for (const std::vector<int32_t>& order : orders) {
        // Gives each order its own number in a failure report: 0 for table 0 alone, 66 for table 6
        // alone, 6 for 0 then 6, and 60 for 6 then 0.
        SCOPED_TRACE(order.front() * 10 + order.back());
        const std::string language = FreshLanguage();
        for (int32_t place : order)
            RegisterGOVLibraryMessageTable(place, language.c_str());
        EXPECT_EQ(OVLibraryMessageTablesUtf8(
                      GetLocalizedStringForLanguage(GString(language.c_str()), 1200010)),
                  "Invalid ICC profile was found");
    }
}

TEST(GOVLibraryMessageTablesTest, NonAsciiTextsAndLineBreaksSurviveRegistration) {
    GOVLibraryMessageTables();
    // The unit label of a rotation: U+00B0 DEGREE SIGN.
    GString degree = GetLocalizedString(474182);
    // Brings the text to two-byte units whatever encoding it is stored in, so that one character
    // can be read as a char16_t below.
    degree.MakeUnicode();
    // Exactly one UTF-16 unit; the assertion is fatal because the next line reads two bytes from
    // the buffer.
    ASSERT_EQ(degree.Bytes().Length(), 2);
    EXPECT_EQ(*reinterpret_cast<const char16_t*>(degree.Bytes().Data()), u'\u00B0');

    // A two-line tooltip: the break is a real line end, stored as the program's CR LF.
    EXPECT_EQ(OVLibraryMessageTablesUtf8(GetLocalizedString(450418)),
              "Add pages or intervals (e.g. 5,7,10-15,20-).\r\nAdd R to count from the back "
              "(e.g. R3-R1 for the last 3 pages).");
}

TEST(GOVLibraryMessageTablesTest, TablesHoldDistinctIdsInTheirCounts) {
    // The editing texts hold the fifteen names of the type selections, the action texts the
    // names of three selections that the checks of permissions and of version compatibility
    // carry.
    const int32_t counts[kGOVLibraryMessageTableCount] = {5, 322, 97, 2198, 1, 11, 1467, 0};
    for (int32_t place = 0; place < kGOVLibraryMessageTableCount; ++place) {
        SCOPED_TRACE(place);
        const std::string language = FreshLanguage();
        // The returned number and the table's own count are both held against the same expected
        // value, so texts that were reported but not kept show up as a difference.
        EXPECT_EQ(RegisterGOVLibraryMessageTable(place, language.c_str()), counts[place]);
        // An id twice in one table would lose its second text silently.
        GStringTable* table = FindStringTable(GString(language.c_str()));
        // The place with 0 texts passes whether registration made an empty table for the language
        // or none.
        EXPECT_EQ(table ? table->Count() : 0, counts[place]);
    }
}

// Tries the nearest value on either side of the valid places. The refusal is -1, which a caller
// can tell from the 0 of a valid but empty table, and no string table may appear for the language.
TEST(GOVLibraryMessageTablesTest, PlaceOutsideTheTablesRegistersNothing) {
    for (int32_t place : {-1, kGOVLibraryMessageTableCount}) {
        SCOPED_TRACE(place);
        const std::string language = FreshLanguage();
        EXPECT_EQ(RegisterGOVLibraryMessageTable(place, language.c_str()), -1);
        EXPECT_EQ(FindStringTable(GString(language.c_str())), nullptr);
    }
}

TEST(GOVLibraryMessageTablesTest, ICCProfileChoiceTextsRegisterAloneAndWhole) {
    const std::string language = FreshLanguage();
    RegisterGOVICCProfileChoiceTexts(language.c_str());
    GStringTable* table = FindStringTable(GString(language.c_str()));
    // Without this check the null entries expected below would also be found if nothing had been
    // registered.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 19);
    const struct {
        int32_t id;
        const char* text; // null: not one of the choices
    } cases[] = {
        {472450, "(None)"},
        {472454, "%1 is a %2 ICC profile which cannot be used"},
        {472471, "%1 is a Named Color profile which cannot be used"},
        {472306, nullptr},
        {472460, nullptr},
        {472500, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const GStringTableEntry* entry = FindEntry(language, c.id);
        // Ids that must stay out. 472460 lies between two ids that are registered, 472454 and
        // 472471, so the choices are not simply one unbroken range of ids.
        if (!c.text) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(OVLibraryMessageTablesUtf8(entry->mText), c.text);
        EXPECT_EQ(entry->mEncoding, GUtf8EncodingGet());
    }
}

} // namespace

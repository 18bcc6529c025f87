// The visitors the font type, font name and vendor, font embedding and font style items build.
// Per family one table of settings against the visitors each slot appends, in order: id,
// published settings, what a visitor keeps without publishing it, level and sign-off. The
// selection chains are written out for every switch that changes them.

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOTextBase.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVSelectHitElement.h"
#include "visitors/document/GOVSelectInRegion.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/fontsimages/GOVChangeSubstituteFont.h"
#include "visitors/fontsimages/GOVCheckByFontName.h"
#include "visitors/fontsimages/GOVCheckFontArtificial.h"
#include "visitors/fontsimages/GOVCheckFontComplSubset.h"
#include "visitors/fontsimages/GOVCheckFontEmbedded.h"
#include "visitors/fontsimages/GOVCheckFontType.h"
#include "visitors/fontsimages/GOVCheckFontVendor.h"
#include "visitors/fontsimages/GOVCheckMissingCharacters.h"
#include "visitors/fontsimages/GOVCheckOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontEmbedded.h"
#include "visitors/fontsimages/GOVSelectFontType.h"
#include "visitors/fontsimages/GOVSelectOpenTypeEmbedded.h"
#include "visitors/fontsimages/GOVUnEmbedFont.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A setting to store: kind 'b' bool, 'l' long, 't' text (UTF-8).
struct FontItemSet {
    // Keys belong to the item type, apart from 100004 for level and sign-off, which many rows set
    // through the two shared constants kFontItemSignOff and kFontItemError.
    int32_t key;
    char kind;
    // Used for bools and longs; text rows put 0 here and give their value in the next field, which
    // other rows can leave out.
    int32_t number;
    const char* text = "";
};

// A check takes the row's level and sign-off, a select keeps no logging, a change follows the
// fix logging switch.
enum class FontItemRole { kCheck, kSelect, kFix };

struct FontItemVisitor {
    // Ids and details are both needed, since one id can stand for different arguments: 1184 is
    // expected with composite 0 for item 97 and with composite 1 for item 99.
    int32_t id;
    FontItemRole role;
    // What the visitor holds of its arguments (see FontItemDetailOf); empty for none.
    std::string detail;
};

// One row drives every slot of an item: Run builds the check list once and the fix list for both
// states of the logging switch, and wants both secondary slots empty.
struct FontItemRow {
    const char* name;
    int32_t type;
    std::vector<FontItemSet> sets;
    // Level and sign-off apply to the kCheck entries; ExpectList holds selects and fixes to fixed
    // values whatever stands here.
    int32_t level;
    bool signOff;
    std::vector<FontItemVisitor> check;
    std::vector<FontItemVisitor> fix;
};

// Row texts are UTF-8 bytes, so a name with an accent has to be decoded by this before it is
// stored as a setting or encoded to another code page.
GString FontItemText(const char* utf8) {
    return GString(utf8, GUtf8EncodingGet(), false);
}

// Returns null for a type the manager cannot create, without touching it, so that Run can report
// the row instead of crashing. Settings not listed keep what creation gave them.
std::unique_ptr<GpetProfileItem> FontItemMake(int32_t type, const std::vector<FontItemSet>& sets) {
    auto item = GpetProfileItemManager::Instance().CreateItem(type);
    if (!item)
        return item;
    for (const FontItemSet& s : sets) {
        if (s.kind == 'b')
            item->SetSetting(s.key, MakeSettingValue<bool>(s.number != 0));
        else if (s.kind == 'l')
            item->SetSetting(s.key, MakeSettingValue<int32_t>(s.number));
        else
            item->SetSetting(s.key, MakeSettingValue<GString>(FontItemText(s.text)));
    }
    return item;
}

// Keeps the detail strings short and the same for expected and actual values, as both sides are
// built with it.
std::string FontItemFlag(bool flag) {
    return flag ? "1" : "0";
}

std::string FontItemUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Writes two lower-case digits per byte, high half first: 0xe9 becomes "e9" from 0xe9 >> 4 = 14
// and 0xe9 & 15 = 9. It goes by length, so a zero byte does not end the text.
std::string FontItemHex(const GBuffer& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int32_t i = 0; i < bytes.Length(); ++i) {
        // Plain char may be signed; without the cast a byte such as 0xe9 would shift to a negative
        // index into the digit table.
        const auto byte = static_cast<unsigned char>(bytes.Data()[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// What the visitors hold of their constructor arguments.
std::string FontItemDetailOf(const GOVisitorBase* visitor) {
    // The first cast that succeeds decides the text, so a class derived from one tested here would
    // need its branch above that of its base. The wording must match the strings in the tables and
    // helpers letter for letter.
    if (const auto* op = dynamic_cast<const GOVSelectOperator*>(visitor))
        return "operator " + std::to_string(op->GetCode());
    // Both flags are of the leave-out kind: 1 means that composite fonts, or fonts embedded as
    // OpenType, are ignored by the check.
    if (const auto* type = dynamic_cast<const GOVCheckFontType*>(visitor))
        return "kind " + std::to_string(type->GetTypeCode()) + " composite " +
               FontItemFlag(type->GetIgnoreDoubleByte()) + " opentype " +
               FontItemFlag(type->GetIgnoreEmbedAsOpenType());
    if (const auto* select = dynamic_cast<const GOVSelectFontType*>(visitor))
        return "kind " + std::to_string(select->GetTypeCode());
    if (const auto* check = dynamic_cast<const GOVCheckOpenTypeEmbedded*>(visitor))
        return "must " + FontItemFlag(check->GetMustBeOpenTypeEmbedded());
    if (const auto* select = dynamic_cast<const GOVSelectOpenTypeEmbedded*>(visitor))
        return "must " + FontItemFlag(select->GetMustBeOpenTypeEmbedded());
    if (const auto* check = dynamic_cast<const GOVCheckMissingCharacters*>(visitor))
        return "removed " + FontItemFlag(check->GetCheckRemovedBySubsetting());
    if (const auto* check = dynamic_cast<const GOVCheckByFontName*>(visitor))
        return "name " + FontItemUtf8(check->GetFontName()) + " pattern " +
               FontItemFlag(check->GetRegularExpression());
    if (const auto* check = dynamic_cast<const GOVCheckFontVendor*>(visitor))
        return "vendor " + FontItemUtf8(check->GetVendorName()) + " not " +
               FontItemFlag(check->GetMustBeFromVendor());
    if (const auto* select = dynamic_cast<const GOVSelectFontEmbedded*>(visitor))
        return "embedded " + FontItemFlag(select->GetMustBeEmbedded());
    if (const auto* check = dynamic_cast<const GOVCheckFontEmbedded*>(visitor))
        return "embedded " + FontItemFlag(check->GetMustBeEmbedded());
    if (const auto* check = dynamic_cast<const GOVCheckFontComplSubset*>(visitor))
        return "subset " + FontItemFlag(check->GetMustBeSubsetted()) + " composite " +
               FontItemFlag(check->GetComposite());
    if (const auto* change = dynamic_cast<const GOVChangeEmbedFont*>(visitor))
        return "failures " + FontItemFlag(change->GetReportFailures()) + " glyphs " +
               std::to_string(change->GetGlyphSetHandling());
    if (const auto* region = dynamic_cast<const GOVSelectInRegion*>(visitor))
        return "box " + std::to_string(region->GetPageBox()) + " hit " +
               std::to_string(region->GetHitType()) + " annotations " +
               FontItemFlag(region->GetHandleAnnots()) + " clips " +
               FontItemFlag(region->GetHandleClips());
    // The set has to equal the one built from the text base kind alone; a select with further
    // kinds reports "kinds other" and fails the row.
    if (const auto* select = dynamic_cast<const GOVSelectType*>(visitor))
        return select->GetKinds() == GOObjectKindSet(GOTextBase::kKind) ? "kinds text base"
                                                                        : "kinds other";
    // Walks the used slots of the table: Next gives the first one from the index onwards and a
    // negative number at the end, hence the restart at i + 1. A single pair reads "table
    // 417269616c>436166e9" for Arial to Café, and an empty table is just "table".
    if (const auto* change = dynamic_cast<const GOVChangeSubstituteFont*>(visitor)) {
        std::string out = "table";
        const GOVFontRemapTable& table = change->GetTable();
        for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1))
            out += " " + FontItemHex(table.KeyAt(i)) + ">" + FontItemHex(table.ValueAt(i));
        return out;
    }
    if (const auto* check = dynamic_cast<const GOVCheckFontArtificial*>(visitor))
        return "style " + std::to_string(check->GetArtificialType());
    // Visitors without arguments end here, and so does a class with no branch above: its arguments
    // go unchecked until one is added.
    return "";
}

// Visitors that several rows use.
FontItemVisitor Operator(int32_t code) {
    // The operator code is the index: 3 gives id 1216, 4 gives 1217 and 5 gives 1218. Slots 0 and
    // 2 hold no id, and the array ends at 5, so pass 1, 3, 4 or 5.
    const int32_t ids[] = {0, 1215, 0, 1216, 1217, 1218};
    return {ids[code], FontItemRole::kSelect, "operator " + std::to_string(code)};
}
// Opens the chains of items 95, 97 and 99: item 95 starts from fonts that are not embedded, the
// other two from embedded ones.
FontItemVisitor SelectEmbedded(bool embedded) {
    return {1234, FontItemRole::kSelect, "embedded " + FontItemFlag(embedded)};
}
FontItemVisitor SelectStandard14() {
    return {1236, FontItemRole::kSelect, ""};
}
FontItemVisitor SelectEmulated() {
    return {1237, FontItemRole::kSelect, ""};
}
FontItemVisitor SelectSubsetted() {
    return {1235, FontItemRole::kSelect, ""};
}
// Kind 3 is the type code that the check for all composite fonts (id 1128) carries as well, here
// in a select.
FontItemVisitor SelectComposite() {
    return {1238, FontItemRole::kSelect, "kind 3"};
}
FontItemVisitor SelectParent() {
    return {4747, FontItemRole::kSelect, ""};
}
// The argument is the page box number the visitor holds, not the value of setting 18013. The two
// differ: 18013 = 4 yields box 3, 18013 = 3 yields box 5, and a missing 18013 yields box 4.
FontItemVisitor Region(int32_t box) {
    return {2004, FontItemRole::kSelect,
            "box " + std::to_string(box) + " hit " + std::to_string(GOVSelectHitElement::kHit) +
                " annotations 0 clips 1"};
}
// The embedding fixes 1034, 1038, 1039 and 3196 are built with equal arguments, so the id alone
// tells them apart.
FontItemVisitor Embed(int32_t id) {
    return {id, FontItemRole::kFix, "failures 1 glyphs 1"};
}

// Raises the level to 3 and allows sign-off; rows that use it expect 3 and true.
const FontItemSet kFontItemSignOff = {100004, 'l', 2};
// Gives the same level 3, but without sign-off.
const FontItemSet kFontItemError = {100004, 'l', 1};

class GpetFontItemVisitorsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProfileItemClasses(); }

    // Compares in order, each visitor by id, detail, level and sign-off. The row supplies the
    // level for checks, the report flag that for fixes.
    static void ExpectList(const GOVisitorList& list, const std::vector<FontItemVisitor>& want,
                           const FontItemRow& row, bool report) {
        // A wrong count leaves this function before a position is read that one side lacks; Run
        // itself continues with the next slot.
        ASSERT_EQ(list.GetCount(), int32_t(want.size()));
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            const GOVisitorBase* visitor = list.At(int32_t(i));
            ASSERT_NE(visitor, nullptr);
            const FontItemVisitor& w = want[i];
            EXPECT_EQ(visitor->GetID(), w.id);
            EXPECT_EQ(FontItemDetailOf(visitor), w.detail);
            switch (w.role) {
            case FontItemRole::kCheck:
                EXPECT_EQ(visitor->GetSeverity(), row.level);
                EXPECT_EQ(visitor->IsSignOffAllowed(), row.signOff);
                break;
            case FontItemRole::kSelect:
                // Level 1 means no logging. A select with a higher level would report objects that
                // it merely gathers for the visitor after it.
                EXPECT_EQ(visitor->GetSeverity(), 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            case FontItemRole::kFix:
                // The logging switch replaces the row's level here, so a fix stays at 2 or 1 and
                // without sign-off even where the check of the same row is at 3 with sign-off.
                EXPECT_EQ(visitor->GetSeverity(), report ? 2 : 1);
                EXPECT_FALSE(visitor->IsSignOffAllowed());
                break;
            }
        }
    }

    // Takes each row through a new document, profile and item. No general item is stored in the
    // profile, so the fixes expected in the rows come from the item's own switches.
    void Run(const std::vector<FontItemRow>& rows) {
        for (const FontItemRow& row : rows) {
            SCOPED_TRACE(row.name);
            recordfile::RecordDocument doc;
            GmProfile profile(doc.Record().GetDoc());
            const auto item = FontItemMake(row.type, row.sets);
            // Ends the whole run, not just this row, when the type cannot be created; the trace
            // names the row.
            ASSERT_NE(item, nullptr);
            GOVisitorList check(true);
            item->CreateCheckVisitors(profile, check);
            // The last argument matters for kFix entries alone, and the check lists contain none.
            ExpectList(check, row.check, row, true);
            // The same item builds its fix list twice, which also requires that building leaves
            // the item unchanged.
            for (const bool report : {true, false}) {
                SCOPED_TRACE(report);
                GOVisitorList fix(true);
                item->CreateFixVisitors(profile, report, fix);
                ExpectList(fix, row.fix, row, report);
                // One list collects from both secondary slots, so a visitor from either one makes
                // the count differ from 0.
                GOVisitorList secondary(true);
                item->CreateSecondaryCheckVisitors(profile, secondary);
                item->CreateSecondaryFixVisitors(profile, report, secondary);
                EXPECT_EQ(secondary.GetCount(), 0);
            }
        }
    }
};

// Covers the items that check one font technology. Most append a lone check visitor and have no
// fix; the OpenType item 96 gains a select and an unembedding change once 18019 is on.
TEST_F(GpetFontItemVisitorsTest, FontTypeItems) {
    // The two bools are the leave-out flags in the order of the detail text: composite fonts, then
    // fonts embedded as OpenType.
    const auto type = [](int32_t id, int32_t kind, bool composite, bool openType) {
        return FontItemVisitor{id, FontItemRole::kCheck,
                               "kind " + std::to_string(kind) + " composite " +
                                   FontItemFlag(composite) + " opentype " + FontItemFlag(openType)};
    };
    // The check and the select carry opposite flags: the check requires that a font is not
    // embedded as OpenType, the select picks those that are, which are the ones the check reports.
    const FontItemVisitor openTypeCheck = {3301, FontItemRole::kCheck, "must 0"};
    const FontItemVisitor openTypeSelect = {3302, FontItemRole::kSelect, "must 1"};
    const FontItemVisitor unembed = {1035, FontItemRole::kFix, ""};
    // TrueType and Type 1 take the composite flag from a setting (18004, 18006), whereas Type 3,
    // Multiple Master and composite items have it on from the start. For item 89, 18008 = 0 gives
    // id 3305 with kind 7 and 1 gives 3304 with kind 6; missing or 5 falls back to 1128 with kind
    // 3. Item 144 inverts its switch: storing false turns the removed flag on.
    const std::vector<FontItemRow> rows = {
        {"TrueType, new", 85, {}, 2, false, {type(1131, 5, false, false)}, {}},
        {"TrueType, both left out, error",
         85,
         {kFontItemError, {18004, 'b', 1}, {18005, 'b', 1}, {18000, 'b', 0}},
         3,
         false,
         {type(1131, 5, true, true)},
         {}},
        {"Type 1, composite left out",
         86,
         {{18006, 'b', 1}},
         2,
         false,
         {type(1129, 1, true, false)},
         {}},
        {"Type 1, OpenType left out, sign-off",
         86,
         {kFontItemSignOff, {18007, 'b', 1}},
         3,
         true,
         {type(1129, 1, false, true)},
         {}},
        {"Type 3", 87, {}, 2, false, {type(1132, 2, true, false)}, {}},
        {"Multiple Master", 88, {kFontItemError}, 3, false, {type(1130, 4, true, false)}, {}},
        {"composite, TrueType based",
         89,
         {{18008, 'l', 0}},
         2,
         false,
         {type(3305, 7, true, false)},
         {}},
        {"composite, Type 1 based",
         89,
         {{18008, 'l', 1}},
         2,
         false,
         {type(3304, 6, true, false)},
         {}},
        {"composite, all", 89, {}, 2, false, {type(1128, 3, true, false)}, {}},
        {"composite, restriction 5",
         89,
         {{18008, 'l', 5}},
         2,
         false,
         {type(1128, 3, true, false)},
         {}},
        {"City", 90, {{100004, 'l', 5}}, 1, false, {{3128, FontItemRole::kCheck, ""}}, {}},
        {"OpenType, fix off", 96, {}, 2, false, {openTypeCheck}, {}},
        {"OpenType, unembedding",
         96,
         {kFontItemSignOff, {18019, 'b', 1}},
         3,
         true,
         {openTypeCheck},
         {openTypeSelect, unembed}},
        {"corrupt, new", 144, {}, 2, false, {{4324, FontItemRole::kCheck, "removed 0"}}, {}},
        {"corrupt, subset removals counted",
         144,
         {{0, 'b', 0}},
         2,
         false,
         {{4324, FontItemRole::kCheck, "removed 1"}},
         {}},
    };
    Run(rows);
}

// The check holds the name as text, but the substitution table holds names as bytes in a code
// page, so the same name is expected in two forms.
TEST_F(GpetFontItemVisitorsTest, FontNameAndVendorItems) {
    // A name outside the system's 8-bit code page: its bytes as that code page's conversion
    // gives them, whatever they are.
    const char* const outside = "Mincho\xe6\x98\x8e";
    // The system may offer no such encoding; the Windows Latin one then stands in.
    GEncoding* ansi = GetSystemAnsiEncoding();
    if (!ansi)
        ansi = GWinAnsiEncodingGet();
    // Worked out at run time because the bytes depend on the machine's code page; a literal would
    // hold on some systems and fail on others.
    const std::string outsideBytes = FontItemHex(FontItemText(outside).Encode(ansi));
    // Comes ahead of the substitution in every fix list and limits it to text objects.
    const FontItemVisitor textSelect = {4234, FontItemRole::kSelect, "kinds text base"};
    // Takes both names already in hexadecimal, in the form that FontItemDetailOf gives for a table
    // with one pair.
    const auto substitute = [](const std::string& from, const std::string& to) {
        return FontItemVisitor{1040, FontItemRole::kFix, "table " + from + ">" + to};
    };
    // Setting 18020 is the name, 18022 its replacement and 18021 the switch; a replacement without
    // the switch builds no fix. The pattern flag stays 0 even for "Times.*", whose dot and star
    // reach the table as the plain bytes 2e and 2a. A new font name item has an empty name, hence
    // the two spaces in its detail. For vendors, 18002 missing gives "not 0", while 1 and 3 both
    // give "not 1".
    const std::vector<FontItemRow> rows = {
        {"font name, new", 92, {}, 2, false, {{3126, FontItemRole::kCheck, "name  pattern 0"}}, {}},
        {"font name, tracing Helvetica with the fix off",
         92,
         {kFontItemError, {18020, 't', 0, "Helvetica"}, {18022, 't', 0, "Arial"}},
         3,
         false,
         {{3126, FontItemRole::kCheck, "name Helvetica pattern 0"}},
         {}},
        {"font name, a pattern's characters taken literally, replacing",
         92,
         {{18020, 't', 0, "Times.*"}, {18021, 'b', 1}, {18022, 't', 0, "Caf\xc3\xa9"}},
         2,
         false,
         {{3126, FontItemRole::kCheck, "name Times.* pattern 0"}},
         // "Café" in the Latin code page: é is 0xe9.
         {textSelect, substitute("54696d65732e2a", "436166e9")}},
        {"font name outside the code page",
         92,
         {{18020, 't', 0, outside}, {18021, 'b', 1}, {18022, 't', 0, "Arial"}},
         2,
         false,
         {{3126, FontItemRole::kCheck, std::string("name ") + outside + " pattern 0"}},
         {textSelect, substitute(outsideBytes, "417269616c")}},
        {"vendor, from",
         91,
         {{18003, 't', 0, "ADBE"}},
         2,
         false,
         {{3188, FontItemRole::kCheck, "vendor ADBE not 0"}},
         {}},
        {"vendor, not from",
         91,
         {kFontItemSignOff, {18002, 'l', 1}, {18003, 't', 0, "MONO"}},
         3,
         true,
         {{3188, FontItemRole::kCheck, "vendor MONO not 1"}},
         {}},
        {"vendor, mode 3 inverts",
         91,
         {{18002, 'l', 3}, {18003, 't', 0, "MONO"}},
         2,
         false,
         {{3188, FontItemRole::kCheck, "vendor MONO not 1"}},
         {}},
    };
    Run(rows);
}

// The item builds one selection chain and uses it twice: the check list ends it with check 1180,
// the fix list with the parent block and an embedding change. An exception that reached just one
// of the two lists would make the fix treat other fonts than the check reports.
TEST_F(GpetFontItemVisitorsTest, NotEmbeddedSelectionFollowsEverySwitch) {
    const FontItemVisitor check = {1180, FontItemRole::kCheck, "embedded 1"};
    const std::vector<FontItemVisitor> base = {SelectEmbedded(false)};
    // An exception for a font group is a block of three: its select, then operators 5 and 4. The
    // region block below leaves out operator 5 and has two entries.
    const std::vector<FontItemVisitor> standard = {SelectStandard14(), Operator(5), Operator(4)};
    const std::vector<FontItemVisitor> emulated = {SelectEmulated(), Operator(5), Operator(4)};
    // Joins the blocks in argument order. That order is the expected order of visitors, so
    // standard fonts come before emulated ones and the region comes last, whichever order the
    // settings have.
    const auto join = [](std::initializer_list<std::vector<FontItemVisitor>> parts) {
        std::vector<FontItemVisitor> out;
        for (const auto& part : parts)
            out.insert(out.end(), part.begin(), part.end());
        return out;
    };
    // Stands between the selection and the embedding change in fix lists, and is absent from check
    // lists.
    const std::vector<FontItemVisitor> parents = {SelectParent(), Operator(3)};
    // Setting 18013 chooses the box and counts only while 18012 is on: missing gives box 4, 4
    // gives 3, 3 gives 5, and 0 or the unknown 9 gives 1. In the same way 18017 counts only while
    // 18016 is on: missing embeds completely with 1034, while 1 and 2 both embed subsets with
    // 1038.
    const std::vector<FontItemRow> rows = {
        {"new", 95, {}, 2, false, join({base, {check}}), {}},
        {"standard fonts left out",
         95,
         {{18010, 'b', 1}},
         2,
         false,
         join({base, standard, {check}}),
         {}},
        {"emulated fonts left out",
         95,
         {{18011, 'b', 1}},
         2,
         false,
         join({base, emulated, {check}}),
         {}},
        {"outside the trim box left out",
         95,
         {{18012, 'b', 1}},
         2,
         false,
         join({base, {Region(4), Operator(4)}, {check}}),
         {}},
        {"outside the art box left out",
         95,
         {{18012, 'b', 1}, {18013, 'l', 4}},
         2,
         false,
         join({base, {Region(3), Operator(4)}, {check}}),
         {}},
        {"box choice 9 is the media box",
         95,
         {{18012, 'b', 1}, {18013, 'l', 9}},
         2,
         false,
         join({base, {Region(1), Operator(4)}, {check}}),
         {}},
        {"box choice without the switch",
         95,
         {{18013, 'l', 3}},
         2,
         false,
         join({base, {check}}),
         {}},
        {"every exception, error",
         95,
         {kFontItemError, {18010, 'b', 1}, {18011, 'b', 1}, {18012, 'b', 1}, {18013, 'l', 3}},
         3,
         false,
         join({base, standard, emulated, {Region(5), Operator(4)}, {check}}),
         {}},
        {"fix embedding completely",
         95,
         {{18016, 'b', 1}},
         2,
         false,
         join({base, {check}}),
         join({base, parents, {Embed(1034)}})},
        {"fix embedding subsets, every exception, sign-off",
         95,
         {kFontItemSignOff,
          {18010, 'b', 1},
          {18011, 'b', 1},
          {18012, 'b', 1},
          {18013, 'l', 0},
          {18016, 'b', 1},
          {18017, 'l', 1}},
         3,
         true,
         join({base, standard, emulated, {Region(1), Operator(4)}, {check}}),
         join({base, standard, emulated, {Region(1), Operator(4)}, parents, {Embed(1038)}})},
        {"fix way 2 embeds subsets",
         95,
         {{18016, 'b', 1}, {18017, 'l', 2}},
         2,
         false,
         join({base, {check}}),
         join({base, parents, {Embed(1038)}})},
        {"way without the fix", 95, {{18017, 'l', 1}}, 2, false, join({base, {check}}), {}},
    };
    Run(rows);
    // Ten check visitors with every exception on.
    const auto item = FontItemMake(95, {{18010, 'b', 1}, {18011, 'b', 1}, {18012, 'b', 1}});
    recordfile::RecordDocument doc;
    GmProfile profile(doc.Record().GetDoc());
    // Counted apart from the table, so that a mistake in the shared blocks, which would shift the
    // expected lists as a whole, still shows.
    GOVisitorList list(true);
    item->CreateCheckVisitors(profile, list);
    // One select for fonts not embedded, three visitors each for standard and emulated fonts, two
    // for the region and the check: 1 + 3 + 3 + 2 + 1 = 10.
    EXPECT_EQ(list.GetCount(), 10);
}

// Three items that start from fonts a document can already show: 98 wants emulatable fonts not
// embedded, 97 reports complete or subset fonts, and 99 looks at composite fonts alone.
TEST_F(GpetFontItemVisitorsTest, EmbeddedItemsBothWays) {
    // Differs from the unembedding change of the OpenType item, which has id 1035.
    const FontItemVisitor unembed = {1037, FontItemRole::kFix, ""};
    // The subset flag states what a font must be, not what is reported: with subset 1 the complete
    // fonts are the ones reported.
    const auto complSubset = [](int32_t id, bool subset, bool composite) {
        return FontItemVisitor{id, FontItemRole::kCheck,
                               "subset " + FontItemFlag(subset) + " composite " +
                                   FontItemFlag(composite)};
    };
    // The subset select is followed by operator 5 here, because this fix is for complete fonts;
    // the other direction uses the same select without it.
    const std::vector<FontItemVisitor> toSubset = {
        SelectEmbedded(true), SelectSubsetted(), Operator(5), Operator(4),
        SelectParent(),       Operator(3),       Embed(3196)};
    // Longer by two entries than the list above: operator 4 joins the subset select directly, then
    // the composite select follows with operators 5 and 4, the block form used for exceptions.
    const std::vector<FontItemVisitor> toComplete = {
        SelectEmbedded(true), SelectSubsetted(), Operator(4), SelectComposite(), Operator(5),
        Operator(4),          SelectParent(),    Operator(3), Embed(1039)};
    // For item 97, 18014 = 0 gives check 1184 and the subsetting fix; missing, 1 and 4 give 1185,
    // and the rows with 1 and 4 show the complete embedding fix. The fix needs 18018 for item 97
    // and 18015 for item 98. Item 98 begins its check and its fix list with the same select, so
    // both treat the same fonts.
    const std::vector<FontItemRow> rows = {
        {"emulatable, fix off",
         98,
         {},
         2,
         false,
         {SelectEmulated(), {1183, FontItemRole::kCheck, "embedded 0"}},
         {}},
        {"emulatable, unembedding",
         98,
         {kFontItemError, {18015, 'b', 1}},
         3,
         false,
         {SelectEmulated(), {1183, FontItemRole::kCheck, "embedded 0"}},
         {SelectEmulated(), unembed}},
        {"complete fonts reported",
         97,
         {{18014, 'l', 0}},
         2,
         false,
         {SelectEmbedded(true), complSubset(1184, true, false)},
         {}},
        {"subset fonts reported, new",
         97,
         {},
         2,
         false,
         {SelectEmbedded(true), complSubset(1185, false, false)},
         {}},
        {"complete fonts subset by the fix",
         97,
         {{18014, 'l', 0}, {18018, 'b', 1}},
         2,
         false,
         {SelectEmbedded(true), complSubset(1184, true, false)},
         toSubset},
        {"subset fonts embedded completely by the fix, sign-off",
         97,
         {kFontItemSignOff, {18014, 'l', 1}, {18018, 'b', 1}},
         3,
         true,
         {SelectEmbedded(true), complSubset(1185, false, false)},
         toComplete},
        {"mode 4 is the subset mode",
         97,
         {{18014, 'l', 4}, {18018, 'b', 1}},
         2,
         false,
         {SelectEmbedded(true), complSubset(1185, false, false)},
         toComplete},
        {"composite completely",
         99,
         {kFontItemError},
         3,
         false,
         {SelectEmbedded(true), SelectComposite(), Operator(4), complSubset(1184, true, true)},
         {}},
    };
    Run(rows);
}

// The three style items differ in the id and the style number they hand to one check class: 132
// gives 1 for bold, 133 gives 2 for italic and 134 gives 3 for outline. The fix lists are empty,
// so Run also confirms that neither state of the logging switch adds a visitor.
TEST_F(GpetFontItemVisitorsTest, StyleItems) {
    const std::vector<FontItemRow> rows = {
        {"bold", 132, {}, 2, false, {{1186, FontItemRole::kCheck, "style 1"}}, {}},
        {"italic", 133, {kFontItemError}, 3, false, {{1187, FontItemRole::kCheck, "style 2"}}, {}},
        {"outline",
         134,
         {kFontItemSignOff},
         3,
         true,
         {{1188, FontItemRole::kCheck, "style 3"}},
         {}},
    };
    Run(rows);
}

} // namespace

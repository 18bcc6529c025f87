// The wrong-tint item: its stored form (read back by qpdf), the colour list that stops at the
// first missing switch, matching and comparing target lists, naming colours, the summary and
// the visitors it leaves to the colour visitors.

#include "profiles/items/GpetColorWrongTint.h"
#include "profiles/items/GpetColorWrongTintMaker.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "pdf/objects/GADoc.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVColorSpaceSetting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Components are fractions from 0 to 1, while the record stores percentages: c = 0.125 is written
// as 12.5. A null name and an empty name are two different states, because the item keeps a named
// flag apart from the name's text.
struct Color {
    double c, m, y, k;
    const char* name; // null: not named
};

// Fills the entry that AddColor has just put at the end, found through the count because
// AddColor's result is not used here. It appends only, so an item that must hold exactly these
// colours needs an empty list first.
void AddColors(GpetColorWrongTint& item, const std::vector<Color>& colors) {
    for (const Color& color : colors) {
        item.AddColor();
        GOVColorSpaceSetting& added = *item.ColorAt(item.GetColorCount() - 1);
        added.mCyan = color.c;
        added.mMagenta = color.m;
        added.mYellow = color.y;
        added.mBlack = color.k;
        // Without this call a new entry stays unnamed, which the tests rely on when they expect
        // IsNamed to be false.
        if (color.name)
            added.SetProfileName(GBuffer(color.name));
    }
}

// Leaves the fix setting at its default, off; a test that wants the fix sets kFixKey itself
// afterwards. For imageColor, -1 is black (kImagesBlack), -2 is CMYK, and 0 or more is an index
// that counts named colours only.
std::unique_ptr<GpetColorWrongTint> MakeItem(const std::vector<Color>& colors, bool allowBlack,
                                             bool imagesChecked, int32_t imageColor) {
    auto item = std::make_unique<GpetColorWrongTint>();
    // Has to come before AddColors, since SetDefaults empties the colour list and would drop
    // whatever had been added.
    item->SetDefaults();
    AddColors(*item, colors);
    item->SetSetting(GpetColorWrongTint::kAllowBlackKey, MakeSettingValue<bool>(allowBlack));
    item->SetSetting(GpetColorWrongTint::kImagesCheckedKey, MakeSettingValue<bool>(imagesChecked));
    item->SetSetting(GpetColorWrongTint::kImageColorKey, MakeSettingValue<int32_t>(imageColor));
    return item;
}

// The editor's texts of the summary, as its string table will hold them.
void RegisterSummaryTexts() {
    // The array is static, so its entries outlive this call whether or not the string table copies
    // them. SummaryLines compares its pieces letter for letter with these texts, so a change here
    // needs the same change there. Component values such as "12.5" and colour names do not come
    // from this table.
    static const GStringTableBuiltInEntry kTexts[] = {
        {201810, "Document contains colors other than tints of the following colors:"},
        {201811, "Black"},
        {201890, "Images are not"},
        {201892, "CMYK"},
        {200127, "Color"},
        {201893, "C"},
        {201814, "M"},
        {201816, "Y"},
        {201818, "K"},
        {201820, "As spot"},
        {201880, "Snap to target colors"},
    };
    // The count is derived from the array, at present 11 entries, so a text added above is
    // registered without a second edit.
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts,
                        static_cast<int32_t>(sizeof kTexts / sizeof kTexts[0]), false);
}

// Converts to UTF-8 so that pieces can be compared with plain string literals, and so that a
// mismatch prints readably.
std::string GpetColorWrongTintText(const GLocalizedMessage& message) {
    return GString::ToStdString(message.GetText(), GUtf8EncodingGet());
}

// A new profile to hand to the comparisons, which do not consult it.
class ScratchProfile {
public:
    ScratchProfile() {
        mDoc.CreateNew();
        mProfile = std::make_unique<GmProfile>(mDoc);
    }
    // The profile was made on mDoc, so it is released before the document closes. Leaving this to
    // the members' own destructors would be too late, because they run only after this body, and
    // so after Close.
    ~ScratchProfile() {
        mProfile.reset();
        mDoc.Close();
    }
    GmProfile& Get() { return *mProfile; }

private:
    GADoc mDoc;
    std::unique_ptr<GmProfile> mProfile;
};

// Each colour takes one block of seven tags, and the next block lies 100 higher: 11075 to 11081
// for the first colour, 11175 to 11181 for the second. A block holds the switch, four percentages,
// the named flag and the name. An independent reader checks the file first, then the item's own
// Read, so an error that Write and Read share would still show.
TEST(GpetColorWrongTintTest, StoredFormAsQpdfReadsIt) {
    QZV_NEED_TOOLS("qpdf", "python3");
    struct Case {
        const char* name;
        std::vector<Color> colors;
        bool fix;
        // Compared as a whole map, so a superfluous key fails the test just as a missing one does.
        // With no colours there is no 11075 at all, not even a false one. An unnamed colour still
        // stores its name tag, with empty text, next to a false flag.
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"factory defaults",
         {},
         false,
         {{"/100000", "69"},
          {"/100004", "0"},
          {"/100005", "1"},
          {"/11074", "false"},
          {"/11082", "false"},
          {"/11083", "-1"},
          {"/11084", "false"}}},
        {"two colours, the second named",
         {{0.25, 0, 0, 0, nullptr}, {0, 0.5, 1, 0.125, "HKS 13"}},
         true,
         {{"/100000", "69"},  {"/100004", "0"},           {"/100005", "1"},     {"/11074", "false"},
          {"/11075", "true"}, {"/11076", "25"},           {"/11077", "0"},      {"/11078", "0"},
          {"/11079", "0"},    {"/11080", "false"},        {"/11081", "\"u:\""}, {"/11175", "true"},
          {"/11176", "0"},    {"/11177", "50"},           {"/11178", "100"},    {"/11179", "12.5"},
          {"/11180", "true"}, {"/11181", "\"u:HKS 13\""}, {"/11082", "false"},  {"/11083", "-1"},
          {"/11084", "true"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder folder;
        recordfile::RecordDocument doc;
        auto item = MakeItem(c.colors, false, false, GpetColorWrongTint::kImagesBlack);
        // Ends up in tag 11084, the only entry outside the colour blocks that differs between the
        // two cases.
        item->SetSetting(GpetColorWrongTint::kFixKey, MakeSettingValue<bool>(c.fix));
        item->Write(GOTaggedRecord(doc.Record(), false, false));
        const std::string path = folder.Path("tint.pdf");
        // Must run before the qpdf comparison, which reads the file at this path and not the
        // record in memory.
        const GADict reopened = doc.SaveAndReopen(path);
        EXPECT_EQ(recordfile::QpdfRecordEntries(path), c.expected);

        GpetColorWrongTint read;
        read.SetDefaults();
        read.Read(GOTaggedRecord(reopened, false, false));
        // An assertion that stops the test, because the loop below dereferences ColorAt, which
        // gives null for an index past the end.
        ASSERT_EQ(read.GetColorCount(), static_cast<int32_t>(c.colors.size()));
        for (size_t i = 0; i < c.colors.size(); ++i) {
            const GOVColorSpaceSetting& color = *read.ColorAt(static_cast<int32_t>(i));
            EXPECT_DOUBLE_EQ(color.mCyan, c.colors[i].c);
            EXPECT_DOUBLE_EQ(color.mMagenta, c.colors[i].m);
            EXPECT_DOUBLE_EQ(color.mYellow, c.colors[i].y);
            EXPECT_DOUBLE_EQ(color.mBlack, c.colors[i].k);
            // The flag has to be compared itself, since an empty name alone does not tell whether
            // a colour is named.
            EXPECT_EQ(color.IsNamed(), c.colors[i].name != nullptr);
        }
        EXPECT_EQ(read.GetBoolSetting(GpetColorWrongTint::kFixKey), c.fix);
        EXPECT_EQ(read.GetLongSetting(GpetColorWrongTint::kImageColorKey), -1);
    }
}

// Spot names come back as they were after any number of saves of the record's file: every byte
// below 0x80 between two letters, a character beyond the 16-bit range and two escapes. Bytes
// that are no UTF-8 read as the platform's code page, and from then on stay as read.
TEST(GpetColorWrongTintTest, NamesSurviveEverySaveOfTheFile) {
    // Holds 131 names in the end: 128 for the single bytes and three special ones. The first has a
    // zero byte in its middle, so from here on names must travel with their length and not as C
    // strings.
    std::vector<std::string> names;
    for (int byte = 0; byte < 0x80; ++byte)
        names.push_back(std::string("a") + char(byte) + "b");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one: "\x80b" would be read as a single escape that is too large. The same holds for the
    // splits below, where "e" and "b" are the digits. The four bytes are one character that needs
    // a surrogate pair in UTF-16.
    names.push_back("a\xF0\x9F\x98\x80"
                    "b");
    // PDF text strings use a pair of escape characters around a language code to mark the
    // language. A reader that strips such marks would return "ab" here and lose the "en".
    names.push_back("a\x1B"
                    "en\x1B"
                    "b");
    // In UTF-8 the byte E9 opens a three-byte sequence, and "b" cannot continue it, so the name is
    // not valid UTF-8. It has to stay the last name, because the expected list replaces its last
    // entry alone.
    names.push_back("a\xE9"
                    "b");
    std::vector<std::string> expected = names;
    // 0xE9 is e-acute in every code page of the platform's ANSI family and in PDFDocEncoding.
    expected.back() = "a\xC3\xA9"
                      "b";
    GpetColorWrongTint item;
    item.SetDefaults();
    for (const std::string& name : names) {
        item.AddColor();
        // Data and size are passed separately, as a C string would end "a\0b" after its first
        // letter.
        item.ColorAt(item.GetColorCount() - 1)
            ->SetProfileName(GBuffer(name.data(), int32_t(name.size())));
    }
    scratch::ScratchFolder folder;
    const std::string path = folder.Path("tint.pdf");
    recordfile::RecordDocument doc;
    item.Write(GOTaggedRecord(doc.Record(), false, false));
    // One save would miss a change that appears only when a name that was read is written again.
    // The first pass turns the byte E9 into the pair C3 A9; the later passes check that this pair
    // is not converted a second time.
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        const GADict reopened = doc.SaveAndReopen(path);
        GpetColorWrongTint read;
        read.SetDefaults();
        read.Read(GOTaggedRecord(reopened, false, false));
        ASSERT_EQ(read.GetColorCount(), int32_t(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            const GBuffer& name = read.ColorAt(int32_t(i))->GetName();
            // Built from pointer and length, so a zero byte inside the name counts in the
            // comparison and does not cut it short.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.Data()), size_t(name.Length())),
                      expected[i])
                << "name " << i;
        }
        // The record is written anew from what was read, as the editor saves it.
        reopened.RemoveAll();
        // The record was emptied just before, so each entry it holds now comes from the item that
        // was read and none is left over from the earlier write.
        read.Write(GOTaggedRecord(reopened, false, false));
    }
}

// Builds the record by hand, since the item's own Write gives no way to leave a switch out or to
// set it false. The second block is otherwise complete in every case, so its switch alone decides
// how far the list goes.
TEST(GpetColorWrongTintTest, TheColourListEndsAtTheFirstMissingOrFalseSwitch) {
    struct Case {
        const char* name;
        bool secondSwitch;
        // Tells an absent switch from one stored as false; when this is false, secondSwitch is not
        // used.
        bool writeSecondSwitch;
        // Either 1 or 3, never 2: once 11175 is true, reading goes on to 11275, which is also
        // true, and stops at 11375, which is not there.
        int32_t expected;
    };
    const Case cases[] = {
        {"second switch false", false, true, 1},
        {"second switch absent", false, false, 1},
        {"every switch true", true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteBool(11075, true);
        // Only cyan is written for the first colour. The stored 40 is a percentage and comes back
        // as 0.4.
        record.WriteDouble(11076, 40);
        if (c.writeSecondSwitch)
            record.WriteBool(11175, c.secondSwitch);
        for (int32_t tag = 11176; tag <= 11179; ++tag)
            record.WriteDouble(tag, 10);
        // Names the second colour only. The check further down that colour 0 is unnamed would
        // catch a reader that takes these two tags for the wrong block.
        record.WriteBool(11180, true);
        record.WriteText(11181, GString("Spot"));
        // A group after a gap is never reached.
        record.WriteBool(11275, true);
        GpetColorWrongTint item;
        // Defaults set the image colour to -1, so the 0 expected at the end can only come from
        // Read: a missing tag overwrites the default and does not keep it.
        item.SetDefaults();
        item.Read(record);
        EXPECT_EQ(item.GetColorCount(), c.expected);
        EXPECT_DOUBLE_EQ(item.ColorAt(0)->mCyan, 0.4);
        EXPECT_FALSE(item.ColorAt(0)->IsNamed());
        // A record without 11083 reads the image colour as 0.
        EXPECT_EQ(item.GetLongSetting(GpetColorWrongTint::kImageColorKey), 0);
    }
}

// Equivalence asks for the same check on both sides. Covers has a direction: it holds where this
// item is at least as strict as the other, as with a target list that is a subset of the other's.
// In the table each equivalent pair also covers, while two pairs cover without being equivalent.
TEST(GpetColorWrongTintTest, ComparingTargetLists) {
    ScratchProfile profile;
    GmProfile& p = profile.Get();
    const Color cyan25{0.25, 0, 0, 0, nullptr};
    // Differs from cyan25 by 0.00001, or 0.001 of a percent, and must still count as another
    // colour. A comparison with a coarser tolerance would fail here.
    const Color cyan25001{0.25001, 0, 0, 0, nullptr};
    const Color spot25{0.25, 0, 0, 0, "Spot"};
    const Color other25{0.25, 0, 0, 0, "Other"};
    const Color magenta{0, 1, 0, 0, nullptr};
    struct Side {
        std::vector<Color> colors;
        bool allowBlack;
        bool imagesChecked;
        // Counts only while imagesChecked is true. That is why -1 and 3 are equivalent when images
        // are unchecked, but -1 and -2 are not when both sides check them.
        int32_t imageColor;
    };
    struct Case {
        const char* name;
        Side self;
        Side other;
        bool equivalent;
        bool covers;
    };
    const Case cases[] = {
        {"equal colours", {{cyan25}, false, false, -1}, {{cyan25}, false, false, -1}, true, true},
        {"25 and 25.001 percent",
         {{cyan25}, false, false, -1},
         {{cyan25001}, false, false, -1},
         false,
         false},
        {"named and not named",
         {{cyan25}, false, false, -1},
         {{spot25}, false, false, -1},
         false,
         false},
        {"names differ", {{spot25}, false, false, -1}, {{other25}, false, false, -1}, false, false},
        {"subset of the other's list",
         {{cyan25}, false, false, -1},
         {{cyan25, magenta}, false, false, -1},
         false,
         true},
        {"a colour the other lacks",
         {{cyan25, magenta}, false, false, -1},
         {{cyan25}, false, false, -1},
         false,
         false},
        {"black allowed in one only",
         {{cyan25}, true, false, -1},
         {{cyan25}, false, false, -1},
         false,
         false},
        {"other checks no images, whatever this one does",
         {{cyan25}, false, true, -2},
         {{cyan25}, false, false, -1},
         false,
         true},
        {"other checks images, this one not",
         {{cyan25}, false, false, -2},
         {{cyan25}, false, true, -2},
         false,
         false},
        {"both check images of other colours",
         {{cyan25}, false, true, -1},
         {{cyan25}, false, true, -2},
         false,
         false},
        {"both check images of one colour",
         {{cyan25}, false, true, -2},
         {{cyan25}, false, true, -2},
         true,
         true},
        {"unchecked images differ only in the unused choice",
         {{cyan25}, false, false, -1},
         {{cyan25}, false, false, 3},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto self =
            MakeItem(c.self.colors, c.self.allowBlack, c.self.imagesChecked, c.self.imageColor);
        const auto other =
            MakeItem(c.other.colors, c.other.allowBlack, c.other.imagesChecked, c.other.imageColor);
        EXPECT_EQ(self->IsEquivalentTo(*other, p, p), c.equivalent);
        // Swapping the two items can change the answer: {cyan} covers {cyan, magenta}, but {cyan,
        // magenta} does not cover {cyan}.
        EXPECT_EQ(self->Covers(*other, p, p), c.covers);
    }
}

TEST(GpetColorWrongTintTest, NamingAndUnnamingColours) {
    GpetColorWrongTint item;
    item.SetDefaults();
    AddColors(item, {{0.1, 0.2, 0.3, 0.4, "Gold"}, {0.5, 0, 0, 0, nullptr}});
    // Taking the name off clears both the flag and the text but keeps the four components, so the
    // colour remains a target.
    item.SetColorNamed(0, false);
    const GOVColorSpaceSetting& unnamed = *item.ColorAt(0);
    EXPECT_FALSE(unnamed.IsNamed());
    EXPECT_TRUE(unnamed.GetName().IsEmpty());
    EXPECT_DOUBLE_EQ(unnamed.mCyan, 0.1);
    EXPECT_DOUBLE_EQ(unnamed.mMagenta, 0.2);
    EXPECT_DOUBLE_EQ(unnamed.mYellow, 0.3);
    EXPECT_DOUBLE_EQ(unnamed.mBlack, 0.4);
    // The flag is set while the name is still empty, so IsNamed must not be worked out from the
    // length of the name.
    item.SetColorNamed(1, true);
    EXPECT_TRUE(item.ColorAt(1)->IsNamed());
    EXPECT_TRUE(item.ColorAt(1)->GetName().IsEmpty());
    // Indexes out of range change nothing.
    item.SetColorNamed(2, true);
    item.RemoveColorAt(-1);
    item.RemoveColorAt(2);
    EXPECT_EQ(item.GetColorCount(), 2);
    EXPECT_EQ(item.ColorAt(2), nullptr);
    // The entries behind a removed one move up, so the colour with cyan 0.5 goes from index 1 to
    // index 0. The reference to the first colour taken above is not used from here on.
    item.RemoveColorAt(0);
    ASSERT_EQ(item.GetColorCount(), 1);
    EXPECT_DOUBLE_EQ(item.ColorAt(0)->mCyan, 0.5);
    // Defaults empty the list again.
    item.SetDefaults();
    EXPECT_EQ(item.GetColorCount(), 0);
}

// Labels and values are separate pieces in a fixed order: the introduction, black if allowed, the
// image line with its choice, then the colours in list order. A colour gives its label, four pairs
// of letter and percentage, and for a named one "As spot" with the name.
TEST(GpetColorWrongTintTest, SummaryLines) {
    // The expected lines are these texts, so they must be registered before any piece is turned
    // into text.
    RegisterSummaryTexts();
    struct Case {
        const char* name;
        std::vector<Color> colors;
        bool allowBlack;
        bool imagesChecked;
        // An index of 0 or more skips unnamed colours. With A, an unnamed colour and B in the
        // list, 1 means B, although B stands at position 2. An index that no named colour has,
        // such as 4 with an empty list, leaves the choice out and keeps the "Images are not"
        // piece.
        int32_t imageColor;
        bool fix;
        std::vector<std::string> check;
        // Filled only when the fix is on; with the fix off, AppendSummary adds nothing to the fix
        // pieces.
        std::vector<std::string> fixLines;
    };
    const std::string intro = "Document contains colors other than tints of the following colors:";
    const Case cases[] = {
        {"defaults", {}, false, false, -1, false, {intro}, {}},
        {"black, images CMYK, a colour, the fix",
         {{0.125, 0.4, 0, 1, nullptr}},
         true,
         true,
         -2,
         true,
         {intro, "Black", "Images are not", "CMYK", "Color", "C", "12.5", "M", "40", "Y", "0", "K",
          "100"},
         {"Snap to target colors"}},
        {"images of the second named colour",
         {{0, 0, 0, 0, "A"}, {0, 0, 0, 0, nullptr}, {0.5, 0, 0, 0, "B"}},
         false,
         true,
         1,
         false,
         {intro, "Images are not", "B", "Color", "C", "0", "M", "0", "Y", "0", "K",
          "0",   "As spot",        "A", "Color", "C", "0", "M", "0", "Y", "0", "K",
          "0",   "Color",          "C", "50",    "M", "0", "Y", "0", "K", "0", "As spot",
          "B"},
         {}},
        {"images of a named colour that does not exist",
         {},
         false,
         true,
         4,
         false,
         {intro, "Images are not"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = MakeItem(c.colors, c.allowBlack, c.imagesChecked, c.imageColor);
        item->SetSetting(GpetColorWrongTint::kFixKey, MakeSettingValue<bool>(c.fix));
        GpetItemSummary summary;
        item->AppendSummary(summary);
        std::vector<std::string> check, fixLines;
        for (int32_t i = 0; i < summary.mCheckPieces.GetCount(); ++i)
            check.push_back(GpetColorWrongTintText(summary.mCheckPieces.At(i)));
        for (int32_t i = 0; i < summary.mFixPieces.GetCount(); ++i)
            fixLines.push_back(GpetColorWrongTintText(summary.mFixPieces.At(i)));
        EXPECT_EQ(check, c.check);
        EXPECT_EQ(fixLines, c.fixLines);
    }
}

// Counts the calls of the colour visitors' maker.
class CountingMaker : public GpetWrongTintVisitorMaker {
public:
    explicit CountingMaker(int32_t* calls) : mCalls(calls) {}
    void CreateCheckVisitors(const GpetColorWrongTint&, const GmProfile&,
                             GOVisitorList&) const override {
        ++*mCalls;
    }
    void CreateFixVisitors(const GpetColorWrongTint&, const GmProfile&, bool,
                           GOVisitorList&) const override {
        ++*mCalls;
    }

private:
    // Points to a variable of the test and is not owned. The counting maker must therefore be
    // replaced before that variable goes out of scope.
    int32_t* mCalls;
};

// The maker is one static shared by all items of this type, so installing another also affects
// items that exist already, such as the one made here at the start. For the same reason the test
// has to put the regular maker back at its end.
TEST(GpetColorWrongTintTest, VisitorsComeFromTheInstalledMaker) {
    ScratchProfile profile;
    GOVisitorList list(true);
    const GpetProfileItemManager& manager = GpetProfileItemManager::Instance();
    auto item = MakeItem({}, false, false, -1);
    // Without the colour visitors the item is still made, so that saving keeps its records, and
    // asking it for its check throws.
    GpetColorWrongTint::SetVisitorMaker(nullptr);
    EXPECT_NE(manager.CreateItem(GpetColorWrongTint::kTypeID), nullptr);
    // Written out as try and catch because the error id is checked too; the last check of this
    // test needs only the exception's type.
    try {
        item->CreateCheckVisitors(profile.Get(), list);
        ADD_FAILURE() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), 15104);
    }
    // The fix off asks for nothing.
    item->CreateFixVisitors(profile.Get(), true, list);
    EXPECT_EQ(list.GetCount(), 0);

    int32_t calls = 0;
    GpetColorWrongTint::SetVisitorMaker(std::make_unique<CountingMaker>(&calls));
    const auto made = manager.CreateItem(GpetColorWrongTint::kTypeID);
    ASSERT_NE(made, nullptr);
    // SetDefaults is not called here, so an item from the manager already has its image colour at
    // -1.
    EXPECT_EQ(
        static_cast<GpetColorWrongTint&>(*made).GetLongSetting(GpetColorWrongTint::kImageColorKey),
        -1);
    item->CreateCheckVisitors(profile.Get(), list);
    item->CreateFixVisitors(profile.Get(), true, list);
    // The check visitors account for this one call; the fix request right after them added none,
    // since the fix is still off. Turning it on brings the count to 2.
    EXPECT_EQ(calls, 1);
    item->SetSetting(GpetColorWrongTint::kFixKey, MakeSettingValue<bool>(true));
    item->CreateFixVisitors(profile.Get(), true, list);
    EXPECT_EQ(calls, 2);
    GpetColorWrongTint::SetVisitorMaker(nullptr);
    EXPECT_NE(manager.CreateItem(GpetColorWrongTint::kTypeID), nullptr);
    EXPECT_THROW(item->CreateFixVisitors(profile.Get(), true, list), GException);
    // The start's maker back for the tests after this one.
    GpetColorWrongTint::SetVisitorMaker(std::make_unique<GpetColorWrongTintMaker>());
}

// The item's own image colour is -2 in each case, so the -1 of the first case shows that the
// result is worked out and not just read from the setting. It is -1 only with images unchecked and
// no target colours.
TEST(GpetColorWrongTintTest, ImageColourOfTheFix) {
    struct Case {
        const char* name;
        bool imagesChecked;
        int32_t colours;
        int32_t expected;
    };
    const Case cases[] = {
        {"images unchecked, no targets", false, 0, -1},
        {"images unchecked, one target", false, 1, -2},
        {"images checked, no targets", true, 0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = MakeItem({}, false, c.imagesChecked, -2);
        // The added colours keep their initial values, as only the presence of a target matters
        // here.
        for (int32_t i = 0; i < c.colours; ++i)
            item->AddColor();
        EXPECT_EQ(item->GetFixImageColor(), c.expected);
    }
}

} // namespace

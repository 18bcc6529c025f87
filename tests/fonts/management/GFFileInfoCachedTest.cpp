/*
 * Checks how the record of a font file becomes a block of key-value entries and comes back from
 * one, how such blocks are read from text, and what records CMap files give. EntriesOf and BlockOf
 * carry records into and out of a sorted std::map, so comparisons do not hang on the order of the
 * hash table. The last test scans its files twice, under both settings of a static switch for CMap
 * reading; since that switch is shared by the process, a guard object sets it and turns it back.
 */
#include "fonts/management/GFFileInfoCached.h"

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GBin2TextStream.h"
#include "core/streams/GBufferedInStreamDecorator.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "fonts/management/GFKinds.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/fonts/FontTestSupport.h"
#include "tests/fonts/PublishedCMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace fonttest;

namespace {

using Entries = std::map<std::string, std::string>;
using FFileInfoCachedInfoRef = GSharedObject<GFFileInfoCached>;

Entries EntriesOf(const GFFileInfoCached& info) {
    GDict<GString, GString> block(5);
    info.WriteTo(block);
    Entries entries;
    // Next answers the first used slot from the given one on, or a negative number at the end;
    // starting again at i instead of i + 1 would find the same entry for ever.
    for (int32_t i = block.Next(0); i >= 0; i = block.Next(i + 1))
        entries[Utf8(block.KeyAt(i))] = Utf8(block.ValueAt(i));
    return entries;
}

GDict<GString, GString> BlockOf(const Entries& entries) {
    GDict<GString, GString> block(5);
    // c_str() passes no length, so a key or value with a zero byte inside would be cut there.
    for (const auto& [key, value] : entries)
        block.Set(GString(key.c_str()), GString(value.c_str()));
    return block;
}

// A dated record of a single-file font, as the scan makes it.
FFileInfoCachedInfoRef BaseRecord() {
    FFileInfoCachedInfoRef info(new GFFileInfoCached());
    info->SetPath(GPathName("/fonts/a.ttf"));
    info->SetType(GFKinds::FontTrueType());
    // Day, month and year come first, then the time, then three numbers for the offset from UTC:
    // 3, 4, 2021, 5, 6, 7, 1, 2, 0 is written as D:20210403050607+02'00'. The cases below rely on
    // this very text.
    info->SetModificationDate(GDate(3, 4, 2021, 5, 6, 7, 1, 2, 0));
    return info;
}

TEST(GFFileInfoCachedTest, WrittenEntriesLeaveOutDefaults) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(GFFileInfoCached&);
        Entries expectedExtra;
        std::vector<std::string> absent;
    };
    // Each row changes a fresh BaseRecord. A default is expressed by leaving its key out, so 0 has
    // to be written where it differs from nothing stated: index 0 is the first face of a
    // collection and rights of 0 are stated rights, while writing mode 0 leaves no entry.
    const Case cases[] = {
        {"two names",
         [](GFFileInfoCached& i) {
             i.GetNames().Append(GString("A"));
             i.GetNames().Append(GString("B"));
         },
         {{"Name0", "A"}, {"Name1", "B"}},
         {"Name2"}},
        {"vertical CMap",
         [](GFFileInfoCached& i) {
             i.SetType(GFKinds::CMap());
             i.SetWritingMode(1);
         },
         {{"WritingMode", "Vertical"}, {"Type", "CMap"}},
         {}},
        {"horizontal CMap",
         [](GFFileInfoCached& i) { i.SetType(GFKinds::CMap()); },
         {{"Type", "CMap"}},
         {"WritingMode"}},
        {"single-file font",
         [](GFFileInfoCached&) {},
         {},
         {"CollectionIndex", "GlyphCount", "CIDFont", "FSTypeLicense", "Name0"}},
        {"second font of a collection",
         [](GFFileInfoCached& i) { i.SetCollectionIndex(1); },
         {{"CollectionIndex", "1"}},
         {}},
        {"first font of a collection",
         [](GFFileInfoCached& i) { i.SetCollectionIndex(0); },
         {{"CollectionIndex", "0"}},
         {}},
        {"glyph count",
         [](GFFileInfoCached& i) { i.SetGlyphCount(3377); },
         {{"GlyphCount", "3377"}},
         {}},
        {"CID-keyed", [](GFFileInfoCached& i) { i.SetCIDFont(true); }, {{"CIDFont", "true"}}, {}},
        {"embedding rights",
         [](GFFileInfoCached& i) { i.SetEmbeddingRights(8); },
         {{"FSTypeLicense", "8"}},
         {}},
        {"no embedding restriction stated",
         [](GFFileInfoCached& i) { i.SetEmbeddingRights(0); },
         {{"FSTypeLicense", "0"}},
         {}},
        {"all fsType bits unsigned",
         [](GFFileInfoCached& i) { i.SetEmbeddingRights(-1); },
         {{"FSTypeLicense", "4294967295"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FFileInfoCachedInfoRef info = BaseRecord();
        c.change(*info);
        const Entries entries = EntriesOf(*info);
        // at() throws when the key is missing, so a record without its path or date ends the test
        // here.
        EXPECT_EQ(entries.at("File"), "/fonts/a.ttf");
        EXPECT_EQ(entries.at("ModDate"), "D:20210403050607+02'00'");
        // A row that expects its own Type has replaced the one from BaseRecord.
        if (!c.expectedExtra.count("Type")) {
            EXPECT_EQ(entries.at("Type"), "FontTrueType");
        }
        for (const auto& [key, value] : c.expectedExtra)
            EXPECT_EQ(entries.count(key) ? entries.at(key) : "(missing)", value) << key;
        for (const std::string& key : c.absent)
            EXPECT_EQ(entries.count(key), 0u) << key;
        // What was written reads back as it was.
        FFileInfoCachedInfoRef back(new GFFileInfoCached());
        back->ReadFrom(BlockOf(entries));
        // Comparing the written forms covers the omitted defaults too. The unsigned row is the
        // hard one: 4294967295 does not fit a signed 32-bit number, yet it has to come back as
        // bits that are written the same way.
        EXPECT_EQ(EntriesOf(*back), entries);
    }
}

// One record serves the whole table, so a read has to clear what the previous block left. After
// the row with a gap has stored the name First, for example, the row without Name0 must end with
// no names at all.
TEST(GFFileInfoCachedTest, ReadingTakesTheDefaultsForWhatIsMissing) {
    FFileInfoCachedInfoRef info = BaseRecord();
    // Values unlike the defaults, so that a field the first read left alone would show.
    info->GetNames().Append(GString("Old"));
    info->SetEmbeddingRights(4);
    info->SetCIDFont(true);
    info->SetPresent(true);

    struct Case {
        const char* name;
        Entries block;
    };
    // For CIDFont and WritingMode the presence of the key decides and its value does not matter:
    // CIDFont with "no" still gives a CID font, and Horizontal still gives mode 1.
    const Case cases[] = {
        {"empty block", {}},
        {"names with a gap", {{"Name0", "First"}, {"Name2", "Third"}}},
        {"a name without Name0", {{"Name1", "Second"}}},
        {"any CID value", {{"CIDFont", "no"}}},
        {"any writing mode", {{"WritingMode", "Horizontal"}}},
        {"glyph count 0", {{"GlyphCount", "0"}}},
        {"malformed date", {{"ModDate", "yesterday"}}},
        {"type", {{"Type", "FontOTFCFF"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The times taken on either side of the read enclose it, which lets the date be checked
        // without knowing the exact moment.
        GDate before(true);
        info->ReadFrom(BlockOf(c.block));
        GDate after(true);
        EXPECT_FALSE(info->IsPresent());
        EXPECT_EQ(info->GetSource(), nullptr);
        EXPECT_TRUE(info->GetPath().IsEmpty());
        EXPECT_FALSE(info->HasEmbeddingRights());
        // -1 means outside a collection, as 0 is already the index of the first face.
        EXPECT_EQ(info->GetCollectionIndex(), -1);
        EXPECT_EQ(info->GetGlyphCount(), 0);
        EXPECT_EQ(info->IsCIDFont(), c.block.count("CIDFont") == 1);
        EXPECT_EQ(info->GetWritingMode(), c.block.count("WritingMode") ? 1 : 0);
        EXPECT_EQ(info->GetType(),
                  c.block.count("Type") ? GFKinds::FontOTFCFF() : GFKinds::Unknown());
        // Names are read from Name0 upwards until a number is missing: Name0 with Name2 gives one
        // name, Name1 alone gives none.
        const int32_t names = c.block.count("Name0") ? 1 : 0;
        // Asserted, not just expected, because the name at 0 is read next.
        ASSERT_EQ(info->GetNames().GetCount(), names);
        if (names) {
            EXPECT_EQ(Utf8(info->GetNames()[0]), "First");
        }
        // A missing or unreadable date is the time of reading.
        EXPECT_LE(before.Compare(info->GetModificationDate()), 0);
        EXPECT_GE(after.Compare(info->GetModificationDate()), 0);
    }
}

TEST(GFFileInfoCachedTest, BlockReaderTakesEachWellFormedBlockAndStopsAtTheFirstOtherOne) {
    // The third block has a key without a value, so reading ends there and the well-formed fourth
    // block is not reached. The second block's path holds an escaped quote that must come back as
    // a bare one.
    const std::string text = "#BEGINDICT\r\n\"File\" \"/x/one.ttf\"\r\n\"Name0\" \"One\"\r\n"
                             "#ENDDICT\r\n"
                             "#BEGINDICT\r\n\"File\" \"/x/tw\\\"o.ttf\"\r\n#ENDDICT\r\n"
                             "#BEGINDICT\r\n\"File\" \"/x/three.ttf\"\r\n\"Name0\"\r\n#ENDDICT\r\n"
                             "#BEGINDICT\r\n\"File\" \"/x/four.ttf\"\r\n#ENDDICT\r\n";
    GBuffer bytes(text.data(), static_cast<int32_t>(text.size()));
    GBufferedInStreamDecorator buffered(new GMemoryInStream(bytes), 64);
    GBin2TextStream reader(buffered, GUtf8EncodingGet());
    std::vector<std::string> files;
    FFileInfoCachedInfoRef info;
    // A true result means that ReadFontInfoBlock has put a record in info, which the body uses
    // without a check.
    while (ReadFontInfoBlock(reader, info))
        files.push_back(Utf8(info->GetPath().GetPathString()));
    EXPECT_EQ(files, (std::vector<std::string>{"/x/one.ttf", "/x/tw\"o.ttf"}));
}

// Every record of a file, its entries in the font-info cache, one line each.
std::string RecordsOf(const std::string& path) {
    GTable<FFileInfoCachedInfoRef> records;
    GFFileInfoCached::CreateInfos(GPathName(path.c_str()), records, nullptr);
    std::string text;
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        // The keys come sorted, so equal records give equal text and the entries stand in a known
        // order: Name0, Type, WritingMode. The expected strings of the CMap test depend on that
        // order and on the single space between entries.
        for (const auto& [key, value] : EntriesOf(*records[i]))
            text += key + "=" + value + " ";
        text += "\n";
    }
    return text;
}

// Restores the whole read of CMaps at the end of a test.
struct WholeCMapReads {
    // The destructor sets true, not a saved value, so two of these guards must not overlap. The
    // first pass of the test below counts on true being in force.
    WholeCMapReads() { GFFileInfoCached::SetCMapIdentitiesOnly(false); }
    ~WholeCMapReads() { GFFileInfoCached::SetCMapIdentitiesOnly(true); }
};

// The scan reads of a CMap file only what its record holds; the records must be those of the
// whole read, for published CMaps, damaged ones and files of other kinds.
TEST(GFFileInfoCachedTest, CMapRecordsAreThoseOfTheWholeRead) {
    scratch::ScratchFolder folder;
    // 131072 bytes without a space, placed after an otherwise complete CMap: both reads must then
    // give up the name and the mapping before it and call the file Unknown.
    const std::string overlong(1 << 17, 'x');
    const struct {
        const char* name;
        std::string bytes;
        const char* expected;
    } made[] = {
        {"vertical.cmap", "/CMapName /Made-V def /WMode 1 def 1 begincidchar <41> 7 endcidchar",
         "Name0=Made-V Type=CMapCID WritingMode=Vertical"},
        {"unicode.cmap", "/CMapName /Made-U def 1 beginbfchar <41> <0041> endbfchar",
         "Name0=Made-U Type=CMapUnicode"},
        {"damaged.cmap", "/CMapName /Damaged-H def 1 begincidchar <41> 7 endcidchar " + overlong,
         "Type=Unknown"},
        {"text.txt", "neither a font nor a CMap\n", "Type=Unknown"},
        {"empty", "", "Type=Unknown"},
    };
    std::vector<std::string> files;
    for (const auto& m : made) {
        // The made files take the first places in the order of the table, so that made[i] and
        // files[i] belong together below.
        files.push_back(folder.Path(m.name));
        scratch::WriteFile(files.back(), m.bytes);
    }
    QZV_NEED(!PublishedCMapFiles().empty(), "the CMap files of poppler-data");
    // Published ones: horizontal, vertical through the CMap it uses, to Unicode, of CIDs to
    // Unicode (every published CMap's identity is compared in the CMap reader's tests).
    for (const char* name : {"90ms-RKSJ-H", "90ms-RKSJ-V", "90ms-RKSJ-UCS2", "Adobe-Japan1-UCS2"})
        files.push_back(std::string(kPublishedCMaps) + "/Adobe-Japan1/" + name);
    files.push_back(kDejaVuSans);

    // These records must be taken before the guard below exists; afterwards both passes would read
    // CMaps whole and the comparison would prove nothing.
    std::vector<std::string> identities;
    for (const std::string& file : files)
        identities.push_back(RecordsOf(file));
    WholeCMapReads whole;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(identities[i], RecordsOf(files[i]));
        // One line break means one record, even for the empty file and the plain text.
        EXPECT_EQ(std::count(identities[i].begin(), identities[i].end(), '\n'), 1);
        // The five made files have the places 0 to 4, the four published CMaps 5 to 8 and DejaVu
        // Sans 9. The second branch therefore leaves out the last place, a font, for which equal
        // records are enough.
        if (i < std::size(made)) {
            EXPECT_NE(identities[i].find(made[i].expected), std::string::npos) << identities[i];
        } else if (i + 1 < files.size()) {
            // The prefix also matches the longer kinds CMapCID and CMapUnicode.
            EXPECT_NE(identities[i].find(" Type=CMap"), std::string::npos) << identities[i];
        }
    }
}

} // namespace

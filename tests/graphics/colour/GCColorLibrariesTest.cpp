#include "graphics/colour/GCColorLibraries.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/ColorLibraryFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using colourlibtest::kPython;
using colourlibtest::WriteWithPython;

std::string CColorLibrariesUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Colour lists in the Python form of the file writer: (name, CMYK or None, Lab or None).
constexpr const char* kBoth = "(10, 20, 30, 40), (50, -12.34, 7)";
constexpr const char* kCMYKOnly = "(10, 20, 30, 40), None";
constexpr const char* kLabOnly = "None, (60, 1.5, -2.25)";
constexpr const char* kNeither = "None, None";

struct Colour {
    std::string name;
    const char* values;
};

class GCColorLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override { QZV_NEED_TOOLS(kPython); }

    // Writes a binary library of those colours and appends it to the list.
    void Add(GCColorLibraries& list, const std::string& name, const std::vector<Colour>& colours) {
        std::string expression = "library(" + Quoted(name) + ", [";
        for (const Colour& colour : colours)
            expression += "(" + Quoted(colour.name) + ", " + colour.values + "), ";
        expression += "])";
        const std::string path = mFolder.Path("lib" + std::to_string(mFiles++) + ".oclbin");
        ASSERT_TRUE(WriteWithPython(path, expression));
        list.Append(OpenColorLibrary(GPathName(path.c_str())));
    }

    static std::string Quoted(const std::string& text) {
        // Names here are plain; non-ASCII ones are given as UTF-8 and decoded by Python.
        return "b'" + Escaped(text) + "'.decode('utf-8')";
    }
    static std::string Escaped(const std::string& text) {
        std::string out;
        for (unsigned char c : text) {
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02x", c);
            out += (c >= 0x20 && c < 0x7F && c != '\'' && c != '\\') ? std::string(1, char(c))
                                                                     : std::string(hex);
        }
        return out;
    }

    scratch::ScratchFolder mFolder;
    int mFiles = 0;
};

struct Pair {
    std::string from;
    int32_t fromKind;
    std::string to;
    int32_t toKind;
    bool operator==(const Pair& o) const {
        return from == o.from && fromKind == o.fromKind && to == o.to && toKind == o.toKind;
    }
};

void PrintTo(const Pair& p, std::ostream* os) {
    *os << "(" << p.from << "," << p.fromKind << ")->(" << p.to << "," << p.toKind << ")";
}

std::vector<Pair> PairsOf(const GCColorLibraries& list) {
    GTable<GCLibraryRemapPair> pairs;
    list.ListRemapPairs(pairs);
    std::vector<Pair> out;
    for (int32_t i = 0; i < pairs.GetCount(); ++i)
        out.push_back({CColorLibrariesUtf8(pairs[i].GetFromLibrary()), pairs[i].GetFromKind(),
                       CColorLibrariesUtf8(pairs[i].GetToLibrary()), pairs[i].GetToKind()});
    return out;
}

TEST_F(GCColorLibrariesTest, RemapPairsOfCoatedAndUncoatedEditions) {
    const std::string a = "Guide Coated";
    const std::string u = "Guide Uncoated";
    // What a coated edition with CMYK and Lab colours gives with its uncoated edition.
    const std::vector<Pair> kTwelvePairs = {{a, 1, u, 1}, {u, 1, a, 1}, {a, 2, u, 2}, {u, 2, a, 2},
                                            {a, 1, u, 2}, {u, 1, a, 2}, {a, 2, u, 1}, {u, 2, a, 1},
                                            {a, 1, a, 2}, {a, 2, a, 1}, {u, 1, u, 2}, {u, 2, u, 1}};
    const struct {
        const char* name;
        std::vector<std::pair<std::string, const char*>> libraries;
        std::vector<Pair> pairs;
    } kCases[] = {
        {"CMYK and Lab: twelve pairs", {{a, kBoth}, {u, kBoth}}, kTwelvePairs},
        {"CMYK only: the two kind-0 pairs",
         {{a, kCMYKOnly}, {u, kBoth}},
         {{a, 0, u, 0}, {u, 0, a, 0}}},
        // Only the coated edition's colours decide.
        {"uncoated with CMYK only still gives twelve", {{a, kBoth}, {u, kCMYKOnly}}, kTwelvePairs},
        {"names compared lower-cased",
         {{"GUIDE coated", kNeither}, {"guide UNCOATED", kNeither}},
         {{"GUIDE coated", 0, "guide UNCOATED", 0}, {"guide UNCOATED", 0, "GUIDE coated", 0}}},
        {"every uncoated match",
         {{a, kLabOnly}, {u, kNeither}, {"guide uncoated", kNeither}},
         {{a, 0, u, 0}, {u, 0, a, 0}, {a, 0, "guide uncoated", 0}, {"guide uncoated", 0, a, 0}}},
        // Both occurrences become "uncoated": "uncoated ununcoated" names no library.
        {"Coated Uncoated pairs with nothing",
         {{"Coated Uncoated", kBoth}, {"Uncoated", kBoth}},
         {}},
        {"no uncoated edition", {{a, kBoth}, {"Other", kBoth}}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GCColorLibraries list;
        for (const auto& library : c.libraries)
            Add(list, library.first, {{"Guide 1 C", library.second}, {"Guide 2 C", kNeither}});
        EXPECT_EQ(PairsOf(list), c.pairs);
    }
}

struct Mapped {
    std::string key;
    std::string twin;
    int32_t red;
};

std::vector<Mapped> RemapOf(const GCColorLibraries& list, const GCLibraryRemapPair& pair) {
    GDict<GBuffer, GCColorLibInfo> table;
    list.BuildRemapTable(pair, table);
    std::vector<Mapped> out;
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1))
        out.push_back({GBuffer::ToStdString(table.KeyAt(i)),
                       CColorLibrariesUtf8(table.ValueAt(i).GetName()), table.ValueAt(i).GetRed()});
    std::sort(out.begin(), out.end(),
              [](const Mapped& x, const Mapped& y) { return x.key < y.key; });
    return out;
}

// The writer gives colour i the red value i, which tells twins of the same name apart.
TEST_F(GCColorLibrariesTest, RemapTableFindsEachTwinOnce) {
    const std::string none = "Non Existing Color";
    const struct {
        const char* name;
        std::vector<Colour> from;
        std::vector<Colour> to;
        int32_t kind;
        std::vector<Mapped> expected; // by key
    } kCases[] = {
        {"suffix twins, a colour without suffix, and C removed inside the name",
         {{"Guide 185 C", kBoth},
          {"Guide Black", kBoth},
          {"Guide Cool Gray 1 C", kBoth},
          {"Guide 186 C", kBoth}},
         {{"Guide 186 U", kBoth},
          {"Guide 185 U", kBoth},
          {"Guide Cool Gray 1 U", kBoth},
          {"Guide Black", kBoth}},
         1,
         {{"Guide 185 C", "Guide 185 U", 1},
          {"Guide 186 C", "Guide 186 U", 0},
          {"Guide Black", none, -1},
          {"Guide Cool Gray 1 C", none, -1}}},
        // The second of two equal names takes the second twin and overwrites the first entry.
        {"duplicate names take distinct twins, the last one wins",
         {{"X 7 C", kBoth}, {"X 7 C", kBoth}},
         {{"X 7 U", kBoth}, {"X 7 U", kBoth}},
         0,
         {{"X 7 C", "X 7 U", 1}}},
        {"a duplicate without a second twin ends with the default record",
         {{"Guide 185 C", kBoth}, {"Guide 185 C", kBoth}},
         {{"Guide 185 U", kBoth}},
         0,
         {{"Guide 185 C", none, -1}}},
        // " U" is stripped only from names without " C".
        {"uncoated to coated",
         {{"Guide 185 U", kBoth}},
         {{"Guide 185 C", kBoth}},
         0,
         {{"Guide 185 U", "Guide 185 C", 0}}},
        // Kind 2 leaves out colours with CMYK values only, on both sides.
        {"kind 2 takes no CMYK-only colours",
         {{"L 1 C", kLabOnly}, {"L 2 C", kCMYKOnly}, {"L 3 C", kBoth}},
         {{"L 3 U", kCMYKOnly}, {"L 1 U", kBoth}, {"L 3 U", kLabOnly}},
         2,
         {{"L 1 C", "L 1 U", 1}, {"L 3 C", "L 3 U", 2}}},
        {"non-ASCII names as UTF-8",
         {{"Gr\xC3\xBCn C", kBoth}},
         {{"Gr\xC3\xBCn U", kBoth}},
         0,
         {{"Gr\xC3\xBCn C", "Gr\xC3\xBCn U", 0}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        GCColorLibraries list;
        Add(list, "From Coated", c.from);
        Add(list, "To Uncoated", c.to);
        const std::vector<Mapped> mapped =
            RemapOf(list, GCLibraryRemapPair(GString("From Coated"), c.kind, GString("To Uncoated"),
                                             2 - c.kind % 2));
        ASSERT_EQ(mapped.size(), c.expected.size());
        for (size_t i = 0; i < mapped.size(); ++i) {
            SCOPED_TRACE(c.expected[i].key);
            EXPECT_EQ(mapped[i].key, c.expected[i].key);
            EXPECT_EQ(mapped[i].twin, c.expected[i].twin);
            EXPECT_EQ(mapped[i].red, c.expected[i].red);
        }
    }
    // A library name that no library has gives an empty table.
    GCColorLibraries list;
    Add(list, "From Coated", {{"A C", kBoth}});
    EXPECT_TRUE(
        RemapOf(list, GCLibraryRemapPair(GString("Nobody"), 0, GString("From Coated"), 0)).empty());
}

std::vector<std::string> NamesOf(const GTable<GCColorLibInfo>& colours) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < colours.GetCount(); ++i)
        names.push_back(CColorLibrariesUtf8(colours[i].GetName()));
    return names;
}

TEST_F(GCColorLibrariesTest, LibraryColoursFollowTheWishes) {
    GCColorLibraries list;
    Add(list, "Mixed", {{"A", kCMYKOnly}, {"B", kLabOnly}, {"C", kBoth}, {"D", kNeither}});
    Add(list, "Mixed", {{"Second", kBoth}});
    const struct {
        const char* library;
        bool cmyk, lab;
        std::vector<std::string> names;
    } kCases[] = {
        {"Mixed", true, true, {"A", "B", "C", "D"}},
        {"Mixed", true, false, {"A", "C", "D"}},
        {"Mixed", false, true, {"B", "C", "D"}},
        {"Mixed", false, false, {"A", "B", "D"}},
        {"mixed", true, true, {}},
        {"Unknown", true, true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.library) + (c.cmyk ? " cmyk" : "") + (c.lab ? " lab" : ""));
        GTable<GCColorLibInfo> out;
        out.Append(GCColorLibInfo());
        list.GetLibraryColors(GString(c.library), c.cmyk, c.lab, out);
        EXPECT_EQ(NamesOf(out), c.names);
    }
}

TEST_F(GCColorLibrariesTest, LibraryKeysAndColourNames) {
    GCColorLibraries list;
    Add(list, "Both", {{"Gr\xC3\xBCn", kCMYKOnly}, {"A", kLabOnly}, {"Gr\xC3\xBCn", kBoth}});
    Add(list, "CMYK", {{"A", kCMYKOnly}, {"B", kNeither}});
    Add(list, "Lab", {{"C", kLabOnly}});
    Add(list, "Neither", {{"B", kNeither}});
    Add(list, "Empty", {});

    GTable<GCLibraryColorName> keys;
    list.ListLibraryKeys(keys);
    std::vector<std::pair<std::string, int32_t>> got;
    for (int32_t i = 0; i < keys.GetCount(); ++i)
        got.emplace_back(CColorLibrariesUtf8(keys[i].GetLibraryName()), keys[i].GetKind());
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"Both", 1},    {"Both", 2},    {"CMYK", 0},  {"Lab", 0},
        {"Neither", 1}, {"Neither", 2}, {"Empty", 1}, {"Empty", 2}};
    EXPECT_EQ(got, expected);

    GTable<GBuffer> names;
    names.Append(GBuffer("stale"));
    list.ListColorNames(names);
    std::vector<std::string> gotNames;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        gotNames.push_back(GBuffer::ToStdString(names[i]));
    EXPECT_EQ(gotNames, (std::vector<std::string>{"Gr\xC3\xBCn", "A", "B", "C"}));
}

TEST(GCLibraryColorNameTest, OrderEqualityAndDisplayNames) {
    const GCLibraryColorName guide1(GString("Guide"), 1);
    const GCLibraryColorName guide2(GString("Guide"), 2);
    const GCLibraryColorName guide0(GString("Guide"), 0);
    const GCLibraryColorName abc2(GString("Abc"), 2);
    EXPECT_TRUE(guide1.IsLess(guide2));
    EXPECT_FALSE(guide2.IsLess(guide1));
    EXPECT_TRUE(abc2.IsLess(guide0));
    EXPECT_FALSE(guide0.IsLess(abc2));
    EXPECT_FALSE(guide1.IsLess(guide1));
    EXPECT_TRUE(guide1.IsEqual(GCLibraryColorName(GString("Guide"), 1)));
    EXPECT_FALSE(guide1.IsEqual(guide2));
    EXPECT_FALSE(guide1.IsEqual(GCLibraryColorName(GString("guide"), 1)));

    const struct {
        int32_t kind;
        const char* shown;
    } kCases[] = {
        {0, "Guide Coated"}, {1, "Guide Coated (CMYK)"}, {2, "Guide Coated (Lab)"},
        {5, "Guide Coated"}, {-1, "Guide Coated"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.kind);
        GString out("stale");
        GCLibraryColorName::GetDisplayName(out, GCLibraryColorName(GString("Guide Coated"), c.kind),
                                           GString("CMYK"), GString("Lab"));
        EXPECT_EQ(CColorLibrariesUtf8(out), c.shown);
    }
    GCLibraryRemapPair pair(GString("A"), 1, GString("B"), 2);
    EXPECT_TRUE(pair.IsEqual(GCLibraryRemapPair(GString("A"), 1, GString("B"), 2)));
    EXPECT_FALSE(pair.IsEqual(GCLibraryRemapPair(GString("A"), 1, GString("B"), 1)));
}

std::vector<std::string> LibraryNames(const GCColorLibraries& list) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        names.push_back(CColorLibrariesUtf8(list.GetAt(i)->GetName()));
    std::sort(names.begin(), names.end());
    return names;
}

// The only test that fills the process-wide list: it is filled once per process.
TEST_F(GCColorLibrariesTest, EnsureLoadedWalksTheFolderOnceForAllThreads) {
    const std::string folder = mFolder.Path("libraries");
    ::setenv(SpecialFolderVariable(kGCColorLibraryFolderId).c_str(), folder.c_str(), 1);

    // No folder yet: nothing loads, and the next call looks again.
    GCColorLibraries early;
    early.EnsureLoaded();
    EXPECT_EQ(early.GetCount(), 0);
    EXPECT_EQ(GCColorLibraries::GetProcessList().GetCount(), 0);

    for (const char* sub : {"", "/sub", "/.hidden"})
        ASSERT_EQ(::mkdir((folder + sub).c_str(), 0700), 0);
    const struct {
        const char* file;
        const char* data;
    } kFiles[] = {
        {"a.oclbin", "library('Alpha', [('A1', (1, 2, 3, 4), None)])"},
        // Selected by the lower-cased extension, and opened as binary too.
        {"B.OCLBIN", "library('Beta', [])"},
        {"sub/c.oclbin", "library('Gamma', [('G1', None, (1, 2, 3))])"},
        {".hidden.oclbin", "library('Hidden file', [])"},
        {".hidden/d.oclbin", "library('In hidden folder', [])"},
        {"bad.oclbin", "header(3, 0, 'Bad version')"},
        {"text.txt", "text_file([[('ColorLibrary', 'Text form')]])"},
    };
    for (const auto& f : kFiles)
        ASSERT_TRUE(WriteWithPython(folder + "/" + f.file, f.data)) << f.file;

    GCColorLibraries first;
    GCColorLibraries second;
    std::thread one([&] { first.EnsureLoaded(); });
    std::thread two([&] { second.EnsureLoaded(); });
    one.join();
    two.join();
    const std::vector<std::string> expected = {"Alpha", "Beta", "Gamma"};
    EXPECT_EQ(LibraryNames(first), expected);
    EXPECT_EQ(LibraryNames(second), expected);
    EXPECT_EQ(LibraryNames(GCColorLibraries::GetProcessList()), expected);
    // The lists share the libraries.
    for (int32_t i = 0; i < first.GetCount(); ++i)
        EXPECT_EQ(first.GetAt(i), GCColorLibraries::GetProcessList().GetAt(i));

    // Loaded once: a file added later is not seen, and the caller's list is replaced.
    ASSERT_TRUE(WriteWithPython(folder + "/late.oclbin", "library('Late', [])"));
    GCColorLibraries later;
    later.Append(first.GetAt(0));
    later.EnsureLoaded();
    EXPECT_EQ(LibraryNames(later), expected);
    GCColorLibraries::GetProcessList().EnsureLoaded();
    EXPECT_EQ(LibraryNames(GCColorLibraries::GetProcessList()), expected);
    ::unsetenv(SpecialFolderVariable(kGCColorLibraryFolderId).c_str());
}

} // namespace

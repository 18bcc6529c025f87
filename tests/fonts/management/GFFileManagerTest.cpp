/*
 * Checks how a GFFileManager finds fonts by name and kind in the files its sources report. Folders
 * and lists are added first; a lookup through Find or an iterator then draws files from them into
 * an index of records, which later lookups reuse while the files are present and not dated later.
 * The tests cover the order of sources, collections, CID-keyed fonts, changed, vanished and
 * unreadable files, and scanning in idle time. The closing test compares the table of base font
 * names with Ghostscript's font map and with the installed fonts.
 */
#include "fonts/management/GFFileManager.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fonts/management/GFBaseFontNames.h"
#include "fonts/management/GFFileManagerIteratorAll.h"
#include "fonts/management/GFFileManagerIteratorUnique.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFNormalizeFontName.h"
#include "tests/TestTools.h"
#include "tests/fonts/management/FileSourceSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace fonttest;

namespace {

using FFileManagerInfoRef = GFFileManager::InfoRef;

TEST(GFFileManagerTest, TheFirstIndexedFileWinsAndTheNewestSourceIsAskedFirst) {
    QZV_NEED_TOOLS("fc-query");
    scratch::ScratchFolder scratch;
    // The three copies share this name, so the path of the answer shows which file was indexed
    // first.
    const std::string name = FcQueryNames(kDejaVuSans).at(0);
    const std::string a = CopyInto(scratch.Path("a"), "sans.ttf", kDejaVuSans);
    const std::string b = CopyInto(scratch.Path("b"), "sans.ttf", kDejaVuSans);
    const std::string c = CopyInto(scratch.Path("c"), "sans.ttf", kDejaVuSans);

    {
        SCOPED_TRACE("two folders: the one added last is scanned first");
        GFFileManager manager;
        manager.AddFolder(GPathName(scratch.Path("a").c_str()));
        manager.AddFolder(GPathName(scratch.Path("b").c_str()));
        EXPECT_EQ(PathOf(Find(manager, name, GFKinds::FontTrueType())), b);
    }
    {
        SCOPED_TRACE("one source: the path it gives first");
        GFFileManager manager;
        // The order c, a, b is not alphabetical, so sorting the paths would be noticed.
        manager.AddIterator(new ListSource({c, a, b}));
        EXPECT_EQ(PathOf(Find(manager, name, GFKinds::FontTrueType())), c);
    }
}

TEST(GFFileManagerTest, CIDKeyedFontsAreFoundOnlyWhenAllowed) {
    QZV_NEED_TOOLS("fc-query");
    scratch::ScratchFolder scratch;
    const std::string cjk = CopyInto(scratch.Path("f"), "cjk.ttc", kNotoCJK);
    const std::map<int, std::string> faces = FcQueryNames(kNotoCJK);
    // With a single face the check of the collection index would say little.
    ASSERT_GE(faces.size(), 2u);
    GFFileManager manager;
    manager.AddFolder(GPathName(scratch.Path("f").c_str()));
    for (const auto& [index, name] : faces) {
        SCOPED_TRACE(name);
        // The refused lookup comes first on purpose. The refusal must depend on the lookup and not
        // on the scan, as the same manager has to give the font right after.
        EXPECT_TRUE(Find(manager, name, GFKinds::Font(), false).IsNull());
        const FFileManagerInfoRef info = Find(manager, name, GFKinds::Font(), true);
        ASSERT_FALSE(info.IsNull());
        EXPECT_EQ(PathOf(info), cjk);
        EXPECT_EQ(info->GetCollectionIndex(), index);
        EXPECT_TRUE(info->IsCIDFont());
        EXPECT_EQ(info->GetType(), GFKinds::FontOTFCFF());
    }
}

TEST(GFFileManagerTest, ACollectionGivesOneRecordPerFaceWithItsIndex) {
    scratch::ScratchFolder scratch;
    MakeNamedFonts(scratch.Path("f"));
    const std::string trio = scratch.Path("f/trio.ttc");
    GFFileManager manager;
    // Only the collection is listed, though MakeNamedFonts has put other fonts in the folder too.
    manager.AddIterator(new ListSource({trio}));
    manager.FinishAll();
    const GFFileManager::InfoList* records = manager.GetFileIndex().Find(GPathName(trio.c_str()));
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->GetCount(), 3);
    const char* const faces[] = {"Trio-One", "Trio-Two", "Trio-Three"};
    // After a scan the place in the list equals the face index; a list read back from a cache runs
    // the other way.
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(faces[i]);
        const FFileManagerInfoRef& info = (*records)[i];
        EXPECT_EQ(info->GetCollectionIndex(), i);
        ASSERT_GT(info->GetNames().GetCount(), 0);
        EXPECT_EQ(Utf8(info->GetNames()[0]), faces[i]);
        // Lookup by name and lookup by path must lead to the same object, not to equal copies.
        EXPECT_EQ(Find(manager, faces[i], GFKinds::Font()).Get(), info.Get());
    }
}

TEST(GFFileManagerTest, FontPrefersOpenTypeCFFOverTrueTypeAndDropsAVanishedFile) {
    scratch::ScratchFolder scratch;
    const std::string folder = scratch.Path("f");
    MakeNamedFonts(folder);
    const std::string otf = folder + "/twin.otf";
    const std::string ttf = folder + "/twin.ttf";

    GFFileManager manager;
    manager.AddFolder(GPathName(folder.c_str()));
    // Both twin files carry this name. Font accepts either kind and takes the CFF one, while
    // FontTrueType rules that one out.
    const FFileManagerInfoRef first = Find(manager, "Twin-Regular", GFKinds::Font());
    EXPECT_EQ(PathOf(first), otf);
    EXPECT_EQ(PathOf(Find(manager, "Twin-Regular", GFKinds::FontTrueType())), ttf);
    // The full name meets the PostScript name once both are normalised.
    EXPECT_EQ(PathOf(Find(manager, "twin regular", GFKinds::Font())), otf);

    ASSERT_EQ(::unlink(otf.c_str()), 0);
    // No restart is requested: the lookup itself has to notice that the file is gone and fall back
    // to the other twin.
    EXPECT_EQ(PathOf(Find(manager, "Twin-Regular", GFKinds::Font())), ttf);
    // first still holds a reference, so its pointer is valid here although the manager has let go
    // of the record.
    EXPECT_FALSE(manager.Contains(first.Get()));
    EXPECT_EQ(manager.GetFileIndex().Find(GPathName(otf.c_str())), nullptr);
}

TEST(GFFileManagerTest, AFileDatedLaterIsExaminedAgain) {
    QZV_NEED_TOOLS("fc-query");
    const std::string sans = FcQueryNames(kDejaVuSans).at(0);
    const std::string serif = FcQueryNames(kDejaVuSerif).at(0);
    struct Case {
        const char* what;
        long shift;
        bool reread;
    } cases[] = {
        {"dated later: the new content is found", 120, true},
        {"dated earlier: the record stands", -120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scratch::ScratchFolder scratch;
        const std::string path = CopyInto(scratch.Path("f"), "font.ttf", kDejaVuSans);
        GFFileManager manager;
        manager.AddFolder(GPathName(scratch.Path("f").c_str()));
        // This lookup creates the record that the change of the file is measured against.
        ASSERT_EQ(PathOf(Find(manager, sans, GFKinds::Font())), path);

        scratch::WriteFile(path, scratch::ReadFile(kDejaVuSerif));
        // The shift has to follow the write, because writing sets the modification time anew.
        ShiftModificationTime(path, c.shift);
        // With the later date the file is read again: the sans name is gone and the serif name is
        // found. With the earlier date the old record stands, so the sans name is still answered
        // although the file now holds the serif font.
        EXPECT_EQ(Find(manager, sans, GFKinds::Font()).IsNull(), c.reread);
        EXPECT_EQ(Find(manager, serif, GFKinds::Font()).IsNull(), !c.reread);
    }
}

TEST(GFFileManagerTest, UnreadableFilesGiveNothingAndTheScanGoesOn) {
    QZV_NEED_TOOLS("fc-query");
    scratch::ScratchFolder scratch;
    const std::string font = CopyInto(scratch.Path("f"), "good.ttf", kDejaVuSans);
    const std::string truncated = scratch.Path("f/truncated.ttf");
    // The first 300 bytes still begin like a font, unlike the text file below, so this failure
    // comes from the missing rest.
    scratch::WriteFile(truncated, scratch::ReadFile(kDejaVuSans).substr(0, 300));
    const std::string empty = scratch.Path("f/empty.ttf");
    scratch::WriteFile(empty, "");
    const std::string text = scratch.Path("f/notes.txt");
    scratch::WriteFile(text, "not a font at all");
    // This path is not written, so the list names a file that does not exist.
    const std::string missing = scratch.Path("f/missing.ttf");

    GFFileManager manager;
    // The good font stands last, which forces the scan past the four bad paths before it can
    // answer.
    manager.AddIterator(new ListSource({truncated, empty, missing, text, font}));
    // Added last, so asked first: it fails at once and is given up for this pass.
    manager.AddIterator(new ListSource({font}, 0));
    const FFileManagerInfoRef found =
        Find(manager, FcQueryNames(kDejaVuSans).at(0), GFKinds::Font());
    EXPECT_EQ(PathOf(found), font);

    std::set<std::string> named;
    GFFileManagerIteratorAll all(manager);
    // Next has to be called before each use of Current, the first one included.
    while (all.Next())
        named.insert(PathOf(all.Current()));
    // Both sources name the good font and a set hides repeats; what counts is that none of the bad
    // paths shows up.
    EXPECT_EQ(named, std::set<std::string>{font});
}

TEST(GFFileManagerTest, IteratorsGiveEveryRecordOrEachPrimaryNameOnce) {
    QZV_NEED_TOOLS("fc-query");
    scratch::ScratchFolder scratch;
    const std::string one = CopyInto(scratch.Path("f"), "one.ttf", kDejaVuSans);
    const std::string two = CopyInto(scratch.Path("f"), "two.ttf", kDejaVuSans);
    const std::string serif = CopyInto(scratch.Path("f"), "serif.ttf", kDejaVuSerif);
    MakeNamedFonts(scratch.Path("f"));
    const std::string trio = scratch.Path("f/trio.ttc");
    const std::string otf = scratch.Path("f/twin.otf");
    const std::string ttf = scratch.Path("f/twin.ttf");
    GFFileManager manager;
    manager.AddFolder(GPathName(scratch.Path("f").c_str()));

    // A multiset, because the collection must appear once for each of its three faces.
    std::multiset<std::string> all;
    GFFileManagerIteratorAll allIt(manager);
    while (allIt.Next())
        all.insert(PathOf(allIt.Current()));
    EXPECT_EQ(all, (std::multiset<std::string>{one, two, serif, trio, trio, trio, otf, ttf}));

    std::multiset<std::string> primaries;
    GFFileManagerIteratorUnique uniqueIt(manager);
    // Reading the name at 0 relies on the iterator giving records that have at least one name.
    while (uniqueIt.Next())
        primaries.insert(Utf8(uniqueIt.Current()->GetNames()[0]));
    // One per primary name and kind: the two DejaVu Sans copies give one, the twins two.
    EXPECT_EQ(primaries,
              (std::multiset<std::string>{FcQueryNames(kDejaVuSans).at(0),
                                          FcQueryNames(kDejaVuSerif).at(0), "Trio-One", "Trio-Two",
                                          "Trio-Three", "Twin-Regular", "Twin-Regular"}));
}

TEST(GFFileManagerTest, IdleTimeExaminesAtMostOneFilePerCall) {
    const std::vector<std::string> files = {fonttest::Fixture("stems.ttf"),
                                            fonttest::Fixture("cff1000.otf"),
                                            fonttest::Fixture("three.ttc")};
    GFFileManager manager;
    manager.AddIterator(new ListSource(files));
    int calls = 0;
    bool more = true;
    // The limit of 100 ends the loop if idle time fails to report that it is done.
    while (more && calls < 100) {
        more = manager.OnIdle();
        ++calls;
        // After n calls no more than n files may be indexed, so a single call cannot run through
        // the whole list.
        EXPECT_LE(manager.GetFileIndex().Count(), calls);
    }
    // No cache path is set, so there is nothing to write and idle time can end with the scan.
    EXPECT_FALSE(more);
    EXPECT_EQ(manager.GetFileIndex().Count(), 3);
    EXPECT_FALSE(manager.ScanStep());
}

TEST(GFFileManagerTest, AFileReportedAgainKeepsItsRecords) {
    QZV_NEED_TOOLS("fc-query");
    scratch::ScratchFolder scratch;
    CopyInto(scratch.Path("f"), "font.ttf", kDejaVuSans);
    const std::string name = FcQueryNames(kDejaVuSans).at(0);
    GFFileManager manager;
    manager.AddFolder(GPathName(scratch.Path("f").c_str()));
    const FFileManagerInfoRef before = Find(manager, name, GFKinds::Font());
    ASSERT_FALSE(before.IsNull());

    // Restart keeps the records but takes them out of use until a source reports their files
    // again.
    manager.Restart();
    EXPECT_FALSE(before->IsUsable());
    const FFileManagerInfoRef after = Find(manager, name, GFKinds::Font());
    // before keeps the old record alive, so no new one can have its address: equal pointers mean
    // the same object.
    EXPECT_EQ(after.Get(), before.Get());
    EXPECT_TRUE(after->IsUsable());
}

} // namespace

namespace {

// Ghostscript's font map of fonts-urw-base35: "/<base> /<alias> ;" and "/<alias> (<file>) ;"
// lines; the base name's file stem is the URW name.
std::map<std::string, std::string> GhostscriptBaseFontStems(const std::string& fontmap) {
    // If the file cannot be opened, the loop below does not run and the returned map is empty.
    std::ifstream in(fontmap);
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> aliases;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        std::string target;
        // A line with fewer than two words leaves target empty and is skipped; whatever follows
        // the second word, such as the closing semicolon, is ignored.
        words >> name >> target;
        if (name.size() < 2 || name[0] != '/' || target.empty())
            continue;
        if (target[0] == '(') {
            // The text between the last slash and the last dot is the stem: (/a/b/Name-Regular.t1)
            // gives Name-Regular. The dot must come after the slash, or the unsigned length dot -
            // slash - 1 would wrap round.
            const size_t slash = target.rfind('/');
            const size_t dot = target.rfind('.');
            if (slash != std::string::npos && dot != std::string::npos && dot > slash)
                files[name.substr(1)] = target.substr(slash + 1, dot - slash - 1);
        } else if (target[0] == '/') {
            aliases[name.substr(1)] = target.substr(1);
        }
    }
    std::map<std::string, std::string> stems;
    // Resolved after the loop because an alias may stand before the line of its file. One step is
    // followed; an alias of another alias is left out.
    for (const auto& alias : aliases) {
        const auto file = files.find(alias.second);
        if (file != files.end())
            stems[alias.first] = file->second;
    }
    return stems;
}

} // namespace

// Each of the 35 base names is Ghostscript's mapping of the package, and a manager that scans
// the package's Type 1 folder finds every standard name of the table at its URW file.
TEST(GFFileManagerTest, BaseFontNamesFindTheirURWDesigns) {
    const std::string fontmap = "/etc/ghostscript/fontmap.d/10fonts-urw-base35.conf";
    const std::string folder = "/usr/share/fonts/type1/urw-base35";
    QZV_NEED(std::ifstream(fontmap).good() && std::ifstream(folder + "/NimbusSans-Regular.t1"),
             "fonts-urw-base35");
    const std::map<std::string, std::string> stems = GhostscriptBaseFontStems(fontmap);
    GFFileManager manager;
    manager.AddFolder(GPathName(folder.c_str()));
    int rows = 0;
    // The table ends with a row whose first pointer is null; the loop must stop there, as a
    // std::string cannot be made from null.
    for (int32_t row = 0; BaseFontURWNameTable[row][0]; ++row, ++rows) {
        const std::string base = BaseFontURWNameTable[row][0];
        const std::string urw = BaseFontURWNameTable[row][1];
        SCOPED_TRACE(base);
        const auto stem = stems.find(base);
        // Asserted because stem is dereferenced next.
        ASSERT_NE(stem, stems.end());
        EXPECT_EQ(stem->second, urw);
        // The lookup asks for the base name, yet the answer must be the URW file, so the name has
        // to be translated on the way.
        const FFileManagerInfoRef found = Find(manager, base, GFKinds::FontType1());
        ASSERT_FALSE(found.IsNull());
        EXPECT_EQ(PathOf(found), folder + "/" + urw + ".t1");
        GString mapped;
        GString normalized(GBuffer(urw.c_str()), GAsciiEncodingGet(), false);
        // FindBaseFontNameOfURWName is given normalised names, here and in the last check. Getting
        // base back for each row also shows that no two rows share a URW name.
        NormalizeFontName(normalized);
        EXPECT_TRUE(FindBaseFontNameOfURWName(normalized, mapped));
        EXPECT_EQ(GString::ToStdString(mapped, GAsciiEncodingGet()), base);
    }
    // Without this count an empty or shortened table would pass, since the loop checks just the
    // rows it finds.
    EXPECT_EQ(rows, 35);
    GString none;
    // A name outside the table must be refused, even when it is that of a real font.
    EXPECT_FALSE(FindBaseFontNameOfURWName(
        GString(GBuffer("dejavusans"), GAsciiEncodingGet(), false), none));
}

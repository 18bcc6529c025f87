/*
 * Walks real folder trees through the file iterators and compares the paths that come out with a
 * known list or with what fontconfig reports. Drain pulls paths through Next until the source
 * ends, and AsSet then drops their order but not their repeats, so a file given twice still fails.
 * Two tests go one step further and let a GFFileManager turn the files into records, which are
 * looked up by path. FontconfigFile changes the process environment, so it has to exist before the
 * system font folders are asked for.
 */
#include "fonts/management/GFFolderIterator.h"

#include "core/files/GPathName.h"
#include "fonts/management/GFFileManager.h"
#include "fonts/management/GFKinds.h"
#include "fonts/management/GFSystemFontIteratorDS.h"
#include "fonts/platform/posix/PFSystemFontIteratorDS.h"
#include "tests/TestTools.h"
#include "tests/fonts/management/FileSourceSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace fonttest;

namespace {

// Every path a source gives until it ends; more than limit paths mean it does not end.
std::vector<std::string> Drain(GFFileIterator& source, size_t limit = 100000) {
    std::vector<std::string> paths;
    GPathName path;
    // The size is tested before Next, so an endless source is cut off at limit + 1 paths, 100001
    // by default, and the comparison fails instead of the test hanging.
    while (paths.size() <= limit && source.Next(path))
        paths.push_back(Utf8(path.GetPathString()));
    return paths;
}

// A multiset, because the order in which a folder lists its entries is not fixed, while a plain
// set would hide a path given twice.
std::multiset<std::string> AsSet(const std::vector<std::string>& paths) {
    return std::multiset<std::string>(paths.begin(), paths.end());
}

TEST(GFFolderIteratorTest, GivesTheFilesBelowAFolderOrASingleFile) {
    scratch::ScratchFolder scratch;
    const std::string root = scratch.Path("root");
    // Parents stand before their children, since mkdir makes one level at a time.
    for (const char* folder : {"root", "root/sub", "root/sub/deeper", "root/.hiddenfolder"})
        ::mkdir(scratch.Path(folder).c_str(), 0700);
    for (const char* file : {"root/a.ttf", "root/sub/b.ttf", "root/sub/deeper/c.ttf",
                             "root/.hidden.ttf", "root/.hiddenfolder/d.ttf"})
        scratch::WriteFile(scratch.Path(file), "x");
    // A link to a folder elsewhere is walked; a link back to the top ends there.
    ::mkdir(scratch.Path("elsewhere").c_str(), 0700);
    scratch::WriteFile(scratch.Path("elsewhere/e.ttf"), "x");
    ASSERT_EQ(::symlink(scratch.Path("elsewhere").c_str(), scratch.Path("root/link").c_str()), 0);
    ASSERT_EQ(::symlink(root.c_str(), scratch.Path("root/sub/loop").c_str()), 0);
    // A relative target counts from the folder that holds the link, so this one leads to root/sub,
    // an ancestor below the top.
    ASSERT_EQ(::symlink("..", scratch.Path("root/sub/deeper/up").c_str()), 0);

    struct Case {
        const char* what;
        std::string path;
        // A hidden folder is still entered: d.ttf is expected although .hidden.ttf is not. The
        // file behind the link is expected under its target's path, not under root/link.
        std::multiset<std::string> expected;
    } cases[] = {
        {"a folder tree, links followed, loops ended, hidden files left out",
         root,
         {root + "/a.ttf", root + "/sub/b.ttf", root + "/sub/deeper/c.ttf",
          root + "/.hiddenfolder/d.ttf", scratch.Path("elsewhere/e.ttf")}},
        {"a single file", root + "/a.ttf", {root + "/a.ttf"}},
        {"a missing path", root + "/none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GFFolderIterator source(GPathName(c.path.c_str()));
        EXPECT_EQ(AsSet(Drain(source)), c.expected);
        GPathName path;
        // A source that has ended must stay ended when asked again.
        EXPECT_FALSE(source.Next(path));
        // Whatever the walk remembers about folders already visited has to be forgotten here, or
        // the second drain would come back short.
        source.Rewind();
        EXPECT_EQ(AsSet(Drain(source)), c.expected);
    }
}

TEST(GFFolderIteratorTest, AManagerOverALinkLoopEnds) {
    QZV_NEED_TOOLS("fc-query");
    scratch::ScratchFolder scratch;
    const std::string font = CopyInto(scratch.Path("f"), "font.ttf", kDejaVuSans);
    ::mkdir(scratch.Path("f/sub").c_str(), 0700);
    ASSERT_EQ(::symlink(scratch.Path("f").c_str(), scratch.Path("f/sub/again").c_str()), 0);
    // Seen from f/sub, ../sub is f/sub itself, so this link is a loop of one folder, while the
    // link above goes back to the top.
    ASSERT_EQ(::symlink("../sub", scratch.Path("f/sub/self").c_str()), 0);
    GFFileManager manager;
    manager.AddFolder(GPathName(scratch.Path("f").c_str()));
    EXPECT_EQ(PathOf(Find(manager, FcQueryNames(kDejaVuSans).at(0), GFKinds::Font())), font);
    const GFFileManager::InfoList* records = manager.GetFileIndex().Find(GPathName(font.c_str()));
    ASSERT_NE(records, nullptr);
    // The font can also be reached as f/sub/again/font.ttf; a second record would mean that it was
    // taken in twice.
    EXPECT_EQ(records->GetCount(), 1);
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    // When realpath fails the path is given back unchanged, so a file that cannot be resolved
    // still has a usable key.
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

struct FcFace {
    std::string file;
    int index;
    std::string postscriptName;
};

// The faces fc-list knows in the formats the font loader opens (TrueType and CFF outlines),
// named instances of variable fonts left out.
std::vector<FcFace> FcListOpenableFaces() {
    std::vector<FcFace> faces;
    // The doubled backslashes reach fc-list as escapes, which its own format language turns into
    // tabs and line ends.
    std::istringstream lines(
        Shell("fc-list -f '%{file}\\t%{index}\\t%{fontformat}\\t%{postscriptname}\\n'"));
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '\t'))
            fields.push_back(field);
        // getline yields no field after a final tab, so a face with an empty PostScript name has
        // three fields and is skipped here.
        if (fields.size() != 4 || (fields[2] != "TrueType" && fields[2] != "CFF"))
            continue;
        const int index = std::stoi(fields[1]);
        // Fontconfig keeps the number of a named instance in the upper 16 bits of the index:
        // 0x20001 is instance 2 of face 1.
        if (index >= 0x10000)
            continue;
        faces.push_back({fields[0], index, fields[3]});
    }
    return faces;
}

TEST(GFSystemFontIteratorDSTest, TheRecordsCoverWhatFontconfigLists) {
    QZV_NEED_TOOLS("fc-list");
    const std::vector<FcFace> faces = FcListOpenableFaces();
    // With no faces the loop below would check nothing and the test would pass without proof.
    ASSERT_FALSE(faces.empty());

    GFFileManager manager;
    manager.AddIterator(new GFSystemFontIteratorDS());
    manager.FinishAll();
    // A linked font file is walked to its target, so files are matched by their real paths.
    std::map<std::string, const GFFileManager::InfoList*> byRealPath;
    const GFFileManager::FileIndex& files = manager.GetFileIndex();
    // The search starts at the position given, so f + 1 steps past the entry just read; a negative
    // result ends the loop.
    for (int32_t f = files.Next(0); f >= 0; f = files.Next(f + 1))
        byRealPath[RealPath(Utf8(files.KeyAt(f).GetPathString()))] = &files.ValueAt(f);
    for (const FcFace& face : faces) {
        SCOPED_TRACE(face.file + " #" + std::to_string(face.index));
        // For a file without records the map makes a null entry, which the next check catches.
        const GFFileManager::InfoList* records = byRealPath[RealPath(face.file)];
        ASSERT_NE(records, nullptr);
        const GFFileManager::InfoRef* match = nullptr;
        for (int32_t i = 0; i < records->GetCount(); ++i) {
            const int32_t index = (*records)[i]->GetCollectionIndex();
            // A record index of -1 also matches face 0, the number fontconfig gives to the face of
            // a file that is no collection.
            if (index == face.index || (index == -1 && face.index == 0))
                match = &(*records)[i];
        }
        ASSERT_NE(match, nullptr);
        // In a set a name counts once, even if the record carries the PostScript name several
        // times.
        std::set<std::string> names;
        for (int32_t i = 0; i < (*match)->GetNames().GetCount(); ++i)
            names.insert(Utf8((*match)->GetNames()[i]));
        EXPECT_EQ(names.count(face.postscriptName), 1u);
    }
}

// Points fontconfig at a configuration of the test's own for the life of the object.
class FontconfigFile {
public:
    explicit FontconfigFile(const std::string& path) {
        const char* previous = std::getenv("FONTCONFIG_FILE");
        // Kept apart from the value, because a variable that was set but empty must be set again
        // and not removed.
        mHad = previous != nullptr;
        // The text is copied before setenv runs, which may invalidate the pointer that getenv
        // returned.
        mPrevious = previous ? previous : "";
        ::setenv("FONTCONFIG_FILE", path.c_str(), 1);
    }
    ~FontconfigFile() {
        if (mHad)
            ::setenv("FONTCONFIG_FILE", mPrevious.c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
    }

private:
    bool mHad;
    std::string mPrevious;
};

TEST(GFSystemFontIteratorDSTest, NestedFoldersAndLinkLoopsGiveEachFileOnce) {
    scratch::ScratchFolder scratch;
    const std::string fonts = scratch.Path("fonts");
    for (const char* folder : {"fonts", "fonts/sub", "cache"})
        ::mkdir(scratch.Path(folder).c_str(), 0700);
    scratch::WriteFile(fonts + "/a.ttf", "x");
    scratch::WriteFile(fonts + "/sub/b.ttf", "x");
    ASSERT_EQ(::symlink(fonts.c_str(), (fonts + "/sub/loop").c_str()), 0);
    const std::string config = scratch.Path("fonts.conf");
    // The subfolder is listed before its parent, so dropping nested folders must also work when
    // the outer one comes later.
    scratch::WriteFile(config, "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + fonts +
                                   "/sub</dir>\n<dir>" + fonts + "</dir>\n<cachedir>" +
                                   scratch.Path("cache") + "</cachedir>\n</fontconfig>\n");
    // Needs a name: a temporary would put the old configuration back at the end of this statement.
    const FontconfigFile use(config);

    const GTable<GPathName> folders = PFSystemFontIteratorDS::GetFontFolders();
    // Two folders are configured, but fonts/sub lies inside fonts and must not be walked a second
    // time.
    ASSERT_EQ(folders.GetCount(), 1);
    EXPECT_EQ(Utf8(folders[0].GetPathString()), fonts);
    GFSystemFontIteratorDS source;
    EXPECT_EQ(AsSet(Drain(source)),
              (std::multiset<std::string>{fonts + "/a.ttf", fonts + "/sub/b.ttf"}));
}

TEST(GFSystemFontIteratorDSTest, GivesEachFileOnceAndAgainAfterRewind) {
    const GTable<GPathName> folders = PFSystemFontIteratorDS::GetFontFolders();
    ASSERT_GT(folders.GetCount(), 0);
    for (int32_t i = 0; i < folders.GetCount(); ++i) {
        EXPECT_FALSE(folders[i].IsRelative());
        // Both orders of a pair are tried, as being inside works one way; i == j is let through
        // because a folder is the same as itself.
        for (int32_t j = 0; j < folders.GetCount(); ++j)
            EXPECT_TRUE(i == j || !folders[i].IsSameOrInside(folders[j]));
    }
    GFSystemFontIteratorDS source;
    const std::vector<std::string> first = Drain(source);
    const std::set<std::string> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), first.size());
    source.Rewind();
    // Vectors are compared here, so the second walk must repeat the order as well as the paths.
    EXPECT_EQ(Drain(source), first);
}

} // namespace

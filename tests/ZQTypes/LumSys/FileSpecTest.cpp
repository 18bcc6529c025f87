#include "ZQTypes/LumSys/FileSpec.h"

#include "tests/ZQTypes/LumSys/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using LumSys::FileSpec;
using lumsystest::Narrow;
using lumsystest::ScratchFolder;
using lumsystest::Wide;

namespace {

std::string FullPath(const FileSpec& spec) {
    std::string out;
    spec.GetFullPath(out);
    return out;
}

std::string NameOf(const FileSpec& spec) {
    std::string out;
    spec.GetName(out);
    return out;
}

class LumSysFileSpec : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.MakeFolder("a/b");
        scratch.MakeFolder("a/.git");
        scratch.MakeFile("a/x.txt", "x");
        scratch.MakeFile("a/.hidden", "h");
    }
    ScratchFolder scratch;
};

} // namespace

TEST_F(LumSysFileSpec, PathsParseIntoFolderAndName) {
    const std::string s = scratch.Path();
    struct Case {
        std::string input;
        bool specified;
        std::string folder;
        std::string name;
        bool isFolder;
        std::string fullPath;
    };
    const Case cases[] = {
        {"/", true, "/", "", true, "/"},
        {s + "/a/", true, s + "/a", "", true, s + "/a/"},
        {s + "/a", true, s + "/a", "", true, s + "/a/"},
        // A trailing separator names a folder whether or not it exists.
        {s + "/a/missing/", true, s + "/a/missing", "", true, s + "/a/missing/"},
        {s + "/a/missing", true, s + "/a", "missing", false, s + "/a/missing"},
        {s + "/a/x.txt", true, s + "/a", "x.txt", false, s + "/a/x.txt"},
        {s + "/a/./b/../x.txt", true, s + "/a", "x.txt", false, s + "/a/x.txt"},
        {s + "//a///x.txt", true, s + "/a", "x.txt", false, s + "/a/x.txt"},
        {"\"" + s + "/a/x.txt\"", true, s + "/a", "x.txt", false, s + "/a/x.txt"},
        {"/..", true, "/", "", true, "/"},
        // Its folder cannot be reached: the FileSpec clears itself.
        {s + "/none/deeper/y.txt", false, "", "", false, ""},
        {s + "/a/x.txt/inner", false, "", "", false, ""},
        {"", false, "", "", false, ""},
        {"\"\"", false, "", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        FileSpec spec(Wide(c.input));
        EXPECT_EQ(spec.IsSpecified(), c.specified);
        EXPECT_EQ(Narrow(spec.GetFolder()), c.folder);
        EXPECT_EQ(NameOf(spec), c.name);
        EXPECT_EQ(spec.IsFolder(), c.isFolder);
        EXPECT_EQ(FullPath(spec), c.fullPath);
    }
}

TEST_F(LumSysFileSpec, RelativePathsResolveAgainstTheCurrentFolder) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(scratch.Path("a").c_str()), 0);
    FileSpec spec(u"b/../x.txt");
    FileSpec up(u"..");
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(FullPath(spec), scratch.Path("a/x.txt"));
    EXPECT_EQ(FullPath(up), scratch.Path() + "/");
}

TEST_F(LumSysFileSpec, RootAndFolderNames) {
    FileSpec root(u"/");
    std::string leaf;
    EXPECT_TRUE(root.GetFolderName(leaf));
    EXPECT_EQ(leaf, "/");
    EXPECT_FALSE(root.ToParent());

    struct Case {
        std::string path;
        std::string folderName;
    };
    const Case cases[] = {{"a/x.txt", "a"}, {"a/b", "b"}, {"a/b/", "b"}, {"a/missing", "a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileSpec spec(scratch.WidePath(c.path));
        EXPECT_TRUE(spec.GetFolderName(leaf));
        EXPECT_EQ(leaf, c.folderName);
    }
    FileSpec unspecified;
    EXPECT_FALSE(unspecified.GetFolderName(leaf));
    EXPECT_EQ(leaf, "");
}

TEST_F(LumSysFileSpec, MissingFileInExistingFolderStaysSpecified) {
    FileSpec spec(scratch.WidePath("a/new.pdf"));
    EXPECT_FALSE(spec.Exists());
    EXPECT_EQ(spec.GetLastError(), ENOENT);
    EXPECT_TRUE(spec.IsSpecified());
    EXPECT_EQ(NameOf(spec), "new.pdf");

    FileSpec existing(scratch.WidePath("a/x.txt"));
    EXPECT_TRUE(existing.Exists());
    EXPECT_EQ(existing.GetLastError(), 0);
}

TEST_F(LumSysFileSpec, CheckFileNameCodes) {
    struct Case {
        const char* label;
        std::u16string name;
        int code;
    };
    const Case cases[] = {
        {"plain", u"report.pdf", 0},
        {"empty", u"", -1},
        {"255 units", std::u16string(255, u'a'), 0},
        {"256 units", std::u16string(256, u'a'), -1},
        {"control unit", u"a\x01z", 1},
        {"question mark", u"a?b", '?'},
        {"separator", u"a/b", '/'},
        {"backslash", u"a\\b", '\\'},
        {"double quote", u"a\"b", '"'},
        {"only dots", u"...", '.'},
        {"leading dot", u".profile", 0},
        // No devices live among names here, and no streams hang off files.
        {"device base", u"con.txt", 0},
        {"former stream", u"x:AFP_AfpInfo", ':'},
        {"NUL unit", std::u16string(u"a\0b", 3), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FileSpec::CheckFileName(c.name), c.code);
    }
}

TEST_F(LumSysFileSpec, ToFileChecksTheName) {
    struct Case {
        std::u16string name;
        bool answer;
        bool specified;
    };
    const Case cases[] = {
        {u"y.pdf", true, true}, {u"con.txt", true, true}, {u".profile", true, true},
        {u"a?b", false, false}, {u"...", false, false},   {u"x:AFP_AfpInfo", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        FileSpec spec(scratch.WidePath("a"));
        EXPECT_EQ(spec.ToFile(c.name), c.answer);
        EXPECT_EQ(spec.IsSpecified(), c.specified);
        if (c.specified) {
            EXPECT_EQ(FullPath(spec), scratch.Path("a/" + Narrow(c.name)));
        }
    }
    // A folder named by the file spec is merged into the folder first.
    FileSpec spec(scratch.WidePath("a"));
    spec.SetName(u"b");
    EXPECT_TRUE(spec.ToFile("z.txt"));
    EXPECT_EQ(FullPath(spec), scratch.Path("a/b/z.txt"));
}

TEST_F(LumSysFileSpec, NameRewriting) {
    struct Case {
        const char* label;
        std::u16string name;
        std::uint64_t limit;
        std::u16string suffix;
        bool answer;
        std::string result;
    };
    const Case cases[] = {
        {"suffix before the extension", u"report.pdf", 260, u"_1", true, "report_1.pdf"},
        {"no extension", u"README", 260, u"_1", true, "README_1"},
        {"base shortened to the limit", u"abcde.pdf", 10, u"_1", false, "abcde_.pdf"},
        {"last dot splits", u"a.tar.gz", 260, u"_1", true, "a.tar_1.gz"},
        {"leading dot", u".profile", 260, u"_1", true, "_1.profile"},
        {"excess beyond the base keeps it", u"ab.pdfxxxxxxxx", 10, u"_1", false,
         "ab_1.pdfxxxxxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FileSpec spec(scratch.WidePath("a"));
        spec.ToFile(c.name);
        spec.SetNameLimit(c.limit);
        EXPECT_EQ(spec.AddNameSuffix(c.suffix), c.answer);
        EXPECT_EQ(NameOf(spec), c.result);
    }

    struct Rule {
        const char* label;
        std::u16string name;
        std::u16string extension;
        FileSpec::OverflowRule rule;
        bool answer;
        std::string result;
    };
    using R = FileSpec::OverflowRule;
    const Rule rules[] = {
        {"fits", u"abc", u"pdf", R::KeepName, true, "abc.pdf"},
        {"keep the name", u"abcdefgh", u"pdf", R::KeepName, false, "abcdefgh"},
        {"shorten the base", u"abcdefgh", u"pdf", R::ShortenBase, false, "abcdef.pdf"},
        {"shorten the extension", u"abcdefgh", u"pdfx", R::ShortenExtension, false, "abcdefgh.p"},
        {"extension gone with its dot", u"abcdefghi", u"x", R::ShortenExtension, false,
         "abcdefghi"},
        {"no extension", u"abcdefghij", u"", R::ShortenBase, true, "abcdefghij"},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.label);
        FileSpec spec(scratch.WidePath("a"));
        spec.ToFile(r.name);
        spec.SetNameLimit(10);
        EXPECT_EQ(spec.AppendExtension(r.extension, r.rule), r.answer);
        EXPECT_EQ(NameOf(spec), r.result);
    }

    FileSpec spec(scratch.WidePath("a/a.b.c"));
    EXPECT_TRUE(spec.RemoveExtension());
    EXPECT_EQ(NameOf(spec), "a.b");
    spec.SetName(u"README");
    EXPECT_TRUE(spec.RemoveExtension());
    EXPECT_EQ(NameOf(spec), "README");
    std::u16string base;
    spec.SetName(u"x.y.pdf");
    spec.GetBaseName(base);
    EXPECT_EQ(base, u"x.y");
    char16_t ext[4];
    char16_t stem[4];
    EXPECT_TRUE(spec.SplitExtension(ext, stem, 4));
    EXPECT_EQ(std::u16string(ext), u"pdf");
    EXPECT_EQ(std::u16string(stem), u"x.y");
    EXPECT_FALSE(spec.SplitExtension(ext, stem, 3)) << "\"pdf\" and its terminator need 4";
}

TEST_F(LumSysFileSpec, Visibility) {
    struct Case {
        std::string path;
        bool visible;
    };
    const Case cases[] = {
        {"a/.git", false}, {"a/.hidden", false},    {"a/b", true},
        {"a/x.txt", true}, {"a/missing.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileSpec spec(scratch.WidePath(c.path));
        EXPECT_EQ(spec.IsVisible(), c.visible);
    }
    FileSpec unspecified;
    EXPECT_TRUE(unspecified.IsVisible());
}

TEST_F(LumSysFileSpec, WalkingTheTree) {
    // Into an existing child, keeping the name.
    FileSpec file(scratch.WidePath("a/x.txt"));
    EXPECT_TRUE(file.ToChildFolder(u"b", false));
    EXPECT_EQ(FullPath(file), scratch.Path("a/b/x.txt"));

    // A missing child without leave to create it clears the FileSpec.
    FileSpec missing(scratch.WidePath("a"));
    EXPECT_FALSE(missing.ToChildFolder(u"c", false));
    EXPECT_FALSE(missing.IsSpecified());

    // With leave: one level is made, no more.
    FileSpec made(scratch.WidePath("a"));
    EXPECT_TRUE(made.ToChildFolder("c", true));
    EXPECT_TRUE(scratch.Exists("a/c"));
    EXPECT_TRUE(made.IsFolder());
    FileSpec deep(scratch.WidePath("a"));
    EXPECT_FALSE(deep.ToChildFolder(u"p/q", true));
    EXPECT_EQ(deep.GetLastError(), ENOENT);
    EXPECT_FALSE(deep.IsSpecified());
    EXPECT_FALSE(scratch.Exists("a/p"));

    FileSpec same(scratch.WidePath("a"));
    EXPECT_TRUE(same.ToChildFolder(u"", false));
    EXPECT_EQ(FullPath(same), scratch.Path("a/"));
    FileSpec none;
    EXPECT_FALSE(none.ToChildFolder(u"b", true));

    FileSpec sibling(scratch.WidePath("a/b"));
    EXPECT_TRUE(sibling.ToSiblingFolder(u"d", true));
    EXPECT_EQ(FullPath(sibling), scratch.Path("a/d/"));
    EXPECT_TRUE(scratch.Exists("a/d"));

    FileSpec parent(scratch.WidePath("a/x.txt"));
    EXPECT_TRUE(parent.ToParent());
    EXPECT_EQ(FullPath(parent), scratch.Path("x.txt"));

    FileSpec folder(scratch.WidePath("a/x.txt"));
    EXPECT_TRUE(folder.ToFolder());
    EXPECT_EQ(FullPath(folder), scratch.Path("a/"));
    EXPECT_TRUE(folder.HasSubFolder(u"b"));
    EXPECT_FALSE(folder.HasSubFolder("x.txt"));
    EXPECT_FALSE(folder.HasSubFolder("none"));
}

TEST_F(LumSysFileSpec, NameBuffersAreCutAndTerminated) {
    FileSpec spec(scratch.WidePath("a/report.pdf"));
    char16_t wide[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_TRUE(spec.GetName(wide, 4));
    EXPECT_EQ(std::u16string(wide), u"rep");
    char bytes[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(spec.GetName(bytes, 4));
    EXPECT_EQ(std::string(bytes), "rep");
    EXPECT_FALSE(spec.GetName(bytes, 0));

    FileSpec folder(scratch.WidePath("a/b"));
    EXPECT_FALSE(folder.GetName(wide, 4));
    EXPECT_EQ(wide[0], 0);
    EXPECT_TRUE(folder.GetFolderName(bytes, 2));
    EXPECT_EQ(std::string(bytes), "b");
}

// The string forms are not cut at the name limit, which counts units, not UTF-8 bytes.
TEST_F(LumSysFileSpec, StringFormsGiveWholeNames) {
    std::u16string euros(80, u'\u20AC');
    std::string euroBytes;
    for (int i = 0; i < 80; ++i)
        euroBytes += "\xE2\x82\xAC";
    FileSpec spec(scratch.WidePath("a"));
    spec.SetNameLimit(100);
    ASSERT_TRUE(spec.ToChildFolder(euros, true));
    std::string leaf;
    EXPECT_TRUE(spec.GetFolderName(leaf));
    EXPECT_EQ(leaf, euroBytes);
    spec.ToFile(euros + u".pdf");
    EXPECT_TRUE(spec.GetName(leaf));
    EXPECT_EQ(leaf, euroBytes + ".pdf");

    FileSpec limited(scratch.WidePath("a/abcdefghij"));
    limited.SetNameLimit(10);
    EXPECT_TRUE(limited.GetName(leaf));
    EXPECT_EQ(leaf, "abcdefghij");
}

TEST_F(LumSysFileSpec, ReadOnlyFollowsTheWriteBits) {
    FileSpec spec(scratch.WidePath("a/x.txt"));
    EXPECT_FALSE(spec.IsReadOnly());
    ASSERT_EQ(chmod(scratch.Path("a/x.txt").c_str(), 0444), 0);
    EXPECT_TRUE(spec.IsReadOnly());
    FileSpec missing(scratch.WidePath("a/none"));
    EXPECT_FALSE(missing.IsReadOnly());
}

TEST_F(LumSysFileSpec, OrderAndCopies) {
    std::set<FileSpec> specs;
    specs.insert(FileSpec(scratch.WidePath("a/x.txt")));
    specs.insert(FileSpec(scratch.WidePath("a/b")));
    specs.insert(FileSpec(scratch.WidePath("a/./x.txt")));
    ASSERT_EQ(specs.size(), 2u);
    EXPECT_EQ(FullPath(*specs.begin()), scratch.Path("a/b/"));

    FileSpec missing(scratch.WidePath("a/none"));
    missing.Exists();
    ASSERT_EQ(missing.GetLastError(), ENOENT);
    FileSpec copy(missing);
    EXPECT_EQ(copy.GetLastError(), 0);
    EXPECT_EQ(FullPath(copy), FullPath(missing));
    copy.SetNameLimit(5);
    FileSpec assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetNameLimit(), 5u);
}

TEST_F(LumSysFileSpec, NamesOutsideTheBasicPlaneReachTheSystem) {
    scratch.MakeFile("a/\xF0\x9F\x98\x80.txt", "smile");
    FileSpec spec(scratch.WidePath("a/") + u"\U0001F600.txt");
    EXPECT_TRUE(spec.Exists());
    // The byte form names the same file as the system sees it.
    EXPECT_EQ(FullPath(spec), scratch.Path("a/\xF0\x9F\x98\x80.txt"));
}

TEST_F(LumSysFileSpec, InvalidUtf8ArrivesAsEmptyText) {
    FileSpec spec(scratch.WidePath("a/x.txt"));
    EXPECT_TRUE(spec.ToChildFolder("\xFF", false));
    EXPECT_EQ(FullPath(spec), scratch.Path("a/x.txt"));
    EXPECT_TRUE(spec.SetName("\xC3"));
    EXPECT_EQ(NameOf(spec), "");
    EXPECT_FALSE(spec.SetPath("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(spec.IsSpecified());
}

// Path texts of any length and any units end in an unspecified FileSpec or a sound one,
// never in a crash, a hang or a name the system would read otherwise.
TEST_F(LumSysFileSpec, OddPathTexts) {
    // A folder whose path is 4094 units long: with its separator the absolute form needs 4095
    // units and parses; one unit more reaches the 4096 the parse refuses.
    std::string deep = scratch.Path();
    while (deep.size() + 201 < 4094)
        deep += "/" + std::string(200, 'd');
    deep += "/" + std::string(4094 - deep.size() - 1, 'e');
    ASSERT_EQ(deep.size(), 4094u);
    scratch.MakeFolder(deep.substr(scratch.Path().size() + 1));

    const std::string s = scratch.Path();
    std::string manyUps = s;
    for (int i = 0; i < 100000; ++i)
        manyUps += "/a/..";
    struct Case {
        const char* label;
        std::u16string text;
        bool specified;
    };
    const Case cases[] = {
        {"4095 units", Wide(deep + "/"), true},
        {"4096 units", Wide(deep + "x/"), false},
        {"a megabyte of one name", Wide("/" + std::string(1 << 20, 'n')), false},
        {"a hundred thousand steps up and down", Wide(manyUps + "/x.txt"), true},
        {"NUL inside", Wide(s) + std::u16string(u"/a/x.txt\0/etc", 13), false},
        {"lone surrogate half", Wide(s) + u"/a/\xDC00", false},
        {"control units", Wide(s) + u"/a/\x01\x02\x1F", true},
        {"only separators", u"////////", true},
        {"above the root", u"/../../../..", true},
        {"quotes only in the middle", Wide(s) + u"/a/\"\"x.txt", true},
        {"backslashes are plain units", u"\\\\server\\share", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FileSpec spec(c.text);
        EXPECT_EQ(spec.IsSpecified(), c.specified);
        std::string system;
        if (spec.IsSpecified()) {
            EXPECT_TRUE(spec.GetSystemPath(system));
        }
        EXPECT_NO_FATAL_FAILURE(spec.Exists());
    }
}

// A FileSpec without a folder never names a file relative to the current folder.
TEST_F(LumSysFileSpec, NameWithoutFolderNamesNothingForTheSystem) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(scratch.Path("a").c_str()), 0);
    FileSpec spec;
    spec.SetName(u"x.txt");
    const bool exists = spec.Exists();
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_FALSE(exists);
    EXPECT_FALSE(spec.IsSpecified());
}

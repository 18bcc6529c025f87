#include "core/files/GPathName.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string PathNameUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

std::string PathNameText(const GPathName& path) {
    return PathNameUtf8(path.GetPathString());
}

GString PathNameFromUtf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

// The error id thrown by f, or 0 when it throws nothing.
int32_t PathNameErrorIdOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const GException& e) {
        return e.GetErrorId();
    }
    return 0;
}

constexpr int32_t kBadFileName = 40004;
constexpr int32_t kDifferentVolumes = 40033;
constexpr int32_t kNotRelative = 40066;
constexpr int32_t kNotAbsolute = 40067;
constexpr int32_t kInvalidPath = 40068;
constexpr int32_t kUrlNotSupported = 40090;

TEST(GPathNameTest, NormalisesDotsRepeatedSeparatorsAndTrailingBlanks) {
    struct Case {
        const char* in;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/./b/", "/a/b"},
        {"/a/b/../c", "/a/c"},
        {"/a/b/..", "/a"},
        {"/a/..", "/"},
        {"/", "/"},
        {"//", "//"},
        {"a//b", "a//b"},
        {"C//", "C"},
        {"/a/b///", "/a/b"},
        {"a/.//", "a"},
        {"a//../b", "a//../b"},
        {"../../x", "../../x"},
        {"/../x", "/../x"},
        {"/a/../../x", "/../x"},
        {"a/..", ""},
        {"./a/./", "a"},
        {"/Dir/Sub/../File. .pdf ", "/Dir/File. .pdf"},
        {"name. ", "name"},
        {"...", ".."},
        {"/a\\b/./c", "/a\\b/c"},
        {"C:/a/./b/", "C:/a/b"},
        {"C:/", "C:/"},
        {"C:/../x", "C:/../x"},
        {"//srv/share/x/", "//srv/share/x"},
        {"//server/", "//server/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(PathNameText(GPathName(c.in)), c.expected);
        GString normal;
        GPathName().NormalizeString(normal, GString(c.in));
        EXPECT_EQ(PathNameUtf8(normal), c.expected);
        // A normal path is its own normal form: stored and read back, it names the same file.
        EXPECT_EQ(GPathName(GPathName(c.in).GetString()), GPathName(c.in));
    }
}

TEST(GPathNameTest, RawTextIsStoredAsGiven) {
    GPathName path;
    path.SetRawPathString(GString("/a/./b/"));
    EXPECT_EQ(PathNameText(path), "/a/./b/");
    EXPECT_NE(path, GPathName("/a/b"));
}

// Thousands of pieces that cancel each other: a path from a hostile document must not take
// quadratic time.
TEST(GPathNameTest, LongCancellingPathNormalisesInOnePass) {
    std::string text = "/";
    for (int i = 0; i < 100000; ++i)
        text += "a/./";
    for (int i = 0; i < 100000; ++i)
        text += "../";
    text += "end";
    EXPECT_EQ(PathNameText(GPathName(PathNameFromUtf8(text))), "/end");
}

TEST(GPathNameTest, PartsOfPaths) {
    struct Case {
        const char* path;
        const char* parent;
        const char* name;
        const char* extension;
        const char* baseName;
        bool hasExtension;
        const char* root;
        int32_t depth;
        bool relative;
    };
    const Case cases[] = {
        {"/home/u/a.pdf", "/home/u", "a.pdf", "pdf", "a", true, "/", 3, false},
        {"/a", "/", "a", "", "a", false, "/", 1, false},
        {"/", "/", "", "", "", false, "/", 0, false},
        {"/a/b.tar.gz", "/a", "b.tar.gz", "gz", "b.tar", true, "/", 2, false},
        {"/a/.hidden", "/a", ".hidden", "", ".hidden", false, "/", 2, false},
        {"/a/.hidden.txt", "/a", ".hidden.txt", "txt", ".hidden", true, "/", 2, false},
        {"a/b", "a", "b", "", "b", false, "", 2, true},
        {"name", "", "name", "", "name", false, "", 1, true},
        {"", "", "", "", "", false, "", 0, true},
        {"../x", "..", "x", "", "x", false, "", 2, true},
        {"C:/a/b", "C:/a", "b", "", "b", false, "C:/", 2, false},
        {"C:/a", "C:/", "a", "", "a", false, "C:/", 1, false},
        {"C:/", "C:/", "", "", "", false, "C:/", 0, false},
        {"C:", "C:", "", "", "", false, "C:", 0, false},
        {"//srv/share/x", "//srv/share", "x", "", "x", false, "//srv/", 2, false},
        {"//srv/share", "//srv/", "share", "", "share", false, "//srv/", 1, false},
        {"//server", "//server", "", "", "", false, "//server", 0, false},
        {"//", "//", "", "", "", false, "/", 0, false},
        {"Disk:", "Disk:", "", "", "", false, "Disk:", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const GPathName path(c.path);
        EXPECT_EQ(PathNameText(path.GetParent()), c.parent);
        EXPECT_EQ(PathNameUtf8(path.GetFileName()), c.name);
        EXPECT_EQ(PathNameUtf8(path.GetExtension()), c.extension);
        EXPECT_EQ(PathNameUtf8(path.GetBaseName()), c.baseName);
        EXPECT_EQ(path.HasExtension(), c.hasExtension);
        EXPECT_EQ(PathNameText(path.GetRoot()), c.root);
        EXPECT_EQ(path.GetDepth(), c.depth);
        EXPECT_EQ(path.IsRelative(), c.relative);
        EXPECT_EQ(PathNameUtf8(path.GetString()), c.path) << "native form is the internal form";
    }
}

TEST(GPathNameTest, OnlyAbsolutePathsPassTheFileOperationCheck) {
    for (const char* path : {"/", "/x", "C:/x", "//srv/share", "Disk:"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(PathNameErrorIdOf([&] { GPathName(path).CheckAbsolutePath(); }), 0);
    }
    for (const char* path : {"", "x", "dir/file", "../x", "./x"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(PathNameErrorIdOf([&] { GPathName(path).CheckAbsolutePath(); }), kInvalidPath);
    }
}

TEST(GPathNameTest, SameOrInside) {
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    };
    const Case cases[] = {
        {"/a/b", "/a", true},        {"/a/b/c", "/a", true},   {"/a", "/a", true},
        {"/a/b", "/", true},         {"/ab", "/a", false},     {"/a", "/a/b", false},
        {"/Home/x", "/home", false}, {"/a/b", "", false},      {"", "", true},
        {"C:/a/b", "C:/", true},     {"C:/ab", "C:/a", false}, {"//srv/share/x", "//", true},
        {"a/b", "a", true},          {"/a/b", "/A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
        EXPECT_EQ(GPathName(c.path).IsSameOrInside(GPathName(c.folder)), c.inside);
    }
}

TEST(GPathNameTest, RelativePaths) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
        int32_t error;
    };
    const Case cases[] = {
        {"/a/b/c.pdf", "/a/d", "../b/c.pdf", 0},
        {"/a/b", "/a/b", "", 0},
        {"/a/b/c", "/", "a/b/c", 0},
        {"/x", "/a/b", "../../x", 0},
        {"/A/x", "/a", "../A/x", 0},
        {"/a/b", "/a/b/c/d", "../..", 0},
        {"C:/a/b/c.pdf", "C:/a/d", "../b/c.pdf", 0},
        {"//srv/share/a", "//srv/share/b", "../a", 0},
        {"C:/x", "/y", "", kDifferentVolumes},
        {"D:/x", "C:/y", "", kDifferentVolumes},
        {"dir/x", "/y", "", kNotAbsolute},
        {"/y", "dir", "", kNotAbsolute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " against " + c.base);
        GPathName result("unchanged");
        EXPECT_EQ(PathNameErrorIdOf(
                      [&] { result = GPathName(c.path).GetRelativePath(GPathName(c.base)); }),
                  c.error);
        EXPECT_EQ(PathNameText(result), c.error ? "unchanged" : c.expected);
        if (c.error == 0) {
            EXPECT_EQ(GPathName(GPathName(c.base), result), GPathName(c.path)) << "round trip";
        }
    }
}

TEST(GPathNameTest, AppendTakesOnlyRelativePaths) {
    struct Case {
        const char* folder;
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"/a", "b/c", "/a/b/c"}, {"/", "b", "/b"},     {"/a", "../b", "/b"}, {"", "b/c", "b/c"},
        {"/a", "", "/a"},        {"C:/", "x", "C:/x"}, {"a", "./b/", "a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.relative);
        EXPECT_EQ(PathNameText(GPathName(GPathName(c.folder), GPathName(c.relative))), c.expected);
        GPathName path(c.folder);
        path.AppendText(GString(c.relative));
        EXPECT_EQ(PathNameText(path), c.expected);
    }
    for (const char* absolute : {"/x", "C:/x", "//srv/x", "Disk:"}) {
        SCOPED_TRACE(absolute);
        GPathName path("/a");
        EXPECT_EQ(PathNameErrorIdOf([&] { path.Append(GPathName(absolute)); }), kNotRelative);
        EXPECT_EQ(PathNameText(path), "/a");
        EXPECT_EQ(PathNameErrorIdOf([&] { GPathName(GPathName("/a"), GPathName(absolute)); }),
                  kNotRelative);
    }
}

TEST(GPathNameTest, ChangingNameExtensionBaseNameAndRoot) {
    struct Case {
        const char* path;
        std::function<void(GPathName&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/b.pdf", [](GPathName& p) { p.SetFileName("c.txt"); }, "/a/c.txt"},
        {"/a", [](GPathName& p) { p.SetFileName("x"); }, "/x"},
        {"/", [](GPathName& p) { p.SetFileName("x"); }, "/x"},
        {"name", [](GPathName& p) { p.SetFileName("x. "); }, "x. "},
        {"C:/a", [](GPathName& p) { p.SetFileName("x"); }, "C:/x"},
        {"/a/b.pdf", [](GPathName& p) { p.SetExtension("txt"); }, "/a/b.txt"},
        {"/a/b", [](GPathName& p) { p.SetExtension("pdf"); }, "/a/b.pdf"},
        {"/a/.rc", [](GPathName& p) { p.SetExtension("bak"); }, "/a/.rc.bak"},
        {"/a/b.tar.gz", [](GPathName& p) { p.SetExtension("bz2"); }, "/a/b.tar.bz2"},
        {"/", [](GPathName& p) { p.SetExtension("pdf"); }, "/"},
        {"/a/b.pdf", [](GPathName& p) { p.SetBaseName("c"); }, "/a/c.pdf"},
        {"/a/b", [](GPathName& p) { p.SetBaseName("c"); }, "/a/c"},
        {"C:/a/b", [](GPathName& p) { p.SetRoot("D:"); }, "D:/a/b"},
        {"/a/b", [](GPathName& p) { p.SetRoot("C:"); }, "C:/a/b"},
        {"/x", [](GPathName& p) { p.SetNativePath("/a\\b/./c"); }, "/a\\b/c"},
        {"/x", [](GPathName& p) { p.SetHFSPath(":a:b"); }, "a/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GPathName path(c.path);
        c.change(path);
        EXPECT_EQ(PathNameText(path), c.expected);
    }
}

// Names arrive from documents and servers: none may lead out of the folder it is put in.
TEST(GPathNameTest, NamesThatLeaveTheirFolderAreRefused) {
    const std::string names[] = {
        "../x", "a/b", "a\\b", "..", ".", "... ", ". .", "/etc/passwd", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GPathName path("/safe/file.pdf");
        EXPECT_EQ(PathNameErrorIdOf([&] { path.SetFileName(PathNameFromUtf8(name)); }),
                  kBadFileName);
        EXPECT_EQ(PathNameText(path), "/safe/file.pdf");
        GPathName folder("/safe/folder");
        EXPECT_EQ(PathNameErrorIdOf([&] { folder.SetBaseName(PathNameFromUtf8(name)); }),
                  kBadFileName);
        EXPECT_EQ(PathNameText(folder), "/safe/folder");
    }
    GPathName path("/safe/file.pdf");
    EXPECT_EQ(PathNameErrorIdOf([&] { path.SetExtension("x/../../../etc"); }), kBadFileName);
    EXPECT_EQ(PathNameText(path), "/safe/file.pdf");
    path.SetFileName("a..b");
    EXPECT_EQ(PathNameText(path), "/safe/a..b") << "dots inside a name are harmless";
}

TEST(GPathNameTest, SanitizedNamesStayInTheirFolder) {
    struct Case {
        const char* name;
        int32_t mask;
        const char* expected;
    };
    const Case cases[] = {
        {"a:b/c?.pdf", 255, "a_b_c_.pdf"},
        {"*\"<>|\\", 255, "______"},
        {"a:b/c", 0, "a:b_c"},
        {"a:b/c", 1, "a_b_c"},
        {"a:b/c", 3, "a_b_c"},
        {"a\\b", 0, "a_b"},
        {"..", 255, "__"},
        {".", 255, "_"},
        {"...", 255, "___"},
        {"a..b", 255, "a..b"},
        {".hidden", 255, ".hidden"},
        {"", 255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GString name(c.name);
        SanitizeFileName(name, c.mask, u'_');
        EXPECT_EQ(PathNameUtf8(name), c.expected);
    }
    GString name("../a");
    SanitizeFileName(name, 255, u'/');
    EXPECT_EQ(PathNameUtf8(name), ".._a") << "a separator is no replacement";
}

TEST(GPathNameTest, EqualityAndHashingAreCaseSensitive) {
    EXPECT_EQ(GPathName("/a/b.pdf"), GPathName("/a/./b.pdf/"));
    EXPECT_NE(GPathName("/Temp/A.PDF"), GPathName("/temp/a.pdf"));
    // The same text in another encoding names the same file.
    const GString utf8 = PathNameFromUtf8("/x/é.pdf");
    GString utf16(utf8);
    utf16.MakeUnicode();
    EXPECT_EQ(GPathName(utf8), GPathName(utf16));
    EXPECT_EQ(GPathName(utf8).Hash(), GPathName(utf16).Hash());
    EXPECT_EQ(GPathName(), GPathName(""));
    EXPECT_EQ(GPathName().Hash(), GPathName("").Hash());

    GDict<GPathName, int> files;
    files.Set(GPathName("/a/b.pdf"), 1);
    files.Set(GPathName("/a/B.pdf"), 2);
    files.Set(GPathName("/a/./b.pdf"), 3);
    ASSERT_NE(files.Find(GPathName("/a/b.pdf/")), nullptr);
    EXPECT_EQ(*files.Find(GPathName("/a/b.pdf/")), 3);
    ASSERT_NE(files.Find(GPathName("/a/B.pdf")), nullptr);
    EXPECT_EQ(*files.Find(GPathName("/a/B.pdf")), 2);
    EXPECT_EQ(files.Find(GPathName("/A/b.pdf")), nullptr);
}

TEST(GPathNameTest, NativeFormIsTheInternalForm) {
    const std::string longName(300, 'n');
    const GPathName path(PathNameFromUtf8("/a/" + longName));
    GString native;
    ToLongNativeString(path, native);
    EXPECT_EQ(PathNameUtf8(native), "/a/" + longName) << "no long-path prefix";
    GString internal;
    path.FromNativeString(GString("C:\\x"), internal);
    EXPECT_EQ(PathNameUtf8(internal), "C:\\x");
    path.ToPortableString(GString("/a b"), internal);
    EXPECT_EQ(PathNameUtf8(internal), "/a b");
}

TEST(GPathNameTest, ColonForms) {
    struct Case {
        const char* path;
        const char* hfs;
        bool roundTrip;
    };
    const Case cases[] = {
        {"a/b", ":a:b", true},
        {"../a", "::a", true},
        {"name", "name", true},
        {"dir/a:b", ":dir:a/b", true},
        {"/Volumes/Disk/a", "/Volumes/Disk:a", false},
        {"/a/b", "/:a:b", false},
        {"..", "::", true},
        {"", "", true},
    };
    const GPathName converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GString out;
        converter.ToHFSString(GString(c.path), out);
        EXPECT_EQ(PathNameUtf8(out), c.hfs);
        if (c.roundTrip) {
            converter.FromHFSString(out, out);
            EXPECT_EQ(PathNameUtf8(out), c.path);
        }
    }
    const Case fromColons[] = {
        {"Disk/a/b", "Disk:a:b", false},
        {"Disk/", "Disk:", false},
        {"/Volumes/Disk/a", "/Volumes/Disk:a", false},
        {"a/b", ":a:b:", false},
    };
    for (const Case& c : fromColons) {
        SCOPED_TRACE(c.hfs);
        GString out;
        converter.FromHFSString(GString(c.hfs), out);
        EXPECT_EQ(PathNameUtf8(out), c.path);
    }
}

TEST(GPathNameTest, FileSpecificationsBothWays) {
    struct Case {
        const char* path;
        const char* spec;
    };
    const Case cases[] = {
        {"", "./"},
        {"C:/My Files/x.pdf", "/C/My Files/x.pdf"},
        {"C:", "/C"},
        {"/home/u/x.pdf", "/home/u/x.pdf"},
        {"//srv/share/f", "//srv/share/f"},
        {"dir/x.pdf", "dir/x.pdf"},
        {"/", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathNameUtf8(GPathName(c.path).GetFileSpec()), c.spec);
        GPathName path("/before");
        path.SetFileSpec(GString(c.spec));
        EXPECT_EQ(PathNameText(path), c.path);
    }
    EXPECT_EQ(PathNameUtf8(GPathName("..").GetFileSpec()), "../");
}

TEST(GPathNameTest, FileSpecificationsFromDocumentsAreChecked) {
    struct Case {
        std::string spec;
        int32_t error;
    };
    const Case cases[] = {
        {"http://example.com/a.pdf", kUrlNotSupported},
        {"HTTP://example.com/a.pdf", kUrlNotSupported},
        {"https://example.com/a.pdf", kUrlNotSupported},
        {"ftp://example.com/a.pdf", kUrlNotSupported},
        {"../x.pdf", kInvalidPath},
        {"../", kInvalidPath},
        {"a/../../b", kInvalidPath},
        {"a/... /b", kInvalidPath},
        {"a\\..\\b", kInvalidPath},
        {std::string("a\0b", 3), kInvalidPath},
        {"file:///a/%2e%2e/%2E%2E/etc/passwd", kInvalidPath},
        {"file:///a%00b", kInvalidPath},
        {"file:///a%", kInvalidPath},
        {"file:///a%4", kInvalidPath},
        {"file:///a%zz", kInvalidPath},
        {"file:///a%5Cb", kInvalidPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        GPathName path("/before");
        EXPECT_EQ(PathNameErrorIdOf([&] { path.SetFileSpec(PathNameFromUtf8(c.spec)); }), c.error);
        EXPECT_EQ(PathNameText(path), "/before");
    }
}

TEST(GPathNameTest, FileUrlsArePercentEncoded) {
    struct Case {
        const char* path;
        const char* url;
    };
    const Case cases[] = {
        {"/a b/c&d.pdf", "file:///a%20b/c%26d.pdf"}, {"C:/a b/c.pdf", "file:///C:/a%20b/c.pdf"},
        {"//srv/share/x", "file:////srv/share/x"},   {"/x/é.pdf", "file:///x/%C3%A9.pdf"},
        {"/%#?;+", "file:///%25%23%3F%3B%2B"},       {"/", "file:///"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const GPathName path(PathNameFromUtf8(c.path));
        EXPECT_EQ(PathNameUtf8(path.GetFileURL()), c.url);
        GPathName back;
        back.SetFileSpec(GString(c.url));
        EXPECT_EQ(back, path) << "read back";
    }

    const std::string relative = PathNameUtf8(GPathName("sub/x.pdf").GetFileURL());
    EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
    EXPECT_EQ(relative.substr(relative.size() - 10), "/sub/x.pdf") << "from the current folder";
}

TEST(GPathNameTest, FileUrlsAreRead) {
    struct Case {
        const char* url;
        const char* path;
    };
    const Case cases[] = {
        {"file://localhost/home/x", "/home/x"},
        {"FILE:///x", "/x"},
        {"file:/home/x", "/home/x"},
        {"file://srv/share/x", "//srv/share/x"},
        {"file:///C:/x", "C:/x"},
        {"file:///a%2Fb", "/a/b"},
        {"file://", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        GPathName path("/before");
        path.SetFileSpec(GString(c.url));
        EXPECT_EQ(PathNameText(path), c.path);
    }
    // Bytes that are no UTF-8 and long runs of escapes end in some path, never in a crash.
    GPathName path;
    path.SetFileSpec(GString("file:///%FF%FE%C3"));
    std::string many = "file:///";
    for (int i = 0; i < 100000; ++i)
        many += "%41";
    path.SetFileSpec(PathNameFromUtf8(many));
    EXPECT_EQ(PathNameText(path), "/" + std::string(100000, 'A'));
}

} // namespace

// URL parsing and composing, escaping (against Python's urllib.parse.quote), path arithmetic,
// parameters, equality and containment, packing, and file URLs of local paths.

#include "ZQTypes/zq_turl.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tsocket.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string ZQURLTestText(const ZQ_TString& text) {
    return std::string(text.GetUTF8());
}

// Python's quote with the path set as its safe characters (quote never escapes letters, digits
// and "_.-~"; "~" is outside the path set, so it is checked apart).
std::string ZQURLTestPythonQuote(const std::string& text, const char* safe) {
    char file[] = "/tmp/zq-url-test-XXXXXX";
    const int fd = mkstemp(file);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        return "?";
    }
    close(fd);
    const std::string command = std::string("/usr/bin/python3 -c \"import sys, urllib.parse; "
                                            "sys.stdout.write(urllib.parse.quote(open('") +
                                file + "', 'rb').read(), safe='" + safe + "'))\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            out.append(buffer, got);
        }
        pclose(pipe);
    }
    unlink(file);
    return out;
}

} // namespace

TEST(ZQ_TURLTest, ParsingSplitsThePartsAndComposingJoinsThem) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* user;
        const char* password;
        const char* host;
        ZQ_TUInt32 port;
        const char* path;
        const char* params;
        const char* composed;
    };
    const Case cases[] = {
        {"tcp://host:8080/a/./b/../c?x=1&y=%41", "tcp", "", "", "host", 8080, "a/c", "x=1&y=%41",
         "tcp://host:8080/a/c?x=1&y=%41"},
        {"tcp://me@host/p", "tcp", "me", "", "host", 0, "p", "", "tcp://me@host/p"},
        {"tcp://me:se%3Acret@host/p", "tcp", "me", "se:cret", "host", 0, "p", "",
         "tcp://me:se%3Acret@host/p"},
        {"tcp://host:0x1F90/", "tcp", "", "", "host", 8080, "", "", "tcp://host:8080/"},
        {"tcp://host:010/", "tcp", "", "", "host", 8, "", "", "tcp://host:8/"},
        {"tcp://host/a+b", "tcp", "", "", "host", 0, "a b", "", "tcp://host/a%20b"},
        {"tcp://host/100%", "tcp", "", "", "host", 0, "100%", "", "tcp://host/100%25"},
        {"tcp://host/a/@b", "tcp", "", "", "host", 0, "a/@b", "", "tcp://host/a/@b"},
        {"file:///C%3A/dir/a%20b.txt", "file", "", "", "", 0, "C:/dir/a b.txt", "",
         "file:///C%3A/dir/a%20b.txt"},
        {"tcp://h/%C3%A9t%c3%a9", "tcp", "", "", "h", 0, "\xC3\xA9t\xC3\xA9", "",
         "tcp://h/%C3%A9t%C3%A9"},
        {"tcp://:pw@h/", "tcp", "", "pw", "h", 0, "", "", "tcp://:pw@h/"},
        {"tcp://h:/p?t=a:b", "tcp", "", "", "h", 0, "p", "t=a:b", "tcp://h/p?t=a:b"},
        // An "@" or "/" inside an escaped host or user stays escaped when composed.
        {"tcp://u%40v@h%2Fx/p", "tcp", "u@v", "", "h/x", 0, "p", "", "tcp://u%40v@h%2Fx/p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZQ_TURL url;
        try {
            url.Parse(ZQ_TString(c.text));
        } catch (const ZQ_EException& failure) {
            ADD_FAILURE() << failure.GetClassName();
            continue;
        }
        EXPECT_EQ(ZQURLTestText(url.GetScheme()), c.scheme);
        EXPECT_EQ(ZQURLTestText(url.GetUser()), c.user);
        EXPECT_EQ(ZQURLTestText(url.GetPassword()), c.password);
        EXPECT_EQ(ZQURLTestText(url.GetHost()), c.host);
        EXPECT_EQ(url.GetPort(), c.port);
        EXPECT_EQ(ZQURLTestText(url.GetPath()), c.path);
        EXPECT_EQ(ZQURLTestText(url.GetParamsText()), c.params);
        EXPECT_EQ(ZQURLTestText(url.ToString()), c.composed);
        EXPECT_TRUE(ZQ_TURL(url.ToString()) == url);
    }
}

TEST(ZQ_TURLTest, MalformedTextsAreRefusedAndTheURLKeepsItsParts) {
    const struct {
        const char* text;
        std::function<void(ZQ_TURL&, const ZQ_TString&)> parse;
        const char* expected;
    } cases[] = {
        {"tcp://host:8080", nullptr, "ZQ_EIllegalURLName"},
        {"tcp//host/", nullptr, "ZQ_EIllegalURLName"},
        {"tcp://me:se:cret@host/p", nullptr, "ZQ_EIllegalURLEncoding"},
        {"tcp:/host/", nullptr, "ZQ_EIllegalURLName"},
        {"tcp://host/a:b", nullptr, "ZQ_EIllegalURLName"},
        {"tcp://host/p?a/b", nullptr, "ZQ_EIllegalURLName"},
        {"tcp://host", nullptr, "ZQ_EIllegalURLName"},
        {"tcp://host/a b", nullptr, "ZQ_EIllegalURLEncoding"},
        {"tcp://host/a#b", nullptr, "ZQ_EIllegalURLEncoding"},
        {"tcp://host/%FF", nullptr, "ZQ_EIllegalURLEncoding"},
        {"tcp://host/%00", nullptr, "ZQ_EIllegalURLEncoding"},
        {"tcp://host/a/../..", nullptr, "ZQ_EURLTopReached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ZQ_TURL url{ZQ_TString("tcp://keep:1/me")};
        try {
            url.Parse(ZQ_TString(c.text));
            ADD_FAILURE() << "parsed";
        } catch (const ZQ_EURLException& failure) {
            EXPECT_STREQ(failure.GetClassName(), c.expected);
            EXPECT_STREQ(failure.GetFile().GetUTF8(), "ZQTypes/Private/Source/zq_turl");
        }
        if (std::string(c.expected) != "ZQ_EURLTopReached") {
            EXPECT_EQ(ZQURLTestText(url.ToString()), "tcp://keep:1/me");
        }
    }
}

TEST(ZQ_TURLTest, EscapingAgreesWithPythonsQuote) {
    const char* pathSafe = "*-./@_";
    const char* paramSafe = "*-.@_";
    const char* texts[] = {"a/b c:d", "x+y?z=1&w", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
                           "100%", "#[]{}\"'<>\\|^`,;", "A-Z_a.z*0@9"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZQURLTestText(ZQ_TURL::EncodePath(ZQ_TString(text))),
                  ZQURLTestPythonQuote(text, pathSafe));
        EXPECT_EQ(ZQURLTestText(ZQ_TURL::EncodeParam(ZQ_TString(text))),
                  ZQURLTestPythonQuote(text, paramSafe));
        EXPECT_EQ(ZQURLTestText(ZQ_TURL::Decode(ZQ_TURL::EncodePath(ZQ_TString(text)))), text);
    }
    EXPECT_EQ(ZQURLTestText(ZQ_TURL::EncodePath(ZQ_TString("~"))), "%7E");
    EXPECT_EQ(ZQURLTestText(ZQ_TURL::Decode(ZQ_TString("a%2x%4"))), "a%2x%4");
}

TEST(ZQ_TURLTest, PathPartsAndTheirChanges) {
    ZQ_TURL url{ZQ_TString("tcp://h/dir/file.tar.gz")};
    EXPECT_EQ(ZQURLTestText(url.GetDirectory()), "dir");
    EXPECT_EQ(ZQURLTestText(url.GetFileName()), "file.tar.gz");
    EXPECT_EQ(ZQURLTestText(url.GetBaseName()), "file.tar");
    EXPECT_EQ(ZQURLTestText(url.GetExtension()), ".gz");
    const struct {
        std::function<void(ZQ_TURL&)> change;
        const char* path; // nullptr: the exception below
        const char* failure;
    } cases[] = {
        {[](ZQ_TURL& u) { u.SetExtension(ZQ_TString("txt")); }, "dir/file.tar.txt", nullptr},
        {[](ZQ_TURL& u) { u.SetExtension(ZQ_TString(".txt")); }, "dir/file.tar.txt", nullptr},
        {[](ZQ_TURL& u) { u.SetExtension(ZQ_TString("t.x")); }, nullptr,
         "ZQ_EIllegalURLExtension"},
        {[](ZQ_TURL& u) { u.SetFileName(ZQ_TString("x/y")); }, nullptr, "ZQ_EIllegalURLFileName"},
        {[](ZQ_TURL& u) { u.SetBaseName(ZQ_TString("new")); }, "dir/new.gz", nullptr},
        {[](ZQ_TURL& u) { u.SetDirectory(ZQ_TString("a/./b")); }, "a/b/file.tar.gz", nullptr},
        {[](ZQ_TURL& u) { u.SetPath(ZQ_TString("../a")); }, nullptr, "ZQ_EURLTopReached"},
        {[](ZQ_TURL& u) { u.SetPath(ZQ_TString("a/..")); }, "", nullptr},
        {[](ZQ_TURL& u) { u.SetPath(ZQ_TString("/a//b/./c/../d/")); }, "a/b/d", nullptr},
        {[](ZQ_TURL& u) { u = u.GetChild(ZQ_TString("x/../y")); }, "dir/file.tar.gz/y", nullptr},
    };
    for (const auto& c : cases) {
        ZQ_TURL changed(url);
        try {
            c.change(changed);
            ASSERT_NE(c.path, nullptr);
            EXPECT_EQ(ZQURLTestText(changed.GetPath()), c.path);
        } catch (const ZQ_EURLException& failure) {
            EXPECT_STREQ(failure.GetClassName(), c.failure == nullptr ? "-" : c.failure);
            EXPECT_TRUE(changed == url); // unchanged
        }
    }
    ZQ_TURL dot{ZQ_TString("tcp://h/.profile")};
    EXPECT_EQ(ZQURLTestText(dot.GetBaseName()), "");
    EXPECT_EQ(ZQURLTestText(dot.GetExtension()), ".profile");
    ZQ_TURL plain{ZQ_TString("tcp://h/file")};
    EXPECT_EQ(ZQURLTestText(plain.SetExtension(ZQ_TString("txt")).GetPath()), "file.txt");
    const ZQ_TURL top = ZQ_TURL(ZQ_TString("tcp://h/a")).GetParent();
    EXPECT_EQ(ZQURLTestText(top.GetPath()), "");
    EXPECT_THROW(top.GetParent(), ZQ_EURLTopReached);
}

TEST(ZQ_TURLTest, ParametersAreDecodedAndTheFirstOneFound) {
    ZQ_TURL url{ZQ_TString("tcp://h/?a=1&b&a=2&c=%41+B")};
    std::unique_ptr<ZQ_TDict> params(url.GetParams());
    EXPECT_EQ(params->GetCount(), 3U);
    EXPECT_STREQ(params->Get("a").ToUTF8(), "2");
    EXPECT_TRUE(params->HasKey("b"));
    ZQ_TString value;
    EXPECT_TRUE(url.FindParam(ZQ_TString("a"), value));
    EXPECT_EQ(ZQURLTestText(value), "1");
    EXPECT_TRUE(url.FindParam(ZQ_TString("b"), value));
    EXPECT_EQ(ZQURLTestText(value), "");
    EXPECT_EQ(ZQURLTestText(url.GetParam(ZQ_TString("c"))), "A B");
    EXPECT_FALSE(url.FindParam(ZQ_TString("A"), value));
    try {
        url.GetParam(ZQ_TString("missing"));
        ADD_FAILURE() << "found";
    } catch (const ZQ_EURLParameterNotSet& failure) {
        EXPECT_STREQ(failure.GetDetail().ToUTF8(), "missing");
    }
    ZQ_TURL bare{ZQ_TString("tcp://h/")};
    bare.SetParam(ZQ_TString("k"), ZQ_TString("v/w"));
    EXPECT_EQ(ZQURLTestText(bare.GetParamsText()), "k=v%2Fw");
    EXPECT_THROW(bare.SetParamsText(ZQ_TString("a/b")), ZQ_EIllegalURLParams);
    EXPECT_THROW(ZQ_TURL(ZQ_TString("tcp"), ZQ_TString("h"), ZQ_TString("p"), ZQ_TString("x/y")),
                 ZQ_EIllegalURLParams);
    ZQ_TURL bad{ZQ_TString("tcp://h/?x=%&y=a b")};
    EXPECT_THROW(bad.GetParam(ZQ_TString("y")), ZQ_EIllegalURLEncoding);
}

TEST(ZQ_TURLTest, EqualityAndContainmentFoldTheCaseOfSchemeHostAndFirstSegment) {
    const ZQ_TURL base{ZQ_TString("tcp://user@host:1/Dir/Sub?p=1")};
    const struct {
        const char* other;
        bool equal;
    } cases[] = {
        {"TCP://user@HOST:1/dir/Sub?p=1", true}, {"tcp://user@host:1/Dir/sub?p=1", false},
        {"tcp://User@host:1/Dir/Sub?p=1", false}, {"tcp://user@host:1/Dir/Sub?P=1", false},
        {"tcp://user@host:2/Dir/Sub?p=1", false}, {"tcp://user@host:1/DirSub?p=1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        const ZQ_TURL other{ZQ_TString(c.other)};
        EXPECT_EQ(base == other, c.equal);
        EXPECT_EQ(base != other, !c.equal);
        EXPECT_EQ(base.IsEqual(&other), c.equal);
    }
    const struct {
        const char* container;
        const char* inner;
        bool contains;
    } contains[] = {
        {"tcp://h/a/b", "tcp://h/a/b", true},    {"tcp://h/a/b", "tcp://h/a/b/c", true},
        {"tcp://h/a/b", "tcp://h/a/bc", false},  {"tcp://h/A/b", "tcp://h/a/b/c", true},
        {"tcp://h/a/B", "tcp://h/a/b/c", false}, {"tcp://h/ab", "tcp://H/Ab/x", true},
        {"tcp://h/ab", "tcp://h/aB/x", false},
        {"tcp://h/a", "tcp://h:2/a/x", false},   {"tcp://h/a", "tcp://h/ab", false},
    };
    for (const auto& c : contains) {
        SCOPED_TRACE(std::string(c.container) + " " + c.inner);
        const ZQ_TURL container{ZQ_TString(c.container)};
        const ZQ_TURL inner{ZQ_TString(c.inner)};
        EXPECT_EQ(container.Contains(inner), c.contains);
        EXPECT_EQ(inner.IsContainedIn(container), c.contains);
    }
}

TEST(ZQ_TURLTest, RelativeReferencesTakeThisURLAsAFolder) {
    const struct {
        const char* from;
        const char* to;
        const char* relative; // nullptr: ZQ_EURLIsNoRelative
    } cases[] = {
        {"a/b/c", "a/b/x/y", "../x/y"}, {"a/b/c", "a/b/c/d/e", "d/e"}, {"a/b/c", "a/b", "../"},
        {"a", "b", "/b"},               {"ab/c", "ax", nullptr},      {"a/b", "a/b", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const ZQ_TURL from(ZQ_TString("tcp"), ZQ_TString("h"), ZQ_TString(c.from));
        const ZQ_TURL to(ZQ_TString("tcp"), ZQ_TString("h"), ZQ_TString(c.to));
        if (c.relative == nullptr) {
            EXPECT_THROW(from.MakeRelative(to), ZQ_EURLIsNoRelative);
        } else {
            EXPECT_EQ(ZQURLTestText(from.MakeRelative(to)), c.relative);
        }
    }
    const ZQ_TURL elsewhere{ZQ_TString("tcp://other/a/b")};
    EXPECT_THROW(ZQ_TURL(ZQ_TString("tcp://h/a")).MakeRelative(elsewhere), ZQ_EURLIsNoRelative);
}

TEST(ZQ_TURLTest, PacksItsPartsAndHashesAsEqualURLsDo) {
    const ZQ_TURL url{ZQ_TString("tcp://me:pw@host:8080/a/b?x=1")};
    ZQ_TMemoryStream buffer;
    ZQ_TDataStream packer(&buffer);
    url.Pack(packer);
    // Scheme, user, password and host as strings (index 65), the port as a ZQ_TUInt32 (tag 7),
    // then the path and the parameter text.
    buffer.Seek(0);
    ZQ_TURL read;
    read.Unpack(packer);
    EXPECT_TRUE(read == url);
    EXPECT_EQ(ZQURLTestText(read.GetPassword()), "pw");
    const ZQ_TURL folded{ZQ_TString("TCP://me:pw@HOST:8080/a/b?x=1")};
    EXPECT_EQ(folded.Hash(3), url.Hash(3));
    EXPECT_NE(ZQ_TURL(ZQ_TString("tcp://me:pw@host:8081/a/b?x=1")).Hash(3), url.Hash(3));
    std::unique_ptr<ZQ_IPackable> clone(url.Clone());
    EXPECT_TRUE(clone->IsEqual(&url));
    std::ostringstream printed;
    url.Print(printed);
    EXPECT_EQ(printed.str(), "tcp://me@host:8080/a/b?x=1");
}

TEST(ZQ_TURLTest, FileURLsAndLocalPaths) {
    char folder[PATH_MAX];
    ASSERT_NE(getcwd(folder, sizeof(folder)), nullptr);
    const struct {
        const char* path;
        std::string expected;
    } cases[] = {
        {"/tmp/a b/c.txt", "/tmp/a b/c.txt"},
        {"/tmp/./x/../y", "/tmp/y"},
        {"rel/f", std::string(folder) + "/rel/f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ZQ_TURL url = ZQ_TURL::FromLocalPath(ZQ_TString(c.path));
        EXPECT_EQ(ZQURLTestText(url.GetScheme()), "file");
        EXPECT_EQ(ZQURLTestText(url.GetHost()), "");
        EXPECT_EQ(ZQURLTestText(url.GetLocalPath()), c.expected);
        EXPECT_EQ(ZQURLTestText(ZQ_TURL(url.ToString()).GetLocalPath()), c.expected);
    }
    EXPECT_EQ(ZQURLTestText(ZQ_TURL(ZQ_TString("file://") + ZQ_TSocket::GetHostName() + "/etc/x")
                                .GetLocalPath()),
              "/etc/x");
    for (const char* foreign : {"tcp://host/x", "file:///C%3A/x/y.txt", "file://server/share/d/f"}) {
        SCOPED_TRACE(foreign);
        EXPECT_THROW(ZQ_TURL(ZQ_TString(foreign)).GetLocalPath(), ZQ_ENotALocalURL);
    }
}

namespace {

std::string ZQURLTestWritten(const ZQ_TURL& url) {
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream(&memory);
    stream.WriteObject(url);
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

std::string ZQURLTestRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            out.append(buffer, got);
        }
        pclose(pipe);
    }
    return out;
}

ZQ_TURL ZQURLTestRead(const std::string& text) {
    ZQ_TMemoryStream memory;
    memory.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    memory.Seek(0);
    ZQ_THumanReadableStream stream(&memory);
    ZQ_TURL url;
    stream.ReadObject(url);
    return url;
}

} // namespace

TEST(ZQ_TURLTest, TheTextFormIsTheQuotedURLOrALocalPath) {
    const ZQ_TURL url(ZQ_TString("tcp://anna:pw@host:8080/a/./b/../c?x=1&y=%41"));
    const std::string text = ZQURLTestWritten(url);
    EXPECT_EQ(text, "ZQ_TURL { \"tcp://anna:pw@host:8080/a/c?x=1&y=%41\" }");
    EXPECT_TRUE(ZQURLTestRead(text) == url);
    EXPECT_TRUE(ZQURLTestRead("ZQ_TURL {\n  \"tcp://anna:pw@host:8080/a/c?x=1&y=%41\"\n}") == url);
    // The word LOCAL and a quoted local path (its backslash escaped) stand for the path's URL.
    EXPECT_TRUE(ZQURLTestRead("ZQ_TURL { LOCAL \"/tmp/a b\\\\c\" }") ==
                ZQ_TURL::FromLocalPath(ZQ_TString("/tmp/a b\\c")));
    EXPECT_STREQ(ZQURLTestRead("ZQ_TURL { LOCAL \"/tmp/a b\" }").GetPath().GetUTF8(), "tmp/a b");
    EXPECT_THROW(ZQURLTestRead("ZQ_TURL { REMOTE \"/tmp\" }"), ZQ_EHRSyntaxError);
    EXPECT_THROW(ZQURLTestRead("ZQ_TURL { \"tcp//host/\" }"), ZQ_EIllegalURLName);
    EXPECT_TRUE(url.Implements("ZQ_IHumanReadable"));
    EXPECT_NE(url.CastTo("ZQ_IScanable"), nullptr);
}

TEST(ZQ_TURLTest, ScanningReadsUpToAStopCharacter) {
    std::istringstream lines("tcp://a:1/x\nfile:///srv/y?k=v\n");
    ZQ_TURL url;
    url.Scan(lines);
    EXPECT_STREQ(url.ToString().GetUTF8(), "tcp://a:1/x");
    url.Scan(lines);
    EXPECT_STREQ(url.ToString().GetUTF8(), "file:///srv/y?k=v");
    // At the end of the input nothing is read and the URL stays.
    url.ReadFrom(lines, ZQ_TString("\n"));
    EXPECT_STREQ(url.ToString().GetUTF8(), "file:///srv/y?k=v");

    std::istringstream listed("tcp://h/a;tcp://h/b c");
    url.ReadFrom(listed, ZQ_TString("; "));
    EXPECT_STREQ(url.GetPath().GetUTF8(), "a");
    url.ReadFrom(listed, ZQ_TString("; "));
    EXPECT_STREQ(url.GetPath().GetUTF8(), "b");
    std::istringstream bad("tcp://h/a:b\n");
    EXPECT_THROW(url.Scan(bad), ZQ_EIllegalURLName);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("tcp://h/one;tcp://h/two", file);
    std::rewind(file);
    EXPECT_TRUE(url.ReadFrom(file, ZQ_TString(";")));
    EXPECT_STREQ(url.GetPath().GetUTF8(), "one");
    EXPECT_FALSE(url.ReadFrom(file, ZQ_TString(";")));
    EXPECT_STREQ(url.GetPath().GetUTF8(), "two");
    EXPECT_FALSE(url.ReadFrom(file, ZQ_TString(";")));
    EXPECT_STREQ(url.GetPath().GetUTF8(), "two");
    std::fclose(file);
}

TEST(ZQ_TURLTest, AnSNParameterTiesAFileURLToItsVolume) {
    const std::string serial = ZQURLTestRun("/usr/bin/python3 -c \"import os; print('%08x' % "
                                            "(os.statvfs('/tmp').f_fsid & 0xFFFFFFFF), end='')\"");
    ASSERT_EQ(serial.size(), 8u);
    ZQ_TURL url = ZQ_TURL::FromLocalPath(ZQ_TString("/tmp/x.txt"));
    url.SetParam(ZQ_TString("SN"), ZQ_TString(serial.c_str()));
    EXPECT_STREQ(url.GetLocalPath().GetUTF8(), "/tmp/x.txt");
    url.SetParam(ZQ_TString("SN"), ZQ_TString(serial == "00000000" ? "00000001" : "00000000"));
    EXPECT_THROW(url.GetLocalPath(), ZQ_ERemovableMediumChanged);

    // A fixed disk ties nothing.
    ZQ_TURL fixed = ZQ_TURL::FromLocalPath(ZQ_TString("/tmp"));
    fixed.AddVolumeParameters();
    EXPECT_STREQ(fixed.GetParamsText().GetUTF8(), "");
    ZQ_TURL remote(ZQ_TString("tcp://host/a?k=v"));
    remote.AddVolumeParameters();
    EXPECT_STREQ(remote.GetParamsText().GetUTF8(), "k=v");
}

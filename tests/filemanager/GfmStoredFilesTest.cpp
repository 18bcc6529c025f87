// The configuration, sorting-information and link files of a file database: written byte for
// byte as hand-written golden files say (read back through iconv and md5sum), and read with the
// tolerance the stored files need.
#include "core/containers/GTreeNode.h"
#include "core/text/GDate.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmSortingInfo.h"
#include "tests/TestTools.h"
#include "tests/filemanager/GfmTestDocuments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace gfmtest;

namespace {

constexpr time_t kFixedTime = 1700000000; // 2023-11-14 22:13:20 UTC

// Returns what the command prints, appended by length so that zero bytes survive. The exit status
// is dropped, and a command that cannot be started gives an empty string.
std::string GfmStoredFilesRunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            out.append(chunk, n);
        ::pclose(pipe);
    }
    return out;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, since it would match at
    // each position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Reads from the source tree, not the build folder. The text may hold placeholders such as @ROOT@
// that the tests fill in, because the scratch folder differs between runs.
std::string Golden(const char* name) {
    return scratch::ReadFile(std::string(QZV_SOURCE_DIR) + "/tests/filemanager/data/" + name);
}

std::string GfmStoredFilesMd5Of(const std::string& path) {
    // md5sum prints 32 hexadecimal digits before the file name. Without output the result is
    // empty, which then fails the comparison.
    return GfmStoredFilesRunCommand("md5sum '" + path + "'").substr(0, 32);
}

// ASCII text as UTF-16, little or big endian, with or without a byte-order mark.
std::string Utf16(const std::string& ascii, bool bigEndian, bool mark) {
    std::string out;
    if (mark)
        out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        // A character becomes one two-byte unit with a zero high byte: "A" is 41 00 in little
        // endian and 00 41 in big endian. The zero is built by count because a literal "\0" would
        // convert to an empty string.
        out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    }
    return out;
}

// Pins the time zone to UTC so that dates do not depend on the machine, and registers the test
// kind with its client before a test body asks for it. Googletest builds a new fixture for each
// test, so the scratch folder is not shared between them.
class GfmStoredFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        Client();
    }
    scratch::ScratchFolder mFolder;
};

// Names of the entries read, sorted.
std::vector<std::string> NamesOf(const GfmEntryDict& entries) {
    std::vector<std::string> names;
    // Next gives the first used slot at or after an index and a negative number when there is
    // none, so the loop steps over gaps.
    for (int32_t i = entries.Next(0); i >= 0; i = entries.Next(i + 1)) {
        GString name;
        entries.ValueAt(i)->GetName(name);
        names.push_back(Utf8(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One complete File block in the stored form, dated kFixedTime. Nothing is escaped here, so path
// and name must hold no quotes or backslashes.
std::string FileBlock(const std::string& path, const std::string& name) {
    return "#BEGINDICT\r\n\"InfoType\" \"File\"\r\n\"PathName\" \"" + path +
           "\"\r\n\"ModificationDate\" \"D:20231114221320Z\"\r\n\"Name\" \"" + name +
           "\"\r\n#ENDDICT\r\n";
}

} // namespace

TEST_F(GfmStoredFilesTest, ConfigurationAndSortingFilesMatchTheGoldenFiles) {
    QZV_NEED_TOOLS("iconv");
    const std::string root = mFolder.Path("root");
    ::mkdir(root.c_str(), 0755);
    ::mkdir((root + "/sub").c_str(), 0755);
    ::mkdir(mFolder.Path("conf").c_str(), 0755);
    WriteDocument(root + "/b.tdoc", "Beta");
    // Quotes and backslashes in a name make the writer's escaping part of the comparison.
    WriteDocument(root + "/sub/a.tdoc", "Quote \"q\" \\ back");
    scratch::WriteFile(root + "/notes.txt", "not a document\n");
    // The dates go into the written text, so the files need a fixed one for the golden text to
    // stay constant.
    for (const char* name : {"/b.tdoc", "/sub/a.tdoc", "/notes.txt"})
        SetFileTime(root + name, kFixedTime);
    const std::string configuration = mFolder.Path("conf/db.cfg");
    {
        // The database lives only in this block; the files are examined once it has been
        // destroyed.
        GfmFileDatabase database;
        database.AddRoot(Path(root), TestKind(), Path(configuration), true);
        ASSERT_EQ(database.GetRootNode()->GetChildren().GetCount(), 1);
    }
    // Naming UTF-16LE makes iconv treat the leading FF FE as an ordinary character, so it comes
    // out as EF BB BF and has to be part of the expected text.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string written = scratch::ReadFile(configuration);
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(GfmStoredFilesRunCommand("iconv -f UTF-16LE -t UTF-8 '" + configuration + "'"),
              bom + ReplaceAll(Golden("configuration.txt"), "@ROOT@", root));

    const std::string sorting = mFolder.Path("conf/db_SortingInfo.cfg");
    std::string expected = ReplaceAll(Golden("sortinginfo.txt"), "@ROOT@", root);
    // A @BOM@ in the golden text stands for a mark inside the file, apart from the leading one
    // added in the comparison below.
    expected = ReplaceAll(expected, "@BOM@", bom);
    EXPECT_EQ(scratch::ReadFile(sorting).substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(GfmStoredFilesRunCommand("iconv -f UTF-16LE -t UTF-8 '" + sorting + "'"),
              bom + expected);
}

TEST_F(GfmStoredFilesTest, LinkFilesMatchTheGoldenFileAndCarryTheMd5OfTheOriginal) {
    QZV_NEED_TOOLS("md5sum");
    const std::string root = mFolder.Path();
    WriteDocument(root + "/b.tdoc", "Beta");
    const GSharedObject<GfmFileBase> original =
        CreateSingleEntry(Path(root + "/b.tdoc"), TestKind(), false);
    ASSERT_FALSE(original.IsNull());
    const std::string linkPath = root + "/Beta.ln_";
    const GSharedObject<GfmFileLink> link = CreateLinkFile(Path(linkPath), *original);
    ASSERT_FALSE(link.IsNull());
    // Worked out by an outside tool, so the checksum in the link is compared with an independent
    // result.
    const std::string md5 = GfmStoredFilesMd5Of(root + "/b.tdoc");
    std::string expected = ReplaceAll(Golden("link.txt"), "@ROOT@", root);
    // Compared as raw bytes without iconv, since a link file is not stored as UTF-16 like the
    // configuration.
    EXPECT_EQ(scratch::ReadFile(linkPath), ReplaceAll(expected, "@MD5@", md5));
    EXPECT_FALSE(link->IsBroken());

    // Reading back must give the same checksum as text and still recognise the original it was
    // made from.
    const GSharedObject<GfmFileLink> read = ReadLinkFile(Path(linkPath), TestKind(), false);
    ASSERT_FALSE(read.IsNull());
    EXPECT_EQ(GBuffer::ToStdString(read->GetOriginalCheckSum()), md5);
    EXPECT_TRUE(read->MatchesOriginal(*original));
    EXPECT_TRUE(ReadLinkFile(Path(linkPath), FindFileType(2), false).IsNull())
        << "a link of another kind is not one of this database";
}

// The original's path read from a link file is the file the link names: a text that does not
// decode is refused instead of being cut where it breaks.
TEST_F(GfmStoredFilesTest, LinkOriginalsAreReadWholeOrNotAtAll) {
    struct Case {
        const char* original;
        const char* expected; // nullptr: no link is read
    };
    // C3 A9 is a complete two-byte UTF-8 character. EB opens a three-byte one and C3 a two-byte
    // one, so with a slash or the closing quote behind them the text does not decode and no link
    // is read. Trailing slashes are no error: "/x/sub//" is read as "/x/sub".
    const Case cases[] = {
        {"/x/caf\xC3\xA9.tdoc", "/x/caf\xC3\xA9.tdoc"},
        {"/x/a//\xEB", nullptr},
        {"/x/a\xEB/b.tdoc", nullptr},
        {"/x/a\xC3", nullptr},
        {"/x/sub//", "/x/sub"},
    };
    const std::string linkPath = mFolder.Path("Case.ln_");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.original);
        scratch::WriteFile(linkPath, std::string("#BEGINDICT\r\n\"FileType\" \"tdoc\"\r\n"
                                                 "\"InfoType\" \"Link\"\r\n\"Original\" \"") +
                                         c.original +
                                         "\"\r\n\"OriginalCheckSum\" \"\"\r\n#ENDDICT\r\n");
        const GSharedObject<GfmFileLink> read = ReadLinkFile(Path(linkPath), TestKind(), false);
        if (!c.expected) {
            EXPECT_TRUE(read.IsNull());
            continue;
        }
        ASSERT_FALSE(read.IsNull());
        EXPECT_EQ(read->GetOriginal(), Path(c.expected));
        // Sends the link through a dictionary and back, so the original must survive writing as
        // well as reading.
        GfmInfoDict info(5);
        read->WriteLinkInfo(info, false);
        GfmFileLink back;
        ASSERT_TRUE(back.ReadLinkInfo(info, false));
        EXPECT_EQ(back.GetOriginal(), read->GetOriginal());
    }
}

TEST_F(GfmStoredFilesTest, ConfigurationReadingCases) {
    const std::string root = mFolder.Path();
    // The only document of this test that exists on disk. The entries for a.tdoc and b.tdoc are
    // expected without files, as reading the configuration does not require them.
    WriteDocument(root + "/rel.tdoc", "Relative");
    // One minute past the fixed time, 22:14:20, so that the minute checked below can be told from
    // the usual 22:13:20.
    SetFileTime(root + "/rel.tdoc", kFixedTime + 60);
    // Left open on purpose: the cases add their version line and the end of the block.
    const std::string header = "#BEGINDICT\r\n\"InfoType\" \"ConfigurationInfo\"\r\n";
    const std::string a = FileBlock(root + "/a.tdoc", "A");
    const std::string b = FileBlock(root + "/b.tdoc", "B");
    struct Case {
        const char* name;
        std::string text;
        bool bigEndian;
        bool mark;
        std::vector<std::string> expected;
    };
    // Entries read before the reading ends are kept: with garbage between two blocks, A stays and
    // B is lost. A refused version is stricter and also drops A, read before the header. With A's
    // end line missing, B's start line is taken for it; the next line is then no block start, so
    // neither B nor C is read. The substr(12) cuts off "#BEGINDICT" and its CR LF, 10 + 2
    // characters, so the case can put a blank line behind a start of its own.
    const Case cases[] = {
        {"little endian with mark", a + b, false, true, {"A", "B"}},
        {"little endian without mark", a + b, false, false, {"A", "B"}},
        {"big endian with mark", a + b, true, true, {"A", "B"}},
        {"blank line between key lines ends the reading",
         "#BEGINDICT\r\n\"InfoType\" \"File\"\r\n\r\n\"PathName\" \"/x\"\r\n#ENDDICT\r\n" + b,
         false,
         true,
         {}},
        {"value on the line after its key ends the reading",
         "#BEGINDICT\r\n\"InfoType\"\r\n\"File\"\r\n#ENDDICT\r\n" + b,
         false,
         true,
         {}},
        {"blank line after the block start is allowed",
         "#BEGINDICT\r\n\r\n" + a.substr(12) + b,
         false,
         true,
         {"A", "B"}},
        {"a missing end consumes the next block start and the reading ends there",
         ReplaceAll(a, "#ENDDICT\r\n", "") + b + FileBlock(root + "/c.tdoc", "C"),
         false,
         true,
         {"A"}},
        {"version 4 discards every entry",
         a + header + "\"Version\" \"4\"\r\n#ENDDICT\r\n" + b,
         false,
         true,
         {}},
        {"version 5 is accepted",
         header + "\"Version\" \"5\"\r\n#ENDDICT\r\n" + a,
         false,
         true,
         {"A"}},
        {"version <CURRENT> is accepted",
         header + "\"Version\" \"<CURRENT>\"\r\n#ENDDICT\r\n" + a,
         false,
         true,
         {"A"}},
        {"no header is accepted", a, false, true, {"A"}},
        {"a block that is not a block ends the reading", a + "garbage\r\n" + b, false, true, {"A"}},
    };
    const std::string configuration = mFolder.Path("db.cfg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::WriteFile(configuration, Utf16(c.text, c.bigEndian, c.mark));
        // New dictionaries for each case keep the entries of one from counting in the next.
        GfmEntryDict entries(5);
        GfmFileInfoDict records(5);
        ReadFileDatabaseConfiguration(Path(configuration), TestKind(), entries, records);
        EXPECT_EQ(NamesOf(entries), c.expected);
    }

    SCOPED_TRACE("a date of <CURRENT> with a relative path is the file's date");
    scratch::WriteFile(configuration,
                       Utf16("#BEGINDICT\r\n\"InfoType\" \"File\"\r\n\"PathName\" \"rel.tdoc\"\r\n"
                             "\"ModificationDate\" \"<CURRENT>\"\r\n\"FileType\" \"tdoc\"\r\n"
                             "#ENDDICT\r\n"
                             "#BEGINDICT\r\n\"InfoType\" \"File\"\r\n\"PathName\" \"" +
                                 root +
                                 "/abs.tdoc\"\r\n"
                                 "\"ModificationDate\" \"<CURRENT>\"\r\n#ENDDICT\r\n",
                             false, true));
    GfmEntryDict entries(5);
    GfmFileInfoDict records(5);
    ReadFileDatabaseConfiguration(Path(configuration), TestKind(), entries, records);
    ASSERT_EQ(entries.Count(), 2);
    // Entries are found by their full path: "rel.tdoc" was resolved against the folder that holds
    // the configuration.
    const GSharedObject<GfmFileBase>* relative = entries.Find(Text(root + "/rel.tdoc"));
    ASSERT_TRUE(relative);
    const GDate& date = static_cast<GfmFileSingle*>(relative->Get())->GetModificationDate();
    EXPECT_EQ(date.GetYear(), 2023);
    // Minute 14 comes from the time set on rel.tdoc, which proves that the date was taken from the
    // file.
    EXPECT_EQ(date.GetMinute(), 14);
    EXPECT_EQ((*relative)->GetFileType(), TestKind());
    // The stored date equals the file's own, so the entry does not count as changed.
    EXPECT_FALSE((*relative)->IsChangedOnDisk());
    const GSharedObject<GfmFileBase>* absolute = entries.Find(Text(root + "/abs.tdoc"));
    ASSERT_TRUE(absolute);
    EXPECT_EQ(static_cast<GfmFileSingle*>(absolute->Get())->GetModificationDate().GetYear(), 1980)
        << "an absolute path keeps <CURRENT>, whose parsing fails quietly";
}

TEST_F(GfmStoredFilesTest, OverlongTokensAndMissingFilesGiveNoEntriesAndNoException) {
    const std::string configuration = mFolder.Path("db.cfg");
    // Puts a valid block before a single run of 3 × 1024 × 1024 characters without a line break.
    // The second part has no mark because it continues the same file.
    scratch::WriteFile(configuration, Utf16(FileBlock("/x/a.tdoc", "A"), false, true) +
                                          Utf16(std::string(3 * 1024 * 1024, 'x'), false, false));
    GfmEntryDict entries(5);
    GfmFileInfoDict records(5);
    EXPECT_NO_THROW(
        ReadFileDatabaseConfiguration(Path(configuration), TestKind(), entries, records));
    // The valid entry in front is gone as well: a token that is too long empties the result
    // instead of leaving part of it.
    EXPECT_EQ(entries.Count(), 0);
    EXPECT_NO_THROW(ReadFileDatabaseConfiguration(Path(mFolder.Path("missing.cfg")), TestKind(),
                                                  entries, records));
    EXPECT_EQ(entries.Count(), 0);
}

TEST_F(GfmStoredFilesTest, LineBreaksInValuesComeBackAsCrLf) {
    const std::string root = mFolder.Path();
    struct Case {
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {"CR LF", "one\r\ntwo"}, {"lone LF", "one\ntwo"}, {"lone CR", "one\rtwo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built in memory only; neither the link file nor its original exists in the folder.
        const GSharedObject<GfmFileLink> link(
            new GfmFileLink(Path(root + "/x.ln_"), Path(root + "/o.tdoc"), TestKind(),
                            Text(c.written), GString(), GString(), GString(), GfmInfoDict(5)));
        GfmRootContext context(Path(root + "/db.cfg"));
        context.mChanged = true;
        GTreeNode node(link.Get());
        ASSERT_TRUE(WriteFileDatabaseConfiguration(context, node));
        GfmEntryDict entries(5);
        GfmFileInfoDict records(5);
        // Reads the file just written, which the next case overwrites.
        ReadFileDatabaseConfiguration(Path(root + "/db.cfg"), TestKind(), entries, records);
        ASSERT_EQ(entries.Count(), 1);
        GString name;
        entries.ValueAt(entries.Next(0))->GetName(name);
        // The three kinds of break all come back as CR LF, so a name with a lone LF or CR differs
        // from the one that was set after a single round trip.
        EXPECT_EQ(Utf8(name), "one\r\ntwo");
    }
}

TEST_F(GfmStoredFilesTest, SortingInformationCases) {
    const std::string sub = mFolder.Path("sub");
    ::mkdir(sub.c_str(), 0755);
    GfmSortingInfoMap map;
    GfmSortingInfo setting;
    // A quote and a backslash have to be escaped in the file, or the names would not come back
    // whole.
    setting.SetOrderList({Text("with \"quote\".tdoc"), Text("back\\slash.tdoc"), Text("plain")});
    map.Set(Path(sub), setting);
    // This folder is never created, whereas "sub" is, so Prune has one setting to drop and one to
    // keep.
    GfmSortingInfo gone;
    gone.SetMode(GfmSortingInfo::kAlphabetic);
    map.Set(Path(mFolder.Path("gone")), gone);
    const std::string path = mFolder.Path("db_SortingInfo.cfg");
    // Runs before Write, so the file holds only the setting of the existing folder.
    map.Prune();
    EXPECT_EQ(map.Count(), 1) << "settings of missing folders are pruned";
    ASSERT_TRUE(map.Write(Path(path)));

    GfmSortingInfoMap back;
    EXPECT_TRUE(back.Read(Path(path)));
    const GfmSortingInfo* read = back.Find(Path(sub));
    // Find answers with a pointer that is null when the path has no setting, so it is checked
    // before use.
    ASSERT_TRUE(read);
    // No mode was set on the written setting: manual is what one with just an order list carries.
    EXPECT_EQ(read->GetMode(), GfmSortingInfo::kManual);
    ASSERT_EQ(read->GetOrderList().GetCount(), 3);
    EXPECT_EQ(Utf8(read->GetOrderList()[0]), "with \"quote\".tdoc");
    EXPECT_EQ(Utf8(read->GetOrderList()[1]), "back\\slash.tdoc");

    struct Case {
        const char* name;
        std::string text;
        // Kept apart from the number of settings because the two can disagree: version 2 answers
        // false and still loads its one setting, so false does not mean that the map is empty.
        bool result;
        int settings;
    };
    const std::string block =
        "#BEGINDICT\r\n\"PathName\" \"" + sub + "\"\r\n\"sortmode\" \"alphabetic\"\r\n#ENDDICT\r\n";
    // The same block loads under a version 1 header, gives nothing without a header, and is
    // dropped when its mode is "random", which also turns the answer to false.
    const Case cases[] = {
        {"version 1",
         "#BEGINDICT\r\n\"InfoType\" \"SortingInfo\"\r\n\"Version\" \"1\"\r\n"
         "#ENDDICT\r\n" +
             block,
         true, 1},
        {"version 2 loads but answers false",
         "#BEGINDICT\r\n\"InfoType\" \"SortingInfo\"\r\n\"Version\" \"2\"\r\n#ENDDICT\r\n" + block,
         false, 1},
        {"unknown sort mode drops the block",
         "#BEGINDICT\r\n\"InfoType\" \"SortingInfo\"\r\n\"Version\" \"1\"\r\n#ENDDICT\r\n" +
             ReplaceAll(block, "alphabetic", "random"),
         false, 0},
        {"no header", block, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::WriteFile(path, Utf16(c.text, false, true));
        // A new map for each case, so that the count covers this text alone.
        GfmSortingInfoMap map2;
        EXPECT_EQ(map2.Read(Path(path)), c.result);
        EXPECT_EQ(map2.Count(), c.settings);
    }
    // The name is worked out from the text of the path, with the suffix going before the
    // extension; no such file needs to exist.
    EXPECT_EQ(Utf8(SortingInfoPathFor(Path("/a/db.cfg")).GetString()), "/a/db_SortingInfo.cfg");
}

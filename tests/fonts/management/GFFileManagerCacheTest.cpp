/*
 * Exercises the cache file in which a GFFileManager keeps its font records between runs. A manager
 * gets the cache path first, takes in old records by ReadCacheStep or FinishCache, and scans its
 * sources; a dirty flag says whether the file has to be written, which WriteCache, OnIdle or the
 * destructor does. The tests compare records as lines of text, check the bytes with a separate
 * Python parser, and feed in old, broken and unwritable caches. Inner scopes matter here, since
 * leaving one runs the destructor and with it a write that is still due.
 */
#include "fonts/management/GFFileManager.h"

#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFKinds.h"
#include "tests/TestTools.h"
#include "tests/fonts/management/FileSourceSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace fonttest;

namespace {

using FFileManagerCacheInfoRef = GFFileManager::InfoRef;

constexpr const char* kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
constexpr const char* kVerticalCMap = "/usr/share/poppler/cMap/Adobe-Japan1/UniJIS-UTF16-V";
// The version block has the form of a record block and stands first in the file. The version 6
// appears again in the parsed output expected below, and the table of refused caches relies on 5
// being another version, so a new version has to be carried through to those places as well.
constexpr const char* kVersionBlock =
    "#BEGINDICT\r\n\"FontInfoCacheVersion\" \"6\"\r\n#ENDDICT\r\n";

// Every fact of a record that the cache keeps, as one line.
std::string FFileManagerCacheDescribe(const GFFileInfoCached& info) {
    std::ostringstream out;
    // The path comes first and ends at a space, because fileOf below cuts the line at its first
    // space to get the path back. Paths with spaces would break that.
    out << Utf8(info.GetPath().GetPathString())
        << " type=" << std::string(info.GetType().Text().Data(), info.GetType().Text().Length());
    for (int32_t i = 0; i < info.GetNames().GetCount(); ++i)
        out << " name=" << Utf8(info.GetNames()[i]);
    GBuffer date;
    info.GetModificationDate().ToPDFString(date);
    // The buffer is copied with its length, so nothing depends on a closing zero byte. Rights are
    // shown as a flag and a value: stated rights of 0 read 1/0, while a leading 0 means that none
    // are stated.
    out << " date=" << std::string(date.Data(), date.Length()) << " cid=" << info.IsCIDFont()
        << " glyphs=" << info.GetGlyphCount() << " index=" << info.GetCollectionIndex()
        << " mode=" << info.GetWritingMode() << " rights=" << info.HasEmbeddingRights() << "/"
        << info.GetEmbeddingRights();
    return out.str();
}

// Per file in index order, its records in list order.
std::vector<std::vector<std::string>> DescribeAll(const GFFileManager& manager) {
    std::vector<std::vector<std::string>> files;
    const GFFileManager::FileIndex& index = manager.GetFileIndex();
    // Files come in the order of the index's slots, so the results of two managers cannot be
    // compared place by place.
    for (int32_t f = index.Next(0); f >= 0; f = index.Next(f + 1)) {
        std::vector<std::string> records;
        for (int32_t i = 0; i < index.ValueAt(f).GetCount(); ++i)
            records.push_back(FFileManagerCacheDescribe(*index.ValueAt(f)[i]));
        files.push_back(records);
    }
    return files;
}

// A folder with DejaVu Sans, the three faces of WenQuanYi Zen Hei and a vertical CMap.
struct CacheScene {
    CacheScene() {
        CopyInto(fonts, "sans.ttf", kDejaVuSans);
        CopyInto(fonts, "zenhei.ttc", kZenHei);
        CopyInto(fonts, "UniJIS-UTF16-V", kVerticalCMap);
    }
    // Declared first because members are initialised in this order: fonts and cache take their
    // paths from scratch, and the constructor body then copies into fonts. The cache lies beside
    // the fonts folder, so a scan of the fonts does not meet it.
    scratch::ScratchFolder scratch;
    const std::string fonts = scratch.Path("fonts");
    const std::string cache = scratch.Path("cache/fonts.cache");
};

// Parses the block form on its own: every line ends in CR LF, each block is BEGINDICT, quoted
// key-value lines, ENDDICT. Prints the number of blocks, then per block its entries sorted.
const char* const kBlockReader = R"PY(
import re, sys
data = open(sys.argv[1], 'rb').read()
text = data.decode('utf-8')
assert text.endswith('\r\n'), 'last line without CR LF'
lines = text[:-2].split('\r\n')
assert all('\r' not in l and '\n' not in l for l in lines), 'bare line break'
entry = re.compile(r'^"((?:[^"\\]|\\.)*)" "((?:[^"\\]|\\.)*)"$')
blocks, current = [], None
for line in lines:
    if line == '#BEGINDICT':
        assert current is None; current = {}
    elif line == '#ENDDICT':
        blocks.append(current); current = None
    else:
        m = entry.match(line); assert m, 'bad line %r' % line
        current[m.group(1)] = m.group(2)
assert current is None, 'unclosed block'
print(len(blocks))
for b in blocks:
    print(' '.join('%s=%s' % (k, b[k]) for k in sorted(b) if k != 'ModDate'))
)PY";

TEST(GFFileManagerCacheTest, RecordsSurviveAWriteAndARead) {
    QZV_NEED_TOOLS("python3", "fc-query");
    CacheScene scene;
    std::vector<std::vector<std::string>> written;
    size_t recordCount = 0;
    {
        GFFileManager manager;
        // False means that no usable cache was found; here the file does not exist yet. The path
        // is still kept for the later write.
        EXPECT_FALSE(manager.SetCachePath(GPathName(scene.cache.c_str())));
        manager.AddFolder(GPathName(scene.fonts.c_str()));
        manager.FinishAll();
        written = DescribeAll(manager);
        ASSERT_EQ(written.size(), 3u);
        for (const auto& records : written)
            recordCount += records.size();
        // One record for DejaVu Sans, three for the faces of the collection and one for the CMap.
        ASSERT_EQ(recordCount, 5u);
        EXPECT_TRUE(manager.IsDirty());
        EXPECT_TRUE(manager.WriteCache());
        EXPECT_FALSE(manager.IsDirty());
    }

    const std::string bytes = ReadWholeFile(scene.cache);
    EXPECT_EQ(bytes.substr(0, std::string(kVersionBlock).size()), kVersionBlock);
    std::istringstream parsed(Python(kBlockReader, "'" + scene.cache + "'"));
    std::string line;
    std::getline(parsed, line);
    // Five records and the version block make six.
    EXPECT_EQ(line, std::to_string(recordCount + 1));
    std::getline(parsed, line);
    EXPECT_EQ(line, "FontInfoCacheVersion=6");
    std::vector<std::string> blocks;
    // A space on both sides lets an entry match as a whole only: CollectionIndex=1 must not be
    // found in CollectionIndex=10.
    while (std::getline(parsed, line))
        blocks.push_back(" " + line + " ");
    // The entries must stand together in one block; accepting them spread over several would hide
    // records that were mixed up.
    const auto hasBlockWith = [&blocks](const std::vector<std::string>& entries) {
        for (const std::string& block : blocks) {
            bool all = true;
            for (const std::string& entry : entries)
                all = all && block.find(" " + entry + " ") != std::string::npos;
            if (all)
                return true;
        }
        return false;
    };
    // Facts from the files themselves: the collection's faces and the CMap's writing mode.
    const std::map<int, std::string> faces = FcQueryNames(kZenHei);
    EXPECT_EQ(faces.size(), 3u);
    for (const auto& [index, name] : faces) {
        EXPECT_TRUE(hasBlockWith({"CollectionIndex=" + std::to_string(index),
                                  "File=" + scene.fonts + "/zenhei.ttc", "Name0=" + name}))
            << name;
    }
    EXPECT_TRUE(hasBlockWith({"File=" + scene.fonts + "/UniJIS-UTF16-V", "Name0=UniJIS-UTF16-V",
                              "WritingMode=Vertical"}));
    EXPECT_TRUE(hasBlockWith(
        {"File=" + scene.fonts + "/sans.ttf", "Name0=" + FcQueryNames(kDejaVuSans).at(0)}));

    // This manager gets no source at first, so what it holds can come from the cache file alone.
    GFFileManager reader;
    ASSERT_TRUE(reader.SetCachePath(GPathName(scene.cache.c_str())));
    reader.FinishCache();
    EXPECT_FALSE(reader.IsDirty());
    std::vector<std::vector<std::string>> read = DescribeAll(reader);
    ASSERT_EQ(read.size(), written.size());
    // The index is a hash table: files come back in any order, so they are matched by path.
    const auto fileOf = [](const std::vector<std::string>& records) {
        return records.empty() ? std::string() : records.front().substr(0, records.front().find(' '));
    };
    std::map<std::string, std::vector<std::string>> readByFile;
    for (const auto& records : read)
        readByFile[fileOf(records)] = records;
    // Two places with the same path would have merged into one key, so equal sizes prove that the
    // paths are unique.
    ASSERT_EQ(readByFile.size(), read.size());
    for (const auto& records : written) {
        // Written last to first, appended as read: the order of a file's records turns round.
        std::vector<std::string> expected(records.rbegin(), records.rend());
        // A path that was not read gives an empty list from operator[], which then fails the
        // comparison.
        EXPECT_EQ(readByFile[fileOf(records)], expected) << fileOf(records);
    }
    // Not usable until a source reports the file; then it stands without being reopened.
    const std::string sansName = FcQueryNames(kDejaVuSans).at(0);
    const FFileManagerCacheInfoRef cached =
        (*reader.GetFileIndex().Find(GPathName((scene.fonts + "/sans.ttf").c_str())))[0];
    EXPECT_FALSE(cached->IsUsable());
    reader.AddFolder(GPathName(scene.fonts.c_str()));
    const FFileManagerCacheInfoRef found = Find(reader, sansName, GFKinds::Font());
    // cached keeps its object alive, so an equal address proves that this is the same record and
    // not a new one in its place.
    EXPECT_EQ(found.Get(), cached.Get());
    // A scan that makes records raises the flag, as the first manager showed; it stays down here
    // because the cached records were taken over.
    EXPECT_FALSE(reader.IsDirty());
    EXPECT_EQ(DescribeAll(reader).size(), written.size());
}

TEST(GFFileManagerCacheTest, FilesThatAreNoCacheOfThisVersionAreReplaced) {
    struct Case {
        const char* name;
        std::string content;
    };
    // A cache is taken or refused by its first block: the two rows with /gone.ttf hold a
    // well-formed record block, but without version 6 in front of it the record must not be used.
    const Case cases[] = {
        {"older version", "#BEGINDICT\r\n\"FontInfoCacheVersion\" \"5\"\r\n#ENDDICT\r\n"
                          "#BEGINDICT\r\n\"File\" \"/gone.ttf\"\r\n#ENDDICT\r\n"},
        {"no version block", "#BEGINDICT\r\n\"File\" \"/gone.ttf\"\r\n#ENDDICT\r\n"},
        {"not block text", "\x89PNG\r\n\x1a\n"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder scratch;
        const std::string cache = scratch.Path("fonts.cache");
        scratch::WriteFile(cache, c.content);
        {
            GFFileManager manager;
            EXPECT_FALSE(manager.SetCachePath(GPathName(cache.c_str())));
            manager.FinishCache();
            EXPECT_EQ(manager.GetFileIndex().Count(), 0);
            // Dirty without a single record, because the refused file has to be replaced.
            EXPECT_TRUE(manager.IsDirty());
        }
        // The manager has been destroyed by now and has written its empty index, which is the
        // version block alone.
        EXPECT_EQ(ReadWholeFile(cache), kVersionBlock);
    }
}

TEST(GFFileManagerCacheTest, ReadingStopsAtTheFirstBadBlockOrAFailingReader) {
    const std::string good = "#BEGINDICT\r\n\"File\" \"/a.ttf\"\r\n\"Name0\" \"A\"\r\n#ENDDICT\r\n";
    struct Case {
        const char* name;
        std::string tail;
        bool dirty; // the file must be written again
    };
    // In each row the tail follows one good block. A tail that merely does not parse ends the
    // reading and leaves the flag down; one that makes the reader throw, here with 5242880
    // characters in a value, raises it.
    const Case cases[] = {
        {"clean end", "", false},
        {"truncated block", "#BEGINDICT\r\n\"File\" \"/b.t", false},
        {"block without its start", "\"File\" \"/b.ttf\"\r\n#ENDDICT\r\n" + good, false},
        // A value beyond the reader's limit makes it throw.
        {"oversized value",
         "#BEGINDICT\r\n\"File\" \"" + std::string(5 * 1024 * 1024, 'x') + "\"\r\n#ENDDICT\r\n" +
             good,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch::ScratchFolder scratch;
        const std::string cache = scratch.Path("fonts.cache");
        scratch::WriteFile(cache, kVersionBlock + good + c.tail);
        GFFileManager manager;
        ASSERT_TRUE(manager.SetCachePath(GPathName(cache.c_str())));
        // This step takes the good block; SetCachePath has dealt with the version block already.
        EXPECT_TRUE(manager.ReadCacheStep());
        int32_t steps = 0;
        // The limit of 10 stops a reader that fails to report its end. At most one more step may
        // answer true, and after that the answer has to stay false.
        while (manager.ReadCacheStep() && steps < 10)
            ++steps;
        EXPECT_LE(steps, 1);
        EXPECT_FALSE(manager.ReadCacheStep());
        // The record read before the bad part is kept in every row.
        EXPECT_EQ(manager.GetFileIndex().Count(), 1);
        EXPECT_EQ(manager.IsDirty(), c.dirty);
        // Idle time ends: nothing to read or scan, and the write (when due) succeeds.
        EXPECT_FALSE(manager.OnIdle());
        EXPECT_FALSE(manager.IsDirty());
    }
}

TEST(GFFileManagerCacheTest, AnUnwritableCacheKeepsTheManagerAtWork) {
    scratch::ScratchFolder scratch;
    // A plain file in the place of a folder makes the cache path impossible to create for any
    // user, whereas removed write permission would not stop root.
    scratch::WriteFile(scratch.Path("plain"), "a file, not a folder");
    const std::string sans = CopyInto(scratch.Path("fonts"), "sans.ttf", kDejaVuSans);
    GFFileManager manager;
    manager.SetCachePath(GPathName(scratch.Path("plain/fonts.cache").c_str()));
    manager.AddIterator(new ListSource({sans}));
    // With the scan done, the failing write is the one task left, so the answers of OnIdle below
    // depend on it.
    manager.FinishAll();
    EXPECT_TRUE(manager.IsDirty());
    // Repeated because a failed attempt must not lower the flag: OnIdle has to answer true,
    // meaning that work is left, each time.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(manager.WriteCache());
        EXPECT_TRUE(manager.OnIdle());
        EXPECT_TRUE(manager.IsDirty());
    }
}

TEST(GFFileManagerCacheTest, TheCacheFileIsNeverExaminedAsAFont) {
    CacheScene scene;
    // A cache inside the scanned folder, and the folder given as the cache itself.
    const std::string cache = scene.fonts + "/fonts.cache";
    {
        // This manager is there to leave a cache in the scanned folder when its destructor runs.
        GFFileManager manager;
        manager.SetCachePath(GPathName(cache.c_str()));
        manager.AddFolder(GPathName(scene.fonts.c_str()));
        manager.FinishAll();
    }
    ASSERT_TRUE(scratch::Exists(cache));
    {
        GFFileManager manager;
        manager.SetCachePath(GPathName(cache.c_str()));
        manager.FinishCache();
        manager.AddFolder(GPathName(scene.fonts.c_str()));
        // The cache file is offered twice, by the folder and by name, and has to be passed over
        // both times.
        manager.AddIterator(new ListSource({cache}));
        manager.FinishAll();
        EXPECT_EQ(manager.GetFileIndex().Find(GPathName(cache.c_str())), nullptr);
        EXPECT_EQ(manager.GetFileIndex().Count(), 3);
    }
    {
        GFFileManager manager;
        // With the folder itself as the cache path, the files inside it are passed over as well.
        manager.SetCachePath(GPathName(scene.fonts.c_str()));
        manager.AddFolder(GPathName(scene.fonts.c_str()));
        manager.FinishAll();
        EXPECT_EQ(manager.GetFileIndex().Count(), 0);
    }
}

TEST(GFFileManagerCacheTest, TheDestructorWritesWhatItHoldsAtOnce) {
    CacheScene scene;
    {
        GFFileManager manager;
        manager.SetCachePath(GPathName(scene.cache.c_str()));
        manager.AddFolder(GPathName(scene.fonts.c_str()));
        manager.FinishAll();
        // FinishAll scans but does not write, so the file found after the scope comes from the
        // destructor.
        ASSERT_FALSE(scratch::Exists(scene.cache));
    }
    ASSERT_TRUE(scratch::Exists(scene.cache));
    {
        // Destroyed dirty after one block: the rest of the file is lost, what it holds stays.
        GFFileManager manager;
        ASSERT_TRUE(manager.SetCachePath(GPathName(scene.cache.c_str())));
        EXPECT_TRUE(manager.ReadCacheStep());
        // A file the cache does not know: a record made by scanning.
        const std::string serif = CopyInto(scene.scratch.Path("more"), "serif.ttf", kDejaVuSerif);
        manager.AddIterator(new ListSource({serif}));
        // ScanStep works through the sources and leaves the cache where it stopped; finishing the
        // cache here would bring in the other records and spoil the count of 2.
        while (manager.ScanStep()) {
        }
    }
    GFFileManager manager;
    ASSERT_TRUE(manager.SetCachePath(GPathName(scene.cache.c_str())));
    manager.FinishCache();
    int32_t records = 0;
    for (int32_t f = manager.GetFileIndex().Next(0); f >= 0; f = manager.GetFileIndex().Next(f + 1))
        records += manager.GetFileIndex().ValueAt(f).GetCount();
    // One record from the single cache block and one from the serif file. Records are counted, not
    // files, and a block holds one record, so the result does not depend on which block stood
    // first.
    EXPECT_EQ(records, 2);
}

} // namespace

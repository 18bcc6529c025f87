// The repair scan over every file of the corpus, against the cross-reference table that qpdf
// reads or, for damaged files, rebuilds itself (qpdf --show-xref). A file whose table qpdf had
// to rebuild is exactly the case the scan exists for.
#include "pdf/native/GANativeRepairScanner.h"

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/QpdfXRefListing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct QpdfEntry {
    bool mCompressed;
    int64_t mValue;
};

struct QpdfTable {
    bool mRebuilt = false;
    std::map<std::pair<uint32_t, uint16_t>, QpdfEntry> mEntries;
};

QpdfTable ReadQpdfTable(const std::string& path) {
    QpdfTable table;
    std::string output;
    // qpdf's answer about the corpus file from the reference cache; its status tells nothing here.
    qpdfxref::ShowXref(path, output);
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("WARNING", 0) == 0 && line.find("reconstruct") != std::string::npos)
            table.mRebuilt = true;
        unsigned number = 0;
        unsigned generation = 0;
        long long value = 0;
        long long index = 0;
        if (std::sscanf(line.c_str(), "%u/%u: uncompressed; offset = %lld", &number, &generation,
                        &value) == 3)
            table.mEntries[{number, uint16_t(generation)}] = {false, value};
        else if (std::sscanf(line.c_str(), "%u/%u: compressed; stream = %lld, index = %lld",
                             &number, &generation, &value, &index) == 4)
            table.mEntries[{number, uint16_t(generation)}] = {true, value};
    }
    return table;
}

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"pdfjs", "qpdf"}) {
        const std::string dir = testtools::CorpusPath(folder);
        DIR* handle = opendir(dir.c_str());
        if (!handle)
            continue;
        while (const dirent* entry = readdir(handle)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0)
                files.push_back(dir + "/" + name);
        }
        closedir(handle);
    }
    return files;
}

// How many of qpdf's entries our table holds alike: an uncompressed entry at the same offset,
// a compressed one in the same object stream.
int CountAgreeing(GAXRefOriginal& table, const QpdfTable& qpdf) {
    int agreeing = 0;
    for (const auto& [reference, expected] : qpdf.mEntries) {
        GAObjectId id;
        id.mRefWord = reference.first;
        id.mGeneration = reference.second;
        const GAXRefOriginal::Entry* entry = table.FindEntry(id);
        if (!entry || (entry->mFlags & GAXRefOriginal::Entry::kInUse) == 0)
            continue;
        const bool compressed = (entry->mFlags & GAXRefOriginal::Entry::kCompressed) != 0;
        if (compressed == expected.mCompressed && entry->mValue == expected.mValue)
            ++agreeing;
    }
    return agreeing;
}

} // namespace

TEST(GANativeRepairScannerCorpusTest, RebuildsTheTablesQpdfReads) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const std::vector<std::string> files = CorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "the corpus is not present";

    int scanned = 0;
    int refused = 0;
    int rebuiltByQpdf = 0;
    int rebuiltAgreeing = 0;
    int filesAgreeing = 0;
    int filesCompared = 0;
    long long entries = 0;
    long long entriesAgreeing = 0;
    std::map<int32_t, int> refusals;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const QpdfTable qpdf = ReadQpdfTable(path);
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<GAXRefOriginal> table;
        try {
            GANativePDFFile file{GPathName(GString(path.c_str()))};
            GANativeRepairScanner scanner(nullptr, &file);
            table = scanner.BuildXRef();
            ASSERT_TRUE(table);
            ++scanned;
            if (!qpdf.mEntries.empty()) {
                const int agreeing = CountAgreeing(*table, qpdf);
                ++filesCompared;
                entries += static_cast<long long>(qpdf.mEntries.size());
                entriesAgreeing += agreeing;
                const bool all = agreeing == static_cast<int>(qpdf.mEntries.size());
                filesAgreeing += all ? 1 : 0;
                if (qpdf.mRebuilt) {
                    ++rebuiltByQpdf;
                    rebuiltAgreeing += all ? 1 : 0;
                }
            }
        } catch (const GException& e) {
            ++refused;
            ++refusals[e.GetErrorId()];
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 30.0) << "the repair takes too long";
    }
    std::printf("repair scan: %zu files, %d rebuilt, %d refused", files.size(), scanned, refused);
    for (const auto& [id, count] : refusals)
        std::printf(" [%d x%d]", id, count);
    std::printf("\nagreement with qpdf: %d of %d files (%lld of %lld entries); of the %d files "
                "qpdf rebuilt itself, %d agree\n",
                filesAgreeing, filesCompared, entriesAgreeing, entries, rebuiltByQpdf,
                rebuiltAgreeing);
    // Where the two disagree it is mostly over objects of encrypted object streams, which the
    // scan cannot read before the security handler exists, and over tables whose offsets are
    // a byte off, which qpdf takes as written and the scan corrects.
    EXPECT_GE(entriesAgreeing * 100, entries * 98);
    EXPECT_GE(rebuiltAgreeing * 10, rebuiltByQpdf * 9);
}

// How the corpus shards share out the files of a list: every file falls into exactly one share,
// the shares balance by the files' weights (sizes and objects), and every process keeps its share
// in the list's order.
#include "tests/CorpusShard.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace corpusshardtest {

struct ShareCase {
    const char* name;
    std::vector<uint64_t> weights;
    size_t count;
};

TEST(CorpusShardTest, EveryFileFallsIntoOneShareAndTheSharesBalance) {
    const std::vector<ShareCase> cases = {
        {"no files", {}, 4},
        {"one share", {10, 20, 30}, 1},
        {"more shares than files", {5, 500000, 7}, 8},
        {"three large files among small ones",
         {1000, 3000000, 2000, 2400000, 500, 1900000, 800, 1500000, 40000, 900, 60000, 7000},
         4},
        {"all of one size", std::vector<uint64_t>(50, 4096), 16},
        {"falling weights", {900000, 800000, 700000, 600000, 500000, 400000, 300000, 200000}, 3},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<size_t> share = corpusshard::ShareOf(c.weights, c.count);
        ASSERT_EQ(share.size(), c.weights.size());
        std::vector<uint64_t> load(c.count, 0);
        uint64_t total = 0;
        uint64_t heaviest = 0;
        for (size_t i = 0; i < share.size(); ++i) {
            ASSERT_LT(share[i], c.count) << "file " << i;
            load[share[i]] += c.weights[i];
            total += c.weights[i];
            heaviest = std::max(heaviest, c.weights[i]);
        }
        // Dealt largest first to the lightest share, no share exceeds the mean by more than one
        // file.
        const uint64_t most = *std::max_element(load.begin(), load.end());
        EXPECT_LE(most * c.count, total + heaviest * c.count);
    }
}

TEST(CorpusShardTest, TheLargestFilesGoToSharesOfTheirOwn) {
    // Three files of megabytes at places a turn of four shares would give to one share.
    std::vector<uint64_t> weights(40, 50000);
    weights[3] = 3000000;
    weights[7] = 2400000;
    weights[11] = 1900000;
    const std::vector<size_t> share = corpusshard::ShareOf(weights, 4);
    EXPECT_NE(share[3], share[7]);
    EXPECT_NE(share[3], share[11]);
    EXPECT_NE(share[7], share[11]);
    // The fourth share takes most of the small files.
    EXPECT_GT(std::count(share.begin(), share.end(), share[0]), 10);
}

TEST(CorpusShardTest, TheShareOfAFileHeavierThanAShareHoldsOthersToo) {
    std::vector<uint64_t> weights(100, 50000);
    weights[40] = 10000000;
    const std::vector<size_t> share = corpusshard::ShareOf(weights, 4);
    const auto together = std::count(share.begin(), share.end(), share[40]);
    EXPECT_GE(together, 5);
    // The others share out the rest alike.
    for (size_t index = 0; index < 4; ++index) {
        if (index != share[40]) {
            EXPECT_GE(std::count(share.begin(), share.end(), index), 25) << "share " << index;
        }
    }
}

TEST(CorpusShardTest, FilesOfOneSizeAreDealtInTurn) {
    const std::vector<size_t> share = corpusshard::ShareOf(std::vector<uint64_t>(11, 100), 4);
    for (size_t i = 0; i < share.size(); ++i)
        EXPECT_EQ(share[i], i % 4) << "file " << i;
}

std::string WriteFile(scratch::ScratchFolder& folder, const std::string& name,
                      const std::string& bytes) {
    const std::string path = folder.Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(CorpusShardTest, AFileCountsTheObjectsItsTrailerOrCrossReferenceStreamGives) {
    scratch::ScratchFolder folder;
    const std::string body = "%PDF-1.7\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    struct Case {
        const char* name;
        std::string bytes;
        uint64_t objects;
    };
    // A cross-reference stream whose data runs past the last 4 KB of the file.
    const std::string stream = "2 0 obj\n<< /Type /XRef /Size 65563 /W [1 2 1] /Length 9000 >>"
                               "\nstream\n" +
                               std::string(9000, 'x') + "\nendstream\nendobj\n";
    const std::vector<Case> cases = {
        {"trailer", body + "xref\n0 2\ntrailer\n<< /Root 1 0 R /Size 2 >>\nstartxref\n9\n%%EOF\n",
         2},
        {"an update's trailer last",
         body + "trailer\n<< /Size 5 >>\n" + body + "trailer\n<< /Size 1234 /Prev 9 >>\n%%EOF",
         1234},
        {"cross-reference stream",
         body + stream + "startxref\n" + std::to_string(body.size()) + "\n%%EOF\n", 65563},
        {"startxref past the end", body + "startxref\n99999999\n%%EOF\n", 0},
        {"no trailer", body, 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile(folder, "case.pdf", c.bytes);
        EXPECT_EQ(corpusshard::ObjectCount(path), c.objects);
        EXPECT_EQ(corpusshard::FileWeight(path), c.bytes.size() +
                                                     corpusshard::kObjectWeight * c.objects +
                                                     corpusshard::kFileWeight);
    }
    EXPECT_EQ(corpusshard::ObjectCount(folder.Path("missing.pdf")), 0u);
    EXPECT_EQ(corpusshard::FileWeight(folder.Path("missing.pdf")), 0u);
}

// Sets QZV_CORPUS_SHARD for the test's life.
class ShardVariable {
public:
    explicit ShardVariable(const std::string& value) {
        if (const char* old = std::getenv("QZV_CORPUS_SHARD"))
            mOld = old, mHad = true;
        ::setenv("QZV_CORPUS_SHARD", value.c_str(), 1);
    }
    ~ShardVariable() {
        if (mHad)
            ::setenv("QZV_CORPUS_SHARD", mOld.c_str(), 1);
        else
            ::unsetenv("QZV_CORPUS_SHARD");
    }

private:
    std::string mOld;
    bool mHad = false;
};

TEST(CorpusShardTest, TheProcessesKeepTheirSharesInTheListsOrder) {
    scratch::ScratchFolder folder;
    std::vector<std::string> files;
    const std::vector<size_t> sizes = {70000, 10, 300000, 5000, 5000, 0, 120000, 64, 90000};
    for (size_t i = 0; i < sizes.size(); ++i) {
        files.push_back(folder.Path("f" + std::to_string(i) + ".pdf"));
        std::ofstream(files.back(), std::ios::binary) << std::string(sizes[i], 'x');
    }
    // A file that is not there weighs nothing and still has its share.
    files.push_back(folder.Path("missing.pdf"));
    constexpr size_t kCount = 3;
    std::vector<std::string> all;
    for (size_t index = 0; index < kCount; ++index) {
        const ShardVariable variable(std::to_string(index) + "/" + std::to_string(kCount));
        std::vector<std::string> kept = files;
        corpusshard::KeepShare(kept);
        EXPECT_FALSE(kept.empty()) << "share " << index;
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(),
                                   [&](const std::string& a, const std::string& b) {
                                       return std::find(files.begin(), files.end(), a) <
                                              std::find(files.begin(), files.end(), b);
                                   }))
            << "share " << index;
        all.insert(all.end(), kept.begin(), kept.end());
    }
    std::sort(all.begin(), all.end());
    std::vector<std::string> expected = files;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

} // namespace corpusshardtest

// The open-document hook: empty as this program leaves it, and an installed checker asked with
// the path a user hands it.
#include "actiontool/GOVOpenDocumentChecker.h"

#include "core/files/GPathName.h"

#include <gtest/gtest.h>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govopendocumentcheckertest {

struct OneOpenFile : GOVOpenDocumentChecker {
    explicit OneOpenFile(const GPathName& open) : mOpen(open) {}
    bool IsOpen(const GPathName& path) override {
        asked.push_back(path);
        return path == mOpen;
    }
    GPathName mOpen;
    std::vector<GPathName> asked;
};

// How a user of the hook decides: a missing checker lets every file be used.
bool MayUse(const GPathName& path) {
    GOVOpenDocumentChecker* checker = GOVOpenDocumentChecker::Instance();
    return checker == nullptr || !checker->IsOpen(path);
}

TEST(GOVOpenDocumentCheckerTest, NothingIsInstalledSoEveryFileMayBeUsed) {
    EXPECT_EQ(GOVOpenDocumentChecker::Instance(), nullptr);
    EXPECT_TRUE(MayUse(GPathName(QZV_SOURCE_DIR "/CMakeLists.txt")));
}

TEST(GOVOpenDocumentCheckerTest, InstalledCheckerIsAskedWithThePath) {
    const GPathName open(QZV_SOURCE_DIR "/CMakeLists.txt");
    const GPathName other(QZV_SOURCE_DIR "/README.md");
    OneOpenFile checker(open);
    GOVOpenDocumentChecker::SetInstance(&checker);
    EXPECT_EQ(GOVOpenDocumentChecker::Instance(), &checker);
    EXPECT_FALSE(MayUse(open));
    EXPECT_TRUE(MayUse(other));
    ASSERT_EQ(checker.asked.size(), 2u);
    EXPECT_TRUE(checker.asked[0] == open);
    EXPECT_TRUE(checker.asked[1] == other);
    GOVOpenDocumentChecker::SetInstance(nullptr);
    EXPECT_EQ(GOVOpenDocumentChecker::Instance(), nullptr);
}

} // namespace govopendocumentcheckertest

/*
 * Checks how equal objects of a small PDF are folded together before a save. The fixture writes
 * and opens the file, then fills a GASaveInfoTable by hand with one record per object: its own id,
 * a content hash and the references it makes. Each test hands that table to the factory and reads
 * the results back from the same records. Object numbers tie everything together, so the object
 * list, the special cases in SetUp and the expected pairs must change together.
 */
#include "pdf/native/GANativeObjectFactory.h"

#include "pdf/native/GADocNativeImp.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/native/GASaveInfo.h"
#include "pdf/native/GASaveInfoTable.h"
#include "pdf/objects/GADoc.h"
#include "tests/pdf/native/NativeDocFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Objects 1 to 22 of a small file, each with a role in the merge.
std::vector<std::string> MergeObjects() {
    // Descriptors 7 and 8 point at the same font file 9, so they are equal as written. Fonts 5 and
    // 6 name different descriptors and become equal only when 7 and 8 count as one object.
    const std::string descriptor = "<< /Type /FontDescriptor /FontName /X /FontFile 9 0 R >>";
    const std::string page = "<< /Type /Page /Resources << /Font << /F 5 0 R >> >> >>";
    const std::string annot = "<< /Type /Annot /Subtype /FileAttachment /Rect [0 0 1 1] >>";
    const std::string trapNet = "<< /Subtype /TrapNet /Rect [0 0 1 1] >>";
    return {
        "<< /Type /Catalog /Pages 2 0 R >>",                       // 1
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",         // 2
        page,                                                      // 3
        page,                                                      // 4 never merged
        "<< /Type /Font /Subtype /Type1 /FontDescriptor 7 0 R >>", // 5
        "<< /Type /Font /Subtype /Type1 /FontDescriptor 8 0 R >>", // 6 merges into 5
        descriptor,                                                // 7
        descriptor,                                                // 8 merges into 7
        "<< /Length 5 >>\nstream\nhello\nendstream",               // 9
        annot,                                                     // 10
        annot,                                                     // 11 never merged
        "/Page",                                                   // 12
        "<< /Type 12 0 R /Same true >>",                           // 13
        "<< /Type 12 0 R /Same true >>",                           // 14 never merged
        "<< /Next 16 0 R /V 1 >>",                                 // 15 cycle
        "<< /Next 15 0 R /V 1 >>",                                 // 16 cycle
        "<< /K (x) >>",                                            // 17 merges into 18
        "<< /K (x) >>",                                            // 18 keep mark
        "<< /A 1 >>",                                              // 19 forced hash
        "<< /A 2 >>",                                              // 20 forced hash
        "<< /A 2 >>",                                              // 21 merges into 20
        trapNet,                                                   // 22
        trapNet,                                                   // 23 never merged
        "<< /Length 5 >>\nstream\nhello\nendstream",               // 24 merges into 9
        "<< /Length 5 >>\nstream\nHELLO\nendstream",               // 25 differs
    };
}

// Shared by objects 19, 20 and 21, so that an equal hash alone cannot justify a merge: 19 holds /A
// 1 and must stay apart, while 20 and 21 both hold /A 2 and merge.
constexpr uint32_t kForcedHash = 0x1234567u;

class MergeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        nativedoc::PdfShape shape;
        shape.objects = MergeObjects();
        mDoc = GADoc(new GADocNativeImp(mFiles.Write("m.pdf", nativedoc::MakePdf(shape)), GBuffer(),
                                        false, false));
        mDoc.GetDocImp()->Open();
        mFactory = static_cast<GANativeObjectFactory*>(mDoc.GetObjectFactory());
        for (uint32_t n = 1; n <= shape.objects.size(); ++n) {
            const GAObjectId id{n, 0};
            const GAObject object = mFactory->GetObject(id);
            GADuplicateHasher hasher;
            GAObjectNativeImp::FromObject(object.GetImp())->HashInto(hasher);
            GASaveInfo info;
            info.mNewId = id;
            info.mHash = (n >= 19 && n <= 21) ? kForcedHash : hasher.GetSeed();
            info.mReferences = hasher.GetReferences();
            info.mFirstPass = n == 18 ? 1 : 0;
            mTable.Insert(id, info);
        }
    }
    void TearDown() override { mDoc.Close(); }

    // Dereferences the lookup unchecked, so n must be a number SetUp inserted. The result refers
    // to the live record and shows what a later factory call writes there.
    const GASaveInfo& Info(uint32_t n) { return *mTable.Find(GAObjectId{n, 0}); }

    nativedoc::Files mFiles;
    GADoc mDoc;
    GANativeObjectFactory* mFactory = nullptr;
    GASaveInfoTable mTable;
};

TEST_F(MergeFixture, EqualObjectsMergeAndTheRulesHold) {
    mFactory->MergeEquivalentObjects(mTable);
    // Which of two equal objects is kept follows the table's order; the keep mark decides 17/18.
    const std::vector<std::pair<uint32_t, uint32_t>> pairs = {{5, 6}, {7, 8}, {9, 24}, {20, 21}};
    std::map<uint32_t, uint32_t> mergedInto = {{17, 18}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.first);
        // One of the two must be gone and the other kept; the map then names the survivor that the
        // loop below expects as the new id.
        ASSERT_NE(Info(pair.first).mMerged, Info(pair.second).mMerged);
        if (Info(pair.first).mMerged)
            mergedInto[pair.first] = pair.second;
        else
            mergedInto[pair.second] = pair.first;
    }
    for (uint32_t n = 1; n <= MergeObjects().size(); ++n) {
        SCOPED_TRACE(n);
        const auto merged = mergedInto.find(n);
        if (merged == mergedInto.end()) {
            EXPECT_EQ(Info(n).mMerged, 0);
            // The reference word can carry flag bits besides the number, so the mask isolates the
            // number.
            EXPECT_EQ(Info(n).mNewId.mRefWord & GAObjectId::kNumberMask, n);
        } else {
            EXPECT_EQ(Info(n).mMerged, 1);
            EXPECT_EQ(Info(n).mNewId.mRefWord & GAObjectId::kNumberMask, merged->second);
        }
    }
}

TEST_F(MergeFixture, HashesBecomeFinalOutsideCycles) {
    // Copied by value, since Info returns the live record and finalizing overwrites its hash.
    const uint32_t ownHashOf5 = Info(5).mHash;
    mFactory->FinalizeContentHashes(mTable);
    for (uint32_t n : {1u, 2u, 3u, 5u, 6u, 7u, 8u, 13u})
        EXPECT_EQ(Info(n).mReferences.GetCount(), 0) << n;
    // 15 and 16 refer to each other, so neither can be resolved first and their references stay
    // listed.
    EXPECT_NE(Info(15).mReferences.GetCount(), 0);
    EXPECT_NE(Info(16).mReferences.GetCount(), 0);
    EXPECT_NE(Info(5).mHash, ownHashOf5);
    // 5 and 6 refer to 7 and 8, different numbers with equal content; their hashes agree only if
    // the target's hash goes in and not its number.
    EXPECT_EQ(Info(5).mHash, Info(6).mHash);
    EXPECT_EQ(Info(7).mHash, Info(8).mHash);
}

// An object the save already leaves out is no place to send references.
TEST_F(MergeFixture, UnwrittenObjectsTakeNoPart) {
    // Without this mark 7 and 8 would merge, as the first test shows. With it 8 must keep its own
    // number, and 7 is not redirected either.
    mTable.Find(GAObjectId{7, 0})->mMerged = 1;
    mFactory->MergeEquivalentObjects(mTable);
    EXPECT_EQ(Info(8).mMerged, 0);
    EXPECT_EQ(Info(8).mNewId.mRefWord & GAObjectId::kNumberMask, 8u);
    EXPECT_EQ(Info(7).mNewId.mRefWord & GAObjectId::kNumberMask, 7u);
}

} // namespace

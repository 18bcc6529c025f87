#include "core/containers/GSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// A string-like key owning its bytes on the heap, hashed by FNV-1a; short texts over a small
// alphabet make many equal homes.
class TextKey {
public:
    explicit TextKey(const std::string& text)
        : mLength(static_cast<int32_t>(text.size())), mBytes(new char[text.size() + 1]) {
        std::memcpy(mBytes, text.c_str(), text.size() + 1);
    }
    TextKey(const TextKey& other) : TextKey(std::string(other.mBytes, other.mLength)) {}
    TextKey& operator=(const TextKey&) = delete;
    ~TextKey() { delete[] mBytes; }

    uint32_t Hash() const {
        uint32_t h = 2166136261u;
        for (int32_t i = 0; i < mLength; ++i)
            h = (h ^ static_cast<unsigned char>(mBytes[i])) * 16777619u;
        return h;
    }
    bool operator==(const TextKey& other) const {
        return mLength == other.mLength && std::memcmp(mBytes, other.mBytes, mLength) == 0;
    }
    std::string Text() const { return std::string(mBytes, mLength); }

private:
    int32_t mLength;
    char* mBytes;
};

using GSetTest = ::testing::Test;

TEST_F(GSetTest, AddingAPresentKeyChangesNothing) {
    GSet<int32_t> set;
    EXPECT_TRUE(set.Add(3));
    EXPECT_TRUE(set.Add(10));
    EXPECT_FALSE(set.Add(10));
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.FindIndex(10), 4);
    EXPECT_TRUE(set.Contains(3));
    EXPECT_FALSE(set.Contains(17));

    EXPECT_TRUE(set.Remove(3));
    EXPECT_FALSE(set.Remove(3));
    EXPECT_TRUE(set.Contains(10));
    EXPECT_TRUE(set.CheckInvariants());
}

TEST_F(GSetTest, GrowsAndCopiesLikeTheDictionary) {
    GSet<int16_t> set(6);
    EXPECT_EQ(set.SlotCount(), 13);
    for (int16_t c = 0; c < 200; ++c)
        set.Add(static_cast<int16_t>(c * 13));
    EXPECT_EQ(set.Count(), 200);
    EXPECT_TRUE(set.CheckInvariants());

    const GSet<int16_t> copy(set);
    EXPECT_EQ(copy.SlotCount(), set.SlotCount());
    for (int32_t i = 0; i < set.SlotCount(); ++i) {
        ASSERT_EQ(copy.IsUsed(i), set.IsUsed(i)) << i;
        if (set.IsUsed(i)) {
            ASSERT_EQ(copy.KeyAt(i), set.KeyAt(i)) << i;
        }
    }
    set.RemoveAll();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.Contains(13));
    EXPECT_TRUE(copy.Contains(13));
}

// The union, slot for slot what adding the other's keys one by one in its slot order gives;
// keys already held neither count nor grow the set; a set joined with itself stays.
TEST_F(GSetTest, AddAllAddsTheMissingKeysAsAddDoes) {
    struct Case {
        const char* name;
        std::vector<int32_t> own;
        std::vector<int32_t> other;
    };
    const Case cases[] = {
        {"disjoint", {22, 23, 3}, {8, 18, 19, 20, 21}},
        {"overlapping", {1, 2, 3, 4}, {3, 4, 5, 6}},
        {"all present", {1, 2, 3, 4, 5, 6, 7}, {2, 4, 6}},
        {"growing", {0, 1, 2}, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"into an empty set", {}, {5, 10, 15}},
        {"of an empty set", {5, 10, 15}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSet<int32_t> joined;
        GSet<int32_t> expected;
        GSet<int32_t> other;
        for (const int32_t key : c.own) {
            joined.Add(key);
            expected.Add(key);
        }
        for (const int32_t key : c.other)
            other.Add(key);
        for (int32_t i = other.Next(0); i >= 0; i = other.Next(i + 1))
            expected.Add(other.KeyAt(i));
        const int32_t slotsBefore = joined.SlotCount();
        joined.AddAll(other);
        EXPECT_EQ(joined.Count(), expected.Count());
        ASSERT_EQ(joined.SlotCount(), expected.SlotCount());
        for (int32_t i = 0; i < joined.SlotCount(); ++i) {
            ASSERT_EQ(joined.IsUsed(i), expected.IsUsed(i)) << i;
            if (joined.IsUsed(i)) {
                ASSERT_EQ(joined.KeyAt(i), expected.KeyAt(i)) << i;
            }
        }
        EXPECT_TRUE(joined.CheckInvariants());
        if (std::string(c.name) == "all present") {
            EXPECT_EQ(joined.Count(), 7);
            EXPECT_EQ(joined.SlotCount(), slotsBefore);
        }
        if (std::string(c.name) == "growing") {
            EXPECT_GT(joined.SlotCount(), slotsBefore);
        }
    }
    GSet<int32_t> self;
    for (const int32_t key : {4, 8, 15, 16})
        self.Add(key);
    self.AddAll(self);
    EXPECT_EQ(self.Count(), 4);
    EXPECT_TRUE(self.CheckInvariants());
}

// A copy of an empty set has its slot count and no keys.
TEST_F(GSetTest, CopyOfAnEmptySetKeepsItsSlotCount) {
    const GSet<int32_t> empty(40);
    const GSet<int32_t> copy(empty);
    EXPECT_EQ(copy.SlotCount(), empty.SlotCount());
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.Next(0), -1);
}

TEST_F(GSetTest, MatchesStdSetForTextKeys) {
    std::mt19937 random(777);
    GSet<TextKey> set;
    std::set<std::string> model;
    auto randomText = [&] {
        std::string text(random() % 4, 'a');
        for (char& c : text)
            c = static_cast<char>('a' + random() % 6);
        return text;
    };
    for (int32_t op = 0; op < 30000; ++op) {
        const std::string text = randomText();
        const TextKey key(text);
        switch (random() % 3) {
        case 0:
            ASSERT_EQ(set.Add(key), model.insert(text).second) << text;
            break;
        case 1:
            ASSERT_EQ(set.Remove(key), model.erase(text) == 1) << text;
            break;
        default:
            ASSERT_EQ(set.Contains(key), model.count(text) == 1) << text;
            break;
        }
        ASSERT_EQ(set.Count(), static_cast<int32_t>(model.size()));
        if (op % 3000 == 2999) {
            ASSERT_TRUE(set.CheckInvariants());
            std::set<std::string> stored;
            for (int32_t i = set.Next(0); i >= 0; i = set.Next(i + 1))
                stored.insert(set.KeyAt(i).Text());
            ASSERT_EQ(stored, model);
        }
    }
}

} // namespace

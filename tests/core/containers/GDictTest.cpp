#include "core/containers/GDict.h"
#include "core/streams/GException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

// A heap-owning key whose hash the test chooses, so that homes can be forced to collide. Counts
// its live instances to show that every copy is destroyed once and rehashing copies nothing.
class TrackedKey {
public:
    static int32_t sLive;

    TrackedKey(uint32_t hash, int32_t id) : mHash(hash), mId(new int32_t(id)) { ++sLive; }
    TrackedKey(const TrackedKey& other) : mHash(other.mHash), mId(new int32_t(*other.mId)) {
        ++sLive;
    }
    TrackedKey& operator=(const TrackedKey&) = delete;
    ~TrackedKey() {
        delete mId;
        --sLive;
    }

    uint32_t Hash() const { return mHash; }
    bool operator==(const TrackedKey& other) const { return *mId == *other.mId; }

private:
    uint32_t mHash;
    int32_t* mId;
};

int32_t TrackedKey::sLive = 0;

// A value whose copy fails on request, standing for an allocation failure inside a copy.
struct FragileValue {
    static bool sFailCopies;
    int32_t mValue;

    explicit FragileValue(int32_t value) : mValue(value) {}
    FragileValue(const FragileValue& other) : mValue(other.mValue) {
        if (sFailCopies)
            throw std::runtime_error("copy failed");
    }
    FragileValue& operator=(const FragileValue&) = default;
};

bool FragileValue::sFailCopies = false;

template <class Table>
std::vector<int32_t> UsedSlots(const Table& table) {
    std::vector<int32_t> used;
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1))
        used.push_back(i);
    return used;
}

using GDictTest = ::testing::Test;

TEST_F(GDictTest, SlotCountForHint) {
    struct Case {
        int64_t hint;
        int32_t slots;
    };
    const Case cases[] = {
        {-5, 7},
        {0, 7},
        {1, 7},
        {5, 7},
        {6, 13},
        {100, 173},
        {196, 263},
        {198, 307},
        {4209912, 5613217},
        {4209913, 11226434},
        {8419826, 22452868},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(GDictSlotCount(c.hint), c.slots);
    }
}

TEST_F(GDictTest, SlotCountBeyond32BitsThrows) {
    try {
        GDictSlotCount(int64_t(1) << 31);
        FAIL() << "no exception";
    } catch (const GSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), GException::kBufferTooLong);
    }
}

TEST_F(GDictTest, ConstructedWithHintSlots) {
    EXPECT_EQ((GDict<int32_t, int32_t>().SlotCount()), 7);
    EXPECT_EQ((GDict<int32_t, int32_t>(6).SlotCount()), 13);
    EXPECT_EQ((GDict<int32_t, int32_t>(0).Count()), 0);
}

TEST_F(GDictTest, GrowsAtThreeQuartersThroughThePrimeList) {
    GDict<int32_t, int32_t> dict;
    std::vector<int32_t> slotsAfter;
    for (int32_t k = 1; k <= 50; ++k) {
        dict.Set(k * 1000, k);
        slotsAfter.push_back(dict.SlotCount());
    }
    for (int32_t n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        const int32_t expected = n < 5 ? 7 : n < 17 ? 23 : n < 50 ? 67 : 263;
        EXPECT_EQ(slotsAfter[n - 1], expected);
    }
    EXPECT_TRUE(dict.CheckInvariants());
    for (int32_t k = 1; k <= 50; ++k)
        ASSERT_NE(dict.Find(k * 1000), nullptr);
}

// Seven slots: keys 3, 10 and 17 share home 3; 6 and 13 share home 6, the last slot.
class GDictSevenSlots : public GDictTest {
protected:
    GDict<int32_t, int32_t> dict{4};
};

TEST_F(GDictSevenSlots, KeyBehindRemovedHomeSlotIsStillFound) {
    dict.Set(3, 30);
    dict.Set(10, 100);
    ASSERT_EQ(dict.FindIndex(3), 3);
    ASSERT_EQ(dict.FindIndex(10), 4);

    EXPECT_TRUE(dict.Remove(3));
    EXPECT_FALSE(dict.IsUsed(3));
    EXPECT_EQ(dict.FindIndex(10), 4);
    EXPECT_EQ(*dict.Find(10), 100);
    EXPECT_EQ(dict.FindIndex(3), -1);
    EXPECT_TRUE(dict.CheckInvariants());

    // The freed home slot is the first free one, so the next key of that home goes there.
    dict.Set(17, 170);
    EXPECT_EQ(dict.FindIndex(17), 3);
    EXPECT_EQ(dict.FindIndex(10), 4);
    EXPECT_TRUE(dict.CheckInvariants());
}

TEST_F(GDictSevenSlots, ProbeWrapsAtTheEnd) {
    dict.Set(6, 60);
    dict.Set(13, 130);
    EXPECT_EQ(dict.FindIndex(6), 6);
    EXPECT_EQ(dict.FindIndex(13), 0);
    // Key 7 has home 0, taken by a key of home 6: it is stepped over on insertion and search.
    dict.Set(7, 70);
    EXPECT_EQ(dict.FindIndex(7), 1);

    EXPECT_TRUE(dict.Remove(6));
    EXPECT_EQ(*dict.Find(13), 130);
    EXPECT_TRUE(dict.Remove(13));
    EXPECT_EQ(*dict.Find(7), 70);
    EXPECT_TRUE(dict.CheckInvariants());
}

TEST_F(GDictSevenSlots, InsertionSlotMayLiePastTheHomeRun) {
    // Slots 3 and 4 hold keys of home 3, slot 5 a key of home 5: a new key of home 3 searches
    // past its own keys and the foreign one to slot 6.
    dict.Set(3, 0);
    dict.Set(10, 0);
    dict.Set(5, 0);
    int32_t slot = -1;
    EXPECT_EQ(dict.FindSlot(17, slot), ~3);
    EXPECT_EQ(slot, 6);
    EXPECT_EQ(dict.FindSlot(10, slot), 3);
    EXPECT_EQ(slot, 4);
    dict.Set(17, 0);
    EXPECT_EQ(dict.FindIndex(17), 6);
    EXPECT_TRUE(dict.CheckInvariants());
}

TEST_F(GDictSevenSlots, ReplacingAndRemovingAbsentKeysChangeNothingElse) {
    dict.Set(3, 30);
    dict.Set(10, 100);
    dict.Set(10, 101);
    EXPECT_EQ(dict.Count(), 2);
    EXPECT_EQ(dict.FindIndex(10), 4);
    EXPECT_EQ(*dict.Find(10), 101);
    *dict.Find(3) = 31;
    EXPECT_EQ(*dict.Find(3), 31);

    EXPECT_FALSE(dict.Remove(17));
    EXPECT_FALSE(dict.Remove(4));
    EXPECT_EQ(dict.Count(), 2);
    EXPECT_EQ(UsedSlots(dict), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(dict.Find(17), nullptr);
    EXPECT_TRUE(dict.CheckInvariants());
}

TEST_F(GDictTest, NegativeIntegerKeysHashAsUnsigned) {
    // 0xFFFFFFFF mod 7 = 3.
    GDict<int32_t, int32_t> dict;
    dict.Set(-1, 1);
    EXPECT_EQ(dict.FindIndex(-1), 3);
}

TEST_F(GDictTest, PointerKeysUseTheLow32Bits) {
    if (sizeof(void*) < 8)
        GTEST_SKIP() << "32-bit addresses";
    const uintptr_t low = 0x1003;
    int* a = reinterpret_cast<int*>(low);
    int* b = reinterpret_cast<int*>(low | (uintptr_t(1) << 40));
    GDict<int*, int32_t> dict;
    dict.Set(a, 1);
    dict.Set(b, 2);
    EXPECT_EQ(dict.FindIndex(a), static_cast<int32_t>(low % 7));
    EXPECT_EQ(dict.FindIndex(b), static_cast<int32_t>(low % 7 + 1));
    EXPECT_EQ(*dict.Find(a), 1);
    EXPECT_EQ(*dict.Find(b), 2);
    EXPECT_TRUE(dict.CheckInvariants());
}

TEST_F(GDictTest, CopyKeepsTheSlotLayoutAndIsIndependent) {
    GDict<int32_t, int32_t> source;
    // 3, 26 and 49 share home 3 once the table has grown to 23 slots.
    for (int32_t k : {3, 26, 49, 6, 13})
        source.Set(k, k * 10);
    ASSERT_EQ(source.SlotCount(), 23);
    source.Remove(3);

    GDict<int32_t, int32_t> copy(source);
    GDict<int32_t, int32_t> assigned(100);
    assigned.Set(1, 1);
    assigned = source;
    for (const GDict<int32_t, int32_t>* target : {&copy, &assigned}) {
        EXPECT_EQ(target->SlotCount(), source.SlotCount());
        EXPECT_EQ(target->Count(), source.Count());
        EXPECT_EQ(UsedSlots(*target), UsedSlots(source));
        for (int32_t i = source.Next(0); i >= 0; i = source.Next(i + 1)) {
            EXPECT_EQ(target->KeyAt(i), source.KeyAt(i));
            EXPECT_EQ(target->ValueAt(i), source.ValueAt(i));
        }
        // The home count left behind by the removed key must come along, or 26 and 49 are lost.
        EXPECT_TRUE(target->CheckInvariants());
        EXPECT_EQ(*target->Find(26), 260);
        EXPECT_EQ(*target->Find(49), 490);
    }

    copy.Set(26, -1);
    copy.Remove(6);
    EXPECT_EQ(*source.Find(26), 260);
    EXPECT_NE(source.Find(6), nullptr);

    // Through a reference, as self-assignment happens in real code.
    const GDict<int32_t, int32_t>& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.Count(), source.Count());
    EXPECT_TRUE(assigned.CheckInvariants());
}

TEST_F(GDictTest, ClassKeysAreCopiedInAndDestroyedOnce) {
    TrackedKey::sLive = 0;
    {
        GDict<TrackedKey, int32_t> dict;
        // Hashes 0, 7, 14, ... all land on home 0 while there are 7 slots, and keep colliding
        // in pairs after growth.
        for (int32_t i = 0; i < 40; ++i)
            dict.Set(TrackedKey(static_cast<uint32_t>(7 * (i / 2)), i), i);
        EXPECT_EQ(TrackedKey::sLive, 40);
        EXPECT_TRUE(dict.CheckInvariants());
        for (int32_t i = 0; i < 40; i += 3)
            EXPECT_TRUE(dict.Remove(TrackedKey(static_cast<uint32_t>(7 * (i / 2)), i)));
        EXPECT_EQ(TrackedKey::sLive, dict.Count());
        for (int32_t i = 0; i < 40; ++i) {
            const int32_t* value = dict.Find(TrackedKey(static_cast<uint32_t>(7 * (i / 2)), i));
            ASSERT_EQ(value != nullptr, i % 3 != 0) << i;
        }
        EXPECT_TRUE(dict.CheckInvariants());

        GDict<TrackedKey, int32_t> copy(dict);
        EXPECT_EQ(TrackedKey::sLive, 2 * dict.Count());
        copy.RemoveAll();
        EXPECT_EQ(copy.Count(), 0);
        EXPECT_EQ(copy.Next(0), -1);
        EXPECT_TRUE(copy.CheckInvariants());
        EXPECT_EQ(TrackedKey::sLive, dict.Count());
    }
    EXPECT_EQ(TrackedKey::sLive, 0);
}

TEST_F(GDictTest, FailedValueCopyLeavesTheTableAsItWas) {
    TrackedKey::sLive = 0;
    {
        GDict<TrackedKey, FragileValue> dict;
        dict.Set(TrackedKey(3, 1), FragileValue(1));
        FragileValue::sFailCopies = true;
        EXPECT_THROW(dict.Set(TrackedKey(3, 2), FragileValue(2)), std::runtime_error);
        using FragileDict = GDict<TrackedKey, FragileValue>;
        EXPECT_THROW(FragileDict{dict}, std::runtime_error);
        FragileValue::sFailCopies = false;
        EXPECT_EQ(dict.Count(), 1);
        EXPECT_EQ(dict.Find(TrackedKey(3, 2)), nullptr);
        EXPECT_TRUE(dict.CheckInvariants());
        EXPECT_EQ(TrackedKey::sLive, 1);
    }
    EXPECT_EQ(TrackedKey::sLive, 0);
}

// Storing a key at the free slot its look-up found leaves the same slots, keys and values as
// Set, through colliding homes, replaced keys and growth.
TEST_F(GDictTest, InsertAtTheLookedUpSlotMatchesSet) {
    struct Case {
        const char* name;
        int32_t multiplier;
    };
    const Case cases[] = {{"dense", 1}, {"multiples of 7*23*67", 7 * 23 * 67}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GDict<int32_t, int32_t> bySet;
        GDict<int32_t, int32_t> byInsertAt;
        std::mt19937 random(777);
        for (int32_t op = 0; op < 3000; ++op) {
            const int32_t key = static_cast<int32_t>(random() % 400) * c.multiplier;
            const int32_t value = static_cast<int32_t>(random());
            bySet.Set(key, value);
            int32_t slot;
            const int32_t home = byInsertAt.FindSlot(key, slot);
            if (home >= 0)
                byInsertAt.ValueAt(slot) = value;
            else
                byInsertAt.InsertAt(~home, slot, key, value);
        }
        ASSERT_TRUE(byInsertAt.CheckInvariants());
        ASSERT_EQ(byInsertAt.SlotCount(), bySet.SlotCount());
        ASSERT_EQ(UsedSlots(byInsertAt), UsedSlots(bySet));
        for (const int32_t i : UsedSlots(bySet)) {
            EXPECT_EQ(byInsertAt.KeyAt(i), bySet.KeyAt(i)) << i;
            EXPECT_EQ(byInsertAt.ValueAt(i), bySet.ValueAt(i)) << i;
        }
    }
}

// Random operations against std::unordered_map, with key spaces that range from sparse to
// heavily colliding (multiples of the slot counts the table passes through).
TEST_F(GDictTest, MatchesStdUnorderedMapUnderRandomOperations) {
    struct Case {
        const char* name;
        int32_t keyRange;
        int32_t multiplier;
    };
    const Case cases[] = {
        {"dense", 3000, 1},
        {"multiples of 67", 800, 67},
        {"multiples of 7*23*67", 300, 7 * 23 * 67},
        {"full range", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(12345);
        std::uniform_int_distribution<int32_t> pick(0, c.keyRange > 0 ? c.keyRange - 1 : 0);
        auto nextKey = [&] {
            if (c.keyRange == 0)
                return static_cast<int32_t>(random());
            return pick(random) * c.multiplier;
        };
        GDict<int32_t, int32_t> dict;
        std::unordered_map<int32_t, int32_t> model;
        std::vector<int32_t> keysSeen;
        for (int32_t op = 0; op < 40000; ++op) {
            const uint32_t what = random() % 10;
            int32_t key = nextKey();
            if (c.keyRange == 0 && !keysSeen.empty() && what % 2 == 0)
                key = keysSeen[random() % keysSeen.size()];
            if (what < 5) {
                const int32_t value = static_cast<int32_t>(random());
                dict.Set(key, value);
                model[key] = value;
                keysSeen.push_back(key);
            } else if (what < 8) {
                ASSERT_EQ(dict.Remove(key), model.erase(key) == 1) << key;
            } else {
                const int32_t* found = dict.Find(key);
                const auto it = model.find(key);
                ASSERT_EQ(found != nullptr, it != model.end()) << key;
                if (found) {
                    ASSERT_EQ(*found, it->second) << key;
                }
            }
            ASSERT_EQ(dict.Count(), static_cast<int32_t>(model.size()));
            if (op % 4000 == 3999) {
                ASSERT_TRUE(dict.CheckInvariants()) << op;
                for (const auto& [k, v] : model) {
                    const int32_t* found = dict.Find(k);
                    ASSERT_NE(found, nullptr) << k;
                    ASSERT_EQ(*found, v) << k;
                }
                int32_t visited = 0;
                for (int32_t i = dict.Next(0); i >= 0; i = dict.Next(i + 1), ++visited)
                    ASSERT_EQ(model.count(dict.KeyAt(i)), 1u);
                ASSERT_EQ(visited, dict.Count());
            }
        }
    }
}

} // namespace

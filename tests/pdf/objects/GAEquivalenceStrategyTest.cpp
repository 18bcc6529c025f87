#include "pdf/objects/GAEquivalenceStrategy.h"

#include "core/containers/GSet.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GNumberFormat.h"
#include "pdf/filters/GFlateDecode.h"
#include "pdf/filters/GFlateEncode.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GACachingHashingStrategy.h"
#include "pdf/objects/GADBGPartialEquivStrategy.h"
#include "pdf/objects/GADefaultEquivStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAFuzzyEquivStrategy.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectInlineImp.h"
#include "pdf/objects/GAPartialEquivalenceStrategy.h"
#include "pdf/objects/GAStreamImp.h"
#include "pdf/objects/GAString.h"
#include "tests/pdf/native/GANativeTestDoc.h"
#include "tests/pdf/objects/GAIndirectTestDoc.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Hashes to a depth without remembering anything.
class PlainHashing : public GAHashingStrategy {
public:
    explicit PlainHashing(int32_t depth) : GAHashingStrategy(depth) {}
    uint32_t Hash(const GAObject& object) override { return object->Hash(*this); }
};

class GAEquivalenceStrategyTest : public ::testing::Test {
protected:
    GANumber Number(double value) { return GANumber(mTest.mDoc, value, 0); }
    GAName Name(const char* text) { return GAName(mTest.mDoc, GBuffer(text), 0); }
    GADict Dict() { return GADict(mTest.mDoc, 0); }

    GATestDocument mTest;
};

TEST_F(GAEquivalenceStrategyTest, InsertionOrderDoesNotMatter) {
    const GADict a = Dict();
    const GADict b = Dict();
    const char* keys[] = {"Type", "Subtype", "BaseFont", "FirstChar", "LastChar", "Widths"};
    for (int32_t i = 0; i < 6; ++i) {
        a.Put(GName(keys[i]), Number(i));
        b.Put(GName(keys[5 - i]), Number(5 - i));
    }
    EXPECT_TRUE(a.IsEquivalent(b));
    PlainHashing first(100);
    PlainHashing second(100);
    EXPECT_EQ(first.Hash(a), second.Hash(b));

    b.Put("Widths", Number(7));
    EXPECT_FALSE(a.IsEquivalent(b));
}

TEST_F(GAEquivalenceStrategyTest, LeavesCompareTheirValues) {
    struct Case {
        const char* name;
        GAObject a;
        GAObject b;
        bool equal;
    };
    const Case cases[] = {
        {"names", Name("A"), Name("A"), true},
        {"different names", Name("A"), Name("B"), false},
        {"name and number", Name("A"), Number(1), false},
        {"bools", GABool(mTest.mDoc, true, 0), GABool(mTest.mDoc, true, 0), true},
        {"different bools", GABool(mTest.mDoc, true, 0), GABool(mTest.mDoc, false, 0), false},
        {"strings, hex mark aside",
         [&] {
             GAString hex(mTest.mDoc, GBuffer("ab"), 0);
             hex.SetWriteAsHex(true);
             return GAObject(hex);
         }(),
         GAString(mTest.mDoc, GBuffer("ab"), 0), true},
        {"nulls", GAObject(), GAObject(), true},
        {"null and name", GAObject(), Name("A"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.IsEquivalent(c.b), c.equal);
        EXPECT_EQ(c.b.IsEquivalent(c.a), c.equal);
    }
}

TEST_F(GAEquivalenceStrategyTest, NumbersWithinEachStrategysTolerance) {
    struct Case {
        double a;
        double b;
        bool byDefault;
        bool fuzzy;
    };
    const Case cases[] = {
        {1.0, 1.00001, true, true},
        {1000, 1000.0005, false, true},
        {1000, 1000.02, false, false},
        {0, 2e-05, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        GADefaultEquivStrategy byDefault;
        GAFuzzyEquivStrategy fuzzy;
        const GANumber a = Number(c.a);
        const GANumber b = Number(c.b);
        EXPECT_EQ(a->IsEquivalent(b, byDefault), c.byDefault);
        EXPECT_EQ(a->IsEquivalent(b, fuzzy), c.fuzzy);
    }
}

TEST_F(GAEquivalenceStrategyTest, PartialStrategySkipsIgnoredKeys) {
    auto iccDict = [&](double rangeEnd, bool withRange) {
        const GADict dict = Dict();
        dict.Put("N", Number(3));
        dict.Put("Alternate", Name("DeviceRGB"));
        if (withRange) {
            const GAArray range(mTest.mDoc, 0);
            range.Append(Number(0));
            range.Append(Number(rangeEnd));
            dict.Put("Range", range);
        }
        return dict;
    };
    struct Case {
        const char* name;
        bool secondHasRange;
        bool equal;
    };
    const Case cases[] = {{"different ranges", true, true}, {"range on one side", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAPartialEquivalenceStrategy strategy;
        strategy.IgnoreKey("Range");
        const GADict a = iccDict(1, true);
        const GADict b = iccDict(100, c.secondHasRange);
        EXPECT_EQ(a->IsEquivalent(b, strategy), c.equal);
        EXPECT_FALSE(a.IsEquivalent(b));
    }

    // Without the count test, only the keys that are not ignored must be on both sides.
    GAPartialEquivalenceStrategy lenient;
    lenient.IgnoreKey("Range");
    lenient.SetCompareCounts(false);
    EXPECT_TRUE(iccDict(1, true)->IsEquivalent(iccDict(1, false), lenient));
    EXPECT_TRUE(iccDict(1, false)->IsEquivalent(iccDict(1, true), lenient));

    // An ignored object is skipped wherever it stands.
    GAPartialEquivalenceStrategy byObject;
    const GADict a = iccDict(1, false);
    const GADict b = iccDict(1, false);
    const GANumber odd = Number(9);
    a.Put("Extra", odd);
    b.Put("Extra", Number(10));
    byObject.IgnoreObject(b.Get("Extra"));
    EXPECT_TRUE(a->IsEquivalent(b, byObject));
}

TEST(GAEquivalenceCycleTest, SelfReferenceEndsWithoutRecursion) {
    GAIndirectTestDoc test;
    const GADict a = test.NewIndirect();
    const GADict b = test.NewIndirect();
    for (const GADict& dict : {a, b}) {
        dict.Put("Self", dict);
        dict.Put("Type", GAName(test.mDoc, GBuffer("Node"), 0));
    }
    EXPECT_TRUE(a.IsEquivalent(b));
    b.Put("Type", GAName(test.mDoc, GBuffer("Leaf"), 0));
    EXPECT_FALSE(a.IsEquivalent(b));
}

TEST(GAEquivalenceCycleTest, FileBackedCycleThroughReferences) {
    GANativeTestDoc doc;
    GADictNativeImp* a = doc.Factory().AddLoaded(new GADictNativeImp, 5);
    GADictNativeImp* b = doc.Factory().AddLoaded(new GADictNativeImp, 6);
    a->PutLoaded("Self", new GANativeIndirectReference(5, 0, doc.Imp()));
    b->PutLoaded("Self", new GANativeIndirectReference(6, 0, doc.Imp()));
    a->PutLoaded("Type", new GANameNativeImp(GBuffer("Node")));
    b->PutLoaded("Type", new GANameNativeImp(GBuffer("Node")));
    EXPECT_TRUE(GAObject::Attach(a).IsEquivalent(GAObject::Attach(b)));

    // A file-backed dictionary equals an in-memory one of the same content.
    GADictNativeImp* leaf = doc.Factory().AddLoaded(new GADictNativeImp, 7);
    leaf->PutLoaded("Type", new GANameNativeImp(GBuffer("Node")));
    const GADict copy(doc.mDoc, GAObjectImp::kCreateInline);
    copy.Put("Type", GAName(doc.mDoc, GBuffer("Node"), GAObjectImp::kCreateInline));
    EXPECT_TRUE(GAObject::Attach(leaf).IsEquivalent(copy));
    EXPECT_TRUE(copy.IsEquivalent(GAObject::Attach(leaf)));
}

TEST_F(GAEquivalenceStrategyTest, LongChainsAnswerUnequalInsteadOfOverflowing) {
    // Each level is a direct dictionary in a direct dictionary; beyond the nesting bound the
    // comparison gives up rather than exhausting the stack.
    GADict a = Dict();
    GADict b = Dict();
    const GADict rootA = a;
    const GADict rootB = b;
    for (int32_t i = 0; i < GADefaultEquivStrategy::kMaxNesting + 10; ++i) {
        const GADict nextA = Dict();
        const GADict nextB = Dict();
        a.Put("Next", nextA);
        b.Put("Next", nextB);
        a = nextA;
        b = nextB;
    }
    EXPECT_FALSE(rootA.IsEquivalent(rootB));
}

TEST(GAFuzzyContentTest, TokensWithTolerancesAndNames) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        bool matchNames;
        bool ignoreWhitespace;
        bool equal;
    };
    const Case cases[] = {
        {"operand within relative tolerance", "10.05 w", "10 w", true, false, true},
        {"operand beyond tolerance", "10.5 w", "10 w", true, false, false},
        {"integers must be equal", "10 w", "11 w", true, false, false},
        {"font names differ", "/F1 12 Tf", "/F2 12 Tf", true, false, false},
        {"font names differ, not matched", "/F1 12 Tf", "/F2 12 Tf", false, false, true},
        {"name against string", "/F1 12 Tf", "/(F1) 12 Tf", false, false, false},
        {"operators differ", "1 0 0 RG", "1 0 0 rg", true, false, false},
        {"one ends early", "q Q", "q Q q", true, false, false},
        {"extra whitespace", "q  1 w\nQ", "q 1 w Q", true, false, false},
        {"extra whitespace, skipped", "q  1 w\nQ", "q 1 w Q", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAFuzzyEquivStrategy strategy;
        strategy.SetMatchNames(c.matchNames);
        strategy.SetIgnoreWhitespace(c.ignoreWhitespace);
        EXPECT_EQ(strategy.CompareContents(new GMemoryInStream(new GBuffer(c.a)),
                                           new GMemoryInStream(new GBuffer(c.b))),
                  c.equal);
    }
}

TEST_F(GAEquivalenceStrategyTest, FuzzyDictionariesMatchByValueWithoutNames) {
    const GADict a = Dict();
    const GADict b = Dict();
    a.Put("F1", Name("Helvetica"));
    b.Put("F2", Name("Helvetica"));
    GAFuzzyEquivStrategy byKey;
    EXPECT_FALSE(a->IsEquivalent(b, byKey));
    GAFuzzyEquivStrategy byValue;
    byValue.SetMatchNames(false);
    EXPECT_TRUE(a->IsEquivalent(b, byValue));
    // A strategy remembers its answers; a changed dictionary needs a fresh one.
    b.Put("F2", Name("Courier"));
    GAFuzzyEquivStrategy again;
    again.SetMatchNames(false);
    EXPECT_FALSE(a->IsEquivalent(b, again));
}

TEST(GADBGPartialEquivStrategyTest, PathListsSteps) {
    GADBGPartialEquivStrategy strategy;
    strategy.PushKey("Kids");
    strategy.PushIndex(3);
    strategy.PushKey("Contents");
    GBuffer path;
    strategy.GetPath(path);
    EXPECT_EQ(path, GBuffer("Kids [3] Contents "));
    strategy.PopKey();
    strategy.PopIndex();
    strategy.GetPath(path);
    EXPECT_EQ(path, GBuffer("Kids "));
}

TEST_F(GAEquivalenceStrategyTest, HashConstants) {
    GBuffer small;
    FormatPDFNumber(0.05, small);
    GBuffer large;
    large.SetDouble(2.5);
    struct Case {
        const char* name;
        GAObject object;
        uint32_t hash;
    };
    const Case cases[] = {
        {"empty array", GAArray(mTest.mDoc, 0), 0u},
        {"empty dictionary", Dict(), 0u},
        {"true", GABool(mTest.mDoc, true, 0), 1685418991u},
        {"false", GABool(mTest.mDoc, false, 0), 78634973u},
        {"null", GAObject(), 1000001537u},
        {"integer", Number(42), GBuffer("42").Hash()},
        {"small real", Number(0.05), small.Hash()},
        {"real", Number(2.5), large.Hash()},
        {"name", Name("Font"), GBuffer("Font").Hash()},
        {"hex string",
         [&] {
             GAString hex(mTest.mDoc, GBuffer("ab"), 0);
             hex.SetWriteAsHex(true);
             return GAObject(hex);
         }(),
         GBuffer("ab").Hash() ^ 862425349u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainHashing strategy(3);
        EXPECT_EQ(strategy.Hash(c.object), c.hash);
    }

    // An array mixes each element with its index; the depth bounds what is looked at.
    const GAArray pair(mTest.mDoc, 0);
    pair.Append(GABool(mTest.mDoc, true, 0));
    pair.Append(GAObject());
    const uint32_t expected = 2u * 1234598863u + (1685418991u ^ 0u) + (1000001537u ^ 1500450271u);
    PlainHashing deep(3);
    EXPECT_EQ(deep.Hash(pair), expected);
    PlainHashing shallow(0);
    EXPECT_EQ(shallow.Hash(pair), 2u * 1234598863u);
    EXPECT_EQ(shallow.GetRemainingDepth(), 0);
}

TEST_F(GAEquivalenceStrategyTest, CachingStrategyAnswersFromItsCache) {
    const GADict dict = Dict();
    dict.Put("A", Number(1));
    GACachingHashingStrategy strategy(100);
    const uint32_t first = strategy.Hash(dict);
    // A change after the first question is not seen: the second answer is the cached one.
    dict.Put("B", Number(2));
    EXPECT_EQ(strategy.Hash(dict), first);
    GACachingHashingStrategy fresh(100);
    EXPECT_NE(fresh.Hash(dict), first);
}

} // namespace

namespace {

// A stream of an in-memory document for comparing: its raw bytes, Flate-decoded when the flag
// says so. The object layer has no in-memory streams of its own.
class TestStream : public GAStreamImp, public GAObjectInlineImp {
public:
    TestStream(const GADoc& doc, const GADict& dict, const GBuffer& raw, bool flate)
        : GAObjectInlineImp(doc.GetImp()), mDict(dict), mRaw(raw), mFlate(flate) {}

    GADict GetDict() override { return mDict; }
    bool GetData(GBuffer& out) override {
        std::unique_ptr<GInStream> in(OpenData(true));
        out = GBuffer();
        GBuffer chunk;
        while (in->Read(chunk, 4096) > 0)
            out += chunk;
        return !GFilterStream::IsChainDamaged(*in);
    }
    GAObjectImp* AsObject() override { return this; }
    GInStream* OpenData(bool decode) override {
        GInStream* raw = new GMemoryInStream(mRaw);
        return decode && mFlate ? new GFlateDecode(raw) : raw;
    }
    void GetFilters(GTable<GAFilter>&) override {}
    void SetData(GInStream&, const GTable<GAFilter>&, bool) override {}
    GAObject CopyToDoc(uint32_t, const GADoc&, GSet<GAObjectImp*>*) override {
        throw GAExWrongObjectType();
    }
    int32_t GetType() const override { return kStream; }
    GAStreamImp* AsStream() override { return this; }

private:
    GADict mDict;
    GBuffer mRaw;
    bool mFlate;
};

GBuffer AEquivalenceStrategyDeflate(const GBuffer& data, int32_t level) {
    GMemoryInStream source(data);
    GFlateEncode encoder(source, level);
    GBuffer out;
    encoder.CopyAllTo(out);
    return out;
}

class GAStreamEquivalenceTest : public ::testing::Test {
protected:
    // A stream whose dictionary holds Length (the raw length) and the given entries.
    GAObject Stream(const GBuffer& raw, bool flate, const char* subtype = nullptr,
                    int32_t bits = 8) {
        const GADict dict(mTest.mDoc, 0);
        dict.Put("Length", GANumber(mTest.mDoc, raw.Length(), 0));
        if (flate)
            dict.Put("Filter", GAName(mTest.mDoc, GBuffer("FlateDecode"), 0));
        if (subtype) {
            dict.Put("Subtype", GAName(mTest.mDoc, GBuffer(subtype), 0));
            dict.Put("BitsPerComponent", GANumber(mTest.mDoc, bits, 0));
        }
        return GAObject::Attach(new TestStream(mTest.mDoc, dict, raw, flate));
    }

    GATestDocument mTest;
};

TEST_F(GAStreamEquivalenceTest, DefaultComparesRawThenDecodedData) {
    GBuffer text;
    for (int32_t i = 0; i < 200; ++i)
        text += "0 0 m 100 100 l S q 1 0 0 1 20 20 cm Q ";
    const GBuffer fast = AEquivalenceStrategyDeflate(text, 1);
    const GBuffer best = AEquivalenceStrategyDeflate(text, 9);
    ASSERT_NE(fast, best);
    GBuffer other = text;
    other += "f";

    struct Case {
        const char* name;
        GAObject a;
        GAObject b;
        bool equal;
    };
    const Case cases[] = {
        {"same raw data", Stream(best, true), Stream(best, true), true},
        {"two compression levels", Stream(fast, true), Stream(best, true), true},
        {"other content", Stream(best, true), Stream(AEquivalenceStrategyDeflate(other, 9), true),
         false},
        {"undecodable data", Stream(GBuffer("not flate"), true),
         Stream(GBuffer("not flate either"), true), false},
        {"filter differs", Stream(text, false), Stream(best, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.IsEquivalent(c.b), c.equal);
    }
}

TEST_F(GAStreamEquivalenceTest, FuzzyImagesAllowSmallSampleDifferences) {
    const GBuffer base("\x10\x80\xF0\x00", 4);
    struct Case {
        const char* name;
        GBuffer other;
        int32_t bits;
        bool equal;
    };
    const Case cases[] = {
        {"within two", GBuffer("\x12\x7E\xF0\x01", 4), 8, true},
        {"three apart", GBuffer("\x13\x80\xF0\x00", 4), 8, false},
        {"shorter", GBuffer("\x10\x80\xF0", 3), 8, false},
        {"one bit per sample, exact", GBuffer("\x11\x80\xF0\x00", 4), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAFuzzyEquivStrategy strategy;
        const GAObject a = Stream(base, false, "Image", c.bits);
        const GAObject b = Stream(c.other, false, "Image", c.bits);
        EXPECT_EQ(a->IsEquivalent(b, strategy), c.equal);
    }
}

TEST_F(GAStreamEquivalenceTest, FuzzyContentStreamsAndPages) {
    GAFuzzyEquivStrategy strategy;
    EXPECT_TRUE(
        Stream(GBuffer("10.05 w"), false)->IsEquivalent(Stream(GBuffer("10 w"), false), strategy));

    // Pages compare by what they draw, whether the contents are one stream or several.
    auto page = [&](const GAObject& contents) {
        const GADict dict(mTest.mDoc, 0);
        dict.Put("Type", GAName(mTest.mDoc, GBuffer("Page"), 0));
        dict.Put("Contents", contents);
        return dict;
    };
    const GAArray parts(mTest.mDoc, 0);
    parts.Append(Stream(GBuffer("q 1 0 0 1 0 0 cm "), false));
    parts.Append(Stream(GBuffer("Q"), false));
    GAFuzzyEquivStrategy pages;
    pages.SetComparePageContents(true);
    EXPECT_TRUE(
        page(Stream(GBuffer("q 1 0 0 1 0 0 cm Q"), false))->IsEquivalent(page(parts), pages));
    GAFuzzyEquivStrategy fresh;
    fresh.SetComparePageContents(true);
    EXPECT_FALSE(
        page(Stream(GBuffer("q 2 0 0 1 0 0 cm Q"), false))->IsEquivalent(page(parts), fresh));
}

TEST_F(GAStreamEquivalenceTest, StreamHashTakesTheStartOfTheRawData) {
    GBuffer long1(std::string(1024, 'a').c_str());
    GBuffer long2 = long1;
    long1 += "tail one";
    long2 += "tail two";
    PlainHashing strategy(3);
    EXPECT_EQ(strategy.Hash(Stream(long1, false)), GBuffer(std::string(1024, 'a').c_str()).Hash());
    EXPECT_EQ(strategy.Hash(Stream(long1, false)), strategy.Hash(Stream(long2, false, "Image")));
    EXPECT_EQ(strategy.Hash(Stream(GBuffer(), false)), 0u);
    PlainHashing tooDeep(0);
    EXPECT_EQ(tooDeep.Hash(Stream(long1, false)), 0u);
}

} // namespace

namespace {

TEST(GAEquivalenceDocumentTest, DocumentsCompareInfoAndCatalog) {
    GATestDocument first;
    GATestDocument second;
    EXPECT_TRUE(first.mDoc.IsEquivalent(second.mDoc));
    first.mDoc.GetRoot().Put("PageMode", GAName(first.mDoc, GBuffer("UseOutlines"), 0));
    EXPECT_FALSE(first.mDoc.IsEquivalent(second.mDoc));
}

TEST(GAEquivalenceStorageTest, StorageCountsOnlyWhenAsked) {
    GANativeTestDoc doc;
    GADictNativeImp* loaded = doc.Factory().AddLoaded(new GADictNativeImp, 3);
    loaded->PutLoaded("Type", new GANameNativeImp(GBuffer("Font")));
    const GAObject direct = GAObject::Attach(doc.Direct(new GADictNativeImp));
    direct->AsDict()->Put("Type",
                          GAObject::Attach(doc.Direct(new GANameNativeImp(GBuffer("Font")))));
    struct Case {
        const char* name;
        bool compareStorage;
        bool equal;
    };
    const Case cases[] = {{"content only", false, true}, {"with storage", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GADefaultEquivStrategy strategy;
        strategy.SetCompareStorage(c.compareStorage);
        EXPECT_EQ(GAObject::Attach(loaded)->IsEquivalent(direct, strategy), c.equal);
    }
}

} // namespace

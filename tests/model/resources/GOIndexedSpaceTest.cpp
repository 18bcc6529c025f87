// Indexed spaces over arrays made in a document: the highest index, the palette read from string
// and stream lookups over the base's ranges, index values, equality, processing, and bases and
// lookups that a damaged file makes circular or too short.

#include "model/resources/GOIndexedSpace.h"

#include "core/containers/GTable.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAFilter.h"
#include "tests/model/GORecordingVisitor.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goindexedspacetest {

namespace {

// Copies a value's components into a vector, so a test compares their count and numbers in one
// step. The table is local, and building the vector from its pointer range copies the doubles
// before the table goes.
std::vector<double> EntryOf(const GOColorValue& value) {
    GTable<double> table;
    value.GetComponents(table);
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

// Builds Indexed arrays for the tests. The order is the family name, the base, the highest index
// and the lookup, so a later Put(1, ...) on such an array swaps its base.
class GOIndexedSpaceTest : public specialspaces::SpecialSpaceFixture {
protected:
    // The length is passed along because lookups hold zero bytes. Callers with a zero in a literal
    // must give std::string the length too, as in std::string("\x00\xff", 2), or the string ends
    // at that zero.
    GAString Bytes(const std::string& bytes) {
        return GAString(mDoc, GBuffer(bytes.data(), int32_t(bytes.size())),
                        GAObjectImp::kCreateDirect);
    }
    // The highest index is a double so that -1 and 2147483647 go into the array as they are. The
    // array is indirect, which lets a test put it inside itself or inside another array that leads
    // back.
    GAArray IndexedArray(const GAObject& base, double hival, const GAObject& lookup) {
        return Arr({N("Indexed"), base, Num(hival), lookup}, GAObjectImp::kCreateIndirect);
    }
    // A value is returned, so gtest's ASSERT macros can't be used here. EXPECT records a wrong
    // kind of space, but the caller still goes on with the null pointer.
    GOIndexedSpace* Indexed(const GAObject& array) {
        auto* space = dynamic_cast<GOIndexedSpace*>(Space(array));
        EXPECT_NE(space, nullptr);
        return space;
    }
};

TEST_F(GOIndexedSpaceTest, KindsFamilyAndSpaces) {
    // A highest index of 0 means one palette entry, and DeviceRGB takes three bytes for it.
    GOIndexedSpace* space = Indexed(IndexedArray(N("DeviceRGB"), 0, Bytes("\x01\x02\x03")));
    EXPECT_EQ(space->GetType(), 16);
    std::vector<int32_t> kinds;
    space->GetKindSet().GetKinds(kinds);
    // The whole list is compared, so an extra kind, a missing one or another order fails.
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 31, 32, 55, 56}));
    GBuffer family;
    space->GetFamilyName(family);
    EXPECT_EQ(GBuffer::ToStdString(family), "Indexed");
    EXPECT_EQ(space->GetBaseSpace()->GetType(), 513);
    // The process space is the base object itself, compared by pointer. The component count of 1
    // below is the index, not the base's three components.
    EXPECT_EQ(space->GetProcessSpace(), space->GetBaseSpace());
    EXPECT_EQ(space->GetComponentCount(), 1);
    EXPECT_EQ(EntryOf(*space->CreateDefaultValue()), std::vector<double>{0});
}

// Each row builds an array and looks up one index. The rows cover scaling over the base's ranges,
// indexes outside the palette, and lookups that are too long, too short or of the wrong type.
TEST_F(GOIndexedSpaceTest, PalettesOverTheBaseRanges) {
    const GADict labRange = Dict(
        {{"WhitePoint", Numbers({0.9642, 1, 0.8251})}, {"Range", Numbers({-128, 127, -128, 127})}});
    const GADict flate = Dict({});
    const struct {
        const char* name;
        // A function rather than an array, so a row's objects are made only when its turn comes in
        // the loop.
        std::function<GAArray()> array;
        int32_t index;
        std::vector<double> entry; // empty: 1112026
    } cases[] = {
        {"gray 00 FF, index 0",
         [&] { return IndexedArray(N("DeviceGray"), 1, Bytes(std::string("\x00\xff", 2))); },
         0,
         {0}},
        {"gray 00 FF, index 1",
         [&] { return IndexedArray(N("DeviceGray"), 1, Bytes(std::string("\x00\xff", 2))); },
         1,
         {1}},
        {"gray, index 5 answers the last",
         [&] { return IndexedArray(N("DeviceGray"), 1, Bytes(std::string("\x00\xff", 2))); },
         5,
         {1}},
        {"gray, index -3 answers the first",
         [&] { return IndexedArray(N("DeviceGray"), 1, Bytes(std::string("\x00\xff", 2))); },
         -3,
         {0}},
        {"RGB 00 80 FF",
         [&] { return IndexedArray(N("DeviceRGB"), 0, Bytes(std::string("\x00\x80\xff", 3))); },
         0,
         {0, 128.0 / 255, 1}},
        {"RGB, seven bytes for six",
         [&] { return IndexedArray(N("DeviceRGB"), 1, Bytes("abcdefg")); },
         1,
         {'d' / 255.0, 'e' / 255.0, 'f' / 255.0}},
        {"RGB, five bytes for six",
         [&] { return IndexedArray(N("DeviceRGB"), 1, Bytes("abcde")); },
         0,
         {}},
        {"Lab FF 00 00",
         [&] {
             // The range entry covers only the last two components; the first runs from 0 to 100.
             // So FF gives 255 × 100 / 255 + 0 = 100, and 00 gives 0 × 255 / 255 - 128 = -128.
             return IndexedArray(Arr({N("Lab"), labRange}), 0,
                                 Bytes(std::string("\xff\x00\x00", 3)));
         },
         0,
         {100, -128, -128}},
        {"a stream lookup",
         [&] { return IndexedArray(N("DeviceGray"), 2, Stream(flate, "\x01\x33\xff")); },
         1,
         {0.2}},
        {"a number as lookup", [&] { return IndexedArray(N("DeviceGray"), 1, Num(7)); }, 0, {}},
        // A highest index far beyond the data fails on the data, before anything of its size.
        {"hival 2^31 - 1 over a short string",
         [&] { return IndexedArray(N("DeviceCMYK"), 2147483647.0, Bytes("abcd")); },
         0,
         {}},
        {"hival 2^31 - 1 over a short stream",
         [&] { return IndexedArray(N("DeviceCMYK"), 2147483647.0, Stream(Dict({}), "abcdefgh")); },
         0,
         {}},
        {"a negative hival", [&] { return IndexedArray(N("DeviceGray"), -1, Bytes("ab")); }, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOIndexedSpace* space = Indexed(c.array());
        // An empty vector can mark failure because a real entry has at least one component. With
        // five bytes for six, even index 0 fails though its own three bytes are there: the lookup
        // must cover the whole palette.
        if (c.entry.empty()) {
            EXPECT_EQ(FailureOf([&] { space->LookupColor(c.index); }), 1112026);
            // Not marked read: the next call tries again.
            EXPECT_EQ(FailureOf([&] { space->LookupColor(c.index); }), 1112026);
            continue;
        }
        // Entry i starts at byte i × the base's component count. In the seven-byte row index 1
        // takes bytes 3 to 5, "def", and the seventh byte is left over without harm.
        const std::vector<double> got = EntryOf(space->LookupColor(c.index));
        // The counts must match before the loop, which indexes the expected entry by the position
        // in the result.
        ASSERT_EQ(got.size(), c.entry.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.entry[i], 1e-12) << i;
    }
}

// Two ways to bring an index into range: ClampValue changes an index value in place, while
// AdoptValue takes over a colour value of some kind and answers an index value or null.
TEST_F(GOIndexedSpaceTest, IndexValuesAreClampedAndAdopted) {
    // 256 one-byte entries with a highest index of 255, so valid indexes run from 0 to 255.
    GOIndexedSpace* space =
        Indexed(IndexedArray(N("DeviceGray"), 255, Bytes(std::string(256, 'x'))));
    for (const auto& c : {std::pair<int32_t, int32_t>{300, 255}, {-1, 0}, {17, 17}}) {
        GOIndexedValue value(c.first);
        space->ClampValue(value);
        EXPECT_EQ(value.GetIndex(), c.second) << c.first;
    }
    const struct {
        const char* name;
        std::function<std::unique_ptr<GOColorValue>()> value;
        // The marker can't be mistaken for a result, because an adopted index is never below 0.
        int32_t index; // -100: refused
    } cases[] = {
        {"N value 3.9",
         [] {
             // The fraction is cut off, not rounded: 3.9 gives 3, where rounding would give 4.
             GTable<double> t;
             t.Append(3.9);
             return std::make_unique<GOColorNValue>(t);
         },
         3},
        {"N value -0.5",
         [] {
             GTable<double> t;
             t.Append(-0.5);
             return std::make_unique<GOColorNValue>(t);
         },
         0},
        // A broken function's NaN or infinite output is no index: it reads as index 0.
        {"N value NaN",
         [] {
             GTable<double> t;
             t.Append(std::numeric_limits<double>::quiet_NaN());
             return std::make_unique<GOColorNValue>(t);
         },
         0},
        {"N value +infinity",
         [] {
             // Infinity is not clamped like a large finite index would be: the answer is 0, not
             // the highest index 255.
             GTable<double> t;
             t.Append(std::numeric_limits<double>::infinity());
             return std::make_unique<GOColorNValue>(t);
         },
         0},
        {"N value -infinity",
         [] {
             GTable<double> t;
             t.Append(-std::numeric_limits<double>::infinity());
             return std::make_unique<GOColorNValue>(t);
         },
         0},
        {"an index", [] { return std::make_unique<GOIndexedValue>(9); }, 9},
        {"an RGB value", [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); }, -100},
        {"a tint", [] { return std::make_unique<GOTintValue>(2); }, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is passed on as a temporary unique_ptr, so AdoptValue owns it whether it
        // accepts or refuses it.
        const std::unique_ptr<GOColorValue> adopted = space->AdoptValue(c.value());
        if (c.index == -100) {
            EXPECT_EQ(adopted, nullptr);
            continue;
        }
        // Null here would be dereferenced by the cast below. That cast is unchecked, so it also
        // relies on an accepted value being a GOIndexedValue.
        ASSERT_NE(adopted, nullptr);
        EXPECT_EQ(static_cast<GOIndexedValue&>(*adopted).GetIndex(), c.index);
    }
    GTable<double> ranges;
    // A stale number put in first. The expected {0, 15} shows that GetComponentRanges replaces the
    // table's contents instead of appending to them.
    ranges.Append(4.0);
    GOIndexedSpace* fifteen =
        Indexed(IndexedArray(N("DeviceGray"), 15, Bytes(std::string(16, 'x'))));
    EXPECT_EQ(fifteen->GetComponentRanges(ranges), 1);
    EXPECT_EQ(std::vector<double>(ranges.GetElements(), ranges.GetElements() + ranges.GetCount()),
              (std::vector<double>{0, 15}));
    // With only two elements the space can still be made. The failure comes when the highest index
    // is asked for, and ClampValue passes on the same error because it needs that number as its
    // upper bound.
    GOIndexedSpace* noHival = Indexed(Arr({N("Indexed"), N("DeviceGray")}));
    EXPECT_EQ(FailureOf([&] { noHival->GetHival(); }), 1112019);
    GOIndexedValue value(3);
    EXPECT_EQ(FailureOf([&] { noHival->ClampValue(value); }), 1112019);
}

// Follows index 1 down the chain from Indexed to Separation to DeviceCMYK, to show how far each of
// the three conversions goes.
TEST_F(GOIndexedSpaceTest, ColoursGoThroughThePaletteAndTheBase) {
    const GAArray separation = SepArray("Gold", N("DeviceCMYK"));
    // Index 1 picks the byte 0x80, which the Separation base reads as the tint 128 / 255.
    GOIndexedSpace* space = Indexed(IndexedArray(separation, 1, Bytes(std::string("\x00\x80", 2))));
    const GOColorSpec spec(space, std::make_unique<GOIndexedValue>(1));
    const std::unique_ptr<GOColorSpec> palette = spec.ToAlternateSpace();
    ASSERT_NE(palette, nullptr);
    // Compared by pointer, so asking twice for the space of one array must give the same resource
    // object.
    EXPECT_EQ(palette->GetColorSpace(), Space(separation));
    EXPECT_EQ(EntryOf(*palette->GetValue()), std::vector<double>{128.0 / 255});
    // Goes on past the base: the tint 128 / 255 ends up as the fourth component of the CMYK value,
    // with the other three at 0.
    const std::unique_ptr<GOColorSpec> resolved = spec.ResolveThroughAlternates();
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved->GetColorSpace()->GetType(), 514);
    EXPECT_EQ(EntryOf(*resolved->GetValue()), (std::vector<double>{0, 0, 0, 128.0 / 255}));
    const std::unique_ptr<GOColorSpec> process = spec.ToProcessSpace();
    ASSERT_NE(process, nullptr);
    // The process conversion takes one step only and stops at the palette's base, even though that
    // base is a Separation space.
    EXPECT_EQ(process->GetColorSpace(), Space(separation));
    // An index can't express a tint, so an Indexed space makes no value from one.
    EXPECT_EQ(space->CreateTintValue(GOTintValue(1)), nullptr);
}

TEST_F(GOIndexedSpaceTest, EqualityByHivalLookupAndBase) {
    GOIndexedSpace* space = Indexed(IndexedArray(N("DeviceRGB"), 0, Bytes("abc")));
    // The two answers differ in one row only: a base written as ["DeviceRGB"] instead of the plain
    // name is equal but not equivalent. The row with another highest index also needs six bytes of
    // lookup, for its second entry.
    const struct {
        const char* name;
        std::function<GAArray()> other;
        bool equal;
        bool equivalent;
    } cases[] = {
        {"the same definition", [&] { return IndexedArray(N("DeviceRGB"), 0, Bytes("abc")); }, true,
         true},
        {"another hival", [&] { return IndexedArray(N("DeviceRGB"), 1, Bytes("abcdef")); }, false,
         false},
        {"another lookup", [&] { return IndexedArray(N("DeviceRGB"), 0, Bytes("abd")); }, false,
         false},
        {"an equal base of another form",
         [&] { return IndexedArray(Names({"DeviceRGB"}), 0, Bytes("abc")); }, true, false},
        {"another base", [&] { return IndexedArray(N("DeviceCMYK"), 0, Bytes("abc")); }, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* other = Space(c.other());
        EXPECT_EQ(space->IsEqual(*other), c.equal);
        EXPECT_EQ(space->IsEquivalent(*other), c.equivalent);
    }
    // A space that isn't Indexed is never equal, even when it is the same kind as the base.
    EXPECT_FALSE(space->IsEqual(*Factory().GetDeviceRGBSpace()));
}

// Bases that are the space itself or lead back: refused, and resolving ends instead of going
// round through families of different kinds.
TEST_F(GOIndexedSpaceTest, BasesLeadingBackAreRefused) {
    // An array can't name itself while it is being made, so it starts with a valid base and
    // element 1 is replaced afterwards. The two-array loop below is closed in the same way.
    const GAArray self = IndexedArray(N("DeviceGray"), 0, Bytes("a"));
    self.Put(1, self);
    const GAArray first = IndexedArray(N("DeviceGray"), 0, Bytes("a"));
    const GAArray second = IndexedArray(first, 0, Bytes("a"));
    first.Put(1, second);
    for (const GAArray& array : {self, first}) {
        GOIndexedSpace* space = Indexed(array);
        EXPECT_EQ(FailureOf([&] { space->GetBaseSpace(); }), 1112023);
        // The lookup needs the base to know its components and ranges, so it fails with the base's
        // error and not with the palette's 1112026.
        EXPECT_EQ(FailureOf([&] { space->LookupColor(0); }), 1112023);
    }
    // An Indexed space over a Separation space whose alternate is the Indexed space.
    const GAArray indexed = IndexedArray(N("DeviceGray"), 1, Bytes(std::string("\x00\xff", 2)));
    const GAArray separation = SepArray("Loop", indexed);
    // Closes the loop from Indexed to Separation and back. Resolving through it answers null,
    // where the pure Indexed loops above throw.
    indexed.Put(1, separation);
    const GOColorSpec spec(Indexed(indexed), std::make_unique<GOIndexedValue>(1));
    EXPECT_EQ(spec.ResolveThroughAlternates(), nullptr);
}

TEST_F(GOIndexedSpaceTest, ProcessVisitsTheBaseOnceAndSetBaseSpaceWritesElementOne) {
    GOIndexedSpace* space = Indexed(IndexedArray(N("DeviceRGB"), 0, Bytes("abc")));
    GORecordingVisitor visitor;
    space->Process(visitor);
    space->Process(visitor);
    // Two runs give three calls, not four: the space is visited each time but its base only once.
    EXPECT_EQ(visitor.mCalls, std::vector<std::string>(3, "VisitColorSpaceResource"));
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    space->SetBaseSpace(gray);
    EXPECT_EQ(space->GetBaseSpace(), gray);
    // The new base must be in the PDF array as well as in the object, or a saved document would
    // still name DeviceRGB. Element 1 is where an Indexed array keeps its base.
    EXPECT_TRUE(GAArray(space->GetPDFObject()).GetName(1).EqualsChars("DeviceGray"));
}

} // namespace

} // namespace goindexedspacetest

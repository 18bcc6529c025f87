// Mesh shadings converted record by record: the packed-value maps, the records of every mesh
// type read and written with their layout, the rewritten stream (Decode, Background,
// ColorSpace, Flate data), shadings with a function, the null results, the source left alone
// and the de-indexing through the palette. The record bytes come from the bit writer of
// make_mesh_fixtures.py.
#include "graphics/objectcolour/GOShadingConversion.h"

#include "core/geometry/GFunction.h"
#include "core/streams/GMemoryInStream.h"
#include "graphics/functions/Function.h"
#include "graphics/objectcolour/GOShadingDecodeMap.h"
#include "graphics/objectcolour/GOShadingEncodeMap.h"
#include "graphics/objectcolour/GOShadingFunctionConversion.h"
#include "graphics/objectcolour/GOShadingMeshReader.h"
#include "graphics/shading/FunctionFactory.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOFunctionType0.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAString.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/graphics/objectcolour/ShadingTintStandIns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingconversiontest {

using objectcolourtest::ObjectColourTest;

using shadingtintstandins::AffineTint;

// Turns pairs of hex digits into bytes, two digits a step, so "0285" gives the bytes 0x02 and
// 0x85. A single digit left at the end is ignored, and std::stoi throws if a pair does not start
// with a hex digit.
GBuffer FromHex(const std::string& hex) {
    GBuffer out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.AppendByte(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The opposite of FromHex. It writes lower-case digits, so the constants below must be lower-case
// too: the tests compare the strings character by character.
std::string ToHex(const GBuffer& data) {
    static const char* const kDigits = "0123456789abcdef";
    std::string out;
    for (int32_t i = 0; i < int32_t(data.Length()); ++i) {
        // The cast to an unsigned byte comes before the shift: a byte of 0x80 or more held as a
        // signed char would otherwise give a negative index into kDigits.
        const uint8_t b = uint8_t(data.Data()[i]);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// Reads a PDF array as doubles so that a whole Decode, Range or Background can be compared at
// once. The vector comparison is exact and includes the length, so one entry too many fails as
// well.
std::vector<double> NumbersOf(const GAObject& array) {
    std::vector<double> out;
    const GAArray a(array);
    for (int32_t i = 0; i < a.GetCount(); ++i)
        out.push_back(a.GetNumber(i).GetReal());
    return out;
}

// Type 4 records with a 2-bit flag and 8-bit x, y and gray: 26 bits, padded to 4 bytes. 02850000
// reads as flag 0, point (10, 20), gray 0, and 7207bfc0 as flag 1, point (200, 30), gray 255. The
// last three bytes hold 24 of the 26 bits a third record needs.
const char* const kGray4 = "028500007207bfc0810780";
// The two whole records of kGray4 with gray 0 turned into 255 and 255 into 0. Flags and points
// keep their bits; the colour is not byte-aligned, so two bytes of each record differ.
const char* const kGray4Inverted = "02853fc072078000";
// Coons patches with 8-bit fields. The first has flag 0 and takes 1 + 12 * 2 + 4 = 29 bytes; those
// with flags 1, 2 and 3 take 1 + 8 * 2 + 2 = 19 bytes each. The last byte, 05, is a flag with
// nothing after it.
const char* const kCoons =
    "0001020407070c0a110d16101b13201625192a1c2f1f3422390a141e28010a0b0d101015131a161f19241c291f"
    "2e0165021415171a1a1f1d242029232e263329380266031e1f21242429272e2a332d38303d3342036705";
// Tensor patches with 8-bit fields: first one with flag 2, 1 + 12 * 2 + 2 = 27 bytes, then one
// with flag 0, 1 + 16 * 2 + 4 = 37 bytes.
const char* const kTensor = "0203040609090e0c130f18121d152218271b2c1e312136243b010200090a0c0f0f1412"
                            "19151e18231b281e2d21322437273c2a412d46304b3350365505060708";
// Two lattice vertices of three bytes, x, y and gray, with no flag: (1, 2) with gray 3 and (4, 5)
// with gray 250.
const char* const kLattice = "0102030405fa";
// Two 9-byte records: an 8-bit flag, 16-bit x and y, four 8-bit inks. The first is point (1000,
// 2000) with inks 0, 0x33, 0x66 and 0xff, that is 0, 0.2, 0.4 and 1; the second is (3000, 4000)
// with full inks.
const char* const kCMYK4 = "0003e807d0003366ff000bb80fa0ffffffff";
// Two 4-byte records whose last byte is a palette index, 0 and then 1.
const char* const kIndexed4 = "0001020000030401";
// The records of kIndexed4 with the index replaced by three colour bytes, so a record grows from 4
// to 6 bytes: index 0 becomes ff0000 and index 1 becomes 0000ff.
const char* const kIndexed4RGB = "000102ff00000003040000ff";

// Builds the PDF objects of the tests in the document mPdf that the base fixture supplies, and
// gives access to the model's resources and to the decoded stream bytes. The tests hand
// ConvertShading and DeIndexShading a resource from Resource and look at the PDF object that comes
// back.
class GOShadingConversionTest : public ObjectColourTest {
protected:
    GANumber Num(double v) { return GANumber(mPdf, v, GAObjectImp::kCreateDirect); }
    GAArray Numbers(std::initializer_list<double> values) {
        GAArray array(mPdf, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Num(v));
        return array;
    }
    GAName Name(const char* name) {
        return GAName(mPdf, GBuffer(name), GAObjectImp::kCreateDirect);
    }
    // A mesh stream; a negative flag width leaves "BitsPerFlag" out.
    GAStream Mesh(int32_t type, const GAObject& space, int32_t flagBits, int32_t coordinateBits,
                  std::initializer_list<double> decode, const std::string& hex,
                  const GAObject& background = GAObject()) {
        GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put(GName("ShadingType"), Num(type));
        dict.Put(GName("ColorSpace"), space);
        if (flagBits >= 0)
            dict.Put(GName("BitsPerFlag"), Num(flagBits));
        dict.Put(GName("BitsPerCoordinate"), Num(coordinateBits));
        dict.Put(GName("BitsPerComponent"), Num(8));
        dict.Put(GName("Decode"), Numbers(decode));
        // A lattice has no flags to join its vertices, so it needs its row length. Two is the
        // smallest row the format permits, and makes kLattice a single row.
        if (type == 5)
            dict.Put(GName("VerticesPerRow"), Num(2));
        if (!background.IsNull())
            dict.Put(GName("Background"), background);
        // The source data is Flate-encoded as well, so the conversions have to decode it before
        // they can read records. The expected strings are therefore compared with decoded data,
        // not with the bytes in the file.
        GTable<GAFilter> filters;
        filters.Append(MakeFlateFilter(1, 1, 1, 8));
        return GAStream(mPdf, dict, FromHex(hex), false, filters);
    }
    GOShadingResource& Resource(const GAObject& object) {
        GOResource* resource = GOObjectFactory::Instance()->GetShadingResource(object);
        // An EXPECT, since the fatal assertions of gtest can be used only in functions that return
        // void.
        EXPECT_NE(resource, nullptr);
        return *dynamic_cast<GOShadingResource*>(resource);
    }
    GOColorSpaceResource& Device(const char* name) {
        GOObjectFactory& factory = *GOObjectFactory::Instance();
        // Comparing through std::string compares the characters; two const char pointers would
        // compare addresses. A name other than the two tested here gives the CMYK space.
        if (std::string(name) == "DeviceGray")
            return *factory.GetDeviceGraySpace();
        if (std::string(name) == "DeviceRGB")
            return *factory.GetDeviceRGBSpace();
        return *factory.GetDeviceCMYKSpace();
    }
    // Compares streams by their decoded content, so the expected strings do not depend on how the
    // Flate encoder happens to compress.
    static std::string DataHex(const GAObject& stream) {
        GBuffer data;
        EXPECT_TRUE(GAStream(stream).GetData(data));
        return ToHex(data);
    }
};

TEST(GOShadingPackedValuesTest, DecodeAndEncodeMaps) {
    GTable<double> unit;
    unit.Append(0.0);
    unit.Append(1.0);
    // A colour value and the integer it must pack to in 8 bits with the range 0 to 1. For example
    // 0.99999 * 255 = 254.997 gives 254, and 0.5 * 255 = 127.5 gives 127, where rounding would
    // give 255 and 128. The entry 1e300 needs the clamp before the conversion to an integer, since
    // C++ leaves the conversion of a double outside the integer's range undefined.
    struct Case {
        double mValue;
        uint32_t mPacked;
    };
    // Truncation toward zero; values outside the range are clamped (a raw value above 255
    // would keep its low bits when written and come back near 0).
    const Case encodes[] = {{1.0, 255}, {0.99999, 254}, {0.5, 127},  {0.0, 0},
                            {1.2, 255}, {-0.1, 0},      {1e300, 255}};
    const GOShadingEncodeMap encoder(unit, 8);
    for (const Case& c : encodes) {
        SCOPED_TRACE(c.mValue);
        GTable<double> values;
        values.Append(c.mValue);
        GTable<uint32_t> packed;
        encoder.Apply(values, packed);
        ASSERT_EQ(packed.GetCount(), 1);
        EXPECT_EQ(packed[0], c.mPacked);
    }
    GTable<double> raw;
    raw.Append(255.0);
    GOShadingDecodeMap(unit, 8).Apply(raw);
    EXPECT_EQ(raw[0], 1.0);
    // The full 32-bit width with a range that does not start at 0: the largest raw value must land
    // on the upper end exactly, -2 + 1 * (6 - -2) = 6.
    GTable<double> wide;
    wide.Append(-2.0);
    wide.Append(6.0);
    GTable<double> top;
    top.Append(4294967295.0);
    GOShadingDecodeMap(wide, 32).Apply(top);
    EXPECT_EQ(top[0], 6.0);
    // The width of 32 is the edge case: shifting a 32-bit 1 by 32 places is undefined in C++, so
    // the largest value cannot be had from a plain 32-bit shift.
    EXPECT_EQ(GOShadingDecodeMap::LargestPackedValue(32), 4294967295u);
    EXPECT_EQ(GOShadingDecodeMap::LargestPackedValue(1), 1u);
}

TEST_F(GOShadingConversionTest, RecordsFollowTheirFlags) {
    // What one patch record must hold. A patch with flag 0 stands alone and brings its full set of
    // points and four corner colours. With flags 1 to 3 it shares an edge with the patch before
    // it, so four points and two colours are left out of the data.
    struct Expected {
        uint32_t mFlag;
        int32_t mPoints;
        int32_t mColors;
    };
    {
        const GAStream coons = Mesh(6, Name("DeviceGray"), 8, 8, {0, 255, 0, 255, 0, 1}, kCoons);
        // The second argument says whether the records start with a flag. It has to match the mesh
        // type: true for the patches, false for the lattice below. With the wrong value the fields
        // after it would be read from the wrong bits.
        GOShadingMeshReader reader(*Resource(coons).GetImplementation(), true);
        // Flag 5 is not an edge number, and its record is expected without points and colours, so
        // it takes one byte here. The read after the loop then finds the data used up and gives no
        // record.
        const Expected expected[] = {{0, 12, 4}, {1, 8, 2}, {2, 8, 2}, {3, 8, 2}, {5, 0, 0}};
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.mFlag);
            const auto record = reader.ReadVertex<GOShading6VertexTraits>();
            ASSERT_TRUE(record);
            EXPECT_EQ(record->GetFlag(), e.mFlag);
            EXPECT_EQ(record->GetPoints().GetCount(), e.mPoints);
            EXPECT_EQ(record->GetRawColors().GetCount(), e.mColors);
        }
        EXPECT_FALSE(reader.ReadVertex<GOShading6VertexTraits>());
    }
    {
        const GAStream tensor = Mesh(7, Name("DeviceGray"), 8, 8, {0, 255, 0, 255, 0, 1}, kTensor);
        GOShadingMeshReader reader(*Resource(tensor).GetImplementation(), true);
        // A tensor patch has four inner points more than a Coons patch, hence 16 and 12 points.
        // The data starts with flag 2, so the reader must size a record by its own flag and not by
        // its place in the stream.
        const Expected expected[] = {{2, 12, 2}, {0, 16, 4}};
        for (const Expected& e : expected) {
            const auto record = reader.ReadVertex<GOShading7VertexTraits>();
            ASSERT_TRUE(record);
            EXPECT_EQ(record->GetFlag(), e.mFlag);
            EXPECT_EQ(record->GetPoints().GetCount(), e.mPoints);
            EXPECT_EQ(record->GetRawColors().GetCount(), e.mColors);
        }
        EXPECT_FALSE(reader.ReadVertex<GOShading7VertexTraits>());
    }
    {
        // No flag in type 5: the first field is x.
        const GAStream lattice =
            Mesh(5, Name("DeviceGray"), -1, 8, {0, 255, 0, 255, 0, 1}, kLattice);
        GOShadingMeshReader reader(*Resource(lattice).GetImplementation(), false);
        const auto record = reader.ReadVertex<GOShading5VertexTraits>();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->GetPoints()[0].first, 1u);
        EXPECT_EQ(record->GetPoints()[0].second, 2u);
        // The reader hands out packed integers before Decode is applied: with the colour range 0
        // to 1 a decoded gray would be 3 / 255, not 3.
        EXPECT_EQ(record->GetRawColors()[0][0], 3u);
    }
}

TEST_F(GOShadingConversionTest, UnchangedColoursRoundTripExactly) {
    // Output equals input here, so a difference in the bytes comes from reading, unpacking,
    // packing or writing. Since packing truncates, a gray of 10 that came back as 9.9999 would be
    // written as 9 and show up in the comparison.
    AffineTint identity(1, {0.0}, {1.0});
    struct Case {
        int32_t mType;
        int32_t mFlagBits;
        const char* mHex;
        const char* mExpected;
    };
    // The gray type 4 data ends inside its third record, which is dropped.
    const Case cases[] = {{4, 2, kGray4, "028500007207bfc0"},
                          {5, -1, kLattice, kLattice},
                          {6, 8, kCoons, kCoons},
                          {7, 8, kTensor, kTensor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mType);
        const GAStream source =
            Mesh(c.mType, Name("DeviceGray"), c.mFlagBits, 8, {0, 255, 0, 255, 0, 1}, c.mHex);
        GAObject result;
        // The tint function lives on the stack, so the last argument is false and the conversion
        // leaves its deletion to the caller.
        ConvertShading(result, Resource(source), Device("DeviceGray"), &identity, false);
        ASSERT_FALSE(result.IsNull());
        EXPECT_EQ(DataHex(result), c.mExpected);
        // The source must still hold its full data, including the bytes of the incomplete third
        // record that the result for type 4 no longer has.
        EXPECT_EQ(DataHex(source), c.mHex);
        const GADict dict = GAStream(result).GetDict();
        EXPECT_EQ(dict.GetName(GName("Filter")).GetValue(), GBuffer("FlateDecode"));
        // The new stream has its own Flate encoding. Decode parameters carried over from the
        // source's filter would describe a different encoding, so the key must be absent.
        EXPECT_FALSE(dict.HasKey(GName("DecodeParms")));
    }
}

TEST_F(GOShadingConversionTest, InvertedGrayGivesTwoRecordsOfEightBytes) {
    // A 2-bit flag and 8-bit fields: 4-byte records; 11 bytes of data hold two of them.
    const GAStream source = Mesh(4, Name("DeviceGray"), 2, 8, {0, 255, 0, 255, 0, 1}, kGray4);
    GAObject result;
    // With true as the last argument the conversion takes over the function made by new, so the
    // test does not delete it. The tint is 1 - gray: gray 0 of the first record packs to 255 and
    // gray 255 of the second to 0.
    ConvertShading(result, Resource(source), Device("DeviceGray"), new AffineTint(1, {1.0}, {-1.0}),
                   true);
    ASSERT_FALSE(result.IsNull());
    EXPECT_EQ(DataHex(result), kGray4Inverted);
}

TEST_F(GOShadingConversionTest, DecodeAndBackgroundFollowTheTarget) {
    // The first list holds the constant of each output, the second one row of input factors per
    // output. So cmykToGray is 1 - (C + M + Y + K) / 4, cmykToRGB gives red as 1 - C - K, and
    // grayToCMYK puts 1 - gray into K.
    AffineTint cmykToGray(4, {1.0}, {-0.25, -0.25, -0.25, -0.25});
    AffineTint cmykToRGB(4, {1.0, 1.0, 1.0}, {-1, 0, 0, -1, 0, -1, 0, -1, 0, 0, -1, -1});
    AffineTint grayToCMYK(1, {0, 0, 0, 1}, {0, 0, 0, -1});
    {
        const GAStream source =
            Mesh(4, Name("DeviceCMYK"), 8, 16, {0, 1000, 0, 1000, 0, 1, 0, 1, 0, 1, 0, 1}, kCMYK4);
        GAObject gray;
        ConvertShading(gray, Resource(source), Device("DeviceGray"), &cmykToGray, false);
        ASSERT_FALSE(gray.IsNull());
        const GADict dict = GAStream(gray).GetDict();
        // The first four numbers are the ranges of x and y and must be kept, since the packed
        // coordinates are not rescaled. The source's colour ranges are replaced by one pair 0 1
        // per target component, so the array has 6 numbers for gray, 10 for RGB and 12 for CMYK.
        EXPECT_EQ(NumbersOf(dict.GetArray(GName("Decode"))),
                  (std::vector<double>{0, 1000, 0, 1000, 0, 1}));
        EXPECT_EQ(dict.GetName(GName("ColorSpace")).GetValue(), GBuffer("DeviceGray"));
        // The source has no Background, and the conversion must not invent one: a viewer would
        // paint it around the mesh.
        EXPECT_FALSE(dict.HasKey(GName("Background")));
        // Gray 1 - (0 + 0.2 + 0.4 + 1) / 4 = 0.6 packs to 153, then 0; points unchanged.
        EXPECT_EQ(DataHex(gray), "0003e807d099000bb80fa000");
        // The second conversion starts from the same source object, so it would fail if the first
        // had changed the source's entries or data.
        GAObject rgb;
        ConvertShading(rgb, Resource(source), Device("DeviceRGB"), &cmykToRGB, false);
        ASSERT_FALSE(rgb.IsNull());
        EXPECT_EQ(NumbersOf(GAStream(rgb).GetDict().GetArray(GName("Decode"))),
                  (std::vector<double>{0, 1000, 0, 1000, 0, 1, 0, 1, 0, 1}));
        // The source stays as it was.
        const GADict sourceDict = source.GetDict();
        EXPECT_EQ(NumbersOf(sourceDict.GetArray(GName("Decode"))),
                  (std::vector<double>{0, 1000, 0, 1000, 0, 1, 0, 1, 0, 1, 0, 1}));
        EXPECT_EQ(sourceDict.GetName(GName("ColorSpace")).GetValue(), GBuffer("DeviceCMYK"));
        EXPECT_EQ(DataHex(source), kCMYK4);
    }
    {
        const GAStream source =
            Mesh(4, Name("DeviceGray"), 2, 8, {0, 255, 0, 255, 0, 1}, kGray4, Numbers({0.2}));
        GAObject cmyk;
        ConvertShading(cmyk, Resource(source), Device("DeviceCMYK"), &grayToCMYK, false);
        ASSERT_FALSE(cmyk.IsNull());
        const GADict dict = GAStream(cmyk).GetDict();
        EXPECT_EQ(NumbersOf(dict.GetArray(GName("Decode"))),
                  (std::vector<double>{0, 255, 0, 255, 0, 1, 0, 1, 0, 1, 0, 1}));
        // Background is a colour in the shading's own space, so it must go through the tint
        // function together with the vertices: gray 0.2 becomes 0, 0, 0, 0.8, now with four
        // components.
        const std::vector<double> background = NumbersOf(dict.GetArray(GName("Background")));
        ASSERT_EQ(background.size(), 4u);
        EXPECT_NEAR(background[3], 0.8, 1e-12);
        EXPECT_EQ(NumbersOf(source.GetDict().GetArray(GName("Background"))),
                  (std::vector<double>{0.2}));
    }
}

// In a mesh with a Function the vertices carry the function's input, not a colour. The conversion
// must therefore leave the records and Decode alone and apply the tint to the function's output.
// Tinting the vertices as well would convert twice.
TEST_F(GOShadingConversionTest, MeshWithFunctionKeepsItsData) {
    GADict function(mPdf, GAObjectImp::kCreateDirect);
    function.Put(GName("FunctionType"), Num(2));
    function.Put(GName("Domain"), Numbers({0, 1}));
    function.Put(GName("C0"), Numbers({0}));
    function.Put(GName("C1"), Numbers({1}));
    function.Put(GName("N"), Num(1));
    GAStream source = Mesh(4, Name("DeviceGray"), 2, 8, {0, 255, 0, 255, 0, 1}, kGray4);
    // GetDict gives access to the stream's own dictionary, so this Put changes the source itself.
    // It has to come before Resource, which builds the model's view of the shading.
    source.GetDict().Put(GName("Function"), function);
    // The tint is linear, yet the result is a sampled function: the route depends on the kind of
    // tint function, as RoutesByTintKind checks, and not on its values.
    AffineTint grayToCMYK(1, {0, 0, 0, 1}, {0, 0, 0, -1});
    GAObject result;
    ConvertShading(result, Resource(source), Device("DeviceCMYK"), &grayToCMYK, false);
    ASSERT_FALSE(result.IsNull());
    const GADict dict = GAStream(result).GetDict();
    EXPECT_EQ(DataHex(result), kGray4);
    EXPECT_EQ(NumbersOf(dict.GetArray(GName("Decode"))),
              (std::vector<double>{0, 255, 0, 255, 0, 1}));
    EXPECT_EQ(dict.GetName(GName("ColorSpace")).GetValue(), GBuffer("DeviceCMYK"));
    // The new function is sampled: 256 samples of the composition.
    const GADict newFunction = GAStream(dict.Get(GName("Function"))).GetDict();
    EXPECT_EQ(newFunction.GetNumber(GName("FunctionType")).GetInt(), 0);
    EXPECT_EQ(NumbersOf(newFunction.GetArray(GName("Size"))), (std::vector<double>{256}));
    // The new function goes into the result only; the source keeps its exponential function of
    // type 2.
    EXPECT_EQ(
        GADict(source.GetDict().Get(GName("Function"))).GetNumber(GName("FunctionType")).GetInt(),
        2);
}

TEST_F(GOShadingConversionTest, NullResultsAndRefusedStreams) {
    AffineTint identity(1, {0.0}, {1.0});
    GAObject result;
    // A Decode without the colour range: nothing converted.
    const GAStream shortDecode = Mesh(4, Name("DeviceGray"), 2, 8, {0, 255, 0, 255}, kGray4);
    ConvertShading(result, Resource(shortDecode), Device("DeviceGray"), &identity, false);
    EXPECT_TRUE(result.IsNull());
    // A width outside 1 to 32 is refused by the reader.
    const GAStream wideFlag = Mesh(4, Name("DeviceGray"), 40, 8, {0, 255, 0, 255, 0, 1}, kGray4);
    EXPECT_THROW(ConvertShading(result, Resource(wideFlag), Device("DeviceGray"), &identity, false),
                 GAExWrongObjectType);
    // No data at all: an empty stream with the new entries.
    const GAStream empty = Mesh(4, Name("DeviceGray"), 2, 8, {0, 255, 0, 255, 0, 1}, "");
    ConvertShading(result, Resource(empty), Device("DeviceGray"), &identity, false);
    ASSERT_FALSE(result.IsNull());
    EXPECT_EQ(DataHex(result), "");
    // Shading type 8 is not defined.
    const GAStream undefined = Mesh(8, Name("DeviceGray"), 2, 8, {0, 255, 0, 255, 0, 1}, kGray4);
    // Here result still holds the stream of the conversion before, so a null afterwards shows that
    // ConvertShading also clears its output when it converts nothing.
    ConvertShading(result, Resource(undefined), Device("DeviceGray"), &identity, false);
    EXPECT_TRUE(result.IsNull());
}

TEST_F(GOShadingConversionTest, DeIndexShading) {
    GAObject result;
    const GAStream gray = Mesh(4, Name("DeviceGray"), 8, 8, {0, 255, 0, 255, 0, 1}, kIndexed4);
    // A shading whose colour space has no palette needs no de-indexing. The null result tells the
    // caller to go on using the source.
    DeIndexShading(result, Resource(gray));
    EXPECT_TRUE(result.IsNull());

    GAArray indexed(mPdf, GAObjectImp::kCreateDirect);
    indexed.Append(Name("Indexed"));
    indexed.Append(Name("DeviceRGB"));
    // The highest index, not the number of entries: 1 means two entries, so an RGB palette needs 2
    // * 3 = 6 lookup bytes.
    indexed.Append(Num(1));
    indexed.Append(GAString(mPdf, FromHex("ff00000000ff"), GAObjectImp::kCreateDirect));
    // The colour range is 0 to 255 so that an 8-bit value decodes to itself and is the palette
    // index. The result has the range 0 to 1 for each RGB component instead, since it stores
    // colours.
    const GAStream source = Mesh(4, indexed, 8, 8, {0, 255, 0, 255, 0, 255}, kIndexed4);
    DeIndexShading(result, Resource(source));
    ASSERT_FALSE(result.IsNull());
    const GADict dict = GAStream(result).GetDict();
    EXPECT_EQ(DataHex(result), kIndexed4RGB);
    EXPECT_EQ(dict.GetName(GName("ColorSpace")).GetValue(), GBuffer("DeviceRGB"));
    EXPECT_EQ(NumbersOf(dict.GetArray(GName("Decode"))),
              (std::vector<double>{0, 255, 0, 255, 0, 1, 0, 1, 0, 1}));
}

// An axial (type 2) or radial (type 3) shading in the document whose function gives palette
// indexes 0 to 2 of an RGB palette.
GADict IndexedShadingIn(const GADoc& doc, int32_t type) {
    const auto number = [&doc](double v) { return GANumber(doc, v, GAObjectImp::kCreateDirect); };
    const auto numbers = [&](std::initializer_list<double> values) {
        GAArray array(doc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(number(v));
        return array;
    };
    const auto name = [&doc](const char* n) {
        return GAName(doc, GBuffer(n), GAObjectImp::kCreateDirect);
    };
    GAArray indexed(doc, GAObjectImp::kCreateDirect);
    indexed.Append(name("Indexed"));
    indexed.Append(name("DeviceRGB"));
    indexed.Append(number(2));
    indexed.Append(GAString(doc, FromHex("ff000000ff000000ff"), GAObjectImp::kCreateDirect));
    GADict function(doc, GAObjectImp::kCreateDirect);
    function.Put(GName("FunctionType"), number(2));
    function.Put(GName("Domain"), numbers({0, 1}));
    function.Put(GName("C0"), numbers({0}));
    // The function is 2.999 * t, which passes through the indexes 0, 1 and 2 and stays below 3,
    // one past the highest index.
    function.Put(GName("C1"), numbers({2.999}));
    function.Put(GName("N"), number(1));
    GADict shading(doc, GAObjectImp::kCreateIndirect);
    shading.Put(GName("ShadingType"), number(type));
    shading.Put(GName("ColorSpace"), indexed);
    // An axial shading takes two points, x0 y0 x1 y1; a radial one takes two circles, x0 y0 r0 x1
    // y1 r1, here around one centre with the radius growing from 0 to 50.
    shading.Put(GName("Coords"),
                type == 2 ? numbers({0, 0, 100, 0}) : numbers({50, 50, 0, 50, 50, 50}));
    shading.Put(GName("Function"), function);
    return shading;
}

TEST_F(GOShadingConversionTest, RepeatedDeIndexingLeavesNothingBehind) {
    // Each round opens a document, de-indexes its shading and closes it again, as every render
    // of a page does: once the first round has made what is shared, the factory holds as many
    // resources after each round as after the first, with colour management (the copies refined
    // in Lab) and without.
    struct Case {
        const char* label;
        int32_t type;
        bool managed;
    };
    const Case cases[] = {
        {"axial, managed", 2, true},
        {"radial, managed", 3, true},
        {"axial, unmanaged", 2, false},
        {"radial, unmanaged", 3, false},
    };
    constexpr int32_t kRounds = 12;
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.managed)
            ManageColours();
        else
            Unmanaged();
        // The baseline is taken anew for each case, after its first round, because a change of
        // colour management may itself leave shared resources in the factory.
        int32_t afterFirst = -1;
        for (int32_t round = 0; round < kRounds; ++round) {
            {
                // The block ends the round before the count is taken. The document is declared
                // first and so destroyed last, after the shading and the result that refer to it.
                // Counting inside the block would include resources that are still in use.
                GODocument document(true);
                const GADict shading = IndexedShadingIn(document.GetPDFDoc(), c.type);
                GAObject result;
                DeIndexShading(result, Resource(shading));
                ASSERT_FALSE(result.IsNull());
                EXPECT_EQ(GADict(result).GetName(GName("ColorSpace")).GetValue(),
                          GBuffer("DeviceRGB"));
            }
            const int32_t count = factory.GetResourceCount();
            if (round == 0)
                afterFirst = count;
            else
                ASSERT_EQ(count, afterFirst) << "after round " << round + 1;
        }
    }
}

TEST_F(GOShadingConversionTest, SampledFunctionsHeldInMemoryMatchTheWrittenStream) {
    // An axial shading whose function gives palette indexes 0 to 2 of an RGB palette: its
    // de-indexed copy samples the palette lookup. Held in memory, the sampled function is the
    // written stream's dictionary with the bytes the stream holds, and evaluates alike. The
    // copy is refined in Lab, as with colour management on.
    ManageColours();
    GAArray indexed(mPdf, GAObjectImp::kCreateDirect);
    indexed.Append(Name("Indexed"));
    indexed.Append(Name("DeviceRGB"));
    indexed.Append(Num(2));
    indexed.Append(GAString(mPdf, FromHex("ff000000ff000000ff"), GAObjectImp::kCreateDirect));
    GADict function(mPdf, GAObjectImp::kCreateDirect);
    function.Put(GName("FunctionType"), Num(2));
    function.Put(GName("Domain"), Numbers({0, 1}));
    function.Put(GName("C0"), Numbers({0}));
    function.Put(GName("C1"), Numbers({2.999}));
    function.Put(GName("N"), Num(1));
    GADict shading(mPdf, GAObjectImp::kCreateIndirect);
    shading.Put(GName("ShadingType"), Num(2));
    shading.Put(GName("ColorSpace"), indexed);
    shading.Put(GName("Coords"), Numbers({0, 0, 100, 0}));
    shading.Put(GName("Function"), function);

    GAObject written;
    DeIndexShading(written, Resource(shading));
    GAObject held;
    {
        // The effect lasts as long as this object does. It needs a name: an unnamed temporary
        // would be destroyed at the end of its own statement, before DeIndexShading runs.
        const GOSampledConversionsInMemory inMemory;
        DeIndexShading(held, Resource(shading));
    }
    ASSERT_FALSE(written.IsNull());
    ASSERT_FALSE(held.IsNull());
    const GAObject writtenFunction = GADict(written).Get(GName("Function"));
    const GAObject heldFunction = GADict(held).Get(GName("Function"));
    // The type of the object tells the two forms apart: a sampled function in a file is a stream,
    // while the held one is a plain dictionary with its samples kept beside it in the model's
    // function.
    ASSERT_EQ(writtenFunction.GetType(), GAObjectImp::kStream);
    ASSERT_EQ(heldFunction.GetType(), GAObjectImp::kDict);
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    auto* fromStream = dynamic_cast<GOFunctionType0*>(factory.GetFunction(writtenFunction));
    auto* inMemory = dynamic_cast<GOFunctionType0*>(factory.GetFunction(heldFunction));
    ASSERT_NE(fromStream, nullptr);
    ASSERT_NE(inMemory, nullptr);
    // Only the function made from a dictionary carries held samples; the one read from a stream
    // must report none, or the comparison below would say nothing about the written bytes.
    EXPECT_EQ(fromStream->GetHeldSamples(), nullptr);
    ASSERT_NE(inMemory->GetHeldSamples(), nullptr);
    const std::string bytes = ToHex(*inMemory->GetHeldSamples());
    EXPECT_EQ(bytes, DataHex(writtenFunction));
    // The palette's three colours appear among the samples.
    for (const char* colour : {"ff0000", "00ff00", "0000ff"})
        EXPECT_NE(bytes.find(colour), std::string::npos) << colour;

    const GADict writtenDict = GAStream(writtenFunction).GetDict();
    const GADict heldDict(heldFunction);
    for (const char* key : {"Size", "Decode", "Encode", "Range", "Domain"})
        EXPECT_EQ(NumbersOf(heldDict.Get(GName(key))), NumbersOf(writtenDict.Get(GName(key))))
            << key;
    for (const char* key : {"Order", "BitsPerSample", "FunctionType"})
        EXPECT_EQ(heldDict.GetNumber(GName(key)).GetReal(),
                  writtenDict.GetNumber(GName(key)).GetReal())
            << key;
    // Both ends of the domain and points between them, where samples are interpolated. The values
    // are compared exactly, since both functions work from equal bytes and equal entries.
    for (const double t : {0.0, 0.2, 0.5, 0.77, 1.0}) {
        GTable<double> input;
        input.Append(t);
        GTable<double> a;
        GTable<double> b;
        fromStream->Evaluate(input, a);
        inMemory->Evaluate(input, b);
        ASSERT_EQ(a.GetCount(), 3);
        ASSERT_EQ(b.GetCount(), 3);
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(a[k], b[k]) << t << " " << k;
    }

    // Past its scope the conversion writes streams again.
    GAObject again;
    DeIndexShading(again, Resource(shading));
    ASSERT_FALSE(again.IsNull());
    EXPECT_EQ(GADict(again).Get(GName("Function")).GetType(), GAObjectImp::kStream);
}

TEST_F(GOShadingConversionTest, HeldSampledFunctionsOfHostilePalettesReadAsTheyEvaluate) {
    // Palettes whose highest index is negative or huge or whose lookup string is short or empty:
    // the held copy is refused with an exception or nothing, or gives the samples the written
    // stream holds, and the renderer's function factory reads the held bytes to the values the
    // function evaluates to. With colour management the copies are refined in Lab and sampled.
    ManageColours();
    struct Case {
        const char* label;
        const char* base;
        double hival;
        const char* lookup;
    };
    // A palette needs (highest index + 1) * components bytes. The first case has the 3 * 3 = 9 it
    // needs and the CMYK case its 2 * 4 = 8, while the second would need 256 * 3 = 768 and has 3.
    const Case cases[] = {
        {"three colours", "DeviceRGB", 2, "ff000000ff000000ff"},
        {"lookup shorter than the palette", "DeviceRGB", 255, "ff0000"},
        {"negative highest index", "DeviceRGB", -1, "ff0000"},
        {"huge highest index", "DeviceRGB", 1e9, "00ff00ff0000"},
        {"empty lookup", "DeviceRGB", 2, ""},
        {"four components", "DeviceCMYK", 1, "ff00000000ff0000"},
    };
    // Counts the palettes that got as far as the comparison of values. Refusal is an accepted
    // outcome for a single case, so without the check after the loop the test would also pass if
    // each palette were refused.
    int32_t read = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GAArray indexed(mPdf, GAObjectImp::kCreateDirect);
        indexed.Append(Name("Indexed"));
        indexed.Append(Name(c.base));
        indexed.Append(Num(c.hival));
        indexed.Append(GAString(mPdf, FromHex(c.lookup), GAObjectImp::kCreateDirect));
        GADict function(mPdf, GAObjectImp::kCreateDirect);
        function.Put(GName("FunctionType"), Num(2));
        function.Put(GName("Domain"), Numbers({0, 1}));
        function.Put(GName("C0"), Numbers({0}));
        function.Put(GName("C1"), Numbers({c.hival + 0.999}));
        function.Put(GName("N"), Num(1));
        GADict shading(mPdf, GAObjectImp::kCreateIndirect);
        shading.Put(GName("ShadingType"), Num(2));
        shading.Put(GName("ColorSpace"), indexed);
        shading.Put(GName("Coords"), Numbers({0, 0, 100, 0}));
        shading.Put(GName("Function"), function);

        GAObject written;
        GAObject held;
        bool refused = false;
        try {
            DeIndexShading(written, Resource(shading));
            // Declared inside the try block, so an exception from the second conversion also ends
            // the in-memory mode, and the next palette is again written as a stream first.
            const GOSampledConversionsInMemory inMemory;
            DeIndexShading(held, Resource(shading));
        } catch (const GException&) {
            refused = true;
        }
        // When no exception was thrown and the held copy is null, the written one must be null
        // too: the two modes have to agree on what can be converted.
        if (refused || held.IsNull()) {
            EXPECT_TRUE(refused || written.IsNull());
            continue;
        }
        ASSERT_FALSE(written.IsNull());
        const GAObject heldFunction = GADict(held).Get(GName("Function"));
        ASSERT_EQ(heldFunction.GetType(), GAObjectImp::kDict);
        auto* sampled =
            dynamic_cast<GOFunctionType0*>(GOObjectFactory::Instance()->GetFunction(heldFunction));
        ASSERT_NE(sampled, nullptr);
        ASSERT_NE(sampled->GetHeldSamples(), nullptr);
        EXPECT_EQ(ToHex(*sampled->GetHeldSamples()),
                  DataHex(GADict(written).Get(GName("Function"))));
        const PDFTools::FunctionFactory factory;
        const std::shared_ptr<GraphicsTools::Function> built = factory.GetFunction(sampled);
        ASSERT_NE(built, nullptr);
        ASSERT_EQ(built->inputCount, 1);
        ASSERT_EQ(built->outputCount, sampled->GetOutputCount());
        for (const double t : {0.0, 0.3, 0.5, 0.9, 1.0}) {
            GTable<double> input;
            input.Append(t);
            GTable<double> expected;
            sampled->Evaluate(input, expected);
            // The buffer must have room for outputCount values, as Evaluate gets a bare pointer.
            // The -1 lies outside the range of colour values, so an output that is not written
            // shows in the comparison.
            std::vector<double> got(size_t(built->outputCount), -1.0);
            built->Evaluate(&t, got.data());
            ASSERT_EQ(expected.GetCount(), built->outputCount);
            // The renderer's function is a separate implementation that does its own arithmetic,
            // hence the small tolerance in place of the exact comparison used for two functions of
            // the model.
            for (int32_t k = 0; k < built->outputCount; ++k)
                EXPECT_NEAR(got[size_t(k)], expected[k], 1e-9) << t << " " << k;
        }
        ++read;
    }
    EXPECT_GE(read, 2);
}

} // namespace goshadingconversiontest

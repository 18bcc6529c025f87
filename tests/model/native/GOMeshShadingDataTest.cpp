// The loading of mesh shading streams: the entries read once, widths and "Decode" checked, the
// failures that leave nothing behind (a later load starts afresh), the data read once for every
// later colour request, record sizes and the scaling of the fields.
#include "model/native/GOMeshShadingData.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOShadingImpType4.h"
#include "model/resources/GOShadingImpType6_7.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gomeshshadingdatatest {

using shadingtests::Values;

class GOMeshShadingDataTest : public shadingtests::ShadingFixture {
protected:
    GAStream RGBMesh(const GBuffer& data) {
        return Stream({{"ShadingType", Num(4)},
                       {"ColorSpace", N("DeviceRGB")},
                       {"BitsPerCoordinate", Num(32)},
                       {"BitsPerComponent", Num(8)},
                       {"BitsPerFlag", Num(8)},
                       {"Decode", Numbers({0, 100, 0, 100, 0, 1, 0, 1, 0, 1})}},
                      data);
    }
};

TEST_F(GOMeshShadingDataTest, RecordSizesAndScaledFields) {
    // One record: flag 3, x all ones (32 bits), y 0x80000000, components 255, 0, 51.
    GBuffer data;
    for (const int b : {3, 255, 255, 255, 255, 128, 0, 0, 0, 255, 0, 51})
        data.AppendByte(uint8_t(b));
    GOShadingImpType4 imp(RGBMesh(data));
    GOMeshShadingData mesh;
    mesh.Load(imp, "BitsPerFlag", true);
    ASSERT_TRUE(mesh.IsLoaded());
    EXPECT_EQ(mesh.GetComponentCount(), 3);
    EXPECT_EQ(mesh.RecordSize(8, 1, 1), 12);
    EXPECT_EQ(mesh.GetData().Length(), 12);
    GMemoryInStream stream(mesh.GetData());
    GBitReader reader(stream);
    EXPECT_EQ(mesh.ReadFlag(reader), 3u);
    double x = 0;
    double y = 0;
    mesh.ReadPoint(reader, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_DOUBLE_EQ(y, 2147483648.0 * 100 / 4294967295.0);
    double colour[3] = {};
    mesh.ReadColor(reader, colour);
    EXPECT_EQ(colour[0], 1);
    EXPECT_EQ(colour[1], 0);
    EXPECT_DOUBLE_EQ(colour[2], 0.2);

    const GAStream tensor = Stream({{"ShadingType", Num(7)},
                                    {"ColorSpace", N("DeviceRGB")},
                                    {"BitsPerCoordinate", Num(16)},
                                    {"BitsPerComponent", Num(8)},
                                    {"BitsPerFlag", Num(8)},
                                    {"Decode", Numbers({0, 1, 0, 1, 0, 1})},
                                    {"Function", Exponential({0, 0, 0}, {1, 1, 1})}},
                                   GBuffer());
    GOShadingImpType6_7 patches(tensor);
    GOMeshShadingData patchMesh;
    patchMesh.Load(patches, "BitsPerFlag", true);
    // A tensor record with 16-bit coordinates and one 8-bit value per corner: 69 bytes.
    EXPECT_EQ(patchMesh.GetComponentCount(), 1);
    EXPECT_EQ(patchMesh.RecordSize(8, 16, 4), 69);
    EXPECT_EQ(patchMesh.RecordSize(8, 12, 2), 51);
}

TEST_F(GOMeshShadingDataTest, DamagedEntriesAreRefused) {
    struct Case {
        const char* name;
        const char* key;
        // None: the entry is removed.
        std::function<GAObject()> value;
    };
    const Case cases[] = {
        {"no BitsPerCoordinate", "BitsPerCoordinate", nullptr},
        {"a name for BitsPerComponent", "BitsPerComponent", [&] { return GAObject(N("Eight")); }},
        {"BitsPerFlag 0", "BitsPerFlag", [&] { return GAObject(Num(0)); }},
        {"BitsPerCoordinate 33", "BitsPerCoordinate", [&] { return GAObject(Num(33)); }},
        {"BitsPerComponent -8", "BitsPerComponent", [&] { return GAObject(Num(-8)); }},
        {"no Decode", "Decode", nullptr},
        {"a number for Decode", "Decode", [&] { return GAObject(Num(1)); }},
        {"a Decode short of the third component", "Decode",
         [&] {
             return GAObject(Numbers({0, 1, 0, 1, 0, 1, 0, 1, 0}));
         }},
        {"a name inside Decode", "Decode",
         [&] {
             return GAObject(Arr({Num(0), N("One"), Num(0), Num(1)}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GAStream stream = RGBMesh(GBuffer());
        if (!c.value)
            stream.GetDict().Remove(GName(c.key));
        else
            stream.GetDict().Put(GName(c.key), c.value());
        GOShadingImpType4 imp(stream);
        GOColorNValue colour(0);
        EXPECT_THROW(imp.GetColorAt(1, 1, colour, true), GAExWrongObjectType);
        GRectBase<double> bounds;
        EXPECT_THROW(imp.GetNaturalBounds(bounds), GAExWrongObjectType);
    }
    GOColorNValue colour(0);
    const GAStream lattice = Stream({{"ShadingType", Num(5)},
                                     {"ColorSpace", N("DeviceGray")},
                                     {"BitsPerCoordinate", Num(8)},
                                     {"BitsPerComponent", Num(8)},
                                     {"Decode", Numbers({0, 1, 0, 1, 0, 1})}},
                                    GBuffer());
    auto imp = shadingtests::MakeShadingImp(lattice);
    EXPECT_THROW(imp->GetColorAt(1, 1, colour, true), GAExWrongObjectType) << "VerticesPerRow";
    lattice.GetDict().Put(GName("VerticesPerRow"), Num(0));
    EXPECT_TRUE(imp->GetColorAt(1, 1, colour, true)) << "no width, no limit";
}

// A load that fails part way keeps nothing: mended, the next one reads "Decode" afresh instead
// of appending to the numbers of the failed one.
TEST_F(GOMeshShadingDataTest, AFailedLoadLeavesNothingBehind) {
    const GAStream stream = RGBMesh(GBuffer());
    stream.GetDict().Put(GName("Decode"), Numbers({50, 60, 70, 80, 0, 1, 0, 1}));
    GOShadingImpType4 imp(stream);
    GRectBase<double> bounds;
    EXPECT_THROW(imp.GetNaturalBounds(bounds), GAExWrongObjectType);
    stream.GetDict().Put(GName("Decode"), Numbers({0, 100, 0, 50, 0, 1, 0, 1, 0, 1}));
    ASSERT_TRUE(imp.GetNaturalBounds(bounds));
    EXPECT_EQ(bounds.mX0, 0);
    EXPECT_EQ(bounds.mY0, 0);
    EXPECT_EQ(bounds.mX1, 100);
    EXPECT_EQ(bounds.mY1, 50);
}

TEST_F(GOMeshShadingDataTest, TheStreamIsReadOnce) {
    // (0, 0) red, (100, 0) green, (0, 100) blue.
    GBuffer data;
    for (const int b : {0, 0, 0, 0, 0,   0, 0, 0, 0, 255, 0, 0,   0,   255, 255, 255, 255, 0,
                        0, 0, 0, 0, 255, 0, 0, 0, 0, 0,   0, 255, 255, 255, 255, 0,   0,   255})
        data.AppendByte(uint8_t(b));
    const GAStream stream = RGBMesh(data);
    GOShadingImpType4 imp(stream);
    GOColorNValue colour(0);
    ASSERT_TRUE(imp.GetColorAt(25, 25, colour, false));
    EXPECT_EQ(Values(colour.GetComponentTable()), std::vector<double>({0.5, 0.25, 0.25}));
    // Neither new data nor new entries reach a loaded shading.
    stream.SetData(GBuffer(), GTable<GAFilter>(), false);
    stream.GetDict().Put(GName("BitsPerFlag"), Num(0));
    GOColorNValue again(0);
    ASSERT_TRUE(imp.GetColorAt(25, 25, again, false));
    EXPECT_EQ(Values(again.GetComponentTable()), std::vector<double>({0.5, 0.25, 0.25}));
}

} // namespace gomeshshadingdatatest

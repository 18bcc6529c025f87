// Mesh shadings over small streams of byte-wide fields (flag, x, y and components of 8 bits
// each, "Decode" giving each raw byte its own value): how triangles are assembled from flags and
// lattice rows, which records make no triangle or patch, records cut short, the answers outside
// the mesh, the natural bounds and the stored shading type.
#include "model/resources/GOShadingImpType4.h"
#include "model/resources/GOShadingImpType5.h"
#include "model/resources/GOShadingImpType6_7.h"

#include "core/text/GBuffer.h"
#include "model/content/GOColorNValue.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingimpmeshtest {

using shadingtests::MakeShadingImp;
using shadingtests::Values;

GBuffer Bytes(std::initializer_list<int> bytes) {
    GBuffer out;
    for (const int b : bytes)
        out.AppendByte(uint8_t(b));
    return out;
}

class GOShadingImpMeshTest : public shadingtests::ShadingFixture {
protected:
    // A grey mesh of the type with 8-bit fields whose values are the raw bytes.
    GAStream Mesh(int32_t type, const GBuffer& data,
                  std::initializer_list<std::pair<const char*, GAObject>> extra = {}) {
        GAStream stream = Stream({{"ShadingType", Num(type)},
                                  {"ColorSpace", N("DeviceGray")},
                                  {"BitsPerCoordinate", Num(8)},
                                  {"BitsPerComponent", Num(8)},
                                  {"Decode", Numbers({0, 255, 0, 255, 0, 255})}},
                                 data);
        const GADict dict = stream.GetDict();
        if (type != 5)
            dict.Put(GName("BitsPerFlag"), Num(8));
        for (const auto& e : extra)
            dict.Put(GName(e.first), e.second);
        return stream;
    }
    // The colour at the point, or nothing when the shading answers false.
    std::vector<double> At(const GAObject& shading, double x, double y, bool nearest = false) {
        auto imp = MakeShadingImp(shading);
        GOColorNValue colour(0);
        if (!imp->GetColorAt(x, y, colour, nearest))
            return {};
        return Values(colour.GetComponentTable());
    }
};

// Three vertices (0, 0) 0, (100, 0) 100, (0, 100) 200: the colour at (x, y) is x + 2y.
GBuffer Triangle(int f0, int f1, int f2) {
    return Bytes({f0, 0, 0, 0, f1, 100, 0, 100, f2, 0, 100, 200});
}

TEST_F(GOShadingImpMeshTest, FreeFormFlagsStartAndContinueTriangles) {
    struct Case {
        const char* name;
        GBuffer data;
        double x, y;
        std::vector<double> expected;
    };
    GBuffer continued = Triangle(0, 0, 0);
    continued += Bytes({1, 100, 100, 50}); // (V1, V2, new)
    continued += Bytes({2, 200, 100, 0});  // (A, C, new): (V2, new, newer)
    GBuffer cut = Triangle(0, 0, 0);
    cut += Bytes({1, 100, 100});
    const Case cases[] = {
        {"one triangle", Triangle(0, 0, 0), 20, 30, {80}},
        {"flags of the second and third vertex do not count", Triangle(0, 2, 3), 20, 30, {80}},
        // (100, 100) 50, (100, 0) 100, (0, 100) 200: 250 - 1.5 x - 0.5 y.
        {"flag 1: the triangle of the last two and the new vertex", continued, 75, 75, {100}},
        {"flag 1 triangle, nearer its long side", continued, 90, 95, {67.5}},
        // (100, 100) 50, (100, 0) 100, (200, 100) 0: 150 - 0.5 x - 0.5 y.
        {"flag 2: the first and third of the last triangle and the new vertex",
         continued,
         120,
         95,
         {42.5}},
        {"a record cut short ends the walk", cut, 75, 75, {}},
        {"leading flags 1 make no triangle until three slots are filled",
         Triangle(1, 1, 1),
         20,
         30,
         {80}},
        {"two leading flag-1 records make none", Bytes({1, 0, 0, 0, 1, 100, 0, 100}), 20, 30, {}},
        {"no data", GBuffer(), 20, 30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At(Mesh(4, c.data), c.x, c.y), c.expected);
    }
}

TEST_F(GOShadingImpMeshTest, OutsideEveryTriangle) {
    const GAStream plain = Mesh(4, Triangle(0, 0, 0));
    EXPECT_EQ(At(plain, 80, 80), std::vector<double>());
    // The nearest point of the nearest edge: (50, 50) on (100, 0)-(0, 100).
    EXPECT_EQ(At(plain, 80, 80, true), std::vector<double>({150}));
    const GAStream behind = Mesh(4, Triangle(0, 0, 0), {{"Background", Numbers({0.25})}});
    EXPECT_EQ(At(behind, 80, 80), std::vector<double>({0.25}));
    EXPECT_EQ(At(behind, 80, 80, true), std::vector<double>({150}));
    // Without any triangle use-nearest gives zeros of the space, the background otherwise.
    const GAStream empty = Stream({{"ShadingType", Num(4)},
                                   {"ColorSpace", N("DeviceCMYK")},
                                   {"BitsPerCoordinate", Num(8)},
                                   {"BitsPerComponent", Num(8)},
                                   {"BitsPerFlag", Num(8)},
                                   {"Decode", Numbers({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1})},
                                   {"Background", Numbers({0, 0, 0, 1})}},
                                  GBuffer());
    EXPECT_EQ(At(empty, 1, 1, true), std::vector<double>({0, 0, 0, 0}));
    EXPECT_EQ(At(empty, 1, 1), std::vector<double>({0, 0, 0, 1}));
    // A triangle folded onto a line: only the nearest rule reaches it, with finite values.
    const std::vector<double> flat =
        At(Mesh(4, Bytes({0, 0, 50, 0, 0, 50, 50, 100, 0, 100, 50, 200})), 70, 60, true);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_TRUE(std::isfinite(flat[0]));
}

// Rows of three: (0, 0) (50, 0) (100, 0), then y 50 and y 100; the colour of a vertex is not
// linear over the lattice, so each triangle's colours tell which vertices made it.
int LatticeColour(int32_t j, int32_t i) {
    return 10 * j + 3 * i * i + (i == 1 && j == 1 ? 20 : 0);
}

GBuffer Lattice(int32_t rows) {
    GBuffer data;
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < 3; ++i)
            data += Bytes({50 * i, 50 * j, LatticeColour(j, i)});
    return data;
}

TEST_F(GOShadingImpMeshTest, LatticeRowsMakeTwoTrianglesPerColumn) {
    // The colour is linear over each triangle: at a centroid the mean of its three vertices.
    struct Tri {
        int32_t r0, c0, r1, c1, r2, c2;
    };
    const GAStream three = Mesh(5, Lattice(3), {{"VerticesPerRow", Num(3)}});
    int32_t count = 0;
    for (int32_t j = 0; j < 2; ++j) {
        for (int32_t i = 0; i < 2; ++i) {
            for (const Tri& t :
                 {Tri{j, i, j + 1, i, j, i + 1}, Tri{j + 1, i, j, i + 1, j + 1, i + 1}}) {
                const double x = 50.0 * (t.c0 + t.c1 + t.c2) / 3;
                const double y = 50.0 * (t.r0 + t.r1 + t.r2) / 3;
                const double colour = (LatticeColour(t.r0, t.c0) + LatticeColour(t.r1, t.c1) +
                                       LatticeColour(t.r2, t.c2)) /
                                      3.0;
                const std::vector<double> got = At(three, x, y);
                ASSERT_EQ(got.size(), 1u) << x << " " << y;
                EXPECT_NEAR(got[0], colour, 1e-9) << x << " " << y;
                ++count;
            }
        }
    }
    EXPECT_EQ(count, 8);
    // Five records: R0 S0 R1 S1 R2, then S2 is missing: (R1, S1, R2) is the last triangle.
    GBuffer cut = Lattice(1);
    cut += Bytes({0, 50, 10, 50, 50, 11});
    cut += Bytes({100, 50});
    const GAStream shortRow = Mesh(5, cut, {{"VerticesPerRow", Num(3)}});
    EXPECT_EQ(At(shortRow, 66, 10).size(), 1u);
    EXPECT_EQ(At(shortRow, 85, 40), std::vector<double>());
    for (const int32_t perRow : {1, 0, -3, 2147483647}) {
        SCOPED_TRACE(perRow);
        EXPECT_EQ(At(Mesh(5, Lattice(3), {{"VerticesPerRow", Num(perRow)}}), 10, 10),
                  std::vector<double>());
    }
}

TEST_F(GOShadingImpMeshTest, NaturalBoundsComeFromDecode) {
    const GAStream rgb = Stream({{"ShadingType", Num(4)},
                                 {"ColorSpace", N("DeviceRGB")},
                                 {"BitsPerCoordinate", Num(8)},
                                 {"BitsPerComponent", Num(8)},
                                 {"BitsPerFlag", Num(8)},
                                 {"Decode", Numbers({100, 0, 0, 50, 0, 1, 0, 1, 0, 1})}},
                                Triangle(0, 0, 0));
    for (int32_t type : {4, 5, 6, 7}) {
        SCOPED_TRACE(type);
        rgb.GetDict().Put(GName("ShadingType"), Num(type));
        rgb.GetDict().Put(GName("VerticesPerRow"), Num(2));
        auto imp = MakeShadingImp(rgb);
        GRectBase<double> bounds;
        ASSERT_TRUE(imp->GetNaturalBounds(bounds));
        EXPECT_EQ(bounds.mX0, 0);
        EXPECT_EQ(bounds.mY0, 0);
        EXPECT_EQ(bounds.mX1, 100);
        EXPECT_EQ(bounds.mY1, 50);
        // The vertices lie outside the bounds; there is no bounds test of the colour.
        EXPECT_EQ(imp->GetBBox().mX1, 100);
    }
}

// A grey Coons patch over [0, 90] x [0, 90] (x = 30 column, y = 30 row) with corner colours
// c0 0, c1 90, c2 90, c3 0: the colour is v times 90, about x.
GBuffer CoonsRecord(int flag, bool full) {
    GBuffer data = Bytes({flag});
    const int order[12][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                              {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}};
    for (int k = full ? 0 : 4; k < 12; ++k)
        data += Bytes({30 * order[k][1], 30 * order[k][0]});
    data += full ? Bytes({0, 90, 90, 0}) : Bytes({90, 0});
    return data;
}

TEST_F(GOShadingImpMeshTest, PatchRecordsAndTheirEnds) {
    const GBuffer patch = CoonsRecord(0, true);
    ASSERT_EQ(patch.Length(), 1 + 24 + 4);
    const std::vector<double> inside = At(Mesh(6, patch), 45, 20);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_NEAR(inside[0], 45, 0.1);
    struct Case {
        const char* name;
        GBuffer data;
    };
    GBuffer cut = patch;
    cut.SetLength(patch.Length() - 1);
    const Case none[] = {
        {"a first record with flag 1", CoonsRecord(1, false)},
        {"a record cut short", cut},
        {"no data", GBuffer()},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At(Mesh(6, c.data), 45, 20), std::vector<double>());
        EXPECT_EQ(At(Mesh(6, c.data, {{"Background", Numbers({0.5})}}), 45, 20, true),
                  std::vector<double>({0.5}));
    }
    // A continuation of a patch that was never read makes none either.
    GBuffer chain = CoonsRecord(2, false);
    chain += CoonsRecord(1, false);
    EXPECT_EQ(At(Mesh(6, chain), 45, 20), std::vector<double>());
    // Use-nearest gives nothing outside the patches.
    EXPECT_EQ(At(Mesh(6, patch), 200, 20, true), std::vector<double>());
    // Coordinates beyond the range of doubles make a grid that covers nothing.
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(At(Mesh(6, patch, {{"Decode", Numbers({-big, big, 0, 255, 0, 255})}}), 45, 20),
              std::vector<double>());
}

TEST_F(GOShadingImpMeshTest, ShadingTypesAndStreamsRequired) {
    struct Case {
        int32_t stored;
        int32_t reported;
    };
    for (const Case& c : {Case{6, 6}, Case{7, 7}, Case{9, 7}, Case{-6, 7}}) {
        SCOPED_TRACE(c.stored);
        const GAStream stream = Mesh(c.stored, GBuffer());
        EXPECT_EQ(GOShadingImpType6_7(stream).GetShadingType(), c.reported);
    }
    EXPECT_EQ(GOShadingImpType4(Mesh(4, GBuffer())).GetShadingType(), 4);
    EXPECT_EQ(GOShadingImpType5(Mesh(5, GBuffer())).GetShadingType(), 5);
    const GADict dict = Shading(4, N("DeviceGray"), {{"BitsPerCoordinate", Num(8)}});
    EXPECT_THROW(GOShadingImpType4{dict}, GAExWrongObjectType);
    EXPECT_THROW(GOShadingImpType5{dict}, GAExWrongObjectType);
    EXPECT_THROW(GOShadingImpType6_7{dict}, GAExWrongObjectType);
}

} // namespace goshadingimpmeshtest

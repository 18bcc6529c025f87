// The colour ramp of axial and radial shadings: exponential midpoints from N, stitching pieces,
// dense sampling with its span fit, simplification, colour lookups and stops, the written
// stitching function, and a stitching function that names itself.
#include "graphics/objectcolour/GOShadingColorRamp.h"

#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAString.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingcolorramptest {

using objectcolourtest::ObjectColourTest;

class GOShadingColorRampTest : public ObjectColourTest {
protected:
    GADict Exponential(std::initializer_list<double> c0, std::initializer_list<double> c1,
                       double n) {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put("FunctionType", Number(2));
        dict.Put("Domain", Numbers({0, 1}));
        dict.Put("C0", Numbers(c0));
        dict.Put("C1", Numbers(c1));
        dict.Put("N", Number(n));
        return dict;
    }
    // An exponential function over 0 ... end rising from 0 to 1 in each of its outputs.
    GADict RisingExponential(int32_t outputs, double end, double n) {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put("FunctionType", Number(2));
        dict.Put("Domain", Numbers({0, end}));
        GAArray c0(mPdf, GAObjectImp::kCreateDirect);
        GAArray c1(mPdf, GAObjectImp::kCreateDirect);
        for (int32_t k = 0; k < outputs; ++k) {
            c0.Append(Number(0));
            c1.Append(Number(1));
        }
        dict.Put("C0", c0);
        dict.Put("C1", c1);
        dict.Put("N", Number(n));
        return dict;
    }
    GOShadingResource* Axial(const GAObject& function, const char* space = "DeviceGray") {
        const GADict dict(mPdf, GAObjectImp::kCreateIndirect);
        dict.Put("ShadingType", Number(2));
        dict.Put("ColorSpace", Name(space));
        dict.Put("Coords", Numbers({0, 0, 100, 0}));
        dict.Put("Function", function);
        return dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(dict));
    }
    static std::vector<double> NumbersOf(const GAObject& array) {
        std::vector<double> out;
        const GAArray a(array);
        for (int32_t i = 0; i < a.GetCount(); ++i)
            out.push_back(a.GetNumber(i).GetReal());
        return out;
    }
};

TEST_F(GOShadingColorRampTest, ExponentialMidpointsAndTheirSegments) {
    struct Case {
        double mN;
        double mMidpoint;
        double mWrittenN;
        std::vector<double> mEncode;
        std::vector<double> mC0;
    };
    const Case cases[] = {
        {2, std::sqrt(0.5), 2, {0, 1}, {0}},
        // Reversed: C0 and C1 swapped, N = ln 0.5 / ln 0.75.
        {0.5, 0.25, std::log(0.5) / std::log(0.75), {1, 0}, {1}},
        {1, 0.5, 1, {0, 1}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mN);
        GOShadingColorRamp ramp(*Axial(Exponential({0}, {1}, c.mN)));
        ASSERT_EQ(ramp.GetSampleCount(), 2);
        EXPECT_NEAR(ramp.GetMidpoint(0), c.mMidpoint, 1e-12);
        EXPECT_EQ(ramp.GetPosition(0), 0);
        EXPECT_EQ(ramp.GetPosition(1), 1);
        // Half-way at the midpoint position.
        const std::unique_ptr<GOColorSpec> half = ramp.ColorAt(ramp.MidpointPosition(0));
        GTable<double> components;
        half->GetValue()->GetComponents(components);
        EXPECT_NEAR(components[0], 0.5, 1e-9);

        GOFunction* written = ramp.ToFunction(mPdf);
        ASSERT_NE(written, nullptr);
        const GADict dict(written->GetPDFObject());
        EXPECT_EQ(dict.GetNumber("FunctionType").GetInt(), 3);
        EXPECT_EQ(NumbersOf(dict.GetArray("Domain")), (std::vector<double>{0, 1}));
        EXPECT_EQ(NumbersOf(dict.GetArray("Encode")), c.mEncode);
        EXPECT_EQ(dict.GetArray("Bounds").GetCount(), 0);
        const GADict segment = dict.GetArray("Functions").GetDict(0);
        EXPECT_NEAR(segment.GetNumber("N").GetReal(), c.mWrittenN, 1e-9);
        EXPECT_EQ(NumbersOf(segment.GetArray("C0")), c.mC0);
        // Written unreversed the segment is the source itself; a reversed one only meets it at
        // the ends and half-way.
        if (c.mEncode[0] != 0)
            continue;
        for (double t : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 1.0}) {
            GTable<double> in = {t};
            GTable<double> out;
            written->Evaluate(in, out);
            EXPECT_NEAR(out[0], std::pow(t, c.mN), 1e-9) << t;
        }
    }
}

TEST_F(GOShadingColorRampTest, CalculatorBlendFitsOneSpan) {
    GOFunction* blend = GOObjectFactory::CreateCalculatorFunction(mPdf, 1, 1, GBuffer("{ }"));
    GOShadingColorRampHolder holder;
    MakeShadingColorRamp(holder, *Axial(blend->GetPDFObject()));
    ASSERT_EQ(holder.mKind, 2);
    const GOShadingColorRamp& ramp = *holder.mRamp;
    ASSERT_EQ(ramp.GetSampleCount(), 2);
    EXPECT_DOUBLE_EQ(ramp.GetMidpoint(0), 512.0 / 1023.0);
    // A function-based shading has no ramp.
    const GADict functionBased(mPdf, GAObjectImp::kCreateIndirect);
    functionBased.Put("ShadingType", Number(1));
    functionBased.Put("ColorSpace", Name("DeviceGray"));
    functionBased.Put(
        "Function",
        GOObjectFactory::CreateCalculatorFunction(mPdf, 2, 1, GBuffer("{ pop }"))->GetPDFObject());
    MakeShadingColorRamp(holder,
                         *dynamic_cast<GOShadingResource*>(
                             GOObjectFactory::Instance()->GetShadingResource(functionBased)));
    EXPECT_EQ(holder.mKind, 0);
    EXPECT_FALSE(holder.mRamp);
}

TEST_F(GOShadingColorRampTest, StitchingPiecesAndSteps) {
    // Bounds [0.5 0.5]: a zero-length middle piece makes a step at 0.5.
    const GADict stitching(mPdf, GAObjectImp::kCreateIndirect);
    stitching.Put("FunctionType", Number(3));
    stitching.Put("Domain", Numbers({0, 1}));
    const GAArray parts(mPdf, GAObjectImp::kCreateDirect);
    parts.Append(Exponential({0}, {0.2}, 1));
    parts.Append(Exponential({0.4}, {0.6}, 1));
    parts.Append(Exponential({0.8}, {1}, 1));
    stitching.Put("Functions", parts);
    stitching.Put("Bounds", Numbers({0.5, 0.5}));
    stitching.Put("Encode", Numbers({0, 1, 0, 1, 0, 1}));
    GOShadingColorRamp ramp(*Axial(stitching));
    std::vector<double> positions;
    std::vector<double> values;
    for (int32_t i = 0; i < ramp.GetSampleCount(); ++i) {
        positions.push_back(ramp.GetPosition(i));
        values.push_back(ramp.GetComponents(i)[0]);
    }
    EXPECT_EQ(positions, (std::vector<double>{0, 0.5, 0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(values, (std::vector<double>{0, 0.2, 0.4, 0.6, 0.8, 1}));
    GOFunction* written = ramp.ToFunction(mPdf);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(NumbersOf(GADict(written->GetPDFObject()).GetArray("Bounds")),
              (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
}

// A sampled function of Size 1 is sampled once, at the end of the range: alone that sample
// writes nothing; a shading's ramp over [0 1] is extended by Simplify to a constant from t0 and
// writes one constant segment in the function's one value.
TEST_F(GOShadingColorRampTest, SampledFunctionOfSizeOne) {
    const GADict dict(mPdf, GAObjectImp::kCreateDirect);
    dict.Put("FunctionType", Number(0));
    dict.Put("Domain", Numbers({0, 1}));
    dict.Put("Range", Numbers({0, 1}));
    dict.Put("Size", Numbers({1}));
    dict.Put("BitsPerSample", Number(8));
    GBuffer sample;
    sample.AppendByte(128);
    const GAStream stream(mPdf, dict, sample, false, GTable<GAFilter>());
    const double value = 128.0 / 255.0;

    GOShadingColorRamp ramp(*Axial(stream));
    ASSERT_EQ(ramp.GetSampleCount(), 2);
    EXPECT_EQ(ramp.GetPosition(0), 0);
    EXPECT_EQ(ramp.GetPosition(1), 1);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NEAR(ramp.GetComponents(i)[0], value, 1e-12) << i;
    GOFunction* written = ramp.ToFunction(mPdf);
    ASSERT_NE(written, nullptr);
    const GADict stitching(written->GetPDFObject());
    EXPECT_EQ(NumbersOf(stitching.GetArray("Domain")), (std::vector<double>{0, 1}));
    EXPECT_EQ(stitching.GetArray("Bounds").GetCount(), 0);
    ASSERT_EQ(stitching.GetArray("Functions").GetCount(), 1);
    const GADict segment = stitching.GetArray("Functions").GetDict(0);
    for (const char* end : {"C0", "C1"}) {
        const std::vector<double> c = NumbersOf(segment.GetArray(end));
        ASSERT_EQ(c.size(), 1u) << end;
        EXPECT_NEAR(c[0], value, 1e-12) << end;
    }

    // The sampling step alone, before Simplify: one sample at the end, and nothing written.
    while (ramp.GetSampleCount() > 0)
        ramp.RemoveSample(0);
    GFunction* function = GOObjectFactory::Instance()->GetFunction(stream);
    ASSERT_NE(function, nullptr);
    ramp.AddSampled(GTable<GFunction*>{function}, 0, 1, 0, 1, 1);
    ASSERT_EQ(ramp.GetSampleCount(), 1);
    EXPECT_EQ(ramp.GetPosition(0), 1);
    EXPECT_EQ(ramp.GetMidpoint(0), 0.5);
    EXPECT_NEAR(ramp.GetComponents(0)[0], value, 1e-12);
    EXPECT_EQ(ramp.ToFunction(mPdf), nullptr);
}

// The dense samples kept side by side give the very stops, midpoints and colours of those kept in
// a table each: a sampled function of palette steps (as a de-indexed shading has), a smooth
// sampled one, a calculator function sampled densely, and one function per component.
TEST_F(GOShadingColorRampTest, FlatSamplesGiveTheStopsOfSampleTables) {
    auto sampled = [&](int32_t size, int32_t outputs, auto value) {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put("FunctionType", Number(0));
        dict.Put("Domain", Numbers({0, 1}));
        GAArray range(mPdf, GAObjectImp::kCreateDirect);
        for (int32_t k = 0; k < outputs; ++k) {
            range.Append(Number(0));
            range.Append(Number(1));
        }
        dict.Put("Range", range);
        dict.Put("Size", Numbers({double(size)}));
        dict.Put("BitsPerSample", Number(8));
        GBuffer samples;
        for (int32_t i = 0; i < size; ++i)
            for (int32_t k = 0; k < outputs; ++k)
                samples.AppendByte(uint8_t(value(i, k)));
        return GAStream(mPdf, dict, samples, false, GTable<GAFilter>());
    };
    auto calculator = [&](const char* program) {
        return GAObject(GOObjectFactory::CreateCalculatorFunction(mPdf, 1, 1, GBuffer(program))
                            ->GetPDFObject());
    };
    GAArray perComponent(mPdf, GAObjectImp::kCreateDirect);
    for (const char* program :
         {"{ dup mul }", "{ 720 mul sin 0.5 mul 0.5 add }", "{ 0.5 mul 0.25 add }"})
        perComponent.Append(calculator(program));
    struct Case {
        const char* name;
        GAObject function;
        const char* space;
    };
    const Case cases[] = {
        {"palette steps",
         sampled(256, 3, [](int32_t i, int32_t k) { return ((i / 9) * 37 + k * 80) % 256; }),
         "DeviceRGB"},
        {"smooth samples",
         sampled(200, 1,
                 [](int32_t i, int32_t) { return int32_t(127.5 + 127.0 * std::sin(i / 15.0)); }),
         "DeviceGray"},
        {"calculator", calculator("{ 1080 mul sin 0.5 mul 0.5 add }"), "DeviceGray"},
        {"function per component", perComponent, "DeviceRGB"},
    };
    // The default comes back whatever ends the test.
    struct Restored {
        ~Restored() { GOShadingColorRamp::SetFlatSamples(true); }
    } restored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOShadingResource* shading = Axial(c.function, c.space);
        ASSERT_NE(shading, nullptr);
        GOShadingColorRamp::SetFlatSamples(false);
        const GOShadingColorRamp tables(*shading);
        GOShadingColorRamp::SetFlatSamples(true);
        const GOShadingColorRamp flat(*shading);
        ASSERT_GT(tables.GetSampleCount(), 2);
        ASSERT_EQ(flat.GetSampleCount(), tables.GetSampleCount());
        for (int32_t i = 0; i < tables.GetSampleCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(flat.GetPosition(i), tables.GetPosition(i));
            EXPECT_EQ(flat.GetMidpoint(i), tables.GetMidpoint(i));
            const GTable<double>& a = flat.GetComponents(i);
            const GTable<double>& b = tables.GetComponents(i);
            ASSERT_EQ(a.GetCount(), b.GetCount());
            for (int32_t k = 0; k < a.GetCount(); ++k)
                EXPECT_EQ(a[k], b[k]) << k;
        }
    }
}

// A function of far more outputs than any space has components, sampled densely (an exponential
// over part of its domain), would keep its dense samples' values without bound: such a shading
// is damaged, with its samples side by side or in a table each; one of as many outputs as its
// space's components reads.
TEST_F(GOShadingColorRampTest, DenseSamplesOfTooManyValuesMakeADamagedShading) {
    auto exponential = [&](int32_t outputs) { return RisingExponential(outputs, 2, 2); };
    struct Restored {
        ~Restored() { GOShadingColorRamp::SetFlatSamples(true); }
    } restored;
    GOShadingResource* many = Axial(exponential(20000));
    GOShadingResource* one = Axial(exponential(1));
    ASSERT_NE(many, nullptr);
    ASSERT_NE(one, nullptr);
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "side by side" : "a table each");
        GOShadingColorRamp::SetFlatSamples(flat);
        try {
            const GOShadingColorRamp ramp(*many);
            ADD_FAILURE() << "a ramp of " << ramp.GetSampleCount() << " samples of "
                          << (ramp.GetSampleCount() > 0 ? ramp.GetComponents(0).GetCount() : 0)
                          << " values";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1117004);
        }
        const GOShadingColorRamp ramp(*one);
        ASSERT_GE(ramp.GetSampleCount(), 2);
        EXPECT_EQ(ramp.GetComponents(0).GetCount(), 1);
    }
}

// A stitching function deeper than the ramp follows is sampled densely, and its pieces may
// differ in their output counts: one of a single output over its first sample alone, one of very
// many over all the others. The values held are bounded as they come, not by the first sample's.
TEST_F(GOShadingColorRampTest, DenseSamplesOfPiecesOfManyOutputsMakeADamagedShading) {
    auto exponential = [&](int32_t outputs) { return RisingExponential(outputs, 1, 1); };
    auto stitching = [&](std::initializer_list<GADict> parts, std::initializer_list<double> bounds,
                         std::initializer_list<double> encode) {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put("FunctionType", Number(3));
        dict.Put("Domain", Numbers({0, 1}));
        GAArray functions(mPdf, GAObjectImp::kCreateDirect);
        for (const GADict& part : parts)
            functions.Append(part);
        dict.Put("Functions", functions);
        dict.Put("Bounds", Numbers(bounds));
        dict.Put("Encode", Numbers(encode));
        return dict;
    };
    // 20000 outputs over 1023 of the 1024 samples pass the bound; a single one over all of them
    // reads.
    const int32_t many = 20000;
    ASSERT_GT(int64_t(GOShadingColorRamp::kDenseSamples - 1) * many,
              GOShadingColorRamp::kMaxDenseValues);
    auto nested = [&](int32_t outputs) {
        GADict f = stitching({exponential(1), exponential(outputs)}, {0.0005}, {0, 1, 0, 1});
        for (int32_t d = 0; d < GOShadingColorRamp::kMaxStitchingDepth; ++d)
            f = stitching({f}, {}, {0, 1});
        return Axial(f);
    };
    struct Restored {
        ~Restored() { GOShadingColorRamp::SetFlatSamples(true); }
    } restored;
    GOShadingResource* damaged = nested(many);
    GOShadingResource* readable = nested(1);
    ASSERT_NE(damaged, nullptr);
    ASSERT_NE(readable, nullptr);
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "side by side" : "a table each");
        GOShadingColorRamp::SetFlatSamples(flat);
        try {
            const GOShadingColorRamp ramp(*damaged);
            ADD_FAILURE() << "a ramp of " << ramp.GetSampleCount() << " samples";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1117004);
        }
        const GOShadingColorRamp ramp(*readable);
        ASSERT_GE(ramp.GetSampleCount(), 2);
        EXPECT_EQ(ramp.GetComponents(0).GetCount(), 1);
    }
}

TEST_F(GOShadingColorRampTest, SimplifyStopsAndConstantStart) {
    GOShadingColorRamp ramp(*Axial(Exponential({1, 0, 0}, {0, 0, 1}, 1), "DeviceRGB"));
    ASSERT_EQ(ramp.GetSampleCount(), 2);
    const GTable<double> red = {1, 0, 0};
    const GTable<double> blue = {0, 0, 1};
    ramp.RemoveSample(1);
    ramp.RemoveSample(0);
    ramp.InsertSample(0, red, 0.0, 0.5);
    ramp.InsertSample(1, red, 0.2, 0.5);
    ramp.InsertSample(2, red, 0.4, 0.3);
    ramp.InsertSample(3, blue, 1.0, 0.5);
    ramp.Simplify();
    ASSERT_EQ(ramp.GetSampleCount(), 2);
    EXPECT_EQ(ramp.GetPosition(0), 0.4);
    EXPECT_EQ(ramp.GetComponents(0)[0], 1);
    EXPECT_EQ(ramp.GetPosition(1), 1.0);
    GOFunction* written = ramp.ToFunction(mPdf);
    ASSERT_NE(written, nullptr);
    const GADict dict(written->GetPDFObject());
    EXPECT_EQ(NumbersOf(dict.GetArray("Bounds")), (std::vector<double>{0.4}));
    const GADict constant = dict.GetArray("Functions").GetDict(0);
    EXPECT_EQ(NumbersOf(constant.GetArray("C0")), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(NumbersOf(constant.GetArray("C1")), (std::vector<double>{1, 0, 0}));

    // Stops: outside the domain refused; inside, the ramp's own colour when none is given.
    EXPECT_FALSE(ramp.AddStop(1.5, GOColorSpec()));
    EXPECT_TRUE(ramp.AddStop(0.7, GOColorSpec()));
    ASSERT_EQ(ramp.GetSampleCount(), 3);
    EXPECT_EQ(ramp.GetPosition(1), 0.7);
    // Half-way along [0.4 1] with the midpoint 0.3 kept from its stop: red at 0.5^(ln 0.5 /
    // ln 0.7).
    EXPECT_NEAR(ramp.GetComponents(1)[0], std::pow(0.5, std::log(0.5) / std::log(0.7)), 1e-12);
    EXPECT_FALSE(ramp.ColorAt(-0.1)->HasColorSpace());
}

// The render fuzz target's finding: an axial shading over a two-entry palette whose exponential
// function is defined on [-2 -1] with N 1.3125. ISO 32000-1 7.10.3: a non-integer N needs inputs
// of at least 0, so the function has no value there (the C library answers NaN). Such a shading
// is damaged: reading its ramp fails with 1117004 instead of making a colour of NaN, over the
// palette or a plain space alike; the same function over [0 1] reads.
TEST_F(GOShadingColorRampTest, AFunctionWithoutValueIsADamagedShading) {
    auto shading = [&](double d0, double d1, bool indexed) {
        const GADict function(mPdf, GAObjectImp::kCreateDirect);
        function.Put("FunctionType", Number(2));
        function.Put("Domain", Numbers({d0, d1}));
        function.Put("C0", Numbers({0}));
        function.Put("C1", Numbers({1}));
        function.Put("N", Number(1.3125));
        const GADict dict(mPdf, GAObjectImp::kCreateIndirect);
        dict.Put("ShadingType", Number(2));
        if (indexed) {
            const GAArray palette(mPdf, GAObjectImp::kCreateDirect);
            palette.Append(Name("Indexed"));
            palette.Append(Name("DeviceGray"));
            palette.Append(Number(1));
            palette.Append(GAString(mPdf, GBuffer("\x00\xff", 2), GAObjectImp::kCreateDirect));
            dict.Put("ColorSpace", palette);
        } else {
            dict.Put("ColorSpace", Name("DeviceGray"));
        }
        dict.Put("Coords", Numbers({0, 0, 100, 0}));
        dict.Put("Function", function);
        return dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(dict));
    };
    for (const bool indexed : {true, false}) {
        SCOPED_TRACE(indexed ? "Indexed" : "DeviceGray");
        GOShadingResource* broken = shading(-2, -1, indexed);
        ASSERT_NE(broken, nullptr);
        try {
            GOShadingColorRamp ramp(*broken);
            ADD_FAILURE() << "a ramp of " << ramp.GetSampleCount() << " samples";
        } catch (const GOSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1117004);
        }
        GOShadingColorRamp good(*shading(0, 1, indexed));
        EXPECT_GE(good.GetSampleCount(), 2);
    }
}

TEST_F(GOShadingColorRampTest, AStitchingFunctionNamingItselfEnds) {
    const GADict stitching(mPdf, GAObjectImp::kCreateIndirect);
    stitching.Put("FunctionType", Number(3));
    stitching.Put("Domain", Numbers({0, 1}));
    const GAArray parts(mPdf, GAObjectImp::kCreateDirect);
    parts.Append(stitching);
    parts.Append(Exponential({0}, {1}, 1));
    stitching.Put("Functions", parts);
    stitching.Put("Bounds", Numbers({0.5}));
    stitching.Put("Encode", Numbers({0, 1, 0, 1}));
    GOShadingResource* shading = Axial(stitching);
    ASSERT_NE(shading, nullptr);
    try {
        GOShadingColorRamp ramp(*shading);
        EXPECT_GT(ramp.GetSampleCount(), 1);
    } catch (const GException&) {
        // Refused by the model: also an end.
    }
}

} // namespace goshadingcolorramptest

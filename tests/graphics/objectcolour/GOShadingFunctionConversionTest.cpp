// Shading functions followed by a tint function: exponential and stitching functions rewritten
// in their form, other pieces sampled, the routes chosen by the tint function's kind, nested
// and self-naming stitching functions, the axial refinement and the source left alone.
#include "graphics/objectcolour/GOShadingFunctionConversion.h"

#include "core/geometry/GFunctionPair.h"
#include "graphics/objectcolour/GOColorConvertorFunction.h"
#include "graphics/objectcolour/GOShadingConversion.h"
#include "graphics/objectcolour/GOTintCreatorFunction.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionType2.h"
#include "model/resources/GOFunctionType3.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingfunctionconversiontest {

using objectcolourtest::ObjectColourTest;

// One input to itself: leaves one-value colours unchanged.
class SameTint : public GFunction {
public:
    // Clears the output first, since callers may pass a table that still holds earlier values. An
    // empty input gives 0, so there is one output value in either case, as GetOutputCount
    // promises.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override {
        output.RemoveAll();
        output.Append(input.GetCount() > 0 ? input[0] : 0.0);
    }
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return 1; }
    // Counts numbers, not pairs: one input has a lower and an upper bound, which makes 2.
    int32_t GetDomainSize() const override { return 2; }
    int32_t GetRangeSize() const override { return 2; }
    const GTable<double>& GetDomain() const override { return mUnit; }
    GTable<double> GetRange() const override { return mUnit; }

private:
    GTable<double> mUnit = {0.0, 1.0};
};

// Builds function and shading dictionaries in the test document, wraps them in the model's
// resources and reads back the converted objects. The builders take the entries as given and do
// not check that their counts fit together.
class GOShadingFunctionConversionTest : public ObjectColourTest {
protected:
    void SetUp() override {
        ObjectColourTest::SetUp();
        // Needs the document and state set up by the base class, so it comes second. Without
        // colour management the device conversions give plain numbers that can be compared
        // exactly, such as cyan to 0, 1, 1.
        Unmanaged();
    }
    // A null pointer leaves the key out, which differs from writing the default value: PDF then
    // takes C0 as 0 and C1 as 1, and the tests check how absent keys are treated.
    GADict Exponential(const std::vector<double>* c0, const std::vector<double>* c1, double n = 1,
                       bool indirect = false) {
        const GADict dict(mPdf,
                          indirect ? GAObjectImp::kCreateIndirect : GAObjectImp::kCreateDirect);
        dict.Put("FunctionType", Number(2));
        dict.Put("Domain", Numbers({0, 1}));
        if (c0)
            dict.Put("C0", Array(*c0));
        if (c1)
            dict.Put("C1", Array(*c1));
        dict.Put("N", Number(n));
        return dict;
    }
    GAArray Array(const std::vector<double>& values) {
        const GAArray array(mPdf, GAObjectImp::kCreateDirect);
        for (double v : values)
            array.Append(Number(v));
        return array;
    }
    // For k parts the caller passes k - 1 bounds and 2 * k encode numbers. Three parts go with two
    // bounds and six encode numbers, and a single part with no bounds.
    GADict Stitching(std::initializer_list<GAObject> parts, std::initializer_list<double> bounds,
                     std::initializer_list<double> encode) {
        const GADict dict(mPdf, GAObjectImp::kCreateIndirect);
        dict.Put("FunctionType", Number(3));
        dict.Put("Domain", Numbers({0, 1}));
        const GAArray functions(mPdf, GAObjectImp::kCreateDirect);
        for (const GAObject& p : parts)
            functions.Append(p);
        dict.Put("Functions", functions);
        dict.Put("Bounds", Numbers(bounds));
        dict.Put("Encode", Numbers(encode));
        return dict;
    }
    GOFunction* Function(const GAObject& object) {
        return GOObjectFactory::Instance()->GetFunction(object);
    }
    GOShadingResource* Shading(int32_t type, const char* space, const GAObject& function) {
        const GADict dict(mPdf, GAObjectImp::kCreateIndirect);
        dict.Put("ShadingType", Number(type));
        dict.Put("ColorSpace", Name(space));
        if (type == 2)
            dict.Put("Coords", Numbers({0, 0, 100, 0}));
        dict.Put("Function", function);
        return dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(dict));
    }
    std::unique_ptr<GOColorConvertorFunction> Conversion(const char* from, const char* to) {
        return std::make_unique<GOColorConvertorFunction>(*DeviceSpace(from), *DeviceSpace(to),
                                                          false, 3, false, mNoTransfer, nullptr,
                                                          nullptr, 6);
    }
    static std::vector<double> NumbersOf(const GAObject& array) {
        std::vector<double> out;
        const GAArray a(array);
        for (int32_t i = 0; i < a.GetCount(); ++i)
            out.push_back(a.GetNumber(i).GetReal());
        return out;
    }
    // Exponential and stitching functions are plain dictionaries, while sampled and calculator
    // functions are streams with a dictionary. This lets the tests read the entries of a result
    // before they know which kind it is.
    static GADict DictOf(const GAObject& object) {
        return object.GetType() == GAObjectImp::kStream ? GAStream(object).GetDict()
                                                        : GADict(object);
    }
    // Nothing is ever put into this table, so the conversions built by Conversion get no transfer
    // functions.
    GTable<GSharedObject<GOFunction>> mNoTransfer;
};

TEST_F(GOShadingFunctionConversionTest, ExponentialColoursMapped) {
    GAObject result;
    GOTintCreatorFunction invert(0);
    // The cast is unchecked and relies on Exponential having written FunctionType 2. The missing
    // C0 and C1 count as 0 and 1, which the inverting tint turns into 1 and 0, so the result has
    // to spell them out.
    auto* bare = static_cast<GOFunctionType2*>(Function(Exponential(nullptr, nullptr, 1, true)));
    RewriteExponentialFunction(result, *bare, invert, mPdf);
    EXPECT_EQ(NumbersOf(DictOf(result).GetArray("C0")), (std::vector<double>{1}));
    EXPECT_EQ(NumbersOf(DictOf(result).GetArray("C1")), (std::vector<double>{0}));
    EXPECT_EQ(NumbersOf(DictOf(result).GetArray("Range")), (std::vector<double>{0, 1}));
    // Writing the mapped colours into the source dictionary would add the key here.
    EXPECT_FALSE(GADict(bare->GetPDFObject()).HasKey("C0"));

    SameTint same;
    RewriteExponentialFunction(result, *bare, same, mPdf);
    // The mapped colours equal the defaults, so the keys stay absent. The result of the call
    // before did have them, so this also shows that a new dictionary is made.
    EXPECT_FALSE(DictOf(result).HasKey("C0"));
    EXPECT_FALSE(DictOf(result).HasKey("C1"));

    const std::vector<double> white = {0, 0, 0, 0};
    const std::vector<double> cyan = {1, 0, 0, 0};
    // Only the two end colours go through the conversion; the exponent 2.5 shapes the way between
    // them and must be carried over. The four-component ends become three-component ones, and
    // Range grows to three pairs.
    auto* cmyk = static_cast<GOFunctionType2*>(Function(Exponential(&white, &cyan, 2.5, true)));
    const auto toRGB = Conversion("DeviceCMYK", "DeviceRGB");
    RewriteExponentialFunction(result, *cmyk, *toRGB, mPdf);
    const GADict dict = DictOf(result);
    EXPECT_EQ(NumbersOf(dict.GetArray("C0")), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(NumbersOf(dict.GetArray("C1")), (std::vector<double>{0, 1, 1}));
    EXPECT_EQ(NumbersOf(dict.GetArray("Range")), (std::vector<double>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(dict.GetNumber("N").GetReal(), 2.5);
    EXPECT_EQ(NumbersOf(GADict(cmyk->GetPDFObject()).GetArray("C1")), cyan);
}

TEST_F(GOShadingFunctionConversionTest, StitchingPiecesRewrittenOrSampled) {
    const std::vector<double> zero = {0};
    const std::vector<double> one = {1};
    const GAStream sampled =
        GAStream(GOObjectFactory::CreateCalculatorFunction(mPdf, 1, 1, GBuffer("{ dup mul }"))
                     ->GetPDFObject());
    const GADict inner = Stitching({Exponential(&zero, &one)}, {}, {0, 1});
    // The middle part has the encode pair 1 0 and so runs backwards: x = 0.3 enters it as 1 and x
    // = 0.45, halfway to 0.6, as 0.5. Bounds and Encode say how x reaches a part, which a tint on
    // the outputs does not change, so both must come through as they were.
    const GADict outer =
        Stitching({Exponential(&zero, &one), sampled, inner}, {0.3, 0.6}, {0, 1, 1, 0, 0, 1});
    GOTintCreatorFunction invert(0);
    GAObject result;
    RewriteStitchingFunction(result, *static_cast<GOFunctionType3*>(Function(outer)), invert, mPdf);
    const GADict dict = DictOf(result);
    EXPECT_EQ(NumbersOf(dict.GetArray("Bounds")), (std::vector<double>{0.3, 0.6}));
    EXPECT_EQ(NumbersOf(dict.GetArray("Encode")), (std::vector<double>{0, 1, 1, 0, 0, 1}));
    const GAArray parts = dict.GetArray("Functions");
    ASSERT_EQ(parts.GetCount(), 3);
    EXPECT_EQ(NumbersOf(parts.GetDict(0).GetArray("C0")), one);
    // The calculator part squares its input and has no end colours to map, so it becomes a sampled
    // function, with 256 samples for its single input, while its neighbours keep their form.
    const GADict sampledPart = DictOf(parts.Get(1));
    EXPECT_EQ(sampledPart.GetNumber("FunctionType").GetInt(), 0);
    EXPECT_EQ(NumbersOf(sampledPart.GetArray("Size")), (std::vector<double>{256}));
    const GADict nested = DictOf(parts.Get(2));
    EXPECT_EQ(nested.GetNumber("FunctionType").GetInt(), 3);
    EXPECT_EQ(NumbersOf(nested.GetArray("Functions").GetDict(0).GetArray("C1")), zero);
    // The source keeps its own pieces.
    EXPECT_EQ(NumbersOf(outer.GetArray("Functions").GetDict(0).GetArray("C0")), zero);
    EXPECT_EQ(DictOf(outer.GetArray("Functions").Get(1)).GetNumber("FunctionType").GetInt(), 4);

    // A stitching function that names itself is followed 16 deep, then sampled.
    const GADict self = Stitching({}, {0.5}, {0, 1, 0, 1});
    const GAArray selfParts = self.GetArray("Functions");
    selfParts.Append(self);
    selfParts.Append(Exponential(&zero, &one));
    try {
        RewriteStitchingFunction(result, *static_cast<GOFunctionType3*>(Function(self)), invert,
                                 mPdf);
        int32_t depth = 0;
        // Follows the first part from level to level. The outermost function is level 0 and the
        // rewriting goes down to level kMaxRewriteDepth, so the loop counts one more stitching
        // function than that before it meets the sampled one.
        GADict level = DictOf(result);
        while (level.GetNumber("FunctionType").GetInt() == 3) {
            level = DictOf(level.GetArray("Functions").Get(0));
            ++depth;
        }
        EXPECT_EQ(depth, kMaxRewriteDepth + 1);
        EXPECT_EQ(level.GetNumber("FunctionType").GetInt(), 0);
    } catch (const GException&) {
        // Refused by the model: also an end.
    }
}

TEST_F(GOShadingFunctionConversionTest, RoutesByTintKind) {
    const std::vector<double> black = {0};
    const std::vector<double> white = {1};
    const auto grayToCMYK = Conversion("DeviceGray", "DeviceCMYK");
    const auto rgbToCMYK = Conversion("DeviceRGB", "DeviceCMYK");
    SameTint same;
    GOTintCreatorFunction invert(0);
    // The pair does not own its functions here: the second is on the stack, and the first,
    // released from its unique_ptr, is taken up again by pairFirst, which deletes it at the end of
    // the test.
    GFunctionPair toSpot(Conversion("DeviceGray", "DeviceGray").release(), &invert);
    std::unique_ptr<GFunction> pairFirst(toSpot.GetFirst());
    // The tint pointer does not own its function; the objects above outlive the table. An empty
    // mSize means that no sample grid is expected, so none is checked.
    struct Case {
        const char* mName;
        int32_t mShadingType;
        GFunction* mTint;
        bool mSeveral;
        int32_t mExpectedType;
        std::vector<double> mSize;
    };
    // The tint that changes nothing is sampled all the same: the choice goes by the kind of
    // function, since mapping just the end colours is kept for colour conversions and pairs that
    // start with one.
    const Case cases[] = {
        {"a colour conversion rewrites the exponential", 2, grayToCMYK.get(), false, 2, {}},
        {"a conversion followed by a tint creator too", 2, &toSpot, false, 2, {}},
        {"any other tint function samples", 2, &same, false, 0, {256}},
        {"one function per component is sampled", 2, rgbToCMYK.get(), true, 0, {256}},
        {"a function-based shading has no ramp: sampled on 64 x 64",
         1,
         grayToCMYK.get(),
         false,
         0,
         {64, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GAObject function;
        if (c.mShadingType == 1) {
            // A function-based shading maps a point to a colour, so its function needs two inputs.
            // The calculator drops y from the top of the stack and returns x.
            function = GOObjectFactory::CreateCalculatorFunction(mPdf, 2, 1, GBuffer("{ pop }"))
                           ->GetPDFObject();
        } else if (c.mSeveral) {
            // The array form of Function has one single-output function per colour component, so
            // its three entries need the DeviceRGB space chosen below. One exponential function
            // cannot stand for the three once the tint mixes them.
            const GAArray array(mPdf, GAObjectImp::kCreateDirect);
            for (int i = 0; i < 3; ++i)
                array.Append(Exponential(&black, &white));
            function = array;
        } else {
            function = Exponential(&black, &white);
        }
        GOShadingResource* shading =
            Shading(c.mShadingType, c.mSeveral ? "DeviceRGB" : "DeviceGray", function);
        ASSERT_NE(shading, nullptr);
        GAObject result;
        ConvertShadingFunction(result, *shading, *c.mTint);
        ASSERT_FALSE(result.IsNull());
        const GADict dict = DictOf(result);
        EXPECT_EQ(dict.GetNumber("FunctionType").GetInt(), c.mExpectedType);
        if (!c.mSize.empty()) {
            EXPECT_EQ(NumbersOf(dict.GetArray("Size")), c.mSize);
        }
    }
}

TEST_F(GOShadingFunctionConversionTest, AxialShadingConvertedInOnePass) {
    const std::vector<double> black = {0};
    const std::vector<double> white = {1};
    GOShadingResource* shading = Shading(2, "DeviceGray", Exponential(&black, &white));
    const auto grayToCMYK = Conversion("DeviceGray", "DeviceCMYK");
    GAObject result;
    ConvertShading(result, *shading, *DeviceSpace("DeviceCMYK"), grayToCMYK.get(), false);
    ASSERT_FALSE(result.IsNull());
    // An axial shading has no data stream, so the result is a plain dictionary, unlike the streams
    // that converted meshes give.
    const GADict dict(result);
    EXPECT_EQ(dict.GetName("ColorSpace").GetValue(), GBuffer("DeviceCMYK"));
    const GADict function = DictOf(dict.Get("Function"));
    // Linear gray to CMYK stays one exponential piece: C0 black, C1 white in CMYK.
    EXPECT_EQ(function.GetNumber("FunctionType").GetInt(), 2);
    EXPECT_EQ(NumbersOf(function.GetArray("C0")), (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(NumbersOf(function.GetArray("C1")), (std::vector<double>{0, 0, 0, 0}));
    // The new colour space belongs to the copy; the shading that was passed in must still be gray.
    EXPECT_EQ(GADict(shading->GetPDFObject()).GetName("ColorSpace").GetValue(),
              GBuffer("DeviceGray"));
}

} // namespace goshadingfunctionconversiontest

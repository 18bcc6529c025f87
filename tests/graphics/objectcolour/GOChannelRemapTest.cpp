// The channel remap of Separation and DeviceN values: moved, dropped and converted channels,
// overlapping inks, the colorant's own space where the source has a None colorant, the
// function form used for shadings, a remapped mesh shading and the remapped space.
#include "graphics/objectcolour/GOChannelRemap.h"

#include "graphics/objectcolour/ChannelValuesConvertor.h"
#include "graphics/objectcolour/ChannelValuesConvertorFunction.h"
#include "graphics/objectcolour/GOImageFilterSupport.h"
#include "model/elements/GOShadingResource.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gochannelremaptest {

using objectcolourtest::ObjectColourTest;

// Spaces are built as PDF arrays in mPdf, so each test writes down its source, remap table and
// destination in full. The expected colours then follow from the short calculator programs alone.
class GOChannelRemapTest : public ObjectColourTest {
protected:
    void SetUp() override {
        ObjectColourTest::SetUp();
        Unmanaged();
    }
    // [/DeviceN [names] /DeviceCMYK {program}] without attributes.
    GOColorSpaceResource* PlainDeviceN(std::initializer_list<const char*> names,
                                       const char* program) {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("DeviceN"));
        const GAArray list(mPdf, GAObjectImp::kCreateDirect);
        // The order of the names is the order of the components: the n-th input value is the tint
        // of the n-th name.
        for (const char* n : names)
            list.Append(Name(n));
        array.Append(list);
        array.Append(Name("DeviceCMYK"));
        // The function takes one input per name and gives four outputs for DeviceCMYK. The tints
        // arrive on the calculator's stack with the last one on top, so "{ pop pop 0 0 0 0 }"
        // suits two names and gives no ink whatever the tints are.
        array.Append(GOObjectFactory::CreateCalculatorFunction(mPdf, int32_t(names.size()), 4,
                                                               GBuffer(program))
                         ->GetPDFObject());
        return Space(array);
    }
    // With an empty program the four tints are themselves the CMYK values. Each call builds a new
    // array, so a space put in a remap entry and a destination made by a second call share their
    // colorant names, not their PDF object.
    GOColorSpaceResource* Process() {
        return PlainDeviceN({"Cyan", "Magenta", "Yellow", "Black"}, "{ }");
    }
    static GOColorantRef Ref(int32_t index, const char* name,
                             GOColorSpaceResource* space = nullptr) {
        GOColorantRef ref;
        ref.mIndex = index;
        ref.mName = GBuffer(name);
        ref.mSpace = space;
        return ref;
    }
    // Runs one value through RemapColorValue and returns the components as plain doubles. If no
    // colour comes back the result is empty, so callers must compare sizes before they index it.
    static std::vector<double> Remapped(GOColorSpaceResource* source,
                                        const GOChannelRemapTable& remap,
                                        GOColorSpaceResource* destination,
                                        const std::vector<double>& value) {
        GTable<double> components;
        for (double v : value)
            components.Append(v);
        std::unique_ptr<GOColorNValue> out;
        RemapColorValue(out, *source, remap, GOColorNValue(components), *destination);
        std::vector<double> result;
        if (out)
            for (int32_t i = 0; i < out->GetComponentCount(); ++i)
                result.push_back(out->GetComponentTable()[i]);
        return result;
    }
};

TEST_F(GOChannelRemapTest, ValuesFollowTheRemap) {
    // Traced for tints t and u: pop removes u, 0 exch gives 0 t, dup gives 0 t t, and the last 0
    // completes CMYK 0 t t 0. The second colorant therefore never affects the colour.
    const char* const kFirstOnMY = "{ pop 0 exch dup 0 }";
    struct Case {
        const char* mName;
        // Fills in the source, the remap and the destination, in that order. It runs inside the
        // loop below, so the spaces of a case are made only when its turn comes.
        std::function<void(GOColorSpaceResource*&, GOChannelRemapTable&, GOColorSpaceResource*&)>
            mMake;
        std::vector<double> mInput;
        std::vector<double> mExpected;
    };
    const Case cases[] = {
        {"a moved colorant keeps its value",
         [&](GOColorSpaceResource*& s, GOChannelRemapTable& t, GOColorSpaceResource*& d) {
             // The tint transform gives 0 0 0 0 for any tints, so 0.3 and 0.6 can only arrive by
             // being carried over as tints. Green has no entry in the table and keeps its own
             // name.
             s = PlainDeviceN({"Orange", "Green"}, "{ pop pop 0 0 0 0 }");
             t.Set(GBuffer("Orange"), Ref(0, "Red"));
             d = PlainDeviceN({"Red", "Green"}, "{ pop pop 0 0 0 0 }");
         },
         {0.3, 0.6},
         {0.3, 0.6}},
        {"two colorants on one channel combine as inks",
         [&](GOColorSpaceResource*& s, GOChannelRemapTable& t, GOColorSpaceResource*& d) {
             s = PlainDeviceN({"A", "B"}, "{ pop pop 0 0 0 0 }");
             // Inks combine as 1 - (1 - 0.5) x (1 - 0.5) = 0.75. Adding would give 1 and taking
             // the larger would give 0.5, so the expected value tells the three rules apart.
             t.Set(GBuffer("A"), Ref(0, "X"));
             t.Set(GBuffer("B"), Ref(0, "X"));
             d = PlainDeviceN({"X"}, "{ pop 0 0 0 0 }");
         },
         {0.5, 0.5},
         {0.75}},
        {"a dropped colorant adds nothing, an unfed channel is 0",
         [&](GOColorSpaceResource*& s, GOChannelRemapTable& t, GOColorSpaceResource*& d) {
             s = PlainDeviceN({"A", "B"}, "{ pop pop 0 0 0 0 }");
             // B is the second component of the source but the first channel of the destination:
             // its 0.4 follows the name, not the position. Z has no source colorant.
             t.Set(GBuffer("A"), Ref(GOColorantRef::kNoColorant, ""));
             d = PlainDeviceN({"B", "Z"}, "{ pop pop 0 0 0 0 }");
         },
         {0.9, 0.4},
         {0.4, 0.0}},
        {"a colorant without a destination channel adds nothing",
         [&](GOColorSpaceResource*& s, GOChannelRemapTable&, GOColorSpaceResource*& d) {
             // The table stays empty here. Lost keeps its name, finds no channel called that, and
             // its 0.9 disappears without making the remap fail.
             s = PlainDeviceN({"Lost", "B"}, "{ pop pop 0 0 0 0 }");
             d = PlainDeviceN({"B"}, "{ pop 0 0 0 0 }");
         },
         {0.9, 0.4},
         {0.4}},
        {"a converted colorant goes through the whole space into the process channels",
         [&](GOColorSpaceResource*& s, GOChannelRemapTable& t, GOColorSpaceResource*& d) {
             s = PlainDeviceN({"Spot", "Other"}, kFirstOnMY);
             t.Set(GBuffer("Spot"), Ref(GOColorantRef::kAllColorants, "", Process()));
             // The index is 0 although Magenta is channel 3 of the destination. Used as a position
             // in the destination it would put ink on A, which is expected to stay 0.
             t.Set(GBuffer("Other"), Ref(0, "Magenta"));
             d = PlainDeviceN({"A", "B", "Cyan", "Magenta", "Yellow", "Black"}, "{ }");
         },
         {0.5, 0.5},
         // Spot gives CMYK 0 0.5 0.5 0; Other then meets magenta: 1 - 0.5 x 0.5.
         {0, 0, 0, 0.75, 0.5, 0}},
        {"a full converted tint gives its CMYK",
         [&](GOColorSpaceResource*& s, GOChannelRemapTable& t, GOColorSpaceResource*& d) {
             s = PlainDeviceN({"Spot", "Other"}, kFirstOnMY);
             // Other has no entry and the destination has no channel of that name, so its 0.2
             // leaves no trace in the result.
             t.Set(GBuffer("Spot"), Ref(GOColorantRef::kAllColorants, "", Process()));
             d = PlainDeviceN({"A", "B", "Cyan", "Magenta", "Yellow", "Black"}, "{ }");
         },
         {1, 0.2},
         {0, 0, 0, 1, 1, 0}},
        {"with a None colorant a converted colorant goes through its own space",
         [&](GOColorSpaceResource*& s, GOChannelRemapTable& t, GOColorSpaceResource*& d) {
             // The expected 0 0.5 1 0 is the colour given to Orange's own spot space, at full
             // tint. The 0.3 on None contributes nothing.
             s = DeviceN({"Orange", "None"}, {{"Orange", CMYKSpot("Orange", 0, 0.5, 1, 0)}});
             t.Set(GBuffer("Orange"), Ref(GOColorantRef::kAllColorants, "", Process()));
             d = Process();
         },
         {1, 0.3},
         {0, 0.5, 1, 0}},
        {"without None a converted colorant goes through the whole space",
         [&](GOColorSpaceResource*& s, GOChannelRemapTable& t, GOColorSpaceResource*& d) {
             // The same full tint of Orange as in the case before, but the source lists no space
             // for the single colorant, so the colour has to come from the tint transform of the
             // whole space.
             s = DeviceN({"Orange", "Green"}, {}, false);
             t.Set(GBuffer("Orange"), Ref(GOColorantRef::kAllColorants, "", Process()));
             d = Process();
         },
         {1, 0.3},
         // The space's tint transform puts its first colorant on black.
         {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GOColorSpaceResource* source = nullptr;
        GOColorSpaceResource* destination = nullptr;
        // A new table for each case, so that no entry carries over into the next one.
        GOChannelRemapTable remap;
        c.mMake(source, remap, destination);
        const std::vector<double> got = Remapped(source, remap, destination, c.mInput);
        // Stops the test before the loop indexes past a shorter result, including the empty one
        // that stands for no colour.
        ASSERT_EQ(got.size(), c.mExpected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.mExpected[i], 1e-6) << i;
        // The function form gives the same.
        ChannelValuesConvertorFunction function(*source, remap, *destination);
        EXPECT_EQ(function.GetOutputCount(), int32_t(c.mExpected.size()));
        GTable<double> input;
        for (double v : c.mInput)
            input.Append(v);
        // Starts empty, so the count checked below is what Evaluate itself produced.
        GTable<double> output;
        function.Evaluate(input, output);
        ASSERT_EQ(output.GetCount(), int32_t(c.mExpected.size()));
        for (int32_t i = 0; i < output.GetCount(); ++i)
            EXPECT_NEAR(output[i], c.mExpected[i], 1e-6) << i;
    }
}

TEST_F(GOChannelRemapTest, RemappedSpaceAndShading) {
    GOColorSpaceResource* source = PlainDeviceN({"A", "B", "C"}, "{ pop pop pop 0 0 0 0 }");
    GOChannelRemapTable remap;
    // A has no entry and stays, B is dropped, and C gives way to the four colorants of the process
    // space. The remapped space thus has five colorants, with A first.
    remap.Set(GBuffer("B"), Ref(GOColorantRef::kNoColorant, ""));
    remap.Set(GBuffer("C"), Ref(GOColorantRef::kAllColorants, "", Process()));
    GSharedObject<GOColorSpaceResource> space;
    BuildRemappedSpace(space, mPdf, *source, remap, true);
    ASSERT_FALSE(space.IsNull());
    GTable<GBuffer> names;
    ASSERT_TRUE(ReadColorantNames(space.Get(), names));
    std::vector<std::string> got;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        got.push_back(std::string(names[i].Data(), names[i].Length()));
    EXPECT_EQ(got, (std::vector<std::string>{"A", "Cyan", "Magenta", "Yellow", "Black"}));

    // A type 4 shading over (A, B) whose two colorants both move to X: 128 and 128 of 255
    // combine to 1 - (127/255)^2, packed to 191.
    GOColorSpaceResource* two = PlainDeviceN({"A", "B"}, "{ pop pop 0 0 0 0 }");
    GOColorSpaceResource* x = PlainDeviceN({"X"}, "{ pop 0 0 0 0 }");
    GOChannelRemapTable both;
    both.Set(GBuffer("A"), Ref(0, "X"));
    both.Set(GBuffer("B"), Ref(0, "X"));
    const GADict dict(mPdf, GAObjectImp::kCreateDirect);
    dict.Put("ShadingType", Number(4));
    dict.Put("ColorSpace", two->GetPDFObject());
    dict.Put("BitsPerFlag", Number(8));
    dict.Put("BitsPerCoordinate", Number(8));
    dict.Put("BitsPerComponent", Number(8));
    // Pairs of minimum and maximum for x, y and the two tints. With the range 0 to 1 at 8 bits, a
    // byte of 128 decodes to 128/255.
    dict.Put("Decode", Numbers({0, 1, 0, 1, 0, 1, 0, 1}));
    GBuffer data;
    // One vertex record: flag 0, x 1, y 2, then the tints of A and B. Every field is 8 bits wide,
    // so the record fills five bytes without padding.
    for (int b : {0, 1, 2, 128, 128})
        data.AppendByte(uint8_t(b));
    const GAStream stream(mPdf, dict, data, false, GTable<GAFilter>());
    auto* shading =
        dynamic_cast<GOShadingResource*>(GOObjectFactory::Instance()->GetShadingResource(stream));
    ASSERT_NE(shading, nullptr);
    GOShadingResource* remapped = nullptr;
    RemapShadingChannels(remapped, *two, both, *shading, *x);
    ASSERT_NE(remapped, nullptr);
    GBuffer converted;
    ASSERT_TRUE(GAStream(remapped->GetPDFObject()).GetData(converted));
    // Flag, x, y and one tint are left of the five bytes, since two components became one. The
    // tint is byte 3; 0.75196 x 255 is 191.75, and the expected 191 shows that packing cuts the
    // fraction off instead of rounding.
    ASSERT_EQ(converted.Length(), 4);
    EXPECT_EQ(uint8_t(converted.Data()[3]), 191);
    EXPECT_EQ(remapped->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceN);
}

} // namespace gochannelremaptest

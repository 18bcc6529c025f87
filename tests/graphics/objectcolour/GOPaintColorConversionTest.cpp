// The paint colour of one path or text element converted with the element's own settings:
// values against Little CMS's transicc with the element's rendering intent, the side that is
// not painted left alone, transfer functions gone after a conversion.
#include "graphics/objectcolour/GOPaintColorConversion.h"

#include "graphics/objectcolour/GOColorSpecConversion.h"

#include "core/geometry/GOPathSegments.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOOutputIntent.h"
#include "model/resources/GORGBValue.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gopaintcolorconversiontest {

using namespace objectcolourtest;

// Adds to the shared fixture what these tests repeat: DeviceRGB colours, components read back as a
// plain vector, and a transfer table that changes no value. The tests follow one pattern: set up
// an element, call ConvertPaintColor for one side, read that side back and compare it with
// transicc or with another conversion.
class PaintColorConversionTest : public ObjectColourTest {
protected:
    GOColorSpec Rgb(double r, double g, double b) const {
        return GOColorSpec(GOObjectFactory::Instance()->GetDeviceRGBSpace(),
                           std::make_unique<GORGBValue>(r, g, b));
    }
    // A colour without a value gives an empty vector, so the size assertions in the tests stop
    // before an index runs past the end.
    static std::vector<double> Components(const GOColorSpec& colour) {
        GTable<double> values;
        if (colour.GetValue())
            colour.GetValue()->GetComponents(values);
        std::vector<double> out;
        for (int32_t i = 0; i < values.GetCount(); ++i)
            out.push_back(values[i]);
        return out;
    }
    // The empty calculator program leaves its one operand on the stack, so the function returns
    // its input. The table has one entry, and its presence is what matters: the tests look at
    // whether a conversion clears it or leaves it.
    GTable<GSharedObject<GOFunction>> IdentityTransfer() const {
        GTable<GSharedObject<GOFunction>> transfer;
        transfer.Append(GSharedObject<GOFunction>(
            GOObjectFactory::CreateCalculatorFunction(mPdf, 1, 1, GBuffer("{}"))));
        return transfer;
    }
};

// With no intent in the settings the element's own decides (Little CMS numbers its intents 0
// perceptual, 1 relative, 2 saturation, 3 absolute).
TEST_F(PaintColorConversionTest, PathsAndTextConvertWithTheirOwnIntent) {
    ManageColours();
    struct Case {
        const char* intent;
        int toolIntent;
    };
    // "Unknown" is not one of PDF's intent names and is expected to convert as relative
    // colorimetric, hence the tool's 1 beside it.
    const Case cases[] = {
        {"Saturation", 2}, {"Perceptual", 0}, {"RelativeColorimetric", 1}, {"Unknown", 1}};
    GOColorSpaceResource& cmyk = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        // One run converts both colours: row 0 is expected for the fill and row 1 for the stroke.
        // The sides array further down keeps the same order.
        const auto expected = Transicc(kRGBProfile, ToolSpace::kRGB, kCMYKProfile, ToolSpace::kCMYK,
                                       c.toolIntent, false, {{0.8, 0.3, 0.1}, {0.1, 0.4, 0.9}});
        // An assertion rather than an expectation, because the rows are indexed below and a failed
        // tool run could leave none.
        ASSERT_EQ(expected.size(), 2u) << "transicc";
        GOPath path;
        path.SetPaintFill(1);
        path.SetPaintStroke(true);
        path.SetRenderingIntent(GBuffer(c.intent));
        path.SetFillColor(Rgb(0.8, 0.3, 0.1));
        path.SetStrokeColor(Rgb(0.1, 0.4, 0.9));
        // An identity transfer leaves the numbers alone, so transicc's result, which involves no
        // transfer function, still holds while the test can watch the table being cleared.
        path.SetTransferFunctions(IdentityTransfer());
        // The last argument picks the side, true for the fill and false for the stroke. One call
        // converts one side only, so a path painted both ways needs two calls.
        ASSERT_TRUE(ConvertPaintColor(path, cmyk, true));
        // The table is already empty after the fill's call, so the stroke converts without it.
        // With an identity transfer this makes no difference to the expected stroke.
        GTable<GSharedObject<GOFunction>> left;
        path.GetTransferFunctions(left);
        EXPECT_EQ(left.GetCount(), 0);
        // The stroke waits for its own call.
        EXPECT_EQ(path.GetStrokeColor().GetColorSpace()->GetType(),
                  GOColorSpaceResource::kDeviceRGB);
        ASSERT_TRUE(ConvertPaintColor(path, cmyk, false));
        const std::vector<double> sides[2] = {Components(path.GetFillColor()),
                                              Components(path.GetStrokeColor())};
        for (int side = 0; side < 2; ++side) {
            ASSERT_EQ(sides[side].size(), 4u);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(sides[side][i], expected[side][i], 1.0 / 255) << side << " " << i;
        }

        // No paint flags are set here: a text as constructed must already count as filled, or the
        // call below would return false.
        GOText text;
        text.SetRenderingIntent(GBuffer(c.intent));
        text.SetFillColor(Rgb(0.8, 0.3, 0.1));
        ASSERT_TRUE(ConvertPaintColor(text, cmyk, true));
        const std::vector<double> textFill = Components(text.GetFillColor());
        ASSERT_EQ(textFill.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(textFill[i], expected[0][i], 1.0 / 255) << i;
    }
}

// Many colours, a third of them dark (where a precalculated grid is furthest off), each written
// into the element within 1/255 of transicc's floating-point result, RGB to CMYK and CMYK to
// RGB, with two intents, with and without black-point compensation. Each colour goes the way
// of rendered colours first, which keeps the engine's faster grid: the written colour never
// takes the converter kept for that way.
TEST_F(PaintColorConversionTest, ManyColoursConvertWithinOneStepOfTransicc) {
    ManageColours();
    struct Case {
        const char* name;
        bool fromRGB;
        // The settings and the tool number the intents differently. In these tests the settings'
        // 1, 3 and 4 go with the tool's 0, 1 and 3, so both numbers are kept side by side for each
        // case.
        int32_t intentCode;
        int toolIntent;
        bool blackPoint;
    };
    const Case cases[] = {
        {"RGB relative", true, 3, 1, false},
        {"RGB relative, compensated", true, 3, 1, true},
        {"RGB perceptual", true, 1, 0, false},
        {"RGB perceptual, compensated", true, 1, 0, true},
        {"CMYK relative", false, 3, 1, false},
        {"CMYK relative, compensated", false, 3, 1, true},
        {"CMYK perceptual", false, 1, 0, false},
        {"CMYK perceptual, compensated", false, 1, 0, true},
    };
    constexpr int kColours = 300;
    // The fixed seed makes each run test the same colours. The state is not reset between cases,
    // so each case continues the sequence with colours of its own.
    uint32_t state = 12345;
    const auto next = [&state] {
        // The product may exceed 32 bits; unsigned arithmetic wraps, which the generator relies
        // on. The upper 24 bits are then divided by 2^24, giving values from 0 up to but not
        // including 1: a state of 0x80000000 gives 8388608 / 16777216 = 0.5.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    GOColorSpaceResource& deviceCMYK = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    GOColorSpaceResource& deviceRGB = *GOObjectFactory::Instance()->GetDeviceRGBSpace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool general : {true, false})
            Settings().SetRenderingIntent(c.intentCode, general);
        std::vector<std::vector<double>> colours;
        // Indices 0, 3, 6 up to 297 take the smaller scale, which makes 100 of the 300 colours.
        for (int i = 0; i < kColours; ++i) {
            // Every third colour dark: components up to 0.25.
            const double scale = i % 3 == 0 ? 0.25 : 1.0;
            std::vector<double> colour;
            for (int k = 0; k < (c.fromRGB ? 3 : 4); ++k)
                colour.push_back(next() * scale);
            colours.push_back(colour);
        }
        // All colours go through the tool in one run, and its rows come back in input order, so
        // expected[i] belongs to colours[i].
        const auto expected = Transicc(
            c.fromRGB ? kRGBProfile : kCMYKProfile, c.fromRGB ? ToolSpace::kRGB : ToolSpace::kCMYK,
            c.fromRGB ? kCMYKProfile : kRGBProfile, c.fromRGB ? ToolSpace::kCMYK : ToolSpace::kRGB,
            c.toolIntent, c.blackPoint, colours);
        ASSERT_EQ(expected.size(), colours.size()) << "transicc";
        // The largest difference is collected over the whole case and checked once after the loop,
        // so a bad case reports its worst colour instead of up to 300 separate failures.
        double largest = 0;
        int worst = -1;
        for (int i = 0; i < kColours; ++i) {
            const std::vector<double>& in = colours[size_t(i)];
            GOPath path;
            path.SetPaintFill(1);
            // Compensation is set on the element, while the intent comes from the settings. The
            // same flag is handed to ConvertTintValue and to transicc, so all three results rest
            // on equal terms.
            path.SetBlackPointCompensation(c.blackPoint ? 2 : 0);
            if (c.fromRGB)
                path.SetFillColor(Rgb(in[0], in[1], in[2]));
            else
                path.SetFillColor(GOColorSpec(
                    &deviceCMYK, std::make_unique<GOCMYKValue>(in[0], in[1], in[2], in[3])));
            GOColorSpaceResource& target = c.fromRGB ? deviceCMYK : deviceRGB;
            // This result is only checked for being there. The call has to come before
            // ConvertPaintColor: it must run first to leave its converter behind, and it needs the
            // fill while that still holds the source colour.
            GAutoPtr<GOColorSpec> rendered;
            ConvertTintValue(rendered, path.GetFillColor(), target, 1, true, c.intentCode,
                             c.blackPoint, GTable<GFunction*>(), nullptr, nullptr);
            ASSERT_NE(rendered.Get(), nullptr) << i;
            ASSERT_TRUE(ConvertPaintColor(path, target, true)) << i;
            const std::vector<double> got = Components(path.GetFillColor());
            ASSERT_EQ(got.size(), expected[size_t(i)].size()) << i;
            for (size_t k = 0; k < got.size(); ++k) {
                const double off = std::fabs(got[k] - expected[size_t(i)][k]);
                if (off > largest) {
                    largest = off;
                    worst = i;
                }
            }
        }
        // The message gives the difference in 8-bit steps: 0.005 would print as 1.275/255 and
        // fail, since the limit is about 0.0039.
        EXPECT_LE(largest, 1.0 / 255)
            << "largest difference " << largest * 255 << "/255 at colour " << worst;
    }
}

// Elements without transfer functions, one after another with intents that change from each to
// the next and come back: each converts with its own, never with the one of the element before.
TEST_F(PaintColorConversionTest, ElementsInTurnConvertWithTheirOwnIntent) {
    ManageColours();
    struct Case {
        const char* intent; // null: none set
        int toolIntent;
        bool text;
    };
    // Absolute colorimetric stands at entries 0, 3, 5, 7 and 9 with another intent between each
    // pair. Entry 8 sets no intent right after an absolute one and expects relative, so an intent
    // carried over would show there. Paths and texts are mixed so that neither kind is tested
    // alone.
    const Case cases[] = {{"AbsoluteColorimetric", 3, false},
                          {"Perceptual", 0, true},
                          {nullptr, 1, false},
                          {"AbsoluteColorimetric", 3, true},
                          {"RelativeColorimetric", 1, false},
                          {"AbsoluteColorimetric", 3, false},
                          {"Saturation", 2, false},
                          {"AbsoluteColorimetric", 3, true},
                          {nullptr, 1, true},
                          {"AbsoluteColorimetric", 3, false}};
    const std::vector<double> rgb = {0.2, 0.7, 0.4};
    GOColorSpaceResource& cmyk = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    // Indexed by the tool's intent numbers, 0 to 3, with one row in each for the single colour.
    std::vector<std::vector<double>> byIntent[4];
    for (int intent = 0; intent < 4; ++intent) {
        byIntent[intent] = Transicc(kRGBProfile, ToolSpace::kRGB, kCMYKProfile, ToolSpace::kCMYK,
                                    intent, false, {rgb});
        ASSERT_EQ(byIntent[intent].size(), 1u) << "transicc";
    }
    // With these profiles the other intents agree; absolute colorimetric must tell apart from
    // them on this colour, or a kept intent would go unseen.
    double apart = 0;
    // The largest gap over the four CMYK components is enough, since the comparison below checks
    // each component by itself.
    for (size_t i = 0; i < 4; ++i)
        apart = std::max(apart, std::fabs(byIntent[3][0][i] - byIntent[1][0][i]));
    // The gap must be well above the 1/255 tolerance used below. With more than 3/255 between the
    // two, a result made with the wrong one of them cannot pass on every component.
    ASSERT_GT(apart, 3.0 / 255);
    int step = 0;
    for (const Case& c : cases) {
        // The step number tells apart entries with the same intent, such as 0 and 3. The null test
        // is needed because a string cannot be built from a null pointer.
        SCOPED_TRACE(std::to_string(step++) + " " + (c.intent ? c.intent : "(none)"));
        std::vector<double> got;
        if (c.text) {
            GOText text;
            if (c.intent)
                text.SetRenderingIntent(GBuffer(c.intent));
            text.SetFillColor(Rgb(rgb[0], rgb[1], rgb[2]));
            ASSERT_TRUE(ConvertPaintColor(text, cmyk, true));
            got = Components(text.GetFillColor());
        } else {
            GOPath path;
            path.SetPaintFill(1);
            if (c.intent)
                path.SetRenderingIntent(GBuffer(c.intent));
            path.SetFillColor(Rgb(rgb[0], rgb[1], rgb[2]));
            ASSERT_TRUE(ConvertPaintColor(path, cmyk, true));
            got = Components(path.GetFillColor());
        }
        const std::vector<double>& expected = byIntent[c.toolIntent][0];
        ASSERT_EQ(got.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], expected[i], 1.0 / 255) << i;
    }
}

// Transfer functions in the first slot or in all four take the colour the way that applies
// them: an inverting transfer gives another colour than none, and it is gone afterwards.
TEST_F(PaintColorConversionTest, TransferFunctionsInAnySlotTakeTheWayThatAppliesThem) {
    ManageColours();
    GOColorSpaceResource& cmyk = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    // The same colour without any transfer function is the baseline that both slot counts are
    // measured against.
    GOPath plain;
    plain.SetPaintFill(1);
    plain.SetFillColor(Rgb(0.8, 0.3, 0.1));
    ASSERT_TRUE(ConvertPaintColor(plain, cmyk, true));
    const std::vector<double> without = Components(plain.GetFillColor());
    ASSERT_EQ(without.size(), 4u);
    for (const int slots : {1, 4}) {
        SCOPED_TRACE(slots);
        GTable<GSharedObject<GOFunction>> transfer;
        // The program computes 1 - x: 1 is pushed, exch puts x on top, and sub subtracts it, so
        // 0.8 becomes 0.2. With four slots each gets a function object of its own.
        for (int i = 0; i < slots; ++i)
            transfer.Append(GSharedObject<GOFunction>(
                GOObjectFactory::CreateCalculatorFunction(mPdf, 1, 1, GBuffer("{ 1 exch sub }"))));
        GOPath path;
        path.SetPaintFill(1);
        path.SetFillColor(Rgb(0.8, 0.3, 0.1));
        path.SetTransferFunctions(transfer);
        // Without this check the EXPECT_FALSE after the conversion could pass on a table that was
        // never set.
        ASSERT_TRUE(path.HasTransferFunctions());
        ASSERT_TRUE(ConvertPaintColor(path, cmyk, true));
        EXPECT_FALSE(path.HasTransferFunctions());
        const std::vector<double> with = Components(path.GetFillColor());
        ASSERT_EQ(with.size(), 4u);
        // Only a visible change is required, in at least one component. The exact colour after the
        // transfer is not checked here.
        double largest = 0;
        for (size_t i = 0; i < 4; ++i)
            largest = std::max(largest, std::fabs(with[i] - without[i]));
        EXPECT_GT(largest, 3.0 / 255) << "the transfer was not applied";
    }
}

// A side the element does not paint is not converted, and the element keeps everything.
TEST_F(PaintColorConversionTest, AnUnpaintedSideStaysAsItIs) {
    ManageColours();
    GOColorSpaceResource& cmyk = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    // Painted by its stroke only, and asked for its fill: the call must return false and change
    // neither the colour nor the transfer table.
    GOPath stroked;
    stroked.SetPaintFill(0);
    stroked.SetPaintStroke(true);
    stroked.SetFillColor(Rgb(0.8, 0.3, 0.1));
    stroked.SetTransferFunctions(IdentityTransfer());
    EXPECT_FALSE(ConvertPaintColor(stroked, cmyk, true));
    EXPECT_EQ(stroked.GetFillColor().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    // Clearing belongs to a conversion that took place. The stroke may still need these functions,
    // so a refused call must leave the one entry there.
    GTable<GSharedObject<GOFunction>> kept;
    stroked.GetTransferFunctions(kept);
    EXPECT_EQ(kept.GetCount(), 1);

    // The mirror case: a path that is only filled, asked for its stroke.
    GOPath filled;
    filled.SetPaintFill(1);
    filled.SetPaintStroke(false);
    filled.SetStrokeColor(Rgb(0.1, 0.4, 0.9));
    EXPECT_FALSE(ConvertPaintColor(filled, cmyk, false));
    EXPECT_EQ(filled.GetStrokeColor().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
}

// A conversion within the element's space, through a device link of DeviceRGB to DeviceRGB
// made by linkicc: the converted colour goes into the value the element holds, and the elements
// that shared its colour part keep theirs.
TEST_F(PaintColorConversionTest, AConversionWithinTheSpaceWritesIntoTheValueHeld) {
    ManageColours();
    scratch::ScratchFolder folder;
    const std::string link = folder.Path("rgb-to-rgb.icc");
    // The -t1 option asks for relative colorimetric, the same intent as the 1 given to Transicc
    // below, so the link and the expected values describe the same conversion. The test needs
    // linkicc on the path and stops if it exits with an error.
    ASSERT_EQ(shellcommand::RunCommand("linkicc -o '" + link + "' -t1 '" + kRGBProfile + "' '" +
                                       kOtherRGBProfile + "' >/dev/null 2>&1"),
              0)
        << "linkicc";
    // Source and target are both kind 3, RGB, because the link has to apply to a conversion that
    // stays inside DeviceRGB.
    GCDeviceLinkKey key;
    key.SetSource(3, nullptr);
    key.SetTarget(3, nullptr);
    for (const bool general : {true, false}) {
        Settings().SetDeviceLinkProfile(key, ProfileAt(link), general);
        Settings().SetDeviceLinkState(key, GCColorSettingsLayer::kProfile, general);
    }
    const std::vector<std::vector<double>> colours = {{0.8, 0.3, 0.1}, {0.1, 0.4, 0.9}};
    const auto expected = Transicc(kRGBProfile, ToolSpace::kRGB, kOtherRGBProfile, ToolSpace::kRGB,
                                   1, false, colours);
    ASSERT_EQ(expected.size(), colours.size()) << "transicc";
    GOColorSpaceResource& rgb = *GOObjectFactory::Instance()->GetDeviceRGBSpace();
    // A link made by the tool is sampled: a step of 8 bits.
    const auto expectNear = [](const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 4.0e-3) << i;
    };

    GOPath own;
    own.SetPaintFill(1);
    own.SetFillColor(Rgb(colours[0][0], colours[0][1], colours[0][2]));
    // Taken before the conversion and compared by address afterwards: an equal pointer shows the
    // value was rewritten in place and not replaced by a new object.
    const GOColorValue* held = own.GetFillColor().GetValue();
    ASSERT_TRUE(ConvertPaintColor(own, rgb, true));
    EXPECT_EQ(own.GetFillColor().GetColorSpace(), &rgb);
    EXPECT_EQ(own.GetFillColor().GetValue(), held);
    expectNear(Components(own.GetFillColor()), expected[0]);

    // Both paths are built from this state and so start with its colour part. Writing in place
    // must not reach through that sharing: only the first path may change.
    GOGraphicsState state;
    state.SetFillColor(Rgb(colours[1][0], colours[1][1], colours[1][2]));
    GOPath first(state, GOPathSegments(), GMatrix());
    const GOPath second(state, GOPathSegments(), GMatrix());
    first.SetPaintFill(1);
    ASSERT_TRUE(ConvertPaintColor(first, rgb, true));
    expectNear(Components(first.GetFillColor()), expected[1]);
    // Compared exactly, without a tolerance, because these components must not have been touched
    // at all.
    EXPECT_EQ(Components(second.GetFillColor()), colours[1]);
    EXPECT_EQ(Components(state.GetFillColor()), colours[1]);
}

// Colours converted one after another, with the settings or the page changed between them: each
// takes the profiles, intent and output intent in force when it is converted, never those of the
// colour before. An RGB fill into DeviceCMYK and a CMYK text fill into DeviceRGB, in one sequence.
TEST_F(PaintColorConversionTest, EachColourTakesTheSettingsAndPageInForceWhenConverted) {
    ManageColours();
    const std::vector<double> rgb = {0.8, 0.3, 0.1};
    const std::vector<double> cmyk = {0.2, 0.6, 0.1, 0.15};
    const GAStream adobeRGB(mPdf, GADict(mPdf, GAObjectImp::kCreateDirect),
                            BufferOf(ReadFileBytes(kOtherRGBProfile)), false, GTable<GAFilter>());
    // The page and its token live outside the steps because one step pushes the page and the next
    // pops it. The lambdas capture them by reference.
    GSharedObject<GOPage> otherPage;
    GOContextStack::Token otherToken{};
    // A step's change runs just before its colour is converted, and its effect lasts into the
    // later steps, so the order of the entries matters. The input, output and toolIntent fields
    // only say what should be in force by then; they set nothing.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool fromRGB;
        // transicc's profiles and intent for the expected colour.
        std::string input;
        std::string output;
        int toolIntent;
    };
    const std::vector<Step> steps = {
        {"the working profiles", [] {}, true, kRGBProfile, kCMYKProfile, 1},
        {"a pushed layer's RGB profile",
         [] {
             // This layer carries the next step's intent as well. Popping it two steps later must
             // bring back both the first RGB profile and the relative intent.
             Settings().PushLayer();
             for (const bool general : {true, false})
                 SetWorkingProfile(GCICCProfile::kKindRGB, kOtherRGBProfile, general);
         },
         true, kOtherRGBProfile, kCMYKProfile, 1},
        {"the layer's absolute colorimetric intent",
         [] {
             for (const bool general : {true, false})
                 Settings().SetRenderingIntent(4, general);
         },
         true, kOtherRGBProfile, kCMYKProfile, 3},
        {"the layer popped", [] { Settings().PopLayer(); }, true, kRGBProfile, kCMYKProfile, 1},
        {"the working RGB profile as the target", [] {}, false, kCMYKProfile, kRGBProfile, 1},
        {"the page's output intent before the working profile",
         [&] {
             // This layer stays pushed to the end of the test. The target override matters for the
             // CMYK to RGB steps, the source override for the last step, where RGB is converted
             // from.
             Settings().PushLayer();
             for (const bool general : {true, false}) {
                 Settings().SetOverrideSource(1, general);
                 Settings().SetOverrideTarget(1, general);
             }
             // The intent holds an RGB profile, so it stands in on the RGB side only. The CMYK
             // side keeps its working profile, as the expected input shows.
             GOOutputIntent* intent = mPage->CreateOutputIntent();
             intent->SetSubtype(GBuffer("GTS_PDFX"));
             intent->SetDestOutputProfile(adobeRGB);
         },
         false, kCMYKProfile, kOtherRGBProfile, 1},
        {"another page without an output intent",
         [&] {
             // The new page has no output intent, so the overrides find nothing there and the
             // working RGB profile is expected again, although the layer is still in place.
             mDocument->InsertNewPage(1, GRectBase<double>(0, 0, 100, 100));
             otherPage = mDocument->GetPage(1);
             otherToken = GOContextStack::PushPage(otherPage.Get());
         },
         false, kCMYKProfile, kRGBProfile, 1},
        {"the first page again", [&] { GOContextStack::Pop(otherToken); }, false, kCMYKProfile,
         kOtherRGBProfile, 1},
        {"RGB from the page's RGB output intent", [] {}, true, kOtherRGBProfile, kCMYKProfile, 1},
    };
    GOColorSpaceResource& deviceCMYK = *GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    GOColorSpaceResource& deviceRGB = *GOObjectFactory::Instance()->GetDeviceRGBSpace();
    // Empty at the first step, and of another size whenever the direction changes between three
    // and four components. The check that a change shows is skipped in those cases.
    std::vector<double> before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const auto expected =
            Transicc(step.input, step.fromRGB ? ToolSpace::kRGB : ToolSpace::kCMYK, step.output,
                     step.fromRGB ? ToolSpace::kCMYK : ToolSpace::kRGB, step.toolIntent, false,
                     {step.fromRGB ? rgb : cmyk});
        ASSERT_EQ(expected.size(), 1u) << "transicc";
        std::vector<double> got;
        if (step.fromRGB) {
            GOPath path;
            path.SetPaintFill(1);
            path.SetFillColor(Rgb(rgb[0], rgb[1], rgb[2]));
            ASSERT_TRUE(ConvertPaintColor(path, deviceCMYK, true));
            got = Components(path.GetFillColor());
        } else {
            GOText text;
            text.SetFillColor(GOColorSpec(
                &deviceCMYK, std::make_unique<GOCMYKValue>(cmyk[0], cmyk[1], cmyk[2], cmyk[3])));
            ASSERT_TRUE(ConvertPaintColor(text, deviceRGB, true));
            got = Components(text.GetFillColor());
        }
        ASSERT_EQ(got.size(), expected[0].size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[0][i], 1.0 / 255) << i;
        // Each change shows: a colour kept from the step before would fail here.
        if (before.size() == got.size()) {
            // This compares expected with expected, so it tests the choice of steps and not the
            // converter. Neighbouring results more than 3/255 apart cannot both lie within 1/255
            // of the same colour.
            double largest = 0;
            for (size_t i = 0; i < got.size(); ++i)
                largest = std::max(largest, std::fabs(expected[0][i] - before[i]));
            EXPECT_GT(largest, 3.0 / 255) << "the step changes too little to be seen";
        }
        before = expected[0];
    }
    // Removes the layer pushed for the output intent steps; the earlier one was popped by its own
    // step.
    Settings().PopLayer();
}

} // namespace gopaintcolorconversiontest

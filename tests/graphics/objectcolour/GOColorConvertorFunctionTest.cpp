/*
 * Checks the colour conversion function against independent references: a Python model of the
 * tints and palettes, transicc for ICC results, hand-worked device formulas, and the engine's own
 * ICC converter. Each test puts the colour settings in a managed or unmanaged state, makes spaces
 * through the fixture, constructs a function with Make and compares what Evaluate writes.
 * Warnings, settings and the two evaluation switches are state outside the function, so tests
 * measure warnings as differences and scope objects put the switches back. Results are held to a
 * tolerance where another tool computes them, and to exact equality where two routes through the
 * engine must agree.
 */
#include "graphics/objectcolour/GOColorConvertorFunction.h"

#include "graphics/objectcolour/ColorConversionWarnings.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include "core/localization/GStringTable.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/functions/GSampledFunction.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOException.h"
#include "tests/core/files/ScratchFolder.h"

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorconvertorfunctiontest {

using namespace objectcolourtest;
using Colours = std::vector<std::vector<double>>;

const std::string kModels = QZV_SOURCE_DIR "/tests/graphics/objectcolour/tint_models.py";
// Relative colorimetric, as the conversions ask for it, and Little CMS's code of it.
constexpr int32_t kRelative = 3;
constexpr int kToolRelative = 1;
// The engine converts through 16-bit transforms, whose precalculated grid over a CMYK table
// profile differs from transicc's floating point by up to about a step of 8 bits.
constexpr double kToolTolerance = 4e-3;

// The colours the Python model of a colour function gives for the inputs.
Colours Model(const std::string& arguments, const Colours& inputs) {
    // One text row per colour. std::to_string writes six decimals, so the model sees inputs
    // rounded to 1e-6; a finer input would be compared against the result for a slightly different
    // colour.
    std::string lines;
    for (const auto& colour : inputs) {
        for (double v : colour)
            lines += std::to_string(v) + " ";
        lines += "\n";
    }
    std::string text;
    // The numbers go in as an argument of '%s', so printf does not interpret them as a format. The
    // arguments stay unquoted on purpose of word splitting: "palette 3 2 ..." has to reach the
    // script as separate words, and nothing in them may need quoting.
    if (shellcommand::RunCommand("printf '%s' '" + lines + "' | /usr/bin/python3 '" + kModels +
                                     "' " + arguments,
                                 &text) != 0)
        return {};
    Colours out;
    std::istringstream rows(text);
    std::string row;
    while (std::getline(rows, row)) {
        std::istringstream words(row);
        std::vector<double> colour;
        double v;
        while (words >> v)
            colour.push_back(v);
        out.push_back(colour);
    }
    // A row count that differs from the inputs would pair colours with the wrong results, so it
    // gives the same empty answer as a failed command. Callers therefore assert that the answer is
    // not empty before they use it.
    return out.size() == inputs.size() ? out : Colours();
}

// A vector lets EXPECT_EQ compare the count and the exact values of a table in one step.
std::vector<double> ValuesOf(const GTable<double>& table) {
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

GTable<double> TableOf(const std::vector<double>& values) {
    return GTable<double>(values.data(), int32_t(values.size()));
}

// The ASSERTs return from this helper only; the calling test goes on after a mismatch in size.
// They come before the loops that index expected, so a short result cannot lead to a read past its
// end. A tolerance of 0 demands equal values.
void ExpectColoursNear(GFunction& function, const Colours& inputs, const Colours& expected,
                       double tolerance) {
    ASSERT_EQ(inputs.size(), expected.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE("colour " + std::to_string(i));
        GTable<double> output;
        function.Evaluate(TableOf(inputs[i]), output);
        const std::vector<double> actual = ValuesOf(output);
        ASSERT_EQ(actual.size(), expected[i].size());
        for (size_t k = 0; k < actual.size(); ++k)
            EXPECT_NEAR(actual[k], expected[i][k], tolerance) << "component " << k;
    }
}

// The count belongs to a shared instance and may already be above zero when a test starts, so only
// the difference between two readings says anything.
int32_t WarningCount() {
    return ColorConversionWarnings::Instance().GetCount();
}

// Adds the construction of the function under test to the shared fixture, along with the small
// spaces and functions that several tests need.
class GOColorConvertorFunctionTest : public ObjectColourTest {
protected:
    using Function = std::unique_ptr<GOColorConvertorFunction>;

    // Both spaces are dereferenced, so neither may be null. The defaults mean no transfer
    // functions, no undercolour removal and no black generation. The intent is fixed at kRelative,
    // which the comparison with a directly made converter has to repeat to get the same values.
    Function Make(GOColorSpaceResource* source, GOColorSpaceResource* target, bool useICC,
                  const GTable<GSharedObject<GOFunction>>& transfer = {},
                  GOFunction* undercolorRemoval = nullptr, GOFunction* blackGeneration = nullptr) {
        return std::make_unique<GOColorConvertorFunction>(*source, *target, useICC, kRelative,
                                                          false, transfer, undercolorRemoval,
                                                          blackGeneration, 1);
    }
    // A model exception of the id when the function is made; its message text in text.
    int32_t ErrorOf(GOColorSpaceResource* source, GOColorSpaceResource* target, bool useICC,
                    std::string* text = nullptr) {
        // Errors are expected from the constructor, so the function is dropped as soon as it is
        // made. 0 stands for success, in which case text keeps what it held. Exceptions of other
        // types pass through and fail the test.
        try {
            Make(source, target, useICC);
        } catch (const GOSimpleException& e) {
            if (text)
                *text = GString::ToStdString(e.GetMessageText(), GUtf8EncodingGet());
            return e.GetErrorId();
        }
        return 0;
    }
    // Each pair gives one output its values at input 0 and input 1, with a straight line between.
    // {{1, 0}} inverts (0.1 becomes 0.9), {{0, 0}} is zero throughout, and four pairs make a tint
    // with four outputs.
    GOFunction* Line(std::initializer_list<GOObjectFactory::Range> pairs) {
        return GOObjectFactory::CreateInterpolationFunction(
            mPdf, GTable<GOObjectFactory::Range>(pairs.begin(), int32_t(pairs.size())));
    }
    // [/Indexed /DeviceRGB 2 <ff0000 00ff80 204060>].
    GOColorSpaceResource* RGBPalette() {
        // Nine bytes are three entries of three components, which is why the highest index passed
        // below is 2. A change to one of these numbers needs the others to follow.
        static const uint8_t kLookup[9] = {255, 0, 0, 0, 255, 128, 32, 64, 96};
        return GOObjectFactory::CreateIndexedSpace(mPdf, *DeviceSpace("DeviceRGB"), 2,
                                                   GBuffer(kLookup, 9));
    }
    // The underlying space is first wrapped in a Pattern space, from which the uncoloured one is
    // made. A function over the result takes the components of the underlying space: four inputs
    // for DeviceCMYK.
    GOColorSpaceResource* UncolouredOver(GOColorSpaceResource* underlying) {
        return GOObjectFactory::Instance()->CreateUncoloredTilingSpace(
            GOObjectFactory::CreatePatternSpace(mPdf, *underlying));
    }
};

TEST_F(GOColorConvertorFunctionTest, SlotsFollowTheComponentRangesOfTheSpaces) {
    Unmanaged();
    GOColorSpaceResource* spot = CMYKSpot("Orange", 0, 0.6, 0.9, 0.05);
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, false);
    const struct Case {
        const char* name;
        GOColorSpaceResource* source;
        GOColorSpaceResource* target;
        // Domain and range are flat lists of minimum and maximum, so a component count is half the
        // length: {0, 1, 0, 1, 0, 1} stands for three inputs. An index keeps its own scale, 0 to 2
        // for a palette of three entries.
        std::vector<double> domain;
        std::vector<double> range;
    } cases[] = {
        {"Separation over CMYK to RGB", spot, DeviceSpace("DeviceRGB"), {0, 1}, {0, 1, 0, 1, 0, 1}},
        {"RGB to Lab",
         DeviceSpace("DeviceRGB"),
         lab,
         {0, 1, 0, 1, 0, 1},
         {0, 100, -128, 127, -128, 127}},
        {"Indexed to gray", RGBPalette(), DeviceSpace("DeviceGray"), {0, 2}, {0, 1}},
        {"uncoloured pattern over CMYK to gray",
         UncolouredOver(DeviceSpace("DeviceCMYK")),
         DeviceSpace("DeviceGray"),
         {0, 1, 0, 1, 0, 1, 0, 1},
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Function function = Make(c.source, c.target, false);
        EXPECT_EQ(function->GetInputCount(), int32_t(c.domain.size() / 2));
        EXPECT_EQ(function->GetOutputCount(), int32_t(c.range.size() / 2));
        EXPECT_EQ(function->GetDomainSize(), int32_t(c.domain.size()));
        EXPECT_EQ(function->GetRangeSize(), int32_t(c.range.size()));
        EXPECT_EQ(ValuesOf(function->GetDomain()), c.domain);
        EXPECT_EQ(ValuesOf(function->GetRange()), c.range);
        // The target space fixes the output count. Even 1 is refused for the gray targets, which
        // have exactly one output already.
        EXPECT_FALSE(function->CanSetOutputCount(1));
        EXPECT_FALSE(function->SetOutputCount(1));
    }
}

TEST_F(GOColorConvertorFunctionTest, SpacesWithoutEngineSpaceAreTheWrongArgument) {
    Unmanaged();
    // A plain Pattern space names no underlying space, so there are no components to convert. The
    // uncoloured pattern over DeviceCMYK in the test above is accepted because it has one.
    GOColorSpaceResource* pattern = GOObjectFactory::Instance()->GetPatternSpace();
    EXPECT_EQ(ErrorOf(DeviceSpace("DeviceRGB"), pattern, false), 1112023);
    EXPECT_EQ(ErrorOf(pattern, DeviceSpace("DeviceRGB"), false), 1112023);
}

TEST_F(GOColorConvertorFunctionTest, MissingProfilesOfICCConversionsByKind) {
    ManageColours();
    const struct Case {
        const char* name;
        int32_t kind;
        // Says which side of the conversion loses its working profile; source and target are then
        // chosen so that this side uses the kind.
        bool sourceSide;
        const char* source;
        const char* target;
        int32_t error;
        const char* text;
    } cases[] = {
        {"CMYK source", GCICCProfile::kKindCMYK, true, "DeviceCMYK", "DeviceRGB", 1121013,
         "Could not find ICC profile for CMYK"},
        {"gray source", GCICCProfile::kKindGray, true, "DeviceGray", "DeviceCMYK", 1121011,
         "Could not find ICC profile for Gray"},
        {"RGB target", GCICCProfile::kKindRGB, false, "DeviceCMYK", "DeviceRGB", 1121012,
         "Could not find ICC profile for RGB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes its profile in a settings layer of its own. If the first removal
        // lasted, the third case, whose source is also CMYK, would meet the CMYK error before
        // showing the RGB one.
        Settings().PushLayer();
        SetNoWorkingProfile(c.kind, c.sourceSide);
        std::string text;
        // EXPECT rather than ASSERT keeps the loop body running after a mismatch, so the layer
        // pushed above is still popped.
        EXPECT_EQ(ErrorOf(DeviceSpace(c.source), DeviceSpace(c.target), true, &text), c.error);
        EXPECT_EQ(text, c.text);
        // Without ICC conversion the device formulas need no profile.
        EXPECT_EQ(ErrorOf(DeviceSpace(c.source), DeviceSpace(c.target), false), 0);
        Settings().PopLayer();
    }
    // Lab is handled apart from the table because its space is an object made in the document,
    // while the cases name device spaces by string.
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, false);
    Settings().PushLayer();
    SetNoWorkingProfile(GCICCProfile::kKindLab, false);
    EXPECT_EQ(ErrorOf(DeviceSpace("DeviceRGB"), lab, true), 1121014);
    Settings().PopLayer();
}

TEST_F(GOColorConvertorFunctionTest, AConversionWithoutEffectReturnsItsInputs) {
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "ICC" : "device formulas");
        if (managed)
            ManageColours();
        const Function function =
            Make(DeviceSpace("DeviceCMYK"), DeviceSpace("DeviceCMYK"), managed);
        // With equal spaces and nothing else to apply, no converter is made, with or without ICC.
        // The tolerance of 0 then checks that the inputs come back unaltered and not merely close.
        EXPECT_FALSE(function->HasConverter());
        ExpectColoursNear(*function, {{0.1, 0.2, 0.3, 0.4}, {1, 0, 0.5, 0}},
                          {{0.1, 0.2, 0.3, 0.4}, {1, 0, 0.5, 0}}, 0);
    }
    // Transfer functions give the same spaces an effect.
    Unmanaged();
    // A single function in the table serves all four inks: 0.1, 0.2, 0.3 and 0.4 become 0.9, 0.8,
    // 0.7 and 0.6.
    GTable<GSharedObject<GOFunction>> transfer;
    transfer.Append(GSharedObject<GOFunction>(Line({{1, 0}})));
    const Function inverting =
        Make(DeviceSpace("DeviceCMYK"), DeviceSpace("DeviceCMYK"), false, transfer);
    EXPECT_TRUE(inverting->HasConverter());
    ExpectColoursNear(*inverting, {{0.1, 0.2, 0.3, 0.4}}, {{0.9, 0.8, 0.7, 0.6}}, 1e-12);
}

// Special spaces are reduced to their process colour before the device formulas run: a tint
// through its function, an index through the palette, an uncoloured pattern through its underlying
// space. Expected values are built in the same two stages.
TEST_F(GOColorConvertorFunctionTest, DeviceConversionsResolveTheColourFirst) {
    Unmanaged();
    const Colours tints = {{0}, {0.35}, {0.8}, {1}};
    const Colours spotCMYK = Model("exponential 1 0 0 0 0 -- 0 0.6 0.9 0.05", tints);
    ASSERT_FALSE(spotCMYK.empty());
    // R = 1 - min(1, C + K) and so on.
    Colours spotRGB;
    // At full tint the inks are 0, 0.6, 0.9 and 0.05, so red is 1 - 0.05 = 0.95, green 1 - 0.65 =
    // 0.35 and blue 1 - 0.95 = 0.05. The min keeps a sum of ink and black above 1 from giving a
    // negative value.
    for (const auto& c : spotCMYK)
        spotRGB.push_back({1 - std::min(1.0, c[0] + c[3]), 1 - std::min(1.0, c[1] + c[3]),
                           1 - std::min(1.0, c[2] + c[3])});
    ExpectColoursNear(*Make(CMYKSpot("Orange", 0, 0.6, 0.9, 0.05), DeviceSpace("DeviceRGB"), false),
                      tints, spotRGB, 1e-9);

    // Black generation and undercolour removal reach the converter: none of either here.
    const Colours indices = {{0}, {1}, {2}, {1.4}};
    const Colours paletteRGB = Model("palette 3 2 255 0 0 0 255 128 32 64 96", indices);
    ASSERT_FALSE(paletteRGB.empty());
    // Plain complements with black at 0 hold only because both functions passed to Make are
    // constantly zero; any other pair would move part of the three inks into black.
    Colours paletteCMYK;
    for (const auto& c : paletteRGB)
        paletteCMYK.push_back({1 - c[0], 1 - c[1], 1 - c[2], 0});
    ExpectColoursNear(
        *Make(RGBPalette(), DeviceSpace("DeviceCMYK"), false, {}, Line({{0, 0}}), Line({{0, 0}})),
        indices, paletteCMYK, 1e-9);

    // Black is added to each ink before the complement: 1 - (0.2 + 0.1) = 0.7, 1 - (0.3 + 0.1) =
    // 0.6 and 1 - (0.4 + 0.1) = 0.5.
    ExpectColoursNear(
        *Make(UncolouredOver(DeviceSpace("DeviceCMYK")), DeviceSpace("DeviceRGB"), false),
        {{0.2, 0.3, 0.4, 0.1}}, {{0.7, 0.6, 0.5}}, 1e-12);
}

TEST_F(GOColorConvertorFunctionTest, ICCConversionsEqualTheModelThroughTransicc) {
    QZV_NEED_TOOLS("transicc");
    ManageColours();
    const struct Case {
        const char* name;
        GOColorSpaceResource* source;
        const char* target;
        // Arguments for the Python model. They have to describe the same tint or palette as source
        // does, since nothing else ties the two together.
        std::string model;
        Colours inputs;
        ToolSpace from;
        std::string fromProfile;
        ToolSpace to;
        std::string toProfile;
    } cases[] = {
        {"Separation over CMYK to RGB",
         CMYKSpot("Orange", 0, 0.6, 0.9, 0.05),
         "DeviceRGB",
         "exponential 1 0 0 0 0 -- 0 0.6 0.9 0.05",
         {{0}, {0.35}, {0.8}, {1}},
         ToolSpace::kCMYK,
         kCMYKProfile,
         ToolSpace::kRGB,
         kRGBProfile},
        {"DeviceN over CMYK to RGB",
         DeviceN({"SpotA", "SpotB"}, {}, false),
         "DeviceRGB",
         "first-to-black",
         {{0.3, 0.9}, {1, 0}, {0, 1}},
         ToolSpace::kCMYK,
         kCMYKProfile,
         ToolSpace::kRGB,
         kRGBProfile},
        {"Indexed over RGB to CMYK",
         RGBPalette(),
         "DeviceCMYK",
         "palette 3 2 255 0 0 0 255 128 32 64 96",
         {{0}, {1}, {2}},
         ToolSpace::kRGB,
         kRGBProfile,
         ToolSpace::kCMYK,
         kCMYKProfile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference takes two steps, the model from tint or index to process colour and
        // transicc from there to the target. The function does both in one Evaluate. An empty
        // result from either tool stops the test here, before it could be taken for a colour.
        const Colours resolved = Model(c.model, c.inputs);
        ASSERT_FALSE(resolved.empty());
        const Colours expected =
            Transicc(c.fromProfile, c.from, c.toProfile, c.to, kToolRelative, false, resolved);
        ASSERT_FALSE(expected.empty());
        const Function function = Make(c.source, DeviceSpace(c.target), true);
        EXPECT_TRUE(function->HasConverter());
        ExpectColoursNear(*function, c.inputs, expected, kToolTolerance);
    }
}

// Colour-managed functions give, bit for bit, what the ICC converter between the same spaces
// and profiles gives for the colour: written straight into the output when the converter takes
// the colour as it is, through the converter's tables when transfer functions apply first.
TEST_F(GOColorConvertorFunctionTest, ICCConversionsGiveTheConvertersValues) {
    ManageColours();
    GTable<GSharedObject<GOFunction>> transfer;
    // One function for each CMYK component, mapping x to 0.1 + 0.8x: 0 becomes 0.1 and 0.6 becomes
    // 0.58.
    for (int32_t i = 0; i < 4; ++i)
        transfer.Append(GSharedObject<GOFunction>(Line({{0.1, 0.9}})));
    const struct Case {
        const char* name;
        const char* source;
        const char* target;
        bool transfer;
        // The first case repeats a colour after a different one, so a result that depended on the
        // preceding evaluation would show up.
        Colours inputs;
    } cases[] = {
        {"CMYK to RGB",
         "DeviceCMYK",
         "DeviceRGB",
         false,
         {{0, 0, 0, 0}, {0.1, 0.6, 0.3, 0.05}, {1, 1, 1, 1}, {0.1, 0.6, 0.3, 0.05}}},
        {"RGB to CMYK", "DeviceRGB", "DeviceCMYK", false, {{0.2, 0.5, 0.8}, {1, 1, 1}, {0, 0, 0}}},
        {"gray to CMYK", "DeviceGray", "DeviceCMYK", false, {{0}, {0.37}, {1}}},
        {"CMYK to RGB with transfer functions",
         "DeviceCMYK",
         "DeviceRGB",
         true,
         {{0, 0, 0, 0}, {0.1, 0.6, 0.3, 0.05}, {1, 1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GTable<GSharedObject<GOFunction>> applied =
            c.transfer ? transfer : GTable<GSharedObject<GOFunction>>();
        const Function function = Make(DeviceSpace(c.source), DeviceSpace(c.target), true, applied);
        ASSERT_TRUE(function->HasConverter());

        // From here the converter is built by hand: an engine space for each side, then the
        // profile the current settings select for it, then the request with the same intent as
        // Make. The flag is true for the source side and false for the target; swapping them would
        // select profiles for the wrong direction.
        GAutoPtr<GCColorSpace> source = MakeEngineColorSpace(DeviceSpace(c.source));
        GAutoPtr<GCColorSpace> target = MakeEngineColorSpace(DeviceSpace(c.target));
        ASSERT_TRUE(source.Get() && target.Get());
        GOProfileHandle sourceProfile;
        GOProfileHandle targetProfile;
        SelectCurrentConversionProfile(sourceProfile, *source, 1, true, nullptr);
        SelectCurrentConversionProfile(targetProfile, *target, 1, false, nullptr);
        const GCSourceObjectInfo info(1, *source, sourceProfile);
        GCConversionRequest request(info, *target, targetProfile, kRelative);
        GSmartPtr<GCConverter> converter;
        GCDefaultConverterFactory::Instance()->CreateICCConverter(converter, request);
        ASSERT_FALSE(converter.IsNull());
        GCTransferTable parts;
        // Stays empty for the cases without transfer functions, matching the empty table given to
        // Make.
        for (int32_t i = 0; i < applied.GetCount(); ++i)
            parts.Append(applied[i].Get());

        for (const auto& colour : c.inputs) {
            GTable<double> expected;
            // The two null arguments match Make's defaults, which pass neither undercolour removal
            // nor black generation. Both routes need equal settings, as the comparison below
            // allows no tolerance.
            converter->Convert(TableOf(colour), parts, nullptr, nullptr, expected);
            GTable<double> output;
            function->Evaluate(TableOf(colour), output);
            EXPECT_EQ(ValuesOf(output), ValuesOf(expected));
        }
    }
    // The transfer functions change the colours: the case above runs them.
    const Function plain = Make(DeviceSpace("DeviceCMYK"), DeviceSpace("DeviceRGB"), true);
    const Function transferred =
        Make(DeviceSpace("DeviceCMYK"), DeviceSpace("DeviceRGB"), true, transfer);
    GTable<double> a;
    GTable<double> b;
    // Without ink the transfer functions have the clearest effect: each 0 becomes 0.1, so paper
    // white turns into a light tint.
    plain->Evaluate(TableOf({0, 0, 0, 0}), a);
    transferred->Evaluate(TableOf({0, 0, 0, 0}), b);
    EXPECT_NE(ValuesOf(a), ValuesOf(b));
}

// A device link of the settings for the pair replaces both profiles: none is needed then.
TEST_F(GOColorConvertorFunctionTest, ADeviceLinkNeedsNoProfiles) {
    QZV_NEED_TOOLS("linkicc", "transicc");
    ManageColours();
    // The link file lives in this folder, so the folder is declared first and lasts until the
    // function has been made and evaluated.
    scratch::ScratchFolder folder;
    ASSERT_TRUE(InstallCMYKToRGBLink(folder.Path("cmyk-to-rgb.icc"))) << "linkicc";
    // Without a link this removal makes construction fail with 1121013, as the test of the profile
    // errors shows. A function that can be made here has therefore used the link.
    SetNoWorkingProfile(GCICCProfile::kKindCMYK, true);
    const Colours colours = {{0.2, 0.7, 0.1, 0.05}, {0, 0, 0, 1}};
    // The reference goes through the two profiles and not through the link, so it also checks that
    // the installed link stands for the same conversion.
    const Colours expected = Transicc(kCMYKProfile, ToolSpace::kCMYK, kRGBProfile, ToolSpace::kRGB,
                                      kToolRelative, false, colours);
    ASSERT_EQ(expected.size(), colours.size());
    const Function function = Make(DeviceSpace("DeviceCMYK"), DeviceSpace("DeviceRGB"), true);
    // A link made by the tool is sampled: a step of 8 bits.
    ExpectColoursNear(*function, colours, expected, kToolTolerance);
}

TEST_F(GOColorConvertorFunctionTest, ABrokenProfileLeavesItsWarning) {
    Unmanaged();
    GOColorSpaceResource* broken = Space(ICCBasedArray("not an ICC profile", 4, "DeviceCMYK"));
    // Read after the space is made, so that only warnings from constructing the function are
    // counted.
    const int32_t before = WarningCount();
    const Function function = Make(DeviceSpace("DeviceRGB"), broken, false);
    // An ASSERT, because the last warning looked at next is the one meant only if exactly one was
    // added.
    ASSERT_EQ(WarningCount(), before + 1);
    ColorConversionWarning last{};
    ASSERT_TRUE(ColorConversionWarnings::Instance().GetLast(last));
    EXPECT_EQ(last.mMessageId, 1200010);
    EXPECT_EQ(last.mDetail, 0);
    // The Alternate stands in: RGB to CMYK by the device formulas.
    ExpectColoursNear(*function, {{0.2, 0.6, 1}}, {{0.8, 0.4, 0, 0}}, 1e-12);

    // A Separation over the broken space warns once for its process space.
    GOColorSpaceResource* spot = GOObjectFactory::CreateSeparationSpaceWithTint(
        mPdf, GBuffer("Spot"), *Line({{0, 0.5}, {0, 0}, {0, 0}, {0, 0}}), *broken);
    const int32_t beforeSpot = WarningCount();
    // The function itself is not needed: the warning comes from its construction.
    Make(spot, DeviceSpace("DeviceGray"), false);
    EXPECT_EQ(WarningCount(), beforeSpot + 1);
}

TEST_F(GOColorConvertorFunctionTest, ShortInputsGiveNoOutputs) {
    Unmanaged();
    const Function function = Make(DeviceSpace("DeviceCMYK"), DeviceSpace("DeviceRGB"), false);
    // Filled beforehand, so the count of 0 below proves that Evaluate empties the table when it
    // gets two of four inputs, instead of leaving old values that look like a result.
    GTable<double> output{1, 2};
    function->Evaluate(GTable<double>{0.1, 0.2}, output);
    EXPECT_EQ(output.GetCount(), 0);
    // Extra inputs are not the function's.
    function->Evaluate(GTable<double>{0.2, 0.3, 0.4, 0.1, 0.9}, output);
    EXPECT_EQ(ValuesOf(output).size(), 3u);
}

} // namespace gocolorconvertorfunctiontest

namespace gocolorconvertorfunctiontest {

// Puts the unit-colour links back on however a test ends.
struct UnitColourLinksScope {
    // The switch is static and would carry over into later tests. A destructor also runs when an
    // ASSERT returns early or an exception leaves the test.
    ~UnitColourLinksScope() { GOColorConvertorFunction::SetUnitColourLinks(true); }
};

// Colours that go straight through the Little CMS link of the converter are those the converter
// writes for them, to the bit, for device colours (in and beyond their ranges), spot colours and
// pairs whose link takes no unit colours (from Lab).
TEST_F(GOColorConvertorFunctionTest, UnitColourLinksGiveTheConvertersColours) {
    ManageColours();
    const UnitColourLinksScope scope;
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, true);
    const struct Case {
        const char* name;
        GOColorSpaceResource* source;
        GOColorSpaceResource* target;
        // Inputs are in the units of the source space, so Lab takes values such as 50, 20, -30.
        // The values 1e-6 and 1 - 1e-6 sit just inside the ends of the range, where a difference
        // in rounding or clamping between the two ways would appear. The CMYK to CMYK pair needs
        // no converter, so there both functions return their inputs.
        Colours inputs;
    } cases[] = {
        {"CMYK to RGB",
         DeviceSpace("DeviceCMYK"),
         DeviceSpace("DeviceRGB"),
         {{0, 0, 0, 0}, {0.1, 0.6, 0.3, 0.05}, {1, 1, 1, 1}, {-0.2, 1.3, 0.5, 0.999}}},
        {"RGB to CMYK",
         DeviceSpace("DeviceRGB"),
         DeviceSpace("DeviceCMYK"),
         {{0.2, 0.5, 0.8}, {1, 1, 1}, {0, 0, 0}, {1e-6, 0.5, 1 - 1e-6}}},
        {"gray to CMYK", DeviceSpace("DeviceGray"), DeviceSpace("DeviceCMYK"), {{0}, {0.37}, {1}}},
        {"CMYK to CMYK",
         DeviceSpace("DeviceCMYK"),
         DeviceSpace("DeviceCMYK"),
         {{0.3, 0.2, 0.1, 0.4}, {1, 0, 1, 0}}},
        {"a spot to RGB",
         CMYKSpot("Orange", 0, 0.6, 0.9, 0.05),
         DeviceSpace("DeviceRGB"),
         {{0}, {0.25}, {0.8}, {1}}},
        {"Lab to RGB", lab, DeviceSpace("DeviceRGB"), {{50, 20, -30}, {100, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch is set before each Make and is on again by the time both functions are
        // evaluated. The comparison therefore rests on the choice being taken at construction, and
        // moving the calls around would end with two functions of the same kind.
        GOColorConvertorFunction::SetUnitColourLinks(false);
        const Function general = Make(c.source, c.target, true);
        GOColorConvertorFunction::SetUnitColourLinks(true);
        const Function direct = Make(c.source, c.target, true);
        for (const auto& colour : c.inputs) {
            GTable<double> expected;
            general->Evaluate(TableOf(colour), expected);
            GTable<double> output;
            direct->Evaluate(TableOf(colour), output);
            EXPECT_EQ(ValuesOf(output), ValuesOf(expected));
        }
    }
}

} // namespace gocolorconvertorfunctiontest

namespace gocolorconvertorfunctiontest {

// Puts the direct linear evaluation of sampled functions back on however a test ends.
struct DirectLinearScope {
    // This switch is static as well, and the loop below turns it off once for each colour.
    ~DirectLinearScope() { GSampledFunction::SetDirectLinearEvaluation(true); }
};

// A sampled tint is evaluated in place by the convertor: its colours are those of the tint's own
// evaluation to the bit, managed and not, for inks inside and beyond the domain, extra inputs and
// a grid the direct way does not take (a samples table shorter than the grid).
TEST_F(GOColorConvertorFunctionTest, SampledTintsGiveTheColoursOfTheirOwnEvaluation) {
    const DirectLinearScope scope;
    // [/DeviceN [/A /B] /DeviceCMYK tint] whose tint is a sampled function over a grid of the
    // sizes, 8 bits a sample, the samples counting up from 7 by 37 (wrapping at 256).
    const auto sampledTwoInks = [this](double sizeA, double sizeB, int32_t samples) {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        // Type 0 is a sampled function in PDF. Two pairs in Domain make two inks, and four pairs
        // in Range make four outputs, one for each component of DeviceCMYK.
        dict.Put("FunctionType", Number(0));
        dict.Put("Domain", Numbers({0, 1, 0, 1}));
        dict.Put("Range", Numbers({0, 1, 0, 1, 0, 1, 0, 1}));
        dict.Put("Size", Numbers({sizeA, sizeB}));
        dict.Put("BitsPerSample", Number(8));
        GBuffer bytes;
        // The bytes run 7, 44, 81 and so on; the eighth would be 266 and wraps to 10. Neighbouring
        // grid points thus differ unevenly, and a mix-up of samples or axes changes the colours.
        for (int32_t i = 0; i < samples; ++i)
            bytes.AppendByte(uint8_t((7 + i * 37) & 0xff));
        const GAStream stream(mPdf, dict, bytes, false, GTable<GAFilter>());
        GOFunction* tint = GOObjectFactory::Instance()->GetFunction(stream);
        // A DeviceN array is read by position: the family name, the ink names, the alternate space
        // and the tint. The order of the Append calls has to stay.
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("DeviceN"));
        const GAArray names(mPdf, GAObjectImp::kCreateDirect);
        names.Append(Name("A"));
        names.Append(Name("B"));
        array.Append(names);
        array.Append(Name("DeviceCMYK"));
        array.Append(tint->GetPDFObject());
        return Space(array);
    };
    const struct Case {
        const char* name;
        double sizeA;
        double sizeB;
        // A full table holds sizeA x sizeB x 4 bytes: 16 for 2 x 2 and 60 for 5 x 3. The 41 of the
        // last case fall short of its 60.
        int32_t samples;
    } cases[] = {
        {"a 2 x 2 grid", 2, 2, 16},
        {"a 5 x 3 grid", 5, 3, 60},
        {"a grid longer than its samples", 5, 3, 41},
    };
    // The tint has two inputs, so in the longer rows only the first two values count. The row
    // -0.5, 1.5 lies outside the domain on both axes and is clipped to 0, 1.
    const Colours inks = {{0, 0},      {1, 1},      {0.3, 0.7},      {0.999, 0.001},
                          {-0.5, 1.5}, {0.5, 0.25}, {0.6, 0.4, 0.9}, {0.25, 0.75, -1, 3}};
    for (const bool managed : {false, true}) {
        if (managed)
            ManageColours();
        else
            Unmanaged();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (managed ? ", managed" : ", unmanaged"));
            GOColorSpaceResource* source = sampledTwoInks(c.sizeA, c.sizeB, c.samples);
            const Function function = Make(source, DeviceSpace("DeviceCMYK"), managed);
            for (const auto& colour : inks) {
                // Unlike the unit-colour links, this switch is changed around Evaluate on one and
                // the same function, so it has to be off for the reference and on again before the
                // second call.
                GSampledFunction::SetDirectLinearEvaluation(false);
                GTable<double> expected;
                function->Evaluate(TableOf(colour), expected);
                GSampledFunction::SetDirectLinearEvaluation(true);
                GTable<double> output;
                function->Evaluate(TableOf(colour), output);
                // Two empty tables would compare as equal, so the reference must first have the
                // four components of the CMYK target.
                ASSERT_EQ(expected.GetCount(), 4);
                EXPECT_EQ(ValuesOf(output), ValuesOf(expected));
            }
        }
    }
}

} // namespace gocolorconvertorfunctiontest

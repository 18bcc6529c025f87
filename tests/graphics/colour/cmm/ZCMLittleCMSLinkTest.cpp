#include "graphics/colour/cmm/ZCMLittleCMSLink.h"

#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMLinkRef.h"
#include "graphics/colour/cmm/ZCMLittleCMS.h"
#include "graphics/colour/cmm/ZCMProfileRef.h"
#include "tests/graphics/colour/cmm/LittleCMSProfiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A transform that hands the words back unchanged, so that what comes out shows the conversion
// of doubles to words and back on its own, for every word.
// Declared of another space of three channels than RGB, the words read as that space's words.
std::unique_ptr<ZCMLittleCMSLink> CopyingLink(bool lab, int32_t space = kZCMSpaceRGB) {
    cmsHPROFILE profile = lab ? cmsCreateLab4Profile(nullptr) : cmsCreate_sRGBProfile();
    const cmsUInt32Number format = lab ? TYPE_Lab_16 : TYPE_RGB_16;
    cmsHTRANSFORM transform = cmsCreateTransform(profile, format, profile, format,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_NULLTRANSFORM);
    cmsCloseProfile(profile);
    auto link = std::make_unique<ZCMLittleCMSLink>(transform, 16);
    for (int32_t side = 0; side < 2; ++side) {
        link->AddColorSpace(lab ? kZCMSpaceLab : space);
        link->AddChannelCount(3);
    }
    return link;
}

// A transform that hands back the words of any number of channels of a space without a fixed
// range (words of 1.15 fixed point), up to the most a colour has.
std::unique_ptr<ZCMLittleCMSLink> CopyingWordsLink(size_t channels) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    const cmsUInt32Number format = CHANNELS_SH(cmsUInt32Number(channels)) | BYTES_SH(2);
    cmsHTRANSFORM transform = cmsCreateTransform(profile, format, profile, format,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_NULLTRANSFORM);
    cmsCloseProfile(profile);
    if (!transform)
        return nullptr;
    auto link = std::make_unique<ZCMLittleCMSLink>(transform, 16);
    for (int32_t side = 0; side < 2; ++side) {
        link->AddColorSpace(kZCMSpaceOther);
        link->AddChannelCount(int32_t(channels));
    }
    return link;
}

// A link of RGB or CMYK into the same space through a device link of identity curves, made as the
// engine makes its links (with the place of the transform's pipeline and no cache): its pipeline
// hands every word back unchanged, so that what comes out shows the words evaluated through the
// pipeline made doubles on their own.
std::unique_ptr<ZCMLittleCMSLink> CopyingPipelineLink(size_t channels) {
    cmsToneCurve* identity = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[4] = {identity, identity, identity, identity};
    const bool rgb = channels == 3;
    cmsHPROFILE link = lcmsprofiles::Open(lcmsprofiles::Save(
        cmsCreateLinearizationDeviceLink(rgb ? cmsSigRgbData : cmsSigCmykData, curves)));
    cmsFreeToneCurve(identity);
    const ZCMLittleCMSLink::PipelineCapture capture;
    const cmsUInt32Number format = rgb ? TYPE_RGB_16 : TYPE_CMYK_16;
    cmsHTRANSFORM transform =
        cmsCreateTransform(link, format, nullptr, format, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
    cmsCloseProfile(link);
    if (!transform || !capture.Place())
        return nullptr;
    auto made = std::make_unique<ZCMLittleCMSLink>(transform, 16, capture.Place());
    for (int32_t side = 0; side < 2; ++side) {
        made->AddColorSpace(rgb ? kZCMSpaceRGB : kZCMSpaceCMYK);
        made->AddChannelCount(int32_t(channels));
    }
    return made;
}

ZCMProfileRef OpenLinkTestProfile(const std::string& bytes) {
    ZCMProfileRef ref;
    ZCMLittleCMS::Instance().OpenProfile(ref, reinterpret_cast<const uint8_t*>(bytes.data()),
                                         uint32_t(bytes.size()));
    return ref;
}

// Colours of the channels in runs of equal colours of many lengths: random colours, colours a bit
// apart from the one before (the same words), one channel apart from it past the first, -0 and 0,
// NaN, values past 0 ... 1, and stretches of colours all different between the runs.
std::vector<double> ColoursInRuns(size_t channels, size_t colours, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values;
    std::vector<double> colour(channels, 0.5);
    while (values.size() < colours * channels) {
        const uint32_t kind = random() % 8;
        size_t length = 1 + random() % 40;
        switch (kind) {
        case 0:
            // Every colour of the stretch another, for longer than a span.
            length = 1;
            for (int32_t i = 0; i < 300 && values.size() < colours * channels; ++i)
                for (size_t k = 0; k < channels; ++k)
                    values.push_back(unit(random));
            break;
        case 1:
            colour[0] = std::nextafter(colour[0], 2.0);
            break;
        case 2:
            colour[channels - 1] = unit(random);
            break;
        case 3:
            for (size_t k = 0; k < channels; ++k)
                colour[k] = colour[k] == 0.0 ? -0.0 : 0.0;
            break;
        case 4:
            colour[random() % channels] = std::numeric_limits<double>::quiet_NaN();
            break;
        case 5:
            for (size_t k = 0; k < channels; ++k)
                colour[k] = unit(random) * 1.8 - 0.4;
            break;
        default:
            for (size_t k = 0; k < channels; ++k)
                colour[k] = unit(random);
            break;
        }
        for (size_t r = 0; r < length && values.size() < colours * channels; ++r)
            values.insert(values.end(), colour.begin(), colour.end());
    }
    return values;
}

// Inks as weighted means of the input channels, each ink weighing them its own way.
cmsInt32Number MixInks(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    const size_t* counts = static_cast<const size_t*>(cargo);
    for (size_t k = 0; k < counts[1]; ++k) {
        uint32_t sum = 0;
        uint32_t weights = 0;
        for (size_t c = 0; c < counts[0]; ++c) {
            const uint32_t weight = uint32_t((k + 2 * c) % 3 + 1);
            sum += weight * in[c];
            weights += weight;
        }
        out[k] = cmsUInt16Number(sum / weights);
    }
    return 1;
}

// A link of RGB or CMYK into five or six inks through a device link sampled from MixInks, made as
// the engine makes its links: with the place of the transform's pipeline and no cache.
std::unique_ptr<ZCMLittleCMSLink> InkLink(size_t in, size_t out) {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigLinkClass);
    cmsSetColorSpace(profile, in == 3 ? cmsSigRgbData : cmsSigCmykData);
    cmsSetPCS(profile, out == 5 ? cmsSigMCH5Data : cmsSigMCH6Data);
    size_t counts[2] = {in, out};
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, cmsUInt32Number(in), cmsUInt32Number(out));
    cmsStage* grid =
        cmsStageAllocCLut16bit(nullptr, 9, cmsUInt32Number(in), cmsUInt32Number(out), nullptr);
    cmsStageSampleCLut16bit(grid, MixInks, counts, 0);
    cmsPipelineInsertStage(pipeline, cmsAT_END,
                           cmsStageAllocToneCurves(nullptr, cmsUInt32Number(in), nullptr));
    cmsPipelineInsertStage(pipeline, cmsAT_END, grid);
    cmsPipelineInsertStage(pipeline, cmsAT_END,
                           cmsStageAllocToneCurves(nullptr, cmsUInt32Number(out), nullptr));
    cmsWriteTag(profile, cmsSigAToB0Tag, pipeline);
    cmsPipelineFree(pipeline);
    cmsHPROFILE link = lcmsprofiles::Open(lcmsprofiles::Save(profile));
    const ZCMLittleCMSLink::PipelineCapture capture;
    cmsHTRANSFORM transform = cmsCreateTransform(link, in == 3 ? TYPE_RGB_16 : TYPE_CMYK_16,
                                                 nullptr, out == 5 ? TYPE_CMYK5_16 : TYPE_CMYK6_16,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
    cmsCloseProfile(link);
    if (!transform)
        return nullptr;
    auto made = std::make_unique<ZCMLittleCMSLink>(transform, 16, capture.Place());
    made->AddColorSpace(in == 3 ? kZCMSpaceRGB : kZCMSpaceCMYK);
    made->AddChannelCount(int32_t(in));
    made->AddColorSpace(out == 5 ? kZCMSpace5Colour : kZCMSpace6Colour);
    made->AddChannelCount(int32_t(out));
    return made;
}

// A link of a table of cases: between two profiles, or of our own.
struct LinkCase {
    const char* name;
    // The source profile; empty for CopyingLink, "inks" for InkLink, "words" for
    // CopyingWordsLink.
    std::string source;
    std::string destination;
    size_t in;
    size_t out;
};

// The case's link: made between its profiles and held by made, or of our own and held by owned.
ZCMEngineLink* OpenCaseLink(const LinkCase& c, ZCMLinkRef& made,
                            std::unique_ptr<ZCMLittleCMSLink>& owned) {
    if (c.source.empty())
        owned = CopyingLink(false);
    else if (c.source == "inks")
        owned = InkLink(c.in, c.out);
    else if (c.source == "words")
        owned = CopyingWordsLink(c.in);
    if (owned)
        return owned.get();
    ZCMLittleCMS::Instance().CreateLink(made, OpenLinkTestProfile(c.source),
                                        OpenLinkTestProfile(c.destination), 0, 16, false);
    return made.Get();
}

} // namespace

// Colours of a span whose words repeat the colour before them, copying its doubles, and the
// others' words made doubles as they are evaluated (into four channels four doubles a register,
// which the repeats store again, and two at a time), give the very doubles of the colours
// converted one by one and of the span's words made doubles in a pass of their own, through links
// that evaluate their pipeline (RGB and CMYK into gray, RGB, CMYK and five or six inks; gray
// into CMYK keeps to its table of words, RGB into Lab to the two passes) and one that goes
// through its transform, for spans of two colours, of one span's worth, of a span and one colour
// and of many spans, in one call and in two.
TEST(ZCMLittleCMSLink, RepeatsCopiedAsDoublesGiveTheDoublesOfColourByColour) {
    namespace lp = lcmsprofiles;
    const LinkCase cases[] = {
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
        {"CMYK into RGB", lp::Cmyk(), lp::SRGB(), 4, 3},
        {"gray into CMYK", lp::Gray(), lp::Cmyk(), 1, 4},
        {"RGB through the transform", "", "", 3, 3},
        {"RGB into gray", lp::SRGB(), lp::Gray(), 3, 1},
        {"CMYK into gray", lp::Cmyk(), lp::Gray(), 4, 1},
        {"CMYK into CMYK", lp::Cmyk(), lp::Cmyk(), 4, 4},
        {"RGB into RGB", lp::SRGB(), lp::SRGB(2.1), 3, 3},
        {"RGB into Lab", lp::SRGB(), lp::Lab4(), 3, 3},
        {"RGB into six inks", "inks", "", 3, 6},
        {"CMYK into five inks", "inks", "", 4, 5},
    };
    int32_t compared = 0;
    for (const LinkCase& c : cases) {
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> copying;
        ZCMEngineLink* link = OpenCaseLink(c, made, copying);
        ASSERT_NE(link, nullptr);
        for (const size_t colours : {size_t(2), size_t(256), size_t(257), size_t(5000)}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(colours) + " colours");
            const std::vector<double> input = ColoursInRuns(c.in, colours, uint32_t(colours));
            std::vector<double> single(colours * c.out, -1.0);
            for (size_t i = 0; i < colours; ++i)
                ASSERT_TRUE(link->TransformColors(1, &input[i * c.in], &single[i * c.out]));
            std::vector<double> each(colours * c.out, -1.0);
            std::vector<double> copied(colours * c.out, -1.0);
            std::vector<double> copiedTwoAtATime(colours * c.out, -1.0);
            ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(false);
            ASSERT_TRUE(link->TransformColors(int32_t(colours), input.data(), each.data()));
            ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(true);
            ZCMLittleCMSLink::SetWideFourDoubles(false);
            ASSERT_TRUE(
                link->TransformColors(int32_t(colours), input.data(), copiedTwoAtATime.data()));
            ZCMLittleCMSLink::SetWideFourDoubles(true);
            ASSERT_TRUE(link->TransformColors(int32_t(colours), input.data(), copied.data()));
            EXPECT_EQ(std::memcmp(each.data(), single.data(), each.size() * sizeof(double)), 0);
            EXPECT_EQ(std::memcmp(copiedTwoAtATime.data(), each.data(),
                                  copiedTwoAtATime.size() * sizeof(double)),
                      0);
            EXPECT_EQ(std::memcmp(copied.data(), each.data(), copied.size() * sizeof(double)), 0);
            // The colours in two calls back to back give the doubles of one call: nothing of the
            // first call's last colour stays for the second.
            const size_t split = colours > 2 ? colours / 2 + 1 : 1;
            std::vector<double> halves(colours * c.out, -1.0);
            ASSERT_TRUE(link->TransformColors(int32_t(split), input.data(), halves.data()));
            ASSERT_TRUE(link->TransformColors(int32_t(colours - split), &input[split * c.in],
                                              &halves[split * c.out]));
            EXPECT_EQ(std::memcmp(halves.data(), each.data(), halves.size() * sizeof(double)), 0);
            ++compared;
        }
    }
    ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(true);
    EXPECT_EQ(compared, 44);
}

// A link shared by threads gives each the doubles it gives alone: threads converting colours of
// their own at once through one link, its pipeline evaluated into doubles and repeats copied,
// for RGB into CMYK and CMYK into RGB.
TEST(ZCMLittleCMSLink, SharedLinkGivesEveryThreadItsOwnDoubles) {
    namespace lp = lcmsprofiles;
    constexpr size_t kThreads = 4;
    constexpr size_t kColours = 3000;
    const LinkCase cases[] = {
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
        {"CMYK into RGB", lp::Cmyk(), lp::SRGB(), 4, 3},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> copying;
        ZCMEngineLink* link = OpenCaseLink(c, made, copying);
        ASSERT_NE(link, nullptr);
        std::vector<std::vector<double>> inputs;
        std::vector<std::vector<double>> alone;
        for (size_t t = 0; t < kThreads; ++t) {
            inputs.push_back(ColoursInRuns(c.in, kColours, uint32_t(101 + t)));
            alone.emplace_back(kColours * c.out, -1.0);
            ASSERT_TRUE(
                link->TransformColors(int32_t(kColours), inputs[t].data(), alone[t].data()));
        }
        std::vector<int32_t> differing(kThreads, 0);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                std::vector<double> values(kColours * c.out);
                for (int32_t round = 0; round < 20; ++round) {
                    link->TransformColors(int32_t(kColours), inputs[t].data(), values.data());
                    differing[t] += std::memcmp(values.data(), alone[t].data(),
                                                values.size() * sizeof(double)) != 0;
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        for (size_t t = 0; t < kThreads; ++t)
            EXPECT_EQ(differing[t], 0) << "thread " << t;
    }
}

// Every 16-bit word reads back as the exact quotient of its encoding (word/65535 for the unit
// channels, L = 100 word/65535, a and b = word/257 - 128), not one bit off, across many
// blocks of colours and a partial last one.
TEST(ZCMLittleCMSLink, EveryWordReadsBackAsItsExactQuotient) {
    constexpr int32_t kWords = 65536;
    constexpr int32_t kColours = kWords + 1001;
    for (const bool lab : {false, true}) {
        SCOPED_TRACE(lab ? "Lab" : "RGB");
        const auto link = CopyingLink(lab);
        std::vector<double> input(3 * size_t(kColours));
        std::vector<double> expected(input.size());
        for (size_t i = 0; i < input.size(); ++i) {
            // Each channel goes through every word, the three of a colour different ones.
            const double word = double((i / 3 * 7919 + i % 3 * 21845) % kWords);
            const bool lightness = i % 3 == 0;
            expected[i] = !lab        ? word / 65535.0
                          : lightness ? word / 65535.0 * 100.0
                                      : word / 257.0 - 128.0;
            input[i] = expected[i];
        }
        std::vector<double> output(input.size(), -1.0);
        ASSERT_TRUE(link->TransformColors(kColours, input.data(), output.data()));
        int32_t wrong = 0;
        for (size_t i = 0; i < output.size(); ++i) {
            if (output[i] != expected[i] && wrong++ < 5)
                ADD_FAILURE() << "value " << i << ": " << output[i] << " instead of "
                              << expected[i];
        }
        EXPECT_EQ(wrong, 0);

        // One colour per call reads every word back the same way.
        std::vector<double> single(input.size(), -1.0);
        for (size_t i = 0; i < size_t(kColours); ++i)
            ASSERT_TRUE(link->TransformColors(1, &input[i * 3], &single[i * 3]));
        EXPECT_EQ(single, expected);

        // The one-colour entry serves unit spaces only, with the same values.
        ASSERT_EQ(link->TakesUnitColours(), !lab);
        if (!lab) {
            std::vector<double> direct(input.size(), -1.0);
            for (size_t i = 0; i < size_t(kColours); ++i)
                link->TransformUnitColour(&input[i * 3], &direct[i * 3]);
            EXPECT_EQ(direct, expected);
        }
    }
    // Nor does it serve links of 8 bits.
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform = cmsCreateTransform(profile, TYPE_RGB_8, profile, TYPE_RGB_8,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_NULLTRANSFORM);
    cmsCloseProfile(profile);
    ZCMLittleCMSLink bytes(transform, 8);
    for (int32_t side = 0; side < 2; ++side) {
        bytes.AddColorSpace(kZCMSpaceRGB);
        bytes.AddChannelCount(3);
    }
    EXPECT_FALSE(bytes.TakesUnitColours());
}

// Every 16-bit word evaluated through a pipeline reads back as the exact quotient word/65535,
// not one bit off, with the colours of four channels made four doubles a register and two at a
// time, and the colours of three two at a time: each channel of a colour goes through every word
// (the channels of a colour different ones) across many spans and a partial last one, some
// colours repeating the one before them.
TEST(ZCMLittleCMSLink, EveryWordThroughThePipelineReadsBackAsItsExactQuotient) {
    constexpr size_t kWords = 65536;
    constexpr size_t kColours = kWords + 1001;
    int32_t compared = 0;
    for (const size_t channels : {size_t(3), size_t(4)}) {
        const auto link = CopyingPipelineLink(channels);
        ASSERT_NE(link, nullptr);
        std::vector<double> input(channels * kColours);
        for (size_t i = 0; i < kColours; ++i) {
            // Every fifth colour repeats the one before it.
            const size_t from = i % 5 == 4 ? i - 1 : i;
            for (size_t k = 0; k < channels; ++k)
                input[i * channels + k] = double((from * 7919 + k * 21845) % kWords) / 65535.0;
        }
        for (const bool wideFour : {false, true}) {
            SCOPED_TRACE(std::to_string(channels) + " channels" +
                         (wideFour ? ", four doubles a register" : ", two at a time"));
            std::vector<double> output(input.size(), -1.0);
            ZCMLittleCMSLink::SetWideFourDoubles(wideFour);
            ASSERT_TRUE(link->TransformColors(int32_t(kColours), input.data(), output.data()));
            int32_t wrong = 0;
            for (size_t i = 0; i < output.size(); ++i) {
                if (std::memcmp(&output[i], &input[i], sizeof(double)) != 0 && wrong++ < 5)
                    ADD_FAILURE() << "value " << i << ": " << output[i] << " instead of "
                                  << input[i];
            }
            EXPECT_EQ(wrong, 0);
            ++compared;
        }
    }
    ZCMLittleCMSLink::SetWideFourDoubles(true);
    EXPECT_EQ(compared, 4);
}

// The passes of a span's doubles into words and of its words into doubles four doubles a register
// give the very doubles of the passes two at a time, into the caches and streamed past them, to
// an output on any boundary, writing nothing past the span: spans of one colour to many, with
// tails of every length, through links whose words come back unchanged, that evaluate their
// pipeline, that take XYZ (words of 1.15 fixed point), that give Lab and that copy two and
// fifteen channels (spans filling the words they are given).
TEST(ZCMLittleCMSLink, WideWordPassesGiveTheDoublesOfTheNarrowOnes) {
    namespace lp = lcmsprofiles;
    const LinkCase cases[] = {
        {"RGB through the transform", "", "", 3, 3},
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
        {"CMYK into RGB", lp::Cmyk(), lp::SRGB(), 4, 3},
        {"gray into RGB", lp::Gray(), lp::SRGB(), 1, 3},
        {"XYZ into RGB", lp::XYZ(), lp::SRGB(), 3, 3},
        {"RGB into Lab", lp::SRGB(), lp::Lab4(), 3, 3},
        {"CMYK into five inks", "inks", "", 4, 5},
        {"two channels of words", "words", "", 2, 2},
        {"fifteen channels of words", "words", "", 15, 15},
    };
    constexpr size_t kGuard = 8;
    constexpr double kUntouched = -7.0;
    int32_t compared = 0;
    for (const LinkCase& c : cases) {
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> copying;
        ZCMEngineLink* link = OpenCaseLink(c, made, copying);
        ASSERT_NE(link, nullptr);
        for (const size_t colours : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(8),
                                     size_t(11), size_t(256), size_t(259), size_t(4099)}) {
            const std::vector<double> input =
                ColoursInRuns(c.in, colours, uint32_t(colours * 7 + c.out));
            for (const bool past : {false, true}) {
                // The output from a double past a 32-byte boundary to one before the next.
                for (size_t offset = 0; offset < 4; ++offset) {
                    SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(colours) + " colours" +
                                 (past ? " past the caches" : "") + ", offset " +
                                 std::to_string(offset));
                    std::vector<double> narrow(colours * c.out + offset + kGuard, kUntouched);
                    std::vector<double> wide(narrow.size(), kUntouched);
                    const auto convert = [&](std::vector<double>& into) {
                        double* out = into.data() + offset;
                        return past ? link->TransformColorsPastCaches(int32_t(colours),
                                                                      input.data(), out)
                                    : link->TransformColors(int32_t(colours), input.data(), out);
                    };
                    ZCMLittleCMSLink::SetWideWordPasses(false);
                    ASSERT_TRUE(convert(narrow));
                    ZCMLittleCMSLink::SetWideWordPasses(true);
                    ASSERT_TRUE(convert(wide));
                    EXPECT_EQ(std::memcmp(wide.data(), narrow.data(), wide.size() * sizeof(double)),
                              0);
                    for (size_t i = 0; i < offset; ++i)
                        EXPECT_EQ(wide[i], kUntouched) << "before the output, " << i;
                    for (size_t i = offset + colours * c.out; i < wide.size(); ++i)
                        EXPECT_EQ(wide[i], kUntouched) << "past the output, " << i;
                    ++compared;
                }
            }
        }
    }
    ZCMLittleCMSLink::SetWideWordPasses(true);
    EXPECT_EQ(compared, 9 * 9 * 2 * 4);
}

// Every double becomes the word the passes two at a time give it, four at a time too, in a
// colour of its own and wherever it stands in a span (in its blocks of eight and in a tail of one
// to seven): NaN, -0, the denormals and every value below 0 the word 0, the infinities and values
// far past the range (past what 32-bit integers hold) the top word, halves rounded up, values a
// bit either side of 1 the word of 1; through a copying link of RGB (words over 65535) and of XYZ
// (words over 32768), into another span and in place.
TEST(ZCMLittleCMSLink, EveryDoubleBecomesTheWordOfTheOldPassesEitherWay) {
    struct DoubleCase {
        const char* name;
        double value;
        uint16_t unitWord;
        uint16_t fixedWord;
    };
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kDenormal = std::numeric_limits<double>::denorm_min();
    const DoubleCase cases[] = {
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {"-NaN", -std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {"+inf", kInfinity, 65535, 65535},
        {"-inf", -kInfinity, 0, 0},
        {"-0", -0.0, 0, 0},
        {"denormal", kDenormal, 0, 0},
        {"-denormal", -kDenormal, 0, 0},
        {"-1e300", -1e300, 0, 0},
        {"1e300", 1e300, 65535, 65535},
        {"1e5", 1e5, 65535, 65535},
        {"-1e5", -1e5, 0, 0},
        {"2", 2.0, 65535, 65535},
        {"1", 1.0, 65535, 32768},
        {"just below 1", std::nextafter(1.0, 0.0), 65535, 32768},
        {"just above 1", std::nextafter(1.0, 2.0), 65535, 32768},
        {"0.5", 0.5, 32768, 16384},
        {"0.25", 0.25, 16384, 8192},
        {"2.5 over 32768", 2.5 / 32768.0, 5, 3},
        {"1 over 65535", 1.0 / 65535.0, 1, 1},
        {"0.49 over 65535", 0.49 / 65535.0, 0, 0},
        {"-0.5 over 65535", -0.5 / 65535.0, 0, 0},
    };
    struct SpaceCase {
        const char* name;
        int32_t space;
        double scale;
    };
    const SpaceCase spaces[] = {{"RGB", kZCMSpaceRGB, 65535.0}, {"XYZ", kZCMSpaceXYZ, 32768.0}};
    int32_t compared = 0;
    for (const SpaceCase& space : spaces) {
        const auto link = CopyingLink(false, space.space);
        for (const DoubleCase& c : cases) {
            const uint16_t word = space.space == kZCMSpaceRGB ? c.unitWord : c.fixedWord;
            const double expected = word / space.scale;
            // Three values a colour: one colour takes words of its own; 2 to 9 colours leave
            // every tail of 0 to 7 values past the blocks of eight; 300 colours take a span and
            // part of the next.
            for (const size_t colours : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(5),
                                         size_t(6), size_t(7), size_t(8), size_t(9), size_t(300)}) {
                for (const bool wide : {false, true}) {
                    for (const bool inPlace : {false, true}) {
                        SCOPED_TRACE(std::string(space.name) + ", " + c.name + ", " +
                                     std::to_string(colours) + " colours" +
                                     (wide ? ", wide" : ", narrow") +
                                     (inPlace ? ", in place" : ""));
                        // The value at every place, and at every other place between colours of
                        // 0.3, so that it meets other values in a register as well.
                        for (const size_t every : {size_t(1), size_t(2)}) {
                            std::vector<double> input(3 * colours);
                            for (size_t i = 0; i < input.size(); ++i)
                                input[i] = i % every == 0 ? c.value : 0.3;
                            std::vector<double> output(input.size(), -1.0);
                            ZCMLittleCMSLink::SetWideWordPasses(wide);
                            if (inPlace) {
                                output = input;
                                ASSERT_TRUE(link->TransformColors(int32_t(colours), output.data(),
                                                                  output.data()));
                            } else {
                                ASSERT_TRUE(link->TransformColors(int32_t(colours), input.data(),
                                                                  output.data()));
                            }
                            const double other = std::floor(0.3 * space.scale + 0.5) / space.scale;
                            int32_t wrong = 0;
                            for (size_t i = 0; i < output.size(); ++i) {
                                const double want = i % every == 0 ? expected : other;
                                if (std::memcmp(&output[i], &want, sizeof(double)) != 0 &&
                                    wrong++ < 3)
                                    ADD_FAILURE() << "every " << every << ", value " << i << ": "
                                                  << output[i] << " instead of " << want;
                            }
                            EXPECT_EQ(wrong, 0);
                            ++compared;
                        }
                    }
                }
            }
        }
    }
    ZCMLittleCMSLink::SetWideWordPasses(true);
    EXPECT_EQ(compared, 2 * 21 * 10 * 2 * 2 * 2);
}

// The wide pass into words gives the words of the narrow pass with the values below 0 left to the
// packing as with their maximum taken: the negative values of every size (those whose sum with a
// half truncates to 0, to -1 and to integers that need the saturation, down to the truncation's
// own bounds and past them), NaN of either sign and the infinities, among values of every word,
// in every place of the blocks of eight and of their tails, through links of RGB (words over
// 65535) and of XYZ (words over 32768).
TEST(ZCMLittleCMSLink, WordsWithTheLowEndLeftToThePackingAreTheWordsOfTheNarrowPass) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Scaled values, divided by the space's scale below.
    const double lowEnd[] = {-0.0,
                             -0.49,
                             -0.5,
                             -0.51,
                             -1.49,
                             -1.5,
                             -2.0,
                             -32767.6,
                             -32768.6,
                             -65535.0,
                             -65536.6,
                             -2147483648.0,
                             -2147483648.6,
                             -2147483649.6,
                             -4294967296.0,
                             -1e300,
                             -inf,
                             nan,
                             -nan,
                             -std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::denorm_min(),
                             0.49,
                             0.5,
                             65534.5,
                             65535.0,
                             65535.6,
                             2147483648.6,
                             inf};
    const double scales[] = {65535.0, 32768.0};
    const int32_t spaces[] = {kZCMSpaceRGB, kZCMSpaceXYZ};
    std::mt19937 random(49);
    int32_t compared = 0;
    for (size_t s = 0; s < 2; ++s) {
        const auto link = CopyingLink(false, spaces[s]);
        // 1 to 11 colours: every tail of the blocks of eight; 300: a span and part of the next.
        for (size_t colours = 1; colours <= 12; ++colours) {
            const size_t count = colours == 12 ? 300 : colours;
            std::vector<double> input(3 * count);
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = (random() % 2 == 0 ? lowEnd[random() % std::size(lowEnd)]
                                              : double(random() % 65536)) /
                           scales[s];
            // Each value of the low end at each place of the first block too.
            for (size_t i = 0; i < input.size() && i < 8; ++i)
                input[i] = lowEnd[(colours + i) % std::size(lowEnd)] / scales[s];
            const auto convert = [&](bool wide, bool byPacking) {
                ZCMLittleCMSLink::SetWideWordPasses(wide);
                ZCMLittleCMSLink::SetWordLowEndByPacking(byPacking);
                std::vector<double> output(input.size(), -1.0);
                EXPECT_TRUE(link->TransformColors(int32_t(count), input.data(), output.data()));
                return output;
            };
            SCOPED_TRACE(std::to_string(scales[s]) + ", " + std::to_string(count) + " colours");
            const std::vector<double> narrow = convert(false, true);
            const std::vector<double> clipped = convert(true, false);
            const std::vector<double> packed = convert(true, true);
            EXPECT_EQ(std::memcmp(clipped.data(), narrow.data(), narrow.size() * sizeof(double)),
                      0);
            int32_t wrong = 0;
            for (size_t i = 0; i < narrow.size(); ++i)
                if (std::memcmp(&packed[i], &narrow[i], sizeof(double)) != 0 && wrong++ < 3)
                    ADD_FAILURE() << "value " << i << " (" << input[i] * scales[s]
                                  << " scaled): " << packed[i] << " instead of " << narrow[i];
            EXPECT_EQ(wrong, 0);
            ++compared;
        }
    }
    ZCMLittleCMSLink::SetWideWordPasses(true);
    ZCMLittleCMSLink::SetWordLowEndByPacking(true);
    EXPECT_EQ(compared, 2 * 12);
}

namespace {

// The bytes of the printing profile the renderer converts pages into CMYK with.
std::string PrintingCmykProfile() {
    std::ifstream file(QZV_SOURCE_DIR "/Resources/ICC/WAN-IFRA/ISOcoated_v2_eci.icc",
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Colours of words of the channels, as doubles that become those words again: every colour of a
// lattice whose levels are the nodes of a grid of 17 nodes (and so of 9), for three channels the
// words either side of each too, and a point between nodes (so that the places of the channels
// between the nodes of grids of 17 and 33 tie and cross in every way), every word on the gray
// axis and one word off it each way, and random words: a few hundred thousand colours.
std::vector<double> DenseColours(size_t channels, uint32_t seed) {
    const std::vector<int32_t> steps =
        channels == 3 ? std::vector<int32_t>{-1, 0, 1, 700} : std::vector<int32_t>{0, 700};
    std::vector<uint16_t> used;
    for (uint32_t k = 0; k < 17; ++k) {
        const int32_t node = int32_t((k * 65535u + 8) / 16);
        for (const int32_t step : steps)
            used.push_back(uint16_t(std::clamp(node + step, 0, 65535)));
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::vector<uint16_t> words;
    std::vector<size_t> at(channels, 0);
    for (bool more = true; more;) {
        for (size_t c = 0; c < channels; ++c)
            words.push_back(used[at[c]]);
        more = false;
        for (size_t c = 0; c < channels && !more; ++c) {
            more = ++at[c] < used.size();
            if (!more)
                at[c] = 0;
        }
    }
    for (uint32_t w = 0; w < 65536; ++w) {
        for (const int32_t off : {0, 1, -1}) {
            for (size_t c = 0; c < channels; ++c)
                words.push_back(uint16_t(std::clamp(int32_t(w) + (c == 1 ? off : 0), 0, 65535)));
        }
    }
    std::mt19937 random(seed);
    for (size_t i = 0; i < 50000 * channels; ++i)
        words.push_back(uint16_t(random()));
    std::vector<double> values(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        values[i] = words[i] / 65535.0;
    return values;
}

// The doubles of the colours through the link (TransformColorsInBatches or TransformColors),
// the colours given in calls of the counts in turn, each run over the colours left.
std::vector<double> ConvertInCalls(ZCMEngineLink& link, bool inBatches,
                                   const std::vector<double>& input, size_t in, size_t out,
                                   const std::vector<size_t>& calls) {
    const size_t colours = input.size() / in;
    std::vector<double> output(colours * out, -1.0);
    for (size_t done = 0, call = 0; done < colours; ++call) {
        const size_t n = std::min(calls[call % calls.size()], colours - done);
        EXPECT_TRUE(
            inBatches
                ? link.TransformColorsInBatches(int32_t(n), &input[done * in], &output[done * out])
                : link.TransformColors(int32_t(n), &input[done * in], &output[done * out]));
        done += n;
    }
    return output;
}

// Fails, naming the first few, where a double of got is not bit for bit the double of want in
// its place (colours of `channels` doubles each).
void ExpectTheSameDoubles(const std::vector<double>& got, const std::vector<double>& want,
                          size_t channels, const char* way) {
    ASSERT_EQ(got.size(), want.size()) << way;
    int32_t wrong = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (std::memcmp(&got[i], &want[i], sizeof(double)) != 0 && wrong++ < 5)
            ADD_FAILURE() << way << ": value " << i << " of colour " << i / channels << ": "
                          << got[i] << " instead of " << want[i];
    }
    EXPECT_EQ(wrong, 0) << way;
}

} // namespace

// Colours evaluated into four channels a batch at a time (TransformColorsInBatches), the first
// colours of runs grouped by the tetrahedron of the table they fall in, give the very doubles of
// the colours evaluated one by one as they come, the switch off and through TransformColors: RGB
// into the printing profile and into a profile of our own (and CMYK into them, which keeps to the
// single pass either way), colours dense over the words (every node of the tables, the words beside
// them and between, the gray axis) and colours in runs, converted in one call and in calls of
// counts that start batches inside runs and end them one colour short of or past a batch.
TEST(ZCMLittleCMSLink, BatchedEvaluationsGiveTheDoublesOfOneByOne) {
    namespace lp = lcmsprofiles;
    const std::string printing = PrintingCmykProfile();
    ASSERT_FALSE(printing.empty());
    const LinkCase cases[] = {
        {"RGB into the printing CMYK", lp::SRGB(), printing, 3, 4},
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
        {"CMYK into the printing CMYK", lp::Cmyk(), printing, 4, 4},
        {"CMYK into CMYK", lp::Cmyk(), lp::Cmyk(), 4, 4},
    };
    const std::vector<std::vector<size_t>> callings = {
        {size_t(1) << 30}, {254, 1, 255, 256, 2, 511, 37}, {3, 1000, 100000}};
    int32_t compared = 0;
    for (const LinkCase& c : cases) {
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> owned;
        ZCMEngineLink* link = OpenCaseLink(c, made, owned);
        ASSERT_NE(link, nullptr);
        const std::vector<double> inputs[] = {DenseColours(c.in, 17),
                                              ColoursInRuns(c.in, 20000, 29)};
        for (const std::vector<double>& input : inputs) {
            for (const std::vector<size_t>& calls : callings) {
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(input.size() / c.in) +
                             " colours in calls of " + std::to_string(calls.front()) + " first");
                ZCMLittleCMSLink::SetBatchedEvaluations(false);
                const std::vector<double> each =
                    ConvertInCalls(*link, true, input, c.in, c.out, calls);
                ZCMLittleCMSLink::SetBatchedEvaluations(true);
                const std::vector<double> batched =
                    ConvertInCalls(*link, true, input, c.in, c.out, calls);
                const std::vector<double> single =
                    ConvertInCalls(*link, false, input, c.in, c.out, calls);
                ExpectTheSameDoubles(batched, each, c.out, "batched");
                ExpectTheSameDoubles(single, each, c.out, "through TransformColors");
                ++compared;
            }
        }
    }
    ZCMLittleCMSLink::SetBatchedEvaluations(true);
    EXPECT_EQ(compared, 4 * 2 * 3);
}

namespace {

// Batches of 255 colours (converted in calls of 255), the first batch one run, the second two
// runs, and so on to one of 255 runs: every count of runs a batch can have, each run of colours
// of random words.
std::vector<double> BatchesOfEveryRunCount(size_t channels, uint32_t seed) {
    constexpr size_t kBatchColours = 255;
    std::mt19937 random(seed);
    std::vector<double> values;
    for (size_t runs = 1; runs <= kBatchColours; ++runs) {
        for (size_t r = 0; r < runs; ++r) {
            const size_t length = (r + 1) * kBatchColours / runs - r * kBatchColours / runs;
            std::vector<double> colour(channels);
            for (double& v : colour)
                v = double(random() % 65536) / 65535.0;
            for (size_t i = 0; i < length; ++i)
                values.insert(values.end(), colour.begin(), colour.end());
        }
    }
    return values;
}

} // namespace

// The first colours of a batch's runs grouped by tetrahedron with their keys worked out eight
// colours a register give the doubles of the keys worked out colour by colour and of the colours
// evaluated one by one (TransformColors): RGB into CMYK profiles, colours dense over the words
// (every tetrahedron and every tie of places), colours in runs in calls that start batches
// inside runs, and batches of every count of runs from 1 to 255 (so that the last register of
// keys holds each count of colours, and lanes past the count would be counted or placed).
TEST(ZCMLittleCMSLink, BatchKeysEightLanesGiveTheDoublesOfColourByColour) {
    namespace lp = lcmsprofiles;
    const std::string printing = PrintingCmykProfile();
    ASSERT_FALSE(printing.empty());
    const LinkCase cases[] = {
        {"RGB into the printing CMYK", lp::SRGB(), printing, 3, 4},
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
    };
    const struct {
        const char* name;
        std::vector<double> (*make)(size_t, uint32_t);
        std::vector<size_t> calls;
    } inputs[] = {
        {"dense colours", &DenseColours, {size_t(1) << 30}},
        {"colours in runs",
         [](size_t channels, uint32_t seed) { return ColoursInRuns(channels, 20000, seed); },
         {254, 1, 255, 256, 2, 511, 37}},
        {"batches of every count of runs", &BatchesOfEveryRunCount, {255}},
    };
    int32_t compared = 0;
    for (const LinkCase& c : cases) {
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> owned;
        ZCMEngineLink* link = OpenCaseLink(c, made, owned);
        ASSERT_NE(link, nullptr);
        for (const auto& in : inputs) {
            SCOPED_TRACE(std::string(c.name) + ", " + in.name);
            const std::vector<double> input = in.make(c.in, 23);
            ZCMLittleCMSLink::SetBatchKeysEightLanes(false);
            const std::vector<double> byColour =
                ConvertInCalls(*link, true, input, c.in, c.out, in.calls);
            ZCMLittleCMSLink::SetBatchKeysEightLanes(true);
            const std::vector<double> eight =
                ConvertInCalls(*link, true, input, c.in, c.out, in.calls);
            const std::vector<double> single =
                ConvertInCalls(*link, false, input, c.in, c.out, in.calls);
            ExpectTheSameDoubles(eight, byColour, c.out, "against colour by colour");
            ExpectTheSameDoubles(eight, single, c.out, "against TransformColors");
            ++compared;
        }
    }
    ZCMLittleCMSLink::SetBatchKeysEightLanes(true);
    EXPECT_EQ(compared, 2 * 3);
}

namespace {

// Runs that meet the ends of spans of 255 and 256 colours: first runs of 255 colours, each
// starting a span of 255, then runs 1, 2, 254, 255, 256 or 300 colours long (so that runs end
// just before, at and just after the ends of spans); every other run the colour of the run before
// it and every other one a word away from it in one of the three channels in turn (so that a
// span's first colour repeats the last of the span before, or differs from it in one channel
// alone).
std::vector<double> RunsAcrossSpanEnds(size_t channels, uint32_t seed) {
    std::mt19937 random(seed);
    const size_t lengths[] = {1, 2, 254, 255, 256, 300};
    std::vector<double> values;
    std::vector<uint32_t> colour(channels, 30000);
    for (size_t r = 0; r < 144; ++r) {
        if (r % 24 == 0)
            for (uint32_t& word : colour)
                word = random() % 65536;
        else if (r % 2 == 1) {
            uint32_t& word = colour[(r / 2) % channels];
            word = word == 65535 ? word - 1 : word + 1;
        }
        const size_t length = r < 72 ? 255 : lengths[r % std::size(lengths)];
        for (size_t i = 0; i < length; ++i)
            for (const uint32_t word : colour)
                values.push_back(double(word) / 65535.0);
    }
    return values;
}

// Colours taken in turn from two or three colours (words at both ends of their range among
// them), a colour or two at a time, so that a span ends in a run of one or two colours and the
// next begins with the colour before that run.
std::vector<double> ColoursInTurn(size_t channels, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<double> values;
    for (const size_t turn : {2, 3}) {
        for (const size_t length : {1, 2}) {
            std::vector<std::vector<uint32_t>> colours(turn, std::vector<uint32_t>(channels));
            for (std::vector<uint32_t>& colour : colours)
                for (uint32_t& word : colour)
                    word = random() % 2 ? random() % 65536 : 65535 * (random() % 2);
            for (size_t i = 0; i < 1200; ++i)
                for (const uint32_t word : colours[(i / length) % turn])
                    values.push_back(double(word) / 65535.0);
        }
    }
    return values;
}

} // namespace

// The batched colours of a call going a batch a span, a span's first colour that repeats the last
// of the span before taking the words the pipeline gave that colour, give the doubles of spans of
// 256 colours evaluated afresh and of the colours evaluated one by one (TransformColors): RGB
// into CMYK profiles, runs that end just before, at and after the ends of spans, their colours
// repeating the run before or a word away from it in one channel, in one call and in calls that
// end inside runs (a call carries nothing into the next), colours in turn from two or three (a
// span ending in a run of one or two, the next beginning with the colour before it), dense
// colours and colours in runs.
TEST(ZCMLittleCMSLink, RunsCarriedAcrossSpansGiveTheDoublesOfSpansAfresh) {
    namespace lp = lcmsprofiles;
    const std::string printing = PrintingCmykProfile();
    ASSERT_FALSE(printing.empty());
    const LinkCase cases[] = {
        {"RGB into the printing CMYK", lp::SRGB(), printing, 3, 4},
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
    };
    const struct {
        const char* name;
        std::vector<double> (*make)(size_t, uint32_t);
        std::vector<size_t> calls;
    } inputs[] = {
        {"runs across the ends of spans", &RunsAcrossSpanEnds, {size_t(1) << 30}},
        {"runs across the ends of spans in calls", &RunsAcrossSpanEnds, {1000, 254, 1, 511, 3}},
        {"colours in turn", &ColoursInTurn, {size_t(1) << 30}},
        {"colours in turn in calls", &ColoursInTurn, {256, 511, 2, 255, 1}},
        {"dense colours", &DenseColours, {size_t(1) << 30}},
        {"colours in runs",
         [](size_t channels, uint32_t seed) { return ColoursInRuns(channels, 20000, seed); },
         {254, 1, 255, 256, 2, 511, 37}},
    };
    int32_t compared = 0;
    for (const LinkCase& c : cases) {
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> owned;
        ZCMEngineLink* link = OpenCaseLink(c, made, owned);
        ASSERT_NE(link, nullptr);
        for (const auto& in : inputs) {
            SCOPED_TRACE(std::string(c.name) + ", " + in.name);
            const std::vector<double> input = in.make(c.in, 31);
            ZCMLittleCMSLink::SetRunsCarriedAcrossSpans(false);
            const std::vector<double> afresh =
                ConvertInCalls(*link, true, input, c.in, c.out, in.calls);
            ZCMLittleCMSLink::SetRunsCarriedAcrossSpans(true);
            const std::vector<double> carried =
                ConvertInCalls(*link, true, input, c.in, c.out, in.calls);
            const std::vector<double> single =
                ConvertInCalls(*link, false, input, c.in, c.out, in.calls);
            ExpectTheSameDoubles(carried, afresh, c.out, "against spans afresh");
            ExpectTheSameDoubles(carried, single, c.out, "against TransformColors");
            ++compared;
        }
    }
    ZCMLittleCMSLink::SetRunsCarriedAcrossSpans(true);
    EXPECT_EQ(compared, 2 * 6);
}

// Calls of batched colours through two links (RGB into the printing CMYK and into CMYK) carry
// nothing from one call into the next, nor from one link into the other: each call begins and
// ends with a run of one colour (black, white, and words at both ends of their range) longer
// than a span, every call's first colour the last colour of the call before, on the other link, and
// calls on both links from several threads at once give the doubles of the colours converted one by
// one.
TEST(ZCMLittleCMSLink, BatchedCallsCarryNothingIntoOtherCallsOrLinks) {
    namespace lp = lcmsprofiles;
    constexpr size_t kThreads = 4;
    const std::string printing = PrintingCmykProfile();
    ASSERT_FALSE(printing.empty());
    const LinkCase cases[] = {
        {"RGB into the printing CMYK", lp::SRGB(), printing, 3, 4},
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
    };
    const double ends[][3] = {{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {1.0, 0.0, 32768 / 65535.0}};
    ZCMLinkRef made[2];
    std::unique_ptr<ZCMLittleCMSLink> owned[2];
    ZCMEngineLink* links[2] = {};
    for (size_t l = 0; l < 2; ++l) {
        links[l] = OpenCaseLink(cases[l], made[l], owned[l]);
        ASSERT_NE(links[l], nullptr);
    }
    // The calls in turn: call k on link k % 2, its colours beginning with ends[k % 3] and ending
    // with ends[(k + 1) % 3], the colour the next call begins with.
    constexpr size_t kCalls = 6;
    std::vector<std::vector<double>> inputs;
    std::vector<std::vector<double>> alone;
    for (size_t k = 0; k < kCalls; ++k) {
        const double* begin = ends[k % std::size(ends)];
        const double* end = ends[(k + 1) % std::size(ends)];
        std::vector<double> input;
        for (size_t i = 0; i < 300; ++i)
            input.insert(input.end(), begin, begin + 3);
        const std::vector<double> middle = ColoursInRuns(3, 1500, uint32_t(41 + k));
        input.insert(input.end(), middle.begin(), middle.end());
        for (size_t i = 0; i < 260; ++i)
            input.insert(input.end(), end, end + 3);
        inputs.push_back(input);
        alone.push_back(ConvertInCalls(*links[k % 2], false, input, 3, 4, {1}));
    }
    const auto differs = [&](size_t k, std::vector<double>& values) {
        const std::vector<double>& input = inputs[k];
        values.assign(alone[k].size(), -1.0);
        EXPECT_TRUE(links[k % 2]->TransformColorsInBatches(int32_t(input.size() / 3), input.data(),
                                                           values.data()));
        return std::memcmp(values.data(), alone[k].data(), values.size() * sizeof(double)) != 0;
    };
    std::vector<double> values;
    for (int32_t round = 0; round < 2; ++round) {
        for (size_t k = 0; k < kCalls; ++k)
            EXPECT_FALSE(differs(k, values)) << "call " << k << " of round " << round;
    }
    std::vector<int32_t> differing(kThreads, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<double> own;
            for (size_t round = 0; round < 10; ++round) {
                for (size_t k = 0; k < kCalls; ++k)
                    differing[t] += differs((k + t) % kCalls, own);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t t = 0; t < kThreads; ++t)
        EXPECT_EQ(differing[t], 0) << "thread " << t;
}

namespace {

// Runs of 1 to 9 colours, each run's colour one word away from the run before in a single
// channel (the channels in turn), by a step that changes the word's low byte alone, its high
// byte alone, or its top bit; runs of one colour falling at every place of a register of four
// colours, and colours that differ from the one before in any one of the six bytes of a colour.
std::vector<double> RunsOneWordApart(size_t channels, uint32_t seed) {
    std::mt19937 random(seed);
    const uint32_t steps[] = {1, 0x100, 0x8000};
    std::vector<uint32_t> colour(channels);
    for (uint32_t& word : colour)
        word = random() % 65536;
    std::vector<double> values;
    for (size_t r = 0; r < 3000; ++r) {
        uint32_t& word = colour[r % channels];
        word ^= steps[(r / channels) % std::size(steps)];
        const size_t length = 1 + (r * 7 + r / 9) % 9;
        for (size_t i = 0; i < length; ++i)
            for (const uint32_t w : colour)
                values.push_back(double(w) / 65535.0);
    }
    return values;
}

} // namespace

// The runs of a batch found four colours a register and colour by colour, and the doubles of
// each run made once a run and once a colour, give the doubles of the colours evaluated one by
// one (TransformColors), each switch on and off: RGB into CMYK profiles, runs whose colours are a
// word apart in one channel by one byte (so that a colour compared in part runs into the one
// before it), in calls of counts that end batches at every place of a register and inside runs,
// batches of every count of runs, dense colours and colours in runs.
TEST(ZCMLittleCMSLink, RunsFoundFourLanesAndDoublesOnceGiveTheDoublesOfColourByColour) {
    namespace lp = lcmsprofiles;
    const std::string printing = PrintingCmykProfile();
    ASSERT_FALSE(printing.empty());
    const LinkCase cases[] = {
        {"RGB into the printing CMYK", lp::SRGB(), printing, 3, 4},
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
    };
    const struct {
        const char* name;
        void (*set)(bool);
    } switches[] = {
        {"runs found four colours a register", &ZCMLittleCMSLink::SetRunsFoundFourLanes},
        {"doubles made once a run", &ZCMLittleCMSLink::SetRunDoublesOnce},
    };
    const struct {
        const char* name;
        std::vector<double> (*make)(size_t, uint32_t);
        std::vector<size_t> calls;
    } inputs[] = {
        {"runs a word apart", &RunsOneWordApart, {size_t(1) << 30}},
        {"runs a word apart in calls",
         &RunsOneWordApart,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 254, 253, 252}},
        {"batches of every count of runs", &BatchesOfEveryRunCount, {255}},
        {"dense colours", &DenseColours, {size_t(1) << 30}},
        {"colours in runs",
         [](size_t channels, uint32_t seed) { return ColoursInRuns(channels, 20000, seed); },
         {254, 1, 255, 256, 2, 511, 37}},
    };
    int32_t compared = 0;
    for (const LinkCase& c : cases) {
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> owned;
        ZCMEngineLink* link = OpenCaseLink(c, made, owned);
        ASSERT_NE(link, nullptr);
        for (const auto& in : inputs) {
            const std::vector<double> input = in.make(c.in, 47);
            const std::vector<double> single =
                ConvertInCalls(*link, false, input, c.in, c.out, in.calls);
            for (const auto& s : switches) {
                for (const bool on : {false, true}) {
                    SCOPED_TRACE(std::string(c.name) + ", " + in.name + ", " + s.name +
                                 (on ? " on" : " off"));
                    s.set(on);
                    const std::vector<double> batched =
                        ConvertInCalls(*link, true, input, c.in, c.out, in.calls);
                    s.set(true);
                    ExpectTheSameDoubles(batched, single, c.out, "against TransformColors");
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 2 * 5 * 2 * 2);
}

// The batched colours evaluated by their table's interpolation itself give the doubles of the
// pipeline's evaluation of them (the switch off) and of the colours evaluated one by one
// (TransformColors): RGB into CMYK profiles, colours dense over the words (every node of the
// tables, the words beside them and between, the gray axis: every tetrahedron and the ends of
// the range), colours in runs in calls that start batches inside runs, and batches of every count
// of runs.
TEST(ZCMLittleCMSLink, TableInterpolationGivesTheDoublesOfThePipeline) {
    namespace lp = lcmsprofiles;
    const std::string printing = PrintingCmykProfile();
    ASSERT_FALSE(printing.empty());
    const LinkCase cases[] = {
        {"RGB into the printing CMYK", lp::SRGB(), printing, 3, 4},
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
    };
    const struct {
        const char* name;
        std::vector<double> (*make)(size_t, uint32_t);
        std::vector<size_t> calls;
    } inputs[] = {
        {"dense colours", &DenseColours, {size_t(1) << 30}},
        {"colours in runs",
         [](size_t channels, uint32_t seed) { return ColoursInRuns(channels, 20000, seed); },
         {254, 1, 255, 256, 2, 511, 37}},
        {"batches of every count of runs", &BatchesOfEveryRunCount, {255}},
    };
    int32_t compared = 0;
    for (const LinkCase& c : cases) {
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> owned;
        ZCMEngineLink* link = OpenCaseLink(c, made, owned);
        ASSERT_NE(link, nullptr);
        for (const auto& in : inputs) {
            SCOPED_TRACE(std::string(c.name) + ", " + in.name);
            const std::vector<double> input = in.make(c.in, 61);
            ZCMLittleCMSLink::SetTableInterpolationCalled(false);
            const std::vector<double> pipeline =
                ConvertInCalls(*link, true, input, c.in, c.out, in.calls);
            ZCMLittleCMSLink::SetTableInterpolationCalled(true);
            const std::vector<double> table =
                ConvertInCalls(*link, true, input, c.in, c.out, in.calls);
            const std::vector<double> single =
                ConvertInCalls(*link, false, input, c.in, c.out, in.calls);
            ExpectTheSameDoubles(table, pipeline, c.out, "against the pipeline");
            ExpectTheSameDoubles(table, single, c.out, "against TransformColors");
            ++compared;
        }
    }
    ZCMLittleCMSLink::SetTableInterpolationCalled(true);
    EXPECT_EQ(compared, 2 * 3);
}

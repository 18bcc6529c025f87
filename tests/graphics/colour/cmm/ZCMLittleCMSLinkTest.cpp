#include "graphics/colour/cmm/ZCMLittleCMSLink.h"

#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMLinkRef.h"
#include "graphics/colour/cmm/ZCMLittleCMS.h"
#include "graphics/colour/cmm/ZCMProfileRef.h"
#include "tests/graphics/colour/cmm/LittleCMSProfiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A transform that hands the words back unchanged, so that what comes out shows the conversion
// of doubles to words and back on its own, for every word.
std::unique_ptr<ZCMLittleCMSLink> CopyingLink(bool lab) {
    cmsHPROFILE profile = lab ? cmsCreateLab4Profile(nullptr) : cmsCreate_sRGBProfile();
    const cmsUInt32Number format = lab ? TYPE_Lab_16 : TYPE_RGB_16;
    cmsHTRANSFORM transform = cmsCreateTransform(profile, format, profile, format,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_NULLTRANSFORM);
    cmsCloseProfile(profile);
    auto link = std::make_unique<ZCMLittleCMSLink>(transform, 16);
    for (int32_t side = 0; side < 2; ++side) {
        link->AddColorSpace(lab ? kZCMSpaceLab : kZCMSpaceRGB);
        link->AddChannelCount(3);
    }
    return link;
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

} // namespace

// Colours of a span whose words repeat the colour before them, copying its doubles, and the
// others' words made doubles as they are evaluated, give the very doubles of the colours
// converted one by one and of the span's words made doubles in a pass of their own, through links
// that evaluate their pipeline (RGB into CMYK, CMYK into RGB; gray into CMYK keeps to its table
// of words) and one that goes through its transform, for spans of two colours, of one span's
// worth and of many spans.
TEST(ZCMLittleCMSLink, RepeatsCopiedAsDoublesGiveTheDoublesOfColourByColour) {
    namespace lp = lcmsprofiles;
    struct Case {
        const char* name;
        std::string source;
        std::string destination;
        size_t in;
        size_t out;
    };
    const Case cases[] = {
        {"RGB into CMYK", lp::SRGB(), lp::Cmyk(), 3, 4},
        {"CMYK into RGB", lp::Cmyk(), lp::SRGB(), 4, 3},
        {"gray into CMYK", lp::Gray(), lp::Cmyk(), 1, 4},
        {"RGB through the transform", "", "", 3, 3},
    };
    int32_t compared = 0;
    for (const Case& c : cases) {
        ZCMLinkRef made;
        std::unique_ptr<ZCMLittleCMSLink> copying;
        ZCMEngineLink* link = nullptr;
        if (c.source.empty()) {
            copying = CopyingLink(false);
            link = copying.get();
        } else {
            ZCMLittleCMS::Instance().CreateLink(made, OpenLinkTestProfile(c.source),
                                                OpenLinkTestProfile(c.destination), 0, 16, false);
            link = made.Get();
        }
        ASSERT_NE(link, nullptr);
        for (const size_t colours : {size_t(2), size_t(256), size_t(5000)}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(colours) + " colours");
            const std::vector<double> input = ColoursInRuns(c.in, colours, uint32_t(colours));
            std::vector<double> single(colours * c.out, -1.0);
            for (size_t i = 0; i < colours; ++i)
                ASSERT_TRUE(link->TransformColors(1, &input[i * c.in], &single[i * c.out]));
            std::vector<double> each(colours * c.out, -1.0);
            std::vector<double> copied(colours * c.out, -1.0);
            ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(false);
            ASSERT_TRUE(link->TransformColors(int32_t(colours), input.data(), each.data()));
            ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(true);
            ASSERT_TRUE(link->TransformColors(int32_t(colours), input.data(), copied.data()));
            EXPECT_EQ(std::memcmp(each.data(), single.data(), each.size() * sizeof(double)), 0);
            EXPECT_EQ(std::memcmp(copied.data(), each.data(), copied.size() * sizeof(double)), 0);
            ++compared;
        }
    }
    ZCMLittleCMSLink::SetRepeatsCopiedAsDoubles(true);
    EXPECT_EQ(compared, 12);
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

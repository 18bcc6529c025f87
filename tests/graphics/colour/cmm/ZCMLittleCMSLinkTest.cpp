#include "graphics/colour/cmm/ZCMLittleCMSLink.h"

#include "graphics/colour/cmm/ZCMCodes.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdint>
#include <memory>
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

} // namespace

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

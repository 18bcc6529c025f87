// The profile summary against Little CMS: the family and the media white and black points of
// profiles it writes and of the CMYK resource profile, the tag-table order, the fixed-point
// numbers, and damaged data that must neither read past its end nor allocate from its counts.

#include "model/native/GOICCProfileSummary.h"
#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOLabSpace.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/ProfileBytes.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goiccprofilesummarytest {

namespace {

using namespace profilebytes;

std::unique_ptr<GOICCProfileSummary> SummaryOf(const std::string& bytes) {
    return std::make_unique<GOICCProfileSummary>(
        std::make_unique<GMemoryInStream>(new GBuffer(bytes.data(), int32_t(bytes.size()))));
}

// Little CMS's answer for a tag of XYZ type, or the default when the profile has none.
void ExpectPoint(const GTable<double>& got, cmsHPROFILE profile, cmsTagSignature tag,
                 const double fallback[3]) {
    ASSERT_EQ(got.GetCount(), 3);
    const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, tag));
    const double want[3] = {xyz ? xyz->X : fallback[0], xyz ? xyz->Y : fallback[1],
                            xyz ? xyz->Z : fallback[2]};
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], 1.0 / 65536) << "component " << i;
}

class GOICCProfileSummaryTest : public GOFactoryFixture {};

TEST_F(GOICCProfileSummaryTest, FamilyAndPointsAgreeWithLittleCMS) {
    struct Case {
        const char* name;
        std::string bytes;
        int32_t kind;
    };
    const Case cases[] = {
        {"sRGB", SRGB(), GOICCProfileSummary::kRGB},
        {"Lab v4", Lab(), GOICCProfileSummary::kLab},
        {"gray with black point", GrayWithBlackPoint(), GOICCProfileSummary::kGray},
        {"FOGRA39 CMYK", ReadFile(kCMYKProfile), GOICCProfileSummary::kCMYK},
    };
    const double white[3] = {0.9505, 1.0, 1.089};
    const double black[3] = {0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.bytes.size(), 128u);
        cmsHPROFILE profile =
            cmsOpenProfileFromMem(c.bytes.data(), cmsUInt32Number(c.bytes.size()));
        ASSERT_NE(profile, nullptr);
        auto summary = SummaryOf(c.bytes);
        EXPECT_EQ(summary->GetColorSpaceSignature(), uint32_t(cmsGetColorSpace(profile)));
        EXPECT_EQ(summary->GetColorKind(), c.kind);
        GTable<double> point;
        summary->GetWhitePoint(point);
        ExpectPoint(point, profile, cmsSigMediaWhitePointTag, white);
        summary->GetBlackPoint(point);
        ExpectPoint(point, profile, cmsSigMediaBlackPointTag, black);
        cmsCloseProfile(profile);
        EXPECT_EQ(summary->GetHeaderReadCount(), 1);
    }
}

// The alternate of each family: the shared device spaces, a new Lab space with the profile's
// points, none for another family.
TEST_F(GOICCProfileSummaryTest, AlternateSpaceByFamily) {
    const GAArray owner = Names({"ICCBased"});
    EXPECT_EQ(SummaryOf(SRGB())->CreateAlternateSpace(owner), Factory().GetDeviceRGBSpace());
    EXPECT_EQ(SummaryOf(GrayWithBlackPoint())->CreateAlternateSpace(owner),
              Factory().GetDeviceGraySpace());
    auto cmyk = SummaryOf(ReadFile(kCMYKProfile));
    EXPECT_EQ(cmyk->CreateAlternateSpace(owner), Factory().GetDeviceCMYKSpace());
    cmyk->GetColorKind();
    EXPECT_EQ(cmyk->GetHeaderReadCount(), 1);

    std::string lab = Lab();
    GOColorSpaceResource* space = SummaryOf(lab)->CreateAlternateSpace(owner);
    ASSERT_NE(dynamic_cast<GOLabSpace*>(space), nullptr);
    EXPECT_TRUE(space->GetPDFObject().GetDoc() == mDoc);
    cmsHPROFILE profile = cmsOpenProfileFromMem(lab.data(), cmsUInt32Number(lab.size()));
    const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
    ASSERT_NE(wtpt, nullptr);
    double x, y, z;
    space->GetWhitePoint(x, y, z);
    EXPECT_NEAR(x, wtpt->X, 1.0 / 65536);
    EXPECT_NEAR(y, wtpt->Y, 1.0 / 65536);
    EXPECT_NEAR(z, wtpt->Z, 1.0 / 65536);
    cmsCloseProfile(profile);
    space->GetBlackPoint(x, y, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);

    std::string hsv = SRGB();
    hsv.replace(16, 4, "HSV ");
    auto other = SummaryOf(hsv);
    EXPECT_EQ(other->GetColorKind(), GOICCProfileSummary::kOther);
    EXPECT_EQ(other->CreateAlternateSpace(owner), nullptr);
}

// A white point tag whose X bytes are given; a second 'wtpt' entry appended to the table
// points at a copy with other numbers, and the later entry wins.
TEST_F(GOICCProfileSummaryTest, FixedPointNumbersAndTheLastOfTwoTags) {
    struct Case {
        const char* name;
        uint32_t x;
        double want;
    };
    const Case cases[] = {
        {"00 00 F6 D6", 0x0000F6D6, 0.964202880859375},
        {"FF FF 00 00", 0xFFFF0000, -1.0},
        {"00 01 80 00", 0x00018000, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = SRGB();
        const int32_t index = FindTag(bytes, "wtpt");
        ASSERT_GE(index, 0);
        const uint32_t count = Word(bytes, 128);
        const uint32_t offset = Word(bytes, 132 + 12 * index + 4);
        std::string tag = bytes.substr(offset, 20);
        SetWord(tag, 8, c.x);
        // A new table with one more entry; everything after the table moves by 12 bytes.
        std::string patched = bytes.substr(0, 132 + 12 * count);
        std::string entry = bytes.substr(132 + 12 * index, 12);
        SetWord(entry, 4, uint32_t(bytes.size() + 12));
        patched += entry;
        patched += bytes.substr(132 + 12 * count);
        for (uint32_t i = 0; i < count; ++i)
            SetWord(patched, 132 + 12 * i + 4, Word(patched, 132 + 12 * i + 4) + 12);
        SetWord(patched, 128, count + 1);
        patched += tag;
        GTable<double> point;
        SummaryOf(patched)->GetWhitePoint(point);
        ASSERT_EQ(point.GetCount(), 3);
        EXPECT_EQ(point[0], c.want);
    }
}

// Damaged data: every answer comes without reading past the end, and counts and sizes of the
// profile allocate nothing.
TEST_F(GOICCProfileSummaryTest, ShortAndDamagedDataGiveTheDefaults) {
    const std::string good = SRGB();
    const int32_t wtpt = FindTag(good, "wtpt");
    ASSERT_GE(wtpt, 0);
    const size_t entry = 132 + 12 * size_t(wtpt);
    struct Case {
        const char* name;
        std::string bytes;
        int32_t kind;
    };
    auto patch = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        SetWord(bytes, at, value);
        return bytes;
    };
    const Case cases[] = {
        {"empty", std::string(), GOICCProfileSummary::kOther},
        {"19 bytes", good.substr(0, 19), GOICCProfileSummary::kOther},
        {"20 bytes", good.substr(0, 20), GOICCProfileSummary::kRGB},
        {"header only", good.substr(0, 128), GOICCProfileSummary::kRGB},
        {"offset past the end", patch(entry + 4, 0xFFFFFFF0), GOICCProfileSummary::kRGB},
        {"size past the end", patch(entry + 8, 0x7FFFFFFF), GOICCProfileSummary::kRGB},
        {"size under 20", patch(entry + 8, 19), GOICCProfileSummary::kRGB},
        {"table cut in the white point entry", good.substr(0, entry + 6),
         GOICCProfileSummary::kRGB},
    };
    // A count beyond the data is cut to the entries present: the white point is still found.
    {
        SCOPED_TRACE("huge tag count");
        auto summary = SummaryOf(patch(128, 0xFFFFFFFF));
        GTable<double> point;
        summary->GetWhitePoint(point);
        cmsHPROFILE profile = cmsOpenProfileFromMem(good.data(), cmsUInt32Number(good.size()));
        const double fallback[3] = {0.9505, 1.0, 1.089};
        ExpectPoint(point, profile, cmsSigMediaWhitePointTag, fallback);
        cmsCloseProfile(profile);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto summary = SummaryOf(c.bytes);
        EXPECT_EQ(summary->GetColorKind(), c.kind);
        GTable<double> point;
        summary->GetWhitePoint(point);
        ASSERT_EQ(point.GetCount(), 3);
        EXPECT_EQ(point[0], 0.9505);
        EXPECT_EQ(point[1], 1.0);
        EXPECT_EQ(point[2], 1.089);
        summary->GetBlackPoint(point);
        ASSERT_EQ(point.GetCount(), 3);
        EXPECT_EQ(point[0], 0.0);
        if (c.kind == GOICCProfileSummary::kOther) {
            EXPECT_EQ(summary->CreateAlternateSpace(Names({"ICCBased"})), nullptr);
        }
    }
}

} // namespace

} // namespace goiccprofilesummarytest

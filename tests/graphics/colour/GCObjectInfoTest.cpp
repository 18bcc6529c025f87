/*
 * Checks that colour object descriptions clamp components to the range of their space, hold their
 * own clone of that space, share profiles by reference count, and own or borrow an auxiliary
 * record; a conversion request then joins a source to a target. Profile counts start at the one
 * local handle, so a rise or fall comes from the objects under test. Inner blocks end lifetimes,
 * and the count after them shows what was released.
 */
#include "graphics/colour/GCObjectInfo.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A profile object is enough to count references; it need not be valid.
GSharedObject<GCICCProfile> MakeProfile() {
    return GSharedObject<GCICCProfile>(new GCICCProfile());
}

// The count check is fatal because the loop indexes expected by actual's count. A fatal failure
// returns from this helper only, so the calling test goes on with its next case.
void CObjectInfoExpectValues(const GTable<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.GetCount(), int32_t(expected.size()));
    for (int32_t i = 0; i < actual.GetCount(); ++i)
        EXPECT_EQ(actual[i], expected[size_t(i)]) << "value " << i;
}

} // namespace

TEST(GCObjectInfo, ClampComponents) {
    struct Case {
        const char* name;
        std::vector<double> components;
        std::vector<double> expected;
    };
    // Components count in threes for RGB, and a short last group is still clamped: in the
    // five-value case 7 and -7 are the first two components of a second colour and become 1 and 0.
    const Case cases[] = {
        {"whole colours", {1.2, -0.1, 0.5, 0.3, 1.3, -2}, {1, 0, 0.5, 0.3, 1, 0}},
        {"trailing partial colour", {1.2, -0.1, 0.5, 7, -7}, {1, 0, 0.5, 1, 0}},
        {"less than one colour", {-3}, {0}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCObjectInfo info(GCObjectInfo::kGeneral,
                          GTable<double>(c.components.data(), int32_t(c.components.size())),
                          GCDeviceRGB(), GSharedObject<GCICCProfile>());
        info.ClampComponents();
        CObjectInfoExpectValues(info.GetComponents(), c.expected);
    }
    // Lab ranges per component.
    GCObjectInfo lab(GCObjectInfo::kGeneral, GTable<double>{120, -130, 130, -5, 50, -50}, GCLab(),
                     GSharedObject<GCICCProfile>());
    // The range goes by position within the colour: the first component keeps to 0..100, the other
    // two to -100..100. So -5 in first place becomes 0, while -50 in third place stays.
    lab.ClampComponents();
    CObjectInfoExpectValues(lab.GetComponents(), {100, -100, 100, 0, 50, -50});
}

TEST(GCObjectInfo, SpacesAreClonedAndProfilesCounted) {
    GSharedObject<GCICCProfile> profile = MakeProfile();
    {
        GCDeviceCMYK cmyk;
        GCObjectInfo info(GCObjectInfo::kImage, cmyk, profile);
        EXPECT_NE(&info.GetColorSpace(), &cmyk);
        EXPECT_EQ(info.GetColorSpace().GetType(), 4);
        EXPECT_EQ(profile->GetRefCount(), 2);
        EXPECT_EQ(info.GetDepth(), 8);
        EXPECT_EQ(info.GetObjectClass(), 3);

        const GCICCBasedRGB icc(profile);
        EXPECT_EQ(profile->GetRefCount(), 3);
        info.SetColorSpace(icc);
        // The clone of icc inside info holds a reference of its own: handle, info, icc and the
        // clone make 4.
        EXPECT_EQ(profile->GetRefCount(), 4);
        GCObjectInfo copy(info);
        // A copy adds two references, its own and its cloned space's. Clearing info's profile
        // below gives back only one, as info's space still refers to it: 6 becomes 5.
        EXPECT_EQ(profile->GetRefCount(), 6);
        EXPECT_EQ(copy.GetColorSpace().GetType(), 11);
        info.SetProfile(GSharedObject<GCICCProfile>());
        EXPECT_EQ(profile->GetRefCount(), 5);
    }
    EXPECT_EQ(profile->GetRefCount(), 1);
}

TEST(GCObjectInfo, AuxiliaryRecords) {
    GCAuxiliaryRecord borrowed = {{1, 2, 3}};
    GCObjectInfo info(GCObjectInfo::kGeneral, GCDeviceGray(), GSharedObject<GCICCProfile>());
    GCAuxiliaryHolder holder{false, &borrowed};
    info.SetAuxiliary(holder);
    EXPECT_EQ(info.GetAuxiliary(), &borrowed);
    {
        // The copy owns a record of its own; destroying it leaves the borrowed one alone.
        GCObjectInfo copy(info);
        ASSERT_NE(copy.GetAuxiliary(), nullptr);
        EXPECT_NE(copy.GetAuxiliary(), &borrowed);
        EXPECT_EQ(copy.GetAuxiliary()->mBytes[2], 3);
    }
    EXPECT_EQ(borrowed.mBytes[2], 3);

    // An owned record moves into the object, which frees it (the leak checker watches).
    GCAuxiliaryHolder owned{true, new GCAuxiliaryRecord{{9}}};
    info.SetAuxiliary(owned);
    EXPECT_FALSE(owned.mOwns);
    EXPECT_EQ(info.GetAuxiliary()->mBytes[0], 9);
    // Handing the same record back borrowed keeps it owned; replacing it frees it.
    GCAuxiliaryHolder same{false, info.GetAuxiliary()};
    // Freeing the old record before noticing that the address is the same would leave info
    // pointing at freed memory.
    info.SetAuxiliary(same);
    GCAuxiliaryHolder other{true, new GCAuxiliaryRecord{{4}}};
    info.SetAuxiliary(other);
    EXPECT_EQ(info.GetAuxiliary()->mBytes[0], 4);
}

TEST(GCConversionRequest, TargetAndDeviceLink) {
    GSharedObject<GCICCProfile> sourceProfile = MakeProfile();
    GSharedObject<GCICCProfile> targetProfile = MakeProfile();
    GSharedObject<GCICCProfile> link = MakeProfile();
    GCSourceObjectInfo source(GCObjectInfo::kImage, GTable<double>{0.1, 0.2, 0.3}, GCDeviceRGB(),
                              sourceProfile);
    {
        GCConversionRequest request(source, GCDeviceCMYK(), targetProfile, 3);
        EXPECT_EQ(request.GetTarget().GetObjectClass(), 3);
        EXPECT_EQ(request.GetTarget().GetComponents().GetCount(), 0);
        EXPECT_EQ(request.GetTarget().GetColorSpace().GetType(), 4);
        EXPECT_EQ(request.GetColorSpace().GetType(), 3);
        EXPECT_EQ(request.GetComponents().GetCount(), 3);
        EXPECT_EQ(request.GetIntent(), 3);
        EXPECT_FALSE(request.GetBlackPointCompensation());
        EXPECT_EQ(request.GetProfile(), sourceProfile);

        request.SetDeviceLink(link);
        EXPECT_EQ(request.GetDeviceLink(), link);
        // The device link takes the place of both profiles, so setting it drops them from source
        // and target; targetProfile is back to its local handle alone.
        EXPECT_TRUE(request.GetProfile().IsNull());
        EXPECT_TRUE(request.GetSource().GetProfile().IsNull());
        EXPECT_TRUE(request.GetTarget().GetProfile().IsNull());
        EXPECT_EQ(targetProfile->GetRefCount(), 1);
        EXPECT_EQ(link->GetRefCount(), 2);
    }
    EXPECT_EQ(link->GetRefCount(), 1);
    // The request cleared the profile in a copy of its own: source still holds its reference, next
    // to the local handle.
    EXPECT_EQ(sourceProfile->GetRefCount(), 2);
}

/*
 * Checks the mapping from four-character colour space signatures to codes and channel counts, and
 * the reference counting of the profile and link handles. The fakes derive from the engine
 * classes, answer with fixed values and set a caller's bool in their destructor. A test hands a
 * new fake to a handle, copies, assigns or releases handles, and reads the count through a raw
 * pointer or the deletion through the bool. Tables of lambdas then run queries on empty or
 * wrong-kind handles through a shared helper that compares the exception text.
 */
#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"
#include "graphics/colour/cmm/ZCMLinkRef.h"
#include "graphics/colour/cmm/ZCMProfileRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Engine objects that report their own deletion, so that the tests see when the last reference
// let go.
class FakeProfile : public ZCMEngineProfile {
public:
    explicit FakeProfile(bool* deleted) : mDeleted(deleted) {}
    ~FakeProfile() override { *mDeleted = true; }
    int32_t GetRenderingIntent() const override { return 2; }
    // Fixes the expected channel count as well: the profile test reads 4 channels from a handle to
    // this fake.
    int32_t GetColorSpace() const override { return kZCMSpaceCMYK; }
    std::string GetColorantName(int32_t) const override { return "Cyan"; }

private:
    // Not owned. The destructor writes through it, so the bool must outlive the last handle; the
    // tests declare it before their handles because locals are destroyed in reverse order.
    bool* mDeleted;
};

class FakeDeviceLink : public ZCMEngineDLProfile {
public:
    explicit FakeDeviceLink(bool* deleted) : mDeleted(deleted) {}
    ~FakeDeviceLink() override { *mDeleted = true; }
    int32_t GetRenderingIntent() const override { return 1; }
    int32_t GetInputColorSpace() const override { return kZCMSpaceRGB; }
    // Input and output differ on purpose of the checks: RGB gives 3 channels and five colours give
    // 5, so swapped directions would show up as wrong counts.
    int32_t GetOutputColorSpace() const override { return kZCMSpace5Colour; }
    std::string GetInputColorantName(int32_t) const override { return "Red"; }
    std::string GetOutputColorantName(int32_t) const override { return "one"; }

private:
    bool* mDeleted;
};

class FakeLink : public ZCMEngineLink {
public:
    explicit FakeLink(bool* deleted) : mDeleted(deleted) {}
    ~FakeLink() override { *mDeleted = true; }
    // Reports success without touching either buffer.
    bool Transform(int32_t, const void*, void*) override { return true; }
    bool TransformColors(int32_t, const double*, double*) override { return true; }

private:
    bool* mDeleted;
};

// Runs the call and demands a ZCMException with exactly this text. Both failure paths are
// non-fatal, so a caller's loop goes on to its next case. An exception of another type is not
// caught here and leaves the helper.
void ZCMReferencesExpectRaises(const std::function<void()>& call, const std::string& text) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected \"" << text << "\"";
    } catch (const ZCMException& e) {
        EXPECT_EQ(e.GetMessage(), text);
    }
}

} // namespace

TEST(ZCMCodes, SignaturesChannelsAndOrder) {
    struct Case {
        const char* signature;
        int32_t code;
        int32_t channels;
    };
    // Codes do not follow the channel number: "5CLR" is 6 while "4CLR" is 7. Unlisted signatures
    // such as "HSV " and "9CLR" share code 11 with 0 channels, and "rgb " shows that case matters.
    const Case cases[] = {
        {"XYZ ", 0, 3},  {"Lab ", 1, 3},  {"RGB ", 2, 3},  {"GRAY", 3, 1},  {"CMYK", 4, 4},
        {"3CLR", 5, 3},  {"5CLR", 6, 5},  {"4CLR", 7, 4},  {"6CLR", 8, 6},  {"7CLR", 9, 7},
        {"8CLR", 10, 8}, {"HSV ", 11, 0}, {"9CLR", 11, 0}, {"rgb ", 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        // Packs the first character into the highest byte, so "RGB " becomes 0x52474220. Going
        // through uint8_t prevents sign extension, and widening to uint32_t before the shift keeps
        // the top byte out of a signed int.
        const uint32_t signature =
            uint32_t(uint8_t(c.signature[0])) << 24 | uint32_t(uint8_t(c.signature[1])) << 16 |
            uint32_t(uint8_t(c.signature[2])) << 8 | uint32_t(uint8_t(c.signature[3]));
        EXPECT_EQ(ZCMColorSpaceOf(signature), c.code);
        EXPECT_EQ(ZCMChannelCountOf(c.code), c.channels);
    }
    // Codes just outside the table, below 0 and above 11, must give 0 channels too.
    EXPECT_EQ(ZCMChannelCountOf(-1), 0);
    EXPECT_EQ(ZCMChannelCountOf(12), 0);
}

TEST(ZCMProfileRef, CountsItsProfile) {
    bool deleted = false;
    auto* profile = new FakeProfile(&deleted);
    ZCMProfileRef first(profile, 2);
    EXPECT_EQ(profile->GetRefCount(), 1);
    {
        ZCMProfileRef copy(first);
        EXPECT_EQ(profile->GetRefCount(), 2);
        ZCMProfileRef assigned;
        // Assignment to an empty handle adds a reference just as copying does, and it carries the
        // engine type along: first, copy and assigned make 3.
        assigned = copy;
        EXPECT_EQ(profile->GetRefCount(), 3);
        EXPECT_EQ(assigned.GetEngineType(), 2);
    }
    // The inner handles went out of scope, and each gave back one reference: 3 falls to 1.
    EXPECT_EQ(profile->GetRefCount(), 1);
    // Assigning the last reference to itself must not let the profile go.
    ZCMProfileRef& alias = first;
    first = alias;
    EXPECT_FALSE(deleted);
    EXPECT_EQ(profile->GetRefCount(), 1);
    EXPECT_EQ(first.GetColorSpace(), kZCMSpaceCMYK);
    first.Release();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(first.IsEmpty());
    // A second release on the now empty handle must do nothing. The raw profile pointer dangles
    // from the first release on, so it is not read again.
    first.Release();
}

TEST(ZCMProfileRef, AssigningReleasesTheOldProfile) {
    bool oldDeleted = false;
    bool newDeleted = false;
    ZCMProfileRef ref(new FakeProfile(&oldDeleted), 0);
    // The temporary dies at the end of this statement. The new object survives only if the
    // assignment took its own reference, while the old one loses its last reference here.
    ref = ZCMProfileRef(new FakeDeviceLink(&newDeleted), 2);
    EXPECT_TRUE(oldDeleted);
    EXPECT_FALSE(newDeleted);
    EXPECT_TRUE(ref.IsDeviceLink());
    EXPECT_EQ(ref.GetEngineType(), 2);
    // Assigning an empty handle works like a release: the device link's last reference goes.
    ref = ZCMProfileRef();
    EXPECT_TRUE(newDeleted);
    EXPECT_TRUE(ref.IsEmpty());
}

TEST(ZCMProfileRef, QueriesOfTheWrongKindOrEmpty) {
    bool deleted = false;
    const ZCMProfileRef empty;
    const ZCMProfileRef profile(new FakeProfile(&deleted), 2);
    // Shares its flag with the profile above, which is harmless because this test never reads the
    // flag; it only gives the destructors somewhere to write.
    const ZCMProfileRef deviceLink(new FakeDeviceLink(&deleted), 2);
    EXPECT_EQ(profile.GetRenderingIntent(), 2);
    EXPECT_EQ(deviceLink.GetRenderingIntent(), 1);
    EXPECT_EQ(profile.GetChannelCount(), 4);
    EXPECT_EQ(deviceLink.GetInputChannelCount(), 3);
    EXPECT_EQ(deviceLink.GetOutputChannelCount(), 5);
    // Both handles were made with engine type 2, though one holds a profile and the other a device
    // link.
    EXPECT_TRUE(profile.IsSameEngine(deviceLink));
    EXPECT_FALSE(profile.IsSameEngine(empty));

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // An empty handle and a handle of the wrong kind must raise the same text, so callers cannot
    // tell the two apart by message. The lambdas capture by reference and run while the handles
    // are still in scope.
    const Case cases[] = {
        {"check empty", [&] { empty.Check(); }},
        {"intent empty", [&] { empty.GetRenderingIntent(); }},
        {"space empty", [&] { empty.GetColorSpace(); }},
        {"channels empty", [&] { empty.GetChannelCount(); }},
        {"colorant empty", [&] { empty.GetColorantName(0); }},
        {"input space empty", [&] { empty.GetInputColorSpace(); }},
        {"output channels empty", [&] { empty.GetOutputChannelCount(); }},
        {"profile query of a device link", [&] { deviceLink.GetColorSpace(); }},
        {"device-link query of a profile", [&] { profile.GetOutputColorSpace(); }},
        {"device-link colorant of a profile", [&] { profile.GetInputColorantName(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZCMReferencesExpectRaises(c.call, "profile invalid");
    }
}

TEST(ZCMLinkRef, CountsItsLinkAndKeepsItsLists) {
    bool deleted = false;
    auto* link = new FakeLink(&deleted);
    // Spaces and channel counts are added separately but read back by the same index: 0 gives RGB
    // with 3 channels, 1 gives CMYK with 4.
    link->AddColorSpace(kZCMSpaceRGB);
    link->AddChannelCount(3);
    link->AddColorSpace(kZCMSpaceCMYK);
    link->AddChannelCount(4);
    ZCMLinkRef ref(link);
    {
        ZCMLinkRef copy = ref;
        EXPECT_EQ(link->GetRefCount(), 2);
    }
    ZCMLinkRef& alias = ref;
    // Self-assignment through an alias must leave the count at 1; dropping the old reference
    // before taking the new one would delete the link.
    ref = alias;
    EXPECT_EQ(link->GetRefCount(), 1);
    EXPECT_EQ(ref.GetColorSpaceCount(), 2);
    EXPECT_EQ(ref.GetColorSpace(0), kZCMSpaceRGB);
    EXPECT_EQ(ref.GetColorSpace(1), kZCMSpaceCMYK);
    EXPECT_EQ(ref.GetChannelCount(0), 3);
    EXPECT_EQ(ref.GetChannelCount(1), 4);
    // Outside the lists: nothing a caller could size a buffer by.
    EXPECT_EQ(ref.GetColorSpace(2), kZCMSpaceOther);
    EXPECT_EQ(ref.GetChannelCount(-1), 0);
    ref.Release();
    EXPECT_TRUE(deleted);

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const ZCMLinkRef empty;
    // One double serves as both input and output, since the transform calls below are expected to
    // raise for want of a link.
    double value = 0;
    const Case cases[] = {
        {"check", [&] { empty.Check(); }},
        {"channels", [&] { empty.GetChannelCount(0); }},
        {"space", [&] { empty.GetColorSpace(0); }},
        {"count", [&] { empty.GetColorSpaceCount(); }},
        {"transform", [&] { empty.Transform(1, &value, &value); }},
        {"transform colours", [&] { empty.TransformColors(1, &value, &value); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZCMReferencesExpectRaises(c.call, "Link invalid");
    }
}

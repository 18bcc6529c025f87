/*
 * Drives the shared ICC profile cache with files and memory streams, and checks which requests
 * give the same handle and which temporary files exist at each point. The fixture creates the one
 * instance before a test and destroys it after, and no cache file may be there at either end. A
 * profile read from a stream gets a temporary file, unless a profile already cached has the same
 * bytes; one opened by path gets none. Small profiles built in memory stand behind all of this,
 * told apart by their description text.
 */
#include "graphics/colour/GCICCProfileCache.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/IccProfileBytes.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

namespace {

using CICCProfileCacheHandle = GCICCProfileCache::ProfileHandle;

// The path in UTF-8, as opendir takes it and as the names read from the folder are compared.
std::string CICCProfileCacheNative(const GPathName& path) {
    return GString::ToStdString(path.GetString(), GUtf8EncodingGet());
}

// The description is what makes two profiles differ in their bytes. A device link gets CMYK as its
// second space, which is why the link test expects an output kind of 4.
std::string CICCProfileCacheProfileBytes(const std::string& deviceClass,
                                         const std::string& description) {
    iccbytes::Header header;
    header.deviceClass = deviceClass;
    header.connectionSpace = deviceClass == "link" ? "CMYK" : "XYZ ";
    return iccbytes::Build(header, {{"desc", iccbytes::TextDescription(description)}});
}

class GCICCProfileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance that outlived an earlier test would bring its profiles along and spoil the
        // counts of insertions.
        ASSERT_EQ(GCICCProfileCache::Instance(), nullptr);
        GCICCProfileCache::CreateInstance();
        mCache = GCICCProfileCache::Instance();
        ASSERT_NE(mCache, nullptr);
        // Files left by earlier tests would be counted as ours.
        ASSERT_TRUE(TemporaryFiles().empty());
    }
    // The handles local to a test body are gone by now, so destroying the instance has to remove
    // what files remain, including those of profiles that were never purged.
    void TearDown() override {
        GCICCProfileCache::DestroyInstance();
        EXPECT_TRUE(TemporaryFiles().empty()) << "the cache left temporary files behind";
    }

    // The cache's files in the private temporary folder.
    static std::set<std::string> TemporaryFiles() {
        std::set<std::string> names;
        const std::string folder = CICCProfileCacheNative(GPathName(-2));
        // A folder that can't be opened gives an empty set, the same answer as a folder without
        // cache files.
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                // With 0 as the starting position rfind can match at the front only, so this tests
                // for a prefix.
                if (name.rfind("ICCProfileCache_", 0) == 0)
                    names.insert(folder + "/" + name);
            }
            ::closedir(dir);
        }
        return names;
    }

    // Buffer and stream end with this call, while the profile returned stays in use.
    CICCProfileCacheHandle FromBytes(const std::string& bytes) {
        const GBuffer buffer(bytes.data(), int32_t(bytes.size()));
        GMemoryInStream stream(buffer);
        return mCache->GetProfileFromStream(stream);
    }

    GPathName Write(const std::string& name, const std::string& bytes) {
        scratch::WriteFile(mScratch.Path(name), bytes);
        return GPathName(mScratch.Path(name).c_str());
    }

    // Borrowed: valid from SetUp until TearDown destroys the instance.
    GCICCProfileCache* mCache = nullptr;
    scratch::ScratchFolder mScratch;
};

TEST_F(GCICCProfileCacheTest, EqualStreamsShareOneProfileAndOneFile) {
    const std::string bytes = CICCProfileCacheProfileBytes("mntr", "Embedded");
    const CICCProfileCacheHandle first = FromBytes(bytes);
    const CICCProfileCacheHandle second = FromBytes(bytes);
    ASSERT_TRUE(first->IsValid());
    EXPECT_EQ(first, second);

    const std::set<std::string> files = TemporaryFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string file = *files.begin();
    EXPECT_EQ(file, CICCProfileCacheNative(first->GetPathName()));
    // The mask drops the file type bits. The file must be readable and writable by its owner
    // alone.
    EXPECT_EQ(scratch::ModeOf(file) & 0777, 0600u);
    EXPECT_EQ(scratch::ReadFile(file), bytes);
    // "ICCProfileCache_" and five digits.
    const std::string name = file.substr(file.rfind('/') + 1);
    EXPECT_EQ(name.size(), std::string("ICCProfileCache_00000.icc").size());
    EXPECT_EQ(name.substr(name.size() - 4), ".icc");

    // Different bytes give a profile and a file of their own.
    const CICCProfileCacheHandle other = FromBytes(CICCProfileCacheProfileBytes("mntr", "Another"));
    EXPECT_NE(other, first);
    EXPECT_EQ(TemporaryFiles().size(), 2u);
}

// The bytes are matched across both ways in: a stream whose bytes equal those of a file already
// opened gets that profile, and no temporary file is written.
TEST_F(GCICCProfileCacheTest, AStreamEqualToAnOpenedFileSharesItsProfile) {
    const std::string bytes = CICCProfileCacheProfileBytes("prtr", "On disk");
    const GPathName path = Write("disk.icc", bytes);
    const CICCProfileCacheHandle fromPath = mCache->GetProfile(path);
    EXPECT_EQ(mCache->GetProfile(path), fromPath);
    EXPECT_EQ(FromBytes(bytes), fromPath);
    EXPECT_TRUE(TemporaryFiles().empty());

    // A missing file is a profile that is not valid, kept under its path.
    const GPathName missing(mScratch.Path("missing.icc").c_str());
    const CICCProfileCacheHandle absent = mCache->GetProfile(missing);
    ASSERT_FALSE(absent.IsNull());
    EXPECT_FALSE(absent->IsValid());
    // The file now exists and is a good profile, yet the path keeps the invalid answer cached for
    // it.
    Write("missing.icc", bytes);
    EXPECT_EQ(mCache->GetProfile(missing), absent);
}

// Insertions of stream profiles up to the tenth delete nothing. The eleventh drops those that
// nobody outside the cache holds, together with their files: of ten, only number 4 survives, and
// with the new one two files remain.
TEST_F(GCICCProfileCacheTest, TheEleventhInsertionDeletesReleasedStreamProfiles) {
    CICCProfileCacheHandle kept;
    std::string keptFile;
    // Each handle is released at the end of its turn, except the copy made for number 4.
    for (int i = 0; i < 10; ++i) {
        const CICCProfileCacheHandle profile =
            FromBytes(CICCProfileCacheProfileBytes("mntr", "Stream " + std::to_string(i)));
        if (i == 4) {
            kept = profile;
            keptFile = CICCProfileCacheNative(profile->GetPathName());
        }
    }
    // Ten files, whether their profiles are held or not, until the eleventh insertion.
    EXPECT_EQ(TemporaryFiles().size(), 10u);
    const CICCProfileCacheHandle eleventh =
        FromBytes(CICCProfileCacheProfileBytes("mntr", "Stream 10"));
    EXPECT_EQ(TemporaryFiles(),
              (std::set<std::string>{keptFile, CICCProfileCacheNative(eleventh->GetPathName())}));
    // The survivor is still found by its bytes; a dropped one is made anew.
    EXPECT_EQ(FromBytes(CICCProfileCacheProfileBytes("mntr", "Stream 4")), kept);
    // Number 0 was dropped, so its bytes give a new file and the count goes from 2 to 3. The
    // lookup of number 4 just before added none.
    const CICCProfileCacheHandle again =
        FromBytes(CICCProfileCacheProfileBytes("mntr", "Stream 0"));
    EXPECT_TRUE(again->IsValid());
    EXPECT_EQ(TemporaryFiles().size(), 3u);
}

TEST_F(GCICCProfileCacheTest, ProfilesOfFilesAreNeverPurged) {
    const GPathName path = Write("file.icc", CICCProfileCacheProfileBytes("mntr", "File"));
    // Only the address is kept and the handle ends with this statement, so nothing in the test
    // holds the profile while twelve streams go in, one more than the purge needs.
    GCICCProfile* fromFile = mCache->GetProfile(path).Get();
    for (int i = 0; i < 12; ++i)
        FromBytes(CICCProfileCacheProfileBytes("mntr", "Stream " + std::to_string(i)));
    EXPECT_EQ(mCache->GetProfile(path).Get(), fromFile);
}

// Asking for a device link with another kind of profile gives a handle to a profile that is not
// valid, never a null handle. The display profile itself stays in the cache and can still be
// fetched by path.
TEST_F(GCICCProfileCacheTest, DeviceLinkQueriesGiveOnlyDeviceLinks) {
    const GPathName display = Write("display.icc", CICCProfileCacheProfileBytes("mntr", "Display"));
    const GPathName link = Write("link.icc", CICCProfileCacheProfileBytes("link", "Link"));

    const CICCProfileCacheHandle notALink = mCache->GetDeviceLink(display);
    EXPECT_FALSE(notALink->IsValid());
    EXPECT_NE(notALink, mCache->GetProfile(display));
    EXPECT_NE(mCache->GetDeviceLink(display), notALink) << "empty answers are not cached";

    const CICCProfileCacheHandle isALink = mCache->GetDeviceLink(link);
    EXPECT_EQ(isALink, mCache->GetProfile(link));
    EXPECT_EQ(isALink->GetLinkOutputColorKind(), 4);

    const std::string linkBytes = CICCProfileCacheProfileBytes("link", "Streamed link");
    const GBuffer buffer(linkBytes.data(), int32_t(linkBytes.size()));
    GMemoryInStream stream(buffer);
    const CICCProfileCacheHandle streamed = mCache->GetDeviceLinkFromStream(stream);
    EXPECT_EQ(streamed->GetDeviceClass(), GCICCProfile::kClassDeviceLink);
    const std::string displayBytes = CICCProfileCacheProfileBytes("mntr", "Streamed display");
    const GBuffer displayBuffer(displayBytes.data(), int32_t(displayBytes.size()));
    GMemoryInStream displayStream(displayBuffer);
    EXPECT_FALSE(mCache->GetDeviceLinkFromStream(displayStream)->IsValid());
}

} // namespace

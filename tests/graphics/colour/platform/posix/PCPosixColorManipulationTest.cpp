/*
 * Drives the POSIX colour manipulation and checks what it leaves behind: the installed converter
 * factory, the profiles it lists and the folders it looks in. The fixture brings up the profile
 * cache and the engine module before a test and takes them down after it. Most tests build a
 * manipulation through Install, which makes it the process-wide instance, and then read the result
 * from the equally global GCDefaultConverterFactory. The listing test writes real profiles into a
 * scratch folder and compares relative file names. The last test goes through the counted module
 * start and end instead of Install.
 */
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/cmm/ZCMEngineManager.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/cmm/CmmTestProfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using PCPosixColorManipulationHandle = GSharedObject<GCICCProfile>;

// A file that cannot be opened gives an empty string, not an error, so the listing test checks the
// size of the sRGB bytes before it copies and cuts them.
std::string ReadAll(const std::string& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

std::string NativeOf(const GPathName& path) {
    return GString::ToStdString(path.GetString(), GUtf8EncodingGet());
}

// A named-colour profile over RGB: a colour kind the engine knows, in a class it never lists.
bool WriteNamedColorProfile(const std::string& path) {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigNamedColorClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigLabData);
    // Three device channels match the RGB space set above; the initial capacity of one is enough
    // for the single colour appended below.
    cmsNAMEDCOLORLIST* colours = cmsAllocNamedColorList(nullptr, 1, 3, "", "");
    cmsUInt16Number pcs[3] = {32768, 32768, 32768};
    // The append call takes an array of cmsMAXCHANNELS values. Only the first three are set, to
    // full red, and the rest are zero.
    cmsUInt16Number device[cmsMAXCHANNELS] = {65535, 0, 0};
    cmsAppendNamedColor(colours, "Red", pcs, device);
    cmsWriteTag(profile, cmsSigNamedColor2Tag, colours);
    // cmsWriteTag keeps its own duplicate of the list, so this one still belongs to the function
    // and has to be freed here.
    cmsFreeNamedColorList(colours);
    return cmmtest::SaveAndClose(profile, path);
}

// Gives each test a fresh cache, engine module and scratch folder. The instance starts out null,
// which the module test relies on; a test that needs a manipulation calls Install.
class PCPosixColorManipulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        GCICCProfileCache::CreateInstance();
        ZCMModuleInit();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of setup: the manipulation goes first, while the
        // engine module and the profile cache it was created under still exist.
        GCColorManipulation::SetInstance(nullptr);
        ZCMModuleTerm();
        GCICCProfileCache::DestroyInstance();
    }

    // SetInstance takes over the raw pointer and deletes the manipulation it replaces, so a
    // reference returned by an earlier Install must not be used after the next one.
    PCPosixColorManipulation& Install(const GTable<GPathName>& folders = GTable<GPathName>()) {
        auto* manipulation = new PCPosixColorManipulation(folders);
        GCColorManipulation::SetInstance(manipulation);
        return *manipulation;
    }

    // The file names of the profiles, relative to the scratch folder.
    std::set<std::string> FileNames(const GTable<PCPosixColorManipulationHandle>& profiles) const {
        std::set<std::string> names;
        // The trailing slash makes the prefix end at a folder boundary, so that what is left of a
        // path starts with "first/" or "second/" and not with a slash.
        const std::string root = mFolder.Path() + "/";
        for (int32_t i = 0; i < profiles.GetCount(); ++i) {
            const std::string path = NativeOf(profiles[i]->GetPathName());
            // rfind with position 0 is a starts-with test. A path outside the scratch folder is
            // kept whole, so a stray system profile shows up in the comparison instead of being
            // hidden.
            names.insert(path.rfind(root, 0) == 0 ? path.substr(root.size()) : path);
        }
        return names;
    }

    scratch::ScratchFolder mFolder;
};

TEST_F(PCPosixColorManipulationTest, LittleCMSServesEveryEngineTypeButUnknownOnes) {
    PCPosixColorManipulation& manipulation = Install();
    GTable<int32_t> types;
    // The stale 9 must be gone afterwards, which shows that the call replaces the table's content
    // and does not append to it.
    types.Append(9);
    manipulation.GetAvailableEngineTypes(types);
    // Compared as a vector, so the order counts too: type 2 comes last.
    EXPECT_EQ(std::vector<int32_t>(types.GetElements(), types.GetElements() + types.GetCount()),
              (std::vector<int32_t>{0, 1, 3, 4, 2}));

    // The base layer installs engine type 1.
    ASSERT_NE(GCDefaultConverterFactory::Instance(), nullptr);
    EXPECT_EQ(GCDefaultConverterFactory::Instance()->GetType(), 1);
    // Types 0 to 4 give a factory of the same type. Others give the factory of type 5, so 7 and -1
    // both end there, as does 5 itself.
    const struct {
        int32_t type;
        int32_t factoryType;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {7, 5}, {-1, 5}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        manipulation.SetEngineType(c.type);
        EXPECT_EQ(GCDefaultConverterFactory::Instance()->GetType(), c.factoryType);
    }
}

// A manipulation put in place of another is built before the other is deleted: the deleted one
// must not take the new one's converter factory with it.
TEST_F(PCPosixColorManipulationTest, AReplacedManipulationLeavesTheNewFactoryInstalled) {
    // The first manipulation is moved to type 3 so that the type 1 found after the second Install
    // can only be the new one's factory.
    Install().SetEngineType(3);
    PCPosixColorManipulation& second = Install();
    ASSERT_NE(GCDefaultConverterFactory::Instance(), nullptr);
    EXPECT_EQ(GCDefaultConverterFactory::Instance()->GetType(), 1);
    // Switching the engine once more shows that the second manipulation still controls the
    // installed factory after the first was deleted.
    second.SetEngineType(0);
    ASSERT_NE(GCDefaultConverterFactory::Instance(), nullptr);
    EXPECT_EQ(GCDefaultConverterFactory::Instance()->GetType(), 0);

    // The factory's installer still removes it when it goes.
    GCColorManipulation::SetInstance(nullptr);
    EXPECT_EQ(GCDefaultConverterFactory::Instance(), nullptr);
}

TEST_F(PCPosixColorManipulationTest, AnUnavailableEngineKeepsDeviceConversions) {
    PCPosixColorManipulation& manipulation = Install();
    // Type 7 is unknown, so the factory of type 5 is installed: it converts between device spaces
    // but refuses ICC conversions.
    manipulation.SetEngineType(7);
    GCConverterFactory& factory = *GCDefaultConverterFactory::Instance();
    const GCSourceObjectInfo source(GCObjectInfo::kGeneral, GCDeviceRGB(),
                                    PCPosixColorManipulationHandle());
    const GCConversionRequest request(source, GCDeviceCMYK(), PCPosixColorManipulationHandle(), 1);

    GSmartPtr<GCConverter> converter;
    factory.CreateConverter(converter, request);
    ASSERT_FALSE(converter.IsNull());
    GTable<double> output;
    // Red (1, 0, 0) becomes its complement (0, 1, 1) with no black, and the values are compared
    // exactly.
    converter->Convert(GTable<double>{1, 0, 0}, GCTransferTable(), nullptr, nullptr, output);
    ASSERT_EQ(output.GetCount(), 4);
    EXPECT_EQ(std::vector<double>(output.GetElements(), output.GetElements() + 4),
              (std::vector<double>{0, 1, 1, 0}));

    // A plain try block is used because the error id has to be read from the exception; returning
    // normally is reported as a failure.
    try {
        factory.CreateICCConverter(converter, request);
        ADD_FAILURE() << "no exception";
    } catch (const GCSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), GCException::kEngineUnavailable);
    }
}

TEST_F(PCPosixColorManipulationTest, SystemFoldersListUsableProfilesByKindAndClass) {
    QZV_NEED_TOOLS("linkicc");
    const std::string srgb = ReadAll("/usr/share/color/icc/sRGB.icc");
    // More than 200 bytes are needed, or the 200-byte copy written to truncated.icc below would be
    // a complete profile.
    ASSERT_GT(srgb.size(), 200u);
    // mkdir creates one level at a time, so "first" has to come before the folders inside it.
    for (const char* folder : {"first", "first/sub", "first/.hidden", "second"})
        ASSERT_EQ(::mkdir(mFolder.Path(folder).c_str(), 0700), 0);
    scratch::WriteFile(mFolder.Path("first/rgb.icc"), srgb);
    scratch::WriteFile(mFolder.Path("first/sub/gray.icc"),
                       ReadAll("/usr/share/color/icc/Gray.icc"));
    // A usable profile in a folder whose name starts with a dot. It is missing from the expected
    // RGB names, so such folders are not searched.
    scratch::WriteFile(mFolder.Path("first/.hidden/rgb.icc"), srgb);
    scratch::WriteFile(mFolder.Path("second/rgb.icc"), srgb);
    scratch::WriteFile(mFolder.Path("first/truncated.icc"), srgb.substr(0, 200));
    // At 400 bytes the text is longer than a 128-byte ICC header, so it cannot be turned down
    // merely for being too short.
    scratch::WriteFile(mFolder.Path("first/notes.txt"), std::string(400, 'n'));
    ASSERT_TRUE(cmmtest::WriteCMYKProfile(mFolder.Path("first/cmyk.icc")));
    ASSERT_TRUE(cmmtest::WriteLabProfile(mFolder.Path("first/lab.icc")));
    ASSERT_TRUE(cmmtest::WriteXYZProfile(mFolder.Path("first/xyz.icc")));
    ASSERT_TRUE(WriteNamedColorProfile(mFolder.Path("first/named.icc")));
    // The link is built from cmyk.icc, which must therefore be written first. Its colour kind is
    // also CMYK, so only its class keeps it out of the ordinary CMYK list.
    ASSERT_TRUE(cmmtest::Linkicc(mFolder.Path("first/sub/cmyk-link.icc"),
                                 mFolder.Path("first/cmyk.icc"), mFolder.Path("first/cmyk.icc"), 1,
                                 false));

    GTable<GPathName> folders;
    folders.Append(GPathName(mFolder.Path("first").c_str()));
    folders.Append(GPathName(mFolder.Path("second").c_str()));
    // This folder does not exist; it must add nothing and must not stop the other two from being
    // read.
    folders.Append(GPathName(mFolder.Path("missing").c_str()));
    PCPosixColorManipulation& manipulation = Install(folders);

    using Names = std::set<std::string>;
    // The two rgb.icc files hold the same bytes and both are expected, so equal profiles from
    // different folders are not merged.
    const struct {
        const char* name;
        int32_t kind;
        bool deviceLinks;
        Names expected;
    } cases[] = {
        {"RGB", 3, false, Names{"first/rgb.icc", "second/rgb.icc"}},
        {"gray, in a sub-folder", 2, false, Names{"first/sub/gray.icc"}},
        {"CMYK without the device link", 4, false, Names{"first/cmyk.icc"}},
        {"Lab", 8, false, Names{"first/lab.icc"}},
        {"XYZ is no listed space", 15, false, Names{}},
        {"CMYK device links", 4, true, Names{"first/sub/cmyk-link.icc"}},
        {"RGB device links", 3, true, Names{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GTable<PCPosixColorManipulationHandle> out;
        // The table starts with an empty handle. The collecting call has to clear it, since
        // FileNames reads the path of every entry.
        out.Append(PCPosixColorManipulationHandle());
        if (c.deviceLinks)
            manipulation.CollectSystemDeviceLinks(c.kind, out);
        else
            manipulation.CollectSystemColorProfiles(c.kind, out);
        EXPECT_EQ(FileNames(out), c.expected);
    }

    // The folders are read once: a profile added later is not seen.
    scratch::WriteFile(mFolder.Path("first/late.icc"), srgb);
    GTable<PCPosixColorManipulationHandle> out;
    manipulation.CollectSystemColorProfiles(3, out);
    EXPECT_EQ(FileNames(out), (Names{"first/rgb.icc", "second/rgb.icc"}));
}

TEST_F(PCPosixColorManipulationTest, TheUsersFolderFollowsTheDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv and unsetenv may invalidate the pointer from getenv.
    // After that the pointer only tells whether the variable was set at all.
    const std::string savedValue = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const struct {
        const char* name;
        const char* dataHome;
        std::string expected;
    } cases[] = {
        {"XDG_DATA_HOME set", "/srv/data", "/srv/data/icc"},
        {"XDG_DATA_HOME relative, so ignored", "data", home + "/.local/share/icc"},
        {"XDG_DATA_HOME unset", nullptr, home + "/.local/share/icc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dataHome)
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // The environment is read on each call, so every case sees its own setting. The two system
        // folders come first and the user's folder last.
        const GTable<GPathName> folders = PCPosixColorManipulation::GetDefaultSystemFolders();
        ASSERT_EQ(folders.GetCount(), 3);
        EXPECT_EQ(NativeOf(folders[0]), "/usr/share/color/icc");
        EXPECT_EQ(NativeOf(folders[1]), "/usr/local/share/color/icc");
        EXPECT_EQ(NativeOf(folders[2]), c.expected);
    }
    // A variable that was set but empty is restored as empty, and one that was not set is removed
    // again.
    if (saved)
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(PCPosixColorManipulationTest, TheModuleStartIsCounted) {
    ASSERT_EQ(GCColorManipulation::Instance(), nullptr);
    ASSERT_TRUE(ColorManipulationModuleInit());
    GCColorManipulation* first = GCColorManipulation::Instance();
    ASSERT_NE(dynamic_cast<PCPosixColorManipulation*>(first), nullptr);
    // The second start raises the count and keeps the existing object, so two ends are needed: the
    // first leaves it in place, the second removes it along with its converter factory.
    ASSERT_TRUE(ColorManipulationModuleInit());
    EXPECT_EQ(GCColorManipulation::Instance(), first);
    ColorManipulationModuleTerm();
    EXPECT_EQ(GCColorManipulation::Instance(), first);
    ColorManipulationModuleTerm();
    EXPECT_EQ(GCColorManipulation::Instance(), nullptr);
    EXPECT_EQ(GCDefaultConverterFactory::Instance(), nullptr);
    // An end without a start changes nothing.
    ColorManipulationModuleTerm();
    EXPECT_EQ(GCColorManipulation::Instance(), nullptr);
}

} // namespace

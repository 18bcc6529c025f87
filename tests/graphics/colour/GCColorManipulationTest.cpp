/*
 * Runs the colour settings engine against real and handmade ICC profiles and checks what its
 * stacks of layers answer. A recording subclass replaces the platform part, so a test can arrange
 * layers, ask for the resolved profiles, switches and intent, and compare the engine installations
 * that resulted. State is process-wide: the profile cache, the registered ICC folder, the
 * installed engine object and the idle-time manager. Fixtures and small scope classes therefore
 * set these up in a fixed order, cache and folder before the engine object, and take them down in
 * reverse. Other tests cover device-link keys and mappings, folder listings and the reader that
 * fills the cache at idle time.
 */
#include "graphics/colour/GCColorManipulation.h"

#include "core/containers/GEmptyMessage.h"
#include "core/containers/GSignal.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/localization/GIdleTimeManager.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/IccProfileBytes.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Handle = GCColorManipulation::ProfileHandle;

// The engine keeps two stacks, and the trailing bool of its setters and queries picks one. Queries
// by class reach the same stacks: class 1 is answered from the general stack and class 3 from the
// images stack.
constexpr bool kGeneral = true;
constexpr bool kImages = false;
constexpr int32_t kClassText = 1;
constexpr int32_t kClassImage = 3;

// Gives the path as UTF-8 bytes, the form in which these tests hand it to Little CMS and print it
// in failure messages.
std::string Native(const GPathName& path) {
    return GString::ToStdString(path.GetString(), GUtf8EncodingGet());
}

// The platform part as a recorder: which engine types were installed, in order, and a fixed
// list of system profiles.
class RecordingColorManipulation : public GCColorManipulation {
public:
    // InitBaseLayer runs here rather than in the base class constructor because virtual calls made
    // there would not reach the overrides below. The members are already constructed at this
    // point, so the installation of engine 1 can be recorded in mInstalled.
    RecordingColorManipulation() { InitBaseLayer(); }

    void GetAvailableEngineTypes(GTable<int32_t>& out) override {
        out.RemoveAll();
        for (int32_t type : {0, 1, 3, 4})
            out.Append(type);
    }
    // The kind is ignored on purpose of the table being fixed: a request for kind 3 also returns a
    // Lab profile if that is what mSystemProfiles holds.
    void CollectSystemColorProfiles(int32_t, GTable<Handle>& out) override {
        out.RemoveAll();
        for (int32_t i = 0; i < mSystemProfiles.GetCount(); ++i)
            out.Append(mSystemProfiles[i]);
    }
    void CollectSystemDeviceLinks(int32_t, GTable<Handle>& out) override { out.RemoveAll(); }
    // Appends without comparing to the last entry, so a repeated installation of the same type
    // stays visible, as in {3, 0, 3}.
    void SetEngineType(int32_t engineType) override { mInstalled.push_back(engineType); }

    std::vector<int32_t> mInstalled;
    GTable<Handle> mSystemProfiles;
};

// Swaps the ICC resource folder for the test's one and back.
class ICCFolderRedirect {
public:
    // mSaved reads the current registration in the initializer list, before the body replaces it.
    // Reading it afterwards would save the test's own folder and the destructor would restore
    // nothing.
    explicit ICCFolderRedirect(const GPathName& folder) : mSaved(GCColorManipulation::kICCFolder) {
        RegisterSpecialFolder(GCColorManipulation::kICCFolder, folder);
    }
    ~ICCFolderRedirect() { RegisterSpecialFolder(GCColorManipulation::kICCFolder, mSaved); }
    // A copy would register the saved folder a second time when it is destroyed, possibly in the
    // middle of another redirect.
    ICCFolderRedirect(const ICCFolderRedirect&) = delete;
    ICCFolderRedirect& operator=(const ICCFolderRedirect&) = delete;

private:
    GPathName mSaved;
};

// The build tree's resource folder, as the application finds it: "Resources" beside the
// program's folder.
GPathName BuildTreeICCFolder() {
    // Goes two levels up before descending: a starting path of /b/bin/prog would give
    // /b/Resources/ICC.
    GPathName folder = GPathName(-6).GetParent().GetParent();
    folder.AppendText(GString("Resources"));
    folder.AppendText(GString("ICC"));
    return folder;
}

// The name may contain a subfolder, as in "WAN-IFRA/ISOcoated_v2_eci.icc".
GPathName InFolder(const GPathName& folder, const std::string& name) {
    return GPathName(folder, GPathName(name.c_str()));
}

class ColourCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A cache left behind by an earlier test would still hold that test's profiles and could
        // make lookups succeed without a file, so each test must start with none.
        ASSERT_EQ(GCICCProfileCache::Instance(), nullptr);
        GCICCProfileCache::CreateInstance();
    }
    void TearDown() override { GCICCProfileCache::DestroyInstance(); }

    // Expected profiles are fetched through the same cache that the engine uses. Comparing handles
    // then checks for the same shared profile, not merely for one with equal contents. The
    // fixture's cache must exist when this is called.
    static Handle Cached(const GPathName& path) {
        return GCICCProfileCache::Instance()->GetProfile(path);
    }
};

// Over the committed resource profiles, which hold a default file for every kind.
class GCColorManipulationTest : public ColourCacheTest {
protected:
    // The order matters: the engine object builds its base layer in its constructor, and that
    // needs both the cache and the redirected folder to find the default profiles.
    void SetUp() override {
        ColourCacheTest::SetUp();
        mFolder = BuildTreeICCFolder();
        ASSERT_TRUE(mFolder.IsFolderNoThrow()) << Native(mFolder) << " is missing";
        mRedirect.emplace(mFolder);
        Install();
    }
    // Undoes SetUp backwards. The scope goes first because it has to take its layer off an object
    // that is still installed; the folder and the cache go only after the engine object that used
    // them.
    void TearDown() override {
        mScope.reset();
        GCColorManipulation::SetInstance(nullptr);
        mRedirect.reset();
        ColourCacheTest::TearDown();
    }

public:
    // Open to the arrangements of the table tests.
    GPathName mFolder;
    // Held in an optional so that it starts after the folder check in SetUp and ends at a chosen
    // point in TearDown, not with the fixture object.
    std::optional<ICCFolderRedirect> mRedirect;
    // A new object as the process-wide one, which settings scopes work on.
    void Install() {
        // Ownership passes to SetInstance, and no test deletes the object itself. Calling this
        // again replaces the previous object, after which earlier copies of the pointer must not
        // be used.
        mManipulation = new RecordingColorManipulation;
        GCColorManipulation::SetInstance(mManipulation);
    }

    // Borrowed from the process-wide instance; valid until the next SetInstance with a different
    // object.
    RecordingColorManipulation* mManipulation = nullptr;
    // Lets an arrangement open a scope that stays open after its lambda has returned, while the
    // results are being checked.
    std::optional<GCColorSettingsScope> mScope;
};

// The resources are what the engine asks for: each default file opens in Little CMS as a
// profile of its kind.
TEST_F(GCColorManipulationTest, DefaultProfileFilesAreProfilesOfTheirKind) {
    // The table also shows the numbering of kinds used throughout: 2 is gray, 3 RGB, 4 CMYK and 8
    // Lab. Kind 15, checked further down, is XYZ.
    const struct {
        int32_t kind;
        cmsColorSpaceSignature space;
    } cases[] = {{2, cmsSigGrayData}, {3, cmsSigRgbData}, {4, cmsSigCmykData}, {8, cmsSigLabData}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const GPathName path = GCColorManipulation::GetDefaultProfilePath(c.kind);
        cmsHPROFILE profile = cmsOpenProfileFromFile(Native(path).c_str(), "r");
        ASSERT_NE(profile, nullptr) << Native(path);
        EXPECT_EQ(cmsGetColorSpace(profile), c.space);
        // A device link has a colour space too, so the space check alone would accept one. It
        // joins two fixed spaces and cannot serve as the default profile of a kind.
        EXPECT_NE(cmsGetDeviceClass(profile), cmsSigLinkClass);
        cmsCloseProfile(profile);
        EXPECT_EQ(mManipulation->GetDefaultProfile(c.kind)->GetColorKind(), c.kind);
    }
    cmsHPROFILE xyz =
        cmsOpenProfileFromFile(Native(InFolder(mFolder, "Ostrivo XYZ Profile.icc")).c_str(), "r");
    ASSERT_NE(xyz, nullptr);
    EXPECT_EQ(cmsGetColorSpace(xyz), cmsSigXYZData);
    cmsCloseProfile(xyz);
    // An XYZ profile lies in the folder, yet kind 15 has no default path. The default profile is
    // then an object that reports itself invalid, not a null handle, so callers can dereference
    // it.
    EXPECT_TRUE(GCColorManipulation::GetDefaultProfilePath(15).IsEmpty());
    EXPECT_FALSE(mManipulation->GetDefaultProfile(15)->IsValid());
}

// The XYZ profile ends conversions as well as starting them, and passes XYZ through unchanged
// both ways: the same values as Little CMS's built-in XYZ space.
TEST_F(GCColorManipulationTest, XYZProfileIsASourceAndATarget) {
    cmsHPROFILE xyz =
        cmsOpenProfileFromFile(Native(InFolder(mFolder, "Ostrivo XYZ Profile.icc")).c_str(), "r");
    ASSERT_NE(xyz, nullptr);
    cmsHPROFILE builtIn = cmsCreateXYZProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Each case runs the same input through two transforms, one using the profile file and one
    // using the built-in space. A null referenceTo stands for the built-in XYZ profile, which is
    // filled in inside the loop.
    const struct {
        const char* name;
        cmsHPROFILE from;
        cmsUInt32Number fromFormat;
        cmsHPROFILE to;
        cmsUInt32Number toFormat;
        cmsHPROFILE referenceFrom;
        cmsHPROFILE referenceTo;
        std::vector<double> input;
    } cases[] = {
        {"Lab into XYZ", lab, TYPE_Lab_DBL, xyz, TYPE_XYZ_DBL, lab, nullptr, {100, 0, 0}},
        {"dark Lab into XYZ", lab, TYPE_Lab_DBL, xyz, TYPE_XYZ_DBL, lab, nullptr, {30, 40, -50}},
        {"XYZ into Lab", xyz, TYPE_XYZ_DBL, lab, TYPE_Lab_DBL, builtIn, lab, {0.9642, 1, 0.82491}},
        {"XYZ into XYZ", xyz, TYPE_XYZ_DBL, xyz, TYPE_XYZ_DBL, builtIn, nullptr, {0.2, 0.3, 0.4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cmsHTRANSFORM transform = cmsCreateTransform(c.from, c.fromFormat, c.to, c.toFormat,
                                                     INTENT_RELATIVE_COLORIMETRIC, 0);
        ASSERT_NE(transform, nullptr);
        // The reference ends in the built-in XYZ space where the case ends in the profile.
        cmsHPROFILE referenceTo = c.referenceTo ? c.referenceTo : builtIn;
        cmsHTRANSFORM reference = cmsCreateTransform(c.referenceFrom, c.fromFormat, referenceTo,
                                                     c.toFormat, INTENT_RELATIVE_COLORIMETRIC, 0);
        ASSERT_NE(reference, nullptr);
        // One pixel of three doubles is enough for both TYPE_Lab_DBL and TYPE_XYZ_DBL. For
        // example, the D50 white 0.9642, 1, 0.82491 should come out close to Lab 100, 0, 0 from
        // both transforms.
        double out[3] = {};
        double expected[3] = {};
        cmsDoTransform(transform, c.input.data(), out, 1);
        cmsDoTransform(reference, c.input.data(), expected, 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], expected[i], 1e-4) << "component " << i;
        cmsDeleteTransform(reference);
        cmsDeleteTransform(transform);
    }
    cmsCloseProfile(lab);
    cmsCloseProfile(builtIn);
    cmsCloseProfile(xyz);
}

// What the layers resolve to after each arrangement above the base layer. Profile columns name
// the expected file of the general stack ("" for none).
TEST_F(GCColorManipulationTest, LayersResolveFromTheTopDown) {
    const std::string kRGB = "AdobeRGB1998.icc";
    const std::string kCMYK = "WAN-IFRA/ISOcoated_v2_eci.icc";
    struct Case {
        const char* name;
        // Takes the whole fixture, not just the engine object, because some arrangements have to
        // open mScope.
        std::function<void(GCColorManipulationTest&)> arrange;
        bool managedGeneral;
        bool managedImages;
        std::string rgbSource;
        std::string cmykTarget;
        int32_t intent;
        // For both overrides 2 is the answer when no layer has set one; the arrangement that sets
        // them uses 1.
        int32_t overrideSource;
        int32_t overrideTarget;
        bool blackPointCompensation;
        // Engine types installed by the arrangement alone. The 1 that the base layer installs is
        // checked and cleared before the arrangement runs.
        std::vector<int32_t> installed;
    };
    const Case cases[] = {
        {"base layer alone",
         [](GCColorManipulationTest&) {},
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {}},
        {"inside a settings scope",
         [](GCColorManipulationTest& t) { t.mScope.emplace(); },
         false,
         false,
         "",
         "",
         0,
         2,
         2,
         false,
         {}},
        {"after a settings scope the base engine is installed again",
         [](GCColorManipulationTest&) { GCColorSettingsScope scope; },
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {1}},
        {"state 2 for the CMYK target hides the base profile",
         [](GCColorManipulationTest& t) {
             // State 2 ends the search at this layer with no profile, instead of passing on to the
             // base layer. It applies to one kind and direction: the RGB source still resolves to
             // the base profile.
             t.mManipulation->PushLayer();
             t.mManipulation->SetWorkingProfileState(4, false, 2, kGeneral);
         },
         true,
         true,
         kRGB,
         "",
         0,
         2,
         2,
         false,
         {}},
        {"a pushed profile without state 1 is not used",
         [](GCColorManipulationTest& t) {
             // The pushed handle is null, so if the layer were consulted without state 1 the RGB
             // source would come back null. Getting the base file shows that the search went past
             // it.
             t.mManipulation->PushLayer();
             t.mManipulation->SetWorkingProfile(3, Handle(), true, kGeneral);
         },
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {}},
        {"mode 1 with engine 0 is unmanaged",
         [](GCColorManipulationTest& t) {
             // Engine 0 turns the managed flag off in both stacks even though their mode is 1.
             // Unlike mode 2, it leaves the working profiles visible, so the two ways of being
             // unmanaged must not be treated as one.
             t.mManipulation->PushLayer();
             t.mManipulation->SetCMMMode(1, kGeneral);
             t.mManipulation->SetCMMMode(1, kImages);
             t.mManipulation->SetLayerEngineType(0);
         },
         false,
         false,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {0}},
        {"off for images only",
         [](GCColorManipulationTest& t) {
             // The mode belongs to one stack, so the general stack stays managed and keeps its
             // profiles. No engine is set, hence nothing is installed.
             t.mManipulation->PushLayer();
             t.mManipulation->SetCMMMode(2, kImages);
         },
         true,
         false,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {}},
        {"an on switch above an off switch",
         [](GCColorManipulationTest& t) {
             // The scope's layer lies between the base and the pushed one. Mode 1 on top turns the
             // general flag on again, but the search for profiles still meets the switched-off
             // layer before the base, so both profiles stay hidden. The images stack gets no
             // switch of its own and remains off.
             t.mScope.emplace();
             t.mManipulation->PushLayer();
             t.mManipulation->SetCMMMode(1, kGeneral);
         },
         true,
         false,
         "",
         "",
         0,
         2,
         2,
         false,
         {}},
        {"black-point compensation with engine 3",
         [](GCColorManipulationTest& t) {
             // Compare with the next case: the same calls with engine 1 resolve to false. The
             // setting counts only together with a suitable engine.
             t.mManipulation->PushLayer();
             t.mManipulation->SetLayerEngineType(3);
             t.mManipulation->SetBlackPointCompensation(true);
         },
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         true,
         {3}},
        {"black-point compensation with engine 1",
         [](GCColorManipulationTest& t) {
             t.mManipulation->PushLayer();
             t.mManipulation->SetLayerEngineType(1);
             t.mManipulation->SetBlackPointCompensation(true);
         },
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {1}},
        {"black-point compensation of a layer below the engine's",
         [](GCColorManipulationTest& t) {
             // The layer that supplies the engine also answers for compensation. The top layer
             // supplies engine 3 and has no compensation set, so the true value below it, which
             // goes with engine 2, is not used.
             t.mManipulation->PushLayer();
             t.mManipulation->SetLayerEngineType(2);
             t.mManipulation->SetBlackPointCompensation(true);
             t.mManipulation->PushLayer();
             t.mManipulation->SetLayerEngineType(3);
         },
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {2, 3}},
        {"the base layer's black-point compensation is never consulted",
         [](GCColorManipulationTest& t) {
             // Nothing is pushed, so both setters change the base layer. Engine 3 and compensation
             // are set just as in the case that resolves to true; only the layer differs.
             t.mManipulation->SetLayerEngineType(3);
             t.mManipulation->SetBlackPointCompensation(true);
         },
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {3}},
        {"an engine set as -1 installs nothing and defers",
         [](GCColorManipulationTest& t) {
             // Nothing reaches SetEngineType, and the search goes on to engine 1 of the base
             // layer, so both stacks remain managed.
             t.mManipulation->PushLayer();
             t.mManipulation->SetLayerEngineType(-1);
         },
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {}},
        {"intent and overrides of the top layer",
         [](GCColorManipulationTest& t) {
             // Each setting is searched for separately. The intent 3 and the source override come
             // from the middle layer although the top layer sets other values, and mode 2 on top
             // hides the profiles without hiding the intent or the overrides.
             t.mManipulation->PushLayer();
             t.mManipulation->SetRenderingIntent(3, kGeneral);
             t.mManipulation->SetOverrideSource(1, kGeneral);
             t.mManipulation->PushLayer();
             t.mManipulation->SetOverrideTarget(1, kGeneral);
             t.mManipulation->SetCMMMode(2, kGeneral);
         },
         false,
         true,
         "",
         "",
         3,
         1,
         1,
         false,
         {}},
        {"popping a pushed layer installs the remaining engine",
         [](GCColorManipulationTest& t) {
             // Setting 3 and then 0 installs each at once. The pop resolves again and installs 3,
             // which gives {3, 0, 3}, and the stacks are managed again because engine 0 went with
             // its layer.
             t.mManipulation->PushLayer();
             t.mManipulation->SetLayerEngineType(3);
             t.mManipulation->PushLayer();
             t.mManipulation->SetLayerEngineType(0);
             t.mManipulation->PopLayer();
         },
         true,
         true,
         kRGB,
         kCMYK,
         0,
         2,
         2,
         false,
         {3, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scope left open by the previous case must end while the object it was opened on is
        // still installed; Install replaces that object.
        mScope.reset();
        Install();
        ASSERT_EQ(mManipulation->mInstalled, std::vector<int32_t>{1}) << "the base installs 1";
        mManipulation->mInstalled.clear();
        c.arrange(*this);

        RecordingColorManipulation& m = *mManipulation;
        EXPECT_EQ(m.ResolveSettingFlagFor(kGeneral), c.managedGeneral);
        // Asking by class must agree with asking by stack, so each flag is checked both ways
        // against one expected value.
        EXPECT_EQ(m.ResolveSettingFlag(kClassText), c.managedGeneral);
        EXPECT_EQ(m.ResolveSettingFlagFor(kImages), c.managedImages);
        EXPECT_EQ(m.ResolveSettingFlag(kClassImage), c.managedImages);
        const Handle rgb = m.GetWorkingProfile(3, true, kGeneral);
        const Handle cmyk = m.GetWorkingProfile(4, false, kGeneral);
        EXPECT_EQ(m.GetWorkingProfileFor(3, true, kClassText), rgb);
        // No profile means a null handle here, in contrast to GetDefaultProfile, which answers
        // with an invalid object.
        if (c.rgbSource.empty())
            EXPECT_TRUE(rgb.IsNull());
        else
            EXPECT_EQ(rgb, Cached(InFolder(mFolder, c.rgbSource)));
        if (c.cmykTarget.empty())
            EXPECT_TRUE(cmyk.IsNull());
        else
            EXPECT_EQ(cmyk, Cached(InFolder(mFolder, c.cmykTarget)));
        EXPECT_EQ(m.ResolveSettingValue(kGeneral), c.intent);
        EXPECT_EQ(m.ResolveOverrideSource(kGeneral), c.overrideSource);
        EXPECT_EQ(m.ResolveOverrideTarget(kGeneral), c.overrideTarget);
        EXPECT_EQ(m.ResolveBlackPointCompensation(), c.blackPointCompensation);
        EXPECT_EQ(m.mInstalled, c.installed);
    }
}

TEST_F(GCColorManipulationTest, BaseLayerHoldsTheDefaultsInBothStacks) {
    RecordingColorManipulation& m = *mManipulation;
    EXPECT_EQ(m.GetLayerCount(), 1);
    EXPECT_EQ(m.ResolveEngineType(), 1);
    // Two stacks, four kinds and two directions make 16 lookups, and source and target share the
    // same default file.
    for (const bool general : {kGeneral, kImages}) {
        for (const int32_t kind : {2, 3, 4, 8}) {
            for (const bool isSource : {true, false}) {
                SCOPED_TRACE(std::to_string(general) + " " + std::to_string(kind) + " " +
                             std::to_string(isSource));
                EXPECT_EQ(m.GetWorkingProfile(kind, isSource, general),
                          Cached(GCColorManipulation::GetDefaultProfilePath(kind)));
            }
        }
        // Kinds without an entry have no working profile.
        EXPECT_TRUE(m.GetWorkingProfile(10, true, general).IsNull());
        EXPECT_EQ(m.ResolveSettingValue(general), 0);
    }
}

TEST_F(GCColorManipulationTest, CalibratedKindsNeedTheXYZProfile) {
    RecordingColorManipulation& m = *mManipulation;
    // The queries are stored as callables so that the same four can run twice: first without an
    // XYZ profile, where each must throw, then with one, where each must return it.
    const struct {
        const char* name;
        std::function<Handle()> query;
    } queries[] = {
        {"CalGray source", [&] { return m.GetWorkingProfile(6, true, kGeneral); }},
        {"CalRGB source", [&] { return m.GetWorkingProfile(7, true, kGeneral); }},
        {"CalRGB target of images", [&] { return m.GetWorkingProfileFor(7, false, kClassImage); }},
        {"the XYZ profile", [&] { return m.GetXYZProfile(); }},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.name);
        // The error number is compared as well as the type, since the same exception class could
        // carry a different error. ADD_FAILURE catches a query that returns normally.
        try {
            q.query();
            ADD_FAILURE() << "no exception without an XYZ profile";
        } catch (const GCSimpleException& e) {
            EXPECT_EQ(e.GetErrorId(), 1200005);
        }
    }
    // Setting up the engine does not load this profile. It has to be handed over with
    // SetXYZProfile, which is why the queries above fail although the file is in the folder.
    const Handle xyz = Cached(InFolder(mFolder, GCColorManipulation::kXYZProfileFileName));
    ASSERT_EQ(xyz->GetColorKind(), 15);
    m.SetXYZProfile(xyz);
    // Even colour management switched off does not hide it: calibrated spaces always need it.
    GCColorSettingsScope scope;
    for (const auto& q : queries) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(q.query(), xyz);
    }
}

TEST_F(GCColorManipulationTest, EmptyStacksAnswerDefaultsAndIgnoreSetters) {
    RecordingColorManipulation& m = *mManipulation;
    // Removes the base layer itself, leaving both stacks empty. The second pop must leave the
    // count at 0, not take it below.
    m.PopLayer();
    EXPECT_EQ(m.GetLayerCount(), 0);
    m.PopLayer();
    // With no layer to write to, the setters must not create one. The queries then answer their
    // own fallbacks: unmanaged, no profile, intent 0 and override 2.
    m.SetCMMMode(2, kGeneral);
    m.SetWorkingProfileState(3, true, 2, kGeneral);
    m.SetBlackPointCompensation(true);
    m.SetLayerEngineType(3);
    EXPECT_EQ(m.GetLayerCount(), 0);
    EXPECT_FALSE(m.ResolveSettingFlagFor(kGeneral));
    EXPECT_TRUE(m.GetWorkingProfile(3, true, kGeneral).IsNull());
    EXPECT_EQ(m.ResolveSettingValue(kGeneral), 0);
    EXPECT_EQ(m.ResolveOverrideSource(kImages), 2);
    EXPECT_FALSE(m.ResolveBlackPointCompensation());
}

TEST_F(GCColorManipulationTest, AllColorProfilesPutAUsableDefaultFirst) {
    RecordingColorManipulation& m = *mManipulation;
    // A Lab profile is used deliberately although RGB is asked for below: system profiles are
    // passed through as the platform part delivers them.
    const Handle system = Cached(InFolder(mFolder, "Generic Ostrivo Lab.icm"));
    m.mSystemProfiles.Append(system);
    GTable<Handle> out;
    m.CollectAllColorProfiles(3, out);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out[0], Cached(InFolder(mFolder, "AdobeRGB1998.icc")));
    EXPECT_EQ(out[1], system);
    // XYZ has no default file: only the system profiles.
    m.CollectAllColorProfiles(15, out);
    // The table held two entries from the previous call. One entry now means that the call
    // replaces the contents, unlike CollectColorProfiles, which appends.
    ASSERT_EQ(out.GetCount(), 1);
    EXPECT_EQ(out[0], system);

    GString name;
    m.GetDefaultProfileName(2, name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Generic Ostrivo Gray Profile");
    // The string still holds the gray profile's name, so an empty result shows that the call
    // clears it when there is no default.
    m.GetDefaultProfileName(15, name);
    EXPECT_TRUE(name.IsEmpty());
}

// Profiles written byte by byte: the header and a description are all the folder walk reads.
std::string CColorManipulationProfileBytes(const std::string& deviceClass, const std::string& space,
                                           const std::string& description) {
    iccbytes::Header header;
    header.deviceClass = deviceClass;
    header.colorSpace = space;
    // In a device link this header field holds the output space. A "link" with "RGB " therefore
    // describes RGB to CMYK, while the other classes connect through XYZ. Signatures are four
    // characters long, hence the trailing blanks.
    header.connectionSpace = deviceClass == "link" ? "CMYK" : "XYZ ";
    return iccbytes::Build(header, {{"desc", iccbytes::TextDescription(description)}});
}

Handle ProfileFromBytes(scratch::ScratchFolder& folder, const std::string& name,
                        const std::string& deviceClass, const std::string& space,
                        const std::string& description) {
    // The file must be written before the cache is asked for it. Use a new name for each profile
    // within a test, because the cache keeps what it has read under that path.
    scratch::WriteFile(folder.Path(name),
                       CColorManipulationProfileBytes(deviceClass, space, description));
    return GCICCProfileCache::Instance()->GetProfile(GPathName(folder.Path(name).c_str()));
}

TEST_F(ColourCacheTest, DeviceLinkKeysKeepOnlyDeviceKindsAndUsableDescriptions) {
    scratch::ScratchFolder folder;
    const Handle rgb = ProfileFromBytes(folder, "rgb.icc", "mntr", "RGB ", "Screen");
    const Handle lab = ProfileFromBytes(folder, "lab.icc", "spac", "Lab ", "Lab space");
    // A default-constructed profile holds no data. It stands for a profile that is present but
    // unusable, so its kind is kept and its description stays empty.
    const Handle broken(new GCICCProfile);
    const struct {
        int32_t kind;
        GCICCProfile* profile;
        int32_t storedKind;
        const char* description;
    } cases[] = {
        {3, rgb.Get(), 3, "Screen"}, {4, nullptr, 4, ""},   {2, broken.Get(), 2, ""},
        {8, lab.Get(), 0, ""},       {6, rgb.Get(), 0, ""}, {15, nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GCDeviceLinkKey key;
        // Fills the source first so that the second call has something to overwrite. With kind 8
        // the stored 3 and "Screen" must become 0 and an empty text; a call that merely ignored
        // kind 8 would leave them standing.
        key.SetSource(3, rgb.Get());
        key.SetSource(c.kind, c.profile);
        key.SetTarget(c.kind, c.profile);
        EXPECT_EQ(key.GetSourceKind(), c.storedKind);
        EXPECT_EQ(key.GetTargetKind(), c.storedKind);
        EXPECT_EQ(GString::ToStdString(key.GetSourceDescription(), GUtf8EncodingGet()),
                  c.description);
        EXPECT_EQ(GString::ToStdString(key.GetTargetDescription(), GUtf8EncodingGet()),
                  c.description);
    }
}

TEST_F(ColourCacheTest, DeviceLinkMappingSharesItsProfiles) {
    scratch::ScratchFolder folder;
    const Handle first = ProfileFromBytes(folder, "a.icc", "link", "RGB ", "RGB to CMYK");
    const Handle second = ProfileFromBytes(folder, "b.icc", "link", "CMYK", "CMYK to CMYK");
    GCDeviceLinkMapping mapping;
    // SetLink files a profile under its two kinds alone. The key built below with null profiles
    // has no descriptions either, so it finds the same entry.
    mapping.SetLink(3, 4, first);
    mapping.SetLink(4, 4, second);
    GCDeviceLinkKey rgbToCMYK;
    rgbToCMYK.SetSource(3, nullptr);
    rgbToCMYK.SetTarget(4, nullptr);
    // Find answers with an index, or a negative number if there is no such key. This has to hold
    // before the result may be passed to ProfileAt.
    ASSERT_GE(mapping.Find(rgbToCMYK), 0);
    EXPECT_EQ(mapping.ProfileAt(mapping.Find(rgbToCMYK)), first);
    // A key tied to a profile's description is another key.
    GCDeviceLinkKey described = rgbToCMYK;
    described.SetSource(3, first.Get());
    EXPECT_LT(mapping.Find(described), 0);

    // The count is taken as a baseline because the local handle and the mapping already refer to
    // the profile. A copied mapping adds exactly one reference, and replacing the entry in the
    // copy gives that one back.
    const int32_t before = first->GetRefCount();
    {
        GCDeviceLinkMapping copy = mapping;
        EXPECT_EQ(copy.GetCount(), 2);
        EXPECT_EQ(first->GetRefCount(), before + 1);
        // Replacing in the copy leaves the original alone.
        copy.Set(rgbToCMYK, second);
        EXPECT_EQ(copy.ProfileAt(copy.Find(rgbToCMYK)), second);
        EXPECT_EQ(mapping.ProfileAt(mapping.Find(rgbToCMYK)), first);
        EXPECT_EQ(first->GetRefCount(), before);
    }
    {
        // Assignment drops what the mapping held before.
        GCDeviceLinkMapping assigned;
        // This entry, gray to CMYK, does not occur in the source mapping. After the assignment the
        // count must be 2, not 3, and the key must be gone.
        assigned.SetLink(2, 4, second);
        assigned = mapping;
        EXPECT_EQ(assigned.GetCount(), 2);
        GCDeviceLinkKey grayToCMYK;
        grayToCMYK.SetSource(2, nullptr);
        grayToCMYK.SetTarget(4, nullptr);
        EXPECT_LT(assigned.Find(grayToCMYK), 0);
        EXPECT_EQ(assigned.ProfileAt(assigned.Find(rgbToCMYK)), first);
    }
    mapping.Clear();
    EXPECT_EQ(mapping.GetCount(), 0);
    EXPECT_LT(mapping.Find(rgbToCMYK), 0);
}

// A small ICC folder of the test's own: which files a listing takes.
class GCColorManipulationFolderTest : public ColourCacheTest {
protected:
    void SetUp() override {
        ColourCacheTest::SetUp();
        // The subfolders must exist before the files are written into them.
        for (const char* sub : {"links", ".hidden"})
            ::mkdir(mRoot.Path(sub).c_str(), 0700);
        Write("screen.icc", "mntr", "RGB ", "Screen");
        Write("print.icc", "prtr", "CMYK", "Press");
        Write("links/rgb-to-cmyk.icc", "link", "RGB ", "Link");
        Write("links/cmyk-to-cmyk.icc", "link", "CMYK", "CMYK link");
        // Has the RGB colour space but the named-colour class, so a listing that looked at the
        // space alone would wrongly include it for kind 3.
        Write("named.icc", "nmcl", "RGB ", "Spot colours");
        Write(".hidden.icc", "mntr", "RGB ", "Hidden file");
        Write(".hidden/inside.icc", "mntr", "RGB ", "In a hidden folder");
        scratch::WriteFile(mRoot.Path("notes.txt"), "not a profile");
        // 60 bytes cannot hold the 128-byte header of an ICC profile. The extension is right, so
        // the file must be turned down by its contents.
        scratch::WriteFile(mRoot.Path("short.icc"), std::string(60, 'x'));
        // Comes last so that the folder is complete before an engine object can look into it.
        mRedirect.emplace(GPathName(mRoot.Path().c_str()));
    }
    void TearDown() override {
        mRedirect.reset();
        ColourCacheTest::TearDown();
    }

    void Write(const std::string& name, const std::string& deviceClass, const std::string& space,
               const std::string& description) {
        scratch::WriteFile(mRoot.Path(name),
                           CColorManipulationProfileBytes(deviceClass, space, description));
    }
    GPathName PathOf(const std::string& name) const { return GPathName(mRoot.Path(name).c_str()); }
    // Returns bare file names in listing order: "links/rgb-to-cmyk.icc" appears as
    // "rgb-to-cmyk.icc". Comparisons with the result are therefore sensitive to order.
    static std::vector<std::string> FileNames(const GTable<Handle>& profiles) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < profiles.GetCount(); ++i)
            names.push_back(
                GString::ToStdString(profiles[i]->GetPathName().GetFileName(), GUtf8EncodingGet()));
        return names;
    }

    scratch::ScratchFolder mRoot;
    std::optional<ICCFolderRedirect> mRedirect;
};

TEST_F(GCColorManipulationFolderTest, ListingsTakeProfilesOfTheKindAndClass) {
    RecordingColorManipulation m;
    // Device links are listed under their source space: the RGB to CMYK link shows up for 3 and
    // not for 4. Ordinary listings leave links out, so kind 4 gives print.icc alone.
    const struct {
        int32_t kind;
        bool deviceLinksOnly;
        std::vector<std::string> files;
    } cases[] = {
        {3, false, {"screen.icc"}},
        {4, false, {"print.icc"}},
        {3, true, {"rgb-to-cmyk.icc"}},
        {4, true, {"cmyk-to-cmyk.icc"}},
        {2, false, {}},
        {8, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.deviceLinksOnly ? " links" : " profiles"));
        GTable<Handle> out;
        if (c.deviceLinksOnly)
            m.CollectDeviceLinks(c.kind, out);
        else
            m.CollectColorProfiles(c.kind, out);
        EXPECT_EQ(FileNames(out), c.files);
    }
    // The table is appended to.
    GTable<Handle> out;
    m.CollectColorProfiles(3, out);
    // Finds the same file as the call before it. The expected double entry shows that duplicates
    // are kept, so a caller that wants a fresh list must empty the table first.
    m.CollectProfiles(3, out, false);
    EXPECT_EQ(FileNames(out), (std::vector<std::string>{"screen.icc", "screen.icc"}));
}

// The clock of the idle-time test: it moves only when the test moves it.
double gIdleNow = 0.0;
// A plain function, because the idle-time manager is given its clock as a function address; the
// time itself has to live outside it.
double IdleNow() {
    return gIdleNow;
}

class IdleClockScope {
public:
    // Declare this before the engine object in a test. The engine registers its folder reader with
    // the manager when it is constructed, and reverse destruction then removes the engine while
    // this manager still exists.
    IdleClockScope() { GIdleTimeManagerCreate(&IdleNow); }
    // Puts a manager with the default clock in place, so later tests do not depend on the manual
    // one.
    ~IdleClockScope() { GIdleTimeManagerCreate(); }
    IdleClockScope(const IdleClockScope&) = delete;
    IdleClockScope& operator=(const IdleClockScope&) = delete;

    void Tick() {
        // The clock moves before the message goes out, so that handlers already see the new time.
        // The value is not reset between tests and simply continues from where the last one left
        // it.
        gIdleNow += 1.0;
        GSignal<GEmptyMessage>::Get(GIdleTimeManager::kIdleMessageId)->Send(GEmptyMessage());
    }
};

TEST_F(GCColorManipulationFolderTest, IdleTimeReadsTheFolderIntoTheCache) {
    IdleClockScope idle;
    RecordingColorManipulation m;
    // The reader registers itself during construction, without a listing or other call to start
    // it.
    ASSERT_TRUE(m.IsFolderCheckerAlive());
    ASSERT_EQ(GetIdleTimeManager()->GetClientCount(), 1);
    // Nothing is read before the idle time comes.
    ::unlink(mRoot.Path("print.icc").c_str());
    // A reader that needs several ticks gets them, but at most 20, so one that never signs off
    // fails the next check instead of hanging the test.
    for (int i = 0; i < 20 && GetIdleTimeManager()->GetClientCount() > 0; ++i)
        idle.Tick();
    EXPECT_EQ(GetIdleTimeManager()->GetClientCount(), 0) << "the reader never finished";
    // Deleted now, the files read at idle time are still valid profiles in the cache; the
    // hidden one was never read.
    for (const char* name : {"screen.icc", "links/rgb-to-cmyk.icc", "named.icc", ".hidden.icc"})
        ::unlink(mRoot.Path(name).c_str());
    // The files no longer exist, so a valid profile can come only from the cache. named.icc is
    // among them: the reader does not filter by class as the listings do.
    EXPECT_TRUE(Cached(PathOf("screen.icc"))->IsValid());
    EXPECT_TRUE(Cached(PathOf("links/rgb-to-cmyk.icc"))->IsValid());
    EXPECT_TRUE(Cached(PathOf("named.icc"))->IsValid());
    // This file was removed before the first tick. Had the reader run during construction, the
    // profile would be in the cache and valid.
    EXPECT_FALSE(Cached(PathOf("print.icc"))->IsValid());
    EXPECT_FALSE(Cached(PathOf(".hidden.icc"))->IsValid());
}

TEST_F(GCColorManipulationFolderTest, AListingEndsTheIdleReader) {
    IdleClockScope idle;
    RecordingColorManipulation m;
    ASSERT_EQ(GetIdleTimeManager()->GetClientCount(), 1);
    GTable<Handle> out;
    m.CollectColorProfiles(3, out);
    EXPECT_FALSE(m.IsFolderCheckerAlive());
    EXPECT_EQ(GetIdleTimeManager()->GetClientCount(), 0);
    // No expectation follows: the message must simply be delivered without trouble after the
    // reader has been removed.
    idle.Tick();
}

TEST_F(ColourCacheTest, NoIdleReaderWithoutAnICCFolder) {
    // "missing" is never created inside the scratch folder, so the registered path leads nowhere.
    // The declaration order makes the engine object go first, then the clock, the redirect and the
    // folder.
    scratch::ScratchFolder root;
    ICCFolderRedirect redirect(GPathName(root.Path("missing").c_str()));
    IdleClockScope idle;
    RecordingColorManipulation m;
    EXPECT_FALSE(m.IsFolderCheckerAlive());
    EXPECT_EQ(GetIdleTimeManager()->GetClientCount(), 0);
    // Without default files the base layer has no working profiles, and says nothing of it.
    EXPECT_TRUE(m.GetWorkingProfile(3, true, kGeneral).IsNull());
    GTable<Handle> out;
    m.CollectColorProfiles(3, out);
    EXPECT_EQ(out.GetCount(), 0);
}

TEST_F(GCColorManipulationTest, DeviceLinksResolvePerStackAndHideUnderOffSwitches) {
    scratch::ScratchFolder folder;
    const Handle link = ProfileFromBytes(folder, "link.icc", "link", "RGB ", "RGB to CMYK");
    const Handle other = ProfileFromBytes(folder, "other.icc", "link", "RGB ", "Other");
    // Null profiles give a key made of kinds alone, 3 to 4, which matches whatever profile is
    // filed under it.
    GCDeviceLinkKey key;
    key.SetSource(3, nullptr);
    key.SetTarget(4, nullptr);
    struct Case {
        const char* name;
        std::function<void(RecordingColorManipulation&)> arrange;
        Handle general;
        Handle images;
    };
    const Case cases[] = {
        {"none set", [](RecordingColorManipulation&) {}, Handle(), Handle()},
        {"a record starts not set",
         [&](RecordingColorManipulation& m) { m.SetDeviceLinkProfile(key, link, kGeneral); },
         Handle(), Handle()},
        {"state 1 in the general stack",
         [&](RecordingColorManipulation& m) {
             m.SetDeviceLinkProfile(key, link, kGeneral);
             m.SetDeviceLinkState(key, 1, kGeneral);
         },
         link, Handle()},
        {"state without a record does nothing",
         [&](RecordingColorManipulation& m) {
             // The state is set before there is a record, so it is lost, and the record added
             // afterwards starts as not set. Callers must set the profile first and the state
             // second.
             m.SetDeviceLinkState(key, 1, kImages);
             m.SetDeviceLinkProfile(key, link, kImages);
         },
         Handle(), Handle()},
        {"state 2 above hides the link below",
         [&](RecordingColorManipulation& m) {
             m.SetDeviceLinkProfile(key, link, kImages);
             m.SetDeviceLinkState(key, 1, kImages);
             m.PushLayer();
             // The upper record holds a different link, so the result would also reveal a search
             // that wrongly used it: null is expected, neither link nor other.
             m.SetDeviceLinkProfile(key, other, kImages);
             m.SetDeviceLinkState(key, 2, kImages);
         },
         Handle(), Handle()},
        {"a layer without a record defers",
         [&](RecordingColorManipulation& m) {
             m.SetDeviceLinkProfile(key, link, kImages);
             m.SetDeviceLinkState(key, 1, kImages);
             m.PushLayer();
         },
         Handle(), link},
        {"colour management off hides it",
         [&](RecordingColorManipulation& m) {
             m.SetDeviceLinkProfile(key, link, kGeneral);
             m.SetDeviceLinkState(key, 1, kGeneral);
             m.PushLayer();
             m.SetCMMMode(2, kGeneral);
         },
         Handle(), Handle()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingColorManipulation m;
        // The arrangement works in a layer above the base. The object is local to the loop and not
        // the process-wide one, so no records carry over between cases.
        m.PushLayer();
        c.arrange(m);
        EXPECT_EQ(m.GetDeviceLinkProfile(key, kClassText), c.general);
        EXPECT_EQ(m.GetDeviceLinkProfile(key, kClassImage), c.images);
    }
}

TEST(GCColorManipulationInstanceTest, SetInstanceReplacesAndScopesFollowTheInstance) {
    // Depends on earlier tests having removed their instance, as the fixture does in TearDown. No
    // fixture is used here, so no profile cache is created, and the missing folder below leaves
    // the base layer without files to load.
    EXPECT_EQ(GCColorManipulation::Instance(), nullptr);
    // A scope without an instance does nothing.
    { GCColorSettingsScope scope; }
    scratch::ScratchFolder root;
    ICCFolderRedirect redirect(GPathName(root.Path("missing").c_str()));
    auto* first = new RecordingColorManipulation;
    GCColorManipulation::SetInstance(first);
    EXPECT_EQ(GCColorManipulation::Instance(), first);
    {
        GCColorSettingsScope scope;
        // A scope is one extra layer on both stacks: the count goes from 1 to 2 and back to 1 when
        // the block ends, and the images stack is switched off meanwhile.
        EXPECT_EQ(first->GetLayerCount(), 2);
        EXPECT_FALSE(first->ResolveSettingFlag(kClassImage));
    }
    EXPECT_EQ(first->GetLayerCount(), 1);
    EXPECT_TRUE(first->ResolveSettingFlag(kClassImage));
    // Installing the installed object again keeps it alive.
    GCColorManipulation::SetInstance(first);
    EXPECT_EQ(GCColorManipulation::Instance()->GetLayerCount(), 1);
    GCColorManipulation::SetInstance(new RecordingColorManipulation);
    // Only the address of first is compared, since the object was given up on replacement. The new
    // object was allocated while first was still installed, so the two addresses cannot coincide.
    EXPECT_NE(GCColorManipulation::Instance(), first);
    // Null removes the current object and leaves none behind, which is the state the next test
    // expects to find.
    GCColorManipulation::SetInstance(nullptr);
    EXPECT_EQ(GCColorManipulation::Instance(), nullptr);
}

} // namespace

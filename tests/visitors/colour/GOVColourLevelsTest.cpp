// Colour-management settings and their levels over a run list: what a later action on the same
// page converts with, checked against Little CMS's transicc over the same profiles, and how deep
// the settings stacks are while and after the pages run.
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "model/GODocument.h"
#include "tests/TestTools.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/colour/ColourRunFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govcolourlevelstest {

using colourrunfixture::ColourProbe;
using colourrunfixture::ProbeResult;
using objectcolourtest::ProfileAt;
using objectcolourtest::ToolSpace;
using objectcolourtest::Transicc;

const std::string kISOCoated = objectcolourtest::kCMYKProfile;
const std::string kOtherCMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
const std::string kSRGB = objectcolourtest::kRGBProfile;
const std::string kAdobeRGB = objectcolourtest::kOtherRGBProfile;

class ColourLevelsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("transicc", pikepdffixtures::kPython);
        for (const std::string& path : {kISOCoated, kOtherCMYK, kSRGB, kAdobeRGB})
            QZV_NEED(!objectcolourtest::ReadFileBytes(path).empty(), path);
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_colour_level_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
        mDocument = std::make_unique<GODocument>(
            pikepdffixtures::PathOf(Folder()->Path("two-pages.pdf")));
        mStartLevels = GCColorManipulation::Instance()->GetLayerCount();
    }
    void TearDown() override {
        mDocument.reset();
        RunListTest::TearDown();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }

    // Colour management on for other objects (and images unless told), sRGB as RGB source, the
    // CMYK profile as target, the intent given.
    static std::unique_ptr<GOVChangeColorManagement> Settings(const std::string& cmykTarget,
                                                              int32_t intent) {
        auto settings = std::make_unique<GOVChangeColorManagement>();
        settings->SetModeForRole(1, GOVChangeColorManagement::kSetObjects);
        settings->SetRenderingIntent(intent, GOVChangeColorManagement::kSetObjects);
        settings->SetSourceDeviceRGB(ProfileAt(kSRGB), GOVChangeColorManagement::kProfileSetObjects);
        settings->SetTargetDeviceCMYK(ProfileAt(cmykTarget),
                                      GOVChangeColorManagement::kProfileSetObjects);
        return settings;
    }

    // Runs the actions page by page; the probes' results in run order.
    void Run(const std::vector<const GOVisitorBase*>& actions) {
        runlistfixture::Entries entries;
        runlistfixture::Expand(actions, entries);
        colourrunfixture::RunPageByPage(entries, *mDocument);
    }

    // transicc's answer for the probe's colour, intent in our numbering (1 perceptual, 2
    // saturation, 3 relative, 4 absolute).
    static std::vector<double> Expected(const std::string& rgb, const std::string& cmyk,
                                        int32_t intent, bool blackPoint) {
        static const int kToolIntent[] = {1, 0, 2, 1, 3};
        const auto out = Transicc(rgb, ToolSpace::kRGB, cmyk, ToolSpace::kCMYK,
                                  kToolIntent[intent], blackPoint, {{0.8, 0.3, 0.1}});
        return out.empty() ? std::vector<double>() : out[0];
    }
    static void ExpectColour(const ProbeResult& result, const std::vector<double>& expected) {
        ASSERT_EQ(expected.size(), 4u) << "transicc";
        ASSERT_EQ(result.error, 0);
        ASSERT_EQ(result.cmyk.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(result.cmyk[i], expected[i], 1.0 / 255) << "component " << i;
    }

    std::unique_ptr<GODocument> mDocument;
    int32_t mStartLevels = 0;
    std::shared_ptr<std::vector<ProbeResult>> mResults =
        std::make_shared<std::vector<ProbeResult>>();
};

// Without push and pop the settings hold for the later action on each page and vanish when the
// page ends; a second page gets them again from its own level.
TEST_F(ColourLevelsTest, SettingsHoldForLaterActionsOfThePageAndGoWithIt) {
    struct Case {
        const char* profile;
        int32_t intent;
    };
    const Case cases[] = {{"iso", 3}, {"iso", 1}, {"other", 3}, {"other", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " intent " + std::to_string(c.intent));
        const std::string& cmyk = std::string(c.profile) == "iso" ? kISOCoated : kOtherCMYK;
        mResults->clear();
        const auto settings = Settings(cmyk, c.intent);
        const ColourProbe probe(mResults, 0);
        Run({settings.get(), &probe});
        ASSERT_EQ(mResults->size(), 2u);
        for (const ProbeResult& result : *mResults) {
            EXPECT_EQ(result.levels, mStartLevels + 1);
            EXPECT_TRUE(result.managed);
            EXPECT_EQ(result.intent, c.intent);
            ExpectColour(result, Expected(kSRGB, cmyk, c.intent, false));
        }
        EXPECT_EQ(GCColorManipulation::Instance()->GetLayerCount(), mStartLevels);
    }
}

// Push, settings, X, pop, Y: X converts with the inner settings, Y with the outer ones again.
TEST_F(ColourLevelsTest, PushAndPopScopeTheInnerSettings) {
    const auto outer = Settings(kISOCoated, 3);
    const auto inner = Settings(kOtherCMYK, 1);
    const GOVPushCMMLevel push;
    const GOVPopCMMLevel pop;
    const ColourProbe inside(mResults, 0);
    const ColourProbe after(mResults, 0);
    Run({outer.get(), &push, inner.get(), &inside, &pop, &after});
    ASSERT_EQ(mResults->size(), 4u);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const ProbeResult& in = (*mResults)[size_t(2 * page)];
        const ProbeResult& out = (*mResults)[size_t(2 * page + 1)];
        EXPECT_EQ(in.levels, mStartLevels + 3);
        EXPECT_EQ(out.levels, mStartLevels + 2);
        ExpectColour(in, Expected(kSRGB, kOtherCMYK, 1, false));
        ExpectColour(out, Expected(kSRGB, kISOCoated, 3, false));
    }
    EXPECT_EQ(GCColorManipulation::Instance()->GetLayerCount(), mStartLevels);
}

// The depth of the stacks: a pop without a push on the page removes nothing that was there when
// the page began; a push without a pop is undone when the page ends, on every page.
TEST_F(ColourLevelsTest, PopsNeverGoBelowThePageStartAndPushesEndWithThePage) {
    struct Case {
        const char* name;
        std::vector<int> list;  // 0 settings, 1 push, 2 pop, 3 probe
        std::vector<int> probeDepths;
    };
    const Case cases[] = {
        {"pop alone", {2, 3}, {0}},
        {"settings then pop", {0, 2, 3}, {1}},
        {"push without pop", {1, 3}, {1}},
        {"settings, push, push, pop", {0, 1, 1, 2, 3}, {2}},
        {"two pops after one push", {1, 2, 2, 3}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mResults->clear();
        std::vector<std::unique_ptr<GOVisitorBase>> owned;
        std::vector<const GOVisitorBase*> actions;
        for (int kind : c.list) {
            if (kind == 0)
                owned.push_back(Settings(kISOCoated, 3));
            else if (kind == 1)
                owned.push_back(std::make_unique<GOVPushCMMLevel>());
            else if (kind == 2)
                owned.push_back(std::make_unique<GOVPopCMMLevel>());
            else
                owned.push_back(std::make_unique<ColourProbe>(mResults, 0));
            actions.push_back(owned.back().get());
        }
        Run(actions);
        ASSERT_EQ(mResults->size(), 2 * c.probeDepths.size());
        for (size_t i = 0; i < mResults->size(); ++i)
            EXPECT_EQ((*mResults)[i].levels, mStartLevels + c.probeDepths[i % c.probeDepths.size()])
                << "probe " << i;
        EXPECT_EQ(GCColorManipulation::Instance()->GetLayerCount(), mStartLevels);
    }
}

// "(None)" forbids a profile for its kind and role, so the managed conversion finds no CMYK
// target; "(Default)" asks the level below, whose profile then serves.
TEST_F(ColourLevelsTest, NoneForbidsAProfileWhereDefaultInherits) {
    const auto outer = Settings(kISOCoated, 3);
    const GOVPushCMMLevel push;
    GOVChangeColorManagement none;
    NamedColorSpace forbidden;
    forbidden.SetName(GString(NamedColorSpace::kNoneName));
    forbidden.SetRole(NamedColorSpace::kRoleTarget);
    forbidden.SetKind(GCICCProfile::kKindCMYK);
    none.SetSetting(GBuffer("TargetDeviceCMYK"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<NamedColorSpace>(forbidden)));
    none.LoadSettings();
    GOVChangeColorManagement inherit;
    const ColourProbe probe(mResults, 0);
    const GOVPopCMMLevel pop;
    Run({outer.get(), &push, &none, &probe, &pop, &push, &inherit, &probe, &pop});
    ASSERT_EQ(mResults->size(), 4u);
    EXPECT_EQ((*mResults)[0].error, kGONoCMYKProfile);
    ExpectColour((*mResults)[1], Expected(kSRGB, kISOCoated, 3, false));
}

// AllObjectsSame makes images follow the objects' settings whatever the images' own say; without
// it they follow their own. SameAsSource makes the source choices the targets too.
TEST_F(ColourLevelsTest, ImagesFollowTheObjectsOnlyWhenAllObjectsAreSame) {
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same);
        mResults->clear();
        auto settings = Settings(kISOCoated, 3);
        settings->SetAllObjectsSame(same);
        settings->SetModeForRole(1, GOVChangeColorManagement::kSetImages);
        settings->SetRenderingIntent(1, GOVChangeColorManagement::kSetImages);
        settings->SetSourceDeviceRGB(ProfileAt(kAdobeRGB),
                                     GOVChangeColorManagement::kProfileSetImages);
        settings->SetTargetDeviceCMYK(ProfileAt(kOtherCMYK),
                                      GOVChangeColorManagement::kProfileSetImages);
        const ColourProbe image(mResults, GCColorManipulation::kObjectClassImage);
        Run({settings.get(), &image});
        ASSERT_EQ(mResults->size(), 2u);
        if (same)
            ExpectColour((*mResults)[0], Expected(kSRGB, kISOCoated, 3, false));
        else
            ExpectColour((*mResults)[0], Expected(kAdobeRGB, kOtherCMYK, 1, false));
    }
}

TEST_F(ColourLevelsTest, SameAsSourceWritesTheSourcesAsTargets) {
    auto settings = Settings(kOtherCMYK, 3);
    settings->SetSourceDeviceCMYK(ProfileAt(kISOCoated),
                                  GOVChangeColorManagement::kProfileSetObjects);
    settings->SetSameAsSource(true, GOVChangeColorManagement::kSetObjects);
    const ColourProbe probe(mResults, 0);
    Run({settings.get(), &probe});
    ASSERT_EQ(mResults->size(), 2u);
    ExpectColour((*mResults)[0], Expected(kSRGB, kISOCoated, 3, false));
}

// Little CMS as engine with black-point compensation: the later conversion compensates.
TEST_F(ColourLevelsTest, BlackPointCompensationGoesWithTheEngine) {
    auto settings = Settings(kISOCoated, 3);
    settings->SetEngineType(3);
    settings->SetUseBlackPointCompensation(true);
    const ColourProbe probe(mResults, 0);
    Run({settings.get(), &probe});
    ASSERT_EQ(mResults->size(), 2u);
    ExpectColour((*mResults)[0], Expected(kSRGB, kISOCoated, 3, true));
    EXPECT_FALSE(GCColorManipulation::Instance()->ResolveBlackPointCompensation());
}

} // namespace govcolourlevelstest

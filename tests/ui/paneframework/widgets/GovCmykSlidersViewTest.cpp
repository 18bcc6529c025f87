/*
 * The tests check how CMYK colours become RGB for the screen, and that the slider view passes its
 * values on and signals a change made at a slider. One set of sample colours goes through the
 * conversion twice, without colour management against the plain device formula and with it against
 * transicc using the same profiles. The colour module is started before each test and ended after
 * it.
 */
#include "ui/paneframework/widgets/GovCmykSlidersView.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"
#include "tests/TestTools.h"
#include "tests/graphics/colour/cmm/CmmTestProfiles.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/widgets/GQUIColoredSlider.h"
#include "ui/paneframework/widgets/GQUIDoubleSpinBoxWithLineEdit.h"

#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govcmykslidersviewtest {

// Cyan, magenta, yellow and black as fractions from 0 to 1. In {1, 1, 1, 1} colour plus black
// makes 2, which the device formula has to limit to 1.
const std::vector<std::vector<double>> kColours = {
    {0, 0, 0, 0},         {1, 0, 0, 0},     {0, 1, 0, 0}, {0, 0, 1, 0},        {0, 0, 0, 1},
    {0.2, 0.3, 0.4, 0.1}, {0.6, 0, 0.2, 0}, {1, 1, 1, 1}, {0.5, 0.5, 0, 0.25},
};

std::vector<double> Displayed(const std::vector<double>& cmyk) {
    // No channel can be -1, so one that the conversion leaves unwritten shows up as a wrong value.
    double rgb[3] = {-1, -1, -1};
    ConvertCMYKForDisplay(cmyk.data(), rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

class GovCmykSlidersViewTest : public panetest::PaneModuleTest {
protected:
    void SetUp() override { ASSERT_TRUE(ColorManipulationModuleInit()); }
    void TearDown() override { ColorManipulationModuleTerm(); }
};

TEST_F(GovCmykSlidersViewTest, WithoutColourManagementTheDeviceFormulaShows) {
    GCColorSettingsScope withoutManagement;
    ASSERT_FALSE(GCColorManipulation::Instance()->ResolveSettingFlagFor(true));
    for (const auto& cmyk : kColours) {
        SCOPED_TRACE(::testing::PrintToString(cmyk));
        const std::vector<double> rgb = Displayed(cmyk);
        // For {0.2, 0.3, 0.4, 0.1} this expects 0.7, 0.6 and 0.5.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rgb[size_t(i)], 1.0 - std::min(1.0, cmyk[size_t(i)] + cmyk[3]), 1e-12);
    }
}

// The colour settings' CMYK source and RGB target profiles, as transicc converts with them.
TEST_F(GovCmykSlidersViewTest, WithColourManagementTheSettingsProfilesConvert) {
    QZV_NEED_TOOLS("transicc");
    GCColorManipulation* settings = GCColorManipulation::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->ResolveSettingFlagFor(true));
    const GSharedObject<GCICCProfile> source = settings->GetWorkingProfile(4, true, true);
    const GSharedObject<GCICCProfile> target = settings->GetWorkingProfile(3, false, true);
    ASSERT_FALSE(source.IsNull());
    ASSERT_FALSE(target.IsNull());
    const std::string sourcePath =
        GString::ToStdString(source->GetPathName().GetString(), GUtf8EncodingGet());
    const std::string targetPath =
        GString::ToStdString(target->GetPathName().GetString(), GUtf8EncodingGet());
    std::vector<std::vector<double>> toolInput;
    // transicc takes ink amounts in percent, so 0.25 goes in as 25.
    for (const auto& cmyk : kColours) {
        toolInput.push_back({});
        for (double v : cmyk)
            toolInput.back().push_back(v * 100);
    }
    const int intent = std::max(0, settings->ResolveSettingValue(true));
    std::vector<double> tool =
        cmmtest::Transicc("-i" + cmmtest::Quoted(sourcePath) + " -o" + cmmtest::Quoted(targetPath),
                          intent, false, toolInput);
    // This has to end the test, because the loop below reads tool[3 * c + i] unchecked: nine
    // colours need 27 values, the last at index 26.
    ASSERT_EQ(tool.size(), kColours.size() * 3);
    // transicc does not clip colours outside the RGB gamut; the screen gets them clipped.
    for (double& v : tool)
        v = std::min(255.0, std::max(0.0, v));
    // Guards against a pass that proves nothing: at least one channel has to be more than 0.05, or
    // 12.75 of 255, away from the device formula, far beyond the tolerance of 1.
    bool differsFromDevice = false;
    for (size_t c = 0; c < kColours.size(); ++c) {
        SCOPED_TRACE(::testing::PrintToString(kColours[c]));
        const std::vector<double> rgb = Displayed(kColours[c]);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(rgb[i] * 255, tool[3 * c + i], 1.0) << "channel " << i;
            differsFromDevice |=
                std::abs(rgb[i] - (1.0 - std::min(1.0, kColours[c][i] + kColours[c][3]))) > 0.05;
        }
    }
    EXPECT_TRUE(differsFromDevice);
}

TEST_F(GovCmykSlidersViewTest, ViewForwardsToItsGridAndAnnouncesUserChanges) {
    GovCmykSlidersView view(nullptr);
    // SIGNAL matches the signature as text at run time, so a renamed signal would still compile
    // and leave the spy empty.
    QSignalSpy spy(&view, SIGNAL(ValueChanged()));
    // Four different values, so that swapped channels would be noticed.
    view.SetCMYK(0.1, 0.2, 0.3, 0.4);
    double c = 0;
    double m = 0;
    double y = 0;
    double k = 0;
    view.GetCMYK(c, m, y, k);
    EXPECT_DOUBLE_EQ(y, 0.3);
    EXPECT_EQ(spy.count(), 0);
    auto* black = view.findChild<GQUIColoredSlider*>(QStringLiteral("blackSlider"));
    ASSERT_NE(black, nullptr);
    // Moving the child slider counts as a user change and is announced, while SetCMYK above has to
    // stay silent.
    black->SetValue(0.9);
    EXPECT_EQ(spy.count(), 1);
    view.GetCMYK(c, m, y, k);
    EXPECT_DOUBLE_EQ(k, 0.9);
    // The flags follow the order cyan, magenta, yellow, black, and true disables.
    view.SetSlidersDisabled(false, true, false, false);
    EXPECT_FALSE(view.findChild<GQUIColoredSlider*>(QStringLiteral("magentaSlider"))->isEnabled());
}

} // namespace govcmykslidersviewtest

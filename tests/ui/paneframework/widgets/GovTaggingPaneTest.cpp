#include "ui/paneframework/widgets/GovTaggingPane.h"

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "tests/TestTools.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govtaggingpanetest {

using ProfileHandle = GovTaggingPane::ProfileHandle;

ProfileHandle ProfileFile(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
}

// The ICCBased space the space map makes for the profile, as the object factory answers it.
GOColorSpaceResource* ICCSpaceOf(const ProfileHandle& profile) {
    GAArray array;
    MakeICCSpaceFromProfile(array, profile, 0);
    return array.IsValid() ? GOObjectFactory::Instance()->GetColorSpaceResource(array, true)
                           : nullptr;
}

// The user picks the entry of the text in the chooser's popup.
bool ChooseText(GovTaggingPane& pane, const QString& text) {
    QComboBox* popup = pane.GetChooser()->GetPopup();
    const int index = popup->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    popup->setCurrentIndex(index);
    return true;
}

class GovTaggingPaneTest : public panetest::PaneModuleTest {
protected:
    void SetUp() override { QZV_NEED_TOOLS("exiftool"); }
};

TEST_F(GovTaggingPaneTest, LabelAndChooserOnOneLine) {
    GovTaggingPane pane(GCICCProfile::kKindGray, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("ICC Profile:"));
    EXPECT_TRUE(pane.GetChooser()->GetFlag()) << "None is offered";
    EXPECT_TRUE(pane.GetProfile().IsNull());
    const GTable<ProfileHandle>& listed = pane.GetChooser()->GetProfiles();
    for (int32_t i = 0; i < listed.GetCount(); ++i) {
        if (!listed[i].IsNull()) {
            EXPECT_EQ(listed[i]->GetColorKind(), GCICCProfile::kKindGray);
        }
    }
}

// A usable profile is announced once and answered; None afterwards is announced again and
// answers no profile.
TEST_F(GovTaggingPaneTest, ChoosingAProfileAndThenNone) {
    const QString srgb =
        QString::fromStdString(icctest::ExifField(icctest::kSRGB, "ProfileDescription"));
    ASSERT_EQ(srgb, QStringLiteral("sRGB"));
    GovTaggingPane pane(GCICCProfile::kKindRGB, nullptr);
    QSignalSpy changes(&pane, &GovTaggingPane::ValueChanged);
    ASSERT_TRUE(ChooseText(pane, srgb));
    EXPECT_EQ(changes.count(), 1);
    ASSERT_FALSE(pane.GetProfile().IsNull());
    EXPECT_EQ(QStringFromGString(pane.GetProfile()->GetName()), srgb);
    ASSERT_TRUE(ChooseText(pane, QStringLiteral("None")));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(pane.GetProfile().IsNull());
}

// A choice that gives no usable profile (a profile name nothing on the machine answers) shows
// the alert, announces nothing and keeps the chosen profile.
TEST_F(GovTaggingPaneTest, AMissingProfileIsRefusedWithTheAlert) {
    GovTaggingPane pane(GCICCProfile::kKindRGB, nullptr);
    ASSERT_TRUE(ChooseText(pane, QStringLiteral("sRGB")));
    const ProfileHandle chosen = pane.GetProfile();
    ASSERT_FALSE(chosen.IsNull());
    GTable<GString> names;
    names.Append(GString("Nowhere One"));
    names.Append(GString("Nowhere Two"));
    pane.GetChooser()->SetProfileNames(names);
    QSignalSpy changes(&pane, &GovTaggingPane::ValueChanged);
    uitest::ScopedScriptedUserMessage messages;
    messages->Expect("ShowError", 0);
    ASSERT_TRUE(ChooseText(pane, QStringLiteral("Nowhere Two")));
    ASSERT_EQ(messages->Requests().size(), 1u);
    EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Error ICC profile"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(pane.GetProfile() == chosen);
}

// An ICCBased RGB space shows its profile and limits the chooser to RGB profiles, without a
// signal and without changing the chosen profile.
TEST_F(GovTaggingPaneTest, ShowSpaceProfileShowsAndLimitsButAnnouncesNothing) {
    const ProfileHandle srgb = ProfileFile(icctest::kSRGB);
    ASSERT_FALSE(srgb.IsNull());
    GOColorSpaceResource* space = ICCSpaceOf(srgb);
    ASSERT_NE(space, nullptr);
    GovTaggingPane pane(GCICCProfile::kKindCMYK, nullptr);
    QSignalSpy changes(&pane, &GovTaggingPane::ValueChanged);
    pane.ShowSpaceProfile(space);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(pane.GetProfile().IsNull());
    EXPECT_EQ(pane.GetChooser()->GetSelectionMode(), GovSelectICCProfilePane::kModeProfile);
    EXPECT_EQ(pane.GetChooser()->GetPopup()->currentText(), QStringLiteral("sRGB"));
    int32_t listed = 0;
    const GTable<ProfileHandle>& offered = pane.GetChooser()->GetProfiles();
    for (int32_t i = 0; i < offered.GetCount(); ++i) {
        const ProfileHandle& profile = offered[i];
        if (profile.IsNull())
            continue;
        ++listed;
        EXPECT_EQ(profile->GetColorKind(), GCICCProfile::kKindRGB)
            << QStringFromGString(profile->GetName()).toStdString();
    }
    EXPECT_GT(listed, 0);
    // No space clears the chooser.
    pane.ShowSpaceProfile(nullptr);
    EXPECT_EQ(pane.GetChooser()->GetSelectionMode(), GovSelectICCProfilePane::kModeNone);
    EXPECT_EQ(changes.count(), 0);
}

} // namespace govtaggingpanetest

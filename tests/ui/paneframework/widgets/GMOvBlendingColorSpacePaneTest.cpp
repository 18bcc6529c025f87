/*
 * Drives a blending colour space pane through its two combo boxes, the choice box and the tagging
 * pane's profile popup, and checks which spaces it announces and how the boxes and the enabled
 * state follow. A recorder connected after construction stores each announced space, so a test can
 * compare the count before and after a step as well as the last space. User-style changes are
 * expected to announce once, while setting a space from code must stay silent. Expected profile
 * data comes from the profile file itself, through its header bytes and exiftool.
 */
#include "ui/paneframework/widgets/GMOvBlendingColorSpacePane.h"

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "tests/TestTools.h"
#include "tests/ui/IccPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/paneframework/widgets/GovTaggingPane.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QStringList>
#include <QVBoxLayout>

#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovblendingcolorspacepanetest {

// Has to equal the pane's entry character for character, since entries are found and compared by
// their full text. The table in CalibratedAndNoneChoices spells the same words again as a char
// literal, so both change together.
const QString kNoneText = QStringLiteral("None (inherited from the parent group, page, or device)");

QStringList EntriesOf(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Every announcement's space, in order.
class Announcements {
public:
    // The lambda holds this object's address and the connection names no context object, so it
    // lasts as long as the pane. The recorder must therefore stay where it is while the pane can
    // still announce.
    explicit Announcements(GMOvBlendingColorSpacePane& pane) {
        QObject::connect(&pane, &GMOvBlendingColorSpacePane::BlendingColorSpaceChanged,
                         [this](GOUniformColorSpaceP space) { mSpaces.push_back(space); });
    }
    // A null handle is stored like any other, so the size counts announcements and choosing None
    // still adds an element.
    std::vector<GOUniformColorSpaceP> mSpaces;
};

// Returns whether the entry exists, not whether the pane reacted; a missing entry leaves the box
// untouched.
bool ChooseEntry(QComboBox* box, const QString& text) {
    const int index = box->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    // Qt signals an index change only when the index differs, so choosing the entry already shown
    // would announce nothing. Callers that expect an announcement must pick a different entry.
    box->setCurrentIndex(index);
    return true;
}

// The kinds of the profiles the chooser offers.
std::vector<int32_t> OfferedKinds(const GovTaggingPane& tagging) {
    std::vector<int32_t> kinds;
    // Null handles have no kind to ask for and are skipped. A list without a usable profile gives
    // an empty result, which the caller must reject first, because a loop over no kinds would
    // pass.
    const GTable<GovTaggingPane::ProfileHandle>& offered = tagging.GetChooser()->GetProfiles();
    for (int32_t i = 0; i < offered.GetCount(); ++i) {
        if (!offered[i].IsNull())
            kinds.push_back(offered[i]->GetColorKind());
    }
    return kinds;
}

class GMOvBlendingColorSpacePaneTest : public panetest::PaneModuleTest {
protected:
    // The need is stated for the whole fixture, so it applies to each test here, although only the
    // tagged-profile test calls ExifField.
    void SetUp() override { QZV_NEED_TOOLS("exiftool"); }
};

TEST_F(GMOvBlendingColorSpacePaneTest, LayoutsWithAndWithoutALabel) {
    GMOvBlendingColorSpacePane labelled(nullptr, QStringLiteral("Blending space:"));
    EXPECT_NE(qobject_cast<QGridLayout*>(labelled.layout()), nullptr);
    EXPECT_EQ(panetest::FirstLabelText(&labelled), QStringLiteral("Blending space:"));
    // An empty label text selects the plain vertical layout instead of the grid.
    GMOvBlendingColorSpacePane bare(nullptr, QString());
    EXPECT_NE(qobject_cast<QVBoxLayout*>(bare.layout()), nullptr);
    // The only label is the tagging pane's own.
    EXPECT_EQ(bare.findChildren<QLabel*>().size(), 1);
    // A new pane shows no space and announces nothing.
    EXPECT_EQ(EntriesOf(bare.GetChoiceBox()),
              (QStringList{kNoneText, "Gray", "RGB", "CMYK", "Calibrated Gray", "Calibrated RGB"}));
    EXPECT_EQ(bare.GetChoiceBox()->currentText(), kNoneText);
    EXPECT_FALSE(bare.GetTaggingPane()->isEnabled());
}

// "CMYK" announces the shared DeviceCMYK space and offers CMYK profiles; a CMYK profile chosen
// there announces an ICC-based space of it, listed as the current entry; back to no profile
// announces the untagged space again.
TEST_F(GMOvBlendingColorSpacePaneTest, DeviceChoiceThenTaggedWithAProfile) {
    const std::string file = icctest::kDefaultCMYK;
    const std::vector<char> bytes = icctest::ReadBytes(file);
    // An ICC header keeps its colour space signature in bytes 16 to 19, so 20 bytes must exist
    // before the string is built from them.
    ASSERT_GE(bytes.size(), 20u);
    ASSERT_EQ(std::string(bytes.data() + 16, 4), "CMYK") << "the profile file's colour space";
    const QString description =
        QString::fromStdString(icctest::ExifField(file, "ProfileDescription"));
    ASSERT_FALSE(description.isEmpty());

    GMOvBlendingColorSpacePane pane(nullptr, QString());
    Announcements heard(pane);
    ASSERT_TRUE(ChooseEntry(pane.GetChoiceBox(), QStringLiteral("CMYK")));
    ASSERT_EQ(heard.mSpaces.size(), 1u);
    // Compares addresses: the pane has to hand out the factory's own instance, and an equal copy
    // would fail.
    EXPECT_EQ(heard.mSpaces[0].Get(), GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    GovTaggingPane* tagging = pane.GetTaggingPane();
    EXPECT_TRUE(tagging->isEnabled());
    const std::vector<int32_t> kinds = OfferedKinds(*tagging);
    ASSERT_FALSE(kinds.empty());
    for (int32_t kind : kinds)
        EXPECT_EQ(kind, GCICCProfile::kKindCMYK);

    QComboBox* chooser = tagging->GetChooser()->GetPopup();
    const int index = chooser->findText(description, Qt::MatchExactly);
    ASSERT_GE(index, 0) << description.toStdString();
    chooser->setCurrentIndex(index);
    // Adding the ICC entry and making it current also changes the choice box; the exact count
    // shows that this causes no second announcement.
    ASSERT_EQ(heard.mSpaces.size(), 2u);
    GOColorSpaceResource* tagged = heard.mSpaces[1].Get();
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->GetType(), GOColorSpaceResource::kICCBased);
    // Reads the profile back from the space's PDF array, so the check covers what the space stores
    // and not just what the popup shows.
    GAArray array;
    tagged->GetPDFArray(array);
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    GetProfileForSpace(profile, array);
    ASSERT_FALSE(profile.IsNull());
    EXPECT_EQ(QStringFromGString(profile->GetName()), description);
    EXPECT_EQ(profile->GetColorKind(), GCICCProfile::kKindCMYK);
    // The six fixed entries take indexes 0 to 5, so the added ICC entry is the seventh, at index
    // 6.
    EXPECT_EQ(pane.GetChoiceBox()->count(), 7);
    EXPECT_EQ(pane.GetChoiceBox()->currentIndex(), 6);
    EXPECT_EQ(pane.GetChoiceBox()->currentText(), QStringLiteral("ICC Based CMYK"));
    EXPECT_TRUE(tagging->isEnabled());

    // This "None" belongs to the profile popup and removes only the tag; the choice box has its
    // own, longer None entry.
    ASSERT_TRUE(ChooseEntry(chooser, QStringLiteral("None")));
    ASSERT_EQ(heard.mSpaces.size(), 3u);
    EXPECT_EQ(heard.mSpaces[2].Get(), GOObjectFactory::Instance()->GetDeviceCMYKSpace());
    EXPECT_EQ(pane.GetChoiceBox()->currentText(), QStringLiteral("CMYK"));
    // The ICC entry goes away with the tag, otherwise the count would stay at 7.
    EXPECT_EQ(pane.GetChoiceBox()->count(), 6);
}

// Calibrated spaces and None switch the tagging pane off; None announces no space.
TEST_F(GMOvBlendingColorSpacePaneTest, CalibratedAndNoneChoices) {
    // The order matters: a new pane already shows None, so None comes last, where choosing it is a
    // real change. From the second case on, the tagging state also flips each time, so a state
    // left over from the case before fails.
    const struct {
        const char* entry;
        int32_t type; // -1: no space
        bool taggingEnabled;
    } cases[] = {
        {"Calibrated RGB", GOColorSpaceResource::kCalRGB, false},
        {"Gray", GOColorSpaceResource::kDeviceGray, true},
        {"Calibrated Gray", GOColorSpaceResource::kCalGray, false},
        {"RGB", GOColorSpaceResource::kDeviceRGB, true},
        {"None (inherited from the parent group, page, or device)", -1, false},
    };
    GMOvBlendingColorSpacePane pane(nullptr, QString());
    Announcements heard(pane);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const size_t before = heard.mSpaces.size();
        ASSERT_TRUE(ChooseEntry(pane.GetChoiceBox(), QString::fromLatin1(c.entry)));
        // Stops the test before back() could return the previous case's space, or be called on an
        // empty vector.
        ASSERT_EQ(heard.mSpaces.size(), before + 1);
        const GOUniformColorSpaceP& space = heard.mSpaces.back();
        if (c.type < 0) {
            EXPECT_TRUE(space.IsNull());
        } else {
            ASSERT_FALSE(space.IsNull());
            EXPECT_EQ(space->GetType(), c.type);
        }
        EXPECT_EQ(pane.GetTaggingPane()->isEnabled(), c.taggingEnabled);
        EXPECT_EQ(pane.GetChoiceBox()->currentText(), QString::fromLatin1(c.entry));
    }
}

// A stored ICC-based space is shown with its entry and profile, without an announcement.
TEST_F(GMOvBlendingColorSpacePaneTest, StoredICCSpaceIsShownQuietly) {
    const GovTaggingPane::ProfileHandle srgb =
        GCICCProfileCache::Instance()->GetProfile(GPathName(GString(icctest::kSRGB.c_str())));
    ASSERT_FALSE(srgb.IsNull());
    GAArray array;
    MakeICCSpaceFromProfile(array, srgb, 0);
    ASSERT_TRUE(array.IsValid());
    const GOUniformColorSpaceP space(
        GOObjectFactory::Instance()->GetColorSpaceResource(array, true));
    GMOvBlendingColorSpacePane pane(nullptr, QString());
    // Connected before the space is set, so an announcement made during the call would be
    // recorded.
    Announcements heard(pane);
    pane.SetBlendingColorSpace(space);
    EXPECT_TRUE(heard.mSpaces.empty());
    EXPECT_EQ(pane.GetChoiceBox()->currentText(), QStringLiteral("ICC Based RGB"));
    EXPECT_TRUE(pane.GetTaggingPane()->isEnabled());
    EXPECT_EQ(pane.GetTaggingPane()->GetChooser()->GetPopup()->currentText(),
              QStringLiteral("sRGB"));
    // A null handle stands for no space: the ICC entry is dropped, leaving the six fixed ones, and
    // tagging is switched off, again silently.
    pane.SetBlendingColorSpace(GOUniformColorSpaceP());
    EXPECT_TRUE(heard.mSpaces.empty());
    EXPECT_EQ(pane.GetChoiceBox()->count(), 6);
    EXPECT_FALSE(pane.GetTaggingPane()->isEnabled());
}

} // namespace gmovblendingcolorspacepanetest

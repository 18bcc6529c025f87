/*
 * Checks the panes that edit single PDF standards fixes: which widgets they show, when these are
 * enabled and which setting each one writes. Tables pair a maker for a fix class with the expected
 * results, and each test builds the item, opens its pane through the factory and compares widgets
 * with stored settings. Most widgets are checked right after a change, while the colour profile
 * choosers are checked after Apply. Two windows, one permitting fixes and one not, supply the
 * permission the panes follow. The suite registers the item texts before it sets up the rest.
 */
#include "graphics/colour/GCICCProfileCache.h"
#include "profiles/items/fixes/GpetColorFixes.h"
#include "profiles/items/fixes/GpetImageCompressionFixes.h"
#include "profiles/items/fixes/GpetPageAndViewerFixes.h"
#include "profiles/items/fixes/GpetVersionAndMetadataFixes.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovInitialize.h"
#include "ui/GovSelectICCProfilePane.h"
#include "ui/profileeditor/GpevItemPaneFactory.h"
#include "ui/profileitempanes/GpevPDFStandardsFixesItemPane.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using FixMaker = std::function<std::unique_ptr<GpetPDFStandardsFixesItem>(int32_t version)>;

// Wraps a fix class in a callable with a common signature, so one table column can hold different
// classes. The version is chosen at the call, and each call gives a new item owned by the caller.
template <typename Fix>
FixMaker StandardsFixPanesMaker() {
    return [](int32_t version) { return std::make_unique<Fix>(version, true); };
}

// A setting that is absent or of another type records a failure and yields T(), so the test
// carries on without dereferencing null. The default may happen to equal the expected value, but
// the test has failed by then.
template <typename T>
T StandardsFixPanesStored(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "setting " << key;
    return value ? *value : T();
}

// Texts come in index order, so a comparison also catches entries that are swapped, extra or left
// out.
QStringList StandardsFixPanesTexts(QComboBox* popup) {
    QStringList texts;
    for (int i = 0; i < popup->count(); ++i)
        texts << popup->itemText(i);
    return texts;
}

class StandardsFixPanesTest : public ItemPaneTest {
protected:
    // The profile choosers need the colour engine and its profile cache.
    static void SetUpTestSuite() {
        // The item texts first, as the application registers them.
        RegisterStandardsItemTexts();
        ItemPaneTest::SetUpTestSuite();
        ASSERT_TRUE(GovInitialize());
    }
    // The profiles held by the singleton manager go first, while the UI is still initialised.
    static void TearDownTestSuite() {
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        GovTerminate();
    }
    // The two windows differ only in the third argument, the permission to fix. Any difference
    // between panes opened on them therefore comes from that permission.
    ItemPaneWindow mAllowed{GpevItemPaneWindow::kStandardsFixesWindow, 1, true, false};
    ItemPaneWindow mForbidden{GpevItemPaneWindow::kStandardsFixesWindow, 1, false, false};

    // The window is a parameter, unlike the item's other inputs, so that a test can open the same
    // kind of item with and without permission.
    static std::unique_ptr<GpevProfileItemPane> Pane(GpetProfileItem& item, QWidget& window) {
        return std::unique_ptr<GpevProfileItemPane>(
            GpevItemPaneFactory::Instance().CreateFixItemPane(&item, &window));
    }
};

// One row of expectations for a fix pane. mKind must equal the ID of the item that mMake builds.
// The left margin has no field because it is 15 for every kind.
struct StandardsFixPanesKind {
    int32_t mKind;
    FixMaker mMake;
    int mTopMargin;
    // Bound widgets: popups, check boxes, line edits, number fields.
    int mPopups, mBoxes, mEdits, mNumbers;
};

// Holds makers and not items, so no fix is constructed during static initialisation, before the
// suite has registered the texts. The row for kind 12, for example, expects four popups and four
// check boxes, and the one for kind 10 four number fields. The kinds are not contiguous: 3 and 14
// do not occur.
const StandardsFixPanesKind kStandardsFixPanesKinds[] = {
    {0, StandardsFixPanesMaker<GpetFixImageCompression>(), 0, 2, 0, 0, 0},
    {1, StandardsFixPanesMaker<GpetFix1BitImageCompression>(), 0, 1, 0, 0, 0},
    {2, StandardsFixPanesMaker<GpetFixDefaultColorSpace>(), 2, 3, 3, 0, 0},
    {4, StandardsFixPanesMaker<GpetFixPDFVersion>(), 0, 0, 0, 0, 0},
    {5, StandardsFixPanesMaker<GpetFixPageScaling>(), 0, 1, 0, 0, 0},
    {6, StandardsFixPanesMaker<GpetFixTransferCurves>(), 0, 1, 0, 0, 0},
    {7, StandardsFixPanesMaker<GpetFixDocumentTitle>(), 0, 0, 0, 1, 0},
    {8, StandardsFixPanesMaker<GpetFixConvertColor>(), 0, 0, 5, 0, 0},
    {9, StandardsFixPanesMaker<GpetFixRemoveTransparency>(), 0, 0, 0, 0, 0},
    {10, StandardsFixPanesMaker<GpetFixSetTrimBox>(), 0, 0, 0, 0, 4},
    {11, StandardsFixPanesMaker<GpetFixTrappedFlag>(), 0, 1, 0, 0, 0},
    {12, StandardsFixPanesMaker<GpetFixViewerPreferences>(), 0, 4, 4, 0, 0},
    {13, StandardsFixPanesMaker<GpetFixXMPFileIdentifier>(), 0, 0, 0, 0, 0},
    {15, StandardsFixPanesMaker<GpetFixRemoveObjectMetadata>(), 0, 0, 1, 0, 0},
    {16, StandardsFixPanesMaker<GpetFixPDF1Version>(), 0, 1, 0, 0, 0},
};

// Every pane shows only its fix part, indented by 15, and its widgets follow the permission to
// fix: all enabled with it, all disabled without it (the choosers' popups count as popups).
TEST_F(StandardsFixPanesTest, FixPartOnlyAndEnabledWithFixing) {
    for (const StandardsFixPanesKind& row : kStandardsFixPanesKinds) {
        SCOPED_TRACE(row.mKind);
        for (bool allowed : {true, false}) {
            // Each row is built for version 4 and given its defaults, so the counts below hold for
            // that state.
            std::unique_ptr<GpetPDFStandardsFixesItem> item = row.mMake(4);
            item->SetDefaults();
            // Guards the table itself: a maker paired with the wrong kind stops here, before its
            // widget counts mislead.
            ASSERT_EQ(item->GetID(), row.mKind);
            std::unique_ptr<GpevProfileItemPane> pane =
                Pane(*item, allowed ? mAllowed : mForbidden);
            ASSERT_NE(pane, nullptr);
            EXPECT_NE(dynamic_cast<GpevPDFStandardsFixesItemPane*>(pane.get()), nullptr);
            // The check part must exist even though it is empty, since it is dereferenced here.
            EXPECT_TRUE(pane->GetCheckPart()->findChildren<QWidget*>().isEmpty());
            const QMargins margins = pane->GetFixPart()->contentsMargins();
            EXPECT_EQ(margins.left(), 15);
            EXPECT_EQ(margins.top(), row.mTopMargin);
            const auto popups = pane->GetFixPart()->findChildren<QComboBox*>();
            const auto boxes = pane->GetFixPart()->findChildren<GvvCheckBoxWithVariable*>();
            const auto numbers = pane->GetFixPart()->findChildren<GvvUnitSpinBoxWithVariable*>();
            EXPECT_EQ(popups.size(), row.mPopups);
            EXPECT_EQ(boxes.size(), row.mBoxes);
            EXPECT_EQ(numbers.size(), row.mNumbers);
            int edits = 0;
            // Adds 1 for each line edit that bears the title field's name. Line edits with other
            // names do not change the total, so mEdits is 1 for the document title and 0
            // elsewhere.
            for (auto* edit : pane->GetFixPart()->findChildren<GvvLineEditWithVariable*>())
                edits += edit->objectName() == GpevFixDocumentTitle::kTitleFieldName;
            EXPECT_EQ(edits, row.mEdits);
            for (auto* box : boxes)
                EXPECT_EQ(box->isEnabled(), allowed) << box->text().toStdString();
            for (auto* number : numbers)
                EXPECT_EQ(number->isEnabled(), allowed);
            for (auto* popup : popups) {
                // The quality popup looks at the method popup alone (JPEG: enabled).
                const bool quality =
                    popup->objectName() == GpevPDFStandardsFixesItemPane::kSecondPopupName;
                // Only popups placed directly in the fix part are compared with the permission.
                // Those nested in another widget, such as a profile chooser, were counted above
                // but are not checked for being enabled.
                if (!quality && popup->parentWidget() == pane->GetFixPart()) {
                    EXPECT_EQ(popup->isEnabled(), allowed) << popup->objectName().toStdString();
                }
            }
        }
    }
}

// Index and stored code are separate fields because they can differ. mStored is set before the
// pane opens and must appear at index mShown; then picking mChosen must store mWritten. mChosen
// has to differ from mShown, since a combo box signals nothing when its index stays the same.
struct StandardsFixPanesPopupCase {
    const char* mName;
    FixMaker mMake;
    int32_t mKey;
    int32_t mStored;
    int mShown;
    QStringList mTexts;
    int mChosen;
    int32_t mWritten;
};

// The popups' lists, the stored value shown and the index the user picks written back.
TEST_F(StandardsFixPanesTest, PopupsShowAndStoreTheirSettings) {
    // In most rows code and index agree: for PDF 1.x, code 5 shows "PDF 1.7" and picking index 2,
    // "PDF 1.4", stores 2. The trapped flag is offset by one: code 1 shows at index 0, index 1
    // stores 2, and code 0 has no entry, so nothing is selected until the user picks one.
    const StandardsFixPanesPopupCase cases[] = {
        {"image method",
         StandardsFixPanesMaker<GpetFixImageCompression>(),
         30011,
         1,
         1,
         {GetLocalizedQString(202271), GetLocalizedQString(202246)},
         0,
         0},
        {"1-bit method",
         StandardsFixPanesMaker<GpetFix1BitImageCompression>(),
         30013,
         0,
         0,
         {GetLocalizedQString(202246), GetLocalizedQString(202249)},
         1,
         1},
        {"page scaling",
         StandardsFixPanesMaker<GpetFixPageScaling>(),
         30024,
         0,
         0,
         {GetLocalizedQString(204223), GetLocalizedQString(204224)},
         1,
         1},
        {"transfer curves",
         StandardsFixPanesMaker<GpetFixTransferCurves>(),
         30031,
         1,
         1,
         {GetLocalizedQString(201677), GetLocalizedQString(201675)},
         0,
         0},
        {"trapped false",
         StandardsFixPanesMaker<GpetFixTrappedFlag>(),
         30014,
         1,
         0,
         {GetLocalizedQString(200288), GetLocalizedQString(200289)},
         1,
         2},
        {"trapped no fix",
         StandardsFixPanesMaker<GpetFixTrappedFlag>(),
         30014,
         0,
         -1,
         {GetLocalizedQString(200288), GetLocalizedQString(200289)},
         0,
         1},
        {"PDF 1.x",
         StandardsFixPanesMaker<GpetFixPDF1Version>(),
         30063,
         5,
         5,
         {"PDF 1.2", "PDF 1.3", "PDF 1.4", "PDF 1.5", "PDF 1.6", "PDF 1.7"},
         2,
         2},
    };
    for (const StandardsFixPanesPopupCase& test : cases) {
        SCOPED_TRACE(test.mName);
        // No SetDefaults here: the row sets the one setting its popup needs.
        std::unique_ptr<GpetPDFStandardsFixesItem> item = test.mMake(0);
        item->SetSetting(test.mKey, MakeSettingValue<int32_t>(test.mStored));
        std::unique_ptr<GpevProfileItemPane> pane = Pane(*item, mAllowed);
        ASSERT_NE(pane, nullptr);
        auto* popup = pane->GetFixPart()->findChild<QComboBox*>(
            GpevPDFStandardsFixesItemPane::kFirstPopupName);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(StandardsFixPanesTexts(popup), test.mTexts);
        EXPECT_EQ(popup->currentIndex(), test.mShown);
        EXPECT_EQ(StandardsFixPanesStored<int32_t>(*item, test.mKey), test.mStored)
            << "building writes nothing";
        // setCurrentIndex emits currentIndexChanged just as a user's pick does, so this runs the
        // pane's own write path without an Apply.
        popup->setCurrentIndex(test.mChosen);
        EXPECT_EQ(StandardsFixPanesStored<int32_t>(*item, test.mKey), test.mWritten);
    }
}

TEST_F(StandardsFixPanesTest, QualityFollowsTheMethodPopupAlone) {
    for (bool allowed : {true, false}) {
        // Method 0 is JPEG, the one method here for which quality applies. The quality popup is
        // then enabled even in the window that forbids fixing.
        GpetFixImageCompression item(4, true);
        item.SetSetting(30011, MakeSettingValue<int32_t>(0));
        std::unique_ptr<GpevProfileItemPane> pane = Pane(item, allowed ? mAllowed : mForbidden);
        auto* method = pane->GetFixPart()->findChild<QComboBox*>(
            GpevPDFStandardsFixesItemPane::kFirstPopupName);
        auto* quality = pane->GetFixPart()->findChild<QComboBox*>(
            GpevPDFStandardsFixesItemPane::kSecondPopupName);
        ASSERT_TRUE(method && quality);
        EXPECT_EQ(StandardsFixPanesTexts(quality),
                  QStringList({GetLocalizedQString(202281), GetLocalizedQString(202282),
                               GetLocalizedQString(202283), GetLocalizedQString(202284),
                               GetLocalizedQString(202285)}));
        EXPECT_TRUE(quality->isEnabled()) << allowed;
        // The popups are operated only where fixing is permitted; the other pass checks just the
        // initial state.
        if (allowed) {
            method->setCurrentIndex(1);
            EXPECT_FALSE(quality->isEnabled());
            // Qt lets code change a disabled combo box, and the pane still stores the choice.
            // Switching the method thus blocks the user from the quality but does not cut its link
            // to setting 30012.
            quality->setCurrentIndex(3);
            EXPECT_EQ(StandardsFixPanesStored<int32_t>(item, 30012), 3);
            method->setCurrentIndex(0);
            EXPECT_TRUE(quality->isEnabled());
        }
    }
}

// The ids the item summaries and the panes share read one text whichever table registered it;
// 204306 names PDF/X-6p in the version-key item's summary, so the trim-box heading has its own.
TEST_F(StandardsFixPanesTest, SharedIdsReadOneText) {
    // Three pairs of ids must read alike: 204257 with 205150, 204292 with 205171, and 204306 with
    // 204305. The %1 is expected as it stands, because the lookup does not fill it in.
    const struct {
        int32_t mID;
        const char* mText;
    } cases[] = {{202271, "JPEG"},
                 {204294, "Quality:"},
                 {204257, "Make %1 compliant"},
                 {205150, "Make %1 compliant"},
                 {204292, "Edit Fixes..."},
                 {205171, "Edit Fixes..."},
                 {204306, "PDF/X-6p"},
                 {204305, "PDF/X-6p"}};
    for (const auto& test : cases)
        EXPECT_EQ(GetLocalizedQString(test.mID), QString(test.mText)) << test.mID;
}

// The heading names the trim box alone for the PDF/X-6 versions (codes 8 and 9).
TEST_F(StandardsFixPanesTest, TrimBoxHeadingAndDistances) {
    // The table rows hold references to these two strings, so they must be declared before it and
    // live as long as it does.
    const QString trimOnly("If no trim box is present");
    const QString artOrTrim("If no art box or trim box is present");
    const struct {
        int32_t mVersion;
        const QString& mHeading;
    } cases[] = {{0, artOrTrim}, {4, artOrTrim}, {5, artOrTrim}, {8, trimOnly}, {9, trimOnly}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mVersion);
        GpetFixSetTrimBox item(test.mVersion, true);
        // Sets a value that the top field must show when the pane opens.
        item.SetSetting(30034, MakeSettingValue<double>(7.5));
        std::unique_ptr<GpevProfileItemPane> pane = Pane(item, mAllowed);
        auto* heading =
            pane->GetFixPart()->findChild<QLabel*>(GpevPDFStandardsFixesItemPane::kFirstLabelName);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), test.mHeading);
        // The object names end in the setting key, which ties each field to its distance: 30034
        // for the top and 30035 for the bottom.
        auto* top = pane->GetFixPart()->findChild<GvvUnitSpinBoxWithVariable*>("trimField30034");
        auto* bottom = pane->GetFixPart()->findChild<GvvUnitSpinBoxWithVariable*>("trimField30035");
        ASSERT_TRUE(top && bottom);
        EXPECT_DOUBLE_EQ(top->value(), 7.5);
        EXPECT_GE(top->minimumWidth(), 100);
        // The change must reach the item without Apply and touch its own key only: 30035 becomes
        // 3.0 while 30034 keeps 7.5.
        bottom->setValue(3.0);
        EXPECT_DOUBLE_EQ(StandardsFixPanesStored<double>(item, 30035), 3.0);
        EXPECT_DOUBLE_EQ(StandardsFixPanesStored<double>(item, 30034), 7.5);
    }
}

TEST_F(StandardsFixPanesTest, CheckBoxesAndTitleWriteAtOnce) {
    GpetFixConvertColor colours(0, true);
    colours.SetDefaults();
    std::unique_ptr<GpevProfileItemPane> pane = Pane(colours, mAllowed);
    // The boxes are addressed by position from here on, so the order in which findChildren returns
    // them matters. The texts of the first and last are checked to pin that order down.
    const auto boxes = pane->GetFixPart()->findChildren<GvvCheckBoxWithVariable*>();
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_EQ(boxes[0]->text(), GetLocalizedQString(204261));
    EXPECT_EQ(boxes[4]->text(), GetLocalizedQString(204265));
    // Defaults: the four conversions off, the spot alternates on.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(boxes[i]->isChecked(), i == 4) << i;
    // The click turns on the third box, which writes 30028. 30027 is read as well, to show that a
    // neighbouring setting stays off.
    boxes[2]->click();
    EXPECT_TRUE(StandardsFixPanesStored<bool>(colours, 30028));
    EXPECT_FALSE(StandardsFixPanesStored<bool>(colours, 30027));

    GpetFixDocumentTitle title(0, true);
    title.SetDefaults();
    pane = Pane(title, mAllowed);
    auto* field = pane->GetFixPart()->findChild<GvvLineEditWithVariable*>(
        GpevFixDocumentTitle::kTitleFieldName);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QString("Unknown"));
    EXPECT_EQ(field->width(), 250);
    // setText emits textChanged, which is enough to store the title; no Apply or loss of focus is
    // needed.
    field->setText("Catalogue");
    EXPECT_EQ(QStringFromGString(StandardsFixPanesStored<GString>(title, 30015)),
              QString("Catalogue"));

    GpetFixViewerPreferences preferences(0, true);
    preferences.SetDefaults();
    pane = Pane(preferences, mAllowed);
    // value(1) gives null when there are fewer than two boxes, so the assertion below fails
    // cleanly where indexing would go out of bounds.
    auto* box = pane->GetFixPart()->findChildren<GvvCheckBoxWithVariable*>().value(1);
    auto* popup = pane->GetFixPart()->findChild<QComboBox*>("preferencePopup1");
    ASSERT_TRUE(box && popup);
    EXPECT_EQ(box->text(), QString("View Clip"));
    EXPECT_EQ(StandardsFixPanesTexts(popup),
              QStringList({GetLocalizedQString(493037), GetLocalizedQString(493038),
                           GetLocalizedQString(493039)}));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(popup->isEnabled());
    // The box starts checked, so the click clears it. That stores false under 30017 and disables
    // the popup beside it, which is usable only while its preference is on.
    box->click();
    EXPECT_FALSE(StandardsFixPanesStored<bool>(preferences, 30017));
    EXPECT_FALSE(popup->isEnabled());
}

// An untouched pane keeps each stored profile with its name; a chosen profile replaces the one
// of its family only.
TEST_F(StandardsFixPanesTest, DefaultColorSpaceProfilesWrittenByApply) {
    // The test reads real profiles from the system's Ghostscript directory. If one cannot be
    // loaded, the assertions stop the test before a null profile reaches the item.
    const GSharedObject<GCICCProfile> cmyk = GCICCProfileCache::Instance()->GetProfile(
        GPathName(GString("/usr/share/color/icc/ghostscript/default_cmyk.icc")));
    const GSharedObject<GCICCProfile> gray = GCICCProfileCache::Instance()->GetProfile(
        GPathName(GString("/usr/share/color/icc/ghostscript/default_gray.icc")));
    ASSERT_FALSE(cmyk.IsNull());
    ASSERT_FALSE(gray.IsNull());
    GpetFixDefaultColorSpace item(4, true);
    item.SetDefaults();
    // Both profiles are stored under made-up names. A pane that wrote a profile back under the
    // profile's own name would show up as a changed name.
    item.SetICCProfileSetting(30038, cmyk, GString("Press CMYK"));
    item.SetICCProfileSetting(30036, gray, GString("House gray"));
    std::unique_ptr<GpevProfileItemPane> pane = Pane(item, mAllowed);
    auto* fixPane = dynamic_cast<GpevFixDefaultColorSpace*>(pane.get());
    ASSERT_NE(fixPane, nullptr);
    // No chooser has been touched, so this Apply must leave both names as they were.
    pane->Apply();
    GString name;
    item.GetICCProfileName(30038, name);
    EXPECT_EQ(QStringFromGString(name), QString("Press CMYK"));
    item.GetICCProfileName(30036, name);
    EXPECT_EQ(QStringFromGString(name), QString("House gray"));

    // Picks the CMYK profile that is already stored. After the next Apply its name must still be
    // "Press CMYK", so choosing the same profile again does not count as a replacement.
    fixPane->GetChooser(2)->SetProfile(cmyk, true);
    const GSharedObject<GCICCProfile> other = GCICCProfileCache::Instance()->GetProfile(
        GPathName(GString("/usr/share/color/icc/ghostscript/ps_gray.icc")));
    ASSERT_FALSE(other.IsNull());
    {
        // Chooser 0 serves the gray profile under 30036. This one really differs from the stored
        // profile, so Apply must replace both the object and the name "House gray", which gives
        // way to the new profile's own name.
        fixPane->GetChooser(0)->SetProfile(other, true);
        ASSERT_EQ(fixPane->GetChooser(0)->GetSelectionMode(),
                  GovSelectICCProfilePane::kModeProfile);
        pane->Apply();
        GpetProfileItem::ProfileHandle stored;
        item.GetICCProfileObject(30036, stored);
        EXPECT_TRUE(stored == other);
        item.GetICCProfileName(30036, name);
        EXPECT_EQ(QStringFromGString(name), QStringFromGString(other->GetName()));
        // Replacing the gray profile must not disturb the CMYK one.
        item.GetICCProfileName(30038, name);
        EXPECT_EQ(QStringFromGString(name), QString("Press CMYK"));
    }
}

TEST_F(StandardsFixPanesTest, LabelOnlyPanes) {
    // These panes have nothing to operate, so their labels are all there is to check. Whole lists
    // are compared, so an extra label fails as well as a wrong one.
    const struct {
        FixMaker mMake;
        QStringList mTexts;
    } cases[] = {
        {StandardsFixPanesMaker<GpetFixPDFVersion>(), {"Set PDF version to 1.3"}},
        {StandardsFixPanesMaker<GpetFixXMPFileIdentifier>(), {"Set XMP file identifiers"}},
        {StandardsFixPanesMaker<GpetFixRemoveTransparency>(),
         {GetLocalizedQString(201931), GetLocalizedQString(201932)}},
    };
    for (const auto& test : cases) {
        // Version 1 is what makes the first row read 1.3; the heading texts are compared without
        // any settings being given to the item.
        std::unique_ptr<GpetPDFStandardsFixesItem> item = test.mMake(1);
        std::unique_ptr<GpevProfileItemPane> pane = Pane(*item, mAllowed);
        QStringList texts;
        for (auto* label : pane->GetFixPart()->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_EQ(texts, test.mTexts);
    }
}

} // namespace

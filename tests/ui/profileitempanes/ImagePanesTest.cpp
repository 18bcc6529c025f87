/*
 * Checks image item panes by building each one over an item with chosen settings, then finding
 * widgets by their text and settings by key. Data is followed both ways: a stored value decides
 * what a new pane shows, and a ticked box, a chosen entry or typed text has to come back out of
 * the item as the right value. Small helpers do the lookups, while a shared fixture registers the
 * texts and supplies one window that allows fixes and one that forbids them. The texts must be
 * registered before a pane is built, because the lookups go by visible words.
 */
#include "profiles/items/GpetCheckItemTexts.h"
#include "profiles/items/GpetImageCompressionItems.h"
#include "profiles/items/GpetImageGeometryItems.h"
#include "profiles/items/GpetImagePropertyItems.h"
#include "profiles/items/GpetImagesResolution.h"
#include "profiles/items/GpetPrintingAndJPEGItems.h"
#include "profiles/items/standards/GpetStandardsRegistration.h"
#include "tests/ui/profileitempanes/ItemPaneFixtures.h"
#include "ui/GQUIExpandCollapseWidget.h"
#include "ui/profileitempanes/GpevImagePanes.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fails the test when either lookup gives null. EXPECT lets the test run on, so the T() returned
// then, such as 0 or false, may satisfy a later comparison, but the failure is already recorded.
template <typename T>
T ImagePanesStored(const GpetProfileItem& item, int32_t key) {
    const GpetProfileItem::ValueHandle* stored = item.GetSetting(key);
    // The handle is tested before Get, so a key that was never set ends in the failure below and
    // not in a null dereference.
    const T* value = stored ? GetValueAs<T>(stored->Get()) : nullptr;
    EXPECT_NE(value, nullptr) << "setting " << key;
    return value ? *value : T();
}

// Writes straight into the item, past the widgets. Done before a pane is built, this decides what
// the pane starts with. Callers spell out T because a setting is read back by type as well as by
// key.
template <typename T>
void ImagePanesStore(GpetProfileItem& item, int32_t key, const T& value) {
    item.SetSetting(key, MakeSettingValue<T>(value));
}

// Entries are gathered in popup order, so comparing the result with a list checks positions as
// well as words; the index maps tested below depend on those positions.
QStringList ImagePanesEntries(const QComboBox* popup) {
    QStringList entries;
    for (int i = 0; i < popup->count(); ++i)
        entries << popup->itemText(i);
    return entries;
}

// The check box of the part whose text is given.
GvvCheckBoxWithVariable* ImagePanesBox(QWidget* part, const QString& text) {
    // The search includes nested children, so a box is found wherever the layout has put it.
    for (auto* box : part->findChildren<GvvCheckBoxWithVariable*>()) {
        if (box->text() == text)
            return box;
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and null goes back to the caller.
    ADD_FAILURE() << "no check box " << text.toStdString();
    return nullptr;
}

// Compares whole texts: asking for "°" does not return the label "90° is less than", and the
// leading space of " than" has to be given.
QLabel* ImagePanesLabel(QWidget* part, const QString& text) {
    for (auto* label : part->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    ADD_FAILURE() << "no label " << text.toStdString();
    return nullptr;
}

// Finds a field by what it shows at this moment, so the caller has to look it up before typing
// into it. The first match wins, which works because the defaults in one part differ, such as 450,
// 150 and 64.
GvvLineEditWithVariable* ImagePanesFieldShowing(QWidget* part, const QString& text) {
    for (auto* field : part->findChildren<GvvLineEditWithVariable*>()) {
        if (field->text() == text)
            return field;
    }
    ADD_FAILURE() << "no field showing " << text.toStdString();
    return nullptr;
}

// Replaces the text key by key as a user would, so 120 passes through 1 and 12 on the way. The
// field has to be enabled, since a disabled widget ignores key presses.
void ImagePanesType(QLineEdit* field, const char* text) {
    field->clear();
    QTest::keyClicks(field, text);
}

// The items' texts as the profile library's start registers them, then the pane texts.
class ImagePanesTest : public ItemPaneTest {
protected:
    // Runs once, ahead of the suite's first test. A static function is hidden and not overridden,
    // so the base version has to be called by name, or the pane texts would not be registered
    // here.
    static void SetUpTestSuite() {
        RegisterCheckItemTexts();
        RegisterStandardsItemTexts();
        ItemPaneTest::SetUpTestSuite();
    }

    // Both windows carry one general item and differ only in the switch that allows fixes. As
    // fixture members they are new for each test and outlive the panes a test builds on its stack.
    ItemPaneWindow mWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, true, true};
    ItemPaneWindow mNoFixWindow{GpevItemPaneWindow::kProfileEditorWindow, 1, false, true};
};

// Pins the starting state that later tests lean on when they look fields up by 150, 64 and 300.
TEST_F(ImagePanesTest, ResolutionShowsTheDefaults) {
    GpetImagesResolution item;
    item.SetDefaults();
    GpevImagesResolution pane(item, &mWindow);
    EXPECT_TRUE(pane.GetSection()->IsExpanded());
    EXPECT_EQ(pane.GetComparisonPopup()->currentIndex(), 0);
    EXPECT_EQ(ImagePanesEntries(pane.GetComparisonPopup()),
              QStringList({"is above", "is below", "is between", "is above or equal to",
                           "is below or equal to"}));
    // With comparison 0, "is above", the single value editor shows the upper limit.
    EXPECT_EQ(pane.GetValueEditor()->GetField()->text(), QString("450"));
    // Lower 150, upper 450, pixels 64, target 300.
    for (const char* shown : {"150", "64"})
        EXPECT_NE(ImagePanesFieldShowing(pane.GetCheckPart(), shown), nullptr) << shown;
    EXPECT_NE(ImagePanesFieldShowing(pane.GetFixPart(), "300"), nullptr);
    auto* method = pane.GetFixPart()->findChild<QComboBox*>();
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->currentText(), QString("bicubic")) << "stored method 2";
    EXPECT_EQ(ImagePanesEntries(method),
              QStringList({"average", "subsampling", "bicubic", "bilinear", "bicubic B-spline"}));
    // The field is as wide as eight digits plus 10 pixels.
    GvvLineEditWithVariable* field = pane.GetValueEditor()->GetField();
    // Measured in the field's own font, so the expected width follows whatever font the platform
    // picks.
    EXPECT_EQ(field->minimumWidth(),
              QFontMetrics(field->font()).horizontalAdvance("88888888") + 10);
    // Equal minimum and maximum fix the width, so a layout cannot stretch the field.
    EXPECT_EQ(field->minimumWidth(), field->maximumWidth());
}

// Comparisons 0, 2 and 3 offer the downsampling fix, while 1 and 4, which look for low
// resolutions, hide it. Only 2, "is between", swaps the single value for the range. An unknown
// code such as 7 shows the single value and no fix.
TEST_F(ImagePanesTest, ResolutionComparisonDecidesTheFieldsAndTheFix) {
    struct Case {
        int32_t comparison;
        bool fixShown;
        bool valueShown;
        bool rangeShown;
    };
    const Case cases[] = {{0, true, true, false}, {1, false, true, false}, {2, true, false, true},
                          {3, true, true, false}, {4, false, true, false}, {7, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comparison);
        GpetImagesResolution item;
        item.SetDefaults();
        ImagePanesStore<int32_t>(item, 26029, c.comparison);
        // Switched on in each row, so the rows that hide the fix can prove that hiding does not
        // clear the stored choice.
        ImagePanesStore<bool>(item, 26033, true);
        GpevImagesResolution pane(item, &mWindow);
        // The pane is not shown on screen, so isVisible would be false throughout; isHidden tells
        // whether the widget itself was hidden.
        EXPECT_EQ(!pane.GetFixPart()->isHidden(), c.fixShown);
        EXPECT_EQ(!pane.GetValueEditor()->isHidden(), c.valueShown);
        EXPECT_EQ(!pane.GetRangeBox()->isHidden(), c.rangeShown);
        EXPECT_TRUE(ImagePanesStored<bool>(item, 26033)) << "hiding the fix keeps it";
    }
    // Driven by the user: the popup writes the code, the slot only shows and hides.
    GpetImagesResolution item;
    item.SetDefaults();
    // Starting at 1 hides the fix, so choosing entry 0 is a real change and has to bring the fix
    // back.
    ImagePanesStore<int32_t>(item, 26029, 1);
    GpevImagesResolution pane(item, &mWindow);
    pane.GetComparisonPopup()->setCurrentIndex(0);
    EXPECT_FALSE(pane.GetFixPart()->isHidden());
    pane.GetComparisonPopup()->setCurrentIndex(2);
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26029), 2);
    EXPECT_TRUE(pane.GetValueEditor()->isHidden());
    EXPECT_FALSE(pane.GetRangeBox()->isHidden());
    EXPECT_FALSE(pane.GetFixPart()->isHidden());
    pane.GetComparisonPopup()->setCurrentIndex(4);
    EXPECT_TRUE(pane.GetFixPart()->isHidden());
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26029), 4);
}

// Tests the method map from both sides: a stored code picks the entry, and a chosen entry writes
// the code. Only the first two are swapped: stored 1 shows entry 0, "average", and stored 0 shows
// entry 1, "subsampling".
TEST_F(ImagePanesTest, ResolutionMethodMapsThroughItsTable) {
    struct Case {
        int32_t stored;
        int index;
    };
    // Code 7 has no entry, so the popup is left without a selection, index -1, and does not fall
    // back to some other entry.
    const Case cases[] = {{1, 0}, {0, 1}, {2, 2}, {3, 3}, {4, 4}, {7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GpetImagesResolution item;
        item.SetDefaults();
        ImagePanesStore<int32_t>(item, 26035, c.stored);
        ImagePanesStore<bool>(item, 26033, true);
        GpevImagesResolution pane(item, &mWindow);
        auto* method = pane.GetFixPart()->findChild<QComboBox*>();
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->currentIndex(), c.index);
    }
    // Indexed by popup entry, the reverse of the table above: written[0] is 1 and written[1] is 0.
    const int32_t written[] = {1, 0, 2, 3, 4};
    GpetImagesResolution item;
    item.SetDefaults();
    ImagePanesStore<bool>(item, 26033, true);
    GpevImagesResolution pane(item, &mWindow);
    auto* method = pane.GetFixPart()->findChild<QComboBox*>();
    // QComboBox signals a change only when the index differs. The pane starts at entry 2, so the
    // order 4, 0, 1, 3, 2 makes each step a change that gets written.
    for (int index : {4, 0, 1, 3, 2}) {
        method->setCurrentIndex(index);
        EXPECT_EQ(ImagePanesStored<int32_t>(item, 26035), written[index]) << index;
    }
}

// Drives one widget at a time and reads its key at once, so a widget bound to the wrong key fails
// at its own line. The steps share one item, which the pane rebuilt at the end reads again.
TEST_F(ImagePanesTest, ResolutionBindsEachSetting) {
    GpetImagesResolution item;
    item.SetDefaults();
    GpevImagesResolution pane(item, &mWindow);
    QWidget* check = pane.GetCheckPart();
    ImagePanesType(pane.GetValueEditor()->GetField(), "600");
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26030), 600);
    ImagePanesType(ImagePanesFieldShowing(check, "150"), "120");
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26031), 120);
    GvvCheckBoxWithVariable* small =
        ImagePanesBox(check, "Ignore images with width or height smaller");
    EXPECT_EQ(ImagePanesLabel(check, " than")->text(), QString(" than"));
    // Fetched while it still shows 64 and kept in a pointer, because a search for 64 would fail
    // once 32 is typed.
    GvvLineEditWithVariable* pixels = ImagePanesFieldShowing(check, "64");
    EXPECT_FALSE(pixels->isEnabled());
    small->setChecked(true);
    EXPECT_TRUE(pixels->isEnabled());
    EXPECT_TRUE(ImagePanesStored<bool>(item, 26037));
    ImagePanesType(pixels, "32");
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26038), 32);
    ImagePanesBox(check, "Ignore soft-masks")->setChecked(true);
    EXPECT_TRUE(ImagePanesStored<bool>(item, 26040));
    // The popups are told apart by their entry count: the one with three entries writes 26039, the
    // one with two writes 26028. The comparison popup has five, matches neither branch and keeps
    // its selection.
    const auto popups = check->findChildren<QComboBox*>();
    ASSERT_EQ(popups.size(), 3);
    for (QComboBox* popup : popups) {
        if (popup->count() == 3) {
            EXPECT_EQ(popup->itemText(1), QString("single image page"));
            popup->setCurrentIndex(2);
            EXPECT_EQ(ImagePanesStored<int32_t>(item, 26039), 2);
        } else if (popup->count() == 2) {
            popup->setCurrentIndex(1);
            EXPECT_EQ(ImagePanesStored<int32_t>(item, 26028), 1);
        }
    }
    GvvCheckBoxWithVariable* fix = ImagePanesBox(pane.GetFixPart(), "Downsample image to");
    GvvLineEditWithVariable* target = ImagePanesFieldShowing(pane.GetFixPart(), "300");
    EXPECT_FALSE(target->isEnabled());
    // Ticking has to come before typing, as the target field takes no keys while it is disabled.
    fix->setChecked(true);
    EXPECT_TRUE(target->isEnabled());
    ImagePanesType(target, "200");
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26034), 200);

    // Collapsing writes the state; the next pane opens closed.
    pane.GetSection()->SetExpanded(false);
    EXPECT_FALSE(ImagePanesStored<bool>(item, 26027));
    // Built over the same item while the first pane still exists, so 600 and 200 can only come
    // from the stored settings.
    GpevImagesResolution again(item, &mWindow);
    EXPECT_FALSE(again.GetSection()->IsExpanded());
    EXPECT_TRUE(ImagePanesFieldShowing(again.GetCheckPart(), "600"));
    EXPECT_TRUE(ImagePanesFieldShowing(again.GetFixPart(), "200"));
}

// The stored fix is on, so the disabled target field cannot be put down to an unticked box; the
// window's switch has to be the cause.
TEST_F(ImagePanesTest, ResolutionFixForbiddenDisablesTheFixWidgets) {
    GpetImagesResolution item;
    item.SetDefaults();
    ImagePanesStore<bool>(item, 26033, true);
    GpevImagesResolution pane(item, &mNoFixWindow);
    QWidget* fix = pane.GetFixPart();
    // isEnabled is also false when an ancestor is disabled, so these checks hold whether a pane
    // disables its widgets singly or through a container.
    EXPECT_FALSE(ImagePanesBox(fix, "Downsample image to")->isEnabled());
    EXPECT_FALSE(ImagePanesFieldShowing(fix, "300")->isEnabled());
    EXPECT_FALSE(ImagePanesLabel(fix, "Resample:")->isEnabled());
    EXPECT_FALSE(fix->findChild<QComboBox*>()->isEnabled());
    EXPECT_FALSE(fix->findChild<GpevResolutionEditor*>()->isEnabled());
    EXPECT_TRUE(ImagePanesBox(pane.GetCheckPart(), "Ignore soft-masks")->isEnabled());
}

// The conditions build on each other: an allowing window and a ticked kind enable the fix box, a
// ticked fix then enables the method, and JPEG or JPEG 2000 as the method enables the quality.
TEST_F(ImagePanesTest, ColorCompressionFixFollowsTheKinds) {
    struct Case {
        const char* name;
        bool allowFixes;
        bool kindOn;
        bool fixOn;
        // The popup entry, not the stored code; the two differ for JPEG 2000 and ZIP.
        int method;
        bool fixEnabled;
        bool methodEnabled;
        bool qualityEnabled;
    };
    const Case cases[] = {
        {"no kind", true, false, true, 0, false, false, false},
        {"kind, fix off", true, true, false, 0, true, false, false},
        {"kind, fix on, JPEG", true, true, true, 0, true, true, true},
        {"kind, fix on, JPEG 2000", true, true, true, 1, true, true, true},
        {"kind, fix on, ZIP", true, true, true, 2, true, true, false},
        {"kind, fix on, LZW", true, true, true, 3, true, true, false},
        {"fixes forbidden", false, true, true, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fix switch is a constructor argument of the window, so each row needs its own,
        // declared ahead of the pane so that it outlives it.
        ItemPaneWindow window(GpevItemPaneWindow::kProfileEditorWindow, 1, c.allowFixes, true);
        GpetImagesColorGrayCmpr item;
        item.SetDefaults();
        GpevImagesColorGrayCmpr pane(item, &window);
        ImagePanesBox(pane.GetCheckPart(), "LZW compressed")->setChecked(c.kindOn);
        // setChecked works on a disabled box too, so the "no kind" row can tick the fix and show
        // that both the box and the method stay disabled.
        pane.GetFixBox()->setChecked(c.fixOn);
        // Entry 2 is already the default, so in the ZIP row this call changes nothing and the
        // enabled state comes from ticking the fix.
        pane.GetMethodPopup()->setCurrentIndex(c.method);
        EXPECT_EQ(pane.GetFixBox()->isEnabled(), c.fixEnabled);
        EXPECT_EQ(pane.GetMethodPopup()->isEnabled(), c.methodEnabled);
        EXPECT_EQ(pane.GetQualityPopup()->isEnabled(), c.qualityEnabled);
        EXPECT_EQ(ImagePanesStored<bool>(item, 26002), c.kindOn);
    }
}

TEST_F(ImagePanesTest, ColorCompressionKindsAndMaps) {
    GpetImagesColorGrayCmpr item;
    item.SetDefaults();
    GpevImagesColorGrayCmpr pane(item, &mWindow);
    // The keys do not run in label order: ZIP is 26003 and LZW is 26002, so pairing them by
    // position would swap the two.
    const struct {
        const char* text;
        int32_t key;
    } kinds[] = {{"JPEG compressed", 26001},     {"ZIP compressed", 26003},
                 {"LZW compressed", 26002},      {"RunLength compressed", 26004},
                 {"JPEG2000 compressed", 26005}, {"Not compressed", 26006}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.text);
        GvvCheckBoxWithVariable* box = ImagePanesBox(pane.GetCheckPart(), kind.text);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->toolTip().isEmpty());
        box->setChecked(true);
        EXPECT_TRUE(ImagePanesStored<bool>(item, kind.key));
    }
    pane.GetFixBox()->setChecked(true);
    EXPECT_TRUE(ImagePanesStored<bool>(item, 26013));
    EXPECT_EQ(pane.GetMethodPopup()->currentIndex(), 2) << "stored 1 is ZIP, the third entry";
    // Stored code by popup entry: entry 1, JPEG2000, stores 2 and entry 2, ZIP, stores 1, while
    // entries 0 and 3 store their own index.
    const int32_t methods[] = {0, 2, 1, 3};
    // The popup starts at entry 2, so this order makes each step a change and still ends by
    // testing 2.
    for (int index : {1, 3, 0, 2}) {
        pane.GetMethodPopup()->setCurrentIndex(index);
        EXPECT_EQ(ImagePanesStored<int32_t>(item, 26014), methods[index]) << index;
    }
    // JPEG is selected before the quality entries are compared, since JPEG 2000 would add a sixth.
    pane.GetMethodPopup()->setCurrentIndex(0);
    EXPECT_EQ(ImagePanesEntries(pane.GetMethodPopup()),
              QStringList({"JPEG", "JPEG2000", "ZIP", "LZW"}));
    EXPECT_EQ(ImagePanesEntries(pane.GetQualityPopup()),
              QStringList({"minimum quality", "low quality", "medium quality", "high quality",
                           "maximum quality"}));
    // Codes run against the entries, code = 4 - index: entry 0, "minimum quality", stores 4 and
    // entry 4, "maximum quality", stores 0.
    const int32_t qualities[] = {4, 3, 2, 1, 0};
    for (int index = 0; index < 5; ++index) {
        pane.GetQualityPopup()->setCurrentIndex(index);
        EXPECT_EQ(ImagePanesStored<int32_t>(item, 26015), qualities[index]) << index;
    }
    EXPECT_EQ(pane.GetQualityPopup()->toolTip().isEmpty(), false);
}

// Lossless is code 5 at entry 5, outside the 4 - index rule of the other qualities. Its entry
// comes and goes with the method, while the stored code has to survive.
TEST_F(ImagePanesTest, ColorCompressionLosslessQualityOnlyForJpeg2000) {
    GpetImagesColorGrayCmpr item;
    item.SetDefaults();
    ImagePanesStore<bool>(item, 26001, true);
    ImagePanesStore<bool>(item, 26013, true);
    ImagePanesStore<int32_t>(item, 26014, 2);
    ImagePanesStore<int32_t>(item, 26015, 5);
    GpevImagesColorGrayCmpr pane(item, &mWindow);
    QComboBox* quality = pane.GetQualityPopup();
    EXPECT_EQ(pane.GetMethodPopup()->currentIndex(), 1) << "stored 2 is JPEG 2000";
    ASSERT_EQ(quality->count(), 6);
    EXPECT_EQ(quality->itemText(5), QString("lossless quality"));
    EXPECT_EQ(quality->currentIndex(), 5);

    // Losing the sixth entry must not write through the binding. The selection drops to -1 but
    // 26015 keeps 5, so going back to JPEG 2000 can select lossless again.
    pane.GetMethodPopup()->setCurrentIndex(0);
    EXPECT_EQ(quality->count(), 5);
    EXPECT_EQ(quality->currentIndex(), -1) << "the stored lossless quality has no entry";
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26015), 5);
    pane.GetMethodPopup()->setCurrentIndex(1);
    EXPECT_EQ(quality->count(), 6);
    EXPECT_EQ(quality->currentIndex(), 5);
    pane.GetMethodPopup()->setCurrentIndex(2);
    EXPECT_EQ(quality->count(), 6) << "ZIP leaves the entries as they are";
    EXPECT_FALSE(quality->isEnabled());

    // Built with JPEG: five entries, the sixth value has none.
    ImagePanesStore<int32_t>(item, 26014, 0);
    GpevImagesColorGrayCmpr jpeg(item, &mWindow);
    EXPECT_EQ(jpeg.GetQualityPopup()->count(), 5);
    EXPECT_EQ(jpeg.GetQualityPopup()->currentIndex(), -1);
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26015), 5) << "building writes nothing";
}

// The same chain as for colour images without the quality step: an allowing window and a ticked
// kind enable the fix box, and a ticked fix enables the method.
TEST_F(ImagePanesTest, BlackWhiteCompression) {
    struct Case {
        const char* name;
        bool allowFixes;
        bool kindOn;
        bool fixOn;
        bool fixEnabled;
        bool methodEnabled;
    };
    const Case cases[] = {
        {"no kind", true, false, true, false, false},
        {"kind, fix off", true, true, false, true, false},
        {"kind, fix on", true, true, true, true, true},
        {"fixes forbidden", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemPaneWindow window(GpevItemPaneWindow::kProfileEditorWindow, 1, c.allowFixes, true);
        GpetImagesBlackWhiteCmpr item;
        item.SetDefaults();
        GpevImagesBlackWhiteCmpr pane(item, &window);
        ImagePanesBox(pane.GetCheckPart(), "CCITT compressed")->setChecked(c.kindOn);
        pane.GetFixBox()->setChecked(c.fixOn);
        EXPECT_EQ(pane.GetFixBox()->isEnabled(), c.fixEnabled);
        EXPECT_EQ(pane.GetMethodPopup()->isEnabled(), c.methodEnabled);
        EXPECT_EQ(ImagePanesStored<bool>(item, 26008), c.kindOn);
    }
    GpetImagesBlackWhiteCmpr item;
    item.SetDefaults();
    GpevImagesBlackWhiteCmpr pane(item, &mWindow);
    EXPECT_EQ(ImagePanesEntries(pane.GetMethodPopup()), QStringList({"ZIP", "CCITT", "LZW"}));
    EXPECT_EQ(pane.GetMethodPopup()->currentIndex(), 1);
    // Labels shared with the colour pane lead to other keys here: "ZIP compressed" is 26009, not
    // 26003.
    const struct {
        const char* text;
        int32_t key;
    } kinds[] = {{"JBIG2 compressed", 26007},     {"CCITT compressed", 26008},
                 {"ZIP compressed", 26009},       {"LZW compressed", 26010},
                 {"RunLength compressed", 26011}, {"Not compressed", 26012}};
    for (const auto& kind : kinds) {
        ImagePanesBox(pane.GetCheckPart(), kind.text)->setChecked(true);
        EXPECT_TRUE(ImagePanesStored<bool>(item, kind.key)) << kind.text;
    }
    pane.GetFixBox()->setChecked(true);
    EXPECT_TRUE(ImagePanesStored<bool>(item, 26016));
    // No swap here, unlike the colour pane: entry 2, LZW, is stored as 2.
    pane.GetMethodPopup()->setCurrentIndex(2);
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26017), 2);
}

// The field shows 100 divided by the stored value and stores 100 divided by the typed one: stored
// 20 shows 5.000, typed 4 stores 25. Zero has no reciprocal and is handled apart: stored 0 shows
// 1000, typed 0 stores 1000.
TEST_F(ImagePanesTest, JpegRatioShowsAndStoresTheReciprocal) {
    const struct {
        double stored;
        const char* shown;
    } shownCases[] = {{0.0, "1000"}, {10.0, "10.000"}, {20.0, "5.000"}, {1000.0, "0.100"}};
    for (const auto& c : shownCases) {
        SCOPED_TRACE(c.stored);
        GpetImageJPEGCompRatio item;
        item.SetDefaults();
        ImagePanesStore<double>(item, 26000, c.stored);
        GpevImageJPEGCompRatio pane(item, &mWindow);
        EXPECT_EQ(pane.GetRatioField()->text(), QString(c.shown));
        // Filling the field must not write back: for a stored 0 the shown 1000 would turn into 100
        // / 1000 = 0.1.
        EXPECT_DOUBLE_EQ(ImagePanesStored<double>(item, 26000), c.stored);
    }
    // The rebuilt text need not match the typed one: 0 stores 1000, which a new pane shows as 100
    // / 1000, "0.100".
    const struct {
        const char* typed;
        double stored;
        const char* rebuilt;
    } typedCases[] = {{"20", 5.0, "20.000"}, {"0", 1000.0, "0.100"}, {"4", 25.0, "4.000"}};
    for (const auto& c : typedCases) {
        SCOPED_TRACE(c.typed);
        GpetImageJPEGCompRatio item;
        item.SetDefaults();
        // Held by pointer so that the pane can be destroyed before the next one reads the item.
        auto pane = std::make_unique<GpevImageJPEGCompRatio>(item, &mWindow);
        QSignalSpy changed(pane.get(), SIGNAL(ProfileItemChanged()));
        ImagePanesType(pane->GetRatioField(), c.typed);
        EXPECT_DOUBLE_EQ(ImagePanesStored<double>(item, 26000), c.stored);
        // Clearing and each key may emit on their own, so only a lower bound is checked.
        EXPECT_GE(changed.count(), 1);
        pane.reset();
        GpevImageJPEGCompRatio rebuilt(item, &mWindow);
        EXPECT_EQ(rebuilt.GetRatioField()->text(), QString(c.rebuilt));
    }
    // Text that does not read as a number stores 1000.
    GpetImageJPEGCompRatio item;
    item.SetDefaults();
    GpevImageJPEGCompRatio pane(item, &mWindow);
    // setText bypasses any validator that typed keys would have to pass, so the letter reaches the
    // conversion.
    pane.GetRatioField()->setText("x");
    EXPECT_DOUBLE_EQ(ImagePanesStored<double>(item, 26000), 1000.0);
    pane.GetRatioField()->setText("50");
    EXPECT_DOUBLE_EQ(ImagePanesStored<double>(item, 26000), 2.0);
}

// Only a sentence and a tooltip are checked, so a SettingsItem with the matching type number
// serves in place of a specific item class.
TEST_F(ImagePanesTest, LabelPanesShowTheirSentence) {
    const struct {
        int32_t type;
        const char* text;
    } cases[] = {{113, "Image uses 16 bits per channel"},
                 {116, "Image is flipped horizontally"},
                 {118, "Image is sheared"},
                 {115, "High resolution image pointed to by OPI path is missing"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SettingsItem item(c.type);
        std::unique_ptr<GpevProfileItemPane> pane;
        if (c.type == 113)
            pane = std::make_unique<GpevImages16BitsPerChannel>(item, &mWindow);
        else if (c.type == 116)
            pane = std::make_unique<GpevImagesFlipped>(item, &mWindow);
        else if (c.type == 118)
            pane = std::make_unique<GpevImagesSkewed>(item, &mWindow);
        else
            pane = std::make_unique<GpevImagesOPIMissing>(item, &mWindow);
        EXPECT_NE(ImagePanesLabel(pane->GetCheckPart(), c.text), nullptr);
        EXPECT_FALSE(pane->GetCheckPart()->toolTip().isEmpty());
        // A pane without a fix still hands out a fix part, which has to be empty.
        EXPECT_TRUE(pane->GetFixPart()->findChildren<QWidget*>().isEmpty());
    }
}

TEST_F(ImagePanesTest, OpiPanes) {
    // The version is stored as the popup index with no map between; 5 has no entry and gives -1.
    const struct {
        int32_t stored;
        int index;
    } versions[] = {{0, 0}, {1, 1}, {2, 2}, {5, -1}};
    for (const auto& c : versions) {
        GpetImagesIncompatibleOPI item;
        item.SetDefaults();
        ImagePanesStore<int32_t>(item, 26019, c.stored);
        GpevImagesIncompatibleOPI pane(item, &mWindow);
        EXPECT_EQ(pane.GetVersionPopup()->currentIndex(), c.index) << c.stored;
        EXPECT_EQ(ImagePanesEntries(pane.GetVersionPopup()),
                  QStringList({"version 1.3", "version 2.0", "versions 1.3 and 2.0"}));
    }
    GpetImagesIncompatibleOPI versionItem;
    versionItem.SetDefaults();
    GpevImagesIncompatibleOPI versionPane(versionItem, &mWindow);
    versionPane.GetVersionPopup()->setCurrentIndex(2);
    EXPECT_EQ(ImagePanesStored<int32_t>(versionItem, 26019), 2);

    // The fix box has no kind to wait for, so the window's switch alone decides whether it is
    // enabled.
    for (const bool allowFixes : {true, false}) {
        SCOPED_TRACE(allowFixes);
        GpetImagesOPI item;
        item.SetDefaults();
        GpevImagesOPI pane(item, allowFixes ? &mWindow : &mNoFixWindow);
        EXPECT_EQ(pane.GetFixBox()->text(), QString("Remove OPI information"));
        EXPECT_EQ(pane.GetFixBox()->isEnabled(), allowFixes);
        if (allowFixes) {
            pane.GetFixBox()->setChecked(true);
            EXPECT_TRUE(ImagePanesStored<bool>(item, 26018));
        }
    }
}

// The keep popup needs both an allowing window and a ticked fix. The last row ticks the disabled
// box from code, and the popup still has to stay disabled.
TEST_F(ImagePanesTest, AlternateImagesKeepFollowsTheFix) {
    struct Case {
        const char* name;
        bool allowFixes;
        bool fixOn;
        bool fixEnabled;
        bool keepEnabled;
    };
    const Case cases[] = {{"fix off", true, false, true, false},
                          {"fix on", true, true, true, true},
                          {"fixes forbidden", false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemPaneWindow window(GpevItemPaneWindow::kProfileEditorWindow, 1, c.allowFixes, true);
        GpetImagesAlternateImages item;
        item.SetDefaults();
        GpevImagesAlternateImages pane(item, &window);
        pane.GetFixBox()->setChecked(c.fixOn);
        EXPECT_EQ(pane.GetFixBox()->isEnabled(), c.fixEnabled);
        EXPECT_EQ(pane.GetKeepPopup()->isEnabled(), c.keepEnabled);
    }
    GpetImagesAlternateImages item;
    item.SetDefaults();
    GpevImagesAlternateImages pane(item, &mWindow);
    EXPECT_EQ(ImagePanesEntries(pane.GetKeepPopup()),
              QStringList({"default for printing", "highest resolution", "lowest resolution"}));
    pane.GetDefaultBox()->setChecked(true);
    EXPECT_TRUE(ImagePanesStored<bool>(item, 26020));
    pane.GetFixBox()->setChecked(true);
    EXPECT_TRUE(ImagePanesStored<bool>(item, 26021));
    pane.GetKeepPopup()->setCurrentIndex(1);
    EXPECT_EQ(ImagePanesStored<int32_t>(item, 26022), 1);
    // A second pane over the same item shows that the choices were stored and are not just state
    // of the first pane's widgets.
    GpevImagesAlternateImages rebuilt(item, &mWindow);
    EXPECT_TRUE(rebuilt.GetDefaultBox()->isChecked());
    EXPECT_EQ(rebuilt.GetKeepPopup()->currentIndex(), 1);
}

// Both panes follow one pattern, a box that enables a limit field together with the labels around
// it, so one body tests them.
TEST_F(ImagePanesTest, RotationAndScalingLimitsFollowTheirBox) {
    const struct {
        int32_t type;
        const char* before;
        const char* after;
        int32_t onKey;
        int32_t limitKey;
        const char* shown;
    } cases[] = {{114, "90° is less than", "°", 26023, 26024, "3"},
                 {120, " more than", "%", 26025, 26026, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Declared before the pane, so the pane, which is given a reference to the item, is
        // destroyed first.
        std::unique_ptr<GpetProfileItem> item;
        std::unique_ptr<GpevProfileItemPane> pane;
        GvvCheckBoxWithVariable* box = nullptr;
        GvvLineEditWithVariable* field = nullptr;
        if (c.type == 114) {
            item = std::make_unique<GpetImagesRotatedImage>();
            item->SetDefaults();
            // The concrete pointer is needed to call GetLimitBox and GetLimitField; ownership
            // passes to pane on the next line.
            auto* rotated = new GpevImagesRotatedImage(*item, &mWindow);
            pane.reset(rotated);
            box = rotated->GetLimitBox();
            field = rotated->GetLimitField();
        } else {
            item = std::make_unique<GpetImagesScaled>();
            item->SetDefaults();
            auto* scaled = new GpevImagesScaled(*item, &mWindow);
            pane.reset(scaled);
            box = scaled->GetLimitBox();
            field = scaled->GetLimitField();
        }
        EXPECT_EQ(field->text(), QString(c.shown));
        QLabel* before = ImagePanesLabel(pane->GetCheckPart(), QString::fromUtf8(c.before));
        QLabel* after = ImagePanesLabel(pane->GetCheckPart(), QString::fromUtf8(c.after));
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QWidget* widget : {static_cast<QWidget*>(field), static_cast<QWidget*>(before),
                                static_cast<QWidget*>(after)})
            EXPECT_FALSE(widget->isEnabled());
        box->setChecked(true);
        EXPECT_TRUE(ImagePanesStored<bool>(*item, c.onKey));
        for (QWidget* widget : {static_cast<QWidget*>(field), static_cast<QWidget*>(before),
                                static_cast<QWidget*>(after)})
            EXPECT_TRUE(widget->isEnabled());
        ImagePanesType(field, "12");
        EXPECT_EQ(ImagePanesStored<int32_t>(*item, c.limitKey), 12);
        // Unticking disables the limit but must not reset it: the typed 12 stays stored.
        box->setChecked(false);
        EXPECT_FALSE(field->isEnabled());
        EXPECT_EQ(ImagePanesStored<int32_t>(*item, c.limitKey), 12);
    }
}

} // namespace

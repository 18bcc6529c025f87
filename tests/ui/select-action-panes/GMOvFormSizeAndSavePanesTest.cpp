// The panes of the form selections, the same-page-size and outside-box checks and the selection
// save, over the library's own actions.

#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/check-action-panes/GMOvCheckObjectOutsideBox.h"
#include "ui/check-action-panes/GMOvCheckPageBox.h"
#include "ui/check-action-panes/GMOvCheckPagesSameSize.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectByPageBox.h"
#include "ui/select-action-panes/GMOvSelectContentsFromForm.h"
#include "ui/select-action-panes/GMOvSelectFormFromContents.h"
#include "ui/select-action-panes/GMOvSelectRestore.h"
#include "ui/select-action-panes/GMOvSelectSave.h"
#include "ui/select-action-panes/GMOvSelectSpecialPages.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/document/GOVCheckObjectOutsideBox.h"
#include "visitors/document/GOVCheckPageBox.h"
#include "visitors/document/GOVCheckPagesSameSize.h"
#include "visitors/document/GOVSelectByPageBox.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectFormFromContents.h"
#include "visitors/document/GOVSelectRestore.h"
#include "visitors/document/GOVSelectSave.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedLayout>

#include <functional>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovformsizeandsavepanestest {

using panetest::PaneTestVisitor;
using panetest::SettingOf;

class GMOvFormSizeAndSavePanesTest : public panetest::LandedPaneTest {};

// Keeps the order of the items, since the tests below treat an item's position as the value to
// store or as that value less one.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The order is part of the contract with the stored settings: the panes turn position i into box
// value i + 1, so "trim box" at 3 is stored as 4. Moving an entry here or in a pane would give
// saved actions another box.
const QStringList kBoxItems = {"media box", "crop box", "art box", "trim box", "bleed box"};

TEST_F(GMOvFormSizeAndSavePanesTest, PagesSameSizeStoresTheBoxAsAPageBoxType) {
    const auto visitor = Create<GOVCheckPagesSameSize>(GOVCheckPagesSameSize::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // Item i stores box i + 1 (media, crop, art, trim, bleed).
    const struct {
        // The combo box starts at 0, and QComboBox signals only a real change, so the list starts
        // elsewhere and no index follows itself. It ends on 1, which is the value the rebuilt and
        // reopened panes must show further down.
        int index;
        GOPage::PageBoxType stored;
    } cases[] = {
        {2, GOPage::kArtBox}, {3, GOPage::kTrimBox}, {4, GOPage::kBleedBox}, {1, GOPage::kCropBox}};
    {
        GMOvCheckPagesSameSize pane(visitor.get(), nullptr);
        auto* box = pane.findChild<QComboBox*>(QStringLiteral("BoxType"));
        ASSERT_EQ(box, pane.GetBoxType());
        EXPECT_EQ(ItemsOf(box), kBoxItems);
        EXPECT_EQ(box->currentIndex(), 0) << "a new check measures the media box";
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Page size is defined by the"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.index);
            box->setCurrentIndex(c.index);
            // The same choice is read twice: the setting has to carry the enum type PageBoxType,
            // while the visitor's getter gives the plain number. Index 2 gives kArtBox in the
            // first and its number in the second.
            EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*visitor, "BoxType"), c.stored);
            EXPECT_EQ(visitor->GetBoxType(), int32_t(c.stored));
        }
    }
    // The edited pane has been destroyed, so this one can learn the last choice, index 1, only
    // from the visitor.
    GMOvCheckPagesSameSize rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetBoxType()->currentIndex(), 1);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBoxType(), int32_t(GOPage::kCropBox));
    // Building a pane over the visitor that was read back also proves that BoxType kept its type,
    // because a BoxType of type int32_t stops this pane's constructor, as WrongTypesStopTheBuild
    // shows.
    GMOvCheckPagesSameSize reopened(read.get(), nullptr);
    EXPECT_EQ(reopened.GetBoxType()->currentIndex(), 1);
}

TEST_F(GMOvFormSizeAndSavePanesTest, ObjectOutsideBoxStoresAPlainNumberAndTheSelection) {
    const auto visitor = Create<GOVCheckObjectOutsideBox>(GOVCheckObjectOutsideBox::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvCheckObjectOutsideBox pane(visitor.get(), nullptr);
        auto* box = pane.findChild<QComboBox*>(QStringLiteral("PageBox"));
        auto* select = pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("SelectObjects"));
        ASSERT_EQ(box, pane.GetPageBox());
        ASSERT_EQ(select, pane.GetSelectObjects());
        EXPECT_EQ(ItemsOf(box), kBoxItems);
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_FALSE(select->isChecked());
        EXPECT_EQ(select->text(), QStringLiteral("Select these objects"));
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Page box to check"));
        // Starts away from the current index 0 so that the first step is a change, and ends on 4,
        // which the rebuilt pane shows and the visitor read back reports as box 5.
        for (int index : {2, 3, 4}) {
            SCOPED_TRACE(index);
            box->setCurrentIndex(index);
            // The type matters as much as the number: this action keeps its box as int32_t under
            // "PageBox", unlike the page size check, which keeps a PageBoxType under "BoxType".
            // Index 2 is stored as 3.
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "PageBox"), index + 1);
            EXPECT_EQ(visitor->GetBoxKind(), index + 1);
        }
        // click() goes through the button's own signals as a user's click does. The box was found
        // unchecked above, so one click stores true.
        select->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "SelectObjects"));
        EXPECT_TRUE(visitor->GetSelectObjects());
    }
    GMOvCheckObjectOutsideBox rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetPageBox()->currentIndex(), 4);
    EXPECT_TRUE(rebuilt.GetSelectObjects()->isChecked());
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBoxKind(), 5);
    EXPECT_TRUE(read->GetSelectObjects());
}

TEST_F(GMOvFormSizeAndSavePanesTest, ContentsFromFormChoosesThroughTheRadioGroup) {
    const auto visitor = Create<GOVSelectContentsFromForm>(GOVSelectContentsFromForm::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvSelectContentsFromForm pane(visitor.get(), nullptr);
        auto* group = pane.findChild<QButtonGroup*>(QStringLiteral("SelectAction"));
        ASSERT_EQ(group, pane.GetActionGroup());
        // Both buttons must exist before their texts are read, so these checks end the test
        // instead of letting a null pointer through. The ids 0 and 1 are also the values stored
        // under SelectAction.
        ASSERT_NE(group->button(0), nullptr);
        ASSERT_NE(group->button(1), nullptr);
        EXPECT_EQ(group->button(0)->text(),
                  QStringLiteral("Select the form content if the form is selected."));
        EXPECT_EQ(group->button(1)->text(),
                  QStringLiteral("Deselect the form content if the form is selected."));
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Action:"));
        EXPECT_EQ(group->checkedId(), 1) << "the library's action deselects";
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        // Button 1 is the checked one in a new action, so clicking button 0 is a real change;
        // clicking button 1 would leave the choice as it was.
        group->button(0)->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectAction"), 0);
        EXPECT_EQ(visitor->GetSelectAction(), GOVSelectContentsFromForm::kSelectContents);
        // Moving the choice in an exclusive group toggles two buttons, one off and one on, yet the
        // pane must report a single change.
        EXPECT_EQ(changed.count(), 1);
    }
    GMOvSelectContentsFromForm rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetActionGroup()->checkedId(), 0);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetSelectAction(), GOVSelectContentsFromForm::kSelectContents);
}

TEST_F(GMOvFormSizeAndSavePanesTest, FormFromContentsShowsNestedFormsCheckedForANewAction) {
    const auto visitor = Create<GOVSelectFormFromContents>(GOVSelectFormFromContents::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // The checks below read the box as the opposite of IsInnermostOnly(), so a new action has to
    // start with false here for the box to start checked.
    ASSERT_FALSE(visitor->IsInnermostOnly());
    {
        GMOvSelectFormFromContents pane(visitor.get(), nullptr);
        auto* nested =
            pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("OnlySelectFirstForm"));
        ASSERT_EQ(nested, pane.GetNestedForms());
        EXPECT_EQ(nested->text(), QStringLiteral("Also select nested forms"));
        EXPECT_TRUE(nested->isChecked()) << "the new action publishes true";
        nested->click();
        // The stored value runs against the wording of its key: a checked box, "Also select nested
        // forms", is true under OnlySelectFirstForm, and false makes the action take the innermost
        // form only. Anyone reading the key by its name would invert the setting.
        EXPECT_FALSE(SettingOf<bool>(*visitor, "OnlySelectFirstForm"));
        EXPECT_TRUE(visitor->IsInnermostOnly()) << "unchecked: only the innermost form";
    }
    GMOvSelectFormFromContents rebuilt(visitor.get(), nullptr);
    EXPECT_FALSE(rebuilt.GetNestedForms()->isChecked());
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsInnermostOnly());
    GMOvSelectFormFromContents reopened(read.get(), nullptr);
    // The meaning has to stay the same through saving and reading: a visitor that reports
    // IsInnermostOnly() as true opens with the box unchecked.
    EXPECT_FALSE(reopened.GetNestedForms()->isChecked());
}

TEST_F(GMOvFormSizeAndSavePanesTest, SaveTakesTheTypedName) {
    const auto visitor = Create<GOVSelectSave>(GOVSelectSave::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvSelectSave pane(visitor.get(), nullptr);
        auto* name = pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("SelectionName"));
        ASSERT_EQ(name, pane.GetSelectionName());
        // Equal minimum and maximum widths pin the field at 250, so the layout can neither stretch
        // nor shrink it.
        EXPECT_EQ(name->minimumWidth(), 250);
        EXPECT_EQ(name->maximumWidth(), 250);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Save selection as"));
        EXPECT_EQ(name->text(), QStringFromGString(visitor->GetSelectionName()));
        // The name holds a character outside ASCII, so a conversion between QString and GString
        // that loses such characters would show up here, in the rebuilt pane or after ReadBack.
        name->setText(QStringLiteral("Gelb \u00fcber"));
        EXPECT_EQ(QStringFromGString(SettingOf<GString>(*visitor, "SelectionName")),
                  QStringLiteral("Gelb \u00fcber"));
        EXPECT_EQ(QStringFromGString(visitor->GetSelectionName()),
                  QStringLiteral("Gelb \u00fcber"));
    }
    GMOvSelectSave rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetSelectionName()->text(), QStringLiteral("Gelb \u00fcber"));
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(QStringFromGString(read->GetSelectionName()), QStringLiteral("Gelb \u00fcber"));
}

// Finds a child of the pane by object name, which for these fields is the setting key.
// GoogleTest's ASSERT macros need a function returning void, so a missing widget is recorded with
// its name by EXPECT_NE and null is returned to the caller. The type W counts too: a widget with
// the right name but another class is not found.
template <class W>
W* Named(QWidget& pane, const char* name) {
    W* widget = pane.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Unlike the page boxes, a comparison is stored as its position without an offset: "larger than"
// at 4 is stored as 4. The selection pane and the page-box check share this order.
const QStringList kSizeComparisons = {"not equal to", "equal to",
                                      "smaller than", "smaller than or equal to",
                                      "larger than",  "larger than or equal to"};

TEST_F(GMOvFormSizeAndSavePanesTest, SelectByPageBoxWritesEachSetting) {
    const auto visitor = Create<GOVSelectByPageBox>(GOVSelectByPageBox::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        // The pane lives in its own block, so the checks after it see only what reached the
        // visitor.
        GMOvSelectByPageBox pane(visitor.get(), nullptr);
        EXPECT_EQ(Named<QComboBox>(pane, "PageBoxType"), pane.GetPageBox());
        EXPECT_EQ(ItemsOf(pane.GetPageBox()), kBoxItems);
        EXPECT_EQ(ItemsOf(pane.GetWidthComparison()), kSizeComparisons);
        EXPECT_EQ(ItemsOf(pane.GetHeightComparison()), kSizeComparisons);
        EXPECT_EQ(ItemsOf(pane.GetCombination()), (QStringList{"and", "or"}));
        EXPECT_EQ(pane.GetIgnoreOrientation()->text(), QStringLiteral("Ignore page orientation"));
        // The library's select: the trim box, "not equal to" both ways, and, precision 5.
        EXPECT_EQ(pane.GetPageBox()->currentIndex(), 3);
        // These defaults also fix where the edits below start: each edit must differ from what the
        // pane shows, or no signal is sent and nothing is written.
        EXPECT_EQ(pane.GetWidthComparison()->currentIndex(), 0);
        EXPECT_EQ(pane.GetHeightComparison()->currentIndex(), 0);
        EXPECT_EQ(pane.GetCombination()->currentIndex(), 0);
        EXPECT_DOUBLE_EQ(pane.GetPrecision()->value(), 5.0);
        EXPECT_FALSE(pane.GetIgnoreOrientation()->isChecked());
        // Widths, heights and the tolerance cannot go below zero, in contrast to the rectangle
        // edges of the page-box check.
        for (GvvUnitSpinBoxWithVariable* box :
             {pane.GetWidth(), pane.GetHeight(), pane.GetPrecision()})
            EXPECT_EQ(box->minimum(), 0.0);

        // Item i stores box i + 1.
        const struct {
            int index;
            GOPage::PageBoxType stored;
        } boxes[] = {{2, GOPage::kArtBox},
                     {3, GOPage::kTrimBox},
                     {0, GOPage::kMediaBox},
                     {4, GOPage::kBleedBox}};
        for (const auto& c : boxes) {
            SCOPED_TRACE(c.index);
            pane.GetPageBox()->setCurrentIndex(c.index);
            EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*visitor, "PageBoxType"), c.stored);
        }
        // The two comparisons get different values, 4 and 5, so a pane that wrote one into the
        // other's key would be caught. Width and height are told apart in the same way by 210 and
        // 297.
        pane.GetWidthComparison()->setCurrentIndex(4);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectTypeWidth"), 4);
        pane.GetHeightComparison()->setCurrentIndex(5);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectTypeHeight"), 5);
        pane.GetWidth()->setValue(210.0);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "PageBoxSizeWidth"), 210.0);
        pane.GetHeight()->setValue(297.0);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "PageBoxSizeHeight"), 297.0);
        // "and" at 0 is stored as false and "or" at 1 as true. The choice goes to "or", back and
        // to "or" again: both directions are checked, and the value left for ReadBack differs from
        // the default.
        pane.GetCombination()->setCurrentIndex(1);
        EXPECT_TRUE(SettingOf<bool>(*visitor, "CombineWithOr"));
        pane.GetCombination()->setCurrentIndex(0);
        EXPECT_FALSE(SettingOf<bool>(*visitor, "CombineWithOr"));
        pane.GetCombination()->setCurrentIndex(1);
        pane.GetIgnoreOrientation()->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "IgnorePageOrientation"));
        pane.GetPrecision()->setValue(0.5);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "Precision"), 0.5);
    }
    GMOvSelectByPageBox rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetPageBox()->currentIndex(), 4);
    EXPECT_EQ(rebuilt.GetWidthComparison()->currentIndex(), 4);
    EXPECT_EQ(rebuilt.GetHeightComparison()->currentIndex(), 5);
    EXPECT_EQ(rebuilt.GetCombination()->currentIndex(), 1);
    EXPECT_TRUE(rebuilt.GetIgnoreOrientation()->isChecked());
    // The getters of the visitor read back are compared with the last edits, each of which differs
    // from the value that the pane first showed, so a setting dropped on the way could not pass as
    // its default.
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBoxType(), int32_t(GOPage::kBleedBox));
    EXPECT_EQ(read->GetWidthType(), 4);
    EXPECT_EQ(read->GetHeightType(), 5);
    EXPECT_DOUBLE_EQ(read->GetWidth(), 210.0);
    EXPECT_DOUBLE_EQ(read->GetHeight(), 297.0);
    EXPECT_TRUE(read->GetCombineWithOr());
    EXPECT_TRUE(read->GetIgnoreOrientation());
    EXPECT_DOUBLE_EQ(read->GetPrecision(), 0.5);
}

// Every registered page-box check opens on its own box and mode.
TEST_F(GMOvFormSizeAndSavePanesTest, CheckPageBoxOpensOnEachActionsBoxAndMode) {
    // Ten action ids share one visitor class and one pane class, so the id passed to Create
    // decides the box and mode a pane opens with. The expected values are taken from each visitor
    // instead of a table.
    for (int32_t id = 1192; id <= 1201; ++id) {
        SCOPED_TRACE(id);
        const auto visitor = Create<GOVCheckPageBox>(id);
        ASSERT_NE(visitor, nullptr);
        GMOvCheckPageBox pane(visitor.get(), nullptr);
        EXPECT_EQ(ItemsOf(pane.GetMode()), (QStringList{"size", "rectangle"}));
        EXPECT_EQ(ItemsOf(pane.GetPageBox()), kBoxItems);
        EXPECT_EQ(ItemsOf(Named<QComboBox>(pane, "SelectTypeWidth")), kSizeComparisons);
        // The visitor counts boxes from 1 and the combo box from 0, so box 4 has to show item 3,
        // "trim box".
        EXPECT_EQ(pane.GetPageBox()->currentIndex(), visitor->GetBoxType() - 1);
        const bool size = visitor->GetCheckSize();
        // Mode items and stacked pages run in opposite order: "size" is item 0 but page 1, and
        // "rectangle" is item 1 but page 0. Passing the mode index straight to the stacked layout
        // would show the wrong fields.
        EXPECT_EQ(pane.GetMode()->currentIndex(), size ? 0 : 1);
        EXPECT_EQ(pane.GetPages()->currentIndex(), size ? 1 : 0);
        // Ignoring the orientation goes with comparing a size, so the box is hidden in rectangle
        // mode. isHidden() works although the pane itself has not been shown.
        EXPECT_EQ(pane.GetIgnoreOrientation()->isHidden(), !size);
        for (const char* key : {"PageBoxSizeWidth", "PageBoxSizeHeight", "Precision"})
            EXPECT_EQ(Named<GvvUnitSpinBoxWithVariable>(pane, key)->minimum(), 0.0) << key;
        // Rectangle edges are coordinates and may lie left of or below the origin, so their fields
        // must accept negative values.
        for (const char* key :
             {"PageBoxRectLeft", "PageBoxRectRight", "PageBoxRectBottom", "PageBoxRectTop"})
            EXPECT_LT(Named<GvvUnitSpinBoxWithVariable>(pane, key)->minimum(), 0.0) << key;
    }
}

TEST_F(GMOvFormSizeAndSavePanesTest, CheckPageBoxSwitchesPagesAndKeepsTheHiddenValues) {
    // The first page-box check that compares a rectangle.
    std::unique_ptr<GOVCheckPageBox> visitor;
    // Walks the ids until a rectangle check stays in the pointer. A size check is reset to null,
    // which keeps the loop going; the first rectangle check ends it through the !visitor
    // condition. If none is found, the pointer is null and the assertion below ends the test.
    for (int32_t id = 1192; id <= 1201 && !visitor; ++id) {
        visitor = Create<GOVCheckPageBox>(id);
        if (visitor && visitor->GetCheckSize())
            visitor.reset();
    }
    ASSERT_NE(visitor, nullptr);
    {
        GMOvCheckPageBox pane(visitor.get(), nullptr);
        EXPECT_EQ(pane.GetPages()->currentIndex(), 0);
        EXPECT_TRUE(pane.GetIgnoreOrientation()->isHidden());
        // Both edges are set while the rectangle page is showing, so that there are values to lose
        // when the mode changes. The -12 would be clamped to 0 by a field with a minimum of zero.
        Named<GvvUnitSpinBoxWithVariable>(pane, "PageBoxRectLeft")->setValue(-12.0);
        Named<GvvUnitSpinBoxWithVariable>(pane, "PageBoxRectTop")->setValue(800.0);
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "PageBoxRectLeft"), -12.0);

        // Item 0 is "size", so CheckSize becomes true, the stack goes from page 0 to page 1 and
        // the orientation box appears. The size fields are edited only after this switch.
        pane.GetMode()->setCurrentIndex(0);
        EXPECT_TRUE(SettingOf<bool>(*visitor, "CheckSize"));
        EXPECT_EQ(pane.GetPages()->currentIndex(), 1);
        EXPECT_FALSE(pane.GetIgnoreOrientation()->isHidden());
        Named<QComboBox>(pane, "SelectTypeWidth")->setCurrentIndex(2);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectTypeWidth"), 2);
        Named<QComboBox>(pane, "SelectTypeHeight")->setCurrentIndex(5);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectTypeHeight"), 5);
        Named<GvvUnitSpinBoxWithVariable>(pane, "PageBoxSizeWidth")->setValue(595.0);
        Named<GvvUnitSpinBoxWithVariable>(pane, "PageBoxSizeHeight")->setValue(842.0);
        EXPECT_TRUE(pane.GetIgnoreOrientation()->isChecked()) << "the library's checks ignore it";
        // The box starts checked here, so the click stores false. In the page-box selection it
        // starts unchecked and the same click stores true.
        pane.GetIgnoreOrientation()->click();
        EXPECT_FALSE(SettingOf<bool>(*visitor, "IgnorePageOrientation"));
        // The rectangle page's fields keep their values while hidden.
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "PageBoxRectLeft"), -12.0);
        // Changing the mode must not clear or rewrite the settings of the page that is no longer
        // shown; otherwise a user who switches back would find the edges gone.
        EXPECT_DOUBLE_EQ(SettingOf<double>(*visitor, "PageBoxRectTop"), 800.0);

        const struct {
            int index;
            GOPage::PageBoxType stored;
            const char* shown;
        } boxes[] = {{2, GOPage::kArtBox, "art box"}, {3, GOPage::kTrimBox, "trim box"}};
        // Ends on the trim box, which is what the visitor read back and the reopened pane are
        // compared with.
        for (const auto& c : boxes) {
            SCOPED_TRACE(c.shown);
            pane.GetPageBox()->setCurrentIndex(c.index);
            EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*visitor, "PageBoxType"), c.stored);
            EXPECT_EQ(pane.GetPageBox()->currentText(), QString::fromLatin1(c.shown));
        }
        Named<GvvUnitSpinBoxWithVariable>(pane, "Precision")->setValue(1.5);
    }
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetCheckSize());
    EXPECT_EQ(read->GetBoxType(), int32_t(GOPage::kTrimBox));
    EXPECT_EQ(read->GetWidthType(), 2);
    EXPECT_EQ(read->GetHeightType(), 5);
    EXPECT_DOUBLE_EQ(read->GetWidth(), 595.0);
    EXPECT_DOUBLE_EQ(read->GetHeight(), 842.0);
    EXPECT_FALSE(read->GetIgnoreOrientation());
    EXPECT_DOUBLE_EQ(read->GetPrecision(), 1.5);
    // The record keeps the hidden rectangle as well: the pane reopens in size mode on page 1, and
    // its left edge still holds -12.
    GMOvCheckPageBox reopened(read.get(), nullptr);
    EXPECT_EQ(reopened.GetPageBox()->currentText(), QStringLiteral("trim box"));
    EXPECT_EQ(reopened.GetPages()->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(Named<GvvUnitSpinBoxWithVariable>(reopened, "PageBoxRectLeft")->value(),
                     -12.0);
}

// A stored mode matching no item forces neither page.
TEST_F(GMOvFormSizeAndSavePanesTest, CheckPageBoxWithCodesOutsideTheItems) {
    // The settings have the right types but values with no matching item: box 9 is beyond the five
    // boxes, comparison 6 is one past the last position, 5, and -1 is below the first. Each has to
    // leave its combo box without a selection, at index -1.
    PaneTestVisitor visitor(1192);
    visitor.Declare("Precision", 1.0);
    visitor.Declare("PageBoxType", static_cast<GOPage::PageBoxType>(9));
    // Opens the pane in size mode on page 1, the page that must still be showing after the call
    // with -1 below.
    visitor.Declare("CheckSize", true);
    visitor.Declare("SelectTypeWidth", int32_t(6));
    visitor.Declare("SelectTypeHeight", int32_t(-1));
    for (const char* key : {"PageBoxSizeWidth", "PageBoxSizeHeight", "PageBoxRectTop",
                            "PageBoxRectBottom", "PageBoxRectLeft", "PageBoxRectRight"})
        visitor.Declare(key, 0.0);
    visitor.Declare("IgnorePageOrientation", false);
    GMOvCheckPageBox pane(&visitor, nullptr);
    EXPECT_EQ(pane.GetPageBox()->currentIndex(), -1);
    EXPECT_EQ(Named<QComboBox>(pane, "SelectTypeWidth")->currentIndex(), -1);
    EXPECT_EQ(Named<QComboBox>(pane, "SelectTypeHeight")->currentIndex(), -1);
    // Showing no selection must not count as an edit; a write here would replace the unknown code
    // merely because the pane was opened.
    EXPECT_EQ(visitor.mWriteCount, 0);
    // The slot is called by name through Qt's meta-object system, which lets the test send -1
    // directly. invokeMethod returns false when no slot matches the name and argument, so renaming
    // the slot fails here instead of skipping the check.
    ASSERT_TRUE(
        QMetaObject::invokeMethod(&pane, "RectangleSizePopupMenuSelectionChanged", Q_ARG(int, -1)));
    EXPECT_EQ(pane.GetPages()->currentIndex(), 1) << "no item keeps the page shown";
}

// Outside any list a restore offers its current name alone.
TEST_F(GMOvFormSizeAndSavePanesTest, RestoreOutsideAListOffersItsNameAlone) {
    const auto fresh = Create<GOVSelectRestore>(GOVSelectRestore::kVisitorID);
    ASSERT_NE(fresh, nullptr);
    {
        GMOvSelectRestore pane(fresh.get(), nullptr);
        auto* names = pane.findChild<QComboBox*>(QStringLiteral("SelectionName"));
        ASSERT_EQ(names, pane.GetSelectionName());
        // A new restore already has a name, and this text is it, so the list holds one selected
        // item instead of being empty.
        EXPECT_EQ(ItemsOf(names), QStringList{"<Undefined>"});
        EXPECT_EQ(names->currentIndex(), 0);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Restore selection from"));
    }
    // A second name shows that the single item comes from the setting and is not fixed in the
    // pane. Filling the list must not write it back, hence the count of zero below.
    PaneTestVisitor named(GOVSelectRestore::kVisitorID);
    named.Declare("SelectionName", GString("Kept"));
    GMOvSelectRestore pane(&named, nullptr);
    EXPECT_EQ(ItemsOf(pane.GetSelectionName()), QStringList{"Kept"});
    EXPECT_EQ(pane.GetSelectionName()->currentIndex(), 0);
    EXPECT_EQ(named.mWriteCount, 0);
}

// A choice key of the wrong type stops the build with 2450, and the factory shows the unknown
// pane. (The name field of the save leaves a setting of another type alone, as every text field
// does.)
TEST_F(GMOvFormSizeAndSavePanesTest, WrongTypesStopTheBuild) {
    // Each case pairs an action id with a function that declares its settings, one of them with
    // the wrong type, and a function that constructs the matching pane. The id matters as well,
    // because the factory is later given the same visitor and picks the pane from it.
    const struct Case {
        int32_t id;
        std::function<void(PaneTestVisitor&)> declare;
        std::function<void(PaneTestVisitor*)> build;
    } cases[] = {
        {1164, [](PaneTestVisitor& v) { v.Declare("BoxType", int32_t(1)); },
         [](PaneTestVisitor* v) { GMOvCheckPagesSameSize(v, nullptr); }},
        {3108,
         [](PaneTestVisitor& v) {
             // Here the enum is the wrong type, since this action keeps its box as int32_t. For
             // the page size check above it is the reverse, and int32_t is the wrong one.
             v.Declare("PageBox", GOPage::kMediaBox);
             v.Declare("SelectObjects", true);
         },
         [](PaneTestVisitor* v) { GMOvCheckObjectOutsideBox(v, nullptr); }},
        {3108,
         [](PaneTestVisitor& v) {
             // The box is now correct, so the number in place of a bool under SelectObjects is the
             // setting at fault.
             v.Declare("PageBox", int32_t(1));
             v.Declare("SelectObjects", int32_t(1));
         },
         [](PaneTestVisitor* v) { GMOvCheckObjectOutsideBox(v, nullptr); }},
        {4220,
         [](PaneTestVisitor& v) {
             v.Declare("Precision", 1.0);
             // The number 4 would be a valid box, the trim box; only its type is wrong. The type
             // alone has to stop the build, without a silent conversion to PageBoxType.
             v.Declare("PageBoxType", int32_t(4));
         },
         [](PaneTestVisitor* v) { GMOvSelectByPageBox(v, nullptr); }},
        {1192,
         [](PaneTestVisitor& v) {
             v.Declare("Precision", 1.0);
             v.Declare("PageBoxType", int32_t(4));
         },
         [](PaneTestVisitor* v) { GMOvCheckPageBox(v, nullptr); }},
        {1192,
         [](PaneTestVisitor& v) {
             v.Declare("Precision", 1.0);
             // With Precision and the box both correct, the build gets past the previous case, and
             // the mistyped setting is CheckSize.
             v.Declare("PageBoxType", GOPage::kTrimBox);
             v.Declare("CheckSize", int32_t(1));
         },
         [](PaneTestVisitor* v) { GMOvCheckPageBox(v, nullptr); }},
        {4831, [](PaneTestVisitor& v) { v.Declare("SelectionName", int32_t(1)); },
         [](PaneTestVisitor* v) { GMOvSelectRestore(v, nullptr); }},
        {4769, [](PaneTestVisitor& v) { v.Declare("SelectAction", true); },
         [](PaneTestVisitor* v) { GMOvSelectContentsFromForm(v, nullptr); }},
        {4829, [](PaneTestVisitor& v) { v.Declare("OnlySelectFirstForm", int32_t(1)); },
         [](PaneTestVisitor* v) { GMOvSelectFormFromContents(v, nullptr); }},
        {1231,
         [](PaneTestVisitor& v) {
             v.Declare("Even", true), v.Declare("Odd", true), v.Declare("SpecialPageType", true);
         },
         [](PaneTestVisitor* v) { GMOvSelectSpecialPages(v, nullptr); }},
        {1231,
         [](PaneTestVisitor& v) {
             v.Declare("Even", true), v.Declare("Odd", true),
                 v.Declare("SpecialPageType", int32_t(5)), v.Declare("Compare", true);
         },
         [](PaneTestVisitor* v) { GMOvSelectSpecialPages(v, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        c.declare(visitor);
        // Stays 0 when the constructor does not throw, so a build that wrongly succeeds fails the
        // comparison with 2450.
        int32_t errorId = 0;
        try {
            c.build(&visitor);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The failed build must leave the visitor untouched, including any settings handled before
        // the mistyped one.
        EXPECT_EQ(visitor.mWriteCount, 0);
        // Declared after the visitor and so destroyed before it, which means that a pane parented
        // to this window is gone before the visitor it refers to.
        QWidget window;
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        // qobject_cast gives null both for a null pane and for a pane of another class, so the
        // assertion below covers the two. The factory has to absorb the exception that the direct
        // build let through.
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovformsizeandsavepanestest

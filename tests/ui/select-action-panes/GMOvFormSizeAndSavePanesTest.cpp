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
#include "ui/check-action-panes/GMOvCheckPagesSameSize.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectContentsFromForm.h"
#include "ui/select-action-panes/GMOvSelectFormFromContents.h"
#include "ui/select-action-panes/GMOvSelectSave.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVCheckObjectOutsideBox.h"
#include "visitors/document/GOVCheckPagesSameSize.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectFormFromContents.h"
#include "visitors/document/GOVSelectSave.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovformsizeandsavepanestest {

using panetest::PaneTestVisitor;
using panetest::SettingOf;

class GMOvFormSizeAndSavePanesTest : public panetest::LandedPaneTest {};

QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

const QStringList kBoxItems = {"media box", "crop box", "art box", "trim box", "bleed box"};

TEST_F(GMOvFormSizeAndSavePanesTest, PagesSameSizeStoresTheBoxAsAPageBoxType) {
    const auto visitor = Create<GOVCheckPagesSameSize>(GOVCheckPagesSameSize::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    // Item i stores box i + 1 (media, crop, art, trim, bleed).
    const struct {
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
            EXPECT_EQ(SettingOf<GOPage::PageBoxType>(*visitor, "BoxType"), c.stored);
            EXPECT_EQ(visitor->GetBoxType(), int32_t(c.stored));
        }
    }
    GMOvCheckPagesSameSize rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.GetBoxType()->currentIndex(), 1);
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBoxType(), int32_t(GOPage::kCropBox));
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
        for (int index : {2, 3, 4}) {
            SCOPED_TRACE(index);
            box->setCurrentIndex(index);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "PageBox"), index + 1);
            EXPECT_EQ(visitor->GetBoxKind(), index + 1);
        }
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
        ASSERT_NE(group->button(0), nullptr);
        ASSERT_NE(group->button(1), nullptr);
        EXPECT_EQ(group->button(0)->text(),
                  QStringLiteral("Select the form content if the form is selected."));
        EXPECT_EQ(group->button(1)->text(),
                  QStringLiteral("Deselect the form content if the form is selected."));
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Action:"));
        EXPECT_EQ(group->checkedId(), 1) << "the library's action deselects";
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        group->button(0)->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectAction"), 0);
        EXPECT_EQ(visitor->GetSelectAction(), GOVSelectContentsFromForm::kSelectContents);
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
    ASSERT_FALSE(visitor->IsInnermostOnly());
    {
        GMOvSelectFormFromContents pane(visitor.get(), nullptr);
        auto* nested =
            pane.findChild<GvvCheckBoxWithVariable*>(QStringLiteral("OnlySelectFirstForm"));
        ASSERT_EQ(nested, pane.GetNestedForms());
        EXPECT_EQ(nested->text(), QStringLiteral("Also select nested forms"));
        EXPECT_TRUE(nested->isChecked()) << "the new action publishes true";
        nested->click();
        EXPECT_FALSE(SettingOf<bool>(*visitor, "OnlySelectFirstForm"));
        EXPECT_TRUE(visitor->IsInnermostOnly()) << "unchecked: only the innermost form";
    }
    GMOvSelectFormFromContents rebuilt(visitor.get(), nullptr);
    EXPECT_FALSE(rebuilt.GetNestedForms()->isChecked());
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsInnermostOnly());
    GMOvSelectFormFromContents reopened(read.get(), nullptr);
    EXPECT_FALSE(reopened.GetNestedForms()->isChecked());
}

TEST_F(GMOvFormSizeAndSavePanesTest, SaveTakesTheTypedName) {
    const auto visitor = Create<GOVSelectSave>(GOVSelectSave::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        GMOvSelectSave pane(visitor.get(), nullptr);
        auto* name = pane.findChild<GvvLineEditWithVariable*>(QStringLiteral("SelectionName"));
        ASSERT_EQ(name, pane.GetSelectionName());
        EXPECT_EQ(name->minimumWidth(), 250);
        EXPECT_EQ(name->maximumWidth(), 250);
        EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Save selection as"));
        EXPECT_EQ(name->text(), QStringFromGString(visitor->GetSelectionName()));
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

// A choice key of the wrong type stops the build with 2450, and the factory shows the unknown
// pane. (The name field of the save leaves a setting of another type alone, as every text field
// does.)
TEST_F(GMOvFormSizeAndSavePanesTest, WrongTypesStopTheBuild) {
    const struct Case {
        int32_t id;
        std::function<void(PaneTestVisitor&)> declare;
        std::function<void(PaneTestVisitor*)> build;
    } cases[] = {
        {1164, [](PaneTestVisitor& v) { v.Declare("BoxType", int32_t(1)); },
         [](PaneTestVisitor* v) { GMOvCheckPagesSameSize(v, nullptr); }},
        {3108,
         [](PaneTestVisitor& v) {
             v.Declare("PageBox", GOPage::kMediaBox);
             v.Declare("SelectObjects", true);
         },
         [](PaneTestVisitor* v) { GMOvCheckObjectOutsideBox(v, nullptr); }},
        {3108,
         [](PaneTestVisitor& v) {
             v.Declare("PageBox", int32_t(1));
             v.Declare("SelectObjects", int32_t(1));
         },
         [](PaneTestVisitor* v) { GMOvCheckObjectOutsideBox(v, nullptr); }},
        {4769, [](PaneTestVisitor& v) { v.Declare("SelectAction", true); },
         [](PaneTestVisitor* v) { GMOvSelectContentsFromForm(v, nullptr); }},
        {4829, [](PaneTestVisitor& v) { v.Declare("OnlySelectFirstForm", int32_t(1)); },
         [](PaneTestVisitor* v) { GMOvSelectFormFromContents(v, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PaneTestVisitor visitor(c.id);
        c.declare(visitor);
        int32_t errorId = 0;
        try {
            c.build(&visitor);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        EXPECT_EQ(visitor.mWriteCount, 0);
        QWidget window;
        GMOvActionPane* shown = GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovformsizeandsavepanestest

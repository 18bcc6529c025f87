// The pane of the barcode scan check over the real action: the log type, the format list with
// its "Select all" box (flags set on the action itself), the expected value and the scan
// options, the rebuilt pane and the stored record, the format map included.
#include "ui/check-action-panes/GMOvCheckScanBarcode.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVCheckScanBarcode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <memory>

namespace gmovcheckscanbarcodetest {

using boundwidgets::Build;
using boundwidgets::Find;

// Adds nothing to its base beyond the suite name.
class GMOvCheckScanBarcodeTest : public panetest::LandedPaneTest {};

using Action = GOVCheckScanBarcode;

// Short form of Find for names written as Latin-1 literals; the widget type is given by the
// caller.
template <class W>
W* Named(const QWidget* pane, const char* name) {
    return Find<W>(pane, QString::fromLatin1(name));
}

template <typename T>
T Held(const GOVisitorBase& visitor, const char* key) {
    return panetest::SettingOf<T>(visitor, key);
}

// Expects exactly one item with this text, compared in full, so "EAN 8" cannot be taken for "EAN
// 13". Without a match it reports the name and returns null, which the callers do not check again.
QListWidgetItem* ItemNamed(QListWidget* list, const char* name) {
    const QList<QListWidgetItem*> found =
        list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << name;
    return found.isEmpty() ? nullptr : found.front();
}

// The thirteen formats by name, as the list must show them: sorted by name, with their codes.
const std::pair<const char*, int> kSortedFormats[] = {
    {"Aztec", 1},
    {"Codabar", 2},
    {"Code 128", 5},
    {"Code 39", 3},
    {"Data Matrix", 6},
    {"EAN 13", 8},
    {"EAN 8", 7},
    {"ITF", 9},
    {"PDF 417", 11},
    {"QR Code", 12},
    {"UPC A", 15},
    {"UPC E", 16},
    {"UPC EAN Extension", 17},
};

// Changes every control once over one action, then checks the result three ways: in the action
// while the pane is open, in a rebuilt pane, and in an action read back from the record.
TEST_F(GMOvCheckScanBarcodeTest, ShowsTheActionsDefaultsAndStoresEachChoice) {
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        EXPECT_STREQ(pane->metaObject()->className(), "GMOvCheckScanBarcode");
        auto* logType = Named<QComboBox>(pane.get(), "LogType");
        auto* list = Named<QListWidget>(pane.get(), "BarcodeTypes");
        auto* selectAll = Named<QCheckBox>(pane.get(), "SelectAll");
        auto* checkValue = Named<GvvCheckBoxWithVariable>(pane.get(), "CheckValue");
        auto* value = Named<GvvLineEditWithVariable>(pane.get(), "Value");
        auto* resolution = Named<GvvLineEditWithVariable>(pane.get(), "Resolution");
        auto* tabs = pane->findChild<QTabWidget*>();
        ASSERT_TRUE(logType && list && selectAll && checkValue && value && resolution && tabs);
        EXPECT_EQ(logType->currentIndex(), 0);
        EXPECT_EQ(logType->itemText(1), QStringLiteral("if no barcode was found"));
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Barcode"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Options"));
        EXPECT_EQ(selectAll->text(), QStringLiteral("Select all"));
        // A third state is needed because the box also has to show a mixture of checked and
        // unchecked formats.
        EXPECT_TRUE(selectAll->isTristate());
        EXPECT_EQ(selectAll->checkState(), Qt::Checked);
        ASSERT_EQ(list->count(), 13);
        for (int i = 0; i < list->count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(list->item(i)->text(), QString::fromLatin1(kSortedFormats[i].first));
            // Each item carries its format code as data, since the row number says nothing about
            // it: "Code 128" is in row 2 with code 5. Role 257 is Qt::UserRole + 1; the next test
            // reads the code by the pane's named constant.
            EXPECT_EQ(list->item(i)->data(257).toInt(), kSortedFormats[i].second);
            EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
        }
        EXPECT_FALSE(checkValue->isChecked());
        // The field depends on the "CheckValue" box, which is off by default.
        EXPECT_FALSE(value->isEnabled());
        EXPECT_EQ(value->width(), 120);
        EXPECT_EQ(resolution->text(), QStringLiteral("300"));
        EXPECT_EQ(resolution->width(), 80);
        for (const char* key : {"Multiple", "Rotated", "TryHarder"})
            EXPECT_FALSE(Named<GvvCheckBoxWithVariable>(pane.get(), key)->isChecked()) << key;

        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        logType->setCurrentIndex(1);
        EXPECT_EQ(Held<Action::LogType>(*visitor, "LogType"), Action::kLogNotFound);
        // Has to come before the typing: a disabled field takes neither focus nor keys.
        checkValue->click();
        EXPECT_TRUE(value->isEnabled());
        value->setFocus();
        QTest::keyClicks(value, QStringLiteral("4006381333931"));
        QTest::keyClick(value, Qt::Key_Return);
        EXPECT_EQ(Held<GString>(*visitor, "Value"), GString("4006381333931"));
        resolution->setFocus();
        // The field already holds 300, so it is selected first; otherwise the keys would add to
        // it. The value field above starts empty and needs no selection.
        resolution->selectAll();
        QTest::keyClicks(resolution, QStringLiteral("600"));
        QTest::keyClick(resolution, Qt::Key_Return);
        EXPECT_EQ(Held<int32_t>(*visitor, "Resolution"), 600);
        for (const char* key : {"Multiple", "Rotated", "TryHarder"}) {
            Named<GvvCheckBoxWithVariable>(pane.get(), key)->click();
            EXPECT_TRUE(Held<bool>(*visitor, key)) << key;
        }
        // The steps above have already sent signals, so the count is noted here and the single
        // item change is measured against it.
        const int before = changed.count();
        ItemNamed(list, "QR Code")->setCheckState(Qt::Unchecked);
        // 12 is the code of "QR Code" in the table above. The flag is asked of the action itself
        // and not read as a setting.
        EXPECT_FALSE(visitor->IsBarcodeTypeEnabled(12));
        EXPECT_EQ(changed.count(), before + 1) << "the flag is committed";
    }
    const auto rebuilt = Build(visitor.get());
    EXPECT_EQ(Named<QComboBox>(rebuilt.get(), "LogType")->currentIndex(), 1);
    EXPECT_EQ(Named<GvvLineEditWithVariable>(rebuilt.get(), "Value")->text(),
              QStringLiteral("4006381333931"));
    EXPECT_EQ(Named<GvvLineEditWithVariable>(rebuilt.get(), "Resolution")->text(),
              QStringLiteral("600"));
    EXPECT_EQ(ItemNamed(Named<QListWidget>(rebuilt.get(), "BarcodeTypes"), "QR Code")->checkState(),
              Qt::Unchecked);
    // Twelve of the thirteen formats are still on, which is neither all nor none.
    EXPECT_EQ(Named<QCheckBox>(rebuilt.get(), "SelectAll")->checkState(), Qt::PartiallyChecked);
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetLogType(), int32_t(Action::kLogNotFound));
    EXPECT_TRUE(stored->GetCheckValue());
    EXPECT_EQ(stored->GetValue(), GString("4006381333931"));
    EXPECT_EQ(stored->GetResolution(), 600);
    EXPECT_TRUE(stored->GetMultiple() && stored->GetRotated() && stored->GetTryHarder());
    // The whole map is compared: all thirteen codes must be present and nothing else. The
    // unchecked format has to be there as false, so a record that just left out code 12 would
    // fail.
    std::map<int32_t, bool> expected;
    for (const auto& format : kSortedFormats)
        expected[format.second] = format.second != 12;
    EXPECT_EQ(stored->GetFormatMap(), expected);
}

// "Select all" follows the items without its own click handling, and its click sets them all.
TEST_F(GMOvCheckScanBarcodeTest, SelectAllFollowsAndSetsTheFormats) {
    // All formats are on at the start, so unchecking one item is enough to bring the box to its
    // partial state.
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    GMOvCheckScanBarcode pane(visitor.get(), nullptr);
    auto* list = Named<QListWidget>(&pane, "BarcodeTypes");
    auto* selectAll = Named<QCheckBox>(&pane, "SelectAll");
    // clicked is sent for a user's click or a call of click(), not when code sets the check state.
    // A count of 0 therefore shows that the box was updated without going through its own click.
    QSignalSpy clicked(selectAll, &QCheckBox::clicked);
    ItemNamed(list, "Aztec")->setCheckState(Qt::Unchecked);
    EXPECT_EQ(selectAll->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(visitor->IsBarcodeTypeEnabled(1));

    // The rows build on each other and cannot be reordered: the box goes from partial to checked,
    // to unchecked, and back to checked. Qt's own cycle for a three-state box would lead from
    // unchecked to partial, so the third row holds only because the pane steps in.
    const struct {
        const char* name;
        Qt::CheckState shownAfter;
        bool flagsAfter;
    } clicks[] = {
        {"a partial click checks every format and leaves the box checked", Qt::Checked, true},
        {"a checked box unchecks every format", Qt::Unchecked, false},
        {"an unchecked box checks every format", Qt::Checked, true},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        // A new spy for each click, so the count starts from zero every time.
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        selectAll->click();
        EXPECT_EQ(selectAll->checkState(), c.shownAfter);
        EXPECT_EQ(changed.count(), 1) << "one commit for all formats";
        // Item and flag are compared for every format, so a list that changes on screen without
        // reaching the action would be noticed.
        for (int i = 0; i < list->count(); ++i) {
            const int code = list->item(i)->data(GMOvCheckScanBarcode::kBarcodeTypeRole).toInt();
            EXPECT_EQ(list->item(i)->checkState(), c.shownAfter) << code;
            EXPECT_EQ(visitor->IsBarcodeTypeEnabled(code), c.flagsAfter) << code;
        }
    }
    // Unchecking the last checked item leaves the box unchecked; one left checked, partial.
    selectAll->click();
    // The last row left everything checked, so this further click clears all formats and gives the
    // item checks below a known start.
    EXPECT_EQ(selectAll->checkState(), Qt::Unchecked);
    ItemNamed(list, "EAN 13")->setCheckState(Qt::Checked);
    EXPECT_EQ(selectAll->checkState(), Qt::PartiallyChecked);
    ItemNamed(list, "EAN 13")->setCheckState(Qt::Unchecked);
    EXPECT_EQ(selectAll->checkState(), Qt::Unchecked);
}

// "Value:" off disables the field but keeps the value; a log type no item stands for shows none;
// a resolution below 1 is refused; a value is any text.
TEST_F(GMOvCheckScanBarcodeTest, ValueFieldLogTypeAndResolutionEdges) {
    // Both settings are stored before the pane is built, so the field is enabled from the start
    // and already holds a value that could get lost.
    const auto visitor = Create<Action>(Action::kVisitorID);
    ASSERT_NE(visitor, nullptr);
    visitor->SetSetting(GBuffer("CheckValue"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    visitor->SetSetting(GBuffer("Value"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GString>(GString("ABC-1"))));
    visitor->LoadSettings();
    {
        GMOvCheckScanBarcode pane(visitor.get(), nullptr);
        auto* checkValue = Named<GvvCheckBoxWithVariable>(&pane, "CheckValue");
        auto* value = Named<GvvLineEditWithVariable>(&pane, "Value");
        EXPECT_TRUE(value->isEnabled());
        checkValue->click();
        EXPECT_FALSE(value->isEnabled());
        EXPECT_FALSE(Held<bool>(*visitor, "CheckValue"));
        EXPECT_EQ(Held<GString>(*visitor, "Value"), GString("ABC-1"));
        auto* resolution = Named<GvvLineEditWithVariable>(&pane, "Resolution");
        // Zero and a negative number lie below the minimum and "x" is no number. The check is for
        // "not acceptable" because a validator may answer either Intermediate or Invalid for such
        // text.
        for (const char* typed : {"0", "-3", "x"}) {
            QString text = QString::fromLatin1(typed);
            int position = 0;
            EXPECT_NE(resolution->validator()->validate(text, position), QValidator::Acceptable)
                << typed;
        }
        // The lowest resolution accepted, which together with "0" above pins the limit on both
        // sides.
        QString one = QStringLiteral("1");
        int position = 0;
        EXPECT_EQ(resolution->validator()->validate(one, position), QValidator::Acceptable);
    }
    // The value has to survive in the record too while its box is off.
    const auto stored = ReadBack(*visitor);
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->GetCheckValue());
    EXPECT_EQ(stored->GetValue(), GString("ABC-1"));

    // The action keeps only its two log types: a stand-in holds the others.
    for (int32_t logType : {2, -1}) {
        SCOPED_TRACE(logType);
        // Made anew for each log type from the current action; declaring "LogType" afterwards puts
        // the odd value in place of the real one.
        const auto mimic = boundwidgets::Mimic(*visitor);
        mimic->Declare("LogType", Action::LogType(logType));
        GMOvCheckScanBarcode pane(mimic.get(), nullptr);
        // An index of -1 is Qt's state for no selection, so the pane does not fall back to the
        // first item.
        EXPECT_EQ(Named<QComboBox>(&pane, "LogType")->currentIndex(), -1);
    }
}

} // namespace gmovcheckscanbarcodetest

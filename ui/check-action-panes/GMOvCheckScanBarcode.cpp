/*
 * Sets up a barcode scan in two tabs, with the barcode types on one and the scan options on the
 * other. Simple options go through handlers, whereas the list of types is read from and written to
 * the visitor directly. A three-state box above the list sums it up and switches all types at
 * once. The list is filled, sorted and summed up before its signals are connected; after that,
 * each change made by the user updates the visitor and is then committed.
 */
#include "ui/check-action-panes/GMOvCheckScanBarcode.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/add-action-panes/GalvPopupHandler.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvCheckPaneConnector.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVCheckScanBarcode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr int32_t kScanResolutionText = 5204970;
constexpr int32_t kScanMultipleText = 5204971;
constexpr int32_t kScanRotatedText = 5204972;
constexpr int32_t kScanTryHarderText = 5204973;
constexpr int32_t kScanTypesText = 5204974;
constexpr int32_t kScanSelectAllText = 5204975;
constexpr int32_t kScanValueText = 5204976;
constexpr int32_t kScanBarcodeTabText = 5204977;
constexpr int32_t kScanOptionsTabText = 5204978;
constexpr int32_t kScanLogText = 5204979;
constexpr int32_t kScanLogFoundText = 5204980;
constexpr int32_t kScanLogNotFoundText = 5204981;

// Puts the widgets side by side without margins; the stretch at the end keeps them to the left.
// The row has no parent yet, so the caller must add it to a layout.
QHBoxLayout* ScanRowOf(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

bool IsEnabledOn(const GOVCheckScanBarcode& visitor, int32_t code) {
    try {
        return visitor.IsBarcodeTypeEnabled(code);
    } catch (const std::out_of_range&) {
        // A code the visitor has no entry for counts as switched off, so it cannot break off the
        // filling of the list.
        return false;
    }
}

} // namespace

GMOvCheckScanBarcode::GMOvCheckScanBarcode(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mTypes(new QListWidget(this)),
      mSelectAll(new QCheckBox(GetLocalizedQString(kScanSelectAllText), this)) {
    auto* logType = new QComboBox(this);
    logType->addItem(QIcon(), GetLocalizedQString(kScanLogFoundText), QVariant());
    logType->addItem(QIcon(), GetLocalizedQString(kScanLogNotFoundText), QVariant());
    auto* resolution = new GvvLineEditWithVariable(this);
    resolution->setFixedWidth(80);
    auto* validator = new GQUIIntValidator(resolution);
    // A resolution of 0 is ruled out along with negative ones.
    validator->SetMinimum(1);
    resolution->setValidator(validator);
    auto* multiple = new GvvCheckBoxWithVariable(GetLocalizedQString(kScanMultipleText), this);
    auto* rotated = new GvvCheckBoxWithVariable(GetLocalizedQString(kScanRotatedText), this);
    auto* tryHarder = new GvvCheckBoxWithVariable(GetLocalizedQString(kScanTryHarderText), this);
    auto* checkValue = new GvvCheckBoxWithVariable(GetLocalizedQString(kScanValueText), this);
    auto* value = new GvvLineEditWithVariable(this);
    value->setFixedWidth(120);
    mSelectAll->setObjectName(QStringLiteral("SelectAll"));
    // The third state is there to show a mixed list. A click never leaves the box in it, see
    // SelectAllClicked().
    mSelectAll->setTristate(true);
    mTypes->setObjectName(QStringLiteral("BarcodeTypes"));

    auto* tabs = new QTabWidget(this);
    auto* barcodePage = new QWidget;
    auto* barcodeColumn = new QVBoxLayout(barcodePage);
    barcodeColumn->setContentsMargins(8, 8, 8, 8);
    barcodeColumn->addWidget(new QLabel(GetLocalizedQString(kScanTypesText), barcodePage));
    auto* selectAllRow = new QHBoxLayout;
    selectAllRow->setContentsMargins(0, 0, 0, 0);
    selectAllRow->addSpacing(5);
    selectAllRow->addWidget(mSelectAll);
    selectAllRow->addStretch(1);
    barcodeColumn->addLayout(selectAllRow);
    barcodeColumn->addWidget(mTypes);
    barcodeColumn->addLayout(ScanRowOf({checkValue, value}));
    barcodeColumn->addStretch(1);
    auto* optionsPage = new QWidget;
    auto* optionsColumn = new QVBoxLayout(optionsPage);
    optionsColumn->setContentsMargins(8, 8, 8, 8);
    optionsColumn->addLayout(
        ScanRowOf({new QLabel(GetLocalizedQString(kScanResolutionText), optionsPage), resolution}));
    optionsColumn->addWidget(multiple);
    optionsColumn->addWidget(rotated);
    optionsColumn->addWidget(tryHarder);
    optionsColumn->addStretch(1);
    tabs->addTab(barcodePage, GetLocalizedQString(kScanBarcodeTabText));
    tabs->addTab(optionsPage, GetLocalizedQString(kScanOptionsTabText));

    // With no visitor of the right type the list stays empty, while the rest of the pane is still
    // built.
    if (const GOVCheckScanBarcode* scan = ScanVisitor()) {
        for (const auto& [code, name] : GOVCheckScanBarcode::GetBarcodeTypeNames()) {
            auto* item = new QListWidgetItem(QStringFromGString(name));
            // The code travels with the item, because the sorting below moves the rows and a row
            // number then says nothing about the type.
            item->setData(kBarcodeTypeRole, int(code));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Set before the item joins the list, so the list reports no change for it.
            item->setCheckState(IsEnabledOn(*scan, code) ? Qt::Checked : Qt::Unchecked);
            mTypes->addItem(item);
        }
    }
    mTypes->sortItems(Qt::AscendingOrder);
    // No signal reports the initial check marks, so the summary is worked out here once.
    ShowSelectAllState();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(ScanRowOf({new QLabel(GetLocalizedQString(kScanLogText), this), logType}));
    column->addWidget(tabs);
    column->addStretch(1);

    AddHandler(new GalvDataEntryHandler(GBuffer("Resolution"), resolution));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Multiple"), multiple));
    AddHandler(new GalvCheckBoxHandler(GBuffer("Rotated"), rotated));
    AddHandler(new GalvCheckBoxHandler(GBuffer("TryHarder"), tryHarder));
    AddHandler(new GalvCheckBoxHandler(GBuffer("CheckValue"), checkValue));
    AddHandler(new GalvDataEntryHandler(GBuffer("Value"), value));
    GDict<int32_t, GOVCheckScanBarcode::LogType> logTypes;
    AddHandler(new GalvPopupHandler<GOVCheckScanBarcode::LogType>(
        GBuffer("LogType"), logType, MakeIndexValueMap(logTypes, 2, 0)));
    (new GalvCheckPaneConnector(this, checkValue))->AddPane(value);

    // Connected after the list is filled and sorted, so that building it neither writes to the
    // visitor nor commits.
    connect(mTypes, &QListWidget::itemChanged, this, &GMOvCheckScanBarcode::BarcodeTypeItemChanged);
    // Listens to clicked, which Qt emits for the user's clicks and not for setCheckState(), so
    // showing a new summary does not switch the types.
    connect(mSelectAll, &QAbstractButton::clicked, this, &GMOvCheckScanBarcode::SelectAllClicked);
}

GMOvCheckScanBarcode::~GMOvCheckScanBarcode() = default;

GOVCheckScanBarcode* GMOvCheckScanBarcode::ScanVisitor() const {
    // Gives null when there is no visitor or it is of another class, so callers must test the
    // result.
    return dynamic_cast<GOVCheckScanBarcode*>(GetVisitor());
}

void GMOvCheckScanBarcode::ShowSelectAllState() {
    // Both flags start true and each item can clear one of them. With two of three types checked
    // both end up false, which shows the partial state. An empty list leaves both true and shows
    // as checked, because all is tested first.
    bool all = true;
    bool none = true;
    for (int i = 0; i < mTypes->count(); ++i) {
        const bool checked = mTypes->item(i)->checkState() == Qt::Checked;
        all = all && checked;
        none = none && !checked;
    }
    // Keeps this update from sending signals of its own, since it reports the list and is not a
    // choice by the user.
    const QSignalBlocker blocked(mSelectAll);
    mSelectAll->setCheckState(all ? Qt::Checked : none ? Qt::Unchecked : Qt::PartiallyChecked);
}

void GMOvCheckScanBarcode::BarcodeTypeItemChanged(QListWidgetItem* item) {
    if (GOVCheckScanBarcode* scan = ScanVisitor())
        scan->SetBarcodeTypeEnabled(item->data(kBarcodeTypeRole).toInt(),
                                    item->checkState() == Qt::Checked);
    // The summary is refreshed even without a visitor, so the box above always agrees with the
    // list.
    ShowSelectAllState();
    CommitVisitorSettings();
}

void GMOvCheckScanBarcode::SelectAllClicked() {
    // Qt has already moved the box on when this runs, in the order unchecked, partial, checked,
    // unchecked. A click on an unchecked box therefore arrives here as partial and is raised to
    // checked. A click on a partial box arrives as checked, and one on a checked box as unchecked.
    Qt::CheckState state = mSelectAll->checkState();
    if (state == Qt::PartiallyChecked) {
        state = Qt::Checked;
        mSelectAll->setCheckState(state);
    }
    GOVCheckScanBarcode* scan = ScanVisitor();
    {
        // Without the blocker each setCheckState() below would run BarcodeTypeItemChanged(), with
        // a commit for each item and a summary of a half-changed list.
        const QSignalBlocker blocked(mTypes);
        for (int i = 0; i < mTypes->count(); ++i) {
            QListWidgetItem* item = mTypes->item(i);
            item->setCheckState(state);
            // The item slot is blocked here, so the visitor has to be told directly.
            if (scan)
                scan->SetBarcodeTypeEnabled(item->data(kBarcodeTypeRole).toInt(),
                                            state == Qt::Checked);
        }
    }
    // One commit covers the whole list. The summary needs no refresh, as the box already shows the
    // state given to all items.
    CommitVisitorSettings();
}

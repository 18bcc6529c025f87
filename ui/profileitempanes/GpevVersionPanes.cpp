/*
 * Builds the panes for the version checks and for two checks that only show a description. The PDF
 * version pane has logic of its own: its naming popup decides whether three version popups list
 * Acrobat or PDF versions, and UpdateVersion refills them while keeping their positions. The
 * version key pane rewords its fix box to match the selected version. In both, the controls are
 * bound to their keys first and brought up to date by one direct call at the end.
 */
#include "ui/profileitempanes/GpevVersionPanes.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int32_t kGpevVersionPanesAcrobatVersions = 11020250;
// Used only for its length, which sets the minimum width of the version popups.
constexpr int32_t kGpevVersionPanesLastAcrobatVersion = 11020255;
constexpr int32_t kGpevVersionPanesPDFVersions = 11020300;
constexpr int32_t kGpevVersionPanesComparisons = 200501;

// Filled at once so that the popup has entries when it is bound to its key; UpdateVersion replaces
// them at the end of the constructor.
QComboBox* VersionPopup() {
    auto* popup = new QComboBox();
    popup->addItems(GetLocalizedQStringList(kGpevVersionPanesPDFVersions));
    return popup;
}

QComboBox* ComparisonPopup() {
    auto* popup = new QComboBox();
    popup->addItems(GetLocalizedQStringList(kGpevVersionPanesComparisons));
    return popup;
}

// Japanese puts the version before the comparison.
void AddCondition(QHBoxLayout* row, QComboBox* comparison, QComboBox* version) {
    // Only the order on screen changes. The caller binds the popups by pointer, so each keeps its
    // key in both arrangements.
    const bool versionFirst = GetCurrentLanguage() == GString("jaJA");
    row->addWidget(versionFirst ? version : comparison);
    row->addWidget(versionFirst ? comparison : version);
    row->addStretch();
}

} // namespace

// Of the three version popups, 0 and 1 belong to the two conditions of the check and 2 to the fix.
// UpdateVersion treats them alike, so one naming applies to all of them.
GpevPDFVersionCheck::GpevPDFVersionCheck(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    mNaming = new QComboBox();
    mNaming->addItems(GetLocalizedQStringList(200211));
    QComboBox* firstComparison = ComparisonPopup();
    QComboBox* secondComparison = ComparisonPopup();
    // The loop variable is a reference to the pointer, so the array members themselves are
    // assigned; a copy would leave them unset.
    for (QComboBox*& popup : mVersions)
        popup = VersionPopup();
    auto* orBox = new GvvCheckBoxWithVariable(GetLocalizedQString(200241));

    auto* column = new QVBoxLayout(GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    auto* naming = new QHBoxLayout();
    naming->addWidget(mNaming);
    naming->addStretch();
    column->addLayout(naming);
    auto* first = new QHBoxLayout();
    first->addSpacing(18);
    first->addWidget(new QLabel(GetLocalizedQString(200214)));
    first->addSpacing(8);
    AddCondition(first, firstComparison, mVersions[0]);
    column->addLayout(first);
    auto* second = new QHBoxLayout();
    second->addWidget(orBox);
    AddCondition(second, secondComparison, mVersions[1]);
    column->addLayout(second);
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);

    mFixBox = new GvvCheckBoxWithVariable(GetLocalizedQString(200279));
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(mFixBox);
    fixColumn->addSpacing(15);
    fixColumn->addWidget(mVersions[2]);

    AddPopup(mNaming, 3000, 0);
    AddPopup(firstComparison, 3001, 0);
    AddPopup(mVersions[0], 3002, 0);
    AddCheckBox(orBox, 3003);
    AddPopup(secondComparison, 3004, 0);
    AddPopup(mVersions[1], 3005, 0);
    AddCheckBox(mFixBox, 3012, nullptr, kEnableFix);
    AddPopup(mVersions[2], 3013, 0, mFixBox, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203410));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203420));
    connect(mNaming, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateVersion()));
    // Needed even without a change of naming: the connection was made after the popup was bound,
    // so nothing has refilled the version lists yet.
    UpdateVersion();
}

GpevPDFVersionCheck::~GpevPDFVersionCheck() = default;

// Carries the selection over by position, not by text: index 3 stays 3 in the new list. With 8 new
// entries, an old index of 9 becomes 7. A popup without a selection stays at -1, and an empty list
// also gives -1.
void GpevPDFVersionCheck::UpdateVersion() {
    const bool acrobat = mNaming->currentIndex() == 0;
    const QStringList versions = GetLocalizedQStringList(acrobat ? kGpevVersionPanesAcrobatVersions
                                                                 : kGpevVersionPanesPDFVersions);
    // The same length serves both namings, so switching does not alter the minimum width.
    const int length = GetLocalizedQString(kGpevVersionPanesLastAcrobatVersion).size();
    for (QComboBox* popup : mVersions) {
        // Read before clear, which resets the index to -1.
        const int current = popup->currentIndex();
        // Clearing and refilling move the index to -1 and then 0. Blocked signals keep these
        // passing values from reaching anything that listens to the popup; the final index is set
        // with signals on again.
        popup->blockSignals(true);
        popup->clear();
        popup->addItems(versions);
        popup->blockSignals(false);
        // A version beyond the new list becomes its last one, and is stored as such.
        popup->setCurrentIndex(current < versions.size() ? current : versions.size() - 1);
        popup->setMinimumContentsLength(length);
    }
    mFixBox->setText(GetLocalizedQString(acrobat ? 200278 : 200279));
}

GpevPDFVersionKey::GpevPDFVersionKey(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    // Runs parallel to the texts in relabel: entry 4, name 204289, belongs to fix text 202855. The
    // ids have gaps, so they cannot be computed from the index, and a new version needs an entry
    // in both arrays and a higher bound in the check there.
    const int32_t names[] = {204252, 204253, 204254, 204255, 204289, 204290, 204304, 204305};
    auto* version = new QComboBox();
    for (const int32_t name : names)
        version->addItem(GetLocalizedQString(name));
    auto* column = new QVBoxLayout(GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(202814)));
    column->addWidget(version);
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    auto* fix = new GvvCheckBoxWithVariable(GetLocalizedQString(202844));
    auto* fixColumn = new QVBoxLayout(GetFixPart());
    fixColumn->setContentsMargins(0, 0, 0, 0);
    fixColumn->addWidget(fix);
    fixColumn->addStretch();
    AddPopup(version, 30055, 0);
    AddCheckBox(fix, 30025, nullptr, kEnableFix);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203883));
    GetFixPart()->setToolTip(GetLocalizedQStringWrapped(203892));
    // Captures the pointer by value, because the local variable is gone when the signal arrives
    // later.
    auto relabel = [fix](int index) {
        const int32_t texts[] = {202844, 202845, 202846, 202847, 202855, 202856, 202860, 202861};
        // A popup without a selection reports -1; the box then keeps its last text.
        if (index >= 0 && index < 8)
            fix->setText(GetLocalizedQString(texts[index]));
    };
    connect(version, QOverload<int>::of(&QComboBox::currentIndexChanged), this, relabel);
    // The connection reports later changes only, so the text for the index selected during binding
    // is set here.
    relabel(version->currentIndex());
}

GpevPDFVersionKey::~GpevPDFVersionKey() = default;

// Shows a description only: no key is bound and the fix part stays unused.
GpevPDFPreSeperatedPages::GpevPDFPreSeperatedPages(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* column = new QVBoxLayout(GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(GetLocalizedQString(202821)));
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203886));
}

GpevPDFPreSeperatedPages::~GpevPDFPreSeperatedPages() = default;

// Also without a key or fix. The detail text takes the heading's font and wraps below it.
GpevPSDeviceNeeds::GpevPSDeviceNeeds(GpetProfileItem& item, QWidget* parent)
    : GpevProfileItemPane(item, parent) {
    auto* heading = new QLabel(GetLocalizedQString(200261));
    auto* detail = new QLabel(GetLocalizedQString(200260));
    detail->setFont(heading->font());
    detail->setWordWrap(true);
    auto* column = new QVBoxLayout(GetCheckPart());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading);
    column->addWidget(detail);
    column->addStretch();
    GetCheckPart()->setContentsMargins(15, 0, 0, 0);
    GetCheckPart()->setToolTip(GetLocalizedQStringWrapped(203427));
}

GpevPSDeviceNeeds::~GpevPSDeviceNeeds() = default;

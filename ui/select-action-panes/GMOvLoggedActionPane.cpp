/*
 * Adds logging controls below a content pane and keeps them in step with that pane's visitor.
 * SetContentPane picks the controls by the visitor's kind, hands the content to the base class and
 * then reads the current state into them. A user's change in either popup runs UpdateVisitor,
 * which writes the state of both and emits VisitorChanged. Popup items carry codes as data, so
 * their order on screen is independent of the code values.
 */
#include "ui/select-action-panes/GMOvLoggedActionPane.h"

#include "ui/GQUIPaneHolder.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "visitors/framework/GOVisitorBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int32_t kDontLogText = 5203010;
constexpr int32_t kLogText = 5203011;
constexpr int32_t kLogAsWarningText = 5203012;
constexpr int32_t kLogAsErrorText = 5203013;
constexpr int32_t kLogAsErrorSignOffText = 5203014;
constexpr int32_t kChangeFailsText = 5203020;
constexpr int32_t kFailureDontLogText = 5203021;
constexpr int32_t kNonCriticalText = 5203022;
constexpr int32_t kCriticalText = 5203023;
constexpr int32_t kInformFailsText = 5203024;
constexpr int32_t kSelectFailsText = 5203025;
constexpr int32_t kCheckFailsText = 5203026;

// Kind flags of GOVisitorBase::KindFlag.
constexpr int32_t kSelectFlag = 1;
constexpr int32_t kGMOvLoggedActionPaneChangeFlag = 2;
constexpr int32_t kGMOvLoggedActionPaneCheckFlag = 4;
constexpr int32_t kInformFlag = 8;

// One popup entry: the id of its text and the code stored as its data.
struct Item {
    int32_t textId;
    int code;
};

// The popup has no parent yet; it gets one through the layout it is put into. Its first item
// becomes current while it is filled, before the caller connects the signal, so filling does not
// reach UpdateVisitor.
QComboBox* MakeCombo(const Item* items, int count) {
    auto* combo = new QComboBox;
    for (int i = 0; i < count; ++i)
        combo->addItem(GetLocalizedQString(items[i].textId), items[i].code);
    return combo;
}

// Picks the label of the failure popup by exact flag value. Check actions and values not listed
// here share the default text.
int32_t FailureLabelText(int32_t kindFlag) {
    switch (kindFlag) {
    case kSelectFlag:
        return kSelectFailsText;
    case kGMOvLoggedActionPaneChangeFlag:
        return kChangeFailsText;
    case kInformFlag:
        return kInformFailsText;
    default:
        return kCheckFailsText;
    }
}

// Selects by code without notifying the pane, so that showing the stored state does not write it
// back. A code the popup does not offer leaves the selection as it was.
void SelectCode(QComboBox* combo, int code) {
    const int index = combo->findData(code, Qt::UserRole, Qt::MatchExactly);
    if (index < 0 || index >= combo->count())
        return;
    GQUISignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

} // namespace

GMOvLoggedActionPane::GMOvLoggedActionPane(QWidget* parent) : GMOvActionPaneDecorator(parent) {
    mContentHolder = new GQUIPaneHolder(this);
}

GMOvLoggedActionPane::~GMOvLoggedActionPane() = default;

void GMOvLoggedActionPane::SetContentPane(GMOvActionPane* content) {
    // Without a visitor there is no kind to choose controls by, so the method returns before it
    // creates or changes anything.
    GOVisitorBase* visitor = content ? content->GetVisitor() : nullptr;
    if (!visitor)
        return;
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mContentHolder);

    const int32_t kindFlag = GOVisitorBase::KindFlag(*visitor);
    // The flag is compared as a whole, not tested bit by bit. Kinds other than change and check
    // get no severity popup, and mSeverityCombo stays null, which the other methods check for.
    if (kindFlag == kGMOvLoggedActionPaneChangeFlag) {
        // "Log" comes first on purpose of ReadSeverity: a change action with severity warning or
        // error finds no matching code here and so keeps showing this first item.
        static const Item kChangeItems[] = {{kLogText, kLog}, {kDontLogText, kDontLog}};
        mSeverityCombo = MakeCombo(kChangeItems, 2);
    } else if (kindFlag == kGMOvLoggedActionPaneCheckFlag) {
        // The codes in this order are 3, 1, 4, 2, so position 2 means kLogAsSignOff and not
        // kLogAsError. Positions must not be used as codes.
        static const Item kCheckItems[] = {{kDontLogText, kDontLog},
                                           {kLogAsWarningText, kLogAsWarning},
                                           {kLogAsErrorSignOffText, kLogAsSignOff},
                                           {kLogAsErrorText, kLogAsError}};
        mSeverityCombo = MakeCombo(kCheckItems, 4);
    }
    if (mSeverityCombo)
        connect(mSeverityCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateVisitor()));
    // Independent of the kind: a pane can end up with both popups, one of them or neither.
    if (visitor->CanReportFailure()) {
        static const Item kFailureItems[] = {{kFailureDontLogText, kFailureDontLog},
                                             {kNonCriticalText, kFailureNonCritical},
                                             {kCriticalText, kFailureCritical}};
        mFailureReportCombo = MakeCombo(kFailureItems, 3);
        connect(mFailureReportCombo, SIGNAL(currentIndexChanged(int)), this, SLOT(UpdateVisitor()));
    }

    const QString failureLabel = GetLocalizedQString(FailureLabelText(kindFlag));
    // Two popups go into a grid so that labels and boxes line up in columns; the empty third
    // column takes the spare width. A single popup needs only a row.
    if (mSeverityCombo && mFailureReportCombo) {
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(GetLocalizedQString(kLogText)), 0, 0);
        grid->addWidget(mSeverityCombo, 0, 1);
        grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 2);
        grid->addWidget(new QLabel(failureLabel), 1, 0);
        grid->addWidget(mFailureReportCombo, 1, 1);
        grid->setColumnStretch(2, 1);
        layout->addLayout(grid);
    } else if (mSeverityCombo || mFailureReportCombo) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(mSeverityCombo ? GetLocalizedQString(kLogText) : failureLabel));
        row->addWidget(mSeverityCombo ? mSeverityCombo : mFailureReportCombo);
        row->addStretch();
        layout->addLayout(row);
    }
    setLayout(layout);

    // The base class gets the content before the two readers run, because they ask GetVisitor()
    // and not the local pointer.
    GMOvActionPaneDecorator::SetContentPane(content);
    ReadSeverity();
    ReadReportMode();
}

// Translates the visitor's severity into an item code. Values without a case leave the popup on
// its current item.
void GMOvLoggedActionPane::ReadSeverity() {
    GOVisitorBase* visitor = GetVisitor();
    if (!mSeverityCombo || !visitor)
        return;
    switch (visitor->GetSeverity()) {
    case GrDefaultLogging::kDoNotLog:
        SelectCode(mSeverityCombo, kDontLog);
        break;
    case GrDefaultLogging::kWarning:
        SelectCode(mSeverityCombo, kLogAsWarning);
        break;
    case GrDefaultLogging::kError:
        // Two items share the error severity and differ only in the sign-off permission, so both
        // values are needed to tell them apart.
        SelectCode(mSeverityCombo, visitor->IsSignOffAllowed() ? kLogAsSignOff : kLogAsError);
        break;
    default:
        break;
    }
}

// Reads the failure mode in the same way. The popup exists only if the visitor could report
// failures when the content was set; the ability is asked for again here.
void GMOvLoggedActionPane::ReadReportMode() {
    GOVisitorBase* visitor = GetVisitor();
    if (!mFailureReportCombo || !visitor || !visitor->CanReportFailure())
        return;
    switch (visitor->GetReportMode()) {
    case GrDefaultLogging::kFailureNotLogged:
        SelectCode(mFailureReportCombo, kFailureDontLog);
        break;
    case GrDefaultLogging::kFailureNonCritical:
        SelectCode(mFailureReportCombo, kFailureNonCritical);
        break;
    case GrDefaultLogging::kFailureCritical:
        SelectCode(mFailureReportCombo, kFailureCritical);
        break;
    default:
        break;
    }
}

// Writes both popups whichever of them changed, since they share this slot.
void GMOvLoggedActionPane::UpdateVisitor() {
    GOVisitorBase* visitor = GetVisitor();
    if (mSeverityCombo && visitor) {
        switch (mSeverityCombo->currentData().toInt()) {
        case kLog:
            // The plain log and don't-log choices go through SetSeverityFlags and name no severity
            // of their own.
            visitor->SetSeverityFlags(true);
            break;
        case kLogAsWarning:
            visitor->SetSeverity(GrDefaultLogging::kWarning);
            // Cleared explicitly, so that a permission left from an earlier sign-off choice does
            // not outlive the switch to warning. The plain error case does the same.
            visitor->SetAllowSignOff(false);
            break;
        case kLogAsError:
            visitor->SetSeverity(GrDefaultLogging::kError);
            visitor->SetAllowSignOff(false);
            break;
        case kDontLog:
            visitor->SetSeverityFlags(false);
            break;
        case kLogAsSignOff:
            visitor->SetSeverity(GrDefaultLogging::kError);
            visitor->SetAllowSignOff(true);
            break;
        default:
            break;
        }
    }
    if (mFailureReportCombo && visitor && visitor->CanReportFailure()) {
        switch (mFailureReportCombo->currentData().toInt()) {
        case kFailureNonCritical:
            visitor->SetReportMode(GrDefaultLogging::kFailureNonCritical);
            break;
        case kFailureCritical:
            visitor->SetReportMode(GrDefaultLogging::kFailureCritical);
            break;
        case kFailureDontLog:
            visitor->SetReportMode(GrDefaultLogging::kFailureNotLogged);
            break;
        default:
            break;
        }
    }
    // Sent once, after both states are written, so a listener sees the finished result.
    emit VisitorChanged();
}

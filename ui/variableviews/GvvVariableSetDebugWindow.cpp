/*
 * Builds the tester window: a scrolling list of rows, a line saying whether any variable fails,
 * and the buttons that restore defaults or close. Values flow both ways through a row: a change of
 * its model item redraws the row, and a value typed in its pane is written back to the item. The
 * view adds and removes rows as the model reports them, and resumes or suspends the model as it is
 * shown or hidden. The window makes the model and its report, then hands the model to the view,
 * which owns it from then on. The rows share one reference-counted icon.
 */
#include "ui/variableviews/GvvVariableSetDebugWindow.h"

#include "core/text/GString.h"
#include "ui/GBQLabel.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "ui/variableviews/GvvPlainText.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "ui/variableviews/GvvVariableSetDebugModel.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Style sheets re-polish the widget even when unchanged: only a new one is set.
void SetStyleSheet(QWidget* widget, const QString& sheet) {
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// Same guard for tool tips: a row refreshes both of its tips on every change of its item, and Qt
// sends a change event for each tip set.
void SetToolTip(QWidget* widget, const QString& tip) {
    if (widget->toolTip() != tip)
        widget->setToolTip(tip);
}

constexpr int32_t kGvvVariableSetDebugWindowTitleText = 4400300;
constexpr int32_t kRestoreAllText = 4400301;
constexpr int32_t kCloseText = 4400302;
constexpr int32_t kSomeErrorsText = 4400303;
constexpr int32_t kNoErrorsText = 4400304;

// One icon for all rows, loaded with the first and released with the last.
QIcon* gRestoreIcon = nullptr;
// Plain counter without a lock, so rows must be made and destroyed on the GUI thread, as Qt
// requires of widgets anyway.
int gRestoreIconUsers = 0;

// Each call needs one matching ReleaseRestoreIcon. With three rows the count goes 1, 2, 3 and only
// the first call loads the artwork. The reference holds until the count is back at 0.
const QIcon& AcquireRestoreIcon() {
    if (gRestoreIconUsers++ == 0)
        gRestoreIcon = new QIcon(GetArtworkIcon(QStringLiteral("Variable_RestoreDefault.png")));
    return *gRestoreIcon;
}

void ReleaseRestoreIcon() {
    if (--gRestoreIconUsers == 0) {
        delete gRestoreIcon;
        gRestoreIcon = nullptr;
    }
}

} // namespace

// --- Row -------------------------------------------------------------------------------------

GvvVariableSetDebugViewItem::GvvVariableSetDebugViewItem(GvvVariableSetDebugModelItem* item,
                                                         QWidget* parent)
    : QHBoxLayout(), mItem(item), mLabel(new GBQLabel(parent)),
      mPane(new GvvVariableResultPane(parent)), mRestore(new QToolButton(parent)) {
    // The bottom margin makes the gap between rows, because the view's own layout has a spacing of
    // 0.
    setContentsMargins(0, 0, 0, 6);
    setSpacing(6);
    mLabel->setMinimumWidth(50);
    mLabel->SetElideMode(Qt::ElideMiddle);
    ShowAsPlainText(mLabel);
    mPane->setMinimumWidth(50);
    const QIcon& icon = AcquireRestoreIcon();
    mRestore->setIcon(icon);
    // An icon without sizes, as when its artwork did not load, leaves the button at its default
    // icon size; first() must not be called on an empty list.
    if (!icon.availableSizes().isEmpty())
        mRestore->setIconSize(icon.availableSizes().first());
    addWidget(mLabel, 1);
    addWidget(mPane, 1);
    addWidget(mRestore, 0);
    // The first fill comes before the connections, so nothing the pane emits meanwhile can reach
    // WriteValue and count as typing.
    UpdateUI();
    connect(mItem, &GvvVariableSetDebugModelItem::Changed, this,
            &GvvVariableSetDebugViewItem::UpdateUI);
    connect(mPane, &GvvVariableResultPane::ValueChanged, this,
            &GvvVariableSetDebugViewItem::WriteValue);
    connect(mRestore, &QToolButton::clicked, this, &GvvVariableSetDebugViewItem::RestoreDefault);
}

// A layout does not own the widgets placed in it; they are children of the parent widget. The row
// deletes them itself, or they would stay visible after it is gone. It does not touch mItem here,
// so the item may already have been destroyed.
GvvVariableSetDebugViewItem::~GvvVariableSetDebugViewItem() {
    delete mLabel;
    delete mPane;
    delete mRestore;
    ReleaseRestoreIcon();
}

// Redraws the whole row whichever bits the item reports. While WriteValue runs, the pane is left
// alone so that the user's input is not replaced under the cursor; label, tips and styles are
// still brought up to date.
void GvvVariableSetDebugViewItem::UpdateUI() {
    if (!mWriting) {
        GvvVariableResultPane::Description description;
        description.ResultType = mItem->GetResultType();
        description.DefaultValue = mItem->GetDefaultValue();
        description.AllowKeyboardInput = mItem->GetAllowKeyboardInput();
        description.Predefined = mItem->GetPredefined();
        mPane->SetDescription(description);
        {
            // Showing the model's value is no typing of the user's.
            const bool blocked = mPane->blockSignals(true);
            mPane->SetValue(mItem->GetValue());
            // Puts back the earlier state instead of plain false, so a block set by a caller stays
            // in force.
            mPane->blockSignals(blocked);
        }
        mPane->setEnabled(mItem->IsEditable());
    }
    mLabel->SetText(mItem->GetName());
    QString labelStyle;
    if (!mItem->GetError().isEmpty()) {
        SetToolTip(mPane, PlainToolTip(mItem->GetError()));
        SetToolTip(mLabel, PlainToolTip(mItem->GetError()));
        labelStyle = QStringLiteral("QLabel { color : red }");
    } else {
        // Without an error the tips give the value as text and the full name, which the label may
        // have elided in the middle.
        SetToolTip(mPane, PlainToolTip(QStringFromGString(mItem->GetValue().ToString())));
        SetToolTip(mLabel, PlainToolTip(mItem->GetName()));
    }
    const QString weight =
        mItem->IsEdited() ? QStringLiteral("font : bold") : QStringLiteral("font : normal");
    mRestore->setEnabled(mItem->IsEdited());
    SetStyleSheet(mPane, weight);
    SetStyleSheet(mLabel,
                  labelStyle.isEmpty() ? weight : labelStyle + QStringLiteral("; ") + weight);
}

// The item can report Changed from within SetValue, which leads straight back to UpdateUI. The
// flag covers just that call and tells UpdateUI not to refill the pane the value came from.
void GvvVariableSetDebugViewItem::WriteValue() {
    mWriting = true;
    mItem->SetValue(mPane->GetValue(), mItem->GetResultType());
    mWriting = false;
}

// mWriting is false here, so the Changed that follows also refills the pane with the value the
// item then holds.
void GvvVariableSetDebugViewItem::RestoreDefault() {
    mItem->SetEdited(false);
}

// --- View ------------------------------------------------------------------------------------

GvvVariableSetDebugView::GvvVariableSetDebugView(QWidget* parent)
    : QScrollArea(parent), mContent(new QWidget()), mLayout(new QVBoxLayout(mContent)) {
    setWidgetResizable(true);
    mLayout->setSpacing(0);
    mLayout->setContentsMargins(6, 6, 6, 6);
    // The stretch stays last and takes the spare height, which keeps the rows packed at the top.
    mLayout->addStretch();
    setWidget(mContent);
}

// Deletes the rows while the content widget holding their widgets is still alive; the base class
// destroys that only afterwards.
GvvVariableSetDebugView::~GvvVariableSetDebugView() {
    while (!mRows.isEmpty())
        delete mRows.takeLast();
}

// Drops the rows and connections of the former model, then shows the new one. Null just leaves the
// view empty.
void GvvVariableSetDebugView::SetModel(GvvVariableSetDebugModel* model) {
    if (mModel) {
        while (!mRows.isEmpty())
            delete mRows.takeLast();
        mLayout->activate();
        disconnect(mModel, nullptr, this, nullptr);
    }
    mModel = model;
    if (!mModel)
        return;
    // Ownership passes to the view here, so the model lives until the view is destroyed, whoever
    // created it. Existing items get their rows directly; later ones come through the signals
    // connected below.
    mModel->setParent(this);
    if (mModel->GetItemCount() > 0)
        Add(0, mModel->GetItemCount() - 1);
    connect(mModel, &GvvVariableSetDebugModel::Removed, this, &GvvVariableSetDebugView::Remove);
    connect(mModel, &GvvVariableSetDebugModel::Added, this, &GvvVariableSetDebugView::Add);
}

// The model must already hold the items when it reports them, since each is fetched by index. Row
// i sits at index i in both mRows and the layout: with two rows, Add(2, 3) inserts at 2 and 3 and
// pushes the stretch to 4.
void GvvVariableSetDebugView::Add(int inFirst, int inLast) {
    for (int i = inFirst; i <= inLast; ++i) {
        auto* row = new GvvVariableSetDebugViewItem(mModel->GetItem(i), mContent);
        mRows.insert(i, row);
        mLayout->insertLayout(i, row);
    }
    mLayout->activate();
}

void GvvVariableSetDebugView::Remove(int inFirst, int inLast) {
    // Goes from last to first so that a deletion does not shift the indices still to come:
    // Remove(1, 2) on four rows deletes 2, then 1, and leaves the former rows 0 and 3.
    for (int i = inLast; i >= inFirst; --i) {
        if (i < 0 || i >= mRows.size())
            continue;
        delete mRows.takeAt(i);
    }
    mLayout->activate();
}

// Resumes the model before the base class handles the event. Qt also sends show and hide events
// when a window is restored or minimised, so this pair can run many times in a view's life.
void GvvVariableSetDebugView::showEvent(QShowEvent* event) {
    if (mModel)
        mModel->Resume();
    QScrollArea::showEvent(event);
}

void GvvVariableSetDebugView::hideEvent(QHideEvent* event) {
    QScrollArea::hideEvent(event);
    if (mModel)
        mModel->Suspend();
}

// --- Window ----------------------------------------------------------------------------------

GvvVariableSetDebugWindow::GvvVariableSetDebugWindow(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                                     QWidget* parent)
    : GQUIWindow(GString(), false, parent) {
    setObjectName(QStringLiteral("GvvVariableSetDebugWindow"));
    resize(528, 634);
    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("mMainLayout"));
    main->setSpacing(0);
    main->setContentsMargins(6, 6, 6, 6);
    auto* stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("mVariablesStack"));
    auto* page0 = new QWidget();
    page0->setObjectName(QStringLiteral("mPage0"));
    auto* page0Layout = new QVBoxLayout(page0);
    page0Layout->setObjectName(QStringLiteral("mPage0Layout"));
    page0Layout->setSpacing(0);
    page0Layout->setContentsMargins(0, 0, 0, 0);
    auto* view0Layout = new QVBoxLayout();
    view0Layout->setObjectName(QStringLiteral("mVariablesView0Layout"));
    view0Layout->setContentsMargins(6, 6, 6, 6);
    mView = new GvvVariableSetDebugView(page0);
    mView->setObjectName(QStringLiteral("mVariablesView0"));
    view0Layout->addWidget(mView);
    page0Layout->addLayout(view0Layout);
    stack->addWidget(page0);
    // The page of an environment panel; no panel provider is installed in this program.
    auto* page1 = new QSplitter(Qt::Vertical);
    page1->setObjectName(QStringLiteral("mPage1"));
    page1->setHandleWidth(6);
    page1->setChildrenCollapsible(false);
    stack->addWidget(page1);
    main->addWidget(stack, 1);
    auto* errorLayout = new QHBoxLayout();
    errorLayout->setObjectName(QStringLiteral("mErrorLayout"));
    errorLayout->setContentsMargins(6, 6, 6, 6);
    mErrorLabel = new QLabel(this);
    mErrorLabel->setObjectName(QStringLiteral("mErrorLabel"));
    errorLayout->addWidget(mErrorLabel);
    main->addLayout(errorLayout);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("mButtonLayout"));
    buttons->setContentsMargins(6, 6, 6, 6);
    mRestoreDefaults = new QPushButton(GetLocalizedQString(kRestoreAllText), this);
    mRestoreDefaults->setObjectName(QStringLiteral("mRestoreDefaultsButton"));
    // In a dialog an auto-default button is pressed by Enter; switching it off keeps Enter in a
    // value field from restoring everything.
    mRestoreDefaults->setAutoDefault(false);
    mClose = new QPushButton(GetLocalizedQString(kCloseText), this);
    mClose->setObjectName(QStringLiteral("mCloseButton"));
    mClose->setAutoDefault(false);
    buttons->addWidget(mRestoreDefaults);
    buttons->addStretch(1);
    buttons->addWidget(mClose);
    main->addLayout(buttons);

    // The localized title has a place for the set's name, which is read once, here.
    GString title = GStringFromQString(GetLocalizedQString(kGvvVariableSetDebugWindowTitleText), false);
    GString name;
    tool->GetVariableSet().GetName(name);
    title.ReplaceArgs(name);
    setWindowTitle(QStringFromGString(title));
    mErrorLabel->setText(GetLocalizedQString(kNoErrorsText));

    mModel = new GvvVariableSetDebugModel(tool, this);
    mReport = new GvvVariableSetDebugReport(mModel, this);
    // Shows the report's first state by hand, because its Changed signal is connected only further
    // down. The label and the restore button must exist by now.
    ReportChanged();
    stack->setCurrentIndex(0);
    mView->SetModel(mModel);
    connect(mClose, &QPushButton::clicked, this, &QWidget::close);
    connect(mRestoreDefaults, &QPushButton::clicked, mModel,
            &GvvVariableSetDebugModel::RestoreAllDefaults);
    connect(mReport, &GvvVariableSetDebugReport::Changed, this,
            &GvvVariableSetDebugWindow::ReportChanged);
}

GvvVariableSetDebugWindow::~GvvVariableSetDebugWindow() {
    // The report listens to the model, which dies with the view.
    delete mReport;
    // ReportChanged tests this pointer and returns early once the report is gone.
    mReport = nullptr;
}

void GvvVariableSetDebugWindow::ReportChanged() {
    if (!mReport)
        return;
    mRestoreDefaults->setEnabled(!mReport->IsAllDefaults());
    const bool errors = mReport->GetErrorCount() > 0;
    mErrorLabel->setText(GetLocalizedQString(errors ? kSomeErrorsText : kNoErrorsText));
    QPalette palette = mErrorLabel->palette();
    const QColor colour = errors ? QColor(255, 0, 0) : QColor(0, 0, 0);
    // A palette keeps a colour for each group, so all three are set; otherwise the text could keep
    // its former colour when the window loses focus or is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    mErrorLabel->setPalette(palette);
}

/*
 * Fills a combo box with the names of a variable set, leaves out the variable being edited and
 * refills itself when the set reports changes. A chosen name that the set lacks is kept as an
 * extra entry at row 0 and dropped once something else is chosen. The mBusy flag marks changes the
 * class makes to its own list, and while it is set no VariableChanged goes out.
 */
#include "ui/variableviews/GvvVariableNameSelector.h"

#include "core/containers/GTable.h"
#include "ui/GQUIMessageText.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"
#include "variables/GvVariableSetEditorTool.h"

#include <QAbstractItemView>
#include <QStyle>

namespace {

constexpr int32_t kGvvVariableNameSelectorMissing = 4400180;
constexpr int32_t kGvvVariableNameSelectorChoose = 4400181;
constexpr int kGvvVariableNameSelectorProblemWidth = 28;

} // namespace

GvvVariableNameSelector::GvvVariableNameSelector(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                                 const GString& ownName, QWidget* parent)
    : QComboBox(parent), mTool(tool), mOwnName(ownName),
      mProblemIcon(GetArtworkIcon(QStringLiteral("Variable_Error.png"))) {
    view()->setSizePolicy(QSizePolicy::Fixed, view()->sizePolicy().verticalPolicy());
    // The first fill runs before the signal is connected and before the set can notify, so
    // construction reports no change of variable.
    Refill();
    GvVariableSet& set = mTool->GetVariableSet();
    static_cast<GSubjectT<GString>&>(set).Attach(this, 0);
    static_cast<GSubjectT<GString, GString>&>(set).Attach(this, 0);
    static_cast<GSubjectT<GString, GName>&>(set).Attach(this, 0);
    connect(this, &QComboBox::currentTextChanged, this,
            &GvvVariableNameSelector::CurrentTextChanged);
}

GvvVariableNameSelector::~GvvVariableNameSelector() = default;

bool GvvVariableNameSelector::NamesVariable(const QString& name) const {
    return mTool->GetVariableSet().HasVariable(GStringFromQString(name, false));
}

void GvvVariableNameSelector::CurrentTextChanged(const QString& text) {
    // Inserting, clearing and removing rows can change the current text too; those changes are not
    // choices of the user and stop here.
    if (mBusy)
        return;
    UpdateToolTip();
    emit VariableChanged(text);
}

void GvvVariableNameSelector::AddNameItem(int position, const QString& name,
                                          const QString& problem) {
    mExtraPopupWidth = 0;
    insertItem(position, QIcon(), name);
    // Keeps the position on a row that exists, so that the icon and tooltip below land on an item.
    // Appending at count() needs no correction: with 3 rows, position 3 is the new last row.
    if (position < 0 || position > count() - 1)
        position = count() - 1;
    if (problem.isEmpty())
        return;
    if (!mProblemIcon.isNull()) {
        setItemData(position, mProblemIcon, Qt::DecorationRole);
        mExtraPopupWidth = kGvvVariableNameSelectorProblemWidth;
    }
    setItemData(position, WrapMessageText(problem), Qt::ToolTipRole);
}

// Removes the row chosen before if it is not the present choice and the set has no such variable.
// Rows of existing variables stay, and -1 for no earlier choice is ignored.
void GvvVariableNameSelector::RemoveLeftOver(int previous, int chosen) {
    if (previous < 0 || previous == chosen || previous >= count())
        return;
    if (!NamesVariable(itemText(previous)))
        removeItem(previous);
}

void GvvVariableNameSelector::Refill() {
    if (mBusy)
        return;
    mBusy = true;
    // Read before clear(), which would lose the chosen text.
    const QString remembered = currentText();
    clear();
    GTable<GString> names;
    GvVariableSet& set = mTool->GetVariableSet();
    set.CopyVariableNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        if (names[i] == mOwnName)
            continue;
        GString problem;
        mTool->GetChecker().CheckReference(mOwnName, names[i], problem);
        AddNameItem(count(), QStringFromGString(names[i]), QStringFromGString(problem));
    }
    // Qt selects row 0 by itself when a first item enters an empty combo box, so this is usually
    // that automatic choice and not the user's.
    int previous = currentIndex();
    int chosen = findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (chosen < 0 && !remembered.isEmpty()) {
        AddNameItem(0, remembered,
                    GetLocalizedQString(kGvvVariableNameSelectorMissing).arg(remembered));
        chosen = 0;
        // The entry inserted at row 0 pushes the others down by one, so an index of 0 now has to
        // be 1 to mean the same row.
        if (previous >= 0)
            ++previous;
    }
    // Stays -1 when nothing was chosen before, which undoes the automatic selection of the first
    // row.
    setCurrentIndex(chosen);
    style()->polish(this);
    UpdateToolTip();
    RemoveLeftOver(previous, currentIndex());
    mBusy = false;
}

void GvvVariableNameSelector::SetVariable(const QString& inName) {
    int previous = currentIndex();
    int found = findText(inName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0 && !inName.isEmpty()) {
        // The flag is saved and put back instead of being cleared, so a call made while the list
        // is already busy does not end that state early.
        const bool busy = mBusy;
        mBusy = true;
        AddNameItem(0, inName, GetLocalizedQString(kGvvVariableNameSelectorMissing).arg(inName));
        mBusy = busy;
        found = 0;
        if (previous >= 0)
            ++previous;
    }
    // Runs outside the guarded parts, so a change of text here is reported through VariableChanged
    // unless a caller already set mBusy. An empty name clears the choice.
    setCurrentIndex(inName.isEmpty() ? -1 : found);
    style()->polish(this);
    UpdateToolTip();
    const bool busy = mBusy;
    mBusy = true;
    RemoveLeftOver(previous, currentIndex());
    mBusy = busy;
}

// With no choice the tooltip is a prompt; otherwise the problem text of the row wins, and a row
// without one shows its wrapped name.
void GvvVariableNameSelector::UpdateToolTip() {
    if (currentIndex() < 0) {
        setToolTip(GetLocalizedQString(kGvvVariableNameSelectorChoose));
        return;
    }
    const QString tip = itemData(currentIndex(), Qt::ToolTipRole).toString();
    setToolTip(tip.isEmpty() ? WrapMessageText(currentText()) : tip);
}

void GvvVariableNameSelector::showPopup() {
    // A leftover entry sits at row 0. If it is not the current choice, it is taken out before the
    // list opens, so that it cannot be picked again.
    if (count() > 0 && currentIndex() != 0) {
        const QString first = itemText(0);
        if (!NamesVariable(first) || GStringFromQString(first, false) == mOwnName) {
            const bool busy = mBusy;
            mBusy = true;
            removeItem(0);
            mBusy = busy;
        }
    }
    // Set at each opening, since the contents may have changed: a content width of 120 with 28
    // extra gives 158.
    view()->setFixedWidth(GetComboBoxContentWidth(this) + mExtraPopupWidth + 10);
    QComboBox::showPopup();
}

void GvvVariableNameSelector::Update(GSubjectT<GString>*, int32_t, const GString&) {
    Refill();
}

void GvvVariableNameSelector::Update(GSubjectT<GString, GString>*, int32_t code, const GString&,
                                     const GString&) {
    // Other codes with the same two-string arguments leave the list as it is.
    if (code == GvVariableSet::kRenamed)
        Refill();
}

void GvvVariableNameSelector::Update(GSubjectT<GString, GName>*, int32_t, const GString&,
                                     const GName&) {
    Refill();
}

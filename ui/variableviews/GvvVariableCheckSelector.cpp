/*
 * Fills a combo box with the checks that suit the result type of the variable named by the filter,
 * and rebuilds it when the filter or the variable set changes. Each item carries its check index
 * as data, because rows and indices differ once unsuitable checks are left out. Refill remembers
 * the choice and hands it to SetCheck, which adds a problem entry if the list lacks it. While
 * mBusy is set, index changes made by the code itself do not reach CheckChanged.
 */
#include "ui/variableviews/GvvVariableCheckSelector.h"

#include "ui/GQUIMessageText.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIWidgetUtilities.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"

#include <QAbstractItemView>
#include <QStyle>

namespace {

constexpr int32_t kGvvVariableCheckSelectorChoose = 4400191;
constexpr int32_t kGvvVariableCheckSelectorInvalid = 4400190;
constexpr int32_t kGvvVariableCheckSelectorUnknown = 4400192;
constexpr int32_t kGvvVariableCheckSelectorInvalidString = 4400250;
constexpr int32_t kGvvVariableCheckSelectorInvalidNumber = 4400251;
constexpr int32_t kGvvVariableCheckSelectorInvalidLength = 4400252;
constexpr int32_t kGvvVariableCheckSelectorInvalidBoolean = 4400255;
constexpr int kGvvVariableCheckSelectorProblemWidth = 28;

int32_t GvvVariableCheckSelectorProblemText(int32_t resultType, GvvVariableCheck::ID id) {
    // Tested first, since an index beyond the table has no text that fits a result type. For a
    // known check the variable's type picks the reason: "contains" on a Length variable gives the
    // Length text.
    if (id >= GvvVariableCheck::kCount)
        return kGvvVariableCheckSelectorUnknown;
    switch (resultType) {
    case GvVariableTypes::kNumber:
        return kGvvVariableCheckSelectorInvalidNumber;
    case GvVariableTypes::kLength:
        return kGvvVariableCheckSelectorInvalidLength;
    case GvVariableTypes::kString:
        return kGvvVariableCheckSelectorInvalidString;
    case GvVariableTypes::kBoolean:
        return kGvvVariableCheckSelectorInvalidBoolean;
    default:
        return kGvvVariableCheckSelectorInvalid;
    }
}

} // namespace

GvvVariableCheckSelector::GvvVariableCheckSelector(GvVariableSet* set, QWidget* parent)
    : QComboBox(parent), mSet(set),
      mProblemIcon(GetArtworkIcon(QStringLiteral("Variable_Error.png"))) {
    view()->setSizePolicy(QSizePolicy::Fixed, view()->sizePolicy().verticalPolicy());
    Refill();
    // The set is a subject for three signatures; each cast picks the base whose Attach is meant.
    // Without a set the box offers the checks for an unknown type.
    if (mSet) {
        static_cast<GSubjectT<GString>&>(*mSet).Attach(this, 0);
        static_cast<GSubjectT<GString, GString>&>(*mSet).Attach(this, 0);
        static_cast<GSubjectT<GString, GvVariableTypes::Result>&>(*mSet).Attach(this, 0);
    }
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GvvVariableCheckSelector::CurrentChanged);
}

GvvVariableCheckSelector::~GvvVariableCheckSelector() = default;

GvvVariableCheck::ID GvvVariableCheckSelector::GetCurrentCheck() const {
    // Without a current item the data would be an invalid QVariant, whose toInt() is 0 and would
    // read as "is".
    return currentIndex() < 0 ? GvvVariableCheck::kNone : currentData().toInt();
}

int32_t GvvVariableCheckSelector::FilterResultType() const {
    if (!mSet || !mSet->HasVariable(mFilter))
        return GvVariableTypes::kUnknown;
    return mSet->GetVariable(mFilter).GetResultType();
}

void GvvVariableCheckSelector::CurrentChanged() {
    if (mBusy)
        return;
    UpdateToolTip();
    emit CheckChanged(GetCurrentCheck());
}

void GvvVariableCheckSelector::Refill() {
    if (mBusy)
        return;
    mBusy = true;
    // Has to be read before clear() drops the current item.
    const GvvVariableCheck::ID remembered = GetCurrentCheck();
    clear();
    const int32_t resultType = FilterResultType();
    for (GvvVariableCheck::ID i = 0; i < GvvVariableCheck::kCount; ++i) {
        if (GvvVariableCheck::IsCheckApplicableToResult(resultType, i))
            addItem(QIcon(), GvvVariableCheck::GetCheckText(i), QVariant(int(i)));
    }
    // QComboBox makes the first item added to an empty box current, so the choice must be set
    // again even when it was kNone.
    SetCheck(remembered);
    mBusy = false;
}

void GvvVariableCheckSelector::SetFilter(const QString& inVariableName) {
    mFilter = GStringFromQString(inVariableName, false);
    Refill();
}

void GvvVariableCheckSelector::SetCheck(const GvvVariableCheck::ID inValue) {
    int found = findData(QVariant(int(inValue)));
    mExtraPopupWidth = 0;
    if (found < 0 && inValue >= 0) {
        // Refill calls in here with mBusy already set. Restoring the former value, not false,
        // keeps the selection below silent in that case, while a direct call can still emit
        // CheckChanged.
        const bool busy = mBusy;
        mBusy = true;
        insertItem(0, mProblemIcon, GvvVariableCheck::GetCheckText(inValue),
                   QVariant(int(inValue)));
        setItemData(
            0,
            GetLocalizedQString(GvvVariableCheckSelectorProblemText(FilterResultType(), inValue)),
            Qt::ToolTipRole);
        mBusy = busy;
        mExtraPopupWidth = kGvvVariableCheckSelectorProblemWidth;
        found = 0;
    }
    setCurrentIndex(inValue < 0 ? -1 : found);
    style()->polish(this);
    // Called directly because CurrentChanged does not run for a muted change or an unchanged row.
    UpdateToolTip();
}

void GvvVariableCheckSelector::UpdateToolTip() {
    if (currentIndex() < 0) {
        setToolTip(GetLocalizedQString(kGvvVariableCheckSelectorChoose));
        return;
    }
    const QString tip = itemData(currentIndex(), Qt::ToolTipRole).toString();
    setToolTip(tip.isEmpty() ? WrapMessageText(currentText()) : tip);
}

// Drops entries that no longer suit the type before the list opens. With "contains" chosen for a
// Length variable it stays as a problem entry; once "is" is picked, the next opening removes it.
void GvvVariableCheckSelector::showPopup() {
    const int32_t resultType = FilterResultType();
    const bool busy = mBusy;
    mBusy = true;
    // The list is wider only while it holds a problem entry.
    bool problem = false;
    // Runs backwards so that a removal does not shift rows still to be visited. Removing a row
    // above the current one changes the current index, hence mBusy.
    for (int i = count() - 1; i >= 0; --i) {
        const GvvVariableCheck::ID id = itemData(i).toInt();
        if (id < GvvVariableCheck::kCount &&
            GvvVariableCheck::IsCheckApplicableToResult(resultType, id))
            continue;
        if (i == currentIndex())
            problem = true;
        else
            removeItem(i);
    }
    mExtraPopupWidth = problem ? kGvvVariableCheckSelectorProblemWidth : 0;
    mBusy = busy;
    view()->setFixedWidth(GetComboBoxContentWidth(this) + mExtraPopupWidth);
    QComboBox::showPopup();
}

void GvvVariableCheckSelector::Update(GSubjectT<GString>*, int32_t, const GString&) {
    Refill();
}

void GvvVariableCheckSelector::Update(GSubjectT<GString, GString>*, int32_t code, const GString&,
                                      const GString&) {
    // Other codes are ignored. The filter keeps its name here; a new one comes in through
    // SetFilter.
    if (code == GvVariableSet::kRenamed)
        Refill();
}

void GvvVariableCheckSelector::Update(GSubjectT<GString, GvVariableTypes::Result>*, int32_t,
                                      const GString&, const GvVariableTypes::Result&) {
    Refill();
}

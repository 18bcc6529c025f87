/*
 * Shows one of two editors, the result pane or the range, and reports the shown one's value
 * through a single signal. The variable name and the check decide the page and its type; a change
 * of either, or a report from the variable set, runs Retype. Edits run through PassValueOn, which
 * copies the value to the hidden page before it sends it on. Callers should set the type before
 * the value, so that the value meets the right page.
 */
#include "ui/variableviews/GvvRuleBasedValue.h"

#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvRuleBasedRange.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"

#include <QStackedLayout>

GvvRuleBasedValue::GvvRuleBasedValue(GvVariableSet* set, bool followRenames, QWidget* parent)
    : QWidget(parent), mSet(set), mStack(new QStackedLayout(this)),
      mResultPane(new GvvVariableResultPane(this)), mRange(new GvvRuleBasedRange(this)),
      mFollowRenames(followRenames) {
    mStack->setContentsMargins(0, 0, 0, 0);
    mStack->addWidget(mResultPane);
    mStack->addWidget(mRange);
    // The base class is asked because the override returns mPreferredSize itself, which is still
    // an invalid size here. Both pages are in the layout by now, so they count in the hint.
    mPreferredSize = QWidget::sizeHint();
    mStack->setCurrentIndex(0);
    ConnectShownPage();
    if (mSet) {
        // The set is a subject of several kinds; each cast picks the one that matches an observer
        // base of this class.
        static_cast<GSubjectT<GString>&>(*mSet).Attach(this, 0);
        static_cast<GSubjectT<GString, bool>&>(*mSet).Attach(this, 0);
        static_cast<GSubjectT<GString, GString>&>(*mSet).Attach(this, 0);
        static_cast<GSubjectT<GString, GName>&>(*mSet).Attach(this, 0);
        static_cast<GSubjectT<GString, GvVariableTypes::Result>&>(*mSet).Attach(this, 0);
    }
}

GvvRuleBasedValue::~GvvRuleBasedValue() = default;

void GvvRuleBasedValue::SetPreferredSize(int width, int height) {
    const QSize size(width < 0 ? mPreferredSize.width() : width,
                     height < 0 ? mPreferredSize.height() : height);
    if (size == mPreferredSize)
        return;
    mPreferredSize = size;
    adjustSize();
}

bool GvvRuleBasedValue::IsRangeShown() const {
    return mStack->currentIndex() == 1;
}

GvValue GvvRuleBasedValue::GetCurrentValue() const {
    switch (mStack->currentIndex()) {
    case 0:
        return mResultPane->GetValue();
    case 1:
        return mRange->GetRangeValue();
    default:
        return GvValue();
    }
}

// Only the shown page is connected, so writing to the hidden one in PassValueOn does not come back
// as an edit. On the first call the stored connection is empty and disconnect does nothing.
void GvvRuleBasedValue::ConnectShownPage() {
    disconnect(mPageConnection);
    if (IsRangeShown())
        mPageConnection = connect(mRange, &GvvRuleBasedRange::ValueChanged, this,
                                  &GvvRuleBasedValue::PassValueOn);
    else
        mPageConnection = connect(mResultPane, &GvvVariableResultPane::ValueChanged, this,
                                  &GvvRuleBasedValue::PassValueOn);
}

void GvvRuleBasedValue::Retype() {
    const GvValue before = GetCurrentValue();
    const bool wantRange = mCheck == GvvVariableCheck::kInBetween;
    if (wantRange != IsRangeShown()) {
        mStack->setCurrentIndex(wantRange ? 1 : 0);
        ConnectShownPage();
    }
    const GvVariable* variable =
        mSet && mSet->HasVariable(mName) ? &mSet->GetVariable(mName) : nullptr;
    // Without a variable the type is unknown, and the range keeps its page.
    if (wantRange)
        mRange->SetResultType(variable ? GvVariableTypes::Result(variable->GetResultType())
                                       : GvVariableTypes::kUnknown);
    mResultPane->SetVariable(variable, true);
    // A new page or type can change the value without an edit by the user, so the rule has to be
    // told.
    if (GetCurrentValue() != before)
        PassValueOn();
}

void GvvRuleBasedValue::PassValueOn() {
    if (mBusy)
        return;
    // The guard drops calls that come back while listeners handle the signal; they all get the
    // value read at the start.
    mBusy = true;
    const GvValue value = GetCurrentValue();
    if (IsRangeShown())
        mResultPane->SetValue(value);
    else
        mRange->SetValue(value);
    emit ValueChanged(value);
    mBusy = false;
}

// Sends nothing itself: if the shown page reports a change, that signal leads to PassValueOn.
void GvvRuleBasedValue::SetValue(const GvValue& inValue) {
    mResultPane->SetValue(inValue);
    mRange->SetValue(inValue);
}

void GvvRuleBasedValue::SetTypeFromVariable(const QString& inVariableName) {
    mName = GStringFromQString(inVariableName, false);
    Retype();
}

void GvvRuleBasedValue::SetTypeFromCheck(const GvvVariableCheck::ID inCheck) {
    mCheck = inCheck;
    Retype();
}

void GvvRuleBasedValue::Update(GSubjectT<GString>*, int32_t, const GString&) {
    Retype();
}

void GvvRuleBasedValue::Update(GSubjectT<GString, bool>*, int32_t, const GString&, const bool&) {
    Retype();
}

void GvvRuleBasedValue::Update(GSubjectT<GString, GString>*, int32_t code, const GString& first,
                               const GString& second) {
    if (code != GvVariableSet::kRenamed)
        return;
    // Without following, mName keeps the old name, and Retype looks it up again in the changed
    // set. With following, a rename of "a" to "b" only replaces mName; the type and value stay.
    if (!mFollowRenames) {
        Retype();
        return;
    }
    if (first == mName)
        mName = second;
}

void GvvRuleBasedValue::Update(GSubjectT<GString, GName>*, int32_t, const GString&, const GName&) {
    Retype();
}

void GvvRuleBasedValue::Update(GSubjectT<GString, GvVariableTypes::Result>*, int32_t,
                               const GString&, const GvVariableTypes::Result&) {
    Retype();
}

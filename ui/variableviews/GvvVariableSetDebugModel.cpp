/*
 * Keeps one row per variable of a set, so that values can be typed in and the effect on the other
 * variables seen without changing the set. One engine calculates with the typed values, a second
 * without them to give the defaults. A typed value enters through an item's setter, which calls
 * back into the model; the model reloads the test engine and refreshes the rows. While the model
 * writes to items itself, mUpdating is set, so those writes don't count as typing. During
 * suspension typed values are kept by name, and resuming rebuilds the rows from the set. The
 * report condenses the rows into an error count and an all-defaults flag.
 */
#include "ui/variableviews/GvvVariableSetDebugModel.h"

#include "core/streams/GException.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvVariableResultPane.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableEngine.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetChecker.h"
#include "variables/GvVariableSetEditorTool.h"

#include <algorithm>
#include <utility>

// --- Item ------------------------------------------------------------------------------------

GvvVariableSetDebugModelItem::GvvVariableSetDebugModelItem(GvvVariableSetDebugModel* model)
    : QObject(model), mModel(model) {}

// Batches nest: changes gather in mPending, and Changed goes out once, when the outermost batch
// ends. Each call needs a matching EndBatch, or the item stays silent.
void GvvVariableSetDebugModelItem::BeginBatch() {
    ++mBatchDepth;
}

// An EndBatch without an open batch does nothing, and a batch without changes emits nothing.
void GvvVariableSetDebugModelItem::EndBatch() {
    if (mBatchDepth > 0 && --mBatchDepth == 0 && mPending != 0) {
        // The bits are cleared before the signal, so a listener that changes the item again starts
        // with an empty set and its bits are not lost or sent twice.
        const unsigned long pending = mPending;
        mPending = 0;
        emit Changed(pending);
    }
}

// Reports to the model at once, even inside a batch, while the item's own signal waits for
// EndBatch.
void GvvVariableSetDebugModelItem::Touch(unsigned long bit) {
    mModel->ItemChanged();
    mPending |= bit;
}

// The field is written before the batch ends, so a listener to Changed already reads the new
// value. Callers compare first, because this reports a change even for an equal value.
template <typename T>
void GvvVariableSetDebugModelItem::Store(T& field, T value, unsigned long bit) {
    BeginBatch();
    field = std::move(value);
    Touch(bit);
    EndBatch();
}

void GvvVariableSetDebugModelItem::SetName(QString inValue) {
    if (inValue != mName)
        Store(mName, std::move(inValue), kNameBit);
}

void GvvVariableSetDebugModelItem::SetValue(GvValue inValue, int32_t inType) {
    // Entering the value already shown does not mark the item as edited, since the model is never
    // called.
    if (IsSameValue(inValue, mValue) && inType == mResultType)
        return;
    // The batch stays open across the call into the model. The new value, the edited flag, the
    // cleared error and a changed default thus reach this item's listeners as one signal, after
    // the other rows are refreshed.
    BeginBatch();
    mValue = inValue;
    mResultType = inType;
    Touch(kValueBit);
    mModel->ItemValueTyped(this);
    EndBatch();
}

void GvvVariableSetDebugModelItem::SetValue(GvValue inValue) {
    SetValue(inValue, mResultType);
}

void GvvVariableSetDebugModelItem::SetPredefined(GvvPredefinedList inValue) {
    if (!IsSamePredefinedList(inValue, mPredefined))
        Store(mPredefined, std::move(inValue), kInputBit);
}

void GvvVariableSetDebugModelItem::SetDefaultValue(GvValue inValue) {
    if (!IsSameValue(inValue, mDefaultValue))
        Store(mDefaultValue, std::move(inValue), kDefaultBit);
}

void GvvVariableSetDebugModelItem::SetEdited(bool inValue) {
    if (inValue == mEdited)
        return;
    // The flag must be set before the model is called, because the model picks the values for its
    // test engine by this flag.
    BeginBatch();
    mEdited = inValue;
    Touch(kEditedBit);
    mModel->ItemEditedChanged(this);
    EndBatch();
}

void GvvVariableSetDebugModelItem::SetEditable(bool inValue) {
    if (inValue != mEditable)
        Store(mEditable, inValue, kEditableBit);
}

void GvvVariableSetDebugModelItem::SetAllowKeyboardInput(bool inValue) {
    if (inValue != mAllowKeyboardInput)
        Store(mAllowKeyboardInput, inValue, kInputBit);
}

void GvvVariableSetDebugModelItem::SetError(QString inError) {
    if (inError != mError)
        Store(mError, std::move(inError), kErrorBit);
}

// --- Model -----------------------------------------------------------------------------------

class GvvVariableSetDebugModel::UpdatingScope {
public:
    // Remembers the former state instead of resetting to false, so an inner scope does not end the
    // protection of an outer one.
    explicit UpdatingScope(GvvVariableSetDebugModel& model) : mModel(model), mOld(model.mUpdating) {
        mModel.mUpdating = true;
    }
    ~UpdatingScope() { mModel.mUpdating = mOld; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    GvvVariableSetDebugModel& mModel;
    bool mOld;
};

// The engines are built on mSet, so it has to be initialised before them. The set is a subject for
// several argument lists; each cast picks the base whose notifications go to the matching Update
// overload.
GvvVariableSetDebugModel::GvvVariableSetDebugModel(const GSmartPtr<GvVariableSetEditorTool>& tool,
                                                   QObject* parent)
    : QObject(parent), mTool(tool), mSet(tool->GetVariableSet()), mChecker(tool->GetChecker()),
      mTestEngine(new GvVariableEngine(mSet)), mDefaultEngine(new GvVariableEngine(mSet)) {
    static_cast<GSubjectT<GString>&>(mSet).Attach(this, 0);
    static_cast<GSubjectT<GString, bool>&>(mSet).Attach(this, 0);
    static_cast<GSubjectT<GString, GString>&>(mSet).Attach(this, 0);
    static_cast<GSubjectT<GString, GName>&>(mSet).Attach(this, 0);
    static_cast<GSubjectT<GString, GvVariableTypes::Result>&>(mSet).Attach(this, 0);
}

GvvVariableSetDebugModel::~GvvVariableSetDebugModel() = default;

GvvVariableSetDebugModelItem* GvvVariableSetDebugModel::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? mItems[size_t(index)] : nullptr;
}

// Gives the first row with exactly this name, or -1.
int GvvVariableSetDebugModel::FindItem(const QString& name) const {
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i]->GetName() == name)
            return int(i);
    }
    return -1;
}

bool GvvVariableSetDebugModel::IsVariableEditable(const GString& name) {
    GString message;
    bool saveImpossible = false;
    return mChecker.CheckVariable(name, message, saveImpossible) == 0;
}

// Rebuilds the test engine's input from scratch: the reset drops values of items that are no
// longer edited or no longer exist. It refreshes no item, so a refresh has to follow.
void GvvVariableSetDebugModel::ApplyTypedValues() {
    mTestEngine->ResetValues();
    for (GvvVariableSetDebugModelItem* item : mItems) {
        if (!item->IsEdited())
            continue;
        try {
            mTestEngine->SetVariableValue(GStringFromQString(item->GetName(), false),
                                          item->GetValue());
        } catch (const GException&) {
            // A typed length in a unit the engine does not know stands for nothing.
        }
    }
}

// Must run with mUpdating set, since SetValue would otherwise treat a calculated result as typed
// and mark the item as edited. The engines must already be up to date, and the index must be
// valid.
void GvvVariableSetDebugModel::RefreshItem(int index) {
    GvvVariableSetDebugModelItem& item = *mItems[size_t(index)];
    const GString name = GStringFromQString(item.GetName(), false);
    item.BeginBatch();
    GvValue defaultValue;
    try {
        mDefaultEngine->GetEnvironmentValue(defaultValue, name);
    } catch (const GException&) {
        // A default that can't be calculated is shown as empty and leaves the item's error alone.
        defaultValue = GvValue();
    }
    item.SetDefaultValue(defaultValue);
    const GSmartPtr<GvVariable> variable = mSet.GetVariableHandle(name);
    // If the set has no such variable, the item keeps its present result type.
    const int32_t resultType = variable.IsNull() ? item.GetResultType() : variable->GetResultType();
    // An edited item keeps its typed value; just a changed result type is taken over. Other items
    // take value and error from the test engine.
    if (item.IsEdited()) {
        if (resultType != item.GetResultType())
            item.SetValue(item.GetValue(), resultType);
    } else {
        try {
            GvValue value;
            mTestEngine->GetEnvironmentValue(value, name);
            item.SetValue(value, resultType);
            item.SetError(QString());
        } catch (const GException& error) {
            // A failed calculation empties the value, so that no outdated result stands beside the
            // error text.
            item.SetValue(GvValue(), resultType);
            item.SetError(QStringFromGString(error.GetMessageText()));
        }
    }
    item.EndBatch();
}

void GvvVariableSetDebugModel::RefreshAll() {
    for (int i = 0; i < GetItemCount(); ++i)
        RefreshItem(i);
}

// Closes one batch per item, which the caller must have opened on each of them. The caller also
// clears mChanged beforehand, so that Changed tells of this run.
void GvvVariableSetDebugModel::RefreshAllEndingBatches() {
    ApplyTypedValues();
    for (int i = 0; i < GetItemCount(); ++i) {
        RefreshItem(i);
        mItems[size_t(i)]->EndBatch();
    }
    if (mChanged)
        emit Changed();
}

// Also resets the default engine, as needed when something other than a typed value has changed.
// The caller holds the UpdatingScope.
void GvvVariableSetDebugModel::ReevaluateAll() {
    mChanged = false;
    mDefaultEngine->ResetValues();
    ApplyTypedValues();
    RefreshAll();
    if (mChanged)
        emit Changed();
}

void GvvVariableSetDebugModel::FillItem(GvvVariableSetDebugModelItem& item, const GString& name) {
    item.SetName(QStringFromGString(name));
    item.SetEditable(IsVariableEditable(name));
    // These values stand when the set has no such variable: free input and an empty list. The
    // constant's value is not used here, since RefreshItem supplies the item's value.
    GvValue value;
    bool allowKeyboard = true;
    GvvPredefinedList list;
    const GSmartPtr<GvVariable> variable = mSet.GetVariableHandle(name);
    if (!variable.IsNull())
        GetConstantDescription(*variable, value, allowKeyboard, list);
    item.SetPredefined(list);
    item.SetAllowKeyboardInput(allowKeyboard);
}

// Reached from every real SetValue; the guard lets calculated values pass without effect. For a
// typed one, the edited flag must be set before ApplyTypedValues, which skips unedited items.
void GvvVariableSetDebugModel::ItemValueTyped(GvvVariableSetDebugModelItem* item) {
    if (mUpdating)
        return;
    mChanged = true;
    {
        UpdatingScope updating(*this);
        item->SetEdited(true);
        // RefreshAll leaves the error of an edited item untouched, so the error of an earlier
        // calculation is cleared here.
        item->SetError(QString());
        ApplyTypedValues();
        RefreshAll();
    }
    // Sent after the scope has ended, so a value that a listener sets in response counts as typed
    // again.
    emit Changed();
}

// Clearing the flag takes the typed value out of the test engine, and the refresh brings back the
// calculated one. Setting it makes the present value the typed one.
void GvvVariableSetDebugModel::ItemEditedChanged(GvvVariableSetDebugModelItem*) {
    if (mUpdating)
        return;
    mChanged = true;
    {
        UpdatingScope updating(*this);
        ApplyTypedValues();
        RefreshAll();
    }
    emit Changed();
}

// The flags are cleared on all items before anything is recalculated, so one pass is enough and no
// row is calculated from typed values about to vanish. The default engine needs no reset, as it
// never receives typed values.
void GvvVariableSetDebugModel::RestoreAllDefaults() {
    UpdatingScope updating(*this);
    mChanged = false;
    for (GvvVariableSetDebugModelItem* item : mItems) {
        item->BeginBatch();
        item->SetEdited(false);
    }
    RefreshAllEndingBatches();
}

void GvvVariableSetDebugModel::EnvironmentChanged() {
    UpdatingScope updating(*this);
    ReevaluateAll();
}

void GvvVariableSetDebugModel::Suspend() {
    if (mSuspended)
        return;
    mSuspended = true;
    // Values are saved by name, not by row, because variables may be added, removed or renamed
    // before Resume. The Update methods keep this table in step.
    mSavedValues.RemoveAll();
    for (GvvVariableSetDebugModelItem* item : mItems) {
        if (item->IsEdited())
            mSavedValues.Set(GStringFromQString(item->GetName(), false), item->GetValue());
    }
    emit Suspended();
}

void GvvVariableSetDebugModel::Resume() {
    if (!mSuspended)
        return;
    {
        UpdatingScope updating(*this);
        mSuspended = false;
        GTable<GString> names;
        mSet.CopyVariableNames(names);
        GDict<GString, GvValue> kept;
        // A saved value survives only if its variable still exists and may still be edited.
        for (int32_t i = mSavedValues.Next(0); i >= 0; i = mSavedValues.Next(i + 1)) {
            if (mSet.HasVariable(mSavedValues.KeyAt(i)) &&
                IsVariableEditable(mSavedValues.KeyAt(i)))
                kept.Set(mSavedValues.KeyAt(i), mSavedValues.ValueAt(i));
        }
        mSavedValues.RemoveAll();
        const int oldCount = GetItemCount();
        if (oldCount > names.GetCount()) {
            // Surplus rows go from the end, so the remaining indexes hold. With 5 rows and 3
            // names, rows 4 and 3 are deleted and Removed(3, 4) is sent.
            for (int i = oldCount - 1; i >= names.GetCount(); --i) {
                delete mItems[size_t(i)];
                mItems.pop_back();
            }
            emit Removed(names.GetCount(), oldCount - 1);
        }
        mTestEngine->ResetValues();
        mDefaultEngine->ResetValues();
        // The kept values go straight to the engine, as the items still carry their old names and
        // ApplyTypedValues would look under those. This must precede the filling, which already
        // calculates.
        for (int32_t i = kept.Next(0); i >= 0; i = kept.Next(i + 1)) {
            try {
                mTestEngine->SetVariableValue(kept.KeyAt(i), kept.ValueAt(i));
            } catch (const GException&) {
            }
        }
        mChanged = false;
        // Rows are matched to names by position, so an existing item may now stand for another
        // variable. The batch joins its new name, value and flags into one signal.
        auto fill = [&](int index) {
            GvvVariableSetDebugModelItem& item = *mItems[size_t(index)];
            const GString& name = names[index];
            item.BeginBatch();
            FillItem(item, name);
            if (const GvValue* saved = kept.Find(name)) {
                const GSmartPtr<GvVariable> variable = mSet.GetVariableHandle(name);
                item.SetValue(*saved,
                              variable.IsNull() ? item.GetResultType() : variable->GetResultType());
                item.SetEdited(true);
            } else {
                item.SetEdited(false);
            }
            RefreshItem(index);
            item.EndBatch();
        };
        const int existing = GetItemCount();
        for (int i = 0; i < existing; ++i)
            fill(i);
        if (mChanged)
            emit Changed();
        if (names.GetCount() > existing) {
            // New rows are filled before Added is sent. With 3 existing rows and 5 names, rows 3
            // and 4 are built and Added(3, 4) follows.
            for (int i = existing; i < names.GetCount(); ++i) {
                mItems.push_back(new GvvVariableSetDebugModelItem(this));
                fill(i);
            }
            emit Added(existing, names.GetCount() - 1);
        }
    }
    // Sent last, when rows and engines agree with the set again.
    emit Resumed();
}

void GvvVariableSetDebugModel::Update(GSubjectT<GString>*, int32_t code, const GString& name) {
    if (mUpdating)
        return;
    if (code == GvVariableSet::kAdded) {
        // Nothing to record: Resume reads the names from the set anyway.
        if (mSuspended)
            return;
        GTable<GString> names;
        mSet.CopyVariableNames(names);
        // The row follows the set's order but is limited to the end of the list: position 4 with 2
        // rows gives 2. An unknown name gives -1 and is ignored.
        const int index = std::min(int(names.IndexOf(name)), GetItemCount());
        if (index < 0)
            return;
        UpdatingScope updating(*this);
        auto* item = new GvvVariableSetDebugModelItem(this);
        mItems.insert(mItems.begin() + index, item);
        item->SetName(QStringFromGString(name));
        item->SetEditable(IsVariableEditable(name));
        mDefaultEngine->ResetValues();
        ApplyTypedValues();
        RefreshItem(index);
        emit Added(index, index);
        mChanged = false;
        // Other variables may refer to the new name, so their results are calculated again once
        // the row is announced.
        RefreshAll();
        if (mChanged)
            emit Changed();
        return;
    }
    // Any code other than kAdded is handled as a removal.
    if (mSuspended) {
        mSavedValues.Remove(name);
        return;
    }
    const int index = FindItem(QStringFromGString(name));
    if (index < 0)
        return;
    UpdatingScope updating(*this);
    GvvVariableSetDebugModelItem* item = mItems[size_t(index)];
    mItems.erase(mItems.begin() + index);
    // The item is out of the list but still exists while listeners handle the signal, so they can
    // let go of their pointers before it is deleted.
    emit Removed(index, index);
    delete item;
    ReevaluateAll();
}

void GvvVariableSetDebugModel::Update(GSubjectT<GString, GString>*, int32_t code,
                                      const GString& first, const GString& second) {
    if (mUpdating)
        return;
    // The other codes of this subject are treated as a changed definition.
    if (code != GvVariableSet::kRenamed) {
        if (!mSuspended)
            DefinitionChanged();
        return;
    }
    if (mSuspended) {
        if (const GvValue* saved = mSavedValues.Find(first)) {
            // Copied first, because saved points into the table from which the entry is removed
            // next.
            const GvValue value = *saved;
            mSavedValues.Remove(first);
            mSavedValues.Set(second, value);
        }
        return;
    }
    const int index = FindItem(QStringFromGString(first));
    if (index < 0)
        return;
    {
        UpdatingScope updating(*this);
        GvvVariableSetDebugModelItem* item = mItems[size_t(index)];
        item->BeginBatch();
        // The item needs its new name before ApplyTypedValues, which passes typed values to the
        // engine by item name.
        item->SetName(QStringFromGString(second));
        mDefaultEngine->ResetValues();
        ApplyTypedValues();
        RefreshAll();
        item->EndBatch();
    }
    emit Changed();
}

void GvvVariableSetDebugModel::Update(GSubjectT<GString, bool>*, int32_t, const GString&,
                                      const bool&) {
    if (!mUpdating && !mSuspended)
        DefinitionChanged();
}

void GvvVariableSetDebugModel::Update(GSubjectT<GString, GName>*, int32_t, const GString&,
                                      const GName&) {
    if (!mUpdating && !mSuspended)
        DefinitionChanged();
}

void GvvVariableSetDebugModel::Update(GSubjectT<GString, GvVariableTypes::Result>*, int32_t,
                                      const GString&, const GvVariableTypes::Result&) {
    if (!mUpdating && !mSuspended)
        DefinitionChanged();
}

// A changed definition can affect editability, input and results of other variables too, so each
// row is filled again. Batches opened here are closed by RefreshAllEndingBatches.
void GvvVariableSetDebugModel::DefinitionChanged() {
    UpdatingScope updating(*this);
    mChanged = false;
    for (GvvVariableSetDebugModelItem* item : mItems) {
        item->BeginBatch();
        FillItem(*item, GStringFromQString(item->GetName(), false));
        // A variable that may no longer be edited loses its typed value. This comes before the
        // engine is loaded, so the value no longer counts.
        if (item->IsEdited() && !item->IsEditable())
            item->SetEdited(false);
    }
    mDefaultEngine->ResetValues();
    RefreshAllEndingBatches();
}

// --- Report ----------------------------------------------------------------------------------

GvvVariableSetDebugReport::GvvVariableSetDebugReport(GvvVariableSetDebugModel* model,
                                                     QObject* parent)
    : QObject(parent), mModel(model) {
    // The first count is taken even from a suspended model; changes are followed only when it is
    // not suspended. The links to Resumed and Suspended stay for good.
    Refresh();
    if (!mModel->IsSuspended())
        ConnectModel();
    connect(mModel, &GvvVariableSetDebugModel::Resumed, this, &GvvVariableSetDebugReport::Resume);
    connect(mModel, &GvvVariableSetDebugModel::Suspended, this,
            &GvvVariableSetDebugReport::Suspend);
}

void GvvVariableSetDebugReport::ConnectModel() {
    // Drops older connections first, so that repeated calls don't make Refresh run several times
    // per signal. Connections not yet made are simply ignored.
    Suspend();
    mConnections[0] = connect(mModel, &GvvVariableSetDebugModel::Added, this,
                              &GvvVariableSetDebugReport::Refresh);
    mConnections[1] = connect(mModel, &GvvVariableSetDebugModel::Removed, this,
                              &GvvVariableSetDebugReport::Refresh);
    mConnections[2] = connect(mModel, &GvvVariableSetDebugModel::Changed, this,
                              &GvvVariableSetDebugReport::Refresh);
}

void GvvVariableSetDebugReport::Refresh() {
    int errors = 0;
    bool allDefaults = true;
    for (int i = 0; i < mModel->GetItemCount(); ++i) {
        const GvvVariableSetDebugModelItem* item = mModel->GetItem(i);
        if (!item->GetError().isEmpty())
            ++errors;
        if (item->IsEdited())
            allDefaults = false;
    }
    // Changed is sent only when a figure differs: going from 2 errors to 3 is reported, another
    // text for the same error is not. An empty model counts as no errors and all defaults.
    if (errors == mErrorCount && allDefaults == mAllDefaults)
        return;
    mErrorCount = errors;
    mAllDefaults = allDefaults;
    emit Changed();
}

void GvvVariableSetDebugReport::Resume() {
    // The model's signals during its rebuilding were not followed, so one count now covers them
    // all.
    Refresh();
    ConnectModel();
}

void GvvVariableSetDebugReport::Suspend() {
    for (QMetaObject::Connection& connection : mConnections)
        disconnect(connection);
}

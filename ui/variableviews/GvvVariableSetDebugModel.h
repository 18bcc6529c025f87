#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "ui/variableviews/GvvPredefinedResults.h"
#include "variables/GvValue.h"
#include "variables/GvVariableTypes.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class GvVariableEngine;
class GvVariableSet;
class GvVariableSetChecker;
class GvVariableSetEditorTool;
class GvvVariableSetDebugModel;

// One row of the tester: a variable's name, its value or evaluation error, what the user may
// type and whether a value was typed.
class GvvVariableSetDebugModelItem : public QObject {
    Q_OBJECT
public:
    enum ChangeBit : unsigned long {
        kNameBit = 1,
        kValueBit = 2,
        kEditedBit = 4,
        kEditableBit = 8,
        kErrorBit = 16,
        kInputBit = 32,
        kDefaultBit = 64,
    };

    explicit GvvVariableSetDebugModelItem(GvvVariableSetDebugModel* model);

    QString GetName() const { return mName; }
    const GvValue& GetValue() const { return mValue; }
    int32_t GetResultType() const { return mResultType; }
    bool IsEdited() const { return mEdited; }
    bool IsEditable() const { return mEditable; }
    QString GetError() const { return mError; }
    bool GetAllowKeyboardInput() const { return mAllowKeyboardInput; }
    const GvvPredefinedList& GetPredefined() const { return mPredefined; }
    const GvValue& GetDefaultValue() const { return mDefaultValue; }

    void BeginBatch();
    void EndBatch();

public slots:
    void SetName(QString inValue);
    void SetValue(GvValue inValue, int32_t inType);
    void SetValue(GvValue inValue);
    void SetPredefined(GvvPredefinedList inValue);
    void SetDefaultValue(GvValue inValue);
    void SetEdited(bool inValue);
    void SetEditable(bool inValue);
    void SetAllowKeyboardInput(bool inValue);
    void SetError(QString inError);

signals:
    void Changed(unsigned long inMask);

private:
    void Touch(unsigned long bit);
    // Sets a field and reports its change bit in one batch.
    template <typename T>
    void Store(T& field, T value, unsigned long bit);

    GvvVariableSetDebugModel* mModel;
    QString mName;
    GvValue mValue;
    int32_t mResultType = GvVariableTypes::kString;
    bool mEdited = false;
    bool mEditable = false;
    QString mError;
    bool mAllowKeyboardInput = true;
    GvvPredefinedList mPredefined;
    GvValue mDefaultValue;
    int mBatchDepth = 0;
    unsigned long mPending = 0;
};

// What the tester shows: one item per variable of the set, in the set's order, evaluated by two
// engines over the set: one never sees typed values (the defaults), the other takes every typed
// value in place of the variable's own definition. Follows the set while active; suspended while
// its view is hidden.
class GvvVariableSetDebugModel : public QObject,
                                 public GObserverT<GString>,
                                 public GObserverT<GString, bool>,
                                 public GObserverT<GString, GString>,
                                 public GObserverT<GString, GName>,
                                 public GObserverT<GString, GvVariableTypes::Result> {
    Q_OBJECT
public:
    GvvVariableSetDebugModel(const GSmartPtr<GvVariableSetEditorTool>& tool, QObject* parent);
    ~GvvVariableSetDebugModel() override;

    void Resume();
    void Suspend();
    bool IsSuspended() const { return mSuspended; }
    int GetItemCount() const { return int(mItems.size()); }
    GvvVariableSetDebugModelItem* GetItem(int index) const;
    GvVariableEngine& GetTestEngine() const { return *mTestEngine; }

    // Called by the items' setters.
    void ItemChanged() { mChanged = true; }
    void ItemValueTyped(GvvVariableSetDebugModelItem* item);
    void ItemEditedChanged(GvvVariableSetDebugModelItem* item);

    using GObserverT<GString>::Update;
    void Update(GSubjectT<GString>* subject, int32_t code, const GString& name) override;
    void Update(GSubjectT<GString, bool>* subject, int32_t code, const GString& name,
                const bool& flag) override;
    void Update(GSubjectT<GString, GString>* subject, int32_t code, const GString& first,
                const GString& second) override;
    void Update(GSubjectT<GString, GName>* subject, int32_t code, const GString& name,
                const GName& type) override;
    void Update(GSubjectT<GString, GvVariableTypes::Result>* subject, int32_t code,
                const GString& name, const GvVariableTypes::Result& result) override;

signals:
    void Removed(int inFirst, int inLast);
    void Added(int inFirst, int inLast);
    // Shares its name with the observer hooks the model does not take, which are only ever
    // called through the observer interfaces.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void Changed();
#pragma GCC diagnostic pop
    void Suspended();
    void Resumed();

public slots:
    void RestoreAllDefaults();
    void EnvironmentChanged();

private:
    class UpdatingScope;

    void ApplyTypedValues();
    void RefreshItem(int index);
    void RefreshAll();
    // Takes the typed values again, refreshes every item and ends the batch each item is in;
    // tells the views when an item changed since mChanged was cleared.
    void RefreshAllEndingBatches();
    // Evaluates the defaults and the typed values again and tells the views when an item changed.
    void ReevaluateAll();
    void FillItem(GvvVariableSetDebugModelItem& item, const GString& name);
    void DefinitionChanged();
    int FindItem(const QString& name) const;
    bool IsVariableEditable(const GString& name);

    GSmartPtr<GvVariableSetEditorTool> mTool;
    GvVariableSet& mSet;
    GvVariableSetChecker& mChecker;
    std::unique_ptr<GvVariableEngine> mTestEngine;
    std::unique_ptr<GvVariableEngine> mDefaultEngine;
    std::vector<GvvVariableSetDebugModelItem*> mItems;
    bool mSuspended = true;
    bool mUpdating = false;
    bool mChanged = false;
    GDict<GString, GvValue> mSavedValues;
};

// The tester's summary: how many variables fail, and whether any value was typed.
class GvvVariableSetDebugReport : public QObject {
    Q_OBJECT
public:
    GvvVariableSetDebugReport(GvvVariableSetDebugModel* model, QObject* parent);
    int GetErrorCount() const { return mErrorCount; }
    bool IsAllDefaults() const { return mAllDefaults; }

signals:
    void Changed();

public slots:
    void Refresh();
    void Resume();
    void Suspend();

private:
    void ConnectModel();

    GvvVariableSetDebugModel* mModel;
    int mErrorCount = 0;
    bool mAllDefaults = true;
    QMetaObject::Connection mConnections[3];
};

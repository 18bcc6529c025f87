#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <QComboBox>
#include <QIcon>

class GvVariableSetEditorTool;

// The combo box of the variable a rule line tests: every variable of the set but the edited one,
// those whose use would make the definitions recursive marked with the problem icon and the
// checker's text. A name the set no longer holds stays chosen as a "Missing variable" entry.
class GvvVariableNameSelector : public QComboBox,
                                public GObserverT<GString>,
                                public GObserverT<GString, GString>,
                                public GObserverT<GString, GName> {
    Q_OBJECT
public:
    GvvVariableNameSelector(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& ownName,
                            QWidget* parent);
    ~GvvVariableNameSelector() override;

    void showPopup() override;

    void Update(GSubjectT<GString>* subject, int32_t code, const GString& name) override;
    void Update(GSubjectT<GString, GString>* subject, int32_t code, const GString& first,
                const GString& second) override;
    void Update(GSubjectT<GString, GName>* subject, int32_t code, const GString& name,
                const GName& sourceType) override;
    using GObserverT<GString>::Changed;
    using GObserverT<GString, GString>::Changed;
    using GObserverT<GString, GName>::Changed;

signals:
    void VariableChanged(const QString& inName);

public slots:
    void SetVariable(const QString& inName);

private:
    void Refill();
    void AddNameItem(int position, const QString& name, const QString& problem);
    bool NamesVariable(const QString& name) const;
    void RemoveLeftOver(int previous, int chosen);
    void UpdateToolTip();
    void CurrentTextChanged(const QString& text);

    GSmartPtr<GvVariableSetEditorTool> mTool;
    GString mOwnName;
    QIcon mProblemIcon;
    bool mBusy = false;
    int mExtraPopupWidth = 0;
};

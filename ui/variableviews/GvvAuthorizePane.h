#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"

#include <QWidget>

class GvVariableSetEditorTool;
class QLabel;
class QToolButton;

// The unlock control of a locked set: a lock button and two lines of text, shown while the set
// may not be edited. The lock guards editing only; the password makes this window's set
// editable.
class GvvAuthorizePane : public QWidget, public GObserverT<> {
    Q_OBJECT
public:
    explicit GvvAuthorizePane(QWidget* parent = nullptr);
    ~GvvAuthorizePane() override;

    void SetEditorTool(const GSmartPtr<GvVariableSetEditorTool>& tool);
    QToolButton* GetUnlockButton() const { return mUnlock; }

    void Update(GSubjectT<>* subject, int32_t code) override;

public slots:
    void Unlock();

private:
    void UpdateVisibility();

    GSmartPtr<GvVariableSetEditorTool> mTool;
    QToolButton* mUnlock;
};

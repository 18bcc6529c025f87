#pragma once

#include "core/memory/GSmartPtr.h"
#include "ui/GQUIWindow.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVector>

class GBQLabel;
class GvVariableSetEditorTool;
class GvvVariableResultPane;
class GvvVariableSetDebugModel;
class GvvVariableSetDebugModelItem;
class GvvVariableSetDebugReport;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// One row of the tester: the variable's name, the editor of its value and the button that drops
// the typed value.
class GvvVariableSetDebugViewItem : public QHBoxLayout {
    Q_OBJECT
public:
    GvvVariableSetDebugViewItem(GvvVariableSetDebugModelItem* item, QWidget* parent);
    ~GvvVariableSetDebugViewItem() override;
    GBQLabel* GetLabel() const { return mLabel; }
    GvvVariableResultPane* GetPane() const { return mPane; }
    QToolButton* GetRestoreButton() const { return mRestore; }
    GvvVariableSetDebugModelItem* GetItem() const { return mItem; }

public slots:
    void UpdateUI();
    void WriteValue();
    void RestoreDefault();

private:
    GvvVariableSetDebugModelItem* mItem;
    bool mWriting = false;
    GBQLabel* mLabel;
    GvvVariableResultPane* mPane;
    QToolButton* mRestore;
};

// The scrolling list of the tester's rows; showing it resumes its model, hiding it suspends it.
class GvvVariableSetDebugView : public QScrollArea {
    Q_OBJECT
public:
    explicit GvvVariableSetDebugView(QWidget* parent = nullptr);
    ~GvvVariableSetDebugView() override;
    void SetModel(GvvVariableSetDebugModel* model);
    int GetRowCount() const { return mRows.size(); }
    GvvVariableSetDebugViewItem* GetRow(int index) const { return mRows.value(index); }

public slots:
    void Remove(int inFirst, int inLast);
    void Add(int inFirst, int inLast);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    GvvVariableSetDebugModel* mModel = nullptr;
    QWidget* mContent;
    QVBoxLayout* mLayout;
    QVector<GvvVariableSetDebugViewItem*> mRows;
};

// The variable-set tester: every variable with its value; a typed value stands in for the
// variable and the others are evaluated again at once.
class GvvVariableSetDebugWindow : public GQUIWindow {
    Q_OBJECT
public:
    GvvVariableSetDebugWindow(const GSmartPtr<GvVariableSetEditorTool>& tool, QWidget* parent);
    ~GvvVariableSetDebugWindow() override;
    GvvVariableSetDebugView* GetView() const { return mView; }
    GvvVariableSetDebugModel* GetModel() const { return mModel; }
    GvvVariableSetDebugReport* GetReport() const { return mReport; }
    QLabel* GetErrorLabel() const { return mErrorLabel; }
    QPushButton* GetRestoreDefaultsButton() const { return mRestoreDefaults; }

public slots:
    void ReportChanged();

private:
    GvvVariableSetDebugView* mView;
    GvvVariableSetDebugModel* mModel;
    GvvVariableSetDebugReport* mReport;
    QLabel* mErrorLabel;
    QPushButton* mRestoreDefaults;
    QPushButton* mClose;
};

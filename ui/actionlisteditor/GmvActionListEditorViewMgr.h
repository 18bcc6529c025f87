#pragma once

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "ui/actionlisteditor/GmtActionListEditorViewMgr.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>

class GfmFileManagerSet;
class GmvActionListEditorWindow;
class QWidget;

// Keeps at most one editor window per action-list file, asks the questions that come before a
// list may be edited, and writes a window's working copy back when it is accepted (dropping it
// when it is rejected). Two names of one file (a link, a relative spelling) reach the same
// window.
class GmvActionListEditorViewMgr : public QObject, public GmtActionListEditorViewMgr {
    Q_OBJECT

public:
    GmvActionListEditorViewMgr();
    ~GmvActionListEditorViewMgr() override;

    // A new manager installed as the process-wide one; Destroy closes every window without
    // committing and removes it.
    static void Create();
    static void Destroy();
    // Null while the module is not started.
    static GmvActionListEditorViewMgr* Get();

    void OpenEditor(const GPathName& path) override;
    void CloseEditor(const GPathName& path) override;

    // The full open; without a set the file is edited on its own (an embedded list's file).
    // False when no window shows the list afterwards.
    virtual bool OpenEditorOnFile(GfmFileManagerSet* set, const GPathName& path, int32_t flags);
    virtual void SetDebuggingWindow(QWidget* window);

    void CloseAllEditors();
    void CloseEditorByPath(const GString& key);
    // The key of the window, empty when it is not an open editor.
    GString FindPathOfWindow(const QObject* window) const;
    // The open window on that file, null when none.
    GmvActionListEditorWindow* FindWindow(const GPathName& path) const;
    int32_t GetEditorCount() const { return int32_t(mEditors.size()); }
    QWidget* GetDebuggingWindow() const { return mDebuggingWindow; }

public slots:
    void AcceptedEditor();
    void RejectedEditor();

private:
    struct Entry {
        QPointer<GmvActionListEditorWindow> window;
        GPathName path;
    };

    // The key of the open editor on that file: its own text, or another name of the same file.
    GString FindKey(const GPathName& path) const;
    void CloseWindow(const GString& key);

    std::map<GString, Entry> mEditors;
    QPointer<QWidget> mDebuggingWindow;
};

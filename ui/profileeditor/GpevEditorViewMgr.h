#pragma once

#include "core/files/GPathName.h"
#include "core/memory/GNonCopyable.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <vector>

class GfmFileManagerSet;
class GpetProfileEditorTool;
class GpevEditorWindow;
class QWidget;

// The open profile editor windows: at most one per profile file (two names of one file reach
// the same window), the questions that come before a profile may be edited, and the write-back
// of an accepted window (a rejected one drops its working copy).
class GpevEditorViewMgr : public QObject, public GNonCopyable {
    Q_OBJECT

public:
    // Made on first use, kept to the end of the process.
    static GpevEditorViewMgr& Instance();

    // Opens the profile's editor, or brings the open one forward. False when no window shows the
    // profile afterwards (the user was told why, or declined).
    bool OpenEditor(GfmFileManagerSet* set, const GPathName& path, int32_t flags);
    // Closes every window without writing anything back.
    void CloseAllEditors();

    GpevEditorWindow* FindWindow(const GPathName& path) const;
    int32_t GetEditorCount() const { return int32_t(mEditors.size()); }

    // A new window takes the active window as its parent; when that is another document editor,
    // the new one moves to that editor's own parent, so that closing one editor never takes
    // another down with it.
    static void KeepApartFromOtherEditors(QWidget* window);

    // Whether saving the tool's profile may go on: asks first when records that could not be
    // read would be lost, and lets the tool drop them on Yes.
    static bool ConfirmDroppingRecords(GpetProfileEditorTool& tool);

public slots:
    void AcceptedEditor();
    void RejectedEditor();

private:
    struct Entry {
        QPointer<GpevEditorWindow> window;
        GPathName path;
        // The user agreed on opening that records not read may be dropped.
        bool dropAgreed = false;
    };

    GpevEditorViewMgr();
    ~GpevEditorViewMgr() override;

    // -1 when the window is not an open editor.
    int32_t IndexOfWindow(const QObject* window) const;
    void CloseEditor(int32_t index);
    // 0 saved, 1 declined, 2 failed.
    int32_t CommitEditor(GpevEditorWindow& window);

    std::vector<Entry> mEditors;
};

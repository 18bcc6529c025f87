#pragma once

#include "ui/GovFontPickerSubTab.h"

class GPathName;
class QAction;
class QCheckBox;
class QComboBox;
class QTreeWidget;

// Shows the folder of a file in the system's file manager (a file URL; no shell, no command
// line); false for an empty or missing path or when nothing opens it.
bool RevealFileInFileManager(const GPathName& path);

// The fonts of the system's font folders: a list of name and type, a check box that hides
// duplicates and, when asked for, the choice of the embedding mode.
class GovFontPickerSystemTab : public GovFontPickerSubTab {
    Q_OBJECT
public:
    // Without the embed flag every font is offered for embedding (usage 1).
    GovFontPickerSystemTab(QWidget* parent, GAutoPtr<GotFontPickerTool>& tool, bool embedFlag);
    ~GovFontPickerSystemTab() override;

    GotFont* GetSelectedFont() override;
    void ToolChanged(int32_t id) override;

    QTreeWidget* GetList() const { return mList; }
    // Null without the embed flag.
    QComboBox* GetEmbedCombo() const { return mEmbedCombo; }
    QCheckBox* GetHideDuplicatesCheck() const { return mHideDuplicates; }
    QAction* GetShowFileAction() const { return mShowFile; }

signals:
    void ValueChanged();

public slots:
    void EmbedFontComboChanged(int index);
    void HideDuplicatesCheckClicked(int state);
    void TextGridItemSelectionChanged();
    void TextGridContextMenuShowFileTriggered();
    void SetFocusToList() override;

private:
    void FillList();
    void SyncEmbedCombo();

    QTreeWidget* mList;
    QComboBox* mEmbedCombo = nullptr;
    QCheckBox* mHideDuplicates;
    QAction* mShowFile;
};

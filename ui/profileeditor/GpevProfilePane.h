#pragma once

#include <QScrollArea>

#include <cstdint>

class GpetProfileEditorTool;

// The base of the category pages of the profile editor: a frameless scroll area over the edited
// profile's tool. The pane holder keeps a pane that answers IsPersistent and reuses it when its
// category comes back; on OK it asks every kept pane to Validate and, only when all agree, to
// Apply.
class GpevProfilePane : public QScrollArea {
    Q_OBJECT

public:
    GpevProfilePane(GpetProfileEditorTool* tool, QWidget* parent);
    ~GpevProfilePane() override;

    GpetProfileEditorTool* GetTool() const { return mTool; }

    virtual bool IsPersistent();
    virtual void Apply();
    virtual bool Validate();
    // The general item's "Allow sign-off" (false without exactly one general item).
    virtual void SignOffAllowedChanged(bool allowed);
    virtual void PaneShown();

private:
    GpetProfileEditorTool* mTool;
};

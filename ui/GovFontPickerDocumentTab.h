#pragma once

#include "ui/GovFontPickerSubTab.h"

class QTreeWidget;

// The fonts of a page or a document: name, type and status; fonts alike in all three share a
// row, and a refill keeps the rows that stay.
class GovFontPickerDocumentTab : public GovFontPickerSubTab {
    Q_OBJECT
public:
    GovFontPickerDocumentTab(QWidget* parent, GAutoPtr<GotFontPickerTool>& tool);
    ~GovFontPickerDocumentTab() override;

    // The first font of the tool with the current row's three texts.
    GotFont* GetSelectedFont() override;
    void ToolChanged(int32_t id) override;
    void SetFocusToList() override;

    QTreeWidget* GetList() const { return mList; }

signals:
    void SelectionChanged();

public slots:
    void TextGridItemSelectionChanged();

private:
    QTreeWidget* mList;
};

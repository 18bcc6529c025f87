#pragma once

#include "ui/check-action-panes/GMOvCheckPDFVersion.h"

// The PDF-version select: documents whose version compares with a viewer or a PDF version.
class GMOvSelectPDFVersion : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectPDFVersion(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectPDFVersion() override;

private slots:
    void PopupMenu0SelectionChanged(int inIndex);
    void VersionSelectionChanged(int inIndex);

private:
    void WriteVersion();

    GMOvPDFVersionWidgets mWidgets;
};

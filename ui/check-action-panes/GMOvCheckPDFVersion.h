#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

class QComboBox;
class QStackedLayout;

// The widgets of the PDF-version check and select: a kind popup (viewer or PDF version) over a
// stacked pair of version popups, and the comparison. Switching kinds carries the chosen version
// over to its counterpart in the other list.
struct GMOvPDFVersionWidgets {
    QComboBox* kind = nullptr;
    QComboBox* comparison = nullptr;
    QComboBox* viewerVersions = nullptr;
    QComboBox* pdfVersions = nullptr;
    QStackedLayout* stack = nullptr;

    // The widgets, the two rows and the pane's layout, and the "Operator" handler.
    void Build(GMOvVisitorPane* pane);
    // Shows the stored "Version" in both lists without writing; a value that is no long throws
    // the general exception.
    void ShowStoredVersion(const GOVisitorBase* visitor);
    // 0 the viewer list, 1 the PDF list, the current version carried over; any other kind
    // changes nothing. Writes nothing.
    void SwitchVersionKind(int kind);
    // The code of the list the kind names, 0 when it shows no item.
    int32_t CurrentCode() const;
};

// The PDF-version check: the document's version compares with a viewer or a PDF version.
class GMOvCheckPDFVersion : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckPDFVersion(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckPDFVersion() override;

    // Nothing for a null popup; otherwise its items are the list's, in order.
    static void FillAcrobatVersions(QComboBox* comboBox);
    static void FillPDFVersions(QComboBox* comboBox);

private:
    void KindChanged(int index);
    void WriteVersion();

    GMOvPDFVersionWidgets mWidgets;
};

#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <QString>

class GBuffer;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
template <typename T>
class GTable;

// The separation-count check: how the count of separations compares with a number, and which
// colorants stay out of the count. The names left out are one text field the pane writes itself.
class GMOvCheckNumSeparations : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckNumSeparations(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckNumSeparations() override;

    // Splits the text at commas into names, empty pieces left out, each trimmed of backspaces,
    // tabs, line feeds, vertical tabs, carriage returns and blanks, appended as UTF-8.
    static void SplitSpotNameList(const QString& text, GTable<GBuffer>& out);

private slots:
    void DataEntry1Changed();

private:
    void ShowSpecialSpotNames();
    void WriteSpecialSpotNames();

    GvvLineEditWithVariable* mNames = nullptr;
    GvvCheckBoxWithVariable* mRegularExpression = nullptr;
};

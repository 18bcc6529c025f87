#pragma once

#include "ui/paneframework/GalvPaneHandler.h"

class GEncoding;
class GvvLineEditWithVariable;

// A line edit bound to a byte-string, range, text, integer, number or path setting; the setting's
// type decides how the text is read and written. A setting of any other type is left alone in
// both directions.
class GalvDataEntryHandler : public GalvPaneHandler {
public:
    // Byte strings are decoded and encoded in the encoding; null means ASCII.
    GalvDataEntryHandler(const GBuffer& key, GvvLineEditWithVariable* lineEdit,
                         GEncoding* encoding = nullptr);
    ~GalvDataEntryHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    GEncoding* Encoding() const;

    GvvLineEditWithVariable* mLineEdit;
    GEncoding* mEncoding;
};

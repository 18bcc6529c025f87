#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/framework/GotFontPickerClient.h"

class GvvLineEditWithVariable;

// Writing the names of a page's separations onto it, optionally with colour patches: layout,
// colouring, font, size, rotation, position and the inks left out.
class GMOvAddSeparationNames : public GMOvVisitorPane, public GotFontPickerClient {
    Q_OBJECT

public:
    GMOvAddSeparationNames(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvAddSeparationNames() override;

    // Stores the picked font's name under "FontName", commits and shows it.
    void FontPicked(const GotFont& font) override;

private slots:
    void FontPickerButtonClicked();

private:
    GvvLineEditWithVariable* mFontName;
};

#pragma once

#include "ui/check-action-panes/GMOvFontNameRow.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "visitors/framework/GotFontPickerClient.h"

// The font-name select: texts in the font of a name, or of names matching a pattern; the name can
// be picked from the fonts the font picker lists.
class GMOvSelectFontName : public GMOvVisitorPane, public GotFontPickerClient {
    Q_OBJECT

public:
    GMOvSelectFontName(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectFontName() override;

    void FontPicked(const GotFont& font) override;

private slots:
    void FontPickerButtonClicked();

private:
    GMOvFontNameWidgets mWidgets;
};

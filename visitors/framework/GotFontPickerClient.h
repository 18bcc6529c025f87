#pragma once

class GotFont;

// A pane that opens the font picker: it is handed the font the user picked, copies it and acts
// on it.
class GotFontPickerClient {
public:
    virtual ~GotFontPickerClient();
    virtual void FontPicked(const GotFont& font) = 0;
};

#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GAutoPtr.h"

#include <QWidget>

#include <cstdint>

class GotFont;
class GotFontPickerTool;
class GovFontFilter;
class QVariant;

// The Qt meta type "GotFont*" (a plain pointer), registered once; the same id on every call.
int RegisterGotFontMetaType();

// A list tab of the font picker: shows the fonts of one tool, which it observes (kFontsChanged
// refills the list, kOptionChanged follows the options) and, when it owns it, deletes.
class GovFontPickerSubTab : public QWidget, public GObserverT<> {
    Q_OBJECT
public:
    // Takes the handle's ownership over.
    GovFontPickerSubTab(QWidget* parent, GAutoPtr<GotFontPickerTool>& tool);
    ~GovFontPickerSubTab() override;

    // The font of the current row, or null.
    virtual GotFont* GetSelectedFont() = 0;
    virtual void SetFocusToList() = 0;
    virtual void ToolChanged(int32_t id) = 0;

    void Update(GSubjectT<>* subject, int32_t hint) override;
    void Changed(GSubjectT<>* subject) override;

    GotFontPickerTool* GetTool() const { return mTool; }
    // Not owned; null shows every font.
    void SetFilter(GovFontFilter* filter) { mFilter = filter; }
    GovFontFilter* GetFilter() const { return mFilter; }

    static QVariant FontVariant(GotFont* font);
    // Null for a variant that holds no font.
    static GotFont* FontFromVariant(const QVariant& value);

protected:
    bool Accepts(const GotFont& font) const;

private:
    bool mOwnsTool;
    GotFontPickerTool* mTool;
    GovFontFilter* mFilter = nullptr;
};

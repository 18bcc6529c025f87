#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GAutoPtr.h"
#include "core/text/GString.h"

#include "ui/GQUIWindow.h"

#include <cstdint>

class GotFont;
class GotFontPickerClient;
class GotFontPickerTool;
class GovFontFilter;
class GovFontPickerDocumentTab;
class GovFontPickerSubTab;
class GovFontPickerSystemTab;
class GovFontPreviewPane;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The modal dialog in which a pane's user picks a font: one tab per font source the installed
// tool factory supplies (page, document, system), a preview of the selected font, a search field
// over every list, and OK, Cancel and Apply. OK and Apply hand the selected font to the client.
class GovFontPickerWindow : public GQUIWindow, public GObserverT<> {
    Q_OBJECT
public:
    // Flag bits.
    enum : int32_t {
        kTitleFontName = 1, // "Select Font Name" instead of "Select Font"
        kEmbedChoice = 2,   // the system tab offers the embedding choice
        kShowProgress = 4,  // a progress window while the lists are gathered
        kNoApply = 8,       // no Apply button
    };

    GovFontPickerWindow(int32_t flags, QWidget* parent = nullptr);
    ~GovFontPickerWindow() override;

    // Not owned; null for none.
    void SetClient(GotFontPickerClient* client) { mClient = client; }
    // The caller's sample instead of the pangram: its first 25 characters, shown at once.
    void SetSample(const GString& sample);
    const GString& GetPreviewText() const { return mPreviewText; }

    // The filter's notifications refill every list.
    void Changed(GSubjectT<>* subject) override;

    QTabWidget* GetTabs() const { return mTabs; }
    QDialogButtonBox* GetButtons() const { return mButtons; }
    QPushButton* GetOkButton() const;
    // Null with kNoApply.
    QPushButton* GetApplyButton() const;
    GovFontPickerDocumentTab* GetPageTab() const { return mPageTab; }
    GovFontPickerDocumentTab* GetDocumentTab() const { return mDocumentTab; }
    GovFontPickerSystemTab* GetSystemTab() const { return mSystemTab; }
    GovFontPreviewPane* GetPreview() const { return mPreview; }
    GovFontFilter* GetFilter() const { return mFilter; }
    QLabel* GetErrorText() const { return mErrorText; }
    QLabel* GetErrorIcon() const { return mErrorIcon; }

public slots:
    void YesNoPaneApplyClicked();
    void YesNoPaneYesClicked();
    void YesNoPaneNoClicked();
    void UpdateFromPageTab();
    void UpdateFromDocumentTab();
    void UpdateFromSystemTab();
    void TabsCurrentChanged();

private:
    GovFontPickerSubTab* CurrentTab() const;
    void UpdateButtons(const GotFont* font);
    void UpdatePreview();
    // Hands the current font to the client; false when the client failed.
    bool HandFontToClient();

    GotFontPickerClient* mClient = nullptr;
    QTabWidget* mTabs = nullptr;
    QDialogButtonBox* mButtons = nullptr;
    GovFontPickerDocumentTab* mPageTab = nullptr;
    GovFontPickerDocumentTab* mDocumentTab = nullptr;
    GovFontPickerSystemTab* mSystemTab = nullptr;
    GovFontPreviewPane* mPreview = nullptr;
    GAutoPtr<GotFontPickerTool> mPageTool;
    GAutoPtr<GotFontPickerTool> mDocumentTool;
    GAutoPtr<GotFontPickerTool> mSystemTool;
    GString mPreviewText;
    QLabel* mErrorText = nullptr;
    QLabel* mErrorIcon = nullptr;
    GovFontFilter* mFilter = nullptr;
};

// Builds the picker over the installed tool factory, runs it modally and destroys it; the client
// (which may be null) is handed the font at each OK or Apply.
void ShowFontPickerWindow(GotFontPickerClient* client, int32_t flags, QWidget* parent);
// The same, previewing the first 25 characters of a sample that is not empty.
void ShowFontPickerWindowWithSample(GotFontPickerClient* client, int32_t flags,
                                    const GString& sample, QWidget* parent);

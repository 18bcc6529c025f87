#pragma once

#include <QWidget>

class GOColorPatchContents;

// Holds the preview widget of the installed rendered-pane factory and the colour patch it shows.
// Without a preview (the factory makes none) the pane stays empty but still keeps the patch and
// announces each new one.
class GMOvRenderedPane : public QWidget {
    Q_OBJECT

public:
    explicit GMOvRenderedPane(QWidget* parent);
    ~GMOvRenderedPane() override;

    // The patch is borrowed; announced by ValueChanged, with or without a preview.
    void SetColorPatchContents(GOColorPatchContents* patch);
    GOColorPatchContents* GetColorPatchContents() const { return mColorPatch; }

    QWidget* GetPreview() const { return mPreview; }

signals:
    void ValueChanged();

private:
    QWidget* mPreview = nullptr;
    GOColorPatchContents* mColorPatch = nullptr;
};

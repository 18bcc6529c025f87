#pragma once

#include "core/memory/GAutoPtr.h"

#include <QFrame>

#include <cstdint>
#include <vector>

class GMatrix;
class GOGraphicsContents;
class GOObject;

// A framed preview of the graphic elements an action will add: the preview widget comes from the
// installed rendered-pane factory, and the pane owns the contents it shows. Panes build it only
// when that factory can render (GovRenderedPaneFactory::IsAvailable).
class GMOvGraphicsContentsPreviewPane : public QFrame {
public:
    // Option 1 fits the elements into the preview; the margin surrounds the preview widget.
    GMOvGraphicsContentsPreviewPane(QWidget* parent, int32_t option, int32_t margin);
    ~GMOvGraphicsContentsPreviewPane() override;

    // Shows copies of the content objects among them (GOGraphicsContents::SetObjects, which
    // throws when its visitors are missing).
    void SetContents(const std::vector<GOObject*>& objects);
    // Moves the shown objects (GOGraphicsContents::ApplyMatrix).
    void SetMatrix(const GMatrix& matrix);

    QWidget* GetPreview() const { return mPreview; }
    GOGraphicsContents* GetContents() const { return mContents.Get(); }

private:
    QWidget* mPreview;
    GAutoPtr<GOGraphicsContents> mContents;
};

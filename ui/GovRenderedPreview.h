#pragma once

class GORenderingContents;

// What a preview widget of a rendered-pane factory offers besides being a widget: the contents
// it shows (borrowed; null shows nothing).
class GovRenderedPreview {
public:
    virtual ~GovRenderedPreview() = default;
    virtual void SetRenderingContents(GORenderingContents* contents) = 0;
    virtual GORenderingContents* GetRenderingContents() const = 0;
};

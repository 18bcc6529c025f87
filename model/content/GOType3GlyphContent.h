#pragma once

#include "core/geometry/GRectBase.h"
#include "model/content/GOContent.h"

#include <cstdint>
#include <memory>

class GOResourceManager;

// The content of one glyph procedure of a Type 3 font: its objects, the glyph's width and box
// ("d0" and "d1") and whether it paints in colours of its own ("d0") or only as a stencil
// ("d1"). A glyph procedure with a "Resources" dictionary of its own gets a resource manager
// of its own under the font's.
class GOType3GlyphContent : public GOContent {
public:
    static constexpr int32_t kKind = 8;
    static constexpr int32_t kIssueOwnResources = 9;

    // Width 0, box all 0, coloured, no resources of its own.
    explicit GOType3GlyphContent(GOContainer* container);
    // Width, box and coloured flag copied; no resources of its own.
    GOType3GlyphContent(const GOType3GlyphContent& source, GOCloneStrategy& strategy);
    ~GOType3GlyphContent() override;

    // Kinds 1, 5 and 8.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // Entered and left through the glyph-content operations of the visitor; their failures go
    // to the visitor's handler and the walk goes on.
    void Process(GOVisitor& visitor) override;

    // The setters mark the content changed.
    virtual void SetWidth(double width);
    virtual double GetWidth() const { return mWidth; }
    virtual void SetBBox(const GRectBase<double>& box);
    virtual GRectBase<double> GetBBox() const { return mBBox; }
    virtual bool IsColored() const { return mColored; }
    virtual void SetColored(bool colored);

    // Takes over the glyph's own resources (the previous ones are deleted) and adds issue 9.
    void SetResourceManager(std::unique_ptr<GOResourceManager> resources);
    // Null without resources of its own.
    GOResourceManager* GetResourceManager() const { return mResources.get(); }

private:
    double mWidth = 0;
    GRectBase<double> mBBox;
    bool mColored = true;
    std::unique_ptr<GOResourceManager> mResources;
};

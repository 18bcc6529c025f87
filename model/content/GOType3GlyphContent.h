#pragma once

#include "core/geometry/GRectBase.h"
#include "model/content/GOContent.h"

// The content of one glyph procedure of a Type 3 font: its width and bounding box from "d0" or
// "d1", and whether the glyph paints its own colours ("d0") or is a shape only ("d1").
class GOType3GlyphContent : public GOContent {
public:
    using GOContent::GOContent;
    ~GOType3GlyphContent() override = default;

    // Each setter marks the content changed.
    virtual void SetWidth(double width) {
        mWidth = width;
        SetChanged();
    }
    virtual double GetWidth() const { return mWidth; }
    virtual void SetBBox(const GRectBase<double>& box) {
        mBBox = box;
        SetChanged();
    }
    virtual const GRectBase<double>& GetBBox() const { return mBBox; }
    virtual bool IsColored() const { return mColored; }
    virtual void SetColored(bool colored) {
        mColored = colored;
        SetChanged();
    }

private:
    double mWidth = 0;
    GRectBase<double> mBBox;
    bool mColored = true;
};

#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOVDefaultInform.h"

class GOContent;
class GOElement;

// Gathers, from the selected paths, texts and image masks of one page or form content, a fill
// colour, a stroke colour and the horizontal extent they cover across the content's box, seen
// with the page upright; then builds axial shading patterns along that extent. Made anew for
// every content by the convert-to-shading fix; never registered, stored or reported.
class ShadingInfoVisitor : public GOVDefaultInform {
public:
    // The box, the matrices and the empty line of the content (a page or form content).
    explicit ShadingInfoVisitor(GOContent& content);
    ~ShadingInfoVisitor() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformImageInterface(GOImageInterface* image) override;
    void InformText(GOText* text) override;
    void InformPath(GOPath* path) override;

    // A shading pattern space in the current document from the colour at the line's start to
    // its space's colour of no colorant at its end (the fallback colour when the colour has no
    // space or no such pair); null while the line is empty.
    GSharedObject<GOColorSpaceResource> CreateShadingSpace(const GOColorSpec& color) const;

    // The colour stays while every colour equals it; a differing one makes it the fallback.
    void GatherColor(const GOColorSpec& color, GOColorSpec& gathered) const;
    void GatherExtent(GOElement& element);

    const GOColorSpec& GetFillColor() const { return mFill; }
    const GOColorSpec& GetStrokeColor() const { return mStroke; }
    const GPointBase<double>& GetStart() const { return mStart; }
    const GPointBase<double>& GetEnd() const { return mEnd; }
    const GRectBase<double>& GetBox() const { return mBox; }
    const GMatrix& GetToUpright() const { return mToUpright; }

private:
    ShadingInfoVisitor(const ShadingInfoVisitor& other);

    GPointBase<double> mStart;
    GPointBase<double> mEnd;
    GRectBase<double> mBox;
    GOColorSpec mFill;
    GOColorSpec mStroke;
    GMatrix mToUpright;
    GMatrix mFromUpright;
    GOColorSpec mFallback;
};

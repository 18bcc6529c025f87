#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <unordered_set>

class GOColorSpec;
class GOElement;

// Objects of a page by address: the contour paths a bleed rendering must not draw.
using GOVBleedObjectSet = std::unordered_set<const void*>;

// What the bleed checks let a rendering of a page draw: with mode 0 everything but the excluded
// paths; otherwise no text, nothing clipped by text, no excluded path and no path that paints
// only registration white wholly outside the trim box. Every other kind of object (marks,
// PostScript, annotations) is left out. Lives only for one rendering guard's start: it has no
// id and is not registered.
class GOVCheckBleedRenderGuardSelect : public GOVDefaultSelect {
public:
    // The excluded set is borrowed.
    GOVCheckBleedRenderGuardSelect(uint8_t mode, const GOVBleedObjectSet* excluded);
    ~GOVCheckBleedRenderGuardSelect() override;

    // A Separation "All" colour (or an Indexed one whose base colour is such) at tint 0.
    static bool IsRegistrationWhite(const GOColorSpec& color);

    GOVisitorBase* Clone() const override;
    // Nothing is stored: the select never goes into a list.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void VisitPage(GOPage* page) override;
    bool SelectShading(GOShading* shading) override;
    bool SelectInlineImage(GOInlineImage* inlineImage) override;
    bool SelectImage(GOImage* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
    bool SelectForm(GOForm* form) override;

private:
    // The mode asks it, and the element's clip takes a clip text in.
    bool ClippedByText(const GOElement* element) const;
    bool DrawsUnlessClippedByText(const GOElement* element) const;

    uint8_t mMode;
    const GOVBleedObjectSet* mExcluded;
    GRectBase<double> mTrimBox;
};

#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOColorSpaceResource;

// A select that hands every colour space an object paints with to one decision: the spaces of
// shadings and images (for an image mask the space of its colour), the fill colour of filled
// text and paths (with the fill flag) and then the stroke colour of stroked ones (with the
// stroke flag), and the group spaces of transparency groups of pages and forms. A missing space
// answers false.
class GOVSelectColorSpaceBase : public GOVDefaultSelect {
public:
    GOVSelectColorSpaceBase(bool selectFill, bool selectStroke);
    GOVSelectColorSpaceBase(const GOVSelectColorSpaceBase& other);
    ~GOVSelectColorSpaceBase() override;

    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;
    bool SelectPage(GOPage* page) override;
    bool SelectForm(GOForm* form) override;

    // Whether a colour space selects the object that paints with it; never given null.
    virtual bool AcceptColorSpace(GOColorSpaceResource* space) = 0;

protected:
    bool SelectsFill() const { return mSelectFill; }
    bool SelectsStroke() const { return mSelectStroke; }
    void SetFillAndStroke(bool selectFill, bool selectStroke) {
        mSelectFill = selectFill;
        mSelectStroke = selectStroke;
    }

private:
    bool Accept(GOColorSpaceResource* space);
    bool mSelectFill;
    bool mSelectStroke;
};

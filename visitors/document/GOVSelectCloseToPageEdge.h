#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the elements that reach into a safety band inside the trim edge of the page without
// reaching a line beyond it (placed from the trim box or the bleed box): per side, the element
// hits the band and not the outer line. A stroked path is judged as if solid; with the dubious
// check each sub-path of a path is judged on its own. Nothing is selected that the clip of an
// enclosing form hides; a form is judged as a filled rectangle of its box under its clip.
class GOVSelectCloseToPageEdge : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4503;
    static constexpr int32_t kFromTrimBox = 4;

    GOVSelectCloseToPageEdge();
    GOVSelectCloseToPageEdge(double safetyLeft, double safetyRight, double safetyTop,
                             double safetyBottom, bool safetyMirror, int32_t extensionChoice,
                             double extensionLeft, double extensionRight, double extensionTop,
                             double extensionBottom, bool extensionMirror, bool dubiousCheck);
    GOVSelectCloseToPageEdge(const GOVSelectCloseToPageEdge& other);
    ~GOVSelectCloseToPageEdge() override;

    // The page's zones: the inner box and the outer box, display space.
    void GetZones(GOPage* page, GRectBase<double>& inner, GRectBase<double>& outer);
    const GRectBase<double>& GetTrimZone() const { return mTrim; }
    bool IsNearEdge(const GRectBase<double>& box) const;
    // The sub-path judged alone: of a path, as that path with this one sub-path (under the
    // path's clip); of a clip path, filled under the clip's matrix.
    bool IsSubPathClose(GOSubPath* subPath);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectForm(GOForm* form) override;
    bool SelectPath(GOPath* path) override;
    bool SelectElement(GOElement* element) override;

private:
    // Per side, the band and the outer line; the first side whose band the object hits and whose
    // line it does not answers true. The object is an element or a sub-path.
    template <class Hits>
    bool IsInBandOnly(Hits hits) const;

    double mSafety[4];
    bool mSafetyMirror;
    int32_t mExtensionChoice;
    double mExtension[4];
    bool mExtensionMirror;
    bool mDubiousCheck;
    GRectBase<double> mTrim;
    GRectBase<double> mInner;
    GRectBase<double> mOuter;
};

void CreateSelectCloseToPageEdge(GOVisitorRegistration&);

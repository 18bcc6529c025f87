#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GMatrix;
class GOVSelectCloseToPageEdge;
class GOVisitorRegistration;
class GString;

// Grows the objects that come close to the trim edge of a page so that they reach a bleed
// target: filled rectangles (rectangular sub-paths of filled paths), rectangular sub-paths of
// clipping paths and the boxes of forms. Which objects are close is the judgement of the
// close-to-edge select, built from the same twelve values and asked directly; each edge lying
// in the band between the inner zone and the target is pushed out onto the target, a rectangle
// keeping the direction it was drawn in.
class GOVChangeCloseToPageEdge : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4505;

    GOVChangeCloseToPageEdge();
    // The twelve values in the select's order: the four zone widths (left, right, top, bottom),
    // the zone mirror, the reference box of the target (4 trim box, else bleed box), the four
    // target distances, the target mirror and the dubious check.
    GOVChangeCloseToPageEdge(double safetyLeft, double safetyRight, double safetyTop,
                             double safetyBottom, bool safetyMirror, int32_t extensionChoice,
                             double extensionLeft, double extensionRight, double extensionTop,
                             double extensionBottom, bool extensionMirror, bool dubiousCheck);
    GOVChangeCloseToPageEdge(const GOVChangeCloseToPageEdge& other);
    GOVChangeCloseToPageEdge& operator=(const GOVChangeCloseToPageEdge&) = delete;
    ~GOVChangeCloseToPageEdge() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangePage(GOPage* page) override;
    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeClipPath(GOClipPath* clipPath) override;
    int32_t ChangeForm(GOForm* form) override;

    // The page's inner zone and bleed target, display space; zero before the first page.
    const GRectBase<double>& GetInnerZone() const { return mInner; }
    const GRectBase<double>& GetTarget() const { return mTarget; }

private:
    void Init();
    void MakeSelect();
    // Every sub-path (or only a single one) of the path or clip that is an axis-parallel
    // rectangle and close to the edge, grown; 3 when any changed.
    int32_t ChangeSubPaths(GOPathBase& path, bool everySubPath);
    // Whether the four points of the sub-path, under the combined matrix, form an
    // axis-parallel rectangle.
    static bool IsAxisRectangle(const GOSubPath& subPath, const GMatrix& toPage);
    // 3 when the copy of the sub-path grew onto the target, 0 when it stays.
    int32_t ExtendRectangle(GOSubPath& original, GOSubPath& copy, const GMatrix& toPage);
    // The edges of the box in the band pushed onto the target; false when none moves.
    bool ApplyEdgeRule(GRectBase<double>& box) const;

    double mSafety[4];
    bool mSafetyMirror;
    int32_t mExtensionChoice;
    double mExtension[4];
    bool mExtensionMirror;
    bool mDubiousCheck;
    GRectBase<double> mInner;
    GRectBase<double> mTarget;
    std::unique_ptr<GOVSelectCloseToPageEdge> mSelect;
};

// The length, given in the page's display space, in the user space of the page being
// processed: scaled by the inverse of the page's default transformation.
double PageLengthToUserSpace(double length);

void CreateChangeCloseToPageEdge(GOVisitorRegistration&);

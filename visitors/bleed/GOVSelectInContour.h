#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/geometry/GOVGetObjectOutlines.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class GOElement;
class GOForm;
class GOObject;
class GOPage;
class GOVisitorRegistration;
class GString;

// Selects the page objects that lie inside, partly inside, outside or partly outside a contour,
// or that cover it: the contour is made of the paths selected on top of the selection stack,
// whose gaps may be closed for the test and put back afterwards. Boxes decide first; only where
// they cannot does a planar overlap map of the object's outline, with its clips, and the contour
// decide. The contour's own paths are never selected.
class GOVSelectInContour : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4844;
    enum : int32_t {
        kInside = 0,
        kPartlyInside = 1,
        kOutside = 2,
        kPartlyOutside = 3,
        kCovering = 4,
    };
    enum : int32_t { kHitTypeTag = 0, kIgnoreGapsTag = 1, kMaxGapSizeTag = 2 };

    // What a containment test found.
    struct Containment {
        bool present = false;
        bool overlap = false;
        bool inside = true;
        bool covers = true;
    };

    GOVSelectInContour(int32_t hitType, bool ignoreGaps, double maxGapSize);
    // The settings; every per-page member starts empty.
    GOVSelectInContour(const GOVSelectInContour& other);
    ~GOVSelectInContour() override;

    int32_t GetHitType() const { return mHitType; }
    void SetHitType(int32_t hitType) { mHitType = hitType; }
    bool GetIgnoreGaps() const { return mIgnoreGaps; }
    void SetIgnoreGaps(bool ignore) { mIgnoreGaps = ignore; }
    double GetMaxGapSize() const { return mMaxGapSize; }
    void SetMaxGapSize(double size) { mMaxGapSize = size; }
    // Of the current page, for tests: the contour's box in display space, the display-to-map
    // matrix and the contour in map units.
    const GRectBase<double>& GetContourBox() const { return mContourBox; }
    const GMatrix& GetMapMatrix() const { return mMapMatrix; }
    const GOPathSegments& GetContourPath() const { return mContourPath; }
    // How many planar maps the current page has built so far.
    int32_t GetMapsBuilt() const { return mMapsBuilt; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t GetVersion() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    // The result takes the place of the contour selection on the stack.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    int32_t OperandCount() const override;
    int32_t StackLevelChange() const override;

    bool SelectPage(GOPage* page) override;
    bool SelectForm(GOForm* form) override;
    bool SelectElement(GOElement* element) override;
    bool SelectOnLeavePage(GOPage* page) override;
    bool SelectOnLeaveForm(GOForm* form) override;

    // The test of a rectangle in display space, or of an outline with or without its clips,
    // against the contour.
    Containment ContainRectangle(const GRectBase<double>& box);
    Containment ContainOutline(const ObjectOutline& outline, bool useClips);

private:
    struct FormBounds {
        ObjectOutline outline;
        GRectBase<double> box;
    };

    void BuildContour(GOPage& page);
    bool AnswerFromBoxes(GOElement& element, bool& answer);
    GRectBase<double> ClippedBox(GOElement& element) const;
    ObjectOutline OutlineOf(GOElement& element);
    bool Answer(const Containment& found) const;

    int32_t mHitType;
    bool mIgnoreGaps;
    double mMaxGapSize;
    std::unordered_set<const GOObject*> mContourObjects;
    GRectBase<double> mContourBox;
    GMatrix mMapMatrix;
    GOPathSegments mContourPath;
    bool mMappable = false;
    std::vector<FormBounds> mFormBounds;
    GTable<ObjectOutline> mOutlines;
    std::unique_ptr<GOVGetObjectOutlines> mOutlineVisitor;
    int32_t mMapsBuilt = 0;
};

// Registers the prototype: entirely inside, gaps ignored up to 10 points.
void CreateSelectInContour(GOVisitorRegistration&);

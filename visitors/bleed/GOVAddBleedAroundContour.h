#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GRectBase.h"
#include "visitors/bleed/GOVDefaultBleedAroundContour.h"

#include <cstdint>
#include <unordered_set>

class GOForm;
class GOObject;
class GOVisitorRegistration;
struct ExtendedBleedImages;
class GString;
class GrRecordConfiguration;

// Creates bleed around the contour of a page's artwork, the trim box or the selected line art:
// the band from a small margin inside the contour to the bleed width outside it is filled by
// extending line art and clip paths into it and by repeating the rendered page's last pixels
// outward, both through the installed computer-vision hooks. Without them the visitor reports
// once per document that it cannot run and adds nothing.
class GOVAddBleedAroundContour : public GOVDefaultBleedAroundContour<GOVDefaultAdd> {
public:
    static constexpr int32_t kVisitorID = 4925;
    enum : int32_t {
        kUseTrimBoxTag = 0,
        kUseInnerOuterTag = 1,
        kBleedLeftTag = 2,
        kBleedRightTag = 3,
        kBleedTopTag = 4,
        kBleedBottomTag = 5,
        kCornersTag = 6,
        kOffsetTag = 7,
        kMarginTag = 8,
        kExtendLineArtTag = 9,
        kExtendLastPixelTag = 10,
        kWhiteToleranceTag = 11,
        kResolutionTag = 12,
        kColorSpaceTag = 13,
        kCompressionTypeTag = 14,
        kCompressionQualityTag = 15,
        kIndexImagesTag = 16,
    };
    static constexpr double kDefaultOffset = 3 * 2.834645669291339;
    static constexpr double kDefaultMargin = 0.01 * 2.834645669291339;

    // Of the configurations made when the record configuration was created.
    enum Finding : int32_t {
        kAddedBleed = 0,
        kNoComputerVision,
        kNotLineArt,
        kNotClosed,
        kTooFewNodes,
        kFilled,
        kNoLineArt,
        kSelfCrossing,
        kCrossing,
        kPageTooLarge,
        kFindingCount
    };

    // The band pieces of the trim-box contour.
    struct Sides {
        bool left = true;
        bool right = true;
        bool top = true;
        bool bottom = true;
        bool corners = true;
    };

    GOVAddBleedAroundContour();
    // The settings, the configurations, the base's members and the added objects.
    GOVAddBleedAroundContour(const GOVAddBleedAroundContour& other);
    ~GOVAddBleedAroundContour() override;

    bool GetUseTrimBox() const { return mUseTrimBox; }
    void SetUseTrimBox(bool use) { mUseTrimBox = use; }
    bool GetUseInnerOuter() const { return mUseInnerOuter; }
    void SetUseInnerOuter(bool use) { mUseInnerOuter = use; }
    const Sides& GetSides() const { return mSides; }
    void SetSides(const Sides& sides) { mSides = sides; }
    double GetOffset() const { return mOffset; }
    void SetOffset(double offset) { mOffset = offset; }
    double GetMargin() const { return mMargin; }
    void SetMargin(double margin) { mMargin = margin; }
    double GetWhiteTolerance() const { return mWhiteTolerance; }
    // The fraction (0.1 for 10 percent).
    void SetWhiteTolerance(double fraction) { mWhiteTolerance = fraction; }
    int32_t GetResolution() const { return mResolution; }
    void SetResolution(int32_t resolution) { mResolution = resolution; }
    int32_t GetColorSpace() const { return mColorSpace; }
    void SetColorSpace(int32_t space) { mColorSpace = space; }
    int32_t GetCompressionType() const { return mCompressionType; }
    void SetCompressionType(int32_t type) { mCompressionType = type; }
    int32_t GetCompressionQuality() const { return mCompressionQuality; }
    void SetCompressionQuality(int32_t quality) { mCompressionQuality = quality; }
    bool GetIndexImages() const { return mIndexImages; }
    void SetIndexImages(bool on) { mIndexImages = on; }
    bool GetExtendLineArt() const { return mExtendLineArt; }
    void SetExtendLineArt(bool on) { mExtendLineArt = on; }
    bool GetExtendLastPixel() const { return mExtendLastPixel; }
    void SetExtendLastPixel(bool on) { mExtendLastPixel = on; }
    GrRecordConfiguration* GetConfiguration(int32_t finding) const;
    size_t GetAddedObjectCount() const { return mAddedObjects.size(); }

    // The band around the trim box (x0, y0, x1, y1) from the margin inside to the offset outside,
    // of the pieces the sides ask for, as sub-paths appended to out; swapped exchanges the
    // left-hand and the right-hand side.
    static void BuildTrimBoxBleedBand(const GRectBase<double>& trim, double offset, double margin,
                                      const Sides& sides, bool swapped,
                                      GTable<GOPathSegments>& out);
    // Whether the page's left and right edges are exchanged for the inner and outer ones: an odd
    // page (index from 0) bound left to right, or an even one bound right to left.
    static bool IsSwapped(int32_t pageIndex, bool rightToLeft);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void ResetRunState() override;

    bool IsComputerVisionAvailable() const override;
    void VisitDocument(GODocument* document) override;
    void VisitPath(GOPath* path) override;
    void EnterForm(GOForm* form) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    // The contour compounds' inner and outer contours and bleed areas (one entry per contour;
    // one band for the trim box); false when the contours cross, which is reported.
    bool PrepareContours(GOPage& page, const GTable<GpgCompound*>& compounds, bool trimBox,
                         GTable<GpgCompound*>& inner, GTable<GpgCompound*>& outer,
                         GTable<GTable<GOPathSegments>>& bleedAreas);

    // Widens the clips of the page's elements by the part of each bleed area into which the hook
    // extends the clip's region; each new clip (added to the added objects) takes the place of
    // the element's clip, so that the next contour widens the widened clip.
    void ExtendClipPaths(GOPage& page, const GTable<GpgCompound*>& inner,
                         const GTable<GpgCompound*>& outer,
                         const GTable<GTable<GOPathSegments>>& bleedAreas,
                         const GOVBleedObjectSet& excluded);
    // Continues the page's paths into the bleed areas (one per contour, the inner and outer
    // contours bounding the hook's extension): each new path goes directly beneath its source,
    // clipped to the bleed area, and joins the new line art and the excluded objects. A source
    // whose every extension call succeeded is excluded as well.
    void ExtendPaths(GOPage& page, const GTable<GpgCompound*>& inner,
                     const GTable<GpgCompound*>& outer,
                     const GTable<GTable<GOPathSegments>>& bleedAreas, GOVBleedObjectSet& excluded,
                     GTable<GOObject*>& newLineArt);

    // One form of the extended images, each clipped to its contour's bleed area, drawn first in
    // the page content (beneath everything): the images in the colour model, with their masks as
    // soft masks, indexed when asked and compressed by the compression type and quality. The form
    // joins the added objects (the framework gets it with the page's others); null when no image
    // could be placed.
    GOForm* BuildExtendedImageForm(GOPage& page, int32_t colorModel,
                                   const ExtendedBleedImages& results,
                                   const GTable<GTable<GOPathSegments>>& bleedAreas,
                                   int32_t compressionType, int32_t compressionQuality,
                                   bool indexImages);
    // The rendered page's last pixels repeated into the band of each contour: 2 (reported) when
    // a region is too large to render, else whether a form was placed.
    int32_t ExtendLastPixels(GOPage& page, const GTable<GpgCompound*>& inner,
                             const GTable<GpgCompound*>& outer,
                             const GTable<GTable<GOPathSegments>>& bleedAreas,
                             const GOVBleedObjectSet& excluded);

private:
    void ResetForReading();
    void ReportAddedObject(const GOObject* object);
    // The selection clean-up and the added objects handed to the framework.
    int32_t FinishAddedPage(GOPage& page, const GTable<GOObject*>& newLineArt, AddedObjects& added);

    bool mUseTrimBox;
    bool mUseInnerOuter;
    Sides mSides;
    double mOffset;
    double mMargin;
    double mWhiteTolerance;
    int32_t mResolution;
    int32_t mColorSpace;
    int32_t mCompressionType;
    int32_t mCompressionQuality;
    bool mIndexImages;
    bool mExtendLineArt;
    bool mExtendLastPixel;
    GrRecordConfiguration* mConfigurations[kFindingCount];
    // Everything the visitor added or changed in the run, in the order added.
    std::unordered_set<const GOObject*> mAddedObjects;
    GTable<GOObject*> mAddedOrder;
    // Where the current page's objects start in the order table.
    int32_t mPageStart = 0;
};

// Registers the prototype with the creator's values.
void CreateAddBleedAroundContour(GOVisitorRegistration&);

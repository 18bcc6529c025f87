#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Finds pages whose artwork does not run far enough into the bleed: for each chosen side of the
// trim box it renders the strip between the bleed-box edge and a line just inside the trim
// edge and lets the installed bleed hook find the places where bleed is missing. The places,
// less those the hook leaves out and those smaller than the minimum size, are merged along each
// edge and reported once per page with an area id. Without the hook the check reports once per
// document that it cannot run.
class GOVCheckBleed : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4905;
    enum Side : int32_t { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3 };
    enum : int32_t {
        kLeftTag = 0,
        kRightTag = 1,
        kTopTag = 2,
        kBottomTag = 3,
        kLeftMarginTag = 4,
        kRightMarginTag = 5,
        kTopMarginTag = 6,
        kBottomMarginTag = 7,
        kMirrorMarginsTag = 8,
        kLockedTag = 9,
        kWhiteToleranceTag = 10,
        kMinSizeTag = 11,
        kSensitivityTag = 12,
    };
    // 0.01 mm in points.
    static constexpr double kDefaultMargin = 0.01 * 2.834645669291339;
    // Segments along an edge at most, and strip depth steps at most.
    static constexpr int32_t kMaxSegments = 1684;
    static constexpr int32_t kMaxSteps = 36;

    // The strip of one side as rendered: its extent (display space), its pixel size and the
    // reference line of pixels next to the trim edge (x0, y0, x1, y1).
    struct Strip {
        GRectBase<double> mExtent;
        int32_t mWidth = 0;
        int32_t mHeight = 0;
        GRectBase<int32_t> mReferenceLine;
    };

    // The creator's values: every side, margins of 0.01 mm, tolerance 10 and sensitivity 30
    // percent (held as fractions).
    GOVCheckBleed();
    ~GOVCheckBleed() override;

    bool GetSide(int32_t side) const;
    void SetSide(int32_t side, bool on);
    double GetMargin(int32_t side) const;
    void SetMargin(int32_t side, double margin);
    bool GetMirrorMargins() const { return mMirrorMargins; }
    void SetMirrorMargins(bool on) { mMirrorMargins = on; }
    bool GetLocked() const { return mLocked; }
    double GetWhiteTolerance() const { return mWhiteTolerance; }
    void SetWhiteTolerance(double fraction) { mWhiteTolerance = fraction; }
    double GetMinSize() const { return mMinSize; }
    void SetMinSize(double size) { mMinSize = size; }
    double GetSensitivity() const { return mSensitivity; }
    void SetSensitivity(double fraction) { mSensitivity = fraction; }
    const GTable<GRectBase<double>>& GetAreas() const { return mAreas; }
    GrRecordConfiguration* GetFindingConfiguration() const { return mFinding; }
    GrRecordConfiguration* GetNoHookConfiguration() const { return mNoHook; }

    // The strip the side needs between bleed box B and trim box T (display space) with margin
    // m and the corner flags; false when B does not reach beyond the trim edge moved in by m.
    static bool StripOf(int32_t side, const GRectBase<double>& bleed, const GRectBase<double>& trim,
                        double margin, bool startCorner, bool endCorner, Strip& out);
    // The pieces of the gap that no exclusion covers along the side's edge, appended to pieces.
    static void SubtractAlongEdge(int32_t side, const GTable<GRectBase<double>>& exclusions,
                                  const GRectBase<double>& gap, GTable<GRectBase<double>>& pieces);
    // The found places merged along the axis (0 x, 1 y) into rectangles spanning (c0, c1)
    // across it, appended to areas in ascending order.
    static void MergeGapIntervals(const GTable<GRectBase<double>>& found, double c0, double c1,
                                  int32_t axis, GTable<GRectBase<double>>& areas);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    GrObjectIDPtr CurrentObjectID() override;

    void VisitDocument(GODocument* document) override;
    void CheckPage(GOPage* page) override;

    // Renders the side's strip and appends the places the hook finds, in display space.
    void CheckBleedStrip(GOPage* page, int32_t side, double margin, bool startCorner,
                         bool endCorner, GTable<GRectBase<double>>& out);

private:
    void ResetForReading();

    bool mSides[4];
    double mMargins[4];
    bool mMirrorMargins;
    bool mLocked;
    double mWhiteTolerance;
    double mMinSize;
    double mSensitivity;
    GTable<GRectBase<double>> mAreas;
    GrRecordConfiguration* mFinding;
    GrRecordConfiguration* mNoHook;
};

// Registers the prototype with the creator's values.
void CreateCheckBleed(GOVisitorRegistration&);

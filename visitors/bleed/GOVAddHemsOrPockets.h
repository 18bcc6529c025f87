#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <memory>

class GOForm;
class GOPage;
class GOVisitorRegistration;
class GString;

// Wraps the artwork of each selected page into a form cut at the trim edge of the hemmed sides
// and surrounds it with mirrored copies: for each hemmed side a copy mirrored about a line just
// inside the trim edge fills the strip out to the bleed-box edge, and for two hemmed adjacent
// sides a copy mirrored about both lines fills the corner. The copies go behind the artwork in a
// knockout form; each copy reports one finding when the walk enters it.
class GOVAddHemsOrPockets : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4929;
    enum Side : int32_t { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3 };
    enum : int32_t {
        kHemLeftTag = 0,
        kHemBottomTag = 1,
        kHemRightTag = 2,
        kHemTopTag = 3,
        kHemCornersTag = 4,
        kTrimMarginTag = 5,
    };

    // Every side and the corners hemmed, no trim margin.
    GOVAddHemsOrPockets();
    // Same settings and side matrices, a copy of the set of added forms.
    GOVAddHemsOrPockets(const GOVAddHemsOrPockets& other);
    ~GOVAddHemsOrPockets() override;

    bool GetHem(int32_t side) const;
    void SetHem(int32_t side, bool on);
    bool GetHemCorners() const { return mHemCorners; }
    void SetHemCorners(bool on) { mHemCorners = on; }
    double GetTrimMargin() const { return mTrimMargin; }
    void SetTrimMargin(double margin) { mTrimMargin = margin; }
    // The mirror matrix of the side (content space to content space) for the last page handled.
    const GMatrix& GetSideMatrix(int32_t side) const;
    // The hem and corner forms made on the current page; empty once the page is left.
    const GOVBleedObjectSet& GetAddedForms() const { return mAddedForms; }

    // The overlap of a mirrored copy with the kept artwork for the trim box moved in by the
    // margin: the smaller of 0.25 and a thousandth of its diagonal.
    static double OverlapOf(const GRectBase<double>& trim);

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    // 1 when the page got hems, else 0 (the page untouched).
    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;
    // A hem or corner form of the current page counts one finding.
    void EnterForm(GOForm* form) override;
    // Forgets the page's forms once it is left: a later page may hold a form at the address of
    // one freed with this page.
    void LeavePage(GOPage* page) override;

    // The steps of a page: the mirror of the side about its line v / 2 inside the trim box
    // (display space, by the current page matrix), and the copies of the artwork form.
    void SetSideMatrix(int32_t side, const GRectBase<double>& trim, double overlap);
    std::unique_ptr<GOForm> MakeSideHem(GOPage& page, GOForm& artwork, int32_t side);
    std::unique_ptr<GOForm> MakeCornerHem(GOPage& page, GOForm& artwork, int32_t side);

private:
    // The trim box moved in by the margin and the bleed box, both clipped, in display space.
    void InnerBoxes(GOPage& page, GRectBase<double>& trim, GRectBase<double>& bleed) const;
    std::unique_ptr<GOForm> CopyOf(GOPage& page, GOForm& artwork, const GMatrix& matrix);
    void ShowOnly(GOForm& copy, const GRectBase<double>& box);

    bool mHems[4];
    bool mHemCorners;
    double mTrimMargin;
    GMatrix mSideMatrices[4];
    GOVBleedObjectSet mAddedForms;
};

// Registers the prototype with the creator's values.
void CreateAddHemsOrPockets(GOVisitorRegistration&);

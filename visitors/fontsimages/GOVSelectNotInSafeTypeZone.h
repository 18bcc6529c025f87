#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GOVSelectHitElement;

// Selects the texts (or all content elements) that reach into a page box but are not entirely
// inside the safe zone, the box shrunk by four margins (left and right swapped on every second
// page when mirrored). It expands into its own page pass, which sets the zone and the box for
// the two hit selects, and the selects and operators that combine them.
class GOVSelectNotInSafeTypeZone : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4230;
    enum : int32_t {
        kPageBoxTag = 1,
        kLeftMarginTag = 2,
        kRightMarginTag = 3,
        kTopMarginTag = 4,
        kBottomMarginTag = 5,
        kMirrorTag = 6,
        kRestrictToTextTag = 7,
    };

    struct Zone {
        int32_t mPageBox = 1;
        double mLeft = 0;
        double mRight = 0;
        double mTop = 0;
        double mBottom = 0;
        bool mMirror = false;
    };

    GOVSelectNotInSafeTypeZone(int32_t pageBox, double left, double right, double top,
                               double bottom, bool mirror, bool restrictToText);
    ~GOVSelectNotInSafeTypeZone() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    bool SelectPage(GOPage* page) override;

    const Zone& GetZone() const { return mZone; }
    bool GetRestrictToText() const { return mRestrictToText; }
    GOVSelectHitElement* GetZoneHit() const { return mZoneHit; }
    GOVSelectHitElement* GetPageHit() const { return mPageHit; }

    // The page's box of the zone's kind, in the space the page shows, and the safe zone in it.
    static void ComputeTargets(const Zone& zone, GOPage& page, GRectBase<double>& box,
                               GRectBase<double>& safe);

private:
    Zone mZone;
    bool mRestrictToText;
    // Entries of the run list this visitor's expansion made; not owned.
    GOVSelectHitElement* mZoneHit = nullptr;
    GOVSelectHitElement* mPageHit = nullptr;
};

void CreateSelectNotInSafeTypeZone(GOVisitorRegistration& registration);

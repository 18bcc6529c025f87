#pragma once

#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/geometry/GOVCollectDenseGraphics.h"

#include <cstdint>

class GOClippingObject;
class GOVisitorRegistration;

// Selects the paths and clipping paths that lie wholly in areas of a page where path nodes
// crowd (at least the threshold per square of the window's side), and every element such a
// clipping path clips.
class GOVSelectDenseGraphics : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4898;
    enum : int32_t { kThresholdTag = 1, kWindowSizeTag = 2 };

    GOVSelectDenseGraphics();
    GOVSelectDenseGraphics(const GOVSelectDenseGraphics& other);
    ~GOVSelectDenseGraphics() override;

    int32_t GetThreshold() const { return mThreshold; }
    double GetWindowSize() const { return mWindowSize; }
    void SetThreshold(int32_t threshold) { mThreshold = threshold; }
    void SetWindowSize(double windowSize) { mWindowSize = windowSize; }
    // A clip state is dense when it is in the dense set or, for a clipping group, when one of
    // its members is (tried last to first).
    bool IsClipStateDense(const GOClippingObject* clip) const;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    // Finds the page's dense paths; answers false.
    bool SelectPage(GOPage* page) override;
    bool SelectElement(GOElement* element) override;
    bool SelectClippingObject(GOClippingObject* clippingObject) override;

private:
    int32_t mThreshold;
    double mWindowSize;
    GOVDenseSet mDense;
};

void CreateSelectDenseGraphics(GOVisitorRegistration&);

#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOElement;
class GOVisitorRegistration;
class GString;

// Reports every element that reaches out of the safe type zone of its page: the chosen page box
// shrunk by four margins, the left and right ones exchanged on every second page when mirrored,
// text only when restricted. The elements are chosen by the safe-type-zone select, which the
// check makes by id from its settings and carries.
class GOVCheckSafeTypeZone : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3117;
    static constexpr int32_t kSelectID = 4230;
    enum : int32_t {
        kPageBoxTag = 1,
        kLeftMarginTag = 6,
        kRightMarginTag = 7,
        kTopMarginTag = 8,
        kBottomMarginTag = 9,
        kMirrorTag = 10,
        kRestrictToTextTag = 11,
    };

    GOVCheckSafeTypeZone(int32_t pageBox, double left, double right, double top, double bottom,
                         bool mirror, bool restrictToText);
    GOVCheckSafeTypeZone(const GOVCheckSafeTypeZone& other);
    ~GOVCheckSafeTypeZone() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    // A check whose select could not be made when it was built (its family registered later)
    // makes it now.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;

    void CheckElement(GOElement* element) override;

private:
    // Attaches a new select made from the values; none while its id is not registered.
    void AttachSelect();

    int32_t mPageBox;
    double mLeft;
    double mRight;
    double mTop;
    double mBottom;
    bool mMirror;
    bool mRestrictToText;
};

void CreateCheckSafeTypeZone(GOVisitorRegistration&);

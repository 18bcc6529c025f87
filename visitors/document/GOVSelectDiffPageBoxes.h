#pragma once

#include "core/geometry/GSizeBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects pages, and the objects on them, where one box is not larger than another by the
// expected width and height (both as displayed and clipped to the media box, within 0.001).
class GOVSelectDiffPageBoxes : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4228;
    enum : int32_t { kDifferenceTag = 1, kFirstBoxTag = 2, kSecondBoxTag = 3 };

    GOVSelectDiffPageBoxes(int32_t firstBox, int32_t secondBox,
                           const GSizeBase<double>& difference);
    GOVSelectDiffPageBoxes(const GOVSelectDiffPageBoxes& other);
    ~GOVSelectDiffPageBoxes() override;

    int32_t GetFirstBox() const { return mFirstBox; }
    int32_t GetSecondBox() const { return mSecondBox; }
    const GSizeBase<double>& GetDifference() const { return mDifference; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;

private:
    GSizeBase<double> mDifference;
    int32_t mFirstBox;
    int32_t mSecondBox;
    bool mLastResult;
};

void CreateSelectDiffPageBoxes(GOVisitorRegistration&);

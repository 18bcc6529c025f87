#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects pages, and the objects on them, by the orientation of one of their boxes: portrait,
// landscape, different from the first page that is not square, of the orientation most pages
// have, or every page when all agree. A square page is never selected.
class GOVSelectByPageOrientation : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4211;
    enum : int32_t {
        kPortraitAction = 0,
        kLandscapeAction = 1,
        kDifferentFromFirstAction = 2,
        kMostUsedAction = 3,
        kAllEqualAction = 4,
    };
    enum : int32_t { kActionTag = 1, kReferenceBoxTag = 2 };

    GOVSelectByPageOrientation(int32_t action, int32_t referenceBox);
    // The reference orientation starts again as square.
    GOVSelectByPageOrientation(const GOVSelectByPageOrientation& other);
    ~GOVSelectByPageOrientation() override;

    int32_t GetAction() const { return mAction; }
    int32_t GetReferenceBox() const { return mReferenceBox; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t StoredVersion() const;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    // Prepares the most-used and the all-equal actions; answers false.
    bool SelectDocument(GODocument* document) override;
    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;

private:
    int32_t mAction;
    int32_t mReferenceBox;
    int32_t mReference;
    bool mLastResult;
    bool mAllEqual;
};

void CreateSelectByPageOrientation(GOVisitorRegistration&);

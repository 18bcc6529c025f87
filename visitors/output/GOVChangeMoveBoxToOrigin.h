#pragma once

#include "core/geometry/GPointBase.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Moves a whole page, its content and all its boxes, so that the lower-left corner of a chosen
// box lands on a chosen point: by default the media box onto the origin.
class GOVChangeMoveBoxToOrigin : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2056;
    enum : int32_t { kBoxTag = 0, kOriginXTag = 1, kOriginYTag = 2 };

    GOVChangeMoveBoxToOrigin();
    ~GOVChangeMoveBoxToOrigin() override;

    int32_t GetBox() const { return mBox; }
    const GPointBase<double>& GetNewOrigin() const { return mOrigin; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangePage(GOPage* page) override;

private:
    int32_t mBox;
    GPointBase<double> mOrigin;
};

void CreateChangeMoveBoxToOrigin(GOVisitorRegistration&);

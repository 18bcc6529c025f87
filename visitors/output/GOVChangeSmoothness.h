#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Gives every page element the smoothness tolerance asked for. A shading pattern whose graphics
// state sets another smoothness is replaced by a copy that sets the one asked for; the pattern
// itself is left as it was, for its other users.
class GOVChangeSmoothness : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1059;
    enum : int32_t { kSmoothnessTag = 1 };

    explicit GOVChangeSmoothness(double smoothness);
    ~GOVChangeSmoothness() override;

    double GetSmoothness() const { return mSmoothness; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // Counts an element that took a replaced shading pattern, even when its own smoothness
    // needed no change.
    int32_t ChangeElement(GOElement* element) override;
    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;

private:
    double mSmoothness;
};

// Registers the prototype: 0.
void CreateChangeSmoothness(GOVisitorRegistration&);

#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// "Match fill and stroke colors": paths and text that are both filled and stroked get one
// colour for both, the stroke taking the fill's (StrokeFromFill) or the fill the stroke's.
class GOVChangeStrokeFillColor : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4819;
    enum : int32_t { kStrokeFromFillTag = 1 };

    explicit GOVChangeStrokeFillColor(bool strokeFromFill);
    GOVChangeStrokeFillColor(const GOVChangeStrokeFillColor& other);
    ~GOVChangeStrokeFillColor() override;

    bool GetStrokeFromFill() const { return mStrokeFromFill; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    template <class Element>
    int32_t Match(Element& element, bool filled, bool stroked);

    bool mStrokeFromFill;
};

void CreateChangeStrokeFillColor(GOVisitorRegistration&);

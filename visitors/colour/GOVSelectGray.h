#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// "Select gray": paths and text whose fill colour, stroke colour or either is a gray (a gray
// space, or RGB or CMYK components equal within a deviation in percent), image masks of a gray
// colour and images whose colour space is a gray space.
class GOVSelectGray : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4733;
    enum : int32_t { kFill = 1, kStroke = 2, kFillOrStroke = 3 };
    enum : int32_t { kCheckWhatTag = 1, kEpsilonTag = 2 };

    GOVSelectGray(int32_t checkWhat, double epsilon);
    GOVSelectGray(const GOVSelectGray& other);
    ~GOVSelectGray() override;

    int32_t GetCheckWhat() const { return mCheckWhat; }
    double GetEpsilon() const { return mEpsilon; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

private:
    template <class Element>
    bool SelectPainted(Element& element, bool filled, bool stroked) const;

    int32_t mCheckWhat;
    double mEpsilon;
};

void CreateSelectGray(GOVisitorRegistration&);

#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Gives every stroked path and every text whose render mode strokes the miter limit asked for,
// as seen on the page through the matrices of the contents around it; a limit is never set
// below 1, the least a limit can be.
class GOVChangeMiterLimit : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1011;
    enum : int32_t { kMiterLimitTag = 1 };

    explicit GOVChangeMiterLimit(double limit);
    ~GOVChangeMiterLimit() override;

    double GetMiterLimit() const { return mLimit; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;

private:
    // The limit for an object whose limit is \p current, or a negative number to leave it.
    double NewLimit(double current) const;

    double mLimit;
};

// Registers the prototype: 10.
void CreateChangeMiterLimit(GOVisitorRegistration&);

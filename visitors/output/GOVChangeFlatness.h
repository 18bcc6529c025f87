#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Sets the flatness tolerance of every path and text to one value; objects within 0.0009 of
// it stay as they are.
class GOVChangeFlatness : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1057;
    enum : int32_t { kFlatnessTag = 1 };

    // The flatness is clamped into [0, 100], here and when a record is read.
    explicit GOVChangeFlatness(double required);
    GOVChangeFlatness(const GOVChangeFlatness& other);
    ~GOVChangeFlatness() override;

    double GetRequired() const { return mRequired; }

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
    template <class Element>
    int32_t ChangeFlatnessOf(Element& element);

    double mRequired;
};

// Registers the prototype: flatness 1.
void CreateChangeFlatness(GOVisitorRegistration&);

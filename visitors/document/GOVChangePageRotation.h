#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Sets /Rotate of each selected page to the given number of degrees, as given.
class GOVChangePageRotation : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4340;
    enum : int32_t { kRotateTag = 1 };

    explicit GOVChangePageRotation(int32_t rotation);
    ~GOVChangePageRotation() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t GetRotation() const { return mRotate; }

    int32_t ChangePage(GOPage* page) override;

private:
    int32_t mRotate;
};

// Registers the prototype: a quarter turn, 90 degrees.
void CreateChangePageRotation(GOVisitorRegistration& registration);

#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOPage;
class GOVisitorRegistration;
class GString;

// Reports every page whose /Rotate, taken as a turn of 0 to 359 degrees, differs from the wanted
// angle taken the same way: the run list hands on only the pages the rotation select leaves out.
class GOVCheckPageRotation : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4501;
    enum : int32_t { kRotationTag = 1 };

    explicit GOVCheckPageRotation(int32_t rotation);
    ~GOVCheckPageRotation() override;

    int32_t GetRotation() const { return mRotation; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Keeps the pages of the selection whose rotation is not the angle, checks them, and drops
    // that selection again.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

private:
    int32_t mRotation;
};

// Registers the prototype: no rotation.
void CreateCheckPageRotation(GOVisitorRegistration&);

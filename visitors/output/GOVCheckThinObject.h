#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVSelectThinObject;
class GOVisitorRegistration;
class GString;

// Reports every path and text that its thin-object select finds. The select visitor holds all
// settings: the check stores and shows them as its own.
class GOVCheckThinObject : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4888;

    GOVCheckThinObject(int32_t type, bool allowCombined, double reference);
    ~GOVCheckThinObject() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckPath(GOPath* path) override;
    void CheckText(GOText* text) override;

private:
    GOVSelectThinObject& Select() const;
};

// Registers the prototype: strokes thinner than 1 pt.
void CreateCheckThinObject(GOVisitorRegistration&);

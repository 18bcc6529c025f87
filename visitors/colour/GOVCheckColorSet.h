/*
 * Declares a check that splits the work in two: a select visitor decides which objects matter and
 * holds the settings, while the Check overrides only count what reaches them.
 */
#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVSelectColorSet;
class GOVisitorRegistration;

// "Check required color set": reports every object its colour-set select chose, one finding per
// object; the settings and the stored record are the select's.
class GOVCheckColorSet : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3193;

    GOVCheckColorSet();
    GOVCheckColorSet(const GOVCheckColorSet& other);
    ~GOVCheckColorSet() override;

    // The installed select under its concrete type, for the calls that GetSelectVisitor's general
    // type does not offer.
    GOVSelectColorSet* Select() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // The three setting accessors are overridden so that callers holding this check read and write
    // the select's table, not one belonging to the check.
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckInlineImage(GOInlineImage* image) override;
    void CheckImage(GOImage* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;
};

void CreateCheckColorSet(GOVisitorRegistration&);

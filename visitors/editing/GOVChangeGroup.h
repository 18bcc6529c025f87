#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOMarkedContentProperty;
class GOVisitorRegistration;
class GString;

// Groups every selected content object by adding one group marker, the marked-content level
// "TOLK:Group" with a fresh /GroupID, as its innermost level; every object of one run gets the
// same marker. The clips of selected objects are isolated and grouped with them.
class GOVChangeGroup : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4885;
    // The tag of the group marker.
    static const char* const kGroupTag;

    GOVChangeGroup();
    // A copy starts without a marker.
    GOVChangeGroup(const GOVChangeGroup& other);
    ~GOVChangeGroup() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeContentObject(GOContentObject* object) override;

private:
    GSharedObject<GOMarkedContentProperty> mMarker;
};

// Removes the innermost group marker from each selected content object.
class GOVChangeUngroup : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4886;

    GOVChangeUngroup();
    ~GOVChangeUngroup() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeContentObject(GOContentObject* object) override;
};

// Register the prototypes.
void CreateChangeGroup(GOVisitorRegistration& registration);
void CreateChangeUngroup(GOVisitorRegistration& registration);

#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Strips marked content from the contents: the tags of marked-content sequences around objects
// and the marked-content points, keeping optional-content marks in a document with layers.
class GOVRemoveMarkedContent : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3160;

    GOVRemoveMarkedContent();
    GOVRemoveMarkedContent(const GOVRemoveMarkedContent& other);
    ~GOVRemoveMarkedContent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Select all, mark nothing as last added, remove the top, then this action.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    int32_t ChangeContentObject(GOContentObject* object) override;
    // An optional-content mark is treated as an object; any other is deleted (reported under
    // a removed-object id, answering 0).
    int32_t ChangeMark(GOMark* mark) override;
    void ConfigurationCreated() override;
};

void CreateRemoveMarkedContent(GOVisitorRegistration& registration);

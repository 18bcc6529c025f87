#pragma once

#include "visitors/framework/GOVDefaultRemoveBase.h"

#include <cstdint>

class GString;

// Takes each selected annotation off the page being walked, one finding "Removed annotation"
// each. The default remover and the attachment and flattening actions use it for their
// annotations.
class GOVRemoveAnnot : public GOVDefaultRemoveBase {
public:
    static constexpr int32_t kVisitorID = 2065;
    // "Removed annotation".
    static constexpr int32_t kRemovedMessage = 4308122;

    GOVRemoveAnnot();
    GOVRemoveAnnot(const GOVRemoveAnnot& other);
    ~GOVRemoveAnnot() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    // No settings beyond the header.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // 1 when the innermost page held and gave up the annotation, else 0.
    int32_t RemoveAnnotation(GOAnnotation* annotation) override;

    // Null until the report configuration is made.
    GrRecordConfiguration* GetRemovedConfiguration() const { return mRemoved; }

private:
    GrRecordConfiguration* mRemoved;
};

// Registers the prototype.
void CreateRemoveAnnot();

/*
 * Declares a document-level check with two modes, whose settings are kept as members and mirrored
 * in the published settings, and whose two record configurations are filled in by
 * ConfigurationCreated.
 */
#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the catalog's Requirements entry: any such entry, or, by type, the listed requirement
// types the document declares.
class GOVCheckRequirements : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4938;
    // These numbers identify the values in stored records, so changing one would keep existing
    // records from being read as they were written.
    enum : int32_t { kByTypeTag = 1, kTypesTag = 2 };

    GOVCheckRequirements(bool byType, const GTable<int32_t>& types);
    GOVCheckRequirements(const GOVCheckRequirements& other);
    ~GOVCheckRequirements() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void CheckDocument(GODocument* document) override;

    bool IsByType() const { return mByType; }
    const GTable<int32_t>& GetTypes() const { return mTypes; }
    GrRecordConfiguration* GetAnyConfiguration() const { return mAny; }
    GrRecordConfiguration* GetByTypeConfiguration() const { return mTyped; }

private:
    bool mByType;
    // Consulted by CheckDocument and Validate only when mByType is true, but stored and published
    // in both modes.
    GTable<int32_t> mTypes;
    // Owned by the report database.
    GrRecordConfiguration* mAny;
    // Like mAny, null from construction until ConfigurationCreated runs, so users of the getters
    // have to expect null.
    GrRecordConfiguration* mTyped;
};

void CreateCheckRequirements(GOVisitorRegistration& registration);

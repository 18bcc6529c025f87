#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GADict;
class GOVisitorRegistration;

// Reports every XML metadata stream that is not well formed: those of the catalog, pages,
// annotations, images and forms under the visited object, the rest (fonts, colour spaces,
// structure elements, ...) at the end of the document, each under an object id of its own.
class GOVCheckMetadataWellFormed : public GOVDefaultCheck,
                                   public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4402;

    GOVCheckMetadataWellFormed();
    GOVCheckMetadataWellFormed(const GOVCheckMetadataWellFormed& other);
    ~GOVCheckMetadataWellFormed() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckAnnotation(GOAnnotation* annotation) override;
    void CheckImage(GOImage* image) override;
    void CheckPage(GOPage* page) override;
    void CheckDocument(GODocument* document) override;
    void CheckForm(GOForm* form) override;
    void EndOfDocument(GODocument* document) override;

    int32_t GetReportedCount() const { return mReportedCount; }

private:
    void CheckDictionary(const GADict& dict);
    void CheckResourceOf(GOObject* object);

    int32_t mReportedCount;
};

void CreateCheckMetadataWellFormed(GOVisitorRegistration& registration);

#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports a document whose major PDF version, in the file header or in the catalog's Version,
// is not the one the standard (a PDF/X or PDF/A version code) needs: 2 for the PDF/X-6 levels,
// 1 for PDF/A-2. The finding comes from the attached version-compatibility selection.
class GOVCheckPDFXCompatibilityWithPDFVersion : public GOVDefaultCheck,
                                                public GOPDFXSupport::GOPartialPDFXCheck {
public:
    enum : int32_t { kPDFXID = 4958, kPDFAID = 4959 };
    enum : int32_t { kVersionCodeTag = 1 };

    explicit GOVCheckPDFXCompatibilityWithPDFVersion(int32_t versionCode);
    // Clones the selection and shares the PDF/X state.
    GOVCheckPDFXCompatibilityWithPDFVersion(const GOVCheckPDFXCompatibilityWithPDFVersion& other);
    ~GOVCheckPDFXCompatibilityWithPDFVersion() override;

    // The message naming the standard in reports: PDF/A-2 for code 7, PDF/X-6 for code 8, -1
    // for the others.
    static int32_t StandardMessageOf(int32_t versionCode);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Takes the code (the id stays) and makes a new selection for it.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetVersionCode() const { return mVersionCode; }

private:
    int32_t mVersionCode;
};

void CreateCheckPDFXCompatibilityWithPDFVersion(GOVisitorRegistration& registration);

#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports, once per document, objects stored in object streams or, while the document is
// unmodified, cross-reference data stored as cross-reference streams. Metadata streams are not
// looked at; judged as the PDF/X rules do, neither is the structure tree.
class GOVCheckComprObjStreams : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3242;
    enum : int32_t { kCheckAccordingPDFXTag = 1 };

    explicit GOVCheckComprObjStreams(bool checkAccordingPDFX);
    GOVCheckComprObjStreams(const GOVCheckComprObjStreams& other);
    ~GOVCheckComprObjStreams() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ConfigurationCreated() override;

    bool GetCheckAccordingPDFX() const { return mCheckAccordingPDFX; }

private:
    bool mCheckAccordingPDFX;
};

void CreateCheckComprObjStreams(GOVisitorRegistration& registration);

#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects a document by comparing its PDF version, with the level of an ADBE developer
// extension, with a reference chosen from PDF versions and Acrobat releases (codes 1 to 25)
// under a comparison operator (1 less than to 6 greater than).
class GOVSelectByPDFVersion : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 3206;
    enum : int32_t { kCodeTag = 1, kOperatorTag = 2 };

    GOVSelectByPDFVersion(int32_t code, int32_t comparison);
    GOVSelectByPDFVersion(const GOVSelectByPDFVersion& other);
    ~GOVSelectByPDFVersion() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool DecideDocument(GODocument* document) override;
    bool SelectObject(GOObject* object) override;

    // The catalog's ADBE developer extension: its base version and level. False, the level 0
    // and the version untouched when there is none or its base version is malformed.
    static bool ReadADBEExtension(GODocument& document, int32_t& major, int32_t& minor,
                                  int32_t& level);

    int32_t GetCode() const { return mCode; }
    int32_t GetOperator() const { return mOperator; }

private:
    int32_t mCode;
    int32_t mOperator;
    bool mSelected;
};

void CreateSelectByPDFVersion(GOVisitorRegistration& registration);

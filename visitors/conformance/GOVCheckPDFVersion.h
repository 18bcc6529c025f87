#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// "Check PDF/Acrobat compatibility": reports a document whose PDF version (with the level of
// an ADBE developer extension where the reference has one) does not stand in the relation of
// the comparison operator to the reference, a PDF version or an Acrobat release (codes 1 to 25
// of the PDF version selection). The finding comes from an attached PDF version selection made
// with the negated operator.
class GOVCheckPDFVersion : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 1120;
    enum : int32_t { kCodeTag = 1, kOperatorTag = 2 };

    GOVCheckPDFVersion(int32_t code, int32_t comparison);
    // Clones the selection and shares the PDF/X state.
    GOVCheckPDFVersion(const GOVCheckPDFVersion& other);
    ~GOVCheckPDFVersion() override;

    // The operator that holds exactly when the given one does not (1 to 6); other codes stay.
    static int32_t NegatedOperator(int32_t comparison);
    // The record version a reader needs for the code.
    static int32_t RecordVersionOf(int32_t code);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    int32_t GetCode() const { return mCode; }
    int32_t GetOperator() const { return mOperator; }

private:
    void AttachSelection();

    int32_t mCode;
    int32_t mOperator;
};

void CreateCheckPDFVersion(GOVisitorRegistration& registration);

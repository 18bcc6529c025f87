#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GrRecordConfiguration;
class GOVisitorRegistration;

// Reads every image as a consumer would and reports three kinds of damage: data the filters
// cannot decode (with the decoder's message), data that ends before the last row, and
// compressed data that is a PDF file instead. Each image is decoded in full, a row at a time.
class GOVCheckImageCorruption : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4906;

    GOVCheckImageCorruption();
    GOVCheckImageCorruption(const GOVCheckImageCorruption& other);
    ~GOVCheckImageCorruption() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void CheckImageInterface(GOImageInterface* image) override;
    void ConfigurationCreated() override;

    GrRecordConfiguration* GetCorruptedRecord() const { return mCorrupted; }
    GrRecordConfiguration* GetNotEnoughDataRecord() const { return mNotEnoughData; }
    GrRecordConfiguration* GetWrappedPDFRecord() const { return mWrappedPDF; }

    // Bytes of one row: the bits of a row rounded up to whole bytes (0 for an empty row).
    static int64_t RowBytes(int64_t width, int64_t components, int64_t bitsPerComponent);

private:
    void TestImage(GOImageInterface& image);

    // Not owned: they belong to the report database.
    GrRecordConfiguration* mCorrupted;
    GrRecordConfiguration* mNotEnoughData;
    GrRecordConfiguration* mWrappedPDF;
};

void CreateCheckImageCorruption(GOVisitorRegistration& registration);

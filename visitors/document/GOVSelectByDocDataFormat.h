#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the document by its data format: "ASCII" when every stream with filters starts with
// ASCIIHex or ASCII85 and no unfiltered stream holds a byte above 127, else "binary"; metadata
// streams do not count. "DocDataFormat" 1 selects binary documents, any other value ASCII ones.
class GOVSelectByDocDataFormat : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 4224;
    enum : int32_t { kBinary = 1, kASCII = 2 };
    enum : int32_t { kDocDataFormatTag = 1 };

    explicit GOVSelectByDocDataFormat(int32_t dataFormat);
    GOVSelectByDocDataFormat(const GOVSelectByDocDataFormat& other);
    ~GOVSelectByDocDataFormat() override;

    // Whether every stream reachable from the document (but the metadata streams) is ASCII.
    static bool IsASCIIDocument(GODocument* document);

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

    int32_t GetDataFormat() const { return mDataFormat; }
    bool WasSelected() const { return mSelected; }

private:
    int32_t mDataFormat;
    bool mSelected;
};

void CreateSelectByDocDataFormat(GOVisitorRegistration& registration);

#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

// Selects the document by its security category (GADoc::GetEncryptionKind): a type code (0 to
// 13) accepts a set of categories, and for another security handler (type 3) a name that must
// equal the handler's Filter byte for byte. With must-match the matching documents are
// selected, otherwise the others.
class GOVSelectByDocEncryption : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 4232;
    enum : int32_t { kTypeTag = 1, kNameTag = 2, kMustMatchTag = 3 };
    enum : int32_t { kOtherHandler = 3 };

    GOVSelectByDocEncryption(int32_t type, const GBuffer& name, bool mustMatch);
    GOVSelectByDocEncryption(const GOVSelectByDocEncryption& other);
    ~GOVSelectByDocEncryption() override;

    // The categories the type code accepts (1 for a code outside 1 to 13).
    static uint32_t MaskOfType(int32_t type);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    // After the settings, the versions that can read them: 2 for the crypt-filter and AES 128
    // types (8 to 11), 1 for the older ones; the AES 256 types keep the class's own.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool DecideDocument(GODocument* document) override;

    int32_t GetType() const { return mType; }
    const GBuffer& GetHandlerName() const { return mName; }
    bool GetMustMatch() const { return mMustMatch; }
    bool WasSelected() const { return mSelected; }

private:
    int32_t mType;
    GBuffer mName;
    bool mMustMatch;
    bool mSelected;
};

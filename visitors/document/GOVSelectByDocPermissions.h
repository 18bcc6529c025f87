#pragma once

#include "visitors/framework/GOVDocumentSelect.h"

#include <cstdint>

// Selects the document when one of its permissions (codes 1 to 9) is granted and the expected
// state is false, or denied and the state is true. Made by the permission checks.
class GOVSelectByDocPermissions : public GOVDocumentSelect {
public:
    static constexpr int32_t kVisitorID = 4231;
    enum : int32_t { kPermissionTag = 1, kStateTag = 2 };

    GOVSelectByDocPermissions(int32_t code, bool state);
    GOVSelectByDocPermissions(const GOVSelectByDocPermissions& other);
    ~GOVSelectByDocPermissions() override;

    // The permission bits the code tests (GADoc::GetPermissions); 0 for a code outside 1 to 9.
    static uint32_t BitsOfCode(int32_t code);
    // Whether a document of the permission word grants the code's permission.
    static bool IsGranted(int32_t code, uint32_t permissions);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool DecideDocument(GODocument* document) override;

    int32_t GetCode() const { return mCode; }
    bool GetState() const { return mState; }
    bool WasSelected() const { return mSelected; }

private:
    int32_t mCode;
    bool mState;
    bool mSelected;
};

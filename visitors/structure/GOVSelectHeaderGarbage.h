#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the document, and with it every object of the document, when bytes stand in front of
// the PDF header of its file.
class GOVSelectHeaderGarbage : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4515;

    GOVSelectHeaderGarbage();
    GOVSelectHeaderGarbage(const GOVSelectHeaderGarbage& other);
    ~GOVSelectHeaderGarbage() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    // A file whose first 1048 bytes hold no header counts as one with bytes in front of it; a
    // document without a file has none.
    bool SelectDocument(GODocument* document) override;
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    bool GetResult() const { return mResult; }

private:
    bool mResult;
};

void CreateSelectHeaderGarbage(GOVisitorRegistration& registration);

#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the barcode forms that packaging prepress tools describe in the page-piece
// dictionary, and with them everything they paint.
class GOVSelectTolvaBarcode : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4845;

    GOVSelectTolvaBarcode();
    GOVSelectTolvaBarcode(const GOVSelectTolvaBarcode& other);
    ~GOVSelectTolvaBarcode() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectForm(GOForm* form) override;

    // The run list of a barcode selection: the selection itself, the contents of the forms it
    // chose, and their union.
    static void ExpandSelection(const GOVisitorBase& self, GTable<GOVisitorBase*>& runList);
};

void CreateSelectTolvaBarcode(GOVisitorRegistration&);

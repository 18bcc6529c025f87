#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the pages whose PieceInfo dictionary holds at least one entry, and everything on them.
class GOVSelectPieceInfo : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2083;

    GOVSelectPieceInfo();
    GOVSelectPieceInfo(const GOVSelectPieceInfo& other);
    ~GOVSelectPieceInfo() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    // Decides for the page and keeps the answer for the objects on it.
    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;

private:
    bool mPageFlag;
};

void CreateSelectPieceInfo(GOVisitorRegistration& registration);

#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// Selects the pages whose content is not Flate-compressed: a Contents stream without a
// FlateDecode filter, or a Contents array with at least one such stream.
class GOVSelectContentCompression : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4215;

    GOVSelectContentCompression();
    GOVSelectContentCompression(const GOVSelectContentCompression& other);
    ~GOVSelectContentCompression() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
};

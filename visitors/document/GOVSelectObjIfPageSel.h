#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Carries the selection an earlier step left on each page down to everything on it: objects
// on a selected page are selected, objects on any other page are not; the page keeps its own.
class GOVSelectObjIfPageSel : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2070;

    GOVSelectObjIfPageSel();
    GOVSelectObjIfPageSel(const GOVSelectObjIfPageSel& other);
    ~GOVSelectObjIfPageSel() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t OperandCount() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;

private:
    bool mPageSelected;
};

void CreateSelectObjIfPageSel(GOVisitorRegistration&);

#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GAVisitor.h"

#include <cstdint>
#include <initializer_list>

// Lets one walk feed several visitors: every visit goes to each of them, in list order. The
// visitors are borrowed and must outlive the block.
class GAVisitorBlock : public GAVisitor {
public:
    explicit GAVisitorBlock(const GTable<GAVisitor*>& visitors);
    GAVisitorBlock(std::initializer_list<GAVisitor*> visitors);
    ~GAVisitorBlock() override;

    void VisitArrayIndex(int32_t index) override;
    void VisitDictKey(const GName& key) override;
    void VisitDoc(const GADoc& doc) override;
    void VisitStream(const GAStream& stream) override;
    void VisitDict(const GADict& dict) override;
    void VisitArray(const GAArray& array) override;
    void VisitString(const GAString& string) override;
    void VisitName(const GAName& name) override;
    void VisitNumber(const GANumber& number) override;
    void VisitBool(const GABool& value) override;
    void VisitNull(const GANull& null) override;
    void VisitObject(const GAObject& object) override;
    void LeaveDoc(const GADoc& doc) override;
    void LeaveStream(const GAStream& stream) override;
    void LeaveDict(const GADict& dict) override;
    void LeaveArray(const GAArray& array) override;

private:
    GTable<GAVisitor*> mVisitors;
};

#pragma once

#include "visitors/framework/GOVDefaultRemoveBase.h"

#include <cstdint>

class GOVisitorRegistration;

// Takes every object (but the metadata streams) out of its object stream, so that the document
// is written without them, and sets the document's object-compression mode to 1.
class GOVRemoveComprObjStreams : public GOVDefaultRemoveBase {
public:
    static constexpr int32_t kVisitorID = 3243;

    GOVRemoveComprObjStreams();
    GOVRemoveComprObjStreams(const GOVRemoveComprObjStreams& other);
    ~GOVRemoveComprObjStreams() override;

    void VisitDocument(GODocument* document) override;
    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void GetName(GString& out) const override;
    void ConfigurationCreated() override;
};

void CreateRemoveComprObjStreams(GOVisitorRegistration& registration);

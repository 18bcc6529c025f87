#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

class GBuffer;

// Clears the host's flag when a name object or a dictionary key of the walk is not valid UTF-8;
// it never sets the flag back.
class GAVCheckNameEncoding : public GAVisitor {
public:
    explicit GAVCheckNameEncoding(bool* allValid);
    ~GAVCheckNameEncoding() override;

    void VisitDictKey(const GName& key) override;
    void VisitName(const GAName& name) override;

    static bool IsValidUTF8(const GBuffer& bytes);

private:
    bool* mAllValid;
};

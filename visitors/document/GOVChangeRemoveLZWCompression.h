#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <memory>

class GAVReplacementMap;
class GOVisitorRegistration;

// Re-encodes every stream of the document that uses LZW with Flate instead, keeping its other
// filters and its decode parameters (less EarlyChange). A stream shared by several objects is
// converted once; metadata streams are not followed. The dictionary of every stream reached is
// walked, converted or not, so an LZW image in the resources of a form whose own content is not
// LZW is converted too.
class GOVChangeRemoveLZWCompression : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4611;

    GOVChangeRemoveLZWCompression();
    GOVChangeRemoveLZWCompression(const GOVChangeRemoveLZWCompression& other);
    ~GOVChangeRemoveLZWCompression() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    int32_t EndOfDocument(GODocument* document) override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void ConfigurationCreated() override;

    // Streams converted in the current (or last) document.
    int32_t GetConvertedCount() const { return mConverted; }
    // Called for each stream converted, once per document before the count rises.
    void StreamConverted();

private:
    // Each stream met, with its replacement or the null object when it needs none.
    std::unique_ptr<GAVReplacementMap> mReplacements;
    int32_t mConverted;
};

void CreateChangeRemoveLZWCompression(GOVisitorRegistration& registration);

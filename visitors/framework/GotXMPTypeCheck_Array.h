#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GotXMPTypeCheck.h"

// An array: the property's option bits must have the form its subclass asks for, and every item
// must pass the item check when there is one.
class GotXMPTypeCheck_Array : public GotXMPTypeCheck {
public:
    // The toolkit's option bits the kinds test.
    enum : uint32_t {
        kStructBit = 0x100,
        kArrayBit = 0x200,
        kOrderedBit = 0x400,
        kAlternativeBit = 0x800,
        kAltTextBit = 0x1000,
    };

    // A null item check tests the array's form alone.
    explicit GotXMPTypeCheck_Array(const GSharedObject<GotXMPTypeCheck>& itemCheck);
    ~GotXMPTypeCheck_Array() override;

    // Toolkit errors while reading the options or walking the items raise GOXMPError.
    int32_t Check(const GOXMPMetadata& metadata, const GBuffer& ns,
                  const GBuffer& path) const override;
    virtual bool TestOptions(uint32_t bits) const = 0;

    const GSharedObject<GotXMPTypeCheck>& GetItemCheck() const { return mItemCheck; }

private:
    GSharedObject<GotXMPTypeCheck> mItemCheck;
};

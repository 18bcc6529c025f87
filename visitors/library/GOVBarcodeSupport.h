#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "core/text/GString.h"

#include <cstdint>
#include <memory>

class GOContentObject;
class GOPage;
struct GOVBarcodeParameters;
struct GOVDataMatrixOptions;

// The way to a barcode encoder, which this system does not contain. The built-in object offers
// no barcode types; a host with an encoder installs its own object in its place.
// Every action that needs the engine asks IsAvailable first and leaves its work undone on false,
// which is all the built-in object answers. One object is installed for the whole process.
class GOVBarcodeSupport : public GNonCopyable {
public:
    GOVBarcodeSupport() = default;
    virtual ~GOVBarcodeSupport();

    virtual bool IsAvailable() const;

    // The barcode types the encoder offers, by the type index the add-barcode action stores.
    virtual const GTable<GString>& GetTypeNames() const;
    // Whether the type at that index takes the Data Matrix options (shape and size).
    virtual bool HasDataMatrixOptions(int32_t type) const;
    // A finished barcode of the type for the page, to be added to its content; null with why
    // filled when the encoder could not make one. options is null for types without Data Matrix
    // options. The built-in object makes none.
    virtual std::unique_ptr<GOContentObject> CreateBarcode(GOPage& page, int32_t type,
                                                           const GOVBarcodeParameters& parameters,
                                                           const GOVDataMatrixOptions* options,
                                                           GString& why);

    // The installed object; null before the visitor library installs the built-in one and after
    // its last end.
    static GOVBarcodeSupport* Instance();
    // Takes ownership of the object (null empties the slot) and deletes the one installed
    // before it; installing the installed object again changes nothing.
    static void SetInstance(GOVBarcodeSupport* hook);

protected:
    GTable<GString> mTypeNames;
};

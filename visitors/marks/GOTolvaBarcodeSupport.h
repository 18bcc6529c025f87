#pragma once

#include "core/text/GString.h"

#include <cstdint>
#include <utility>
#include <vector>

class GOForm;

// Barcodes that packaging prepress tools place as form XObjects describe themselves in the
// form's page-piece dictionary, in one of two layouts: the barcode layout ("Tolva:Barcode" or
// "Tolva_Barcode", with "Private" holding "Encoding", "EncodingDetails", "Value",
// "Mod43InValue" and "SupplementalValue") and the brick layout ("TolvaPNBrix" with
// "Private"/"annot"/"bar code"/"options" holding "Type", "class" and "Code"). This reads the
// barcode's type, as an id of this system's barcode-type vocabulary (0 outside it), and its
// value. The readers expect a form IsTolvaBarcode accepts; on another form the wrong-object
// exception of the object layer reaches the caller.
class GOTolvaBarcodeSupport {
public:
    enum Layout : int32_t { kBarcodeLayout = 0, kBrickLayout = 1 };
    // The vocabulary's last id; 0 stands for a type outside it.
    static constexpr int32_t kLastTypeID = 49;

    static bool IsTolvaBarcode(const GOForm& form);
    static int32_t GetLayout(const GOForm& form);
    static int32_t GetBarcodeType(const GOForm& form);
    // The display name of the type, or for a type outside the vocabulary the raw name read.
    static GString GetBarcodeTypeName(const GOForm& form);
    static GString GetBarcodeValue(const GOForm& form);
    // The display name of the id; empty outside the vocabulary.
    static GString GetTypeDisplayName(int32_t id);
    // The vocabulary, id and display name, in id order.
    static const std::vector<std::pair<int32_t, const char*>>& TypeNames();

private:
    static int32_t BarcodeLayoutType(const GOForm& form, GString& rawName);
    static int32_t BrickLayoutType(const GOForm& form, GString& rawName);
};

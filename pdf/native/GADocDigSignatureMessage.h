#pragma once

#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

// Sent by the digital-signature support when it changes a signature field: the document, the
// field's dictionary and the field's value (the signature dictionary, the null object where the
// message carries none).
struct GADocDigSignatureMessage {
    // A new signature value is about to be written.
    static constexpr int32_t kWillPrepareValue = 744;
    // The document was saved signed; the value is the new one.
    static constexpr int32_t kDidSaveSigned = 745;
    // Signing failed after the credentials were loaded.
    static constexpr int32_t kSigningFailed = 746;
    static constexpr int32_t kDidCreateField = 747;
    static constexpr int32_t kDidRemoveField = 748;
    // An existing value is about to be removed, and was removed; the value is the old one.
    static constexpr int32_t kWillRemoveValue = 749;
    static constexpr int32_t kDidRemoveValue = 750;

    GADoc mDoc;
    GADict mField;
    GAObject mValue;
};

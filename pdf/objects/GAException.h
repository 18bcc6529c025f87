#pragma once

#include "core/streams/GException.h"

#include <cstdint>

// Base of the PDF object layer's failures (and of the document model's). The id selects the
// registered message text.
class GAException : public GException {
public:
    enum : int32_t {
        kWrongObjectType = 1000000,
        kGeneral = 1000001,
        kLowLevel = 1000002,
        kDirectObjectHasNoId = 1000101,
        kNoContainingDocument = 1000102,
        kDirectObjectHasParent = 1000103,
        kCreateInReadOnlyDocument = 1000104,
        kDeleteInReadOnlyDocument = 1000105,
        kNoOffsetForDirectObject = 1000106,
        kNoOffsetForNewObject = 1000107,
        kXRefKeywordMissing = 1000108,
        kXRefEntryCountInvalid = 1000109,
        kParserError = 1000110,
        kIncrementalSaveOfReadOnly = 1000111,
        kSaveToReadOnlyOrInUse = 1000112,
        kTrailerMissing = 1000113,
        kCorruptXRef = 1000114,
        kHeaderVersionMissing = 1000115,
        kExternalStreamFile = 1000116,
        kURLFileSpecification = 1000117,
        kEmbeddedFileSpecification = 1000118,
        kUnknownSecurityHandler = 1000119,
        kHeaderMissing = 1000120,
        kUnknownEncryptionVersion = 1000121,
        kUnknownEncryptionRevision = 1000122,
        kUnknownPassword = 1000123,
        kEncryptionTrailer = 1000124,
        kEncryptionChange = 1000125,
        kPasswordChangeRights = 1000126,
        kCannotOpenDocument = 1000127,
        kOwnerPasswordChange = 1000128,
        kPasswordSASLPrep = 1000129,
        kUnknownFilter = 1000130,
        kHeaderVersionUpdate = 1000200,
        kInvalidObjectAtOffset = 1000300,
        kInvalidTrailerAtOffset = 1000301,
        kStreamLengthAtEndStream = 1000302,
        kEncryptNotADictionary = 1000303,
        kEncryptKeyLengthGuessed = 1000304,
        kPageTreeNoType = 1000305,
        kPageTreeCountDisagrees = 1000306,
        kPageTreeLoop = 1000307,
    };

    explicit GAException(int32_t errorId) : GException(errorId) {}
    ~GAException() override;
};

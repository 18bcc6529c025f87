#pragma once

// Small files encrypted by qpdf: their Encrypt dictionaries, first IDs and encrypted objects,
// made by make-encryption-fixtures.py. Byte values are hexadecimal; empty when absent.

#include <cstdint>

namespace ciphertest {

// The plain values of the two encrypted objects.
constexpr char kFixtureNote[] = "Hello, secret world";
constexpr char kFixtureContent[] = "BT /F1 12 Tf 10 10 Td (Sixteen bytes!!) Tj ET\n";

struct EncryptionFixture {
    const char* mName;
    const char* mUserPassword;
    const char* mOwnerPassword;
    int32_t mV;
    int32_t mR;
    int32_t mLength; // bits, 0 when absent
    int32_t mP;
    bool mEncryptMetadata;
    const char* mStmF;
    const char* mStrF;
    const char* mCFM;
    int32_t mCFLength; // 0 when absent
    const char* mO;
    const char* mU;
    const char* mOE;
    const char* mUE;
    const char* mPerms;
    const char* mId;
    const char* mFileKey;       // as qpdf reports it
    const char* mRecoveredUser; // the user password qpdf recovers with the owner password
    uint32_t mNoteObject;       // an indirect dictionary whose Note string is encrypted
    const char* mNoteCipher;
    uint32_t mStreamObject;
    const char* mStreamCipher;
};

const EncryptionFixture kEncryptionFixtures[] = {
#include "tests/pdf/native/EncryptionFixtures.inc"
};

} // namespace ciphertest

#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>

class GADict;
class GInStream;
struct GASecurityOptions;

// The password-based ("Standard") security handler of an encrypted PDF file: authenticates the
// user and owner passwords, holds the file key, and encrypts and decrypts the strings and streams
// of single objects. A plain value: it can be copied whole (a save copies the current handler
// before it changes the passwords). Keys and passwords are wiped when a handler is destroyed.
class GAStandardSecurityHandler {
public:
    // Crypt method codes of the stream and string methods.
    enum : int32_t {
        kMethodIdentity = 1,
        kMethodNone = 2,
        kMethodV2 = 4,
        kMethodAESV2 = 8,
        kMethodAESV3 = 16,
    };

    GAStandardSecurityHandler();
    GAStandardSecurityHandler(const GAStandardSecurityHandler& other);
    GAStandardSecurityHandler& operator=(const GAStandardSecurityHandler& other);
    ~GAStandardSecurityHandler();

    // Reads the Encrypt dictionary and authenticates the password against it: the handler of an
    // encrypted file as it is opened, owned by the caller. fileId is the first string of the
    // trailer's ID array (empty when absent). Throws GAExLowLevel 1000119/121/122/123/124/129 (a
    // dictionary of the wrong shape gives 1000124). A version 2 dictionary of revision 3 or
    // later that states no Length (lost or misspelt) is tried with the 40-bit default and, when
    // no password matches, with the 128-bit key that such writers use; keyLengthGuessed (when
    // given) tells whether the second try was the one that opened it.
    static GAStandardSecurityHandler* Open(const GADict& encrypt, const GBuffer& fileId,
                                           const GBuffer& password,
                                           bool* keyLengthGuessed = nullptr);

    // Revisions 2 to 4 (RC4 and AES-128).
    void OpenRevision2To4(const GBuffer& filter, const GBuffer& o, const GBuffer& u,
                          const GBuffer& fileId, int32_t p, int32_t r, int32_t keyLength, int32_t v,
                          bool encryptMetadata, int32_t streamMethod, int32_t stringMethod,
                          const GBuffer& password);
    // Revision 6 (AES-256); the password is UTF-8.
    void OpenRevision6(const GBuffer& filter, const GBuffer& o, const GBuffer& u, const GBuffer& oe,
                       const GBuffer& ue, int32_t p, const GBuffer& perms, const GBuffer& fileId,
                       bool encryptMetadata, const GBuffer& password);

    // A handler for a document that had no encryption; the options' level must not be 0.
    void CreateForSave(const GBuffer& userPassword, const GBuffer& ownerPassword,
                       const GBuffer& filter, const GBuffer& fileId,
                       const GASecurityOptions& options);
    // Absent (null) passwords or options keep what is set. Throws 1000126 without owner
    // authentication.
    void SetPasswords(const GBuffer* userPassword, const GBuffer* ownerPassword,
                      const GASecurityOptions* options);
    void ApplySecurityOptions(const GASecurityOptions& options);

    // False (out untouched) when the password is not known.
    bool GetOwnerPassword(GBuffer& out) const;
    bool GetUserPassword(GBuffer& out) const;
    bool IsUserAuthenticated() const { return mUserAuthenticated; }
    bool IsOwnerAuthenticated() const { return mOwnerAuthenticated; }

    // Per-object encryption of strings: the bytes are changed in place.
    void DecryptString(GBuffer& bytes, uint32_t objectNumber, uint16_t generation) const;
    void EncryptString(GBuffer& bytes, uint32_t objectNumber, uint16_t generation) const;
    // Per-object encryption of stream data: takes the source over and answers a stream (owned
    // by the caller) that reads it through the cipher; the source itself when the data is not
    // encrypted.
    GInStream* DecryptStream(GInStream* source, uint32_t objectNumber, uint16_t generation) const;
    GInStream* EncryptStream(GInStream* source, uint32_t objectNumber, uint16_t generation) const;
    GInStream* OpenDecryptingStream(GInStream* source, uint32_t objectNumber,
                                    uint16_t generation) const {
        return DecryptStream(source, objectNumber, generation);
    }
    GInStream* OpenEncryptingStream(GInStream* source, uint32_t objectNumber,
                                    uint16_t generation) const {
        return EncryptStream(source, objectNumber, generation);
    }

    // Fills an Encrypt dictionary with this handler's values (what a save writes).
    void WriteEncryptDict(const GADict& encrypt) const;

    const GBuffer& GetFilter() const { return mFilter; }
    // V: 1 and 2 RC4, 4 crypt filters, 5 AES-256.
    int32_t GetVersion() const { return mVersion; }
    int32_t GetRevision() const { return mRevision; }
    // In bytes: 5 to 16, or 32 for AES-256.
    int32_t GetKeyLength() const { return mKeyLength; }
    int32_t GetPermissions() const { return mPermissions; }
    bool GetEncryptMetadata() const { return mEncryptMetadata; }
    int32_t GetStreamMethod() const { return mStreamMethod; }
    int32_t GetStringMethod() const { return mStringMethod; }
    const GBuffer& GetO() const { return mO; }
    const GBuffer& GetU() const { return mU; }
    const GBuffer& GetOE() const { return mOE; }
    const GBuffer& GetUE() const { return mUE; }
    const GBuffer& GetPerms() const { return mPerms; }
    const GBuffer& GetFileId() const { return mFileId; }

private:
    void Wipe();

    // Revisions 2 to 4.
    GBuffer ComputeFileKey(const GBuffer& userPassword) const;
    GBuffer ComputeOwnerKey(const GBuffer& ownerPassword) const;
    GBuffer ComputeO(const GBuffer& ownerPassword, const GBuffer& userPassword) const;
    GBuffer ComputeU(const GBuffer& fileKey) const;
    bool CheckUserPassword(const GBuffer& password) const;
    // On success userPassword is the padded user password recovered from O.
    bool CheckOwnerPassword(const GBuffer& password, GBuffer& userPassword) const;
    // Revision 6; passwords already prepared.
    bool CheckUserPassword6(const GBuffer& password) const;
    bool CheckOwnerPassword6(const GBuffer& password) const;
    void MakeUserEntries6();
    void MakeOwnerEntries6();
    GBuffer MakePerms() const;
    bool CheckUserPasswordAnyRevision(const GBuffer& password) const;

    GBuffer ObjectKey(uint32_t objectNumber, uint16_t generation, bool aes) const;
    // The cipher a crypt method comes to under this handler's version: V2, AESV2, AESV3, or
    // Identity for data left as stored.
    int32_t CipherFor(int32_t method) const;
    void CipherString(GBuffer& bytes, uint32_t objectNumber, uint16_t generation,
                      int32_t direction) const;
    GInStream* CipherStream(GInStream* source, uint32_t objectNumber, uint16_t generation,
                            int32_t direction) const;

    GBuffer mFilter;
    int32_t mVersion;
    int32_t mKeyLength;
    GBuffer mOwnerPassword;
    GBuffer mUserPassword;
    bool mUserAuthenticated;
    bool mOwnerAuthenticated;
    GBuffer mFileKey;
    GBuffer mFileId;
    GBuffer mFileKey6;
    int32_t mRevision;
    GBuffer mO;
    GBuffer mU;
    GBuffer mOE;
    GBuffer mUE;
    int32_t mPermissions;
    GBuffer mPerms;
    bool mEncryptMetadata;
    int32_t mStreamMethod;
    int32_t mStringMethod;
};

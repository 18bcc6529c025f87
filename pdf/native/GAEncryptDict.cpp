/*
 * Turns the encryption dictionary of a PDF into the plain fields of GAEncryptDict. ReadEncryptDict
 * copies the entries, has ReadCryptFilters resolve the methods for streams and strings through the
 * CF dictionary, and finally derives the key length from the version V. The small readers leave
 * their output alone when an entry is missing, so defaults are set before they are called. Values
 * that cannot be used end in a GAExLowLevel.
 */
#include "pdf/native/GAEncryptDict.h"

#include "core/text/GName.h"
#include "pdf/native/GAStandardSecurityHandler.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"

namespace {

using Handler = GAStandardSecurityHandler;

// An integer entry; 32-bit words written unsigned (P of 4294967292) keep their bit pattern.
bool ReadInteger(const GADict& dict, const char* key, int32_t& out) {
    const GAObject value = dict.Get(key);
    if (value.IsNull())
        return false;
    // Read as 64 bits so that both spellings of a 32-bit word fit: 4294967292 becomes -4, the same
    // as a written -4, while 4294967296 throws.
    const int64_t number = GANumber(value).GetLong();
    if (number >= 2147483648LL && number <= 4294967295LL)
        out = static_cast<int32_t>(static_cast<uint32_t>(number));
    else if (number < -2147483648LL || number > 2147483647LL)
        throw GAExLowLevel(GAException::kEncryptionTrailer);
    else
        out = static_cast<int32_t>(number);
    return true;
}

void ReadBytes(const GADict& dict, const char* key, GBuffer& out) {
    const GAObject value = dict.Get(key);
    if (!value.IsNull())
        GAString(value).GetBytes(out);
}

// An unknown method name throws instead of falling back to a default, so data is not read with the
// wrong cipher.
int32_t MethodOfName(const GAName& name) {
    const struct {
        const char* mName;
        int32_t mMethod;
    } kMethods[] = {{"V2", Handler::kMethodV2},
                    {"AESV2", Handler::kMethodAESV2},
                    {"AESV3", Handler::kMethodAESV3},
                    {"None", Handler::kMethodNone}};
    for (const auto& method : kMethods) {
        if (name.EqualsChars(method.mName))
            return method.mMethod;
    }
    throw GAExLowLevel(GAException::kEncryptionTrailer);
}

// The crypt filter of CF with that name, or a null handle.
GADict NamedFilter(const GADict& encrypt, const GAName& name) {
    // A missing CF and a missing filter give the same null handle. FilterMethod treats that as an
    // error, KeyLengthFilter goes on to its next candidate.
    const GAObject cf = encrypt.Get("CF");
    if (cf.IsNull())
        return GADict();
    GName key;
    key.Assign(name.GetValue());
    const GAObject filter = GADict(cf).Get(key);
    if (filter.IsNull())
        return GADict();
    return GADict(filter);
}

// StmF and StrF may name different crypt filters of CF (streams in AES, strings in RC4, say):
// each takes the method of the filter it names.
int32_t FilterMethod(const GADict& encrypt, const char* key) {
    // A missing entry means the same as the name Identity, which is answered without a look into
    // CF. Any other name must have a filter there.
    const GAObject value = encrypt.Get(key);
    if (value.IsNull())
        return Handler::kMethodIdentity;
    const GAName name(value);
    if (name.EqualsChars("Identity"))
        return Handler::kMethodIdentity;
    const GADict filter = NamedFilter(encrypt, name);
    if (!filter.IsValid())
        throw GAExLowLevel(GAException::kEncryptionTrailer);
    const GAObject cfm = filter.Get("CFM");
    // A filter without CFM counts as one whose CFM is None.
    return cfm.IsNull() ? Handler::kMethodNone : MethodOfName(GAName(cfm));
}

// The crypt filter whose Length gives a version 4 key length: StdCF, else the one StmF or StrF
// names; a null handle when there is none.
GADict KeyLengthFilter(const GADict& encrypt) {
    // StdCF wins even when StmF and StrF name other filters.
    const GAObject cf = encrypt.Get("CF");
    if (!cf.IsNull() && GADict(cf).HasKey("StdCF"))
        return GADict(GADict(cf).Get("StdCF"));
    for (const char* key : {"StmF", "StrF"}) {
        const GAObject value = encrypt.Get(key);
        // Passes over a missing entry or one of another type. With StmF Identity, StrF MyCF and
        // only MyCF in CF, the first name finds nothing and MyCF is returned.
        if (value.GetType() != GAObjectImp::kName)
            continue;
        const GADict named = NamedFilter(encrypt, GAName(value));
        if (named.IsValid())
            return named;
    }
    return GADict();
}

} // namespace

void ReadCryptFilters(const GADict& encrypt, int32_t& streamMethod, int32_t& stringMethod) {
    streamMethod = FilterMethod(encrypt, "StmF");
    stringMethod = FilterMethod(encrypt, "StrF");
}

void ReadEncryptDict(const GADict& encrypt, GAEncryptDict& out) {
    GAName(encrypt.Get("Filter")).GetValue(out.mFilter);
    ReadBytes(encrypt, "O", out.mO);
    ReadBytes(encrypt, "U", out.mU);
    ReadInteger(encrypt, "P", out.mP);
    ReadInteger(encrypt, "R", out.mR);
    // Set first because ReadInteger does not touch it without a V entry; 0 then reaches the
    // default case below and throws.
    out.mV = 0;
    ReadInteger(encrypt, "V", out.mV);
    if (out.mV == 5) {
        ReadBytes(encrypt, "OE", out.mOE);
        ReadBytes(encrypt, "UE", out.mUE);
        ReadBytes(encrypt, "Perms", out.mPerms);
    }
    // Metadata counts as encrypted unless the dictionary says otherwise.
    out.mEncryptMetadata = true;
    const GAObject encryptMetadata = encrypt.Get("EncryptMetadata");
    if (!encryptMetadata.IsNull())
        out.mEncryptMetadata = GABool(encryptMetadata).GetValue();
    ReadCryptFilters(encrypt, out.mStreamMethod, out.mStringMethod);

    switch (out.mV) {
    case 5:
        // In bytes, as in the other cases. Version 5 has a fixed length and no Length entry is
        // consulted.
        out.mKeyLength = 32;
        break;
    case 4: {
        // Stays at 16 when no filter is found or the filter has no Length.
        out.mKeyLength = 16;
        const GADict filter = KeyLengthFilter(encrypt);
        if (filter.IsValid())
            ReadInteger(filter, "Length", out.mKeyLength);
        break;
    }
    case 2:
    case 3: {
        // Length is in bits here and 40 when missing: 40 gives 5 bytes, 128 gives 16.
        // mKeyLengthGiven records whether the entry was there, since a written 40 and the default
        // look alike afterwards.
        int32_t bits = 40;
        out.mKeyLengthGiven = encrypt.HasKey("Length");
        ReadInteger(encrypt, "Length", bits);
        out.mKeyLength = bits / 8;
        break;
    }
    case 1:
        out.mKeyLength = 5;
        break;
    default:
        throw GAExLowLevel(GAException::kUnknownEncryptionVersion);
    }
}

#include "pdf/native/GAEncryptDict.h"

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

int32_t FilterMethod(const GADict& dict, const char* key, bool hasStdCF, int32_t stdCFMethod) {
    const GAObject value = dict.Get(key);
    if (value.IsNull())
        return Handler::kMethodIdentity;
    const GAName name(value);
    if (name.EqualsChars("Identity"))
        return Handler::kMethodIdentity;
    if (!name.EqualsChars("StdCF") || !hasStdCF)
        throw GAExLowLevel(GAException::kEncryptionTrailer);
    return stdCFMethod;
}

// The StdCF crypt filter, or a null handle.
GADict StdCF(const GADict& encrypt) {
    const GAObject cf = encrypt.Get("CF");
    if (cf.IsNull())
        return GADict();
    const GAObject stdCF = GADict(cf).Get("StdCF");
    if (stdCF.IsNull())
        return GADict();
    return GADict(stdCF);
}

} // namespace

void ReadCryptFilters(const GADict& encrypt, int32_t& streamMethod, int32_t& stringMethod) {
    const GADict stdCF = StdCF(encrypt);
    int32_t stdCFMethod = Handler::kMethodNone;
    if (stdCF.IsValid()) {
        const GAObject cfm = stdCF.Get("CFM");
        if (!cfm.IsNull())
            stdCFMethod = MethodOfName(GAName(cfm));
    }
    streamMethod = FilterMethod(encrypt, "StmF", stdCF.IsValid(), stdCFMethod);
    stringMethod = FilterMethod(encrypt, "StrF", stdCF.IsValid(), stdCFMethod);
}

void ReadEncryptDict(const GADict& encrypt, GAEncryptDict& out) {
    GAName(encrypt.Get("Filter")).GetValue(out.mFilter);
    ReadBytes(encrypt, "O", out.mO);
    ReadBytes(encrypt, "U", out.mU);
    ReadInteger(encrypt, "P", out.mP);
    ReadInteger(encrypt, "R", out.mR);
    out.mV = 0;
    ReadInteger(encrypt, "V", out.mV);
    if (out.mV == 5) {
        ReadBytes(encrypt, "OE", out.mOE);
        ReadBytes(encrypt, "UE", out.mUE);
        ReadBytes(encrypt, "Perms", out.mPerms);
    }
    out.mEncryptMetadata = true;
    const GAObject encryptMetadata = encrypt.Get("EncryptMetadata");
    if (!encryptMetadata.IsNull())
        out.mEncryptMetadata = GABool(encryptMetadata).GetValue();
    ReadCryptFilters(encrypt, out.mStreamMethod, out.mStringMethod);

    switch (out.mV) {
    case 5:
        out.mKeyLength = 32;
        break;
    case 4: {
        out.mKeyLength = 16;
        const GADict stdCF = StdCF(encrypt);
        if (stdCF.IsValid())
            ReadInteger(stdCF, "Length", out.mKeyLength);
        break;
    }
    case 2:
    case 3: {
        int32_t bits = 40;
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

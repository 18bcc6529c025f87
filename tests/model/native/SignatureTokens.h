/*
 * Builds page signatures from a braced list: the version is set first, then the tokens are
 * appended in list order, each with a null third argument.
 */
#pragma once

#include "model/resources/GOPageSignature.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace signaturetokens {

// A token written as {code} or {code, operand}.
struct TokenSpec {
    int32_t code;
    int32_t operand = -1;
};

inline GOPageSignature SignatureOf(int32_t version, std::initializer_list<TokenSpec> tokens) {
    GOPageSignature signature;
    signature.SetVersion(version);
    for (const TokenSpec& token : tokens)
        signature.AppendToken(token.code, token.operand, nullptr);
    return signature;
}

} // namespace signaturetokens

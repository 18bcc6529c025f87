#include "pdf/objects/GAPDFPathExpression.h"

#include "core/text/GBuffer.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStream.h"

#include <charconv>

namespace {

using GAPDFPathExpressionKind = GAPDFPathStep::Kind;

void AppendDecimal(int32_t value, GBuffer& out) {
    char digits[16];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    out.Append(digits, static_cast<int32_t>(result.ptr - digits));
}

// Lower-case digits of at most the first kMaxKeyBytes bytes, as the path text and the regular
// expressions both need them.
void AppendKeyHex(const GName& key, GBuffer& out) {
    static const char kDigits[] = "0123456789abcdef";
    out.AppendByte('/');
    const GBuffer& text = key.Text();
    int32_t length = text.Length();
    if (length > GAPDFPathExpression::kMaxKeyBytes)
        length = GAPDFPathExpression::kMaxKeyBytes;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.Data());
    for (int32_t i = 0; i < length; ++i) {
        out.AppendByte(static_cast<uint8_t>(kDigits[bytes[i] >> 4]));
        out.AppendByte(static_cast<uint8_t>(kDigits[bytes[i] & 0xF]));
    }
}

const char kAnyKeyPiece[] = "/[a-f0-9]+";
const char kAnyIndexPiece[] = "\\[[0-9]+\\]";

void MovePieceToOutput(GBuffer& piece, GBuffer& output, bool alternatives) {
    if (piece.IsEmpty())
        return;
    if (alternatives && !output.IsEmpty())
        output.AppendByte('|');
    output += piece;
    piece.SetLength(0);
}

void Quantify(GBuffer& piece, const char* quantifier) {
    GBuffer quantified("(?:");
    quantified += piece;
    quantified += ")";
    quantified += quantifier;
    piece.Swap(quantified);
}

GAObject Step(const GAObject& object, const GAPDFPathStep& step) {
    const int32_t type = object.GetType();
    if (step.mKind == GAPDFPathExpressionKind::Key && type == GAObjectImp::kDict)
        return GADict(object).Get(step.mKey);
    if (step.mKind == GAPDFPathExpressionKind::Key && type == GAObjectImp::kStream)
        return GAStream(object).GetDict().Get(step.mKey);
    if (step.mKind == GAPDFPathExpressionKind::Index && type == GAObjectImp::kArray)
        return GAArray(object).Get(step.mIndex);
    return GAObject();
}

} // namespace

void GAPDFPathExpression::GetPathText(GBuffer& out) const {
    for (int32_t i = 0; i < GetCount(); ++i) {
        const GAPDFPathStep& step = (*this)[i];
        switch (step.mKind) {
        case GAPDFPathExpressionKind::Key:
            AppendKeyHex(step.mKey, out);
            break;
        case GAPDFPathExpressionKind::Index:
            out.AppendByte('[');
            AppendDecimal(step.mIndex, out);
            out.AppendByte(']');
            break;
        case GAPDFPathExpressionKind::Group:
            step.mSubExpression->GetPathText(out);
            break;
        default:
            break;
        }
    }
}

void GAPDFPathExpression::GetRegex(GBuffer& out, bool alternatives) const {
    GBuffer output;
    GBuffer piece;
    for (int32_t i = 0; i < GetCount(); ++i) {
        const GAPDFPathStep& step = (*this)[i];
        switch (step.mKind) {
        case GAPDFPathExpressionKind::Key:
            MovePieceToOutput(piece, output, alternatives);
            AppendKeyHex(step.mKey, piece);
            break;
        case GAPDFPathExpressionKind::Index:
            MovePieceToOutput(piece, output, alternatives);
            piece += "\\[";
            AppendDecimal(step.mIndex, piece);
            piece += "\\]";
            break;
        case GAPDFPathExpressionKind::AnyKey:
            MovePieceToOutput(piece, output, alternatives);
            piece += kAnyKeyPiece;
            break;
        case GAPDFPathExpressionKind::AnyIndex:
            MovePieceToOutput(piece, output, alternatives);
            piece += kAnyIndexPiece;
            break;
        case GAPDFPathExpressionKind::AnyStep:
            MovePieceToOutput(piece, output, alternatives);
            piece += "(?:(?:";
            piece += kAnyKeyPiece;
            piece += ")|(?:";
            piece += kAnyIndexPiece;
            piece += "))";
            break;
        case GAPDFPathExpressionKind::Group: {
            MovePieceToOutput(piece, output, alternatives);
            const bool groupAlternatives =
                i + 1 < GetCount() && (*this)[i + 1].mKind == GAPDFPathExpressionKind::Alternatives;
            if (groupAlternatives)
                ++i;
            step.mSubExpression->GetRegex(piece, groupAlternatives);
            break;
        }
        case GAPDFPathExpressionKind::ZeroOrMore:
            Quantify(piece, "*");
            break;
        case GAPDFPathExpressionKind::OneOrMore:
            Quantify(piece, "+");
            break;
        case GAPDFPathExpressionKind::Optional:
            Quantify(piece, "?");
            break;
        default:
            break;
        }
    }
    MovePieceToOutput(piece, output, alternatives);
    if (alternatives) {
        out += "(?:";
        out += output;
        out += ")";
    } else {
        out += output;
    }
}

GAObject GAPDFPathExpression::Resolve(const GADoc& doc) const {
    if (GetCount() == 0)
        return GAObject();
    static const GName kRoot("Root");
    static const GName kInfo("Info");
    const GAPDFPathStep& first = (*this)[0];
    GAObject object;
    if (first.mKind == GAPDFPathExpressionKind::Key && first.mKey == kRoot)
        object = doc.GetRoot();
    else if (first.mKind == GAPDFPathExpressionKind::Key && first.mKey == kInfo)
        object = doc.GetInfo();
    else
        return object;
    for (int32_t i = 1; i < GetCount(); ++i) {
        object = Step(object, (*this)[i]);
        if (object.IsNull())
            break;
    }
    return object;
}

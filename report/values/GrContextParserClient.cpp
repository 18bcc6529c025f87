#include "report/values/GrContextParserClient.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "report/values/GrVariableInfo.h"

#include <cstring>

GrContextParserClient::~GrContextParserClient() = default;

namespace {

class PlaceholderScanner {
public:
    PlaceholderScanner(const GString& text, GrContextParserClient& client) : mClient(client) {
        GString units(text);
        units.MakeUnicode();
        mUnits = units.Bytes();
        mCount = mUnits.Length() / 2;
    }

    void Run() {
        int32_t pos = 0;
        while (pos < mCount) {
            const char16_t unit = At(pos);
            if (unit != u'%') {
                mLiteral.AppendUInt16(unit);
                ++pos;
            } else if (pos + 1 < mCount && At(pos + 1) == u'%') {
                mLiteral.AppendUInt16(u'%');
                pos += 2;
            } else {
                FlushLiteral();
                pos = ParsePlaceholder(pos + 1);
            }
        }
        FlushLiteral();
    }

private:
    char16_t At(int32_t pos) const {
        char16_t unit;
        std::memcpy(&unit, mUnits.Data() + 2 * pos, sizeof(unit));
        return unit;
    }

    static bool IsNameUnit(char16_t unit) {
        return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
               (unit >= u'0' && unit <= u'9') || unit == u'_';
    }

    void FlushLiteral() {
        if (mLiteral.IsEmpty())
            return;
        mClient.OnText(GString(mLiteral, GUnicodeEncodingGet(), false));
        mLiteral = GBuffer();
    }

    // From the unit after "[" up to and including "]"; answers the position after it and the
    // group it asks for (0 when it asks for none).
    int32_t ParseGroup(int32_t pos, int32_t& group) {
        group = 0;
        bool empty = true;
        while (pos < mCount) {
            const char16_t unit = At(pos);
            if (unit == u']') {
                if (empty)
                    group = kGroupAll;
                return pos + 1;
            }
            empty = false;
            ++pos;
            if (unit == u'.') {
                // Each of the two full stops that must follow; a wrong unit is reported and
                // skipped, except a "]" that still ends the group.
                for (int32_t k = 0; k < 2; ++k) {
                    if (pos < mCount && At(pos) == u'.') {
                        ++pos;
                        continue;
                    }
                    mClient.OnError(GrContextParserClient::kErrorBadGroupCharacter);
                    if (pos >= mCount || At(pos) == u']')
                        break;
                    ++pos;
                }
                group = kGroupRange;
            } else {
                mClient.OnError(GrContextParserClient::kErrorBadGroupCharacter);
            }
        }
        return pos;
    }

    // From the unit after the opening "%"; answers where the literal text goes on.
    int32_t ParsePlaceholder(int32_t pos) {
        int32_t group = 0;
        bool groupGiven = false;
        while (pos < mCount && At(pos) == u'[') {
            if (groupGiven)
                mClient.OnError(GrContextParserClient::kErrorSecondGroup);
            groupGiven = true;
            pos = ParseGroup(pos + 1, group);
        }
        GBuffer name;
        while (pos < mCount && IsNameUnit(At(pos))) {
            name.AppendByte(static_cast<uint8_t>(At(pos)));
            ++pos;
        }
        if (pos < mCount && At(pos) == u'%')
            ++pos;
        else
            mClient.OnError(pos >= mCount ? GrContextParserClient::kErrorTextEnded
                                          : GrContextParserClient::kErrorNameNotClosed);
        if (name.IsEmpty())
            return pos;
        GName key;
        key.Assign(name);
        mClient.OnVariable(key, std::make_unique<GrVariableInfo>(
                                    group != 0 ? static_cast<GrGroupKind>(group) : kGroupOne));
        return pos;
    }

    GrContextParserClient& mClient;
    GBuffer mUnits;
    int32_t mCount = 0;
    GBuffer mLiteral;
};

} // namespace

void ParseMessagePlaceholders(const GString& text, GrContextParserClient& client) {
    PlaceholderScanner(text, client).Run();
}

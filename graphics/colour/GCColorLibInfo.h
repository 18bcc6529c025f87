#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstdint>
#include <utility>

// One named colour of a colour library: screen RGB and, where the library knows them, CMYK,
// CMYKOG and Lab values, each group with a flag saying whether its values hold. A default record
// ("Non Existing Color", every number unknown) also answers that a colour has no twin in another
// library.
class GCColorLibInfo {
public:
    GCColorLibInfo();
    GCColorLibInfo(const GCColorLibInfo& other) = default;
    GCColorLibInfo& operator=(const GCColorLibInfo& other) = default;
    virtual ~GCColorLibInfo();

    // One block of dictionary text: the seventeen keys from "Type" to "L*a*b* Is Defined".
    // Reals are written as "%f" without trailing zeros or point, and numbers are written and read
    // without the process locale.
    virtual void WriteInfo(GDict<GBuffer, GString>& dict) const;
    // A key the block lacks leaves its field as it is; without "L*" the Lab values and their
    // flag are the defaults whatever the block's other Lab keys say.
    virtual void ReadInfo(const GDict<GBuffer, GString>& dict);

    const GString& GetName() const { return mName; }
    void SetName(const GString& name) { mName = name; }
    void SetName(GString&& name) { mName = std::move(name); }
    double GetLabL() const { return mLabL; }
    void SetLabL(double value) { mLabL = value; }
    double GetLabA() const { return mLabA; }
    void SetLabA(double value) { mLabA = value; }
    double GetLabB() const { return mLabB; }
    void SetLabB(double value) { mLabB = value; }
    int32_t GetRed() const { return mRed; }
    void SetRed(int32_t value) { mRed = value; }
    int32_t GetGreen() const { return mGreen; }
    void SetGreen(int32_t value) { mGreen = value; }
    int32_t GetBlue() const { return mBlue; }
    void SetBlue(int32_t value) { mBlue = value; }
    int32_t GetCyan() const { return mCyan; }
    void SetCyan(int32_t value) { mCyan = value; }
    int32_t GetMagenta() const { return mMagenta; }
    void SetMagenta(int32_t value) { mMagenta = value; }
    int32_t GetYellow() const { return mYellow; }
    void SetYellow(int32_t value) { mYellow = value; }
    int32_t GetBlack() const { return mBlack; }
    void SetBlack(int32_t value) { mBlack = value; }
    int32_t GetOrange() const { return mOrange; }
    void SetOrange(int32_t value) { mOrange = value; }
    // The green ink of a CMYKOG definition, not the screen green.
    int32_t GetInkGreen() const { return mInkGreen; }
    void SetInkGreen(int32_t value) { mInkGreen = value; }
    bool IsCMYKDefined() const { return mCMYKDefined; }
    void SetCMYKDefined(bool defined) { mCMYKDefined = defined; }
    bool IsCMYKOGDefined() const { return mCMYKOGDefined; }
    void SetCMYKOGDefined(bool defined) { mCMYKOGDefined = defined; }
    bool IsLabDefined() const { return mLabDefined; }
    void SetLabDefined(bool defined) { mLabDefined = defined; }

    // The "%f" form with trailing zeros and a trailing point removed: 50.0 gives "50".
    static GString FormatReal(double value);

private:
    GString mName;
    double mLabL;
    double mLabA;
    double mLabB;
    int32_t mRed;
    int32_t mGreen;
    int32_t mBlue;
    int32_t mCyan;
    int32_t mMagenta;
    int32_t mYellow;
    int32_t mBlack;
    int32_t mOrange;
    int32_t mInkGreen;
    bool mCMYKDefined;
    bool mCMYKOGDefined;
    bool mLabDefined;
};

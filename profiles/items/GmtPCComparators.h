#pragma once

#include <cstdint>
#include <memory>

class GmProfile;

// The comparators of the legacy profile comparison: each compares the parameters of one legacy
// check (or one part of it) in a reference and a candidate profile, after the comparison found
// the check on in both with compatible levels. Compare takes both results in and out and may
// only clear them: "fail" clears both and returns true (stop), "not identical" clears Identical
// alone and goes on. Integer and real limits hold when the candidate's value stands in the
// operator's relation (codes of GComparatorBase) to the reference's.
class GmtPCOperator {
public:
    virtual ~GmtPCOperator();
    // True to stop, only after clearing both results.
    virtual bool Compare(bool& atLeastAsStrict, bool& identical) = 0;
};

using GmtPCOperatorPtr = std::unique_ptr<GmtPCOperator>;

// Runs the first; when it stops, stops; otherwise answers what the second answers.
class GmtPCAnd : public GmtPCOperator {
public:
    GmtPCAnd(GmtPCOperatorPtr first, GmtPCOperatorPtr second);
    ~GmtPCAnd() override;
    bool Compare(bool& atLeastAsStrict, bool& identical) override;

private:
    GmtPCOperatorPtr mFirst;
    GmtPCOperatorPtr mSecond;
};

// The base of the comparators that read settings; both profiles are borrowed from the
// comparison, which outlives them.
class GmtPCProfileOperator : public GmtPCOperator {
public:
    ~GmtPCProfileOperator() override;

protected:
    GmtPCProfileOperator(const GmProfile& reference, const GmProfile& candidate);

    const GmProfile& mReference;
    const GmProfile& mCandidate;
};

// Declares a comparator with no members beyond the two profiles.
#define GMTPC_PLAIN_COMPARATOR(Name)                                                               \
    class Name : public GmtPCProfileOperator {                                                     \
    public:                                                                                        \
        Name(const GmProfile& reference, const GmProfile& candidate)                               \
            : GmtPCProfileOperator(reference, candidate) {}                                        \
        bool Compare(bool& atLeastAsStrict, bool& identical) override;                             \
    }

// Declares a comparator over one or two setting ids.
#define GMTPC_ONE_ID_COMPARATOR(Name)                                                              \
    class Name : public GmtPCProfileOperator {                                                     \
    public:                                                                                        \
        Name(const GmProfile& reference, const GmProfile& candidate, int32_t id)                   \
            : GmtPCProfileOperator(reference, candidate), mID(id) {}                               \
        bool Compare(bool& atLeastAsStrict, bool& identical) override;                             \
                                                                                                   \
    private:                                                                                       \
        int32_t mID;                                                                               \
    }
#define GMTPC_TWO_ID_COMPARATOR(Name)                                                              \
    class Name : public GmtPCProfileOperator {                                                     \
    public:                                                                                        \
        Name(const GmProfile& reference, const GmProfile& candidate, int32_t first,                \
             int32_t second)                                                                       \
            : GmtPCProfileOperator(reference, candidate), mFirst(first), mSecond(second) {}        \
        bool Compare(bool& atLeastAsStrict, bool& identical) override;                             \
                                                                                                   \
    private:                                                                                       \
        int32_t mFirst;                                                                            \
        int32_t mSecond;                                                                           \
    }

// Stricter-when-on for each id in order (reference on, candidate off: fail; the other way: not
// identical); the first fail stops. The list is borrowed.
class GmtPCCheckBoxes : public GmtPCProfileOperator {
public:
    GmtPCCheckBoxes(const GmProfile& reference, const GmProfile& candidate, const int32_t* ids,
                    int32_t count);
    bool Compare(bool& atLeastAsStrict, bool& identical) override;

private:
    const int32_t* mIDs;
    int32_t mCount;
};

// An integer or real limit: candidate op reference must hold, else fail; differing values are
// not identical.
class GmtPCIntValue : public GmtPCProfileOperator {
public:
    GmtPCIntValue(const GmProfile& reference, const GmProfile& candidate, int32_t id,
                  int32_t op);
    bool Compare(bool& atLeastAsStrict, bool& identical) override;

private:
    int32_t mID;
    int32_t mOperator;
};
class GmtPCRealValue : public GmtPCProfileOperator {
public:
    GmtPCRealValue(const GmProfile& reference, const GmProfile& candidate, int32_t id,
                   int32_t op);
    bool Compare(bool& atLeastAsStrict, bool& identical) override;

private:
    int32_t mID;
    int32_t mOperator;
};

// Weaker-when-on for one exception switch.
GMTPC_ONE_ID_COMPARATOR(GmtPCIgnoreCheck);
// The two texts must be equal.
GMTPC_ONE_ID_COMPARATOR(GmtPCStringValue);
// The ICC colour checks 13000 and 13002 by their mode setting.
GMTPC_ONE_ID_COMPARATOR(GmtPCICCColor);
// The rendering-parameter checks: values 0, 1 and 2.
GMTPC_ONE_ID_COMPARATOR(GmtPCRendPar);
// The document-information checks: mode (non-zero: the list names accepted values) and
// comma-separated list.
GMTPC_TWO_ID_COMPARATOR(GmtPCDocInfo);
// A switch with a value that must be equal when both are on.
GMTPC_TWO_ID_COMPARATOR(GmtPCPageBoxes);
// A switch with an integer value.
GMTPC_TWO_ID_COMPARATOR(GmtPCRendInt);
// The PDF/X version settings: the older id below minor version 9, else the newer.
GMTPC_TWO_ID_COMPARATOR(GmtPCPDFXVersion);
// A number condition (value id, relation id) as sets of integers: the reference's must lie in
// the candidate's.
GMTPC_TWO_ID_COMPARATOR(GmtPCRange);

GMTPC_PLAIN_COMPARATOR(GmtPCAcrobatVersions);
GMTPC_PLAIN_COMPARATOR(GmtPCFontVendor);
GMTPC_PLAIN_COMPARATOR(GmtPCOPIType);
GMTPC_PLAIN_COMPARATOR(GmtPCDoubleByte);
GMTPC_PLAIN_COMPARATOR(GmtPCFontEmbed);
GMTPC_PLAIN_COMPARATOR(GmtPCImageRot);
GMTPC_PLAIN_COMPARATOR(GmtPCImageScale);
GMTPC_PLAIN_COMPARATOR(GmtPCPageBoxLayout);
GMTPC_PLAIN_COMPARATOR(GmtPCColorRemap);
GMTPC_PLAIN_COMPARATOR(GmtPCNumberOfPages);
GMTPC_PLAIN_COMPARATOR(GmtPCTypeZone);
GMTPC_PLAIN_COMPARATOR(GmtPCCloseToPageEdge);
GMTPC_PLAIN_COMPARATOR(GmtPCSecurityType);
GMTPC_PLAIN_COMPARATOR(GmtPCProcessInkProblem);
GMTPC_PLAIN_COMPARATOR(GmtPCPDFXOutputIntent);
GMTPC_PLAIN_COMPARATOR(GmtPCSeparations);

#undef GMTPC_PLAIN_COMPARATOR
#undef GMTPC_ONE_ID_COMPARATOR
#undef GMTPC_TWO_ID_COMPARATOR

#include "pdf/objects/GAPDFPathRuleTables.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GAPDFPathPredicates.h"

#include <cstring>
#include <mutex>

namespace {

using GAPDFPathRuleTablesKind = GAPDFPathStep::Kind;

// Sub-expressions that several rules point at; they live as long as the tables.
struct SharedGroups {
    GAPDFPathExpression mAnyPath{GAPDFPathStep(GAPDFPathRuleTablesKind::AnyStep), GAPDFPathStep(GAPDFPathRuleTablesKind::ZeroOrMore)};
    GAPDFPathExpression mKidsChain{GAPDFPathStep("Kids"), GAPDFPathStep(GAPDFPathRuleTablesKind::AnyIndex)};
    GAPDFPathExpression mMediaClipEntries{GAPDFPathStep("MH"), GAPDFPathStep("BE")};
    GAPDFPathExpression mOutlineEnds{GAPDFPathStep("First"), GAPDFPathStep("Last")};
    GAPDFPathExpression mOutlineLinks{GAPDFPathStep("First"), GAPDFPathStep("Last"),
                                      GAPDFPathStep("Prev"), GAPDFPathStep("Next")};
    GAPDFPathExpression mAppearanceKinds{GAPDFPathStep("N"), GAPDFPathStep("R"),
                                         GAPDFPathStep("D")};
    GAPDFPathExpression mSignatureReferences{GAPDFPathStep("DocMDP"), GAPDFPathStep("UR3"),
                                             GAPDFPathStep("DigSig")};
    GAPDFPathExpression mNamespaceRoleMap{GAPDFPathStep("RoleMapNS"), GAPDFPathStep(GAPDFPathRuleTablesKind::AnyKey),
                                          GAPDFPathStep(1)};
};

const SharedGroups& Groups() {
    static const SharedGroups groups;
    return groups;
}

struct GroupNotation {
    const char* mText;
    const GAPDFPathExpression* mExpression;
    bool mAlternatives;
};

// The rules below are written in the short notation of the PDF path patterns: "..." any path,
// /K a key, [n] an index, /* any key, [*] any index, a parenthesised shared group, and a
// trailing *, + or ? quantifier. Only the shared groups may appear in parentheses.
class PatternReader {
public:
    explicit PatternReader(const char* text) : mPos(text) {}

    GAPDFPathExpression Read() {
        GAPDFPathExpression pattern;
        while (*mPos)
            ReadStep(pattern);
        return pattern;
    }

private:
    void ReadStep(GAPDFPathExpression& pattern) {
        if (std::strncmp(mPos, "...", 3) == 0) {
            pattern.Append(GAPDFPathStep(Groups().mAnyPath));
            mPos += 3;
        } else if (mPos[0] == '/' && mPos[1] == '*') {
            pattern.Append(GAPDFPathStep(GAPDFPathRuleTablesKind::AnyKey));
            mPos += 2;
        } else if (mPos[0] == '/') {
            const char* key = ++mPos;
            while (*mPos && !std::strchr("/[(?*+|).", *mPos))
                ++mPos;
            GName name;
            name.Assign(GBuffer(key, static_cast<int32_t>(mPos - key)));
            pattern.Append(GAPDFPathStep(name));
        } else if (std::strncmp(mPos, "[*]", 3) == 0) {
            pattern.Append(GAPDFPathStep(GAPDFPathRuleTablesKind::AnyIndex));
            mPos += 3;
        } else if (mPos[0] == '[') {
            int32_t index = 0;
            for (++mPos; *mPos >= '0' && *mPos <= '9'; ++mPos)
                index = index * 10 + (*mPos - '0');
            Expect(']');
            pattern.Append(GAPDFPathStep(index));
        } else if (mPos[0] == '(') {
            ReadGroup(pattern);
        } else if (mPos[0] == '*' || mPos[0] == '+' || mPos[0] == '?') {
            const char quantifier = *mPos++;
            pattern.Append(GAPDFPathStep(quantifier == '*'   ? GAPDFPathRuleTablesKind::ZeroOrMore
                                         : quantifier == '+' ? GAPDFPathRuleTablesKind::OneOrMore
                                                             : GAPDFPathRuleTablesKind::Optional));
        } else {
            Fail();
        }
    }

    void ReadGroup(GAPDFPathExpression& pattern) {
        const SharedGroups& groups = Groups();
        const GroupNotation notations[] = {
            {"(/Kids[*])", &groups.mKidsChain, false},
            {"(/MH|/BE)", &groups.mMediaClipEntries, true},
            {"(/First|/Last)", &groups.mOutlineEnds, true},
            {"(/First|/Last|/Prev|/Next)", &groups.mOutlineLinks, true},
            {"(/N|/R|/D)", &groups.mAppearanceKinds, true},
            {"(/DocMDP|/UR3|/DigSig)", &groups.mSignatureReferences, true},
            {"(/RoleMapNS/*[1])", &groups.mNamespaceRoleMap, false},
        };
        const char* end = std::strchr(mPos, ')');
        if (!end)
            Fail();
        const size_t length = static_cast<size_t>(end - mPos) + 1;
        for (const GroupNotation& notation : notations) {
            if (std::strlen(notation.mText) == length &&
                std::strncmp(notation.mText, mPos, length) == 0) {
                pattern.Append(GAPDFPathStep(*notation.mExpression));
                if (notation.mAlternatives)
                    pattern.Append(GAPDFPathStep(GAPDFPathRuleTablesKind::Alternatives));
                mPos += length;
                return;
            }
        }
        Fail();
    }

    void Expect(char c) {
        if (*mPos != c)
            Fail();
        ++mPos;
    }

    // The notation is this file's own constant data: a failure here is a typing error.
    [[noreturn]] void Fail() const { throw GSimpleException(GException::kGeneral); }

    const char* mPos;
};

enum class Predicate {
    Always,
    AnnotationParent,
    AnnotationGrandparent,
    FieldGrandparent,
    StructureElementParent,
    StructureElementGrandparent,
    NotADate,
    ThreadActionParent,
};

GAPDFPathPredicate MakePredicate(Predicate predicate) {
    switch (predicate) {
    case Predicate::AnnotationParent:
        return [](const GADoc& doc, const GAPDFPathExpression& path) {
            return IsAnnotationAt(doc, path, 1);
        };
    case Predicate::AnnotationGrandparent:
        return [](const GADoc& doc, const GAPDFPathExpression& path) {
            return IsAnnotationAt(doc, path, 2);
        };
    case Predicate::FieldGrandparent:
        return [](const GADoc& doc, const GAPDFPathExpression& path) {
            return IsFormFieldAt(doc, path, 2);
        };
    case Predicate::StructureElementParent:
        return [](const GADoc& doc, const GAPDFPathExpression& path) {
            return IsStructureElementAt(doc, path, 1);
        };
    case Predicate::StructureElementGrandparent:
        return [](const GADoc& doc, const GAPDFPathExpression& path) {
            return IsStructureElementAt(doc, path, 2);
        };
    case Predicate::NotADate:
        return [](const GADoc& doc, const GAPDFPathExpression& path) {
            return !IsDateString(doc, path);
        };
    case Predicate::ThreadActionParent:
        return IsThreadActionParent;
    case Predicate::Always:
        break;
    }
    return [](const GADoc&, const GAPDFPathExpression&) { return true; };
}

struct RuleNotation {
    const char* mPattern;
    Predicate mPredicate;
};

// The interned-name table of the core is not safe for concurrent use, and each table interns
// its keys while it is built: first calls of different accessors take turns.
std::mutex& BuildMutex() {
    static std::mutex mutex;
    return mutex;
}

template <size_t N>
GTable<GAPDFPathRule> BuildTable(const RuleNotation (&rules)[N]) {
    const std::lock_guard<std::mutex> lock(BuildMutex());
    GTable<GAPDFPathRule> table;
    table.Reserve(static_cast<int32_t>(N));
    for (const RuleNotation& rule : rules)
        table.Append(
            GAPDFPathRule(PatternReader(rule.mPattern).Read(), MakePredicate(rule.mPredicate)));
    return table;
}

constexpr Predicate A = Predicate::Always;

const RuleNotation kByteStringRules[] = {
    {".../SI[*]?/C/P", A},
    {".../Win/P", A},
    {".../Win/F", A},
    {".../Win/O", A},
    {".../T/P", A},
    {".../T/N", A},
    {"...(/MH|/BE)/C/V[*]/U", A},
    {".../PID/U", A},
    {".../SI[*]?/AU", A},
    {".../SI[*]?/AU/U", A},
    {".../Encrypt/U", A},
};

const RuleNotation kUnmarkedTextStringRules[] = {
    {".../UF", A},
    {".../3DD/3DD?/Resources(/Kids[*])*/Names[*]", A},
    {".../Renditions(/Kids[*])*/Names[*]/N?", A},
};

constexpr Predicate AnnotP = Predicate::AnnotationParent;
constexpr Predicate AnnotGP = Predicate::AnnotationGrandparent;
constexpr Predicate FieldGP = Predicate::FieldGrandparent;
constexpr Predicate StructP = Predicate::StructureElementParent;
constexpr Predicate StructGP = Predicate::StructureElementGrandparent;
constexpr Predicate NoDate = Predicate::NotADate;
constexpr Predicate Thread = Predicate::ThreadActionParent;

const RuleNotation kTextStringRules[] = {
    /* 1 */ {"/Root/Lang", A},
    {"/Root/Outlines(/First|/Last)(/First|/Last|/Prev|/Next)*/Title", A},
    {".../Contents", AnnotP},
    {".../T", AnnotP},
    {".../RC", AnnotP},
    {".../State", AnnotP},
    {".../StateModel", AnnotP},
    {".../MK/CA", AnnotGP},
    {".../MK/AC", AnnotGP},
    /* 10 */ {".../MK/RC", AnnotGP},
    {".../OverlayText", AnnotP},
    {".../AP(/N|/R|/D)/MarkStyle", AnnotGP},
    {".../3DV", AnnotP},
    {".../SV/AppearanceFilter", FieldGP},
    {".../Ref/Page", A},
    {"...(/DocMDP|/UR3|/DigSig)/Location", A},
    {"...(/DocMDP|/UR3|/DigSig)/Reason", A},
    {"...(/DocMDP|/UR3|/DigSig)/ContactInfo", A},
    {"...(/DocMDP|/UR3|/DigSig)/Reference[*]/TransformParams/Msg", A},
    /* 20 */ {"/Info/Title", A},
    {"/Info/Author", A},
    {"/Info/Subject", A},
    {"/Info/Keywords", A},
    {"/Info/Producer", A},
    {".../I/Title", A},
    {".../I/Author", A},
    {".../I/Subject", A},
    {".../I/Keywords", A},
    {".../I/Producer", A},
    /* 30 */ {".../T", StructP},
    {".../Lang", StructP},
    {".../Alt", StructP},
    {".../E", StructP},
    {".../ActualText", StructP},
    {".../Phoneme", StructP},
    {".../NS/NS", StructGP},
    {"...(/RoleMapNS/*[1])?/NS", A},
    {"/Root/StructTreeRoot/Namespaces[*](/RoleMapNS/*[1])?/NS", A},
    {"/Root/Requirements[*]/RH[*]?/Script", A},
    /* 40 */ {".../OutputIntents[*]/OutputCondition", A},
    {".../OutputIntents[*]/OutputConditionIdentifier", A},
    {".../OutputIntents[*]/RegistryName", A},
    {".../OutputIntents[*]/Info", A},
    {".../XN", A},
    {".../IN", A},
    {".../UU", A},
    {".../DU", A},
    {".../NM", A},
    {".../TRL", A},
    /* 50 */ {".../SubjectDN[*]/*", A},
    {".../LegalAttestation", A},
    {".../UT", A},
    {".../DestOutputProfileRef/ProfileName", A},
    {".../TrapStyles", A},
    {".../Subj", A},
    {".../U3DPath[*]?", A},
    {".../Summary", A},
    {".../Short", A},
    {".../Fields[*]", A},
    /* 60 */ {".../Reasons[*]", A},
    {".../TU", A},
    {".../Creator", A},
    {".../TM", A},
    {".../Attestation", A},
    {".../RD", A},
    {".../PS", A},
    {".../SS", A},
    {".../Order[*][0]", A},
    {".../RV", A},
    /* 70 */ {".../DS", A},
    {".../N1", A},
    {".../N2", A},
    {".../Comments", A},
    {".../RC", A},
    {".../JS", A},
    {".../Desc", A},
    {".../RT", A},
    {".../Lang", A},
    {".../Opt[*][*]?", A},
    /* 80 */ {".../DV", A},
    {".../T[*]?", A},
    {".../3DA", A},
    {".../Name", A},
    {".../P[*]/F", A},
    {".../V", A},
    {".../R", A},
    {".../C", A},
    {".../A[*]?", A},
    {".../Data", A},
    /* 90 */ {".../M", NoDate},
    {".../CI/*/P", A},
    {"/Root/PageLabels.../P", A},
    {".../N", A},
    {".../CI/*/D", NoDate},
    {".../CI/*", NoDate},
    {".../D", Thread},
    {".../U", A},
};

} // namespace

const GTable<GAPDFPathRule>& GetByteStringPathRules() {
    static const GTable<GAPDFPathRule> table = BuildTable(kByteStringRules);
    return table;
}

const GTable<GAPDFPathRule>& GetUnmarkedTextStringPathRules() {
    static const GTable<GAPDFPathRule> table = BuildTable(kUnmarkedTextStringRules);
    return table;
}

const GTable<GAPDFPathRule>& GetTextStringPathRules() {
    static const GTable<GAPDFPathRule> table = BuildTable(kTextStringRules);
    return table;
}

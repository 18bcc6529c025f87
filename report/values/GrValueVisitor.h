/*
 * Lets an operation on values be written as one class with a function per kind, without switches
 * on type codes. A plain value leads to one Visit call, while the content of a container is
 * reported between two calls, so an implementation can carry state such as a depth from one call
 * to the next.
 */
#pragma once

// Declarations are enough because the operations take references; the value headers need not be
// included here.
class GrValueBool;
class GrValueBuffer;
class GrValueColorSpace;
class GrValueComparator;
class GrValueEmpty;
class GrValueFileInfo;
class GrValueInkCoverage;
class GrValueNumber;
class GrValueObjectInfo;
class GrValueRect;
class GrValueReportItemString;
class GrValueSize;
class GrValueString;
class GrValueStringID;
class GrValueTable;
class GrValueViewingMode;
class GrValueWithUnit;

// Double dispatch over the value kinds: each value's Accept calls the operation of its kind.
// Tables and values with a unit bracket their members with Enter and Leave.
class GrValueVisitor {
public:
    virtual ~GrValueVisitor();

    virtual void VisitViewingMode(const GrValueViewingMode& value) = 0;
    virtual void VisitReportItemString(const GrValueReportItemString& value) = 0;
    // Also called when there is no inner value; LeaveWithUnit then follows directly.
    virtual void EnterWithUnit(const GrValueWithUnit& value) = 0;
    virtual void VisitObjectInfo(const GrValueObjectInfo& value) = 0;
    virtual void VisitInkCoverage(const GrValueInkCoverage& value) = 0;
    virtual void VisitFileInfo(const GrValueFileInfo& value) = 0;
    virtual void VisitColorSpace(const GrValueColorSpace& value) = 0;
    virtual void VisitSize(const GrValueSize& value) = 0;
    // Tables can be nested, so an implementation that tracks them needs a depth count, not a flag.
    virtual void EnterTable(const GrValueTable& value) = 0;
    virtual void VisitComparator(const GrValueComparator& value) = 0;
    virtual void VisitRect(const GrValueRect& value) = 0;
    virtual void VisitBuffer(const GrValueBuffer& value) = 0;
    virtual void VisitBool(const GrValueBool& value) = 0;
    virtual void VisitStringID(const GrValueStringID& value) = 0;
    virtual void VisitString(const GrValueString& value) = 0;
    virtual void VisitNumber(const GrValueNumber& value) = 0;
    virtual void VisitEmpty(const GrValueEmpty& value) = 0;
    // Comes after the calls of the inner value, and is the place to undo what EnterWithUnit set.
    virtual void LeaveWithUnit(const GrValueWithUnit& value) = 0;
    virtual void LeaveTable(const GrValueTable& value) = 0;
};

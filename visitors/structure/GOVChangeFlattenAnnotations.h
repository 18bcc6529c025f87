#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GMatrix;
class GOVisitorRegistration;
class GrRecordConfiguration;
template <class T>
class GRectBase;

// Draws the normal appearance of each selected annotation that prints and is not hidden into
// its page, as a form placed over the annotation's rectangle; the run list then removes every
// selected annotation. An appearance whose box has no width or height draws nothing: its
// annotation goes as one without an appearance.
class GOVChangeFlattenAnnotations : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4821;

    GOVChangeFlattenAnnotations();
    GOVChangeFlattenAnnotations(const GOVChangeFlattenAnnotations& other);
    ~GOVChangeFlattenAnnotations() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    // Select all, clear the last-added mark, drop the top, itself, then the annotation remover.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ConfigurationCreated() override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;

    // The placement of a form whose box (through its matrix) is the first rectangle over the
    // second, turned about the second's upper-left corner by the page rotation when the
    // annotation does not rotate; false for a box without width or height.
    static bool Placement(const GRectBase<double>& box, const GRectBase<double>& rect,
                          int32_t rotate, GMatrix& out);

    // Null until the report configuration is made.
    GrRecordConfiguration* GetFlattenedConfiguration() const { return mFlattened; }
    GrRecordConfiguration* GetNotPrintingConfiguration() const { return mNotPrinting; }
    GrRecordConfiguration* GetHiddenConfiguration() const { return mHidden; }
    GrRecordConfiguration* GetNoAppearanceConfiguration() const { return mNoAppearance; }

private:
    void Note(GrRecordConfiguration* configuration);
    // True when the appearance was drawn.
    bool Draw(GOAnnotation& annotation);

    GrRecordConfiguration* mFlattened;
    GrRecordConfiguration* mNotPrinting;
    GrRecordConfiguration* mHidden;
    GrRecordConfiguration* mNoAppearance;
};

void CreateChangeFlattenAnnotations(GOVisitorRegistration& registration);

#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvAnnotationTypeBoxes;

// The annotation-type check: one box per annotation type, together the bit set "Type".
class GMOvCheckAnnotationType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckAnnotationType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckAnnotationType() override;

    // Stores the bits of the checked boxes under "Type" and commits.
    void WriteAnnotationTypes();

private:
    std::unique_ptr<GMOvAnnotationTypeBoxes> mTypes;
};

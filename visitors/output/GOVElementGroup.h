#pragma once

#include <cstdint>

class GOObject;
class GrDefaultLogging;

// The element groups the press-parameter selects take as their Purpose: 0 every element, 1 text
// and paths, 2 images (image XObjects and inline images alike); any other group holds nothing.
bool GOVIsInElementGroup(const GOObject& object, int32_t group);

// Gives the visitor's own record the report value "ObjectType" of a group: "text or line art"
// for group 1, "image" for group 2, nothing for the others.
void GOVReportElementGroup(GrDefaultLogging& logging, int32_t group);

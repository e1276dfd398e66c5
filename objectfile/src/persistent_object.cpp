#include "objectfile/persistent_object.h"

namespace ObjectFile {

// Out of line, so that the class has one home for its virtual table.
CPersistentObject::~CPersistentObject() = default;

}  // namespace ObjectFile

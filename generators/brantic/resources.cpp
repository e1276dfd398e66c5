/*
 * Defines CResources' constructor and destructor, both defaulted.
 */
#include "brantic/resources.h"

CResources::CResources() = default;

CResources::~CResources() = default;

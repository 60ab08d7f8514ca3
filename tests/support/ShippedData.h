#pragma once

#include <string>

#include "support/TempDir.h"

namespace testsupport {

// Copies the repository's data files below `folder` (all of them when it is
// empty) into `into`, at the paths the client reads them by.
void CopyShippedData(const TempDir& into, const std::string& folder = {});

}  // namespace testsupport

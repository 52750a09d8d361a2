#pragma once

#include "logic/RunState.h"

#include <string>
#include <vector>

// The mock diagnosis: one text per memo line, composed from what the user did.
// Callers pass collection and size indexes of 0, 1 or 2 (the options dialog's
// choices); any other index adds no line for that choice. With indexes in range
// the result has 6 to 9 lines for any record. Reads the record only.
std::vector<std::string> BuildDiagnosis(const TRunState& state, const std::string& name, int age,
                                        int collectionIndex, int sizeIndex);

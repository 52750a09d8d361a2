#pragma once

#include "RunState.h"

#include <string>
#include <vector>

// The mock diagnosis: one text per memo line, composed from what the user did.
// Collection and size indexes are 0, 1 or 2 (the options dialog's choices).
// Reads the record only.
std::vector<std::string> BuildDiagnosis(const TRunState& state, const std::string& name, int age,
                                        int collectionIndex, int sizeIndex);

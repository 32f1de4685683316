#pragma once

#include "ExactResponse.h"

#include <string>
#include <vector>

namespace duoscope {

// A name and its value as a file records them: "R [Ω]", "100".
struct RecordField {
    std::string name;
    std::string value;
};

// What the program knows of the circuit between the output and the
// measured input: its exact response, for the dashed curve, and what it is,
// for the files. Both empty when it knows nothing (a real cable).
struct KnownCircuit {
    ExactResponse response;
    std::vector<RecordField> record;
};

} // namespace duoscope

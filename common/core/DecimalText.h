#pragma once

#include <string>

// `value` with `decimals` digits after a dot, in the C locale whatever the
// user's; nothing for NaN or infinity, and "0.000" rather than "-0.000".
void AppendFixed(std::string& out, double value, int decimals);

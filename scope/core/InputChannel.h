#pragma once

namespace duoscope {

// The input's channels as the instrument names them: R is the first sample
// of a frame (aqua), L the second (yellow).
enum class InputChannel { Right, Left };

} // namespace duoscope

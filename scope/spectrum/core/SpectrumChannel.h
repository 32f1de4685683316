#pragma once

namespace duoscope {

// The channel the spectrum's readings are of.
enum class SpectrumChannel { Left, Right };

} // namespace duoscope

#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace duoscope {

// Why no sound server answers, in Czech, while none does.
using ServerProblem = std::function<std::optional<QString>()>;

} // namespace duoscope

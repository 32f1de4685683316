#pragma once

#include "ScopeState.h"

#include <cstdint>
#include <string_view>

namespace duoscope {

// The two fields of the swept-output panel as the output fill sees them:
// `Edit106` ("od frekvence") and `Edit110` ("do frekvence").
class SweptFields {
public:
    enum class Field { From, To };

    virtual ~SweptFields() = default;
    // UTF-8; the view stays valid until the next call.
    virtual std::string_view text(Field field) = 0;
    virtual void setText(Field field, std::string_view text) = 0;
    // The field holds no whole number: the window shows the conversion error.
    virtual void reportNotInteger(Field field, std::string_view text) = 0;
};

// Each generator alone, for a bench that wires them to places of their own
// (the loopback's "generators"): as many samples as the buffer, each
// clipped on its own. The swept signal is the first; the second is silent
// then.
struct GeneratorParts {
    std::int16_t* first;
    std::int16_t* second;
};

// Fills one output buffer from the generator state. `buffer` has room for
// 44,100 bytes; `size` comes back as the bytes filled (44,100, or 10,000 for
// a swept buffer). False leaves the buffer unfilled: a swept field that is
// no whole number (reported through `fields` first), or an unknown mode.
// With `parts`, each generator's samples alone go there as well; the
// buffer is the same.
bool AudioOut1FillBuffer(ScopeState& s, std::int16_t* buffer, int& size, SweptFields& fields,
                         const GeneratorParts* parts = nullptr);

} // namespace duoscope

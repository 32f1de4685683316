/*
 * Reads the square wave's frequency from text and words the complaint about a bad one; both go
 * through the same range check, so they cannot disagree.
 */
#include "RingdownArguments.h"

#include "NumberText.h"

namespace duoscope {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

std::optional<double> ReadSquareHz(std::string_view text) {
    const auto hz = ParseFiniteNumber(text);
    return hz && *hz >= 1 && *hz <= 100 ? hz : std::nullopt;
}

std::string SquareHzProblem(std::string_view text) {
    if (ReadSquareHz(text))
        return {};
    return "--square: frekvence obdélníku je od 1 do 100 Hz, ne " + Quoted(text);
}

} // namespace duoscope

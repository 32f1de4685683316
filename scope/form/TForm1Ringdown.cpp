/*
 * Creates the ringdown window on first use and hands it the circuit source, whether that source
 * was set before the window existed or is replaced later. Output requests pass through here too:
 * takeOutput refuses a source while a different one holds the output.
 */
#include "TForm1.h"

#include "RingdownWindow.h"

namespace duoscope {

RingdownWindow* TForm1::ringdownWindow() {
    if (ringdownWindow_ == nullptr) {
        ringdownWindow_ = new RingdownWindow(*ringdownRun_, this);
        ringdownWindow_->setCircuitSource(circuitSource_);
    }
    return ringdownWindow_;
}

void TForm1::setCircuitSource(std::function<std::optional<Circuit>()> source) {
    circuitSource_ = std::move(source);
    if (ringdownWindow_ != nullptr)
        ringdownWindow_->setCircuitSource(circuitSource_);
}

void TForm1::ShowRingdownWindow() {
    RingdownWindow* window = ringdownWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

bool TForm1::takeOutput(OutputSource& source) {
    // The source that already holds the output may take it again.
    if (outputOwner_ != nullptr && outputOwner_ != &source)
        return false;
    return TakeOutput(source);
}

void TForm1::giveBackOutput(OutputSource& source) {
    GiveBackOutput(source);
}

} // namespace duoscope

#pragma once

#include "BenchSettings.h"
#include "ExactResponse.h"
#include "KnownCircuit.h"

#include <QObject>
#include <QPointer>

#include <array>

class LoopbackAudio;
class QAction;
class QMenu;
class QWidget;
class ScreenMenu;

namespace duoscope {

class CircuitDialog;

// Puts the settings into the loopback: the circuit, new ones starting at
// rest, and the noise in millivolts as the level readouts read it after
// start-up.
void ConnectBench(LoopbackAudio& cable, const BenchSettings& settings);

// The exact response of the circuit now connected, from the generator to
// L relative to R: the analog circuit's textbook formula, which the model
// follows to 20 kHz, not the model's own, with the delay of L; none while
// the generators are wired apart.
ExactResponse ExactResponseOf(const LoopbackAudio& cable);

// That response, and the circuit with its values and the noise as the
// response's files record them.
KnownCircuit KnownCircuitOf(const LoopbackAudio& cable);

// In loopback mode, "virtuální obvod" on the screen's menu: the circuits as
// checkable items, the generators wired apart beside them, and
// "parametry…" for the values of the one in use, the noise and the delay.
// Each circuit keeps the values it was last given.
class CircuitMenu final : public QObject {
    Q_OBJECT
public:
    CircuitMenu(ScreenMenu& screen, LoopbackAudio& cable, const BenchSettings& start,
                QWidget* window);

    const BenchSettings& settings() const { return settings_; }
    // Connects the settings (ConnectBench) and checks their circuit.
    void Apply(const BenchSettings& settings);

private:
    void Choose(CircuitKind kind);
    void ChooseGenerators();
    void OpenParameters();

    LoopbackAudio& cable_;
    QWidget* window_;
    BenchSettings settings_;
    std::array<CircuitValues, kCircuitKinds> values_{};
    std::array<QAction*, kCircuitKinds> items_{};
    QAction* generators_ = nullptr;
    QPointer<CircuitDialog> dialog_;
};

} // namespace duoscope

/*
 * Builds the menu that picks what the loopback cable simulates, and carries each choice to the
 * cable. Choosing a circuit, choosing the separate generators and accepting the parameters dialog
 * each end in Apply() with a full set of settings; it stores them, remembers the circuit's values,
 * checks the menu item and calls ConnectBench(). ExactResponseOf() and KnownCircuitOf() read the
 * other way, from the cable's present state and not from the menu's settings.
 */
#include "CircuitMenu.h"

#include "Amplitude.h"
#include "CircuitDialog.h"
#include "LoopbackAudio.h"
#include "ScreenMenu.h"
#include "Utf8.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <complex>
#include <cstdio>
#include <numbers>
#include <string>

namespace duoscope {

CircuitMenu::CircuitMenu(ScreenMenu& screen, LoopbackAudio& cable, const BenchSettings& start,
                         QWidget* window)
    : QObject(window), cable_(cable), window_(window) {
    // Defaults go in first, as Apply(start) below replaces only the entry of the circuit it starts
    // with.
    for (const CircuitInfo& info : CircuitTable())
        values_[static_cast<std::size_t>(info.kind)] = info.defaults;

    QMenu* menu = screen.addGroup()->addMenu(QStringLiteral("virtuální obvod"));
    menu->setObjectName(QStringLiteral("CircuitMenu"));
    // An action group is exclusive by default, so checking one item unchecks the others,
    // generators_ included.
    auto* group = new QActionGroup(menu);
    for (const CircuitInfo& info : CircuitTable()) {
        QAction* item = menu->addAction(Utf8(info.czechName));
        item->setObjectName(QStringLiteral("Circuit-") + Utf8(info.commandName));
        item->setCheckable(true);
        group->addAction(item);
        const CircuitKind kind = info.kind;
        // triggered comes from a user's choice and not from setChecked(), so Apply() can check an
        // item without ending up here again.
        connect(item, &QAction::triggered, this, [this, kind] { Choose(kind); });
        items_[static_cast<std::size_t>(kind)] = item;
    }
    generators_ = menu->addAction(Utf8(kGeneratorsCzechName));
    generators_->setObjectName(QStringLiteral("Circuit-") + Utf8(kGeneratorsName));
    generators_->setCheckable(true);
    group->addAction(generators_);
    connect(generators_, &QAction::triggered, this, &CircuitMenu::ChooseGenerators);
    menu->addSeparator();
    QAction* parameters = menu->addAction(QStringLiteral("parametry…"));
    parameters->setObjectName(QStringLiteral("CircuitParameters"));
    connect(parameters, &QAction::triggered, this, &CircuitMenu::OpenParameters);
    Apply(start);
}

void ConnectBench(LoopbackAudio& cable, const BenchSettings& settings) {
    // A changed noise leaves the circuit as it is, charged or not.
    if (!(cable.bench().model().circuit() == settings.circuit))
        cable.setCircuit(settings.circuit);
    if (cable.bench().wiring() != settings.wiring)
        cable.setWiring(settings.wiring);
    // Compared in frames, as the cable holds it: two delays that come to the same number of frames
    // change nothing.
    if (cable.bench().delayFrames() != DelayFrames(settings.delayMilliseconds))
        cable.setDelay(DelayFrames(settings.delayMilliseconds));
    // Set without a comparison, so every call emits benchChanged() at least once. The same
    // millivolts become different counts where the two channels' factors differ.
    cable.setNoise(CountsForMillivolts(settings.noiseMillivolts, kStartRightRmsFactor),
                   CountsForMillivolts(settings.noiseMillivolts, kStartLeftRmsFactor));
}

ExactResponse ExactResponseOf(const LoopbackAudio& cable) {
    // Wired apart, L does not answer R at all.
    if (cable.bench().wiring() == Wiring::Generators)
        return {};
    const double delay = cable.bench().delayFrames() / CircuitModel::kSampleRate;
    // Circuit and delay are captured by value, so the response stays as it was when the cable
    // changes later. The delay turns only the phase: 1 ms at 250 Hz gives −90°.
    return [circuit = cable.bench().model().circuit(), delay](double hz) {
        return AnalogResponse(circuit, hz) * std::polar(1.0, -2 * std::numbers::pi * hz * delay);
    };
}

KnownCircuit KnownCircuitOf(const LoopbackAudio& cable) {
    const Circuit& circuit = cable.bench().model().circuit();
    const CircuitInfo& info = InfoOf(circuit.kind);
    KnownCircuit known{ExactResponseOf(cable), {}};
    if (cable.bench().wiring() == Wiring::Generators) {
        known.record.push_back({"obvod", "generátory zvlášť"});
        return known;
    }
    known.record.push_back({"obvod", std::string(info.commandName)});
    for (const Part part : {Part::R, Part::L, Part::C})
        if (info.has[static_cast<std::size_t>(part)]) {
            char value[32];
            // Recorded in the unit without a prefix, to six significant digits: 330 nF becomes
            // 3.3e-07.
            std::snprintf(value, sizeof value, "%.6g", circuit.values[part]);
            known.record.push_back(
                {std::string(1, InfoOf(part).symbol) + " [" + std::string(InfoOf(part).unit) + "]",
                 value});
        }
    if (cable.bench().delayFrames() != 0)
        known.record.push_back(
            {"zpoždění L [vzorky]", std::to_string(cable.bench().delayFrames())});
    // The noise as the right readout reads it: the counts of one millivolt.
    char noise[32];
    std::snprintf(noise, sizeof noise, "%.6g",
                  cable.bench().rightNoise() / CountsForMillivolts(1.0, kStartRightRmsFactor));
    known.record.push_back({"šum [mV]", noise});
    return known;
}

void CircuitMenu::Apply(const BenchSettings& settings) {
    settings_ = settings;
    // Kept by kind, so that Choose() finds these values when the circuit is picked again.
    values_[static_cast<std::size_t>(settings.circuit.kind)] = settings.circuit.values;
    if (settings.wiring == Wiring::Generators)
        generators_->setChecked(true);
    else
        items_[static_cast<std::size_t>(settings.circuit.kind)]->setChecked(true);
    ConnectBench(cable_, settings);
}

void CircuitMenu::Choose(CircuitKind kind) {
    BenchSettings chosen = settings_;
    chosen.circuit = {kind, values_[static_cast<std::size_t>(kind)]};
    chosen.wiring = Wiring::Circuit;
    Apply(chosen);
}

void CircuitMenu::ChooseGenerators() {
    BenchSettings chosen = settings_;
    // The former circuit's values stay in values_; the noise and the delay carry over from
    // settings_.
    chosen.circuit = DefaultCircuit(CircuitKind::Wire);
    chosen.wiring = Wiring::Generators;
    Apply(chosen);
}

void CircuitMenu::OpenParameters() {
    // dialog_ is a QPointer, null again once WA_DeleteOnClose has destroyed the dialog. Until then
    // a second call brings the open one forward.
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    dialog_ = new CircuitDialog(settings_, window_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QDialog::accepted, this, [this] {
        if (dialog_)
            Apply(dialog_->settings());
    });
    // Returns at once, so the result arrives through the accepted signal.
    dialog_->open();
}

} // namespace duoscope

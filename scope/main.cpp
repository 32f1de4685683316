/*
 * Runs the program either as a measurement command that ends with an exit code or as the
 * instrument's window. Arguments are read and checked before QApplication exists, so a bad one
 * ends the program before any device is created. One pair of input and output is then chosen, a
 * simulated cable or the PulseAudio streams, and handed to whichever mode runs. Declaration order
 * matters: locals are destroyed in reverse, so the window and the guards go before the devices and
 * the mixer they use, and those before the application.
 */
#include "TForm1.h"

#include "CardCalibrations.h"
#include "CircuitMenu.h"
#include "Fonts.h"
#include "LedgerNotice.h"
#include "LoopbackAudio.h"
#include "MixerGuard.h"
#include "NoMixer.h"
#include "ProgramOptions.h"
#include "PulseBurstRecorder.h"
#include "PulseClient.h"
#include "PulseMixer.h"
#include "PulseRingPlayer.h"
#include "ResponseArguments.h"
#include "ResponseCommand.h"
#include "RingdownCommand.h"
#include "Screenshot.h"
#include "ServerNotice.h"
#include "ShutdownGuard.h"
#include "SpectrumCommand.h"
#include "StartOptions.h"
#include "WindowBorder.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

// Option values arrive as raw bytes; decodeName reads them as Qt reads file names, which suits the
// paths among them. It needs no application object, so it can be used this early.
QString Value(const CommandLine& line, const char* option) {
    return QFile::decodeName(line.value(option).c_str());
}

} // namespace

int main(int argc, char** argv) {
    // Every option is read and checked before anything exists.
    auto read = ReadProgramLine(duoscope::DuoscopeLine(), argc, argv);
    // The result holds either an exit code to end with at once or the parsed line.
    if (const int* code = std::get_if<int>(&read))
        return *code;
    const CommandLine& line = std::get<CommandLine>(read);
    const std::optional<BenchSettings> loopback = duoscope::LoopbackOf(line);
    // Read again as it is used: the check read it a moment ago.
    std::optional<duoscope::CardCalibration> classroom;
    // There are three outcomes: no value leaves classroom empty, a string is a problem to print,
    // and anything else is the calibration to use.
    if (const auto read = duoscope::CalibrationOf(line)) {
        if (const auto* problem = std::get_if<std::string>(&*read)) {
            std::fprintf(stderr, "duoscope: %s\n", problem->c_str());
            return duoscope::kCommandUsage;
        }
        classroom = std::get<duoscope::CardCalibration>(*read);
    }
    const bool measure = line.has("--frequency-response");
    std::optional<duoscope::ResponseCommand> command;
    std::optional<duoscope::RingdownCommand> ringdown;
    if (line.has("--ringdown")) {
        QString error;
        ringdown = duoscope::MakeRingdownCommand(Value(line, "--output"), Value(line, "--plot"),
                                                 Value(line, "--square"),
                                                 Value(line, "--amplitude"), &error);
        if (!ringdown) {
            std::fprintf(stderr, "duoscope: %s\n", error.toUtf8().constData());
            return duoscope::kCommandUsage;
        }
    }
    std::optional<duoscope::SpectrumCommand> spectrum;
    if (line.has("--spectrum")) {
        QString error;
        spectrum = duoscope::MakeSpectrumCommand(Value(line, "--spectrum"), Value(line, "--output"),
                                                 Value(line, "--harmonics"), Value(line, "--plot"),
                                                 &error);
        if (!spectrum) {
            std::fprintf(stderr, "duoscope: %s\n", error.toUtf8().constData());
            return duoscope::kCommandUsage;
        }
    }
    if (measure || ringdown || spectrum) {
        // Standard error carries the command's own lines only.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Debug, info and warning messages are dropped while a command runs. A start with the
            // window keeps Qt's own handler.
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "duoscope: %s\n", text.toUtf8().constData());
        });
    }
    if (measure) {
        QString error;
        command =
            duoscope::MakeResponseCommand(Value(line, "--frequency-response"),
                                          Value(line, "--output"), Value(line, "--plot"), &error);
        const duoscope::ResponseOptions options{
            line.value("--amplitude"),         line.value("--settle"),
            line.value("--periods"),           line.value("--reference"),
            line.value("--points-per-decade"), line.value("--step")};
        if (command) {
            // The default has to be in place first, because the call below receives the amplitude
            // along with the options.
            command->amplitudeMillivolts = duoscope::kDefaultAmplitudeMillivolts;
            error = QString::fromStdString(duoscope::ApplyResponseOptions(
                options, line.value("--frequency-response"), command->plan, command->settings,
                command->amplitudeMillivolts));
        }
        // Two failures meet here: no command was made, or one was made but an option was refused.
        // In both cases error holds the text to print.
        if (!command || !error.isEmpty()) {
            std::fprintf(stderr, "duoscope: %s\n", error.toUtf8().constData());
            return duoscope::kCommandUsage;
        }
    }

    // QApplication keeps referring to the argc and argv it was given, so this object is declared
    // first and outlives it.
    QtArguments arguments(argv[0], line);
    QApplication app(arguments.argc(), arguments.argv());
    SetUpApplication(app, "duoscope");
    QGuiApplication::setDesktopFileName(QStringLiteral(SOUNDLAB_DESKTOP_ID));

    std::shared_ptr<PulseClient> client;
    // client stays empty for the window and for a loopback. The commands then pass an empty
    // ServerProblem, as there is no server state to ask about.
    if ((command || ringdown || spectrum) && !loopback) {
        // The command waits for no server: it says itself that none answers.
        client = PulseClient::shared();
        client->leaveUnreachableToCaller();
    }
    std::unique_ptr<Mixer> mixer;
    // These plain pointers own nothing: mixer, cable, recorder and player hold the objects.
    // pulseMixer keeps the concrete type that LedgerNotice needs and is null with a loopback,
    // where that notice is not made.
    PulseMixer* pulseMixer = nullptr;
    std::unique_ptr<LoopbackAudio> cable;
    std::unique_ptr<PulseBurstRecorder> recorder;
    std::unique_ptr<PulseRingPlayer> player;
    BurstRecorder* input = nullptr;
    RingPlayer* out = nullptr;
    if (loopback) {
        // Nothing of it reaches the sound card: the levels stay as they are.
        mixer = std::make_unique<NoMixer>();
        cable = std::make_unique<LoopbackAudio>();
        duoscope::ConnectBench(*cable, *loopback);
        input = &cable->recorder();
        out = &cable->player();
    } else {
        auto pulse = std::make_unique<PulseMixer>();
        pulseMixer = pulse.get();
        mixer = std::move(pulse);
        recorder = std::make_unique<PulseBurstRecorder>();
        player = std::make_unique<PulseRingPlayer>();
        input = recorder.get();
        out = player.get();
    }

    // For a command: the classroom's file, else what is kept for the card
    // the streams reached, else the program's factors.
    const auto calibration = [&classroom, input, out] {
        // The body runs when the command asks, not here, so the device names are those of that
        // moment. classroom is captured by reference, which holds because the commands run inside
        // main.
        std::optional<duoscope::CardCalibration> card = classroom;
        if (!card)
            card = CardCalibrations::Kept(out->deviceName(), input->deviceName());
        return card ? duoscope::ReadoutCalibration(*card) : duoscope::Calibration{};
    };
    if (command) {
        command->calibration = calibration;
        duoscope::ServerProblem server;
        if (client)
            server = [client] { return client->serverProblem(); };
        // The shutdown callback refers to levels, so levels is declared first and destroyed last.
        // A signal during the measurement thus still finds it and can restore the mixer.
        MixerGuard levels(*mixer);
        ShutdownGuard guard([&] { levels.RestoreIfSaved(); });
        return duoscope::RunResponseCommand(*command, *input, *out, levels,
                                            cable ? duoscope::KnownCircuitOf(*cable)
                                                  : duoscope::KnownCircuit(),
                                            stderr, {}, server);
    }

    if (ringdown) {
        ringdown->calibration = calibration;
        duoscope::ServerProblem server;
        if (client)
            server = [client] { return client->serverProblem(); };
        MixerGuard levels(*mixer);
        ShutdownGuard guard([&] { levels.RestoreIfSaved(); });
        // A loopback knows its circuit, so the model's values go along with the measurement; for a
        // real input nothing is passed.
        return duoscope::RunRingdownCommand(
            *ringdown, *input, *out, levels,
            cable ? std::optional<Circuit>(cable->bench().model().circuit()) : std::nullopt, stderr,
            {}, server);
    }

    if (spectrum) {
        spectrum->calibration = calibration;
        // Nothing plays and no level changes: no mixer guard.
        duoscope::ServerProblem server;
        if (client)
            server = [client] { return client->serverProblem(); };
        return duoscope::RunSpectrumCommand(*spectrum, *input, *out, cable != nullptr, stderr,
                                            server);
    }

    // Declared before the guard whose callback captures it by reference, so the guard is destroyed
    // first. The pointer stays null until the constructor has returned, hence the callback's
    // check.
    std::unique_ptr<duoscope::TForm1> window;
    // The window sets the levels while it is built: a signal that comes then
    // must already be caught, and is handled once the event loop runs.
    ShutdownGuard guard([&] {
        if (window)
            window->RestoreMixerLevels();
    });
    window = std::make_unique<duoscope::TForm1>(*input, *out, *mixer);
    if (classroom)
        window->cardCalibrations().setFile(Value(line, "--calibration"), *classroom);
    if (cable) {
        window->OfferVirtualCircuits(*cable, *loopback);
    } else {
        // Over the screen's top grid line, clear of the bars.
        new ServerNotice(window.get(), 64, PulseClient::shared().get());
        // Below it, should both show at once.
        new LedgerNotice(window.get(), 120, *pulseMixer);
    }
    window->show();
    SetSingleLineBorder(*window);
    // GrabAndClose is handed this variable and its value is read after exec returns, so it has to
    // live in main.
    bool unsaved = false;
    if (line.has("--screenshot"))
        GrabAndClose(*window, Value(line, "--screenshot"), 1500, unsaved);
    const int code = QApplication::exec();
    // An exit code from the event loop wins: 3 stays 3, while 0 with an unsaved picture becomes 1.
    return code == 0 && unsaved ? 1 : code;
}

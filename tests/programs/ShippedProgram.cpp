/*
 * Runs a built program as a child process and lets a test watch and steer it through files in a
 * temporary folder. The constructor prepares the environment, which start() hands to the child.
 * From then on view() parses the inspector's "state" file afresh on each call, and command()
 * replaces the "command" file. The waits poll these files or the sound server and give up early
 * once the child has ended.
 */
#include "ShippedProgram.h"

#include "Pactl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

const char* Folder(const QString& name) {
    if (name == QLatin1String("duoscope"))
        return "scope";
    if (name == QLatin1String("ovtone30"))
        return "synth30";
    // Any name but the two above lands here, so an unknown one shows up only when start() fails.
    return "synth4";
}

// True when the sound server lists a playback or recording stream of the
// process.
bool ServerListsStreamOf(qint64 pid) {
    const QString id = QString::number(pid);
    for (const char* kind : {"sink-inputs", "source-outputs"}) {
        QByteArray json;
        // A failed query counts as no stream listed; waitForSoundStream() simply asks again.
        if (!Pactl({"-f", "json", "list", kind}, &json))
            continue;
        // Output that is not a JSON array yields an empty one, and the loop is skipped. The
        // process ID is a string in the properties, hence the comparison as text.
        for (const auto& entry : QJsonDocument::fromJson(json).array())
            if (entry.toObject()["properties"].toObject()["application.process.id"].toString() ==
                id)
                return true;
    }
    return false;
}

} // namespace

QString ShippedProgram::path(const QString& name) {
    return QStringLiteral(SOUNDLAB_BIN_DIR "/%1/%2").arg(QLatin1String(Folder(name)), name);
}

ShippedProgram::ShippedProgram(const QString& name)
    : env_(QProcessEnvironment::systemEnvironment()), program_(path(name)) {
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings the program keeps (a card's calibration, window sizes) go to
    // the test's folder, never the user's.
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env_.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(SOUNDLAB_INSPECTOR_PLUGIN_PATH));
    // What follows the colon reaches the plugin as its specification: the folder it shares with
    // view() and command().
    env_.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                QStringLiteral("window_inspector:") + dir_.path());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
}

ShippedProgram::~ShippedProgram() {
    // A test that fails midway leaves its program running; it has to be gone before dir_ is
    // removed.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

void ShippedProgram::setEnvironment(const QString& name, const QString& value) {
    // Replaces the constructor's defaults too, such as "offscreen" by "xcb", but has no effect on
    // a child already started.
    env_.insert(name, value);
}

void ShippedProgram::unsetEnvironment(const QString& name) {
    env_.remove(name);
}

void ShippedProgram::captureErrors() {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
}

QString ShippedProgram::errors() {
    // Each read empties the channel, so the bytes are gathered and every call returns all the text
    // so far.
    errors_ += process_.readAllStandardError();
    return QString::fromLocal8Bit(errors_);
}

bool ShippedProgram::start(const QStringList& args) {
    process_.setProcessEnvironment(env_);
    process_.start(program_, args);
    return process_.waitForStarted(10000);
}

bool ShippedProgram::madeApplication() const {
    return QFile::exists(dir_.filePath(QStringLiteral("state")));
}

ShippedProgram::View ShippedProgram::view() const {
    View v;
    QFile file(dir_.filePath(QStringLiteral("state")));
    // Until the inspector has written, the view keeps its defaults, with hasWindow false.
    if (!file.open(QIODevice::ReadOnly))
        return v;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("window "))) {
            v.hasWindow = true;
            for (const QString& field : line.split(QLatin1Char(' '))) {
                const QString value = field.section(QLatin1Char('='), 1);
                if (field.startsWith(QLatin1String("maximized=")))
                    v.maximized = value == QLatin1String("1");
                else if (field.startsWith(QLatin1String("geometry=")))
                    v.geometry = value;
                else if (field.startsWith(QLatin1String("screen=")))
                    v.screen = value;
                else if (field.startsWith(QLatin1String("icon=")))
                    v.icon = value.toInt();
            }
        } else if (line.startsWith(QLatin1String("text "))) {
            const QString rest = line.mid(5);
            // Only the first "=" separates: "text Edit1= 298mV" gives "Edit1" and " 298mV",
            // leading space included.
            v.texts.insert(rest.section(QLatin1Char('='), 0, 0), rest.section(QLatin1Char('='), 1));
        } else if (line.startsWith(QLatin1String("label "))) {
            const QString rest = line.mid(6);
            v.labels.insert(rest.section(QLatin1Char('='), 0, 0),
                            rest.section(QLatin1Char('='), 1));
        } else if (line.startsWith(QLatin1String("box "))) {
            v.boxes << line.mid(4);
        }
    }
    return v;
}

bool ShippedProgram::waitForView(const std::function<bool(const View&)>& done, int ms) {
    // The state file outlives the child, so after an early end the last view written still
    // decides.
    return QTest::qWaitFor([&] { return done(view()) || process_.state() == QProcess::NotRunning; },
                           ms) &&
           done(view());
}

bool ShippedProgram::waitForSoundStream(int ms) {
    return QTest::qWaitFor(
               [&] {
                   return process_.state() == QProcess::NotRunning ||
                          ServerListsStreamOf(process_.processId());
               },
               ms) &&
           process_.state() != QProcess::NotRunning;
}

void ShippedProgram::command(const char* what) {
    // Written whole or not at all: the inspector may look at any moment.
    QSaveFile file(dir_.filePath(QStringLiteral("command")));
    // Without commit() the temporary file is dropped and an earlier command stays in place.
    if (file.open(QIODevice::WriteOnly) && file.write(what) >= 0)
        file.commit();
}

bool ShippedProgram::waitForFinished(int ms) {
    return process_.waitForFinished(ms);
}

void ShippedProgram::signal(int sig) {
    ::kill(static_cast<pid_t>(process_.processId()), sig);
}

#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// One of the built programs started as a child process, offscreen, with the
// window inspector plugin loaded into it: what its windows show is read from
// the inspector's state file, and the window is closed or a message box
// answered through the inspector's command file.
class ShippedProgram {
public:
    // What the inspector last wrote.
    struct View {
        bool hasWindow = false;
        bool maximized = false;
        QString geometry; // "x,y,w,h", the frame's
        QString screen;   // "w,h", what windows may take of it
        int icon = 0;     // the window icon's largest size, 0 for none
        QMap<QString, QString> texts;
        QMap<QString, QString> labels;
        QStringList boxes;
    };

    // `name` is duoscope, ovtone30 or ovtone4.
    explicit ShippedProgram(const QString& name);
    ~ShippedProgram();
    // Where the built program is.
    static QString path(const QString& name);

    void setWorkingDirectory(const QString& dir) { process_.setWorkingDirectory(dir); }
    void setEnvironment(const QString& name, const QString& value);
    void unsetEnvironment(const QString& name);
    // Keeps what the program writes on standard error, for errors(), instead
    // of passing it on.
    void captureErrors();
    QString errors();
    bool start(const QStringList& args = {});

    View view() const;
    // Whether the program has made its application object: the inspector
    // is loaded with it.
    bool madeApplication() const;
    // Waits (up to `ms`) until `done` holds for the view.
    bool waitForView(const std::function<bool(const View&)>& done, int ms = 30000);
    // Waits (up to `ms`) until the sound server lists a stream of the
    // program's: its connection to the server is then ready.
    bool waitForSoundStream(int ms = 30000);
    void command(const char* what);
    bool waitForFinished(int ms = 30000);
    void signal(int sig);
    QProcess& process() { return process_; }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QProcessEnvironment env_;
    QString program_;
    QByteArray errors_;
};

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QLineEdit;

// A readout box whose text changes with every frame, as a screen reader
// hears it: by its name and the text it held when last told ("napětí
// kanálu R: 299mV"), told again at most once every `quietMs` and only when
// that text changed; never each frame. Its accessible interface (see
// AccessibleInterfaces.h) offers no text of its own, so the box's frame by
// frame text events reach no screen reader.
class LiveReadout final : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuietMs = 5000;

    // The readout of `box`, or none.
    static const LiveReadout* Of(const QLineEdit& box);
    QString shownText() const { return shown_; }
    // How many times a screen reader was told a new text.
    int told() const { return told_count_; }

private:
    friend void QuietLiveReadout(QLineEdit& box, int quietMs);
    LiveReadout(QLineEdit& box, int quietMs);
    void changed();
    void tell();

    QLineEdit& box_;
    const int quietMs_;
    QString shown_;
    QElapsedTimer told_;
    int told_count_ = 0;
    QTimer later_;
};

// Makes `box` such a readout; once, after it is made.
void QuietLiveReadout(QLineEdit& box, int quietMs = LiveReadout::kQuietMs);

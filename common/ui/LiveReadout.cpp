/*
 * Limits how often a changing text box is reported to a screen reader. Each change reaches
 * changed(), which calls tell() at once if the quiet time has passed and otherwise starts a timer
 * for the rest of it. The object is a child of its box, and Of() finds it there by name.
 */
#include "LiveReadout.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

const QString kName = QStringLiteral("LiveReadout");

} // namespace

const LiveReadout* LiveReadout::Of(const QLineEdit& box) {
    return box.findChild<LiveReadout*>(kName, Qt::FindDirectChildrenOnly);
}

LiveReadout::LiveReadout(QLineEdit& box, int quietMs)
    : QObject(&box), box_(box), quietMs_(quietMs), shown_(box.text()) {
    setObjectName(kName);
    later_.setSingleShot(true);
    connect(&later_, &QTimer::timeout, this, &LiveReadout::tell);
    connect(&box, &QLineEdit::textChanged, this, &LiveReadout::changed);
}

void LiveReadout::changed() {
    if (later_.isActive())
        return;
    // With a quiet time of 5000 ms and the last telling 1200 ms ago, the timer runs for 3800 ms;
    // changes meanwhile add nothing, as tell() reads the newest text.
    if (!told_.isValid() || told_.elapsed() >= quietMs_)
        tell();
    else
        later_.start(static_cast<int>(quietMs_ - told_.elapsed()));
}

void LiveReadout::tell() {
    // The text may have returned to the one last told while the timer ran.
    if (box_.text() == shown_)
        return;
    shown_ = box_.text();
    told_.restart();
    ++told_count_;
    QAccessibleEvent event(&box_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void QuietLiveReadout(QLineEdit& box, int quietMs) {
    if (LiveReadout::Of(box) != nullptr)
        return;
    new LiveReadout(box, quietMs);
    // An interface made before takes the readout's place.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&box))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

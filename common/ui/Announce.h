#pragma once

class QString;
class QWidget;

// Tells a screen reader `text` once, as a notification of the window that
// `from` is in: the focus stays where it is and nothing is shown. Orca 43
// speaks a notification that appears (Qt 6.4 has no announcement of its
// own); a window's status texts, results and errors say their changes so.
void Announce(QWidget& from, const QString& text);

// What `window`'s notification said last, and how many times it spoke:
// what a screen reader was told.
QString LastAnnouncement(const QWidget& window);
int AnnouncementCount(const QWidget& window);

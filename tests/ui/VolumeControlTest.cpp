/*
 * Calls OpenVolumeControl while pavucontrol cannot be found and checks that the user is told once
 * in a message box and once on standard error.
 */
#include "VolumeControl.h"
#include "ModalBoxWatcher.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

TEST(VolumeControl, AMissingOneIsToldOnceInACzechBoxAndOnStandardError) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray path = qgetenv("PATH");
    // An empty directory as the whole PATH hides pavucontrol even where it is installed. The old
    // value returns right after the call, before any check can end the test early.
    qputenv("PATH", empty.path().toLocal8Bit());
    // The name becomes the prefix of the program's line, by which the filter below finds it.
    QCoreApplication::setApplicationName(QStringLiteral("ovtone4"));
    ModalBoxWatcher watcher;
    testing::internal::CaptureStderr();
    OpenVolumeControl(nullptr, "ctmix32.exe");
    const std::string errors = testing::internal::GetCapturedStderr();
    qputenv("PATH", path);

    // Qt's own warnings may be there too; the program's lines start with its name.
    std::vector<std::string> ours;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("ovtone4: "))
            ours.push_back(line);
    EXPECT_EQ(ours, std::vector<std::string>{"ovtone4: the volume control pavucontrol is not "
                                             "installed or cannot start (Debian package "
                                             "pavucontrol)"})
        << errors;
    // Fatal, because the next line takes the first box.
    ASSERT_EQ(watcher.seen().size(), 1u);
    const auto& box = watcher.seen()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Mixážní pult"));
    EXPECT_EQ(box.text,
              QStringLiteral("Mixážní pult nelze otevřít: program pavucontrol není nainstalován."));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
}

// Every file the windows save, on a disk that fails at any one call of the
// writing or runs full, and where something else already bears the name:
// the screen's picture, the record as WAV and CSV, the response's table
// and its plot as PNG and SVG, the XY figure as PNG and SVG.
#include "FaultyFileCalls.h"
#include "ModalBoxWatcher.h"
#include "PlantedNames.h"
#include "ResponseWindow.h"
#include "ScopeFormFixture.h"
#include "Signals.h"
#include "SmallTmpfs.h"
#include "XyWindow.h"

#include <QTemporaryDir>

#include <functional>

namespace {

using planted::Kind;

struct FileType {
    const char* name;
    const char* file;
    // Saves through `calls` as the window's command does.
    std::function<bool(duoscope::TForm1&, const QString&, FileCalls&)> save;
};

const FileType kTypes[] = {
    {"picture", "obrazovka.png",
     [](duoscope::TForm1& f, const QString& p, FileCalls& c) { return f.SavePicture(p, c); }},
    {"record as WAV", "blok.wav",
     [](duoscope::TForm1& f, const QString& p, FileCalls& c) { return f.SaveRecord(p, c); }},
    {"record as CSV", "blok.csv",
     [](duoscope::TForm1& f, const QString& p, FileCalls& c) { return f.SaveRecord(p, c); }},
    {"table", "charakteristika.csv",
     [](duoscope::TForm1& f, const QString& p, FileCalls& c) {
         return f.responseWindow()->saveTable(p, c);
     }},
    {"plot as PNG", "graf.png",
     [](duoscope::TForm1& f, const QString& p, FileCalls& c) {
         return f.responseWindow()->savePlot(p, c);
     }},
    {"plot as SVG", "graf.svg",
     [](duoscope::TForm1& f, const QString& p, FileCalls& c) {
         return f.responseWindow()->savePlot(p, c);
     }},
    {"XY figure as PNG", "obrazec.png",
     [](duoscope::TForm1& f, const QString& p, FileCalls& c) {
         return f.xyWindow()->savePicture(p, c);
     }},
    {"XY figure as SVG", "obrazec.svg",
     [](duoscope::TForm1& f, const QString& p, FileCalls& c) {
         return f.xyWindow()->savePicture(p, c);
     }},
};

const QByteArray kOld = "old contents";

class SaveFailures : public ScopeFormFixture {
protected:
    void SetUp() override {
        ScopeFormFixture::SetUp();
        // A block for the record.
        const auto block = testsignals::Stereo(testsignals::Sine(300, 5000, 8000),
                                               testsignals::Sine(1000, 3000, 8000));
        recorder.deliver(block);
        recorder.deliver(block);
        form->MyIdleEvent();
    }

    // Saves, answering the box; what the box said, empty when none came.
    QString Save(const FileType& type, const QString& path, FileCalls& calls, bool* saved) {
        ModalBoxWatcher boxes;
        *saved = type.save(*form, path, calls);
        EXPECT_LE(boxes.seen().size(), 1u);
        return boxes.seen().empty() ? QString() : boxes.seen()[0].text;
    }

    static QString Said(const QString& path, const char* reason) {
        return QStringLiteral("Soubor %1 nelze zapsat: %2.").arg(path, QString::fromUtf8(reason));
    }
};

// Each call of the writing fails in turn with the disk full: no file type
// loses the old file or leaves a new one behind, and the box says why.
TEST_F(SaveFailures, AFullDiskAtAnyCallKeepsTheOldFile) {
    for (const FileType& type : kTypes) {
        FaultyFileCalls good;
        {
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromLatin1(type.file));
            ASSERT_TRUE(planted::Plant(Kind::File, path));
            bool saved = false;
            EXPECT_EQ(Save(type, path, good, &saved), QString()) << type.name;
            EXPECT_TRUE(saved) << type.name;
            EXPECT_NE(planted::Read(path), kOld) << type.name;
        }
        ASSERT_EQ(good.log, (std::vector<std::string>{"lstat", "open", "fchmod", "write", "fsync",
                                                      "close", "rename"}))
            << type.name;
        for (std::size_t n = 0; n < good.log.size(); ++n) {
            SCOPED_TRACE(std::string(type.name) + ", " + good.log[n]);
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromLatin1(type.file));
            ASSERT_TRUE(planted::Plant(Kind::File, path));
            FaultyFileCalls calls;
            calls.failAt = n;
            calls.error = ENOSPC;
            bool saved = true;
            EXPECT_EQ(Save(type, path, calls, &saved), Said(path, "na disku není místo"));
            EXPECT_FALSE(saved);
            EXPECT_EQ(planted::Read(path), kOld);
            EXPECT_EQ(planted::Entries(dir.path()), QStringList{QString::fromLatin1(type.file)});
        }
    }
}

TEST_F(SaveFailures, ARealFullDiskKeepsTheOldFile) {
    SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    for (const FileType& type : kTypes) {
        SCOPED_TRACE(type.name);
        const QString path = disk.filePath(QString::fromLatin1(type.file));
        ASSERT_TRUE(planted::Plant(Kind::File, path));
        disk.fill();
        const QStringList before = planted::Entries(disk.path());
        bool saved = true;
        EXPECT_EQ(Save(type, path, SystemFileCalls(), &saved), Said(path, "na disku není místo"));
        EXPECT_FALSE(saved);
        EXPECT_EQ(planted::Read(path), kOld);
        EXPECT_EQ(planted::Entries(disk.path()), before);
        QFile::remove(disk.filePath(QStringLiteral("filler")));
        QFile::remove(path);
    }
}

// A link under the name is replaced and what it leads to is left alone;
// what is no file is refused and stays.
TEST_F(SaveFailures, WhatBearsTheNameIsReplacedOrRefused) {
    const struct {
        const char* name;
        Kind kind;
        const char* reason; // nullptr: saved
    } cases[] = {
        {"a link", Kind::Link, nullptr},
        {"a dangling link", Kind::DanglingLink, nullptr},
        {"a folder", Kind::Folder, "je to složka"},
        {"a pipe", Kind::Fifo, "je to roura (FIFO), ne soubor"},
        {"a device", Kind::Device, "je to zařízení, ne soubor"},
    };
    for (const FileType& type : kTypes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(type.name) + " over " + c.name);
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromLatin1(type.file));
            const QString victim = dir.filePath(QStringLiteral("victim.txt"));
            if (!planted::Plant(c.kind, path, victim)) {
                EXPECT_EQ(c.kind, Kind::Device);
                continue; // a device node needs root
            }
            const QString was = planted::TypeAt(path);
            bool saved = false;
            const QString box = Save(type, path, SystemFileCalls(), &saved);
            if (c.reason == nullptr) {
                EXPECT_EQ(box, QString());
                EXPECT_TRUE(saved);
                EXPECT_EQ(planted::TypeAt(path), QStringLiteral("file"));
                if (c.kind == Kind::Link) {
                    EXPECT_EQ(planted::Read(victim), QByteArray("precious"));
                } else {
                    EXPECT_EQ(planted::TypeAt(victim), QStringLiteral("nothing"));
                }
            } else {
                EXPECT_EQ(box, Said(path, c.reason));
                EXPECT_FALSE(saved);
                EXPECT_EQ(planted::TypeAt(path), was);
                EXPECT_EQ(planted::Entries(dir.path()),
                          QStringList{QString::fromLatin1(type.file)});
            }
        }
    }
}

} // namespace

#pragma once

#include <QString>
#include <QTemporaryDir>

// A tmpfs of a few KiB mounted on a temporary folder, for a disk that runs
// full: only where the tests may mount (root, or CAP_SYS_ADMIN); mounted()
// says. Unmounted when it goes.
class SmallTmpfs {
public:
    explicit SmallTmpfs(int kib = 16);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Takes what space is left, so that the next write finds the disk full.
    void fill();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

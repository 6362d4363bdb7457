// A large file made of holes, for digests that last: no room on disk, and
// in memory where there is a memory-backed folder, so that reading it fills
// no cache. Its folder goes with the returned object.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

struct SparseFile {
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
};

inline SparseFile MakeSparseFile(const QString& name, qint64 size) {
    const QString shm = QStringLiteral("/dev/shm");
    SparseFile f;
    f.dir = std::make_unique<QTemporaryDir>(QDir(shm).exists() ? shm + QStringLiteral("/bw-gui-XXXXXX") : QString());
    if (!f.dir->isValid()) return f;
    const QString path = f.dir->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.resize(size)) f.path = path;
    return f;
}

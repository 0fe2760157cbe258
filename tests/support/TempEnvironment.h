#pragma once

#include "core/Settings.h"

#include <QString>
#include <QTemporaryDir>

// A private Documents, Desktop and application folder in a temporary folder, in force for the
// fixture's lifetime, with fresh settings. Everything is put back on destruction, and the
// user's real folders are never touched. A test that leaves the program's connection inside a
// transaction fails when the environment goes.
class TempEnvironment
{
public:
    TempEnvironment();
    ~TempEnvironment();
    TempEnvironment(const TempEnvironment &) = delete;
    TempEnvironment &operator=(const TempEnvironment &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString documents() const;
    QString desktop() const;
    QString appFolder() const;
    // The application folder as the source tree holds it (resources/), for tests that read
    // the files the program ships; the environment does not change it.
    static QString shippedFolder();

    // Creates `relativePath` below the root (folders on the way included) and returns its path.
    QString makeFolder(const QString &relativePath) const;
    // Writes `contents` to `relativePath` below the root, creating its folders.
    QString makeFile(const QString &relativePath, const QByteArray &contents = {}) const;

private:
    QTemporaryDir m_dir;
    Settings m_savedSettings;
};

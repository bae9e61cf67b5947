#pragma once

// A working folder that no longer exists: the test runs inside a folder that
// was removed after the process entered it, as a program started from a
// folder the user deleted since.
#include <QDir>
#include <QString>
#include <QTemporaryDir>

/// Enters a new folder and removes it; the destructor goes back to the
/// folder the test was in. `bien()` says whether both steps worked.
class CarpetaBorrada
{
public:
    CarpetaBorrada()
        : antes(QDir::currentPath())
    {
        const QString sub = dir.filePath(QStringLiteral("sub"));
        hecho = dir.isValid() && QDir().mkdir(sub) && QDir::setCurrent(sub) && QDir().rmdir(sub);
    }
    ~CarpetaBorrada() { QDir::setCurrent(antes); }
    CarpetaBorrada(const CarpetaBorrada&) = delete;
    CarpetaBorrada& operator=(const CarpetaBorrada&) = delete;

    bool bien() const { return hecho; }

private:
    QTemporaryDir dir;
    QString antes;
    bool hecho = false;
};

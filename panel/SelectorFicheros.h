#pragma once

#include <QString>

#include <optional>

class QWidget;

/// The open and save file dialogs of the program-file windows and of the
/// memory window. The program-file dialogs offer the executable program
/// files (*.EJC and *.ejc alike) first and every file second; all start
/// in a given folder and give the chosen file's full path, or no value when
/// the user cancels. Tests give their own.
class SelectorFicheros
{
public:
    virtual ~SelectorFicheros() = default;

    /// The filter of both dialogs.
    static QString filtroEjecutables();

    /// Asks for an existing file to open.
    virtual std::optional<QString> abre(QWidget* padre, const QString& titulo, const QString& carpeta) = 0;
    /// Asks for a file to save into.
    virtual std::optional<QString> guarda(QWidget* padre, const QString& titulo, const QString& carpeta) = 0;

    /// The filter of the memory-image dialogs: memory images (*.MDB and
    /// *.mdb alike) first, every file second.
    static QString filtroImagenes();
    /// Asks for a memory image to load; a selector without one answers Cancel.
    virtual std::optional<QString> abreImagen(QWidget*, const QString&, const QString&) { return std::nullopt; }
    /// Asks for a memory image to save into; a selector without one answers Cancel.
    virtual std::optional<QString> guardaImagen(QWidget*, const QString&, const QString&) { return std::nullopt; }
};

/// The platform's file dialogs.
class SelectorFicherosQt : public SelectorFicheros
{
public:
    std::optional<QString> abre(QWidget* padre, const QString& titulo, const QString& carpeta) override;
    std::optional<QString> guarda(QWidget* padre, const QString& titulo, const QString& carpeta) override;
    std::optional<QString> abreImagen(QWidget* padre, const QString& titulo, const QString& carpeta) override;
    std::optional<QString> guardaImagen(QWidget* padre, const QString& titulo, const QString& carpeta) override;
};

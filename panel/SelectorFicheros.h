#pragma once

#include <QString>

#include <optional>

class QWidget;

/// The open and save file dialogs of the program-file windows. Both offer
/// the executable program files (*.EJC and *.ejc alike) first and every
/// file second, start in a given folder and give the chosen file's full
/// path, or no value when the user cancels. Tests give their own.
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
};

/// The platform's file dialogs.
class SelectorFicherosQt : public SelectorFicheros
{
public:
    std::optional<QString> abre(QWidget* padre, const QString& titulo, const QString& carpeta) override;
    std::optional<QString> guarda(QWidget* padre, const QString& titulo, const QString& carpeta) override;
};

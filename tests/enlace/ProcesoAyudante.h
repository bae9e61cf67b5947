#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

/// A helper program run by a test: lines go to its standard input, and its
/// standard output is read a line at a time, waiting for each as long as it
/// takes (with a generous cap so that a broken test ends).
class ProcesoAyudante
{
public:
    /// Starts `programa` with `argumentos`; `entorno` adds variables
    /// ("NAME=VALUE") and takes them away (a bare "NAME").
    ProcesoAyudante(const QString& programa, const QStringList& argumentos,
                    const QStringList& entorno = {});
    ~ProcesoAyudante();

    /// The next output line, without its end; a null text when the program
    /// ended or nothing came within the cap.
    QByteArray linea();
    /// Sends one line to the program.
    void envia(const QByteArray& linea);
    /// Closes its input and waits for it to end; returns its exit code.
    int termina();
    /// Kills it at once and waits for it to end.
    void mata();
    /// The process.
    QProcess& proceso() { return p; }

    /// A text as the helper writes it: percent-encoded UTF-8.
    static QByteArray codifica(const QString& texto);
    /// The text of a percent-encoded line part.
    static QString decodifica(const QByteArray& bytes);
    /// The line a linked helper client writes for each value of the item:
    /// "D " and the value, encoded.
    static QByteArray lineaDato(const QString& texto);

private:
    QProcess p;
    QByteArray pendiente;
};

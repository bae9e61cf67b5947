#pragma once

#include "platform/ColeccionVB.h"
#include "platform/MotorPcre.h"

#include <QString>
#include <QStringView>

#include <functional>

class SujetoVB;

/// The VBScript regular-expression object over PCRE2 (MotorPcre): a pattern
/// in VBScript syntax (see TraductorPatronVB for how it is read), the
/// ignore-case and global options, and a search that returns the matches.
/// As in VBScript, after an empty match the next search starts one character
/// on, and each search starts where the previous match ended. Nothing here
/// throws or crashes on a bad pattern or a text the engine gives up on: the
/// failure comes back as a message. One object serves one thread at a time
/// (its first search compiles the pattern).
class ExpresionVB
{
public:
    /// An empty pattern, case-sensitive, global.
    ExpresionVB();
    /// A pattern with its options set at once.
    explicit ExpresionVB(const QString& patron, bool ignoraMayusculas = false, bool global = true);

    /// The pattern as written, in VBScript syntax.
    QString Pattern() const { return patron; }
    /// Sets the pattern; a bad one is reported by valida() and Execute().
    void setPattern(const QString& patron);
    /// True when letter case is ignored.
    bool IgnoreCase() const { return ignoraMayusculas; }
    /// Sets whether letter case is ignored.
    void setIgnoreCase(bool valor);
    /// True when a search returns every match, false for the first only.
    bool Global() const { return global; }
    /// Sets whether a search returns every match.
    void setGlobal(bool valor) { global = valor; }

    /// The matches of the pattern in texto (all, or the first when Global is
    /// false). A bad pattern or an engine failure gives a collection with
    /// error() set.
    ColeccionVB Execute(const QString& texto) const;

    /// Walks the matches of the pattern in texto as Execute finds them,
    /// calling visita(firstIndex, length) for each, without building texts.
    /// Returns "" or the failure message; matches before a failure are
    /// visited.
    QString recorre(QStringView texto, const std::function<void(qint32, qint32)>& visita) const;
    /// The same over a text checked once for many searches.
    QString recorre(const SujetoVB& texto, const std::function<void(qint32, qint32)>& visita) const;

    /// "" when the pattern is usable, else the reason it is not.
    QString valida() const;
    /// The pattern as handed to PCRE2 ("" when it could not be translated).
    QString patronTraducido() const { return traducido; }
    /// The compiled pattern with the case option (compiled at the first use,
    /// so that setting the pattern and then the case compiles once); shared
    /// by copies, such as the lexer's searches.
    const MotorPcre& motor() const;

private:
    void prepara();

    QString patron;
    bool ignoraMayusculas = false;
    bool global = true;
    QString traducido;
    QString errorTraduccion;
    mutable MotorPcre compilado;
    mutable bool hayCompilado = false;
};

#pragma once

#include <QString>
#include <QStringView>

#include <memory>

/// A pattern in PCRE2 syntax compiled for UTF-16 text, JIT-compiled where the
/// library can. A search builds no match object: the match data and the JIT
/// stack are kept per thread and used again by every search, so a long run of
/// searches (a lexer's scan) allocates nothing per match. Copies share the
/// compiled pattern, which is never changed after it is built.
class MotorPcre
{
public:
    /// No pattern: valido() is false.
    MotorPcre() = default;
    /// Compiles patron (PCRE2 syntax, as TraductorPatronVB writes it) as
    /// UTF-16 with ASCII classes, ignoring letter case when asked.
    MotorPcre(const QString& patron, bool ignoraMayusculas);

    /// True when the pattern compiled.
    bool valido() const { return compilado != nullptr; }
    /// Why the pattern was refused ("" when it compiled).
    QString error() const { return textoError; }

    /// Searches sujeto from the offset desde for the leftmost match. sujeto
    /// must be valid UTF-16 (SujetoVB makes it so): it is not checked again.
    /// Returns 1 and sets inicio and fin (offsets, fin one past the last code
    /// unit) for a match, 0 when there is none, or the engine's negative
    /// error code when it gave up (see razonFallo).
    int busca(QStringView sujeto, qsizetype desde, qsizetype& inicio, qsizetype& fin) const;

    /// The reason, for a message, of the engine's error code: what limit the
    /// search ran into.
    static QString razonFallo(int codigo);

private:
    struct Compilado;
    std::shared_ptr<const Compilado> compilado;
    QString textoError;
};

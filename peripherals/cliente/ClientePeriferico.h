#pragma once

#include "platform/CerrojoArchivo.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class ClienteEnlace;
class ElectorEdicion;
class PuertoPeriferico;
class RegistroTitulos;
class ServicioDialogos;

/// The link client every peripheral program shares: at start it finds the
/// running main program, picks the edition to talk to, names its own
/// window so that no other running copy of the program has the same name,
/// and links to the main program's item "inOut". Then it reads each value
/// of the item: a read request for its name is answered by poking the
/// port's value back; a write for its name goes to the port.
///
/// When the link ends (the main program closed) nothing can reach the
/// peripheral any more: it gives up its name at once, so that a main program
/// started later cannot find it and connect a port to it, tells the user
/// that the main program has closed (`muestraFinal`: on standard error, and
/// in a box unless nobody sees the screen), and asks its program to end
/// (`enlaceCerrado`).
class ClientePeriferico : public QObject
{
    Q_OBJECT

public:
    /// What tells one peripheral program from another.
    struct Opciones {
        /// The program's title and the design caption of its window.
        QString tituloAplicacion;
        /// The editions of the main program looked for, in order; the
        /// chooser comes up when two are given and both run.
        QStringList ediciones {QStringLiteral("Vescora"), QStringLiteral("Vescora Orvane")};
        /// Empty the item's copy after a write has been handled.
        bool vaciaTrasEscritura = false;
    };

    /// How the start-up ended.
    enum class Resultado {
        Enlazado,    ///< named and linked; the program goes on
        SinPrograma, ///< no edition runs; the user has been told; the program ends
        Cancelado,   ///< the user cancelled the chooser; the program ends
        SinEnlace,   ///< the edition found did not answer the link; told; the program ends
    };

    /// Look-ups made for one title before it counts as absent.
    static constexpr int intentosBusqueda = 500;
    static const QString tema;   ///< "Form1"
    static const QString item;   ///< "inOut"

    ClientePeriferico(Opciones opciones, RegistroTitulos& registro, ServicioDialogos& dialogos,
                      ElectorEdicion& elector, PuertoPeriferico& puerto, QObject* padre = nullptr);
    ~ClientePeriferico() override;

    /// Start-up: finds the main program, chooses the edition, names the
    /// window and opens the link. Called once, before the window shows.
    Resultado enlazaPeriferico();

    /// Reads one text of the item and acts on it. `texto` may be emptied
    /// (programs that empty the item after a write).
    void procesaTrama(QString& texto);

    /// Sets the client's copy of the item; its change handler runs at once.
    void fijaInOut(const QString& texto);

    /// The window caption, which is the link name.
    const QString& caption() const { return textoCaption; }
    /// The program's title, numbered for further copies.
    const QString& tituloAplicacion() const { return textoTitulo; }
    /// The client's copy of the item.
    const QString& inOut() const { return textoInOut; }
    /// The edition linked to ("Vescora" or "Vescora Orvane").
    const QString& nombreEdicion() const { return edicion; }
    /// Whether the link is open.
    bool enlazado() const;

Q_SIGNALS:
    /// The window caption changed.
    void captionCambiado(const QString& caption);
    /// The copy of the item changed.
    void inOutCambiado(const QString& texto);
    /// The link ended (the main program went away); the name is given up
    /// and the user has been told. The program ends.
    void enlaceCerrado();

private:
    bool busca(const QString& titulo);
    void alCerrarseEnlace();
    bool eligeEdicion(Resultado& fin);

    Opciones opciones;
    RegistroTitulos& registro;
    ServicioDialogos& dialogos;
    ElectorEdicion& elector;
    PuertoPeriferico& puerto;
    std::unique_ptr<CerrojoArchivo> marcaInstancia;
    std::unique_ptr<CerrojoArchivo> reclamo;
    ClienteEnlace* enlace = nullptr;
    QString textoCaption;
    QString textoTitulo;
    QString textoInOut;
    QString edicion;
    bool cerrado = false;
};

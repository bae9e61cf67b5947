#pragma once

#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <vector>

/// The machine's memory as everything above the file sees it: the open
/// memory image (`BancoMemoria`, or none) behind one object that announces
/// every change. Writes, clears and a new image all go through here, so an
/// observer (the character screen, the memory window, the fragment viewer)
/// never misses one and never has to poll.
///
/// Reading or writing with no image open throws ErrorMemoria, as does any
/// failure of the file; a failed write announces nothing.
///
/// A change reaches the image's observers (`Observador`, called in the order
/// they were added) and then the `cambiada` signal, which goes out only when
/// something is connected to it.
class ImagenMemoria : public QObject
{
    Q_OBJECT

public:
    /// What happened to the bytes a change announces.
    enum class Cambio {
        Escritura,   ///< bytes were written (one, or a block)
        Borrado,     ///< a page or the whole memory was cleared to 00
        Restauracion ///< a failed transaction put back what it had written
    };
    Q_ENUM(Cambio)

    /// What the image calls on every change, before `cambiada` goes out:
    /// the core's own observers, which every write of a run reaches (a call
    /// costs a small part of delivering a signal).
    class Observador
    {
    public:
        /// The bytes from `desde` to `hasta` changed, as `cambiada` says.
        virtual void imagenCambiada(quint16 desde, quint16 hasta, ImagenMemoria::Cambio cambio) = 0;

    protected:
        ~Observador() = default;
    };

    explicit ImagenMemoria(QObject* padre = nullptr);
    ~ImagenMemoria() override;

    /// Adds an observer after those already there. It is removed with
    /// quitaObservador before it goes; the image does not own it.
    void anadeObservador(Observador& observador) const;
    void quitaObservador(Observador& observador) const;

    /// True while an image file is open.
    bool abierta() const { return banco != nullptr; }
    /// The open file (read only), null when none is open.
    const BancoMemoria* archivo() const { return banco.get(); }
    /// The open file's path; empty when none is open.
    QString ruta() const { return banco ? banco->ruta() : QString(); }
    /// Whether a path leads to the open file, under whatever name.
    bool esSuArchivo(const QString& ruta) const { return banco && banco->esSuArchivo(ruta); }

    /// Opens the image file at `ruta` in place of the open one, with
    /// `acceso` as BancoMemoria takes it. When the file is refused
    /// (ErrorMemoria) the open image stays as it was.
    void abre(const QString& ruta, BancoMemoria::Acceso acceso = BancoMemoria::Acceso::Comun);
    /// Makes an already opened file the image (null closes it) and
    /// announces `reemplazada`.
    void reemplaza(std::unique_ptr<BancoMemoria> nuevo);
    /// Gives the open file away (the image is closed afterwards, with the
    /// announcement of a replacement).
    std::unique_ptr<BancoMemoria> suelta();
    /// Closes the image file.
    void cierra() { reemplaza(nullptr); }

    /// The byte at an address.
    quint8 lee(quint16 direccion) const { return abiertoOError().lee(direccion); }
    /// Stores one byte and announces its address, whether or not the value
    /// differs from the stored one.
    void escribe(quint16 direccion, quint8 valor);
    /// Stores consecutive bytes (wrapping past FFFFh) in one transaction and
    /// announces the range (two ranges when it wraps). Nothing is stored or
    /// announced when the file refuses any byte.
    void escribeBloque(quint16 desde, const std::vector<quint8>& valores);
    /// Runs `trabajo` as one transaction of the image (see BancoMemoria):
    /// its writes are announced as they are made; when the transaction
    /// fails, every byte is announced again (the image is back as it was)
    /// and the exception goes on to the caller.
    void enTransaccion(const std::function<void()>& trabajo);
    /// The 4096 bytes of a page, in address order.
    std::array<quint8, BancoMemoria::tamPagina> leePagina(int pagina) const;
    /// Clears one page to 00 and announces it.
    void borraPagina(int pagina);
    /// Clears the whole image to 00, in one transaction, and announces it.
    void borraTodo();
    /// Copies the open image's file to another path (see BancoMemoria).
    void copiaA(const QString& destino) const;

Q_SIGNALS:
    /// The bytes from `desde` to `hasta` (both included, desde <= hasta)
    /// changed, in the way `cambio` says.
    void cambiada(quint16 desde, quint16 hasta, ImagenMemoria::Cambio cambio);
    /// Another image file was opened, or the image was closed: every byte
    /// may differ. A view of memory reads it again; the character screen
    /// keeps what it shows until the next change or run.
    void reemplazada();

protected:
    void connectNotify(const QMetaMethod& senal) override;
    void disconnectNotify(const QMetaMethod& senal) override;

private:
    /// Tells the observers, then the signal's receivers, of a change.
    void anuncia(quint16 desde, quint16 hasta, Cambio cambio);

    const BancoMemoria& abiertoOError() const
    {
        if (!banco)
            throw ErrorMemoria(QStringLiteral("No hay ninguna imagen de memoria abierta"));
        return *banco;
    }
    BancoMemoria& abiertoOError()
    {
        return const_cast<BancoMemoria&>(std::as_const(*this).abiertoOError());
    }

    std::unique_ptr<BancoMemoria> banco;
    mutable std::vector<Observador*> observadores;
    /// Whether `cambiada` has receivers, worked out again after any
    /// connection or disconnection.
    bool senalConectada = false;
    bool senalAlDia = false;
};

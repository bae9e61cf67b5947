/*
 * Owns the open memory bank and passes reads, writes and erasures through to it, announcing each
 * changed address range first to the registered observers and then through the cambiada signal.
 * Whether that signal has any listener is remembered and found out again after any connection or
 * disconnection. Replacing or releasing the bank emits reemplazada.
 */
#include "core/ImagenMemoria.h"

#include <QMetaMethod>

#include <algorithm>

ImagenMemoria::ImagenMemoria(QObject* padre)
    : QObject(padre)
{
}

ImagenMemoria::~ImagenMemoria() = default;

void ImagenMemoria::anadeObservador(Observador& observador) const
{
    // The observer is kept as a bare pointer and must be removed before it is destroyed; one added
    // twice is called twice, and quitaObservador removes every copy.
    observadores.push_back(&observador);
}

void ImagenMemoria::quitaObservador(Observador& observador) const
{
    observadores.erase(std::remove(observadores.begin(), observadores.end(), &observador), observadores.end());
}

void ImagenMemoria::anuncia(quint16 desde, quint16 hasta, Cambio cambio)
{
    for (size_t i = 0; i < observadores.size(); ++i)
        observadores[i]->imagenCambiada(desde, hasta, cambio);
    if (!senalAlDia) {
        senalConectada = isSignalConnected(QMetaMethod::fromSignal(&ImagenMemoria::cambiada));
        senalAlDia = true;
    }
    if (senalConectada)
        Q_EMIT cambiada(desde, hasta, cambio);
}

void ImagenMemoria::connectNotify(const QMetaMethod&)
{
    senalAlDia = false;
}

void ImagenMemoria::disconnectNotify(const QMetaMethod&)
{
    senalAlDia = false;
}

void ImagenMemoria::abre(const QString& ruta, BancoMemoria::Acceso acceso)
{
    reemplaza(std::make_unique<BancoMemoria>(ruta, acceso));
}

void ImagenMemoria::reemplaza(std::unique_ptr<BancoMemoria> nuevo)
{
    // The old file closes before anyone hears of the new one.
    banco = std::move(nuevo);
    Q_EMIT reemplazada();
}

std::unique_ptr<BancoMemoria> ImagenMemoria::suelta()
{
    std::unique_ptr<BancoMemoria> fuera = std::move(banco);
    Q_EMIT reemplazada();
    return fuera;
}

void ImagenMemoria::escribe(quint16 direccion, quint8 valor)
{
    abiertoOError().escribe(direccion, valor);
    anuncia(direccion, direccion, Cambio::Escritura);
}

void ImagenMemoria::escribeBloque(quint16 desde, const std::vector<quint8>& valores)
{
    if (valores.empty())
        return;
    abiertoOError().escribeBloque(desde, valores);
    const quint32 ultimo = quint32(desde) + quint32(valores.size()) - 1;
    // A block can wrap past FFFFh: 32 bytes from FFF0h end at 1000Fh and are announced as
    // FFF0h–FFFFh and then 0000h–000Fh; a block of 10000h bytes or more covers the whole memory.
    if (valores.size() >= 0x10000) {
        anuncia(0x0000, 0xFFFF, Cambio::Escritura);
    } else if (ultimo > 0xFFFF) {
        anuncia(desde, 0xFFFF, Cambio::Escritura);
        anuncia(0x0000, quint16(ultimo - 0x10000), Cambio::Escritura);
    } else {
        anuncia(desde, quint16(ultimo), Cambio::Escritura);
    }
}

void ImagenMemoria::enTransaccion(const std::function<void()>& trabajo)
{
    try {
        abiertoOError().enTransaccion(trabajo);
    } catch (...) {
        // Observers saw writes that the file did not keep.
        if (banco)
            anuncia(0x0000, 0xFFFF, Cambio::Restauracion);
        // The exception goes on to the caller after the restoring notice.
        throw;
    }
}

std::array<quint8, BancoMemoria::tamPagina> ImagenMemoria::leePagina(int pagina) const
{
    return abiertoOError().leePagina(pagina);
}

void ImagenMemoria::borraPagina(int pagina)
{
    abiertoOError().borraPagina(pagina);
    // Only the low four bits of the page pick the announced range, so page 17 is announced as page
    // 1.
    const quint16 inicio = quint16((pagina & 15) * BancoMemoria::tamPagina);
    anuncia(inicio, quint16(inicio + BancoMemoria::tamPagina - 1), Cambio::Borrado);
}

void ImagenMemoria::borraTodo()
{
    abiertoOError().borraTodo();
    anuncia(0x0000, 0xFFFF, Cambio::Borrado);
}

void ImagenMemoria::copiaA(const QString& destino) const
{
    abiertoOError().copiaA(destino);
}

#include "core/ImagenMemoria.h"

ImagenMemoria::ImagenMemoria(QObject* padre)
    : QObject(padre)
{
}

ImagenMemoria::~ImagenMemoria() = default;

void ImagenMemoria::abre(const QString& ruta)
{
    reemplaza(std::make_unique<BancoMemoria>(ruta));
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
    Q_EMIT cambiada(direccion, direccion, Cambio::Escritura);
}

void ImagenMemoria::escribeBloque(quint16 desde, const std::vector<quint8>& valores)
{
    if (valores.empty())
        return;
    abiertoOError().escribeBloque(desde, valores);
    const quint32 ultimo = quint32(desde) + quint32(valores.size()) - 1;
    if (valores.size() >= 0x10000) {
        Q_EMIT cambiada(0x0000, 0xFFFF, Cambio::Escritura);
    } else if (ultimo > 0xFFFF) {
        Q_EMIT cambiada(desde, 0xFFFF, Cambio::Escritura);
        Q_EMIT cambiada(0x0000, quint16(ultimo - 0x10000), Cambio::Escritura);
    } else {
        Q_EMIT cambiada(desde, quint16(ultimo), Cambio::Escritura);
    }
}

void ImagenMemoria::enTransaccion(const std::function<void()>& trabajo)
{
    try {
        abiertoOError().enTransaccion(trabajo);
    } catch (...) {
        // Observers saw writes that the file did not keep.
        if (banco)
            Q_EMIT cambiada(0x0000, 0xFFFF, Cambio::Restauracion);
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
    const quint16 inicio = quint16((pagina & 15) * BancoMemoria::tamPagina);
    Q_EMIT cambiada(inicio, quint16(inicio + BancoMemoria::tamPagina - 1), Cambio::Borrado);
}

void ImagenMemoria::borraTodo()
{
    abiertoOError().borraTodo();
    Q_EMIT cambiada(0x0000, 0xFFFF, Cambio::Borrado);
}

void ImagenMemoria::copiaA(const QString& destino) const
{
    abiertoOError().copiaA(destino);
}

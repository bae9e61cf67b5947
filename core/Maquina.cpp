/*
 * Holds the machine's shared parts and turns typed hex text into memory reads and writes. The
 * constructor registers the machine as an image observer and connects two signals: any change or
 * replacement of the image sets memoriaModificada, and a reply arriving in the link item is stored
 * in register A. Text is checked and converted to a byte here before it reaches the image, which
 * throws ErrorMemoria when no image is open.
 */
#include "core/Maquina.h"

#include "core/Generico.h"
#include "platform/Hex.h"

const QString Maquina::puertoLibre = QStringLiteral("NULL");

// Members are built in declaration order, so the image exists before the screen observer that
// takes it, which is built last.
Maquina::Maquina(QObject* padre)
    : QObject(padre), ejecutor(*this), observador(baseDatosMemoria)
{
    puertos.fill(puertoLibre);
    baseDatosMemoria.anadeObservador(*this); // after the screen, which its own construction added
    // Opening or closing another image is not announced through imagenCambiada, so this signal is
    // needed for the flag to cover it too.
    connect(&baseDatosMemoria, &ImagenMemoria::reemplazada, this, [this] { memoriaModificada = true; });
    connect(&inOut, &ElementoEnlace::cambiado, this, [this](const QString& texto) {
        // Only texts that respuestaLectura accepts reach register A; any other change of the link
        // item is ignored.
        if (const std::optional<QString> a = ElementoEnlace::respuestaLectura(texto))
            estado.fija(EstadoMaquina::I_A, *a);
    });
}

Maquina::~Maquina()
{
    baseDatosMemoria.quitaObservador(*this);
}

void Maquina::imagenCambiada(quint16, quint16, ImagenMemoria::Cambio)
{
    memoriaModificada = true;
}

void Maquina::iniciaEstado()
{
    puertos.fill(puertoLibre);
    signoAnterior = 0;
}

quint16 Maquina::direccionDe(const QString& texto) const
{
    quint32 valor = 0;
    if (!Hex::lee(Generico::completaDireccion(texto), valor, 0xFFFF))
        throw ErrorMemoria(QStringLiteral("Dirección de memoria no válida: %1").arg(texto));
    return quint16(valor);
}

QString Maquina::valorNoValido(quint16 direccion, QStringView valor)
{
    return QStringLiteral("Valor no válido para la memoria en %1: \"%2\"").arg(Hex::texto(direccion, 4), valor);
}

QString Maquina::leeMemoria(const QString& direccion) const
{
    const quint16 d = direccionDe(direccion);
    return Hex::texto(baseDatosMemoria.lee(d), 2);
}

void Maquina::escribeMemoria(const QString& direccion, const QString& valor)
{
    const quint16 d = direccionDe(direccion);
    quint32 byte = 0;
    // The length test rejects texts such as "100" or "0FF" before parsing, so a byte always comes
    // from at most two digits.
    if (valor.size() > 2 || !Hex::lee(valor, byte, 0xFF))
        throw ErrorMemoria(valorNoValido(d, valor));
    escribeMemoria(d, quint8(byte));
}

void Maquina::borraDisplayMemoria()
{
    // The pause lasts to the end of this method, so the screen is not drawn for the cleared cells.
    const ObservadorPantalla::Pausa sinDibujar(observador);
    // 30 bytes from the screen's first address cover FFE2h to FFFFh, and escribeBloque stores them
    // in one transaction, so the image announces the cleared range.
    baseDatosMemoria.escribeBloque(ObservadorPantalla::primeraDireccion, std::vector<quint8>(30, 0));
}
